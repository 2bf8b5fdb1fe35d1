// Booking stock out and in. The stored stock is changed by the quantity in one statement, with
// the shortage check against the stored value in the same statement, so that bookings made
// meanwhile by another copy of the program on the same file are never lost. A booking writes its
// journal entry (the signed quantity and the stock after) in its own transaction.
#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

class Database;

enum class StockDirection { Out, In };

enum class BookingOutcome {
    Booked,
    Shortage,  // taking out would leave less than nothing; the stock is unchanged
    NoArticle, // no row with that id (deleted elsewhere); nothing changed
};

// Throws AppError when the new stock would leave the 32-bit range, DatabaseError when the
// statement fails. A NULL stock counts as 0.
BookingOutcome bookStock(Database& db, qint32 id, qint32 quantity, StockDirection direction);

// As bookStock, journaled as an entry of kind Undone that reverses the action with head
// `reverses` (nothing: the booking's own kind). Undo books the inverse of a booking this way;
// alsoInTransaction, when given, runs in the booking's transaction before its commit (what the
// rooms above keep beside the booking, taken back with it).
BookingOutcome bookStockReversing(Database& db, qint32 id, qint32 quantity,
                                  StockDirection direction, std::optional<qint64> reverses,
                                  const std::function<void(Database&)>& alsoInTransaction = {});
