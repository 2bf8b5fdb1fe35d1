// The test database as a fresh database on the PostgreSQL server that REGALWART_TEST_SERVER
// names (a server the test run owns), made from the repository's schema and dropped again with
// the object.
#pragma once

#include "tests/support/test_database.h"

class ServerTestDatabase : public TestDatabase {
public:
    ServerTestDatabase();
    ~ServerTestDatabase() override;
    ServerTestDatabase(const ServerTestDatabase&) = delete;
    ServerTestDatabase& operator=(const ServerTestDatabase&) = delete;

    void create(const QString& sql) override;
    void exec(const QString& sql) const override;
    QVariant scalar(const QString& sql) const override;
    QByteArray configLines() const override;

private:
    QString name_;           // the database's name on the server, empty before create()
    QString connectionName_; // of the test's own connection to it
};
