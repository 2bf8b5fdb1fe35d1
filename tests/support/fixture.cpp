#include "tests/support/fixture.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <stdexcept>

namespace {

class Connection {
public:
    explicit Connection(const QString& path, bool create) {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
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

QByteArray schemaText() {
    QFile file(QStringLiteral(REGALWART_SCHEMA));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("schema.sql not readable");
    }
    return file.readAll();
}

} // namespace

ProgramFolder::ProgramFolder() {
    if (!dir_.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
}

QString ProgramFolder::path() const {
    return dir_.path() + u'/';
}

QString ProgramFolder::file(const QString& name) const {
    return path() + name;
}

void ProgramFolder::createDatabase(const QString& sql) const {
    const Connection connection(file(QStringLiteral("artikel.mdb")), true);
    connection.exec(QString::fromUtf8(schemaText()));
    if (!sql.isEmpty()) {
        connection.exec(sql);
    }
}

void ProgramFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile out(file(name));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write test file");
    }
}

QByteArray ProgramFolder::readFile(const QString& name) const {
    QFile in(file(name));
    if (!in.open(QIODevice::ReadOnly)) {
        return {};
    }
    return in.readAll();
}

void ProgramFolder::skipWelcome() const {
    writeFile(QStringLiteral("config.ini"), "[main]\r\nfirst_use=0\r\n");
}

void ProgramFolder::exec(const QString& sql) const {
    Connection(file(QStringLiteral("artikel.mdb")), false).exec(sql);
}

QVariant ProgramFolder::scalar(const QString& sql) const {
    return Connection(file(QStringLiteral("artikel.mdb")), false).scalar(sql);
}
