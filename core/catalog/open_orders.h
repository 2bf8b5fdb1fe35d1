// What was ordered and is still on its way: every line of an order file written is kept in the
// program's own table open_orders (created when missing) until a delivery closes it or the user
// cancels it. The order list subtracts what is on order from what it proposes, the details panel
// shows it, goods-in closes the lines by order number in the delivery's transaction, and each
// step (the export, a delivery, a cancellation) is one journal action that undo takes back.
#pragma once

#include "core/catalog/journal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class Catalog;
class Database;

enum class OrderState { Open, Closed, Cancelled };

// One line of an order file as it is recorded.
struct OrderedLine {
    qint32 articleId = 0;
    int supplier = 1; // the order number's slot, 1 to 3
    QString supplierName;
    QString orderNumber;
    qint64 quantity = 0;
    QString fileName;
};

struct OpenOrderLine {
    qint64 id = 0;
    qint32 articleId = 0;
    QString articleName; // empty when the article is gone
    int supplier = 1;
    QString supplierName;
    QString orderNumber;
    qint64 quantity = 0;
    qint64 received = 0;
    QDate orderedOn;
    QString workstation;
    QString fileName;
    OrderState state = OrderState::Open;
    // The export that wrote it; the lines of one article in one export are alternatives (the
    // same shortage in several suppliers' files).
    std::optional<qint64> journalId;

    qint64 remaining() const { return quantity > received ? quantity - received : 0; }
};

// Creates the tables when missing. Empty when orders can be recorded; otherwise the note for the
// user (the tables cannot be made, or the database is read-only), and the program works without
// recording orders.
QString openOrderTables(Database& db);
// Whether the tables are there to read and write.
bool hasOrderTables(const Database& db);
// Empty when orders can be recorded now; otherwise the note of openOrderTables. Makes nothing.
QString orderRecordingNote(const Database& db);
// What the status bar says when the tables could not be made.
QString orderTablesMissingNote();

// A derived table (article_id, on_order) of what is on its way per article, to join to artikel;
// empty without the tables. An article's lines from one export stand for one order however many
// suppliers' files held it, and count with the most any of them still awaits; the exports add up.
QString onOrderTable(const Database& db);
// The same from lines read.
QHash<qint32, qint64> onOrderByArticle(const QList<OpenOrderLine>& lines);

// The open lines of these articles, oldest first; none without the tables.
QList<OpenOrderLine> openOrderLines(const Database& db, const QList<qint32>& articleIds);
// The open line with this id; nothing when it is closed, cancelled or gone.
std::optional<OpenOrderLine> openOrderLine(const Database& db, qint64 id);

// Records the lines as one action (kind Ordered), each an entry naming its article and file, in
// one transaction; nothing without the tables or without lines. Announces the articles.
void recordOrder(Catalog& catalog, const QList<OrderedLine>& lines, const QDate& day);
// Marks the open line cancelled, with its alternatives at the other suppliers, as one action
// (kind OrderCancelled). Throws AppError when it is no longer open (closed or cancelled
// meanwhile, elsewhere).
void cancelOrderLine(Catalog& catalog, qint64 lineId);

// A part of a delivery as it closes open lines: the article booked into and the number the
// distributor delivered it under.
struct ReceivedPart {
    qint32 articleId = 0;
    QString orderNumber;
    qint64 quantity = 0;
};
// Inside the delivery's transaction: each part goes to the article's open lines with its order
// number (compared without blanks around it and regardless of letter case), oldest first, up to
// what each still awaits; what is more than all of them await goes to the newest, which closes.
// A line's alternatives at the other suppliers receive the same. A line is closed once it
// received its quantity. Each share is kept with the delivery's
// action, head. Does nothing without the tables. Returns the articles whose lines changed.
QList<qint32> receiveOrdered(Database& db, std::optional<qint64> head,
                             const std::vector<ReceivedPart>& parts);

// Inside the transaction that undoes the action with this head (an UndoCompanion): an order's
// lines go (those a delivery already received into stay), a cancellation is taken back, and
// what a delivery or booking received goes back to the lines it closed.
void forgetOrderSteps(Database& db, JournalKind kind, qint64 head);

// "R 4k7: 50 bestellt am 17.12.2026 bei Reichelt (R-4K7, anna@werkbank)", what is still awaited.
QString onOrderText(const OpenOrderLine& line);
// What the lines (of one article) have on its way and since when: "50 (17.12.2026)", the day
// of the oldest; empty when nothing is awaited.
QString onOrderSummary(const QList<OpenOrderLine>& lines);
