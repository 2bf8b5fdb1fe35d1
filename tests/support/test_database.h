// The database of a test's program folder, one class per engine: an artikel.mdb file in the
// folder, or a fresh database on the PostgreSQL server the test run owns. ProgramFolder picks
// the engine from REGALWART_TEST_ENGINE and talks to it only through this interface.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

class TestDatabase {
public:
    virtual ~TestDatabase() = default;

    // Makes the database from the repository's schema and runs sql on it (when not empty).
    virtual void create(const QString& sql) = 0;
    // Runs SQL through a connection of the test's own, not the program's.
    virtual void exec(const QString& sql) const = 0;
    // The first column of the first row: an integer as qlonglong, a text as QString, NULL (or no
    // row) as an invalid QVariant.
    virtual QVariant scalar(const QString& sql) const = 0;
    // What config.ini must say for the program to open this database; empty for artikel.mdb.
    virtual QByteArray configLines() const = 0;
};

// The engine of this test run, for a folder (with its trailing "/").
std::unique_ptr<TestDatabase> newTestDatabase(const QString& folder);
