#include "tests/support/fixture.h"

#include "core/store/database.h"
#include "core/config/program_database.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <sqlite3.h>

#include <stdexcept>

namespace {

class Connection {
public:
    explicit Connection(const QString& path, bool create) {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const QString& sql) const {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "sqlite3_exec failed";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }

    QVariant scalar(const QString& sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) !=
            SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        QVariant value;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER:
                value = QVariant::fromValue<qlonglong>(sqlite3_column_int64(statement, 0));
                break;
            case SQLITE_NULL:
                break;
            default:
                value = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
        }
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

QByteArray schemaText(const char* path = REGALWART_SCHEMA) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(std::string(path) + " not readable");
    }
    return file.readAll();
}

QAtomicInt folderCounter;

} // namespace

QString testServerInfo() {
    const QString info = qEnvironmentVariable("REGALWART_TEST_SERVER");
    if (info.trimmed().isEmpty()) {
        throw std::runtime_error("REGALWART_TEST_ENGINE=postgresql needs REGALWART_TEST_SERVER, "
                                 "the connection string of the test run's own server");
    }
    return info.trimmed();
}

namespace {

QString serverInfo() {
    return testServerInfo();
}

QString databaseInfo(const QString& name) {
    return serverInfo() + " dbname=" + name;
}

QSqlDatabase openServer(const QString& connectionName, const QString& info) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connectionName);
    db.setConnectOptions(info);
    if (!db.open()) {
        const std::string message = db.lastError().text().toStdString();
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
        QStringLiteral("fixture-maintenance-%1").arg(folderCounter.fetchAndAddRelaxed(1));
    {
        const QSqlDatabase db = openServer(name, serverInfo());
        runOnServer(db, sql);
    }
    QSqlDatabase::removeDatabase(name);
}

// After rows with explicit ids, the next id the table gives is above them, as on SQLite.
const QString kAdvanceIds = "SELECT setval(pg_get_serial_sequence('artikel', 'id'), "
                            "COALESCE(MAX(id), 0) + 1, false) FROM artikel";

} // namespace

bool testOnServer() {
    const QString engine = qEnvironmentVariable("REGALWART_TEST_ENGINE");
    if (engine.isEmpty() || engine == "sqlite") {
        return false;
    }
    if (engine == "postgresql") {
        return true;
    }
    throw std::runtime_error("REGALWART_TEST_ENGINE must be sqlite or postgresql");
}

QString joinedValues(const QString& expression, const QString& separator) {
    return testOnServer()
               ? QStringLiteral("string_agg(CAST(%1 AS TEXT), '%2')").arg(expression, separator)
               : QStringLiteral("group_concat(%1, '%2')").arg(expression, separator);
}

QString byteLength(const QString& expression) {
    return testOnServer() ? QStringLiteral("octet_length(%1)").arg(expression)
                          : QStringLiteral("length(CAST(%1 AS BLOB))").arg(expression);
}

ProgramFolder::ProgramFolder() {
    if (!dir_.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
}

ProgramFolder::~ProgramFolder() {
    if (serverDatabase_.isEmpty()) {
        return;
    }
    QSqlDatabase::database(connectionName_, false).close();
    QSqlDatabase::removeDatabase(connectionName_);
    try {
        runOnMaintenance(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(serverDatabase_));
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

QString ProgramFolder::path() const {
    return dir_.path() + u'/';
}

QString ProgramFolder::file(const QString& name) const {
    return path() + name;
}

void ProgramFolder::createDatabase(const QString& sql) const {
    if (!testOnServer()) {
        const Connection connection(file(QStringLiteral("artikel.mdb")), true);
        connection.exec(QString::fromUtf8(schemaText()));
        if (!sql.isEmpty()) {
            connection.exec(sql);
        }
        return;
    }
    if (!serverDatabase_.isEmpty()) {
        throw std::runtime_error("the folder's database exists already");
    }
    const int number = folderCounter.fetchAndAddRelaxed(1);
    const QString name =
        QStringLiteral("regalwart_test_%1_%2_%3")
            .arg(QCoreApplication::applicationPid())
            .arg(number)
            .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QChar(u'0'));
    runOnMaintenance(QStringLiteral("CREATE DATABASE %1").arg(name));
    auto* self = const_cast<ProgramFolder*>(this);
    self->serverDatabase_ = name;
    self->connectionName_ = QStringLiteral("fixture-%1").arg(name);
    const QSqlDatabase db = openServer(connectionName_, databaseInfo(name));
    runOnServer(db, QString::fromUtf8(schemaText(REGALWART_SCHEMA_POSTGRESQL)));
    if (!sql.isEmpty()) {
        exec(sql);
    }
    writeFile(QStringLiteral("config.ini"), readFile(QStringLiteral("config.ini")));
}

QByteArray ProgramFolder::withServer(const QByteArray& config) const {
    if (serverDatabase_.isEmpty() || config.toLower().contains("[datenbank]")) {
        return config;
    }
    QByteArray result = config;
    if (!result.isEmpty() && !result.endsWith('\n')) {
        result += "\r\n";
    }
    return result + "[datenbank]\r\nserver=" + databaseInfo(serverDatabase_).toLatin1() + "\r\n";
}

void ProgramFolder::openDatabase(Database& db) const {
    openProgramDatabase(db, path());
}

void ProgramFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    const QByteArray content = name == QStringLiteral("config.ini") ? withServer(bytes) : bytes;
    QFile out(file(name));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(content) != content.size()) {
        throw std::runtime_error("cannot write test file");
    }
}

QByteArray ProgramFolder::readFile(const QString& name) const {
    QFile in(file(name));
    if (!in.open(QIODevice::ReadOnly)) {
        return {};
    }
    return in.readAll();
}

void ProgramFolder::skipWelcome() const {
    writeFile(QStringLiteral("config.ini"), "[main]\r\nfirst_use=0\r\n");
}

void ProgramFolder::exec(const QString& sql) const {
    if (serverDatabase_.isEmpty()) {
        Connection(file(QStringLiteral("artikel.mdb")), false).exec(sql);
        return;
    }
    const QSqlDatabase db = QSqlDatabase::database(connectionName_);
    runOnServer(db, sql);
    // Fails without the table, which some tests drop on purpose.
    QSqlQuery(db).exec(kAdvanceIds);
}

QVariant ProgramFolder::scalar(const QString& sql) const {
    if (serverDatabase_.isEmpty()) {
        return Connection(file(QStringLiteral("artikel.mdb")), false).scalar(sql);
    }
    QSqlQuery query(QSqlDatabase::database(connectionName_));
    if (!query.exec(sql)) {
        throw std::runtime_error(query.lastError().text().toStdString());
    }
    if (!query.next() || query.isNull(0)) {
        return {};
    }
    const QVariant value = query.value(0);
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
