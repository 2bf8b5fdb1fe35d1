#include "core/store/transaction.h"

#include "core/store/database.h"
#include "core/store/errors.h"

Transaction::Transaction(Database& db) : db_(db) {
    db_.beginTransaction();
}

Transaction::~Transaction() {
    if (!open_) {
        return;
    }
    // Only reached while an error is on its way to the user; a failing rollback must not
    // replace it, and SQLite may already have ended the transaction itself (after an I/O error).
    try {
        db_.rollback();
    } catch (const AppError&) {
    }
}

void Transaction::commit() {
    db_.commit();
    open_ = false;
}

void Transaction::rollback() {
    db_.rollback();
    open_ = false;
}

HeldChanges::HeldChanges(Database& db) : db_(db) {
    db_.holdChangesInMemory(true);
}

HeldChanges::~HeldChanges() {
    // Only the cache's behaviour: a failure here must not replace the error on its way.
    try {
        db_.holdChangesInMemory(false);
    } catch (const AppError&) {
    }
}
