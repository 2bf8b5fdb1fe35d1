// A transaction on the database for as long as the object lives: begun when it is made, rolled
// back when it goes out of scope uncommitted, so that an error leaves nothing half written. Used
// by every room that writes more than one statement as a whole.
#pragma once

class Database;

// For as long as the object lives, the transactions on the database keep the pages they change
// in memory until their commit instead of writing them to the file once the cache is full: other
// copies of the program go on reading until the commit, and no page is written twice. For a long
// run of large transactions whose size is bounded otherwise (the import's batches); nothing on
// PostgreSQL.
class HeldChanges {
public:
    explicit HeldChanges(Database& db);
    ~HeldChanges();
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;

private:
    Database& db_;
};

class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // A failing commit leaves the transaction to the destructor's rollback.
    void commit();
    // Rolls back now, with the database's error when that fails.
    void rollback();

private:
    Database& db_;
    bool open_ = true;
};
