// The baselines of the benchmarks: statements run through the SQLite C API on a connection of
// their own, every row read to its end, and a recorder that captures the statements the program
// runs on its own connection, so that a baseline replays exactly those.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct sqlite3;

class CConnection {
public:
    // Opens an existing file read-write, with the program's LIKE function installed.
    explicit CConnection(const QString& path);
    ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // Runs each statement to its end, reading every column of every row; returns the row count.
    qint64 runAll(const QList<QByteArray>& statements) const;

private:
    sqlite3* db_ = nullptr;
};

// While it lives, records the text (with its values filled in) of each statement that starts on
// the connection.
class StatementRecorder {
public:
    explicit StatementRecorder(sqlite3* db);
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    const QList<QByteArray>& statements() const { return statements_; }

private:
    static int traced(unsigned type, void* context, void* statement, void* text);

    sqlite3* db_;
    QList<QByteArray> statements_;
};
