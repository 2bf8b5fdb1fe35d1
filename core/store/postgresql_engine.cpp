#include "core/store/postgresql_engine.h"

#include "core/store/database.h"
#include "core/store/engine_errors.h"
#include "core/store/errors.h"
#include "core/store/retry_policy.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

namespace {

// The server keeps no NUL character in a text, and the driver would cut the value there; refused
// before the statement runs, so that an open transaction stays usable.
void checkValues(const QVariantList& values) {
    for (const QVariant& value : values) {
        if (value.typeId() == QMetaType::QString && value.toString().contains(QChar(0))) {
            throw DatabaseError(QCoreApplication::translate(
                "PostgresqlEngine",
                "Der Text enthält ein Nullzeichen (U+0000), das der Datenbankserver nicht "
                "speichern kann; die Änderung wurde nicht gespeichert."));
        }
    }
}

DatabaseError driverError(const QSqlError& error) {
    return DatabaseError(engineErrorMessage(EngineKind::PostgreSQL, error));
}

} // namespace

// Prepared on the server once, run with new values each time.
class PostgresqlEngine::PreparedQuery : public DatabaseEngine::Statement {
public:
    PreparedQuery(const PostgresqlEngine& engine, QSqlQuery query)
        : engine_(engine), query_(std::move(query)) {}

    int execute(const QVariantList& values) override {
        checkValues(values);
        for (int attempt = 0;; ++attempt) {
            for (qsizetype i = 0; i < values.size(); ++i) {
                query_.bindValue(int(i), values.at(i));
            }
            if (query_.exec()) {
                const int changed = query_.numRowsAffected();
                query_.finish();
                return changed;
            }
            if (!retryAfterFailure(EngineKind::PostgreSQL, query_.lastError().nativeErrorCode(),
                                   engine_.inTransaction_, attempt)) {
                throw engine_.failure(query_.lastError());
            }
        }
    }

private:
    const PostgresqlEngine& engine_;
    QSqlQuery query_;
};

bool PostgresqlEngine::holdsPassword(const QString& connectionString) {
    static const QRegularExpression keyword(QStringLiteral("(^|[\\s?&])password\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression userInfo(QStringLiteral("^postgres(ql)?://[^/?#@]*:[^/?#@]*@"),
                                             QRegularExpression::CaseInsensitiveOption);
    return keyword.match(connectionString).hasMatch() ||
           userInfo.match(connectionString).hasMatch();
}

void PostgresqlEngine::open(const QString& target) {
    if (holdsPassword(target)) {
        throw DatabaseError(QCoreApplication::translate(
            "PostgresqlEngine",
            "Die Verbindungsangabe des Datenbankservers (config.ini, Abschnitt [datenbank], "
            "Schlüssel server) enthält ein Passwort. Das Programm verwendet sie so nicht: bitte "
            "entfernen Sie das Passwort dort und tragen Sie es in die Datei ~/.pgpass ein "
            "(siehe README)."));
    }
    info_ = target;
    QSqlDatabase db = addConnection(QStringLiteral("QPSQL"));
    if (!db.isValid()) {
        throw DatabaseError(QCoreApplication::translate(
            "PostgresqlEngine", "Der Datenbanktreiber für PostgreSQL (Qt-Paket "
                                "libqt6sql6-psql) ist nicht installiert."));
    }
    // The whole string as libpq reads it; a server that does not answer is given up after ten
    // seconds unless the string says otherwise (its own connect_timeout comes later and wins).
    db.setConnectOptions(QStringLiteral("connect_timeout=10 ") + info_);
    if (!db.open()) {
        throw DatabaseError(
            QCoreApplication::translate("PostgresqlEngine",
                                        "Der Datenbankserver „%1“ ist nicht erreichbar oder hat "
                                        "die Anmeldung abgelehnt: %2")
                .arg(info_, engineText(db.lastError())));
    }
    // A workstation that keeps a row locked holds the others up for as long as SQLite's busy
    // timeout at most; then the statement is retried or reported.
    if (const QSqlError error =
            command(QStringLiteral("SET lock_timeout = %1").arg(kBusyTimeoutMs));
        error.isValid()) {
        throw driverError(error);
    }
}

void PostgresqlEngine::close() {
    closeConnection();
    inTransaction_ = false;
}

QStringList PostgresqlEngine::articleColumns() {
    try {
        return tableColumns(QStringLiteral("artikel"));
    } catch (const DatabaseError& error) {
        throw DatabaseError(
            QCoreApplication::translate("PostgresqlEngine",
                                        "Die Datenbank „%1“ kann nicht gelesen werden: %2")
                .arg(info_, error.message()));
    }
}

QString PostgresqlEngine::likeTerm(QLatin1StringView column) const {
    // The server's LIKE takes the backslash as its escape character unless told otherwise.
    // citext matches without regard to case, as the LIKE installed on SQLite does.
    return QStringLiteral("%1 LIKE ? ESCAPE ''").arg(column);
}

QString PostgresqlEngine::exactValue(QLatin1StringView column, bool integer) const {
    // citext as text: compared and written with its letter case.
    return integer ? QString(column) : column + QStringLiteral("::text");
}

QString PostgresqlEngine::differsExactly(const QString& term, const QString& value,
                                         bool integer) const {
    return QStringLiteral("%1 IS DISTINCT FROM %2")
        .arg(integer ? term : term + QStringLiteral("::text"), value);
}

QString PostgresqlEngine::jsonPair(const QString& key, const QString& first,
                                   const QString& second) const {
    return QStringLiteral("json_build_object(%1, json_build_array(%2, %3))::text")
        .arg(key, first, second);
}

QString PostgresqlEngine::inIdList(QLatin1StringView column) const {
    return QStringLiteral(
               "%1 IN (SELECT CAST(json_array_elements_text(CAST(? AS json)) AS bigint))")
        .arg(column);
}

QVariant PostgresqlEngine::timestampValue(const QDateTime& moment) const {
    return moment.toUTC();
}

bool PostgresqlEngine::takesRows(const QString& table) {
    // A read-only transaction by the session's default or on a standby server, or a role
    // without one of the rights. has_table_privilege is true for any one of several rights named
    // at once: each is asked on its own.
    return select(QStringLiteral(
                      "SELECT CASE WHEN current_setting('transaction_read_only') = 'off' AND "
                      "has_table_privilege(CAST(? AS text), 'INSERT') AND "
                      "has_table_privilege(CAST(? AS text), 'UPDATE') AND "
                      "has_table_privilege(CAST(? AS text), 'DELETE') THEN 1 ELSE 0 END"),
                  {table, table, table})
               .rows.value(0)
               .value(0)
               .toLongLong() == 1;
}

QString PostgresqlEngine::tableCountQuery() const {
    return QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_name = ? "
                          "AND table_schema = current_schema()");
}

QString PostgresqlEngine::columnNamesQuery() const {
    return QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_name = "
                          "? AND table_schema = current_schema()");
}

void PostgresqlEngine::executeDefinition(const QString& sql) {
    // The server cannot prepare a CREATE statement; it runs as plain text.
    const QSqlError error = command(sql);
    if (error.isValid()) {
        throw DatabaseError(error.text());
    }
}

DatabaseError PostgresqlEngine::failure(const QSqlError& error) const {
    return DatabaseError(engineErrorMessage(EngineKind::PostgreSQL, error), inTransaction_);
}

void PostgresqlEngine::run(QSqlQuery& query, const QString& sql, const QVariantList& values) const {
    checkValues(values);
    for (int attempt = 0;; ++attempt) {
        const bool prepared = query.prepare(sql);
        if (prepared) {
            for (const QVariant& value : values) {
                query.addBindValue(value);
            }
            if (query.exec()) {
                return;
            }
        }
        if (!retryAfterFailure(EngineKind::PostgreSQL, query.lastError().nativeErrorCode(),
                               inTransaction_, attempt)) {
            throw failure(query.lastError());
        }
    }
}

QueryResult PostgresqlEngine::select(const QString& sql, const QVariantList& values) {
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    run(query, sql, values);
    QueryResult result;
    const QSqlRecord record = query.record();
    const int columnCount = record.count();
    result.columns.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i) {
        result.columns << record.fieldName(i);
    }
    // NULL as SQLite gives it, a null text, whatever the column's type: the rooms show it as an
    // empty text on either engine.
    while (query.next()) {
        QVariantList row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i) {
            row << (query.isNull(i) ? QVariant(QMetaType::fromType<QString>()) : query.value(i));
        }
        result.rows << std::move(row);
    }
    if (query.lastError().isValid()) {
        throw driverError(query.lastError());
    }
    query.finish();
    return result;
}

void PostgresqlEngine::forEachRow(const QString& sql, const QVariantList& values,
                                  const std::function<void(const RowView&)>& onRow) {
    const QueryResult result = select(sql, values);
    for (const QVariantList& row : result.rows) {
        onRow(RowView(&row));
    }
}

qint64 PostgresqlEngine::insertReturningId(const QString& sql, const QVariantList& values) {
    const QueryResult result = select(sql + QStringLiteral(" RETURNING id"), values);
    return result.rows.isEmpty() ? 0 : result.rows.front().at(0).toLongLong();
}

int PostgresqlEngine::execute(const QString& sql, const QVariantList& values) {
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    run(query, sql, values);
    const int changed = query.numRowsAffected();
    query.finish();
    return changed;
}

std::unique_ptr<DatabaseEngine::Statement> PostgresqlEngine::prepare(const QString& sql) {
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        throw driverError(query.lastError());
    }
    return std::make_unique<PreparedQuery>(*this, std::move(query));
}

QSqlError PostgresqlEngine::command(const QString& sql) const {
    QSqlQuery query(connection());
    if (query.exec(sql)) {
        return {};
    }
    return query.lastError();
}

void PostgresqlEngine::beginTransaction() {
    // As SQLite's BEGIN IMMEDIATE: the lock conflicts with every other writer of the table, so
    // one writing transaction runs at a time, while reading goes on. Taken first, before any
    // other lock, so it cannot deadlock; a lock timeout ends the transaction, so it begins anew.
    for (int attempt = 0;; ++attempt) {
        if (const QSqlError error = command(QStringLiteral("BEGIN")); error.isValid()) {
            throw driverError(error);
        }
        inTransaction_ = true;
        const QSqlError error =
            command(QStringLiteral("LOCK TABLE artikel IN SHARE ROW EXCLUSIVE MODE"));
        if (!error.isValid()) {
            return;
        }
        command(QStringLiteral("ROLLBACK"));
        inTransaction_ = false;
        if (!retryAfterFailure(EngineKind::PostgreSQL, error.nativeErrorCode(), false, attempt)) {
            throw driverError(error);
        }
    }
}

void PostgresqlEngine::commit() {
    if (const QSqlError error = command(QStringLiteral("COMMIT")); error.isValid()) {
        throw driverError(error);
    }
    inTransaction_ = false;
}

namespace {

// The channel on which every journal write is told; the payload stays empty, the listeners read
// the journal itself.
const QString kJournalChannel = QStringLiteral("regalwart_journal");

} // namespace

bool PostgresqlEngine::listenForJournal(QObject* context, std::function<void()> onNotified) {
    QSqlDriver* driver = connection().driver();
    if (driver == nullptr || !driver->subscribeToNotification(kJournalChannel)) {
        return false;
    }
    QObject::connect(driver, &QSqlDriver::notification, context,
                     [onNotified = std::move(onNotified)](const QString& name,
                                                          QSqlDriver::NotificationSource source,
                                                          const QVariant&) {
                         if (name == kJournalChannel && source != QSqlDriver::SelfSource) {
                             onNotified();
                         }
                     });
    return true;
}

void PostgresqlEngine::announceJournalWrite() {
    // Delivered at the commit, once per transaction however often it is sent.
    if (const QSqlError error = command(QStringLiteral("NOTIFY ") + kJournalChannel);
        error.isValid()) {
        throw driverError(error);
    }
}

void PostgresqlEngine::rollback() {
    // Over once asked for: the server ends it even when the command fails.
    inTransaction_ = false;
    if (const QSqlError error = command(QStringLiteral("ROLLBACK")); error.isValid()) {
        throw driverError(error);
    }
}
