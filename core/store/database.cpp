#include "core/store/database.h"

#include "core/store/article_columns.h"
#include "core/store/errors.h"
#include "core/store/unicode_like.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kBusyRetries = 5;

QAtomicInt connectionCounter;

using Engine = Database::Engine;

// SQLite's primary result code, or -1.
int sqliteCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

// Whether a statement that failed this way may simply run again. SQLite: busy (5) or locked (6).
// PostgreSQL: a serialisation failure, a deadlock or a lock timeout, and only outside a
// transaction, since there a failed statement aborts the whole transaction; inside one the error
// goes to the caller, whose transaction object rolls back.
bool mayRetry(Engine engine, bool inTransaction, const QSqlError& error) {
    if (engine == Engine::SQLite) {
        const int code = sqliteCode(error);
        return code == 5 || code == 6;
    }
    const QString state = error.nativeErrorCode();
    return !inTransaction &&
           (state == QLatin1StringView("40001") || state == QLatin1StringView("40P01") ||
            state == QLatin1StringView("55P03"));
}

QString engineText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) {
        text = error.text().trimmed();
    }
    return text;
}

QString sqliteMeaning(int code) {
    switch (code) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("Die Datenbank ist gerade durch ein anderes Programm gesperrt");
    case 8: // SQLITE_READONLY
        return QStringLiteral(
            "Die Datenbank ist schreibgeschützt; die Änderung wurde nicht gespeichert");
    case 10: // SQLITE_IOERR
        return QStringLiteral("Die Datenbank konnte nicht gelesen oder geschrieben werden");
    case 11: // SQLITE_CORRUPT
        return QStringLiteral("Die Datenbank ist beschädigt");
    case 13: // SQLITE_FULL
        return QStringLiteral("Der Datenträger ist voll; die Änderung wurde nicht gespeichert");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("Die Datenbankdatei kann nicht geöffnet werden");
    case 26: // SQLITE_NOTADB
        return QStringLiteral("Die Datei ist keine SQLite-Datenbank");
    default:
        return QStringLiteral("Die Datenbank hat die Anweisung abgelehnt");
    }
}

// By SQLSTATE, its class first.
QString postgresqlMeaning(const QString& state) {
    if (state == QLatin1StringView("40001") || state == QLatin1StringView("40P01") ||
        state == QLatin1StringView("55P03")) {
        return QStringLiteral("Die Datenbank ist gerade durch einen anderen Arbeitsplatz "
                              "gesperrt; die Änderung wurde nicht gespeichert");
    }
    if (state == QLatin1StringView("25P02")) {
        return QStringLiteral("Die Änderung wurde nach einem früheren Fehler abgebrochen und "
                              "nicht gespeichert");
    }
    const QStringView group = QStringView(state).left(2);
    if (group == u"08" || group == u"57") {
        return QStringLiteral("Die Verbindung zum Datenbankserver ist unterbrochen");
    }
    if (group == u"28") {
        return QStringLiteral("Der Datenbankserver hat die Anmeldung abgelehnt");
    }
    if (group == u"42" && state == QLatin1StringView("42501")) {
        return QStringLiteral("Der Datenbankserver erlaubt diese Änderung nicht");
    }
    if (group == u"53") {
        return QStringLiteral(
            "Der Datenbankserver hat keinen Platz mehr; die Änderung wurde nicht gespeichert");
    }
    return QStringLiteral("Die Datenbank hat die Anweisung abgelehnt");
}

// What the user reads: a German sentence for the engine's error class, then the engine's own
// words for whoever has to look into it.
QString driverMessage(Engine engine, const QSqlError& error) {
    const QString text = engineText(error);
    if (engine == Engine::PostgreSQL) {
        if (error.nativeErrorCode().isEmpty()) {
            return text;
        }
        return QStringLiteral("%1 (PostgreSQL: %2)")
            .arg(postgresqlMeaning(error.nativeErrorCode()), text);
    }
    const int code = sqliteCode(error);
    if (code < 0) {
        return text;
    }
    return QStringLiteral("%1 (SQLite: %2)").arg(sqliteMeaning(code), text);
}

// PostgreSQL keeps no NUL character in a text, and the driver would cut the value there; refused
// before the statement runs, so that an open transaction stays usable.
void checkValues(Engine engine, const QVariantList& values) {
    if (engine != Engine::PostgreSQL) {
        return;
    }
    for (const QVariant& value : values) {
        if (value.typeId() == QMetaType::QString && value.toString().contains(QChar(0))) {
            throw DatabaseError(QStringLiteral(
                "Der Text enthält ein Nullzeichen (U+0000), das der Datenbankserver nicht "
                "speichern kann; die Änderung wurde nicht gespeichert."));
        }
    }
}

// A connection string with a password, in keyword form (password=…) or as a URI
// (postgresql://user:secret@host, ?password=…).
bool holdsPassword(const QString& connectionString) {
    static const QRegularExpression keyword(QStringLiteral("(^|[\\s?&])password\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression userInfo(QStringLiteral("^postgres(ql)?://[^/?#@]*:[^/?#@]*@"),
                                             QRegularExpression::CaseInsensitiveOption);
    return keyword.match(connectionString).hasMatch() ||
           userInfo.match(connectionString).hasMatch();
}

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

void sleepBeforeRetry(int attempt) {
    QThread::msleep(50u << attempt);
}

// The message of a statement that failed. On PostgreSQL a failed statement ends the transaction
// around it, and the message says so.
QString failureMessage(Engine engine, bool inTransaction, const QSqlError& error) {
    QString message = driverMessage(engine, error);
    if (engine == Engine::PostgreSQL && inTransaction) {
        message += Database::kDiscardedNote;
    }
    return message;
}

// Runs one prepared statement, retrying while the database stays busy.
void run(QSqlQuery& query, const QString& sql, const QVariantList& values, Engine engine,
         bool inTransaction) {
    checkValues(engine, values);
    for (int attempt = 0;; ++attempt) {
        if (!query.prepare(sql)) {
            if (mayRetry(engine, inTransaction, query.lastError()) && attempt < kBusyRetries) {
                sleepBeforeRetry(attempt);
                continue;
            }
            throw DatabaseError(failureMessage(engine, inTransaction, query.lastError()));
        }
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        if (query.exec()) {
            return;
        }
        if (!mayRetry(engine, inTransaction, query.lastError()) || attempt >= kBusyRetries) {
            throw DatabaseError(failureMessage(engine, inTransaction, query.lastError()));
        }
        sleepBeforeRetry(attempt);
    }
}

constexpr qsizetype kCachedStatements = 64;

// The engine's last error in the driver's form, so that one set of texts and retry rules serves
// both ways of running a statement. Read before the statement is reset.
QSqlError lastEngineError(sqlite3* handle, int code) {
    return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(handle)),
                     QSqlError::StatementError, QString::number(code));
}

// Whether the driver binds this value as NULL: no value, or a null text or byte array.
bool boundAsNull(const QVariant& value) {
    if (value.isNull()) {
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    default:
        return false;
    }
}

int bindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (boundAsNull(value)) {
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
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// A value as the driver reads it: whole numbers as qlonglong, NULL as a null text.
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

PreparedStatement::PreparedStatement(const Database& db, QSqlQuery query, QString sql)
    : db_(&db), query_(std::move(query)), sql_(std::move(sql)) {}

int PreparedStatement::execute(const QVariantList& values) {
    if (db_->engineHandle_ != nullptr) {
        db_->requireOpen();
        return db_->runOnEngine(sql_, values, {}, {});
    }
    const Engine engine = db_->engine_;
    checkValues(engine, values);
    for (int attempt = 0;; ++attempt) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            query_.bindValue(int(i), values.at(i));
        }
        if (query_.exec()) {
            const int changed = query_.numRowsAffected();
            query_.finish();
            return changed;
        }
        if (!mayRetry(engine, db_->inTransaction_, query_.lastError()) || attempt >= kBusyRetries) {
            throw DatabaseError(failureMessage(engine, db_->inTransaction_, query_.lastError()));
        }
        sleepBeforeRetry(attempt);
    }
}

QVariant textValue(const QString& text) {
    if (text.isNull()) {
        return QVariant(QStringLiteral(""));
    }
    return QVariant(text);
}

Database::Database()
    : connectionName_(QStringLiteral("regalwart-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {
}

Database::~Database() {
    close();
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Database::addConnection(const QString& driver) {
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase existing = QSqlDatabase::database(connectionName_, false);
        if (existing.driverName() == driver) {
            return existing;
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }
    return QSqlDatabase::addDatabase(driver, connectionName_);
}

void Database::open(const QString& path) {
    close();
    engine_ = Engine::SQLite;
    path_ = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        openError_ = QStringLiteral("Die Datenbank „%1“ wurde nicht gefunden. Bitte legen Sie "
                                    "sie an (siehe README) und starten Sie das Programm neu.")
                         .arg(path);
        throw DatabaseError(openError_);
    }
    if (info.isDir()) {
        openError_ = QStringLiteral("„%1“ ist ein Ordner, keine Datenbank.").arg(path);
        throw DatabaseError(openError_);
    }

    QSqlDatabase db = addConnection(QStringLiteral("QSQLITE"));
    // mode=rw: an existing file only, never a new one.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open()) {
        openError_ = QStringLiteral("Die Datenbank „%1“ kann nicht geöffnet werden: %2")
                         .arg(path, driverMessage(engine_, db.lastError()));
        throw DatabaseError(openError_);
    }
    open_ = true;
    try {
        QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
            sqlite3* engine = *static_cast<sqlite3**>(handle.data());
            // Every statement's LIKE then ignores case for all letters, umlauts included.
            installUnicodeLike(engine);
            sqlite3_busy_handler(engine, &waitWhileBusy, nullptr);
            engineHandle_ = engine;
        }
        checkSchema();
    } catch (const DatabaseError&) {
        close();
        throw;
    }
}

void Database::openServer(const QString& connectionString) {
    close();
    engine_ = Engine::PostgreSQL;
    const QString info = connectionString.trimmed();
    if (holdsPassword(info)) {
        // Neither kept nor shown: the string holds the password.
        path_.clear();
        openError_ = QStringLiteral(
            "Die Verbindungsangabe des Datenbankservers (config.ini, Abschnitt [datenbank], "
            "Schlüssel server) enthält ein Passwort. Das Programm verwendet sie so nicht: bitte "
            "entfernen Sie das Passwort dort und tragen Sie es in die Datei ~/.pgpass ein "
            "(siehe README).");
        throw DatabaseError(openError_);
    }
    path_ = info;
    QSqlDatabase db = addConnection(QStringLiteral("QPSQL"));
    if (!db.isValid()) {
        openError_ = QStringLiteral("Der Datenbanktreiber für PostgreSQL (Qt-Paket "
                                    "libqt6sql6-psql) ist nicht installiert.");
        throw DatabaseError(openError_);
    }
    // The whole string as libpq reads it; a server that does not answer is given up after ten
    // seconds unless the string says otherwise (its own connect_timeout comes later and wins).
    db.setConnectOptions(QStringLiteral("connect_timeout=10 ") + info);
    if (!db.open()) {
        openError_ = QStringLiteral("Der Datenbankserver „%1“ ist nicht erreichbar oder hat die "
                                    "Anmeldung abgelehnt: %2")
                         .arg(path_, engineText(db.lastError()));
        throw DatabaseError(openError_);
    }
    open_ = true;
    try {
        // A workstation that keeps a row locked holds the others up for as long as SQLite's busy
        // timeout at most; then the statement is retried or reported.
        if (const QSqlError error =
                command(QStringLiteral("SET lock_timeout = %1").arg(kBusyTimeoutMs));
            error.isValid()) {
            throw DatabaseError(driverMessage(engine_, error));
        }
        checkSchema();
    } catch (const DatabaseError&) {
        close();
        throw;
    }
}

QStringList Database::presentColumns() {
    if (engine_ == Engine::PostgreSQL) {
        QueryResult info;
        try {
            info = select(
                QStringLiteral("SELECT column_name FROM information_schema.columns "
                               "WHERE table_schema = current_schema() AND table_name = 'artikel'"));
        } catch (const DatabaseError& error) {
            openError_ = QStringLiteral("Die Datenbank „%1“ kann nicht gelesen werden: %2")
                             .arg(path_, error.message());
            throw DatabaseError(openError_);
        }
        if (info.rows.isEmpty()) {
            openError_ =
                QStringLiteral("Die Datenbank „%1“ enthält keine Tabelle „artikel“.").arg(path_);
            throw DatabaseError(openError_);
        }
        QStringList present;
        for (const QVariantList& row : info.rows) {
            present << row.at(0).toString().toLower();
        }
        return present;
    }
    QueryResult tables;
    try {
        tables = select(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'artikel'"));
    } catch (const DatabaseError& error) {
        openError_ = QStringLiteral("Die Datei „%1“ ist keine Regalwart-Datenbank (SQLite 3): %2")
                         .arg(path_, error.message());
        throw DatabaseError(openError_);
    }
    if (tables.rows.isEmpty()) {
        openError_ =
            QStringLiteral("Die Datenbank „%1“ enthält keine Tabelle „artikel“.").arg(path_);
        throw DatabaseError(openError_);
    }
    const QueryResult info = select(QStringLiteral("PRAGMA table_info(artikel)"));
    QStringList present;
    for (const QVariantList& row : info.rows) {
        present << row.at(1).toString().toLower();
    }
    return present;
}

void Database::checkSchema() {
    const QStringList present = presentColumns();
    QStringList missing;
    for (const char* column : kArticleColumns) {
        const QString name = QString::fromLatin1(column);
        if (!present.contains(name)) {
            missing << name;
        }
    }
    if (!missing.isEmpty()) {
        openError_ = QStringLiteral("In der Tabelle „artikel“ der Datenbank „%1“ fehlen die "
                                    "Spalten: %2")
                         .arg(path_, missing.join(QStringLiteral(", ")));
        throw DatabaseError(openError_);
    }
    if (engine_ != Engine::SQLite) {
        return;
    }
    // Rollback journal: the file may lie on a network share, where WAL is unsafe.
    const QueryResult mode = select(QStringLiteral("PRAGMA journal_mode"));
    if (!mode.rows.isEmpty() && mode.rows.front().value(0).toString().compare(
                                    QStringLiteral("wal"), Qt::CaseInsensitive) == 0) {
        select(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
}

void Database::close() {
    finalizeStatements();
    engineHandle_ = nullptr;
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase::database(connectionName_, false).close();
    }
    open_ = false;
    inTransaction_ = false;
}

QSqlDatabase Database::connection() const {
    return QSqlDatabase::database(connectionName_, false);
}

QSqlDatabase Database::requireOpen() const {
    if (!open_) {
        throw DatabaseError(
            openError_.isEmpty() ? QStringLiteral("Es ist keine Datenbank geöffnet.") : openError_);
    }
    return connection();
}

sqlite3_stmt* Database::cachedStatement(const QString& sql, bool& own) const {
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
    const int code = sqlite3_prepare_v3(engineHandle_, text.constData(), int(text.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement, &tail);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (statement == nullptr ||
        !QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throw DatabaseError(QStringLiteral(
            "Eine Anweisung an die Datenbank muss genau eine Anweisung sein: „%1“").arg(sql));
    }
    if (!own) {
        statements_.insert(sql, statement);
    }
    return statement;
}

void Database::finalizeStatements() const {
    for (sqlite3_stmt* statement : std::as_const(statements_)) {
        sqlite3_finalize(statement);
    }
    statements_.clear();
}

int Database::runOnEngine(const QString& sql, const QVariantList& values,
                          const std::function<void(sqlite3_stmt*)>& onStart,
                          const std::function<void(sqlite3_stmt*)>& onRow) const {
    for (int attempt = 0;; ++attempt) {
        int code = SQLITE_OK;
        bool handedOn = false;
        QSqlError error;
        bool own = false;
        if (sqlite3_stmt* statement = cachedStatement(sql, own); statement == nullptr) {
            error = lastEngineError(engineHandle_, sqlite3_errcode(engineHandle_));
        } else {
            const StatementRun current(statement, own, running_);
            const int expected = sqlite3_bind_parameter_count(statement);
            if (expected != values.size()) {
                throw DatabaseError(
                    QStringLiteral("Die Anweisung „%1“ erwartet %2 Werte, nicht %3.")
                        .arg(sql)
                        .arg(expected)
                        .arg(values.size()));
            }
            for (int i = 0; i < expected && code == SQLITE_OK; ++i) {
                code = bindValue(statement, i + 1, values.at(i));
            }
            if (code == SQLITE_OK && onStart) {
                onStart(statement);
            }
            while (code == SQLITE_OK) {
                const int step = sqlite3_step(statement);
                if (step == SQLITE_DONE) {
                    return sqlite3_changes(engineHandle_);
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
            error = lastEngineError(engineHandle_, code);
        }
        if (handedOn || !mayRetry(engine_, inTransaction_, error) || attempt >= kBusyRetries) {
            throw DatabaseError(failureMessage(engine_, inTransaction_, error));
        }
        sleepBeforeRetry(attempt);
    }
}

QueryResult Database::select(const QString& sql, const QVariantList& values) const {
    if (engineHandle_ != nullptr) {
        requireOpen();
        QueryResult result;
        int columnCount = 0;
        const auto start = [&](sqlite3_stmt* statement) {
            columnCount = sqlite3_column_count(statement);
            result.columns.clear();
            result.rows.clear();
            for (int i = 0; i < columnCount; ++i) {
                result.columns << QString::fromUtf8(sqlite3_column_name(statement, i))
                                      .remove(QLatin1Char('"'));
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
        runOnEngine(sql, values, start, row);
        return result;
    }
    QSqlQuery query(requireOpen());
    query.setForwardOnly(true);
    run(query, sql, values, engine_, inTransaction_);
    QueryResult result;
    const QSqlRecord record = query.record();
    const int columnCount = record.count();
    result.columns.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i) {
        result.columns << record.fieldName(i);
    }
    // NULL as the SQLite driver gives it, a null text, whatever the column's type: the rooms
    // show it as an empty text on either engine.
    const bool nullAsText = engine_ == Engine::PostgreSQL;
    while (query.next()) {
        QVariantList row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i) {
            row << (nullAsText && query.isNull(i) ? QVariant(QMetaType::fromType<QString>())
                                                  : query.value(i));
        }
        result.rows << std::move(row);
    }
    if (query.lastError().isValid()) {
        throw DatabaseError(driverMessage(engine_, query.lastError()));
    }
    query.finish();
    return result;
}

void Database::forEachRow(const QString& sql, const QVariantList& values,
                          const std::function<void(const RowView&)>& onRow) const {
    if (engineHandle_ != nullptr) {
        requireOpen();
        runOnEngine(sql, values, {}, [&](sqlite3_stmt* statement) { onRow(RowView(statement)); });
        return;
    }
    const QueryResult result = select(sql, values);
    for (const QVariantList& row : result.rows) {
        onRow(RowView(&row));
    }
}

bool RowView::isNull(int column) const {
    if (statement_ != nullptr) {
        return sqlite3_column_type(statement_, column) == SQLITE_NULL;
    }
    return boundAsNull(row_->at(column));
}

qint64 RowView::integer(int column) const {
    if (statement_ != nullptr) {
        return sqlite3_column_int64(statement_, column);
    }
    return row_->at(column).toLongLong();
}

QString RowView::text(int column) const {
    if (statement_ != nullptr) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        if (text == nullptr) {
            return {};
        }
        return QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
    }
    return row_->at(column).toString();
}

void RowView::appendUtf8(int column, QByteArray& to) const {
    if (statement_ != nullptr) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        if (text != nullptr) {
            to.append(text, sqlite3_column_bytes(statement_, column));
        }
        return;
    }
    to.append(row_->at(column).toString().toUtf8());
}

bool RowView::equals(int column, QByteArrayView utf8) const {
    if (statement_ != nullptr) {
        if (sqlite3_column_type(statement_, column) != SQLITE_TEXT) {
            return false;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return QByteArrayView(text, sqlite3_column_bytes(statement_, column)) == utf8;
    }
    return !isNull(column) && row_->at(column).toString() == QString::fromUtf8(utf8);
}

int Database::execute(const QString& sql, const QVariantList& values) const {
    if (engineHandle_ != nullptr) {
        requireOpen();
        return runOnEngine(sql, values, {}, {});
    }
    QSqlQuery query(requireOpen());
    query.setForwardOnly(true);
    run(query, sql, values, engine_, inTransaction_);
    const int changed = query.numRowsAffected();
    query.finish();
    return changed;
}

PreparedStatement Database::prepare(const QString& sql) const {
    if (engineHandle_ != nullptr) {
        requireOpen();
        // Prepared now, so that a faulty statement is reported before the first row.
        bool own = false;
        sqlite3_stmt* statement = cachedStatement(sql, own);
        if (statement == nullptr) {
            throw DatabaseError(driverMessage(
                engine_, lastEngineError(engineHandle_, sqlite3_errcode(engineHandle_))));
        }
        if (own) {
            sqlite3_finalize(statement);
        }
        return PreparedStatement(*this, QSqlQuery(), sql);
    }
    QSqlQuery query(requireOpen());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        throw DatabaseError(driverMessage(engine_, query.lastError()));
    }
    return PreparedStatement(*this, std::move(query), sql);
}

QString Database::likeTerm(QLatin1StringView column) const {
    // PostgreSQL's LIKE takes the backslash as its escape character unless told otherwise; SQLite's
    // has none and refuses an empty ESCAPE. citext matches without regard to case, as the LIKE that
    // open() installs on SQLite does.
    return engine_ == Engine::PostgreSQL ? QStringLiteral("%1 LIKE ? ESCAPE ''").arg(column)
                                         : QStringLiteral("%1 LIKE ?").arg(column);
}

QSqlError Database::command(const QString& sql) const {
    QSqlQuery query(requireOpen());
    if (query.exec(sql)) {
        return {};
    }
    return query.lastError();
}

void Database::beginTransaction() const {
    if (engine_ == Engine::SQLite) {
        execute(QStringLiteral("BEGIN IMMEDIATE"));
        inTransaction_ = true;
        return;
    }
    // As BEGIN IMMEDIATE: the lock conflicts with every other writer of the table, so one
    // writing transaction runs at a time, while reading goes on. Taken first, before any other
    // lock, so it cannot deadlock; a lock timeout ends the transaction, so it begins anew.
    for (int attempt = 0;; ++attempt) {
        if (const QSqlError error = command(QStringLiteral("BEGIN")); error.isValid()) {
            throw DatabaseError(driverMessage(engine_, error));
        }
        inTransaction_ = true;
        const QSqlError error =
            command(QStringLiteral("LOCK TABLE artikel IN SHARE ROW EXCLUSIVE MODE"));
        if (!error.isValid()) {
            return;
        }
        command(QStringLiteral("ROLLBACK"));
        inTransaction_ = false;
        if (!mayRetry(engine_, false, error) || attempt >= kBusyRetries) {
            throw DatabaseError(driverMessage(engine_, error));
        }
        sleepBeforeRetry(attempt);
    }
}

void Database::commit() const {
    if (engine_ == Engine::SQLite) {
        execute(QStringLiteral("COMMIT"));
    } else if (const QSqlError error = command(QStringLiteral("COMMIT")); error.isValid()) {
        throw DatabaseError(driverMessage(engine_, error));
    }
    inTransaction_ = false;
}

void Database::rollback() const {
    // Over once asked for: SQLite may have ended it already, PostgreSQL always ends it.
    inTransaction_ = false;
    if (engine_ == Engine::SQLite) {
        execute(QStringLiteral("ROLLBACK"));
    } else if (const QSqlError error = command(QStringLiteral("ROLLBACK")); error.isValid()) {
        throw DatabaseError(driverMessage(engine_, error));
    }
}
