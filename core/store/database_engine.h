// What differs between the engines behind Database: connecting, running statements, transactions
// and reading the table's columns. Database holds one engine and hands it every statement once
// the connection is open; SqliteEngine and PostgresqlEngine implement it.
#pragma once

#include "core/store/engine_kind.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

struct QueryResult;
class RowView;

class DatabaseEngine {
public:
    // A statement prepared once for many runs, for an engine that does not keep statements by
    // their text itself.
    class Statement {
    public:
        virtual ~Statement() = default;
        // Returns the number of rows it changed.
        virtual int execute(const QVariantList& values) = 0;
    };

    explicit DatabaseEngine(QString connectionName) : connectionName_(std::move(connectionName)) {}
    virtual ~DatabaseEngine() = default;
    DatabaseEngine(const DatabaseEngine&) = delete;
    DatabaseEngine& operator=(const DatabaseEngine&) = delete;

    virtual EngineKind kind() const = 0;
    // See Database::likeTerm and Database::refusalEndsTransaction.
    virtual QString likeTerm(QLatin1StringView column) const = 0;
    virtual bool refusalEndsTransaction() const = 0;

    // The pieces of SQL in which the engines differ; see the Database functions of these names.
    virtual QString exactValue(QLatin1StringView column, bool integer) const = 0;
    virtual QString differsExactly(const QString& term, const QString& value,
                                   bool integer) const = 0;
    virtual QString jsonPair(const QString& key, const QString& first,
                             const QString& second) const = 0;
    virtual QString inIdList(QLatin1StringView column) const = 0;
    virtual QVariant timestampValue(const QDateTime& moment) const = 0;
    virtual bool connectionTriggers() const = 0;
    // The resource path of the schema file for this engine (own_tables.h).
    virtual QString schemaResource() const = 0;

    // Connects to the file or server that target names; throws DatabaseError with the German
    // message when it cannot. close() is called after a failure as after a success.
    virtual void open(const QString& target) = 0;
    virtual void close() = 0;
    // The names of the table artikel's columns in lower case; none when there is no such table.
    // Throws DatabaseError with the German message when the database cannot be read at all.
    virtual QStringList articleColumns() = 0;
    // Settings that need the table in place, made once it is known to be right.
    virtual void finishOpening() {}
    // Whether the database holds a table of this name (one of the program's constants).
    bool hasTable(const QString& name);
    // The names of the table's columns, in lower case; none when there is no such table.
    QStringList tableColumns(const QString& table);
    // See Database::takesRows.
    virtual bool takesRows(const QString& table) = 0;
    // Runs a statement of a schema file (CREATE …), which binds no value.
    virtual void executeDefinition(const QString& sql) { execute(sql, {}); }

    virtual QueryResult select(const QString& sql, const QVariantList& values) = 0;
    virtual void forEachRow(const QString& sql, const QVariantList& values,
                            const std::function<void(const RowView&)>& onRow) = 0;
    virtual int execute(const QString& sql, const QVariantList& values) = 0;
    // Runs an INSERT of one row into a table whose key is the column id; returns the new id.
    virtual qint64 insertReturningId(const QString& sql, const QVariantList& values) = 0;
    // Prepares the statement now, so that a faulty one is reported before its first run. Null
    // when the engine keeps it by its text: execute() then runs it.
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;

    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // See HeldChanges (transaction.h); nothing for an engine that never writes before a commit.
    virtual void holdChangesInMemory(bool hold) { Q_UNUSED(hold) }

    // A number that moves whenever another connection committed (SQLite's data_version);
    // nothing for an engine that tells of such commits by notification instead.
    virtual std::optional<qint64> foreignCommits() { return std::nullopt; }
    // The number the file counts up at every commit that changes it, whoever made it (SQLite's
    // file change counter, kept so in the rollback journal's mode); only sound while the caller
    // holds the file's read lock (inside a statement's rows). Nothing for other engines.
    virtual std::optional<qint64> changeCounter() { return std::nullopt; }
    // Has onNotified called, in the event loop of context's thread, whenever another connection
    // committed a journal write; false when the engine cannot tell.
    virtual bool listenForJournal(QObject* context, std::function<void()> onNotified) {
        Q_UNUSED(context)
        Q_UNUSED(onNotified)
        return false;
    }
    // Runs inside a transaction that writes the journal, so that the listeners hear of it once
    // the transaction commits.
    virtual void announceJournalWrite() {}

protected:
    // A query of the number of tables named by its one bound value.
    virtual QString tableCountQuery() const = 0;
    // A query of the names of the columns of the table named by its one bound value.
    virtual QString columnNamesQuery() const = 0;
    QSqlDatabase connection() const { return QSqlDatabase::database(connectionName_, false); }
    // The driver's connection by this engine's name, made anew unless it exists for the driver.
    QSqlDatabase addConnection(const QString& driver) const;
    void closeConnection() const;

private:
    QString connectionName_;
};

// Whether the value stands for NULL: no value, or a null text or byte array. A null QString is
// NULL to the drivers, which is why textValue() exists.
bool isNullValue(const QVariant& value);
