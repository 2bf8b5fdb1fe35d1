/*
 * Implements Database as a layer over one DatabaseEngine: each statement helper calls requireOpen,
 * which throws the failed open's message or that none is open, and then forwards to the engine.
 * Opening swaps in a new SqliteEngine or PostgresqlEngine and checks that artikel has every column
 * of kArticleColumns. Only after that check does it mark the connection open. Transactions are
 * numbered so that firstCallInTransaction tells them apart. The begun_ and committing_ hooks run
 * inside each transaction. RowView reads either straight from an SQLite statement or from a row
 * the engine already read into QVariants.
 */
#include "core/store/database.h"

#include "core/store/article_columns.h"
#include "core/store/errors.h"
#include "core/store/own_tables.h"
#include "core/store/postgresql_engine.h"
#include "core/store/sqlite_engine.h"
#include "core/store/transaction.h"

#include <QAtomicInt>
#include <QCoreApplication>

#include <sqlite3.h>

#include <utility>

namespace {

// Gives each Database its own Qt connection name; atomic, so Databases made on different threads
// never share one.
QAtomicInt connectionCounter;

} // namespace

PreparedStatement::PreparedStatement(Database& db, QString sql,
                                     std::unique_ptr<DatabaseEngine::Statement> statement)
    : db_(&db), sql_(std::move(sql)), statement_(std::move(statement)) {}

int PreparedStatement::execute(const QVariantList& values) {
    // requireOpen comes first, so a closed database throws instead of running the statement; a
    // statement the engine did not prepare is run again by its text.
    DatabaseEngine& engine = db_->requireOpen();
    return statement_ ? statement_->execute(values) : engine.execute(sql_, values);
}

QVariant textValue(const QString& text) {
    // Example: textValue(QString()) binds '' where a null QString would bind NULL.
    if (text.isNull()) {
        return QVariant(QStringLiteral(""));
    }
    return QVariant(text);
}

Database::Database()
    : connectionName_(QStringLiteral("regalwart-%1").arg(connectionCounter.fetchAndAddRelaxed(1))),
      engine_(std::make_unique<SqliteEngine>(connectionName_)) {}

Database::~Database() {
    close();
    QSqlDatabase::removeDatabase(connectionName_);
}

void Database::open(const QString& path) {
    openWith(std::make_unique<SqliteEngine>(connectionName_), path, path);
}

void Database::openServer(const QString& connectionString) {
    const QString info = connectionString.trimmed();
    // A string with a password is neither kept nor shown.
    openWith(std::make_unique<PostgresqlEngine>(connectionName_), info,
             PostgresqlEngine::holdsPassword(info) ? QString() : info);
}

void Database::openWith(std::unique_ptr<DatabaseEngine> engine, const QString& target,
                        const QString& shownPath) {
    // Reset first, so a transaction of the old connection is no longer counted as open on the new
    // one.
    openTransaction_ = 0;
    close();
    engine_ = std::move(engine);
    path_ = shownPath;
    try {
        engine_->open(target);
        // The order matters: finishOpening runs only once the schema check has passed.
        checkSchema();
        engine_->finishOpening();
    } catch (const DatabaseError& error) {
        close();
        // Kept so that every later statement throws this message through requireOpen.
        openError_ = error.message();
        throw;
    }
    // Set only when open, schema check and finishing all succeeded.
    open_ = true;
}

void Database::checkSchema() const {
    const QStringList present = engine_->articleColumns();
    // No columns at all means the table artikel is missing.
    if (present.isEmpty()) {
        throw DatabaseError(QCoreApplication::translate(
                                "Database", "Die Datenbank „%1“ enthält keine Tabelle „artikel“.")
                                .arg(path_));
    }
    QStringList missing;
    // All columns are checked before throwing, so one message lists every missing one, such as
    // "lagerort, bauform".
    for (const char* column : kArticleColumns) {
        const QString name = QString::fromLatin1(column);
        if (!present.contains(name)) {
            missing << name;
        }
    }
    if (!missing.isEmpty()) {
        throw DatabaseError(QCoreApplication::translate(
                                "Database", "In der Tabelle „artikel“ der Datenbank „%1“ fehlen "
                                            "die Spalten: %2")
                                .arg(path_, missing.join(QStringLiteral(", "))));
    }
}

void Database::close() {
    engine_->close();
    open_ = false;
    // The journal workstation and both hooks end with the connection; after a new open,
    // watchTransactions must be called again.
    journalWorkstation_.clear();
    begun_ = nullptr;
    committing_ = nullptr;
}

QSqlDatabase Database::connection() const {
    // false: the named connection is looked up without being opened.
    return QSqlDatabase::database(connectionName_, false);
}

DatabaseEngine& Database::requireOpen() const {
    if (!open_) {
        throw DatabaseError(
            openError_.isEmpty()
                ? QCoreApplication::translate("Database", "Es ist keine Datenbank geöffnet.")
                : openError_);
    }
    return *engine_;
}

QueryResult Database::select(const QString& sql, const QVariantList& values) const {
    return requireOpen().select(sql, values);
}

void Database::forEachRow(const QString& sql, const QVariantList& values,
                          const std::function<void(const RowView&)>& onRow) const {
    requireOpen().forEachRow(sql, values, onRow);
}

int Database::execute(const QString& sql, const QVariantList& values) {
    return requireOpen().execute(sql, values);
}

qint64 Database::insertReturningId(const QString& sql, const QVariantList& values) {
    return requireOpen().insertReturningId(sql, values);
}

PreparedStatement Database::prepare(const QString& sql) {
    return PreparedStatement(*this, sql, requireOpen().prepare(sql));
}

bool Database::hasTable(const QString& name) const {
    return requireOpen().hasTable(name);
}

bool Database::takesRows(const QString& table) const {
    return requireOpen().takesRows(table);
}

void Database::createMissingTable(const QString& table) {
    DatabaseEngine& engine = requireOpen();
    if (engine.hasTable(table)) {
        return;
    }
    const QStringList statements =
        ownTableStatements(schemaResourceText(engine.schemaResource()), table);
    // No statements means the schema file has no table of this name.
    if (statements.isEmpty()) {
        throw DatabaseError(QCoreApplication::translate(
                                "Database", "Das Schema des Programms enthält keine Tabelle „%1“.")
                                .arg(table));
    }
    // One transaction, so that the table and its indexes are made together; a statement that
    // throws keeps commit from being reached.
    Transaction transaction(*this);
    for (const QString& statement : statements) {
        engine.executeDefinition(statement);
    }
    transaction.commit();
}

bool Database::addMissingColumns(const QString& table) {
    DatabaseEngine& engine = requireOpen();
    const QStringList present = engine.tableColumns(table);
    QStringList missing;
    for (const QString& definition :
         ownTableColumns(schemaResourceText(engine.schemaResource()), table)) {
        // The column name is the definition's first word, lower-cased: "note TEXT" is looked for
        // as "note".
        if (!present.contains(definition.section(u' ', 0, 0).toLower())) {
            missing << definition;
        }
    }
    if (missing.isEmpty()) {
        return true;
    }
    try {
        // All missing columns are added in one transaction; any refusal returns false.
        Transaction transaction(*this);
        for (const QString& definition : missing) {
            engine.executeDefinition(
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, definition));
        }
        transaction.commit();
    } catch (const DatabaseError&) {
        return false;
    }
    return true;
}

bool Database::hasColumn(const QString& table, const QString& column) const {
    return requireOpen().tableColumns(table).contains(column);
}

void Database::executeDefinition(const QString& sql) {
    requireOpen().executeDefinition(sql);
}

void Database::beginTransaction() {
    requireOpen().beginTransaction();
    // Numbers only grow and are never reused, so calledIn_ left from an earlier transaction never
    // matches the new one.
    openTransaction_ = ++transactions_;
    if (begun_) {
        try {
            begun_(*this);
        } catch (...) {
            // A hook that throws rolls the transaction back, so none stays open without what the
            // hook wrote.
            rollback();
            throw;
        }
    }
}

void Database::commit() {
    if (committing_) {
        // Runs before the engine's commit, so what the hook writes is committed with the
        // transaction.
        committing_(*this);
    }
    requireOpen().commit();
    // Cleared only after the commit succeeded.
    openTransaction_ = 0;
}

void Database::watchTransactions(std::function<void(Database&)> begun,
                                 std::function<void(Database&)> committing) {
    begun_ = std::move(begun);
    committing_ = std::move(committing);
}

void Database::holdChangesInMemory(bool hold) {
    requireOpen().holdChangesInMemory(hold);
}

std::optional<qint64> Database::foreignCommits() const {
    return requireOpen().foreignCommits();
}

bool Database::listenForJournal(QObject* context, std::function<void()> onNotified) const {
    return requireOpen().listenForJournal(context, std::move(onNotified));
}

std::optional<qint64> Database::changeCounter() const {
    return requireOpen().changeCounter();
}

bool Database::firstCallInTransaction() {
    // Example: in transaction 5 the first call returns true and records 5, a second returns false;
    // in transaction 6 the first call is true again.
    if (openTransaction_ == 0 || calledIn_ == openTransaction_) {
        return false;
    }
    calledIn_ = openTransaction_;
    return true;
}

void Database::announceJournalWrite() {
    requireOpen().announceJournalWrite();
}

void Database::rollback() {
    // Cleared before the engine's rollback, so the transaction counts as ended even when the
    // rollback throws.
    openTransaction_ = 0;
    requireOpen().rollback();
}

bool RowView::isNull(int column) const {
    if (statement_ != nullptr) {
        // With a statement, values come straight from SQLite; otherwise from the row the engine
        // already read.
        return sqlite3_column_type(statement_, column) == SQLITE_NULL;
    }
    return isNullValue(row_->at(column));
}

qint64 RowView::integer(int column) const {
    if (statement_ != nullptr) {
        return sqlite3_column_int64(statement_, column);
    }
    return row_->at(column).toLongLong();
}

QString RowView::text(int column) const {
    if (statement_ != nullptr) {
        // sqlite3_column_text returns null for NULL, giving a null QString; the length is asked
        // for after the text, as SQLite expects.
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

QByteArrayView RowView::utf8(int column, QByteArray& scratch) const {
    if (statement_ != nullptr) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text == nullptr ? QByteArrayView()
                               : QByteArrayView(text, sqlite3_column_bytes(statement_, column));
    }
    // scratch is emptied and reused, so the returned view is valid only until scratch changes
    // again.
    scratch.resize(0);
    appendUtf8(column, scratch);
    return scratch;
}

bool RowView::equals(int column, QByteArrayView utf8) const {
    if (statement_ != nullptr) {
        // Only values stored as TEXT can match: NULL, and a number whose digits equal the text,
        // give false.
        if (sqlite3_column_type(statement_, column) != SQLITE_TEXT) {
            return false;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return QByteArrayView(text, sqlite3_column_bytes(statement_, column)) == utf8;
    }
    // In rows read into QVariants, NULL is excluded first; the value is then compared with the
    // decoded UTF-8 as a QString.
    return !isNull(column) && row_->at(column).toString() == QString::fromUtf8(utf8);
}
