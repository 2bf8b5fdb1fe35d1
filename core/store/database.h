// The one connection to the article database and the statement helpers every room runs its SQL
// through: values are always bound, results are read to their end at once, and a database that
// stays busy beyond the timeout is retried with a bounded back-off.
//
// Two engines: an SQLite file (artikel.mdb) or a PostgreSQL server shared by several
// workstations. Every room writes one statement for both; the few places where the engines
// differ (LIKE, transactions, reading the schema) are kept in the two engines behind
// DatabaseEngine (sqlite_engine.h, postgresql_engine.h), their error texts in engine_errors.h
// and when to retry in retry_policy.h; the checks of the table are made here for both.
#pragma once

#include "core/store/database_engine.h"
#include "core/store/engine_kind.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3_stmt;

// A statement's whole result, read when it ran.
struct QueryResult {
    QStringList columns;
    QList<QVariantList> rows;
};

// The row of a result that is being read, valid only during the call it is handed to. Reading
// rows this way spares building a value for every column of every row.
class RowView {
public:
    bool isNull(int column) const;
    // The value as a whole number (0 for NULL or a text that is none).
    qint64 integer(int column) const;
    // The value as text (a number in decimal); a null text for NULL.
    QString text(int column) const;
    // Appends the value as text in UTF-8; nothing for NULL.
    void appendUtf8(int column, QByteArray& to) const;
    // The value as text in UTF-8 (empty for NULL), valid during the call only: on SQLite the
    // engine's own bytes, elsewhere written into scratch. Spares a string per field in a pass.
    QByteArrayView utf8(int column, QByteArray& scratch) const;
    // Whether the value is exactly this text, letter case included; false for NULL.
    bool equals(int column, QByteArrayView utf8) const;

private:
    friend class PostgresqlEngine;
    friend class SqliteEngine;
    explicit RowView(sqlite3_stmt* statement) : statement_(statement) {}
    explicit RowView(const QVariantList* row) : row_(row) {}

    sqlite3_stmt* statement_ = nullptr;
    const QVariantList* row_ = nullptr;
};

class Database;

// One statement prepared once and run many times with new values (bulk inserts).
class PreparedStatement {
public:
    // Runs the statement with these values; returns the number of rows it changed.
    int execute(const QVariantList& values);

private:
    friend class Database;
    PreparedStatement(Database& db, QString sql,
                      std::unique_ptr<DatabaseEngine::Statement> statement);

    Database* db_;
    QString sql_;
    std::unique_ptr<DatabaseEngine::Statement> statement_; // null: the engine keeps it by sql_
};

class Database {
public:
    using Engine = EngineKind;

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database file read-write, never creating it, and checks that it holds
    // the table artikel with its columns. Throws DatabaseError with a German message otherwise;
    // the connection then stays closed and every statement repeats that message.
    void open(const QString& path);
    // Connects to a PostgreSQL server by a libpq connection string, which must not hold a
    // password (libpq reads it from ~/.pgpass), and checks the table as open() does.
    void openServer(const QString& connectionString);
    void close();
    bool isOpen() const { return open_; }
    // The file, or the server's connection string (which holds no password).
    const QString& path() const { return path_; }
    Engine engine() const { return engine_->kind(); }
    // Whether a statement the database refuses inside a transaction ends the transaction, and
    // with it the changes made in it so far (DatabaseError::discardedTransaction() then tells
    // so). Otherwise the transaction goes on without the refused statement.
    bool refusalEndsTransaction() const { return engine_->refusalEndsTransaction(); }

    // "column LIKE ?" with '%' and '_' as the only special characters and letter case ignored
    // for all letters, on either engine. column must be one of the program's constant names.
    QString likeTerm(QLatin1StringView column) const { return engine_->likeTerm(column); }
    // column's value as it is stored, letter case included whatever the column's type or
    // collation (to compare it exactly or write it into JSON); integer: a column of numbers.
    QString exactValue(QLatin1StringView column, bool integer) const {
        return engine_->exactValue(column, integer);
    }
    // "term differs from value", both terms of a column's kind, compared exactly (letter case
    // counts) and with NULL as a value like any other.
    QString differsExactly(const QString& term, const QString& value, bool integer) const {
        return engine_->differsExactly(term, value, integer);
    }
    // The JSON text {key: [first, second]} of three terms.
    QString jsonPair(const QString& key, const QString& first, const QString& second) const {
        return engine_->jsonPair(key, first, second);
    }
    // "column is one of the numbers of a JSON array bound as one text value" ("[3,17,42]"): a set
    // of ids of any size in one bound value, where a mark per id would meet the engine's limit.
    QString inIdList(QLatin1StringView column) const { return engine_->inIdList(column); }
    // A moment bound for comparison with a time the database set (DEFAULT of the journal's
    // happened_at).
    QVariant timestampValue(const QDateTime& moment) const {
        return engine_->timestampValue(moment);
    }
    // Whether a trigger can be made for this connection alone (TEMP), seen by no other copy and
    // gone with the connection: a statement's own pass over the rows can then write further rows.
    bool connectionTriggers() const { return engine_->connectionTriggers(); }

    // Whether the database holds the table of this name (one of the program's constants).
    bool hasTable(const QString& name) const;
    // Creates one of the program's own tables with its indexes, from the statements the schema
    // file holds for it (own_tables.h), in one transaction, unless the table exists. Throws
    // DatabaseError when it cannot be created (a read-only file, a role without the right).
    void createMissingTable(const QString& table);
    // Adds to one of the program's own tables the columns its statement in the schema file has
    // and the table lacks (made by an older copy); such later columns are nullable, so that older
    // copies go on writing the table. False, leaving the table as it was, when one cannot be
    // added (a read-only file, a role that does not own the table).
    bool addMissingColumns(const QString& table);
    // Whether the table has the column (names of the program's own tables, in lower case).
    bool hasColumn(const QString& table, const QString& column) const;
    // Whether this connection may insert, change and delete rows of the table (one of the
    // program's constants): not on a file opened read-only or a connection set so, nor for a
    // server role without those rights on it.
    bool takesRows(const QString& table) const;
    // Runs a statement that makes an object of the schema (an extension, an index) as plain text,
    // in the open transaction or, without one, on its own. Throws DatabaseError when refused.
    void executeDefinition(const QString& sql);

    QueryResult select(const QString& sql, const QVariantList& values = {}) const;
    // Runs a query and hands each row to onRow as it is read; nothing of it is kept.
    void forEachRow(const QString& sql, const QVariantList& values,
                    const std::function<void(const RowView&)>& onRow) const;
    // Runs a statement that changes rows; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& values = {});
    // Runs an INSERT of one row (without RETURNING) into a table keyed by the column id;
    // returns the new row's id.
    qint64 insertReturningId(const QString& sql, const QVariantList& values);
    PreparedStatement prepare(const QString& sql);

    void beginTransaction();
    void commit();
    void rollback();
    // Calls begun right after each transaction began and committing right before its commit,
    // for the room that counts what the transactions of this connection wrote (journal.h);
    // empty functions: nothing.
    void watchTransactions(std::function<void(Database&)> begun,
                           std::function<void(Database&)> committing);
    // See HeldChanges (transaction.h).
    void holdChangesInMemory(bool hold);

    // See DatabaseEngine: another connection's commits, by counter or by notification.
    std::optional<qint64> foreignCommits() const;
    bool listenForJournal(QObject* context, std::function<void()> onNotified) const;
    void announceJournalWrite();
    // See DatabaseEngine::changeCounter.
    std::optional<qint64> changeCounter() const;
    // True the first time it is called in the open transaction, false after and outside one:
    // for a row a transaction writes once however many writers take part in it.
    bool firstCallInTransaction();

    // The driver's connection, for tests and benchmarks that need the engine itself.
    QSqlDatabase connection() const;

    // The workstation that the catalog's journal names for the changes made through this
    // connection; empty while no journal is written (before the catalog opened it, or when the
    // journal table could not be created). Set by openJournal (core/catalog/journal.h).
    const QString& journalWorkstation() const { return journalWorkstation_; }
    void setJournalWorkstation(const QString& workstation) { journalWorkstation_ = workstation; }

private:
    friend class PreparedStatement;

    // Opens target with this engine, which then stays the database's engine until the next
    // open, and checks the table. shownPath is what path() tells.
    void openWith(std::unique_ptr<DatabaseEngine> engine, const QString& target,
                  const QString& shownPath);
    void checkSchema() const;
    // The open engine; throws the open's error, or that none is open.
    DatabaseEngine& requireOpen() const;

    QString connectionName_;
    QString path_;
    QString openError_;
    // Never null: before the first open an SQLite engine that is not connected.
    std::unique_ptr<DatabaseEngine> engine_;
    bool open_ = false;
    QString journalWorkstation_;
    // The number of the open transaction (0: none), and that of the last firstCallInTransaction.
    qint64 transactions_ = 0;
    qint64 openTransaction_ = 0;
    qint64 calledIn_ = 0;
    std::function<void(Database&)> begun_;
    std::function<void(Database&)> committing_;
};

// Settings of the SQLite library for the whole process, made before the first database is opened
// (at the start of main).
void configureDatabaseLibrary();

// A text value for a statement. A null QString would be bound as NULL; this keeps an empty text
// an empty text.
QVariant textValue(const QString& text);

// The value bound for Database::inIdList: the ids as a JSON array ("[3,17,42]").
template <typename Ids> QVariant idListValue(const Ids& ids) {
    QString text(u'[');
    for (const qint32 id : ids) {
        if (text.size() > 1) {
            text += u',';
        }
        text += QString::number(id);
    }
    return QVariant(text + u']');
}
