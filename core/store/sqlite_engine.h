// The database file (artikel.mdb) through SQLite's own interface, which spares a copy and a
// conversion of every value through Qt's driver: statements kept prepared by their text, rows
// read straight from the statement, the Unicode LIKE, waiting while another copy writes. Qt's
// driver only opens and closes the connection. Database uses it for open().
#pragma once

#include "core/store/database_engine.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

class SqliteEngine : public DatabaseEngine {
public:
    using DatabaseEngine::DatabaseEngine;
    ~SqliteEngine() override;

    EngineKind kind() const override { return EngineKind::SQLite; }
    QString likeTerm(QLatin1StringView column) const override;
    bool refusalEndsTransaction() const override { return false; }
    QString exactValue(QLatin1StringView column, bool integer) const override;
    QString differsExactly(const QString& term, const QString& value, bool integer) const override;
    QString jsonPair(const QString& key, const QString& first,
                     const QString& second) const override;
    QString inIdList(QLatin1StringView column) const override;
    QVariant timestampValue(const QDateTime& moment) const override;
    bool connectionTriggers() const override { return true; }
    QString schemaResource() const override { return QStringLiteral(":/regalwart/schema.sql"); }

    void open(const QString& target) override;
    void close() override;
    QStringList articleColumns() override;
    void finishOpening() override;
    bool takesRows(const QString& table) override;

    QueryResult select(const QString& sql, const QVariantList& values) override;
    void forEachRow(const QString& sql, const QVariantList& values,
                    const std::function<void(const RowView&)>& onRow) override;
    int execute(const QString& sql, const QVariantList& values) override;
    qint64 insertReturningId(const QString& sql, const QVariantList& values) override;
    std::unique_ptr<Statement> prepare(const QString& sql) override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    void holdChangesInMemory(bool hold) override;
    std::optional<qint64> foreignCommits() override;
    std::optional<qint64> changeCounter() override;

protected:
    QString tableCountQuery() const override;
    QString columnNamesQuery() const override;

private:
    // Runs the statement, retrying while the database stays busy and no row has been handed
    // on yet. onStart sees the statement before its first row, onRow each row; either may be
    // empty. Returns the number of rows it changed.
    int run(const QString& sql, const QVariantList& values,
            const std::function<void(sqlite3_stmt*)>& onStart,
            const std::function<void(sqlite3_stmt*)>& onRow);
    // The kept statement for this text, prepared when new; own tells that the caller got one of
    // its own to finalize. Null when the engine refused it (its error is the connection's).
    sqlite3_stmt* cachedStatement(const QString& sql, bool& own);
    void finalizeStatements();

    QString path_;
    sqlite3* handle_ = nullptr;
    QHash<QString, sqlite3_stmt*> statements_;
    int running_ = 0;    // statements being run, more than one when nested
    QByteArray scratch_; // a bound text's UTF-8
};
