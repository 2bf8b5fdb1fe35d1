/*
 * Wraps one Qt SQLite connection per Database object. open checks the file, the artikel table and
 * its columns, and installs a case-ignoring LIKE and a short-step busy handler on the engine.
 * select, execute and prepare go through requireOpen, so a failed open keeps its message and
 * repeats it on later calls. Statements meeting a busy or locked database are retried a few times
 * with growing pauses, on top of the engine's own waiting, then DatabaseError carries a German
 * sentence plus the engine's text. Transactions are plain BEGIN IMMEDIATE, COMMIT and ROLLBACK
 * statements on the same connection.
 */
#include "store/database.h"

#include "store/article_columns.h"
#include "store/errors.h"
#include "store/unicode_like.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>

namespace {

// The busy handler gives up once its 2 ms steps add up to this, so at least ten seconds of waiting
// per lock.
constexpr int kBusyTimeoutMs = 10000;
// Pauses before the retries are 50, 100, 200, 400 and 800 ms, about 1.5 s more in all.
constexpr int kBusyRetries = 5;

// Shared by all Database objects, so each one gets its own connection name.
QAtomicInt connectionCounter;

bool isBusy(const QSqlError& error) {
    // SQLITE_BUSY (5) and SQLITE_LOCKED (6), with or without extended codes.
    bool ok = false;
    // A native code that is not a number counts as not busy.
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended codes keep the primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff
    // gives 5.
    return ok && ((code & 0xff) == 5 || (code & 0xff) == 6);
}

// What the user reads: a German sentence for the engine's error class, then the engine's own
// words for whoever has to look into it.
QString driverMessage(const QSqlError& error) {
    QString text = error.databaseText();
    // An empty engine text falls back to Qt's combined error text.
    if (text.isEmpty()) {
        text = error.text();
    }
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    // Without a numeric code there is no class to name, so only the text is shown.
    if (!ok) {
        return text;
    }
    QString meaning;
    switch (code) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        meaning = QStringLiteral("Die Datenbank ist gerade durch ein anderes Programm gesperrt");
        break;
    case 8: // SQLITE_READONLY
        meaning = QStringLiteral(
            "Die Datenbank ist schreibgeschützt; die Änderung wurde nicht gespeichert");
        break;
    case 10: // SQLITE_IOERR
        meaning = QStringLiteral("Die Datenbank konnte nicht gelesen oder geschrieben werden");
        break;
    case 11: // SQLITE_CORRUPT
        meaning = QStringLiteral("Die Datenbank ist beschädigt");
        break;
    case 13: // SQLITE_FULL
        meaning = QStringLiteral("Der Datenträger ist voll; die Änderung wurde nicht gespeichert");
        break;
    case 14: // SQLITE_CANTOPEN
        meaning = QStringLiteral("Die Datenbankdatei kann nicht geöffnet werden");
        break;
    case 26: // SQLITE_NOTADB
        meaning = QStringLiteral("Die Datei ist keine SQLite-Datenbank");
        break;
    default:
        meaning = QStringLiteral("Die Datenbank hat die Anweisung abgelehnt");
    }
    // For code 13 the user reads the disk-full sentence followed by the engine's text in brackets.
    return QStringLiteral("%1 (SQLite: %2)").arg(meaning, text);
}

// Waits for another copy of the program to finish its write. Short, even steps: a copy that
// writes batch after batch leaves only brief gaps between its transactions, and SQLite's own
// timeout handler, whose waits grow to 100 ms, would hardly ever meet one.
int waitWhileBusy(void* /*unused*/, int attempts) {
    constexpr int kStepMs = 2;
    // attempts counts earlier calls for this lock; at 5000 the handler returns 0 and the statement
    // fails with SQLITE_BUSY, which the callers below retry.
    if (attempts * kStepMs >= kBusyTimeoutMs) {
        return 0;
    }
    QThread::msleep(kStepMs);
    return 1;
}

void sleepBeforeRetry(int attempt) {
    // Doubling pause: attempt 0 waits 50 ms, attempt 4 waits 800 ms; attempt stays below
    // kBusyRetries here, so the shift stays small.
    QThread::msleep(50u << attempt);
}

// Runs one prepared statement, retrying while the database stays busy.
void run(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    for (int attempt = 0;; ++attempt) {
        // Each busy pass prepares again, since preparing reads the schema and can meet a lock
        // itself.
        if (!query.prepare(sql)) {
            if (isBusy(query.lastError()) && attempt < kBusyRetries) {
                sleepBeforeRetry(attempt);
                continue;
            }
            throw DatabaseError(driverMessage(query.lastError()));
        }
        for (const QVariant& value : values) {
            // Values bind in order to the positional placeholders.
            query.addBindValue(value);
        }
        if (query.exec()) {
            return;
        }
        // With kBusyRetries at 5, the sixth failing try throws.
        if (!isBusy(query.lastError()) || attempt >= kBusyRetries) {
            throw DatabaseError(driverMessage(query.lastError()));
        }
        sleepBeforeRetry(attempt);
    }
}

} // namespace

PreparedStatement::PreparedStatement(QSqlQuery query, QString sql)
    : query_(std::move(query)), sql_(std::move(sql)) {}

int PreparedStatement::execute(const QVariantList& values) {
    for (int attempt = 0;; ++attempt) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Positional binds replace the previous call's values, so one prepared statement
            // serves call after call.
            query_.bindValue(int(i), values.at(i));
        }
        if (query_.exec()) {
            // Read before finish, which resets the statement so it holds no lock between calls.
            const int changed = query_.numRowsAffected();
            query_.finish();
            return changed;
        }
        if (!isBusy(query_.lastError()) || attempt >= kBusyRetries) {
            throw DatabaseError(driverMessage(query_.lastError()));
        }
        sleepBeforeRetry(attempt);
    }
}

// Binds an empty string for a null QString, which would otherwise reach the column as SQL NULL.
QVariant textValue(const QString& text) {
    if (text.isNull()) {
        return QVariant(QStringLiteral(""));
    }
    return QVariant(text);
}

// Names run regalwart-0, regalwart-1 and so on, one per object.
Database::Database()
    : connectionName_(QStringLiteral("regalwart-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {
}

Database::~Database() {
    close();
    // Drops the name from Qt's registry once the connection is closed.
    QSqlDatabase::removeDatabase(connectionName_);
}

void Database::open(const QString& path) {
    // Reopening closes the previous file first; path_ is set before any check so the messages can
    // name it.
    close();
    path_ = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        // Each failure stores its message in openError_ before throwing, so requireOpen repeats
        // the reason on every later call.
        openError_ = QStringLiteral("Die Datenbank „%1“ wurde nicht gefunden. Bitte legen Sie "
                                    "sie an (siehe README) und starten Sie das Programm neu.")
                         .arg(path);
        throw DatabaseError(openError_);
    }
    if (info.isDir()) {
        openError_ = QStringLiteral("„%1“ ist ein Ordner, keine Datenbank.").arg(path);
        throw DatabaseError(openError_);
    }

    // A second open on the same object reuses its registered connection instead of adding one with
    // the same name.
    QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                          ? QSqlDatabase::database(connectionName_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    // mode=rw: an existing file only, never a new one.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    // Makes the driver read the file name as a URI, so mode=rw takes effect.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open()) {
        openError_ = QStringLiteral("Die Datenbank „%1“ kann nicht geöffnet werden: %2")
                         .arg(path, driverMessage(db.lastError()));
        throw DatabaseError(openError_);
    }
    // Set before checkSchema, whose select goes through requireOpen.
    open_ = true;
    try {
        QVariant handle = db.driver()->handle();
        // The engine hooks go in only when the driver really hands out a sqlite3 handle.
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
            sqlite3* engine = *static_cast<sqlite3**>(handle.data());
            // Every statement's LIKE then ignores case for all letters, umlauts included.
            installUnicodeLike(engine);
            // Replaces the engine's default busy handling with the short even steps of
            // waitWhileBusy.
            sqlite3_busy_handler(engine, &waitWhileBusy, nullptr);
        }
        checkSchema();
    } catch (const DatabaseError&) {
        // Any failure leaves the object closed, open_ false and openError_ set.
        close();
        throw;
    }
}

void Database::checkSchema() {
    QueryResult tables;
    try {
        // SQLite opens any file lazily, so a file that is not a database fails here, on the first
        // read.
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
        // Column 1 of table_info is the column name, lowercased before comparing.
        present << row.at(1).toString().toLower();
    }
    QStringList missing;
    // Every missing column is collected, so one message names them all.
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
    // Rollback journal: the file may lie on a network share, where WAL is unsafe.
    const QueryResult mode = select(QStringLiteral("PRAGMA journal_mode"));
    if (!mode.rows.isEmpty() && mode.rows.front().value(0).toString().compare(
                                    QStringLiteral("wal"), Qt::CaseInsensitive) == 0) {
        select(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
}

void Database::close() {
    // Also called when nothing was opened yet; open_ turns false either way.
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase::database(connectionName_, false).close();
    }
    open_ = false;
}

QSqlDatabase Database::connection() const {
    // false: hands back the registered connection without trying to open it.
    return QSqlDatabase::database(connectionName_, false);
}

QSqlDatabase Database::requireOpen() const {
    if (!open_) {
        throw DatabaseError(
            openError_.isEmpty() ? QStringLiteral("Es ist keine Datenbank geöffnet.") : openError_);
    }
    return connection();
}

QueryResult Database::select(const QString& sql, const QVariantList& values) const {
    QSqlQuery query(requireOpen());
    // Rows are read once in order, so the driver need not keep them.
    query.setForwardOnly(true);
    run(query, sql, values);
    QueryResult result;
    const QSqlRecord record = query.record();
    // Column names come from the record, so a query with no rows still reports its columns.
    const int columnCount = record.count();
    result.columns.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i) {
        result.columns << record.fieldName(i);
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i) {
            row << query.value(i);
        }
        result.rows << std::move(row);
    }
    // An error while stepping through the rows shows only here, after next() has returned false.
    if (query.lastError().isValid()) {
        throw DatabaseError(driverMessage(query.lastError()));
    }
    // Releases the statement so the read lock is not held until the query object dies.
    query.finish();
    return result;
}

int Database::execute(const QString& sql, const QVariantList& values) const {
    QSqlQuery query(requireOpen());
    query.setForwardOnly(true);
    run(query, sql, values);
    // Read before finish, which resets the query.
    const int changed = query.numRowsAffected();
    query.finish();
    return changed;
}

PreparedStatement Database::prepare(const QString& sql) const {
    QSqlQuery query(requireOpen());
    query.setForwardOnly(true);
    // Preparing here is not retried; a busy database while running it is handled in
    // PreparedStatement::execute.
    if (!query.prepare(sql)) {
        throw DatabaseError(driverMessage(query.lastError()));
    }
    return PreparedStatement(std::move(query), sql);
}

void Database::beginTransaction() const {
    // IMMEDIATE takes the write lock at the start, so a busy database shows, and is retried, here
    // rather than at the first write inside the transaction.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void Database::commit() const {
    execute(QStringLiteral("COMMIT"));
}

void Database::rollback() const {
    execute(QStringLiteral("ROLLBACK"));
}
