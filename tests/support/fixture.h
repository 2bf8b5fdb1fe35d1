// Temporary program folders for tests: an artikel.mdb made from the repository's schema with a
// few rows of SQL, and a config.ini written as raw bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

class ProgramFolder {
public:
    ProgramFolder();

    // The folder with a trailing "/", as the program expects it.
    QString path() const;
    QString file(const QString& name) const;

    // Creates artikel.mdb from the schema and runs the given SQL on it.
    void createDatabase(const QString& sql = QString()) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    // Marks the program as used before, so no welcome box appears at start.
    void skipWelcome() const;

    // Runs SQL on the folder's database through a separate connection of the engine itself.
    void exec(const QString& sql) const;
    // The first column of the first row of a query, through a separate connection.
    QVariant scalar(const QString& sql) const;

private:
    QTemporaryDir dir_;
};
