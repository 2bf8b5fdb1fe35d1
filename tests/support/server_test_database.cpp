/*
 * Gives each test folder a database of its own on the PostgreSQL test server. create makes a
 * uniquely named database through a short-lived maintenance connection. It then loads the schema
 * and the test's SQL through a named connection that later exec and scalar calls reuse. The
 * destructor closes that connection and drops the database.
 */
#include "tests/support/server_test_database.h"

#include "tests/support/fixture.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace {

// A counter shared across the process that keeps connection and database names unique.
QAtomicInt connectionCounter;

QString databaseInfo(const QString& name) {
    return testServerInfo() + " dbname=" + name;
}

QSqlDatabase openServer(const QString& connectionName, const QString& info) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connectionName);
    db.setConnectOptions(info);
    if (!db.open()) {
        const std::string message = db.lastError().text().toStdString();
        // The handle is reset before removeDatabase, since Qt warns when a connection is removed
        // while a QSqlDatabase still refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw std::runtime_error("PostgreSQL test server: " + message);
    }
    return db;
}

void runOnServer(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        throw std::runtime_error(query.lastError().text().toStdString());
    }
}

// One statement on the server's maintenance database, through a connection of its own.
void runOnMaintenance(const QString& sql) {
    const QString name =
        QStringLiteral("fixture-maintenance-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    {
        const QSqlDatabase db = openServer(name, testServerInfo());
        runOnServer(db, sql);
    }
    QSqlDatabase::removeDatabase(name);
}

// After rows with explicit ids, the next id the table gives is above them, as on SQLite.
const QString kAdvanceIds = "SELECT setval(pg_get_serial_sequence('artikel', 'id'), "
                            "COALESCE(MAX(id), 0) + 1, false) FROM artikel";

} // namespace

ServerTestDatabase::ServerTestDatabase() = default;

ServerTestDatabase::~ServerTestDatabase() {
    if (name_.isEmpty()) {
        return;
    }
    // A failed drop only warns, because a destructor must not throw.
    QSqlDatabase::database(connectionName_, false).close();
    QSqlDatabase::removeDatabase(connectionName_);
    try {
        runOnMaintenance(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

void ServerTestDatabase::create(const QString& sql) {
    if (!name_.isEmpty()) {
        throw std::runtime_error("the folder's database exists already");
    }
    // The pid, the counter and 24 random bits as six hex digits, for example
    // regalwart_test_4242_3_0a1b2c, keep names apart across processes and within one. Every
    // character is lowercase, so the unquoted name is kept as written.
    const QString name =
        QStringLiteral("regalwart_test_%1_%2_%3")
            .arg(QCoreApplication::applicationPid())
            .arg(connectionCounter.fetchAndAddRelaxed(1))
            .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QChar(u'0'));
    runOnMaintenance(QStringLiteral("CREATE DATABASE %1").arg(name));
    // name_ is set only after CREATE succeeded, so a failed creation leaves nothing for the
    // destructor to drop.
    name_ = name;
    connectionName_ = QStringLiteral("fixture-%1").arg(name);
    const QSqlDatabase db = openServer(connectionName_, databaseInfo(name));
    runOnServer(db, QString::fromUtf8(schemaText(REGALWART_SCHEMA_POSTGRESQL)));
    if (!sql.isEmpty()) {
        exec(sql);
    }
}

void ServerTestDatabase::exec(const QString& sql) const {
    const QSqlDatabase db = QSqlDatabase::database(connectionName_);
    runOnServer(db, sql);
    // Fails without the table, which some tests drop on purpose.
    QSqlQuery(db).exec(kAdvanceIds);
}

QVariant ServerTestDatabase::scalar(const QString& sql) const {
    QSqlQuery query(QSqlDatabase::database(connectionName_));
    if (!query.exec(sql)) {
        throw std::runtime_error(query.lastError().text().toStdString());
    }
    if (!query.next() || query.isNull(0)) {
        return {};
    }
    const QVariant value = query.value(0);
    // Integers of any width come back as qlonglong, and everything else, numerics included, as its
    // text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    default:
        return value.toString();
    }
}

QByteArray ServerTestDatabase::configLines() const {
    if (name_.isEmpty()) {
        return {};
    }
    // The server value is the full connection string: the server info followed by dbname.
    return "[datenbank]\r\nserver=" + databaseInfo(name_).toLatin1() + "\r\n";
}
