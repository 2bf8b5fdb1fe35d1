// The one connection to the article database and the statement helpers every room runs its SQL
// through: values are always bound, results are read to their end at once, and a database that
// stays busy beyond the timeout is retried with a bounded back-off.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// A statement's whole result, read when it ran.
struct QueryResult {
    QStringList columns;
    QList<QVariantList> rows;
};

// One statement prepared once and run many times with new values (bulk inserts).
class PreparedStatement {
public:
    // Runs the statement with these values; returns the number of rows it changed.
    int execute(const QVariantList& values);

private:
    friend class Database;
    PreparedStatement(QSqlQuery query, QString sql);

    QSqlQuery query_;
    QString sql_;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database file read-write, never creating it, and checks that it holds
    // the table artikel with its columns. Throws DatabaseError with a German message otherwise;
    // the connection then stays closed and every statement repeats that message.
    void open(const QString& path);
    void close();
    bool isOpen() const { return open_; }
    const QString& path() const { return path_; }

    QueryResult select(const QString& sql, const QVariantList& values = {}) const;
    // Runs a statement that changes rows; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& values = {}) const;
    PreparedStatement prepare(const QString& sql) const;

    void beginTransaction() const;
    void commit() const;
    void rollback() const;

    // The driver's connection, for tests and benchmarks that need the engine itself.
    QSqlDatabase connection() const;

private:
    QSqlDatabase requireOpen() const;
    void checkSchema();

    QString connectionName_;
    QString path_;
    QString openError_;
    bool open_ = false;
};

// A text value for a statement. A null QString would be bound as NULL; this keeps an empty text
// an empty text.
QVariant textValue(const QString& text);
