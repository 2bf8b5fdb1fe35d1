// Temporary program folders for tests: an artikel.mdb made from the repository's schema with a
// few rows of SQL, and a config.ini written as raw bytes.
//
// With REGALWART_TEST_ENGINE=postgresql the database is instead a fresh database on the server
// that REGALWART_TEST_SERVER names (a libpq connection string to a server the test run owns),
// made from store/schema_postgresql.sql and dropped again with the folder; the folder's
// config.ini then names it in [datenbank] server, in every version of the file the fixture
// writes. A test class that runs on both engines starts with REGALWART_SKIP_WITHOUT_TEST_SERVER()
// in its initTestCase, so that such a run without a server skips, saying why.
#pragma once

#include "tests/support/test_database.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class Database;

// The engine the tests run on, from REGALWART_TEST_ENGINE.
bool testOnServer();
// REGALWART_TEST_SERVER; throws when it is not set.
QString testServerInfo();
// True when the tests are to run on the server engine but no server is configured.
bool testServerMissing();
#define REGALWART_SKIP_WITHOUT_TEST_SERVER()                                                       \
    do {                                                                                           \
        if (testServerMissing()) {                                                                 \
            QSKIP("REGALWART_TEST_ENGINE=postgresql, but no PostgreSQL server is configured: "     \
                  "REGALWART_TEST_SERVER is not set (scripts/test.sh starts one)");                \
        }                                                                                          \
    } while (false)
// The text of a schema file of the repository (REGALWART_SCHEMA, REGALWART_SCHEMA_POSTGRESQL).
QByteArray schemaText(const char* path);
// Engine-neutral pieces of test SQL: the values of expression joined by separator (a constant of
// the test, no quote in it), and the length in bytes of a text as UTF-8.
QString joinedValues(const QString& expression, const QString& separator);
QString byteLength(const QString& expression);

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // The folder with a trailing "/", as the program expects it.
    QString path() const;
    QString file(const QString& name) const;

    // Creates artikel.mdb from the schema and runs the given SQL on it.
    void createDatabase(const QString& sql = QString()) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    // Marks the program as used before, so no welcome box appears at start.
    void skipWelcome() const;

    // Opens the folder's database as the program does.
    void openDatabase(Database& db) const;

    // Runs SQL on the folder's database through a separate connection of the engine itself.
    void exec(const QString& sql) const;
    // The first column of the first row of a query, through a separate connection: an integer
    // as qlonglong, a text as QString, NULL as an invalid QVariant.
    QVariant scalar(const QString& sql) const;

private:
    // config.ini's bytes with the lines that name the database added, where it needs them.
    QByteArray withDatabase(const QByteArray& config) const;

    QTemporaryDir dir_;
    mutable std::unique_ptr<TestDatabase> db_;
    mutable bool created_ = false;
};
