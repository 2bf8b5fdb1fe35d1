// The test database as the file artikel.mdb in the program folder, reached through the SQLite C
// API directly, beside the program's own connection.
#pragma once

#include "tests/support/test_database.h"

class SqliteTestDatabase : public TestDatabase {
public:
    explicit SqliteTestDatabase(const QString& folder);

    void create(const QString& sql) override;
    void exec(const QString& sql) const override;
    QVariant scalar(const QString& sql) const override;
    QByteArray configLines() const override { return {}; }

private:
    QString file_;
};
