// A PostgreSQL server shared by several workstations, through Qt's driver: the connection string
// without a password, a lock timeout as long as SQLite's busy timeout, one writing transaction at
// a time by a lock on the table, and texts checked for what the server cannot store. Database
// uses it for openServer().
#pragma once

#include "core/store/database_engine.h"

class DatabaseError;
class QSqlError;
class QSqlQuery;

class PostgresqlEngine : public DatabaseEngine {
public:
    using DatabaseEngine::DatabaseEngine;

    // A connection string with a password, in keyword form (password=…) or as a URI
    // (postgresql://user:secret@host, ?password=…). open() refuses it.
    static bool holdsPassword(const QString& connectionString);

    EngineKind kind() const override { return EngineKind::PostgreSQL; }
    QString likeTerm(QLatin1StringView column) const override;
    bool refusalEndsTransaction() const override { return true; }
    QString exactValue(QLatin1StringView column, bool integer) const override;
    QString differsExactly(const QString& term, const QString& value, bool integer) const override;
    QString jsonPair(const QString& key, const QString& first,
                     const QString& second) const override;
    QString inIdList(QLatin1StringView column) const override;
    QVariant timestampValue(const QDateTime& moment) const override;
    bool connectionTriggers() const override { return false; }
    QString schemaResource() const override {
        return QStringLiteral(":/regalwart/schema_postgresql.sql");
    }

    void open(const QString& target) override;
    void close() override;
    QStringList articleColumns() override;
    bool takesRows(const QString& table) override;
    void executeDefinition(const QString& sql) override;

    QueryResult select(const QString& sql, const QVariantList& values) override;
    void forEachRow(const QString& sql, const QVariantList& values,
                    const std::function<void(const RowView&)>& onRow) override;
    int execute(const QString& sql, const QVariantList& values) override;
    qint64 insertReturningId(const QString& sql, const QVariantList& values) override;
    std::unique_ptr<Statement> prepare(const QString& sql) override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    bool listenForJournal(QObject* context, std::function<void()> onNotified) override;
    void announceJournalWrite() override;

protected:
    QString tableCountQuery() const override;
    QString columnNamesQuery() const override;

private:
    class PreparedQuery;

    // Runs the statement once prepared, retrying while the server reports a lock conflict
    // outside a transaction.
    void run(QSqlQuery& query, const QString& sql, const QVariantList& values) const;
    // Runs a fixed command without values, unprepared (the server cannot prepare BEGIN or LOCK);
    // returns the error, invalid when it ran.
    QSqlError command(const QString& sql) const;
    // The error of a statement that failed now; inside a transaction the failure has ended it.
    DatabaseError failure(const QSqlError& error) const;

    QString info_;
    bool inTransaction_ = false;
};
