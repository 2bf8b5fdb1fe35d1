#include "core/store/sqlite_engine.h"

#include "core/store/database.h"
#include "core/store/engine_errors.h"
#include "core/store/errors.h"
#include "core/store/retry_policy.h"
#include "core/store/unicode_like.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringEncoder>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <array>
#include <utility>

namespace {

constexpr qsizetype kCachedStatements = 64;

// Waits for another copy of the program to finish its write. Short, even steps: a copy that
// writes batch after batch leaves only brief gaps between its transactions, and SQLite's own
// timeout handler, whose waits grow to 100 ms, would hardly ever meet one.
int waitWhileBusy(void* /*unused*/, int attempts) {
    constexpr int kStepMs = 2;
    if (attempts * kStepMs >= kBusyTimeoutMs) {
        return 0;
    }
    QThread::msleep(kStepMs);
    return 1;
}

// The engine's last error, read before the statement is reset.
QString lastErrorMessage(sqlite3* handle, int code) {
    return engineErrorMessage(EngineKind::SQLite, QString::number(code),
                              QString::fromUtf8(sqlite3_errmsg(handle)).trimmed());
}

// scratch holds a text's UTF-8 while SQLite copies it: no allocation of the program's own for each
// value.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value, QByteArray& scratch) {
    if (isNullValue(value)) {
        return sqlite3_bind_null(statement, index);
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray* bytes = static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob64(statement, index, bytes->constData(),
                                   sqlite3_uint64(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        const QString* text = static_cast<const QString*>(value.constData());
        // Stateless: a broken surrogate at a text's end is replaced, not carried to the next.
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        const qsizetype space = encoder.requiredSpace(text->size());
        constexpr qsizetype kKeptScratch = 64 * 1024;
        if (space > kKeptScratch) {
            const QByteArray utf8 = text->toUtf8();
            return sqlite3_bind_text64(statement, index, utf8.constData(),
                                       sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (scratch.size() < space) {
            scratch.resize(space);
        }
        const char* end = encoder.appendToBuffer(scratch.data(), *text);
        return sqlite3_bind_text64(statement, index, scratch.constData(),
                                   sqlite3_uint64(end - scratch.constData()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// A value as Qt's driver would read it: whole numbers as qlonglong, NULL as a null text.
QVariant columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

// One run of a statement. Afterwards a kept statement is left ready for its next run and holding
// no lock, and one of its own is finalized; while it lasts, the count of running statements
// keeps the kept ones from being finalized or reused underneath it.
class StatementRun {
public:
    StatementRun(sqlite3_stmt* statement, bool own, int& running)
        : statement_(statement), own_(own), running_(running) {
        ++running_;
    }
    ~StatementRun() {
        --running_;
        if (own_) {
            sqlite3_finalize(statement_);
            return;
        }
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

private:
    sqlite3_stmt* statement_;
    bool own_;
    int& running_;
};

} // namespace

SqliteEngine::~SqliteEngine() {
    finalizeStatements();
}

void configureDatabaseLibrary() {
    // No memory statistics, which would take a lock shared by all connections for every
    // allocation. Refused, harmlessly, once the library is in use.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

void SqliteEngine::open(const QString& target) {
    path_ = target;
    const QFileInfo info(path_);
    if (!info.exists()) {
        throw DatabaseError(
            QCoreApplication::translate("SqliteEngine",
                                        "Die Datenbank „%1“ wurde nicht gefunden. Bitte legen "
                                        "Sie sie an (siehe README) und starten Sie das "
                                        "Programm neu.")
                .arg(path_));
    }
    if (info.isDir()) {
        throw DatabaseError(
            QCoreApplication::translate("SqliteEngine", "„%1“ ist ein Ordner, keine Datenbank.")
                .arg(path_));
    }

    QSqlDatabase db = addConnection(QStringLiteral("QSQLITE"));
    // mode=rw: an existing file only, never a new one.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open()) {
        throw DatabaseError(
            QCoreApplication::translate("SqliteEngine",
                                        "Die Datenbank „%1“ kann nicht geöffnet werden: %2")
                .arg(path_, engineErrorMessage(EngineKind::SQLite, db.lastError())));
    }
    // Every statement runs through the engine's own interface; a driver that does not hand it
    // out cannot serve the program.
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 ||
        *static_cast<sqlite3* const*>(handle.constData()) == nullptr) {
        throw DatabaseError(
            QCoreApplication::translate(
                "SqliteEngine",
                "Die Datenbank „%1“ kann nicht geöffnet werden: Der SQLite-Treiber von "
                "Qt gibt keinen Zugang zur SQLite-Bibliothek, ohne den das Programm die "
                "Datenbank nicht bearbeiten kann.")
                .arg(path_));
    }
    handle_ = *static_cast<sqlite3* const*>(handle.constData());
    // Every statement's LIKE then ignores case for all letters, umlauts included.
    installUnicodeLike(handle_);
    sqlite3_busy_handler(handle_, &waitWhileBusy, nullptr);
}

void SqliteEngine::close() {
    finalizeStatements();
    handle_ = nullptr;
    closeConnection();
}

QStringList SqliteEngine::articleColumns() {
    // The first read of the file: a file that is no SQLite database fails here.
    try {
        return tableColumns(QStringLiteral("artikel"));
    } catch (const DatabaseError& error) {
        throw DatabaseError(
            QCoreApplication::translate(
                "SqliteEngine", "Die Datei „%1“ ist keine Regalwart-Datenbank (SQLite 3): %2")
                .arg(path_, error.message()));
    }
}

void SqliteEngine::finishOpening() {
    // Rollback journal: the file may lie on a network share, where WAL is unsafe.
    const QueryResult mode = select(QStringLiteral("PRAGMA journal_mode"), {});
    if (!mode.rows.isEmpty() && mode.rows.front().value(0).toString().compare(
                                    QStringLiteral("wal"), Qt::CaseInsensitive) == 0) {
        select(QStringLiteral("PRAGMA journal_mode = DELETE"), {});
    }
}

QString SqliteEngine::likeTerm(QLatin1StringView column) const {
    // The LIKE that open() installs ignores letter case; SQLite's LIKE has no escape character
    // and refuses an empty ESCAPE.
    return QStringLiteral("%1 LIKE ?").arg(column);
}

QString SqliteEngine::exactValue(QLatin1StringView column, bool integer) const {
    Q_UNUSED(integer)
    return column;
}

QString SqliteEngine::differsExactly(const QString& term, const QString& value,
                                     bool integer) const {
    // IS NOT compares NULL as a value; BINARY sets the column's NOCASE aside.
    return QStringLiteral("%1 IS NOT %2%3")
        .arg(term, value, integer ? QString() : QStringLiteral(" COLLATE BINARY"));
}

QString SqliteEngine::jsonPair(const QString& key, const QString& first,
                               const QString& second) const {
    return QStringLiteral("json_object(%1, json_array(%2, %3))").arg(key, first, second);
}

QString SqliteEngine::inIdList(QLatin1StringView column) const {
    return QStringLiteral("%1 IN (SELECT value FROM json_each(?))").arg(column);
}

QVariant SqliteEngine::timestampValue(const QDateTime& moment) const {
    // The journal keeps UTC text, which sorts as it reads.
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QString SqliteEngine::tableCountQuery() const {
    return QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
}

QString SqliteEngine::columnNamesQuery() const {
    return QStringLiteral("SELECT name FROM pragma_table_info(?)");
}

sqlite3_stmt* SqliteEngine::cachedStatement(const QString& sql, bool& own) {
    // A statement run from within another's rows (a nested run) gets one of its own.
    own = running_ > 0;
    if (!own) {
        if (sqlite3_stmt* kept = statements_.value(sql)) {
            return kept;
        }
        if (statements_.size() >= kCachedStatements) {
            finalizeStatements();
        }
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int code = sqlite3_prepare_v3(handle_, text.constData(), int(text.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement, &tail);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (statement == nullptr ||
        !QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throw DatabaseError(
            QCoreApplication::translate(
                "SqliteEngine",
                "Eine Anweisung an die Datenbank muss genau eine Anweisung sein: „%1“")
                .arg(sql));
    }
    if (!own) {
        statements_.insert(sql, statement);
    }
    return statement;
}

void SqliteEngine::finalizeStatements() {
    for (sqlite3_stmt* statement : std::as_const(statements_)) {
        sqlite3_finalize(statement);
    }
    statements_.clear();
}

int SqliteEngine::run(const QString& sql, const QVariantList& values,
                      const std::function<void(sqlite3_stmt*)>& onStart,
                      const std::function<void(sqlite3_stmt*)>& onRow) {
    for (int attempt = 0;; ++attempt) {
        int code = SQLITE_OK;
        bool handedOn = false;
        QString message;
        bool own = false;
        if (sqlite3_stmt* statement = cachedStatement(sql, own); statement == nullptr) {
            code = sqlite3_errcode(handle_);
            message = lastErrorMessage(handle_, code);
        } else {
            const StatementRun current(statement, own, running_);
            const int expected = sqlite3_bind_parameter_count(statement);
            if (expected != values.size()) {
                throw DatabaseError(
                    QCoreApplication::translate("SqliteEngine",
                                                "Die Anweisung „%1“ erwartet %2 Werte, nicht %3.")
                        .arg(sql)
                        .arg(expected)
                        .arg(values.size()));
            }
            for (int i = 0; i < expected && code == SQLITE_OK; ++i) {
                code = bindValue(statement, i + 1, values.at(i), scratch_);
            }
            if (code == SQLITE_OK && onStart) {
                onStart(statement);
            }
            while (code == SQLITE_OK) {
                const int step = sqlite3_step(statement);
                if (step == SQLITE_DONE) {
                    return sqlite3_changes(handle_);
                }
                if (step != SQLITE_ROW) {
                    code = step;
                    break;
                }
                if (onRow) {
                    handedOn = true;
                    onRow(statement);
                }
            }
            message = lastErrorMessage(handle_, code);
        }
        // A busy statement leaves SQLite's transaction open: it may run again inside one too.
        if (handedOn ||
            !retryAfterFailure(EngineKind::SQLite, QString::number(code), false, attempt)) {
            throw DatabaseError(message);
        }
    }
}

QueryResult SqliteEngine::select(const QString& sql, const QVariantList& values) {
    QueryResult result;
    int columnCount = 0;
    const auto start = [&](sqlite3_stmt* statement) {
        columnCount = sqlite3_column_count(statement);
        result.columns.clear();
        result.rows.clear();
        for (int i = 0; i < columnCount; ++i) {
            result.columns
                << QString::fromUtf8(sqlite3_column_name(statement, i)).remove(QLatin1Char('"'));
        }
    };
    const auto row = [&](sqlite3_stmt* statement) {
        QVariantList rowValues;
        rowValues.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i) {
            rowValues << columnValue(statement, i);
        }
        result.rows << std::move(rowValues);
    };
    run(sql, values, start, row);
    return result;
}

void SqliteEngine::forEachRow(const QString& sql, const QVariantList& values,
                              const std::function<void(const RowView&)>& onRow) {
    run(sql, values, {}, [&](sqlite3_stmt* statement) { onRow(RowView(statement)); });
}

int SqliteEngine::execute(const QString& sql, const QVariantList& values) {
    return run(sql, values, {}, {});
}

qint64 SqliteEngine::insertReturningId(const QString& sql, const QVariantList& values) {
    // The connection's last row id: a RETURNING clause would make SQLite open and close a
    // temporary table for every row.
    execute(sql, values);
    return sqlite3_last_insert_rowid(handle_);
}

std::unique_ptr<DatabaseEngine::Statement> SqliteEngine::prepare(const QString& sql) {
    bool own = false;
    sqlite3_stmt* statement = cachedStatement(sql, own);
    if (statement == nullptr) {
        throw DatabaseError(lastErrorMessage(handle_, sqlite3_errcode(handle_)));
    }
    if (own) {
        sqlite3_finalize(statement);
    }
    return nullptr;
}

void SqliteEngine::beginTransaction() {
    execute(QStringLiteral("BEGIN IMMEDIATE"), {});
}

void SqliteEngine::commit() {
    execute(QStringLiteral("COMMIT"), {});
}

void SqliteEngine::holdChangesInMemory(bool hold) {
    // Without spilling, the page cache grows past its size until the commit, instead of writing
    // changed pages to the file early, which needs the exclusive lock that stops every reader.
    select(hold ? QStringLiteral("PRAGMA cache_spill = OFF")
                : QStringLiteral("PRAGMA cache_spill = ON"),
           {});
}

std::optional<qint64> SqliteEngine::changeCounter() {
    if (handle_ == nullptr) {
        return std::nullopt;
    }
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr) {
        return std::nullopt;
    }
    // Bytes 24 to 27 of the header, big-endian.
    std::array<unsigned char, 4> bytes{};
    if (file->pMethods->xRead(file, bytes.data(), int(bytes.size()), 24) != SQLITE_OK) {
        return std::nullopt;
    }
    return (qint64(bytes[0]) << 24) | (qint64(bytes[1]) << 16) | (qint64(bytes[2]) << 8) |
           qint64(bytes[3]);
}

bool SqliteEngine::takesRows(const QString& table) {
    Q_UNUSED(table)
    // A file that could only be opened for reading, or a connection told to write nothing.
    if (handle_ == nullptr || sqlite3_db_readonly(handle_, "main") == 1) {
        return false;
    }
    return select(QStringLiteral("PRAGMA query_only"), {}).rows.value(0).value(0).toLongLong() == 0;
}

std::optional<qint64> SqliteEngine::foreignCommits() {
    const QueryResult result = select(QStringLiteral("PRAGMA data_version"), {});
    return result.rows.value(0).value(0).toLongLong();
}

void SqliteEngine::rollback() {
    execute(QStringLiteral("ROLLBACK"), {});
}
