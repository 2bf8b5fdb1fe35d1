// The one connection to the article database and the statement helpers every room runs its SQL
// through: values are always bound, results are read to their end at once, and a database that
// stays busy beyond the timeout is retried with a bounded back-off.
//
// Two engines: an SQLite file (artikel.mdb) or a PostgreSQL server shared by several
// workstations. Every room writes one statement for both; the few places where the engines
// differ (LIKE, transactions, the schema check, error codes and retries) are kept here.
#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

struct sqlite3;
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
    // Whether the value is exactly this text, letter case included; false for NULL.
    bool equals(int column, QByteArrayView utf8) const;

private:
    friend class Database;
    explicit RowView(sqlite3_stmt* statement) : statement_(statement) {}
    explicit RowView(const QVariantList* row) : row_(row) {}

    sqlite3_stmt* statement_ = nullptr;
    const QVariantList* row_ = nullptr;
};

// One statement prepared once and run many times with new values (bulk inserts).
class Database;

class PreparedStatement {
public:
    // Runs the statement with these values; returns the number of rows it changed.
    int execute(const QVariantList& values);

private:
    friend class Database;
    PreparedStatement(const Database& db, QSqlQuery query, QString sql);

    const Database* db_;
    QSqlQuery query_; // PostgreSQL only; on SQLite the connection keeps the statement
    QString sql_;
};

class Database {
public:
    enum class Engine { SQLite, PostgreSQL };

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
    // Ends the message of a statement that failed inside a transaction on PostgreSQL, where
    // the failure also discards the transaction's earlier, unsaved changes.
    static inline const QString kDiscardedNote = QStringLiteral(
        " Die Änderungen davor, die noch nicht gespeichert waren, wurden ebenfalls verworfen.");
    Engine engine() const { return engine_; }

    // "column LIKE ?" with '%' and '_' as the only special characters and letter case ignored
    // for all letters, on either engine. column must be one of the program's constant names.
    QString likeTerm(QLatin1StringView column) const;

    QueryResult select(const QString& sql, const QVariantList& values = {}) const;
    // Runs a query and hands each row to onRow as it is read; nothing of it is kept.
    void forEachRow(const QString& sql, const QVariantList& values,
                    const std::function<void(const RowView&)>& onRow) const;
    // Runs a statement that changes rows; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& values = {}) const;
    PreparedStatement prepare(const QString& sql) const;

    void beginTransaction() const;
    void commit() const;
    void rollback() const;

    // The driver's connection, for tests and benchmarks that need the engine itself.
    QSqlDatabase connection() const;

private:
    friend class PreparedStatement;

    QSqlDatabase requireOpen() const;
    QSqlDatabase addConnection(const QString& driver);
    void checkSchema();
    QStringList presentColumns();
    // Runs a fixed command without values, unprepared (PostgreSQL cannot prepare BEGIN or LOCK);
    // returns the error, invalid when it ran.
    QSqlError command(const QString& sql) const;

    // SQLite only: statements run through the engine's own interface, which spares a copy and a
    // conversion of every value through the driver. Prepared statements are kept by their text.
    // Runs the statement, retrying while the database stays busy and no row has been handed
    // on yet. onStart sees the statement before its first row, onRow each row; either may be
    // empty. Returns the number of rows it changed.
    int runOnEngine(const QString& sql, const QVariantList& values,
                    const std::function<void(sqlite3_stmt*)>& onStart,
                    const std::function<void(sqlite3_stmt*)>& onRow) const;
    // The kept statement for this text, prepared when new; own tells that the caller got one of
    // its own to finalize. Null when the engine refused it (its error is the connection's).
    sqlite3_stmt* cachedStatement(const QString& sql, bool& own) const;
    void finalizeStatements() const;

    QString connectionName_;
    QString path_;
    QString openError_;
    Engine engine_ = Engine::SQLite;
    bool open_ = false;
    mutable bool inTransaction_ = false;
    sqlite3* engineHandle_ = nullptr;
    mutable QHash<QString, sqlite3_stmt*> statements_;
    mutable int running_ = 0; // statements being run, more than one when nested
};

// A text value for a statement. A null QString would be bound as NULL; this keeps an empty text
// an empty text.
QVariant textValue(const QString& text);
