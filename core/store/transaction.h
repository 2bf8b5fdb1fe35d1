// A transaction on the database for as long as the object lives: begun when it is made, rolled
// back when it goes out of scope uncommitted, so that an error leaves nothing half written. Used
// by every room that writes more than one statement as a whole.
#pragma once

class Database;

class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // A failing commit leaves the transaction to the destructor's rollback.
    void commit();
    // Rolls back now, with the database's error when that fails.
    void rollback();

private:
    const Database& db_;
    bool open_ = true;
};
