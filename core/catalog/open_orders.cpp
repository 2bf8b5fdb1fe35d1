/*
 * Records each exported order line in open_orders and shares delivered quantities out over the
 * open lines, keeping each share in open_order_receipts. It also marks cancellations and reverses
 * any of these steps for undo. Lines that one export wrote for one article are alternatives at
 * different suppliers: they share a journal_id, receive together, cancel together and count once
 * toward what is on order. Without the tables the readers return nothing and recordOrder and
 * receiveOrdered do nothing, while cancelOrderLine throws because it finds no open line.
 * recordOrder and cancelOrderLine run in a catalog write; receiveOrdered and forgetOrderSteps run
 * inside the caller's transaction.
 */
#include "core/catalog/open_orders.h"

#include "core/catalog/catalog.h"
#include "core/catalog/prices.h"
#include "core/catalog/recording_tables.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/text/display.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const QString kOrderTable = QStringLiteral("open_orders");
const QString kReceiptTable = QStringLiteral("open_order_receipts");

// The states as stored.
constexpr const char* kStateKeys[] = {"open", "closed", "cancelled"};

// Indexes kStateKeys by the enum's value, so the array must keep the enum's order: Open, Closed,
// Cancelled.
QString stateKey(OrderState state) {
    return QString::fromLatin1(kStateKeys[int(state)]);
}

// A stored key that matches none of the three reads as Open.
OrderState stateFromKey(const QString& key) {
    for (int state = 0; state < 3; ++state) {
        if (key == QLatin1StringView(kStateKeys[state])) {
            return OrderState(state);
        }
    }
    return OrderState::Open;
}

// The columns an OpenOrderLine is read from, in lineFromRow()'s order.
const QString kLineColumns = QStringLiteral(
    "o.id, o.article_id, o.supplier, o.supplier_name, o.order_number, o.quantity, o.received, "
    "o.ordered_on, o.workstation, o.file_name, o.state, o.journal_id, a.name");
// The LEFT JOIN keeps lines whose article has been deleted; their a.name is then NULL.
const QString kLineTables =
    QStringLiteral("open_orders o LEFT JOIN artikel a ON a.id = o.article_id");

// Reads the columns by position, so it must follow kLineColumns exactly. ordered_on is stored as
// ISO text, and a NULL journal_id leaves journalId unset.
OpenOrderLine lineFromRow(const RowView& row) {
    OpenOrderLine line;
    line.id = row.integer(0);
    line.articleId = qint32(row.integer(1));
    line.supplier = int(row.integer(2));
    line.supplierName = row.text(3);
    line.orderNumber = row.text(4);
    line.quantity = row.integer(5);
    line.received = row.integer(6);
    line.orderedOn = QDate::fromString(row.text(7), Qt::ISODate);
    line.workstation = row.text(8);
    line.fileName = row.text(9);
    line.state = stateFromKey(row.text(10));
    if (!row.isNull(11)) {
        line.journalId = row.integer(11);
    }
    line.articleName = row.text(12);
    return line;
}

// The state a line that is not cancelled has after a change of what it received.
const QString kStateAfterReceipt =
    QStringLiteral("CASE WHEN received >= quantity THEN 'closed' ELSE 'open' END");

// Returns an empty name when no article has this id.
QString storedArticleName(const Database& db, qint32 id) {
    const QueryResult rows =
        db.select(QStringLiteral("SELECT name FROM artikel WHERE id = ?"), {id});
    return rows.rows.isEmpty() ? QString() : rows.rows.front().value(0).toString();
}

// A journal id to bind: a typed NULL without a journal, which every engine takes.
QVariant journalValue(std::optional<qint64> head) {
    return head ? QVariant(*head) : QVariant(QMetaType::fromType<qint64>());
}

JournalEntry orderEntry(qint32 articleId, const QString& name, qint64 quantity,
                        const QString& fileName) {
    JournalEntry entry;
    entry.articleId = articleId;
    entry.articleName = name;
    entry.quantity = quantity;
    entry.fileName = fileName;
    return entry;
}

// Order numbers match regardless of surrounding blanks and letter case: " R-4K7" and "r-4k7" give
// the same key.
QString orderNumberKey(const QString& number) {
    return number.trimmed().toCaseFolded();
}

// Shared by openOrderTables and orderRecordingNote, so creating and merely checking the tables
// report the same texts.
RecordingNotes orderNotes() {
    return {orderTablesMissingNote(),
            QCoreApplication::translate("OpenOrders", "Offene Bestellungen werden nicht erfasst: "
                                                      "die Datenbank ist schreibgeschützt.")};
}

} // namespace

QString openOrderTables(Database& db) {
    return openRecordingTables(db, {kOrderTable, kReceiptTable}, orderNotes());
}

QString orderRecordingNote(const Database& db) {
    return recordingNote(db, {kOrderTable, kReceiptTable}, orderNotes());
}

// Both tables must exist; if only one exists, orders are not recorded, read or received.
bool hasOrderTables(const Database& db) {
    return db.hasTable(kOrderTable) && db.hasTable(kReceiptTable);
}

QString orderTablesMissingNote() {
    return QCoreApplication::translate(
        "OpenOrders", "Offene Bestellungen werden nicht erfasst: die Datenbank lässt keine "
                      "Tabelle dafür anlegen (schreibgeschützt).");
}

// Example: article 7 exported once to two suppliers (journal 40, lines awaiting 30 and 50) and
// once without a journal (line id 9 awaiting 20). The groups 40 and -9 give 50 and 20, so on_order
// is 70. Negating the id gives each journal-less line a group of its own.
QString onOrderTable(const Database& db) {
    if (!hasOrderTables(db)) {
        return {};
    }
    // The lines of one article in one export are its supplier files' alternatives: what is on
    // its way is the most any of them still awaits. Without a journal every line stands alone,
    // as in onOrderByArticle.
    return QStringLiteral(
        "(SELECT article_id, CAST(SUM(awaited) AS BIGINT) AS on_order FROM (SELECT article_id, "
        "MAX(quantity - received) AS awaited FROM open_orders WHERE state = 'open' "
        "GROUP BY article_id, COALESCE(journal_id, -id)) per_export GROUP BY article_id)");
}

// Mirrors onOrderTable's SQL in memory: only Open lines count, each (article, export) group keeps
// its largest remaining(), and the groups add up per article. Since remaining() is never negative,
// an over-received line adds nothing.
QHash<qint32, qint64> onOrderByArticle(const QList<OpenOrderLine>& lines) {
    QHash<std::pair<qint32, qint64>, qint64> perExport;
    for (const OpenOrderLine& line : lines) {
        if (line.state != OrderState::Open) {
            continue;
        }
        // Without a journal every line stands alone.
        const qint64 group = line.journalId.value_or(-line.id);
        // operator[] inserts 0 for a new group, which std::max then raises to the first line's
        // remaining amount.
        qint64& awaited = perExport[{line.articleId, group}];
        awaited = std::max(awaited, line.remaining());
    }
    QHash<qint32, qint64> onOrder;
    for (auto it = perExport.cbegin(); it != perExport.cend(); ++it) {
        onOrder[it.key().first] += it.value();
    }
    return onOrder;
}

// Sorted by o.ordered_at and then o.id, so the oldest lines come first. receiveOrdered relies on
// this order to fill the oldest line first and put any excess on the newest, and onOrderSummary
// relies on it for its date.
QList<OpenOrderLine> openOrderLines(const Database& db, const QList<qint32>& articleIds) {
    QList<OpenOrderLine> lines;
    if (articleIds.isEmpty() || !hasOrderTables(db)) {
        return lines;
    }
    db.forEachRow(
        QStringLiteral("SELECT %1 FROM %2 WHERE o.state = 'open' AND %3 "
                       "ORDER BY o.ordered_at, o.id")
            .arg(kLineColumns, kLineTables, db.inIdList(QLatin1StringView("o.article_id"))),
        {idListValue(articleIds)}, [&lines](const RowView& row) { lines << lineFromRow(row); });
    return lines;
}

// Only an open line is returned, so cancelOrderLine treats a closed or cancelled line as gone.
std::optional<OpenOrderLine> openOrderLine(const Database& db, qint64 id) {
    if (!hasOrderTables(db)) {
        return std::nullopt;
    }
    std::optional<OpenOrderLine> line;
    db.forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE o.id = ? AND o.state = 'open'")
                      .arg(kLineColumns, kLineTables),
                  {id}, [&line](const RowView& row) { line = lineFromRow(row); });
    return line;
}

// Each line becomes one journal entry plus one open_orders row. The row stores as journal_id the
// journal's head taken right after that entry was added, which is the value forgetOrderSteps later
// deletes by.
void recordOrder(Catalog& catalog, const QList<OrderedLine>& lines, const QDate& day) {
    if (lines.isEmpty() || !hasOrderTables(catalog.database())) {
        return;
    }
    catalog.write([&](Database& db, Catalog::Write& done) {
        JournalWriter journal(db, JournalKind::Ordered);
        QSet<qint32> ids;
        QHash<qint32, QString> names;
        std::vector<qint64> entries;
        for (const OrderedLine& line : lines) {
            // Names are cached per article, so an article ordered from several suppliers is read
            // only once.
            auto name = names.find(line.articleId);
            if (name == names.end()) {
                name = names.insert(line.articleId, storedArticleName(db, line.articleId));
            }
            journal.add(orderEntry(line.articleId, *name, line.quantity, line.fileName));
            const std::optional<qint64> head = journal.head();
            // The workstation falls back to defaultWorkstation() when the database has none set
            // for the journal. The order number is stored trimmed; receiveOrdered compares it
            // through orderNumberKey anyway.
            db.execute(
                QStringLiteral("INSERT INTO open_orders (ordered_on, workstation, supplier, "
                               "supplier_name, order_number, article_id, quantity, file_name, "
                               "journal_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {textValue(day.toString(Qt::ISODate)),
                 textValue(db.journalWorkstation().isEmpty() ? defaultWorkstation()
                                                             : db.journalWorkstation()),
                 line.supplier, textValue(line.supplierName), textValue(line.orderNumber.trimmed()),
                 line.articleId, line.quantity, textValue(line.fileName), journalValue(head)});
            ids.insert(line.articleId);
        }
        // Every article that got a line is announced as Edited.
        done.change = CatalogChange::of(CatalogChange::Edited, std::move(ids));
    });
}

void cancelOrderLine(Catalog& catalog, qint64 lineId) {
    catalog.write([&](Database& db, Catalog::Write& done) {
        // The line is read inside the write, so a delivery or cancellation made in the meantime is
        // seen and rejected with the error below.
        const std::optional<OpenOrderLine> line = openOrderLine(db, lineId);
        if (!line) {
            throw AppError(QCoreApplication::translate(
                "OpenOrders", "Diese Bestellung ist nicht mehr offen: sie wurde inzwischen "
                              "geliefert oder storniert."));
        }
        JournalWriter journal(db, JournalKind::OrderCancelled);
        // The entry's quantity is what the line still awaits, not what was originally ordered.
        journal.add(
            orderEntry(line->articleId, line->articleName, line->remaining(), line->fileName));
        const QVariant head = journalValue(journal.head());
        // A line from an export cancels together with every open line of the same article and
        // journal_id, which are its alternatives at the other suppliers; a journal-less line
        // cancels alone. cancel_journal_id marks exactly these lines, so undo can restore them.
        if (line->journalId) {
            db.execute(QStringLiteral("UPDATE open_orders SET state = 'cancelled', "
                                      "cancel_journal_id = ? WHERE state = 'open' AND "
                                      "article_id = ? AND journal_id = ?"),
                       {head, line->articleId, *line->journalId});
        } else {
            db.execute(QStringLiteral("UPDATE open_orders SET state = 'cancelled', "
                                      "cancel_journal_id = ? WHERE id = ?"),
                       {head, lineId});
        }
        done.change = CatalogChange::of(CatalogChange::Edited, {line->articleId});
    });
}

QList<qint32> receiveOrdered(Database& db, std::optional<qint64> head,
                             const std::vector<ReceivedPart>& parts) {
    QList<qint32> articles;
    if (parts.empty() || !hasOrderTables(db)) {
        return articles;
    }
    // All open lines of the parts' articles are read once. Each share updates these in-memory
    // copies, and only the touched lines are written back at the end.
    QList<qint32> ids;
    for (const ReceivedPart& part : parts) {
        ids << part.articleId;
    }
    // What each line still awaits, updated as the parts are shared out.
    QList<OpenOrderLine> open = openOrderLines(db, ids);
    QSet<qint64> touched;
    // Each share is stored as a receipt row under head, which forgetOrderSteps later subtracts. A
    // line closes once it has received at least its quantity, even when it received more.
    const auto receive = [&](OpenOrderLine& line, qint64 share) {
        line.received += share;
        if (line.received >= line.quantity) {
            line.state = OrderState::Closed;
        }
        db.execute(QStringLiteral("INSERT INTO open_order_receipts (line_id, quantity, "
                                  "journal_id) VALUES (?, ?, ?)"),
                   {line.id, share, journalValue(head)});
        touched.insert(line.id);
    };
    for (const ReceivedPart& part : parts) {
        const QString number = orderNumberKey(part.orderNumber);
        // A part without an order number, or without a positive quantity, closes nothing.
        if (number.isEmpty() || part.quantity <= 0) {
            continue;
        }
        // Lines already closed by an earlier part in this call fail the state check, because
        // receive updates the copies' state as it goes.
        QList<OpenOrderLine*> matching;
        for (OpenOrderLine& line : open) {
            if (line.articleId == part.articleId && line.state == OrderState::Open &&
                orderNumberKey(line.orderNumber) == number) {
                matching << &line;
            }
        }
        qint64 left = part.quantity;
        // Example: 120 delivered, matching lines awaiting 50 and 40 (oldest first). The first
        // takes 50; the last takes the remaining 70 and closes 30 above what it awaited. A line
        // that is not last and awaits nothing gets share 0 and is skipped.
        for (qsizetype index = 0; index < matching.size() && left > 0; ++index) {
            OpenOrderLine& line = *matching.at(index);
            const bool last = index + 1 == matching.size();
            const qint64 share = last ? left : std::min(left, line.remaining());
            if (share <= 0) {
                continue;
            }
            left -= share;
            receive(line, share);
            // The open alternatives from the same export receive the same share, each with its own
            // receipt row, whatever order number they carry. They therefore close or stay open
            // along with the matched line.
            if (line.journalId) {
                for (OpenOrderLine& other : open) {
                    if (other.id != line.id && other.articleId == line.articleId &&
                        other.journalId == line.journalId && other.state == OrderState::Open) {
                        receive(other, share);
                    }
                }
            }
            if (!articles.contains(line.articleId)) {
                articles << line.articleId;
            }
        }
    }
    // One UPDATE per touched line writes its final received amount and state, once all parts have
    // been shared out.
    for (const OpenOrderLine& line : std::as_const(open)) {
        if (touched.contains(line.id)) {
            db.execute(
                QStringLiteral("UPDATE open_orders SET received = ?, state = ? WHERE id = ?"),
                {line.received, textValue(stateKey(line.state)), line.id});
        }
    }
    return articles;
}

// Each case reverses one kind of step, found by the journal head stored with it.
void forgetOrderSteps(Database& db, JournalKind kind, qint64 head) {
    if (!hasOrderTables(db)) {
        return;
    }
    switch (kind) {
    case JournalKind::Ordered:
        // A line that a parcel already answered stays: what came is no longer on its way, and
        // what is missing of it is still ordered.
        db.execute(QStringLiteral("DELETE FROM open_orders WHERE journal_id = ? AND id NOT IN "
                                  "(SELECT line_id FROM open_order_receipts)"),
                   {head});
        break;
    // Each line this cancellation marked gets back closed or open according to what it has
    // received, and its cancel_journal_id is cleared.
    case JournalKind::OrderCancelled:
        db.execute(QStringLiteral("UPDATE open_orders SET state = %1, cancel_journal_id = NULL "
                                  "WHERE cancel_journal_id = ?")
                       .arg(kStateAfterReceipt),
                   {head});
        break;
    // Any other kind is a delivery or booking. Its receipts are subtracted from the lines they
    // went to, the lines' states are recomputed unless cancelled, and the receipt rows are deleted
    // last, because both updates find their lines through them.
    default: {
        const QString ofAction =
            QStringLiteral("id IN (SELECT line_id FROM open_order_receipts WHERE journal_id = ?)");
        // head is bound twice: once inside the subtracted sum and once in ofAction.
        db.execute(QStringLiteral("UPDATE open_orders SET received = received - (SELECT "
                                  "SUM(r.quantity) FROM open_order_receipts r WHERE r.line_id = "
                                  "open_orders.id AND r.journal_id = ?) WHERE %1")
                       .arg(ofAction),
                   {head, head});
        db.execute(QStringLiteral("UPDATE open_orders SET state = %1 WHERE state <> 'cancelled' "
                                  "AND %2")
                       .arg(kStateAfterReceipt, ofAction),
                   {head});
        db.execute(QStringLiteral("DELETE FROM open_order_receipts WHERE journal_id = ?"), {head});
        break;
    }
    }
}

// The quantity shown is remaining(), not the quantity ordered.
QString onOrderText(const OpenOrderLine& line) {
    const QString supplier = supplierCaption(line.supplierName, line.supplier);
    return QCoreApplication::translate("OpenOrders", "%1: %2 bestellt am %3 bei %4 (%5, %6)")
        .arg(line.articleName, displayNumber(line.remaining()), displayDate(line.orderedOn),
             supplier, line.orderNumber, line.workstation);
}

// Sums the per-article on-order amounts, so alternatives count once. Empty lines give a total of 0
// and return before front() is used; otherwise front() must be the oldest line, as openOrderLines
// delivers them.
QString onOrderSummary(const QList<OpenOrderLine>& lines) {
    const QHash<qint32, qint64> onOrder = onOrderByArticle(lines);
    qint64 total = 0;
    for (const qint64 quantity : onOrder) {
        total += quantity;
    }
    if (total <= 0) {
        return {};
    }
    // The lines come oldest first: the day the first of them was ordered.
    return QStringLiteral("%1 (%2)").arg(displayNumber(total),
                                         displayDate(lines.front().orderedOn));
}
