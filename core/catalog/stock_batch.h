// Booking the stock of many articles as one action: a build books every line of a parts list
// out, a delivery books its lines in, a stocktake sets each counted article to its count. All
// lines go in one transaction, and either all are booked or none is: the result then names every
// line that was refused. Each line changes the stored stock by its quantity in one statement, so
// bookings made meanwhile by another copy of the program are never lost; a stocktake line can
// in addition require the stock it was counted against. The journal keeps one action (kind
// Built, Received or Counted) with one entry per line; undo reverses it by the inverse bookings
// (undo.h).
#pragma once

#include "core/catalog/journal.h"

#include <QList>
#include <QString>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

class Database;

// The range of a stored stock: the column is a 32-bit integer.
constexpr qint64 kLowestStock = std::numeric_limits<qint32>::min();
constexpr qint64 kHighestStock = std::numeric_limits<qint32>::max();

struct BatchLine {
    qint32 id = 0;
    // The signed change of the stock; 0 books nothing but is journaled (a count that matched).
    qint64 change = 0;
    // A stocktake: the line is refused unless the stored stock (NULL as 0) is this one.
    std::optional<qint64> expectedStock;
    // Shown beside the entry in the history (an order and lot from a bag's code); empty: the
    // action's source.
    QString note;
};

struct RefusedLine {
    enum Reason {
        Shortage, // taking out would leave less than nothing
        Gone,     // no article with that id (deleted elsewhere)
        Moved,    // the stock is no longer the expected one
        Range,    // the stock would leave the 32-bit range
    };
    qint32 id = 0;
    Reason reason = Shortage;
    QString name;
    qint64 stock = 0; // the stored stock when it was refused (0 when gone)
    qint64 change = 0;
};

struct BatchOutcome {
    // Whether the lines were booked (and journaled); when not, nothing changed.
    bool booked = false;
    // Every refused line, in the order of the lines.
    QList<RefusedLine> refused;
    // The head of the journal action (nothing without a journal or when not booked).
    std::optional<qint64> head;
};

// Books the lines in one transaction as one action of kind (Built, Received, Counted, or
// BookingIn for a single scanned delivery), its source (a project's or a file's name) kept in
// the head entry's file name. alsoInTransaction, when given, runs in the same transaction after
// the lines were booked and before the commit (what a window keeps beside the stock: the date a
// place was counted, the file a delivery came from); what it throws undoes everything. An empty
// list books nothing. Throws DatabaseError when a statement fails.
BatchOutcome
bookStockBatch(Database& db, JournalKind kind, const QString& source,
               const std::vector<BatchLine>& lines,
               const std::function<void(Database&, const BatchOutcome&)>& alsoInTransaction = {});

// Inside the caller's transaction: books the lines into the action journal writes, as
// bookStockBatch does (the head names source). When a line is refused, the outcome names every
// refused line and nothing is journaled; the caller then rolls back what was booked.
BatchOutcome bookLines(Database& db, JournalWriter& journal, const QString& source,
                       const std::vector<BatchLine>& lines);

// Changes one article's stock by change in one guarded statement (inside the caller's
// transaction, if any), unless that would leave
// less than nothing (a change below 0), leave the 32-bit range, or the stock is not expected.
// Returns the stock after and the article's name, nothing when the row was left alone.
struct BookedStock {
    qint64 stockAfter = 0;
    QString name;
};
std::optional<BookedStock> changeStock(Database& db, qint32 id, qint64 change,
                                       std::optional<qint64> expectedStock = std::nullopt);

// Why changeStock left the line's article alone, read after it did.
RefusedLine refusedLine(const Database& db, const BatchLine& line);

// The refused lines as a German message, one line each ("R 4k7: 3 vorhanden, 5 benötigt").
QString refusedLinesText(const QList<RefusedLine>& refused);
