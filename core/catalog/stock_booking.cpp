#include "core/catalog/stock_booking.h"

#include "core/store/database.h"
#include "core/store/errors.h"

#include <limits>

namespace {

constexpr qint64 kLowest = std::numeric_limits<qint32>::min();
constexpr qint64 kHighest = std::numeric_limits<qint32>::max();

} // namespace

BookingOutcome bookStock(const Database& db, qint32 id, qint32 quantity, StockDirection direction) {
    // The engine computes with 64-bit integers, so the range test itself cannot overflow; the
    // casts keep it so where the engine would take the bound change for a 32-bit value.
    const qint64 change = direction == StockDirection::Out ? -qint64(quantity) : qint64(quantity);
    const qint64 floor = direction == StockDirection::Out ? 0 : kLowest;
    // The refusal is decided again on the stock read afterwards; another workstation may have
    // booked in between, so a booking that fits now is tried once more. Each new try needs such
    // a booking of another copy, so the bound is never reached in practice.
    constexpr int kAttempts = 100;
    qint64 wanted = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int changed = db.execute(
            QStringLiteral("UPDATE artikel SET bestand = COALESCE(bestand, 0) + CAST(? AS BIGINT) "
                           "WHERE ID = ? AND COALESCE(bestand, 0) + CAST(? AS BIGINT) "
                           "BETWEEN CAST(? AS BIGINT) AND CAST(? AS BIGINT)"),
            {change, id, change, floor, kHighest});
        if (changed > 0) {
            return BookingOutcome::Booked;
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
        if (wanted < floor || wanted > kHighest) {
            break;
        }
    }
    throw AppError(QStringLiteral("Der Bestand kann nicht auf %1 gebucht werden: erlaubt sind "
                                  "Werte von %2 bis %3.")
                       .arg(wanted)
                       .arg(kLowest)
                       .arg(kHighest));
}
