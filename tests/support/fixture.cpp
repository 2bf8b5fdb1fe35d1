/*
 * Builds temporary program folders and engine-neutral SQL pieces, choosing SQLite or the
 * PostgreSQL server from REGALWART_TEST_ENGINE. A ProgramFolder starts with a SQLite handle on its
 * own folder. createDatabase swaps in the chosen engine's database once and rewrites config.ini.
 * Every write of config.ini goes through withDatabase, which appends the lines naming the database
 * unless a [datenbank] section is already there.
 */
#include "tests/support/fixture.h"

#include "core/config/program_database.h"
#include "core/config/settings.h"
#include "core/store/database.h"
#include "tests/support/server_test_database.h"
#include "tests/support/sqlite_test_database.h"

#include <QFile>

#include <stdexcept>

QByteArray schemaText(const char* path) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(std::string(path) + " not readable");
    }
    return file.readAll();
}

QString testServerInfo() {
    // Surrounding blanks are dropped, so a variable holding only spaces counts as unset.
    const QString info = qEnvironmentVariable("REGALWART_TEST_SERVER");
    if (info.trimmed().isEmpty()) {
        throw std::runtime_error("REGALWART_TEST_ENGINE=postgresql needs REGALWART_TEST_SERVER, "
                                 "the connection string of the test run's own server");
    }
    return info.trimmed();
}

bool testServerMissing() {
    return testOnServer() && qEnvironmentVariable("REGALWART_TEST_SERVER").trimmed().isEmpty();
}

bool testOnServer() {
    const QString engine = qEnvironmentVariable("REGALWART_TEST_ENGINE");
    // An unset variable means SQLite; any value other than the two names stops the run.
    if (engine.isEmpty() || engine == "sqlite") {
        return false;
    }
    if (engine == "postgresql") {
        return true;
    }
    throw std::runtime_error("REGALWART_TEST_ENGINE must be sqlite or postgresql");
}

std::unique_ptr<TestDatabase> newTestDatabase(const QString& folder) {
    if (testOnServer()) {
        return std::make_unique<ServerTestDatabase>();
    }
    return std::make_unique<SqliteTestDatabase>(folder);
}

QString joinedValues(const QString& expression, const QString& separator) {
    // The separator goes between quotes as it is, which is why it must hold no quote; string_agg
    // takes text, so the expression is cast first.
    return testOnServer()
               ? QStringLiteral("string_agg(CAST(%1 AS TEXT), '%2')").arg(expression, separator)
               : QStringLiteral("group_concat(%1, '%2')").arg(expression, separator);
}

QString byteLength(const QString& expression) {
    // Both count bytes, not characters: SQLite's length counts the bytes of a BLOB, so casting
    // first makes é count 2 rather than 1.
    return testOnServer() ? QStringLiteral("octet_length(%1)").arg(expression)
                          : QStringLiteral("length(CAST(%1 AS BLOB))").arg(expression);
}

ProgramFolder::ProgramFolder() {
    if (!dir_.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
    // Until a database is made, the folder's artikel.mdb is what the statements reach, also on
    // the server's test run (tests of bad files build one by hand).
    db_ = std::make_unique<SqliteTestDatabase>(path());
}

ProgramFolder::~ProgramFolder() = default;

QString ProgramFolder::path() const {
    return dir_.path() + u'/';
}

QString ProgramFolder::file(const QString& name) const {
    return path() + name;
}

void ProgramFolder::createDatabase(const QString& sql) const {
    // Only the first call replaces the SQLite handle made by the constructor; later calls reuse
    // the same object.
    if (!created_) {
        db_ = newTestDatabase(path());
        created_ = true;
    }
    db_->create(sql);
    // Rewriting config.ini with its own bytes runs them through withDatabase, so a config written
    // before the database existed now names it. An absent file reads as empty and becomes just the
    // database lines.
    if (!db_->configLines().isEmpty()) {
        writeFile(QStringLiteral("config.ini"), readFile(QStringLiteral("config.ini")));
    }
}

QByteArray ProgramFolder::withDatabase(const QByteArray& config) const {
    const QByteArray lines = db_->configLines();
    if (lines.isEmpty() || config.toLower().contains("[datenbank]")) {
        return config;
    }
    QByteArray result = config;
    // A CRLF is added only when the text does not already end a line, so the appended section
    // starts on a line of its own: "a=1" becomes "a=1\r\n[datenbank]...".
    if (!result.isEmpty() && !result.endsWith('\n')) {
        result += "\r\n";
    }
    return result + lines;
}

void ProgramFolder::openDatabase(Database& db) const {
    openProgramDatabase(db, Settings(file(QStringLiteral("config.ini"))));
}

void ProgramFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    const QByteArray content = name == QStringLiteral("config.ini") ? withDatabase(bytes) : bytes;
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
    db_->exec(sql);
}

QVariant ProgramFolder::scalar(const QString& sql) const {
    return db_->scalar(sql);
}
