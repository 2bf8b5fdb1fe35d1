#include "core/catalog/stock_booking.h"

#include <QCoreApplication>

#include "core/catalog/journal.h"
#include "core/catalog/stock_batch.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"

BookingOutcome bookStock(Database& db, qint32 id, qint32 quantity, StockDirection direction) {
    return bookStockReversing(db, id, quantity, direction, std::nullopt);
}

BookingOutcome bookStockReversing(Database& db, qint32 id, qint32 quantity,
                                  StockDirection direction, std::optional<qint64> reverses,
                                  const std::function<void(Database&)>& alsoInTransaction) {
    const qint64 change = direction == StockDirection::Out ? -qint64(quantity) : qint64(quantity);
    const qint64 floor = direction == StockDirection::Out ? 0 : kLowestStock;
    const JournalKind kind = reverses                           ? JournalKind::Undone
                             : direction == StockDirection::Out ? JournalKind::BookingOut
                                                                : JournalKind::BookingIn;
    // The refusal is decided again on the stock read afterwards; another workstation may have
    // booked in between, so a booking that fits now is tried once more. Each new try needs such
    // a booking of another copy, so the bound is never reached in practice.
    constexpr int kAttempts = 100;
    qint64 wanted = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        JournalWriter journal(db, kind, reverses);
        // Without a journal the booking stays the one statement it is; with one, its entry
        // goes into the same transaction.
        std::optional<Transaction> transaction;
        if (journal.active()) {
            transaction.emplace(db);
            if (reverses) {
                refuseReversedAction(db, *reverses);
            }
        }
        const std::optional<BookedStock> booked = changeStock(db, id, change);
        if (booked) {
            JournalEntry entry;
            entry.articleId = id;
            entry.articleName = booked->name;
            entry.quantity = change;
            entry.stockAfter = booked->stockAfter;
            journal.add(entry);
            if (transaction) {
                if (alsoInTransaction) {
                    alsoInTransaction(db);
                }
                transaction->commit();
            }
            return BookingOutcome::Booked;
        }
        if (transaction) {
            transaction->rollback();
        }
        const QueryResult current = db.select(
            QStringLiteral("SELECT COALESCE(bestand, 0) FROM artikel WHERE ID = ?"), {id});
        if (current.rows.isEmpty()) {
            return BookingOutcome::NoArticle;
        }
        wanted = current.rows.front().at(0).toLongLong() + change;
        if (direction == StockDirection::Out && wanted < 0) {
            return BookingOutcome::Shortage;
        }
        if (wanted < floor || wanted > kHighestStock) {
            break;
        }
    }
    throw AppError(QCoreApplication::translate(
                       "StockBooking", "Der Bestand kann nicht auf %1 gebucht werden: erlaubt sind "
                                       "Werte von %2 bis %3.")
                       .arg(wanted)
                       .arg(kLowestStock)
                       .arg(kHighestStock));
}
