/*
 * Each line's stock is changed by one guarded UPDATE in changeStock. bookLines tries every line
 * and gathers the refused ones, and bookStockBatch wraps bookLines in a single transaction that it
 * rolls back when any line was refused. refusedLine explains a refusal by reading the row again
 * afterwards, and refusedLinesText turns the collected refusals into a German message. A caller
 * that already holds its own transaction and journal calls bookLines directly and must roll back
 * itself when the outcome is not booked.
 */
#include "core/catalog/stock_batch.h"

#include "core/store/database.h"
#include "core/store/transaction.h"
#include "core/text/display.h"

#include <QCoreApplication>

// The reason is worked out from the row as it is now, not from the failed statement, so it
// reflects any change made after the UPDATE.
RefusedLine refusedLine(const Database& db, const BatchLine& line) {
    RefusedLine refused;
    refused.id = line.id;
    refused.change = line.change;
    const QueryResult current = db.select(
        QStringLiteral("SELECT COALESCE(bestand, 0), name FROM artikel WHERE id = ?"), {line.id});
    if (current.rows.isEmpty()) {
        refused.reason = RefusedLine::Gone;
        return refused;
    }
    refused.stock = current.rows.front().at(0).toLongLong();
    refused.name = current.rows.front().at(1).toString();
    // The checks follow the order in which the UPDATE's conditions can fail. Example: stock 3 and
    // change -5 with no expected stock gives 3 - 5 = -2 < 0, so the reason is Shortage.
    if (line.expectedStock && *line.expectedStock != refused.stock) {
        refused.reason = RefusedLine::Moved;
    } else if (refused.stock + line.change < 0 && line.change < 0) {
        refused.reason = RefusedLine::Shortage;
    } else {
        // This branch is also reached when the stock changed between the failed UPDATE and this
        // read in a way that would now let the line fit; the reason then still says Range.
        refused.reason = RefusedLine::Range;
    }
    return refused;
}

BatchOutcome
bookStockBatch(Database& db, JournalKind kind, const QString& source,
               const std::vector<BatchLine>& lines,
               const std::function<void(Database&, const BatchOutcome&)>& alsoInTransaction) {
    // An empty list opens no transaction and returns booked false with no refused lines.
    if (lines.empty()) {
        return {};
    }
    // The transaction is opened before any line is booked, so every UPDATE of bookLines belongs to
    // it and the rollback below takes back the lines that were already booked.
    Transaction transaction(db);
    JournalWriter journal(db, kind);
    BatchOutcome outcome = bookLines(db, journal, source, lines);
    if (!outcome.booked) {
        transaction.rollback();
        return outcome;
    }
    // It runs only when every line was booked, and it sees the outcome with booked true and the
    // journal head already set.
    if (alsoInTransaction) {
        alsoInTransaction(db, outcome);
    }
    transaction.commit();
    return outcome;
}

BatchOutcome bookLines(Database& db, JournalWriter& journal, const QString& source,
                       const std::vector<BatchLine>& lines) {
    BatchOutcome outcome;
    if (lines.empty()) {
        return outcome;
    }
    // One entry per booked line; they are journaled only after all lines have succeeded.
    std::vector<JournalEntry> entries;
    entries.reserve(lines.size());
    // Every line is tried, also after a refusal, so that the message can name all of them; the
    // rollback then takes back those that were booked.
    for (const BatchLine& line : lines) {
        const std::optional<BookedStock> booked =
            changeStock(db, line.id, line.change, line.expectedStock);
        if (!booked) {
            outcome.refused << refusedLine(db, line);
            continue;
        }
        JournalEntry entry;
        entry.articleId = line.id;
        entry.articleName = booked->name;
        entry.quantity = line.change;
        entry.stockAfter = booked->stockAfter;
        entry.fileName = line.note;
        entries.push_back(std::move(entry));
    }
    // A single refusal is enough to journal nothing; the lines already booked are left for the
    // caller's rollback.
    if (!outcome.refused.isEmpty()) {
        return outcome;
    }
    // The head names the source; a line's own note stays with its entry.
    if (entries.front().fileName.isEmpty()) {
        entries.front().fileName = source;
    } else if (!source.isEmpty()) {
        entries.front().fileName = source + QStringLiteral(" · ") + entries.front().fileName;
    }
    journal.addAll(entries);
    outcome.booked = true;
    outcome.head = journal.head();
    return outcome;
}

std::optional<BookedStock> changeStock(Database& db, qint32 id, qint64 change,
                                       std::optional<qint64> expectedStock) {
    // A booking in may meet a negative stock of an older copy; it only has to stay in range.
    const qint64 floor = change < 0 ? 0 : kLowestStock;
    // The sum is checked in the same statement that writes it, and the bounds keep the written
    // value within the column's 32-bit range. Example: change +10 on stock -50 passes the floor
    // kLowestStock and writes -40.
    QString sql =
        QStringLiteral("UPDATE artikel SET bestand = COALESCE(bestand, 0) + CAST(? AS BIGINT) "
                       "WHERE id = ? AND COALESCE(bestand, 0) + CAST(? AS BIGINT) "
                       "BETWEEN CAST(? AS BIGINT) AND CAST(? AS BIGINT)");
    // The values follow the placeholders in order: change, id, change again for the guard, the
    // floor, then the ceiling.
    QVariantList values{change, id, change, floor, kHighestStock};
    // For a stocktake, a stock that moved since it was counted makes the WHERE match no row, just
    // as any other refusal does.
    if (expectedStock) {
        sql += QStringLiteral(" AND COALESCE(bestand, 0) = ?");
        values << *expectedStock;
    }
    std::optional<BookedStock> booked;
    // RETURNING yields a row only when the UPDATE matched, so booked stays empty on every refusal.
    db.forEachRow(sql + QStringLiteral(" RETURNING bestand, name"), values,
                  [&](const RowView& row) {
                      booked = BookedStock{row.integer(0), row.text(1)};
                  });
    return booked;
}

QString refusedLinesText(const QList<RefusedLine>& refused) {
    QStringList lines;
    for (const RefusedLine& line : refused) {
        // A line whose article is gone has no name, so it is named by its id instead.
        const QString name =
            line.name.isEmpty()
                ? QCoreApplication::translate("StockBatch", "Artikel Nr. %1").arg(line.id)
                : line.name;
        switch (line.reason) {
        case RefusedLine::Shortage:
            lines << QCoreApplication::translate("StockBatch", "%1: %2 vorhanden, %3 benötigt")
                         .arg(name, displayNumber(line.stock), displayNumber(-line.change));
            break;
        case RefusedLine::Gone:
            lines << QCoreApplication::translate("StockBatch", "%1: inzwischen gelöscht").arg(name);
            break;
        case RefusedLine::Moved:
            lines << QCoreApplication::translate("StockBatch", "%1: Bestand inzwischen %2")
                         .arg(name, displayNumber(line.stock));
            break;
        case RefusedLine::Range:
            lines << QCoreApplication::translate(
                         "StockBatch",
                         "%1: der Bestand %2 %3 %4 läge außerhalb des erlaubten Bereichs")
                         .arg(name, displayNumber(line.stock),
                              line.change < 0 ? QStringLiteral("−") : QStringLiteral("+"),
                              displayNumber(qAbs(line.change)));
            break;
        }
    }
    return lines.join(u'\n');
}
