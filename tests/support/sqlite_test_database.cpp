#include "tests/support/sqlite_test_database.h"

#include "core/catalog/search_index.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "tests/support/fixture.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

class Connection {
public:
    Connection(const QString& path, bool create) {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(db_);
            sqlite3_close(db_);
            throw std::runtime_error(message);
        }
        // The program's background threads read the file now and then; a test's statement waits
        // for such a short read as another copy of the program would.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const QString& sql) const {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "sqlite3_exec failed";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }

    QVariant scalar(const QString& sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) !=
            SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        QVariant value;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER:
                value = QVariant::fromValue<qlonglong>(sqlite3_column_int64(statement, 0));
                break;
            case SQLITE_NULL:
                break;
            default:
                value = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
        }
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

SqliteTestDatabase::SqliteTestDatabase(const QString& folder)
    : file_(folder + QStringLiteral("artikel.mdb")) {}

void SqliteTestDatabase::create(const QString& sql) {
    {
        const Connection connection(file_, true);
        connection.exec(QString::fromUtf8(schemaText(REGALWART_SCHEMA)));
        if (!sql.isEmpty()) {
            connection.exec(sql);
        }
    }
    // The search's index as the program would have written it along with the rows, so that its
    // pass at the start finds nothing to mend; a test of the pass changes it afterwards.
    try {
        Database db;
        db.open(file_);
        const std::atomic<bool> stop = false;
        SearchIndex::checkAndMend(db, stop);
    } catch (const AppError&) {
        // A database made unfit on purpose: no index either.
    }
}

void SqliteTestDatabase::exec(const QString& sql) const {
    Connection(file_, false).exec(sql);
}

QVariant SqliteTestDatabase::scalar(const QString& sql) const {
    return Connection(file_, false).scalar(sql);
}
