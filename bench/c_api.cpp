// Runs baseline statements through the SQLite C API and records the program's statements with
// sqlite3_trace_v2.
#include "bench/c_api.h"

#include "core/store/unicode_like.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {
// Where the baseline leaves a sum of what it read, so that no read can be left out.
volatile quint64 readSink = 0;
} // namespace

// Opens without SQLITE_OPEN_CREATE, so the file must already exist; a failed open throws with
// SQLite's message.
CConnection::CConnection(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    // Waits up to ten seconds for a lock held by another connection, such as the program's own,
    // instead of failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 10000);
    installUnicodeLike(db_);
}

CConnection::~CConnection() {
    sqlite3_close(db_);
}

// Each column is folded into a checksum. Integers add their value. Other non-null values are read
// as text and add their byte count plus their first byte, so "abc" adds 3 + 97 = 100.
qint64 CConnection::runAll(const QList<QByteArray>& statements) const {
    qint64 rows = 0;
    quint64 sink = 0;
    for (const QByteArray& sql : statements) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &statement, nullptr) !=
            SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        const int columns = sqlite3_column_count(statement);
        // Kept after the loop so that an ending other than SQLITE_DONE can be reported.
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER:
                    sink += quint64(sqlite3_column_int64(statement, i));
                    break;
                case SQLITE_NULL:
                    break;
                default: {
                    const unsigned char* text = sqlite3_column_text(statement, i);
                    sink += quint64(sqlite3_column_bytes(statement, i)) + (text ? text[0] : 0u);
                }
                }
            }
        }
        // Finalized before the check so the statement is freed even when a step failed.
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
    }
    // The volatile write keeps the compiler from dropping the column reads.
    readSink = readSink + sink;
    return rows;
}

StatementRecorder::StatementRecorder(sqlite3* db) : db_(db) {
    // Passes this as the context, so the object must stay at its address while it is registered.
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementRecorder::traced, this);
}

StatementRecorder::~StatementRecorder() {
    // A zero mask turns tracing off, so the callback is never called with a destroyed object.
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
}

int StatementRecorder::traced(unsigned type, void* context, void* statement, void* text) {
    Q_UNUSED(text)
    if (type != SQLITE_TRACE_STMT) {
        return 0;
    }
    auto* self = static_cast<StatementRecorder*>(context);
    // Gives the statement's text with its bound values filled in; nothing is recorded when this is
    // null.
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (expanded != nullptr) {
        self->statements_ << QByteArray(expanded);
        sqlite3_free(expanded);
    }
    return 0;
}
