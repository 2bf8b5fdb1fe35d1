// The journal of every change to artikel: the table, the kinds of entry, writing entries in the
// transaction of the change they record, and reading them back for undo and the history window.
// The catalog's write functions (bookings, edits, bulk changes, deletions, the import) and undo
// write through JournalWriter; the frame opens the journal after the database.
//
// One user action is one or more entries written in one transaction: the first entry (the
// action's head) has no action_id, every further one names the head's id in action_id. Undo
// works on whole actions; an entry of kind Undone names the head of the action it reverses.
#pragma once

#include "core/text/text_use.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class Database;

enum class JournalKind {
    BookingOut,
    BookingIn,
    Created,
    Changed,
    BulkChange,
    LevelInserted,
    Deleted,
    Imported,
    Undone,
    Built,
    Received,
    Counted,
    Restored,
    KicadAssigned,
    Ordered,
    OrderCancelled,
    PricesChanged,
};

struct JournalKindName {
    JournalKind kind;
    const char* key;     // as stored in journal.kind
    const char* caption; // as the history window shows it: German UTF-8, translated for display
};

inline constexpr std::array<JournalKindName, 17> JournalKinds = {{
    {JournalKind::BookingOut, "out", QT_TRANSLATE_NOOP("History", "Entnahme")},
    {JournalKind::BookingIn, "in", QT_TRANSLATE_NOOP("History", "Zugang")},
    {JournalKind::Created, "created", QT_TRANSLATE_NOOP("History", "Angelegt")},
    {JournalKind::Changed, "changed", QT_TRANSLATE_NOOP("History", "Geändert")},
    {JournalKind::BulkChange, "bulk", QT_TRANSLATE_NOOP("History", "Sammeländerung")},
    {JournalKind::LevelInserted, "level", QT_TRANSLATE_NOOP("History", "Ebene eingefügt")},
    {JournalKind::Deleted, "deleted", QT_TRANSLATE_NOOP("History", "Gelöscht")},
    {JournalKind::Imported, "imported", QT_TRANSLATE_NOOP("History", "Importiert")},
    {JournalKind::Undone, "undone", QT_TRANSLATE_NOOP("History", "Rückgängig")},
    {JournalKind::Built, "built", QT_TRANSLATE_NOOP("History", "Bau")},
    {JournalKind::Received, "received", QT_TRANSLATE_NOOP("History", "Wareneingang")},
    {JournalKind::Counted, "counted", QT_TRANSLATE_NOOP("History", "Inventur")},
    {JournalKind::Restored, "restored", QT_TRANSLATE_NOOP("History", "Wiederherstellung")},
    {JournalKind::KicadAssigned, "kicad", QT_TRANSLATE_NOOP("History", "KiCad-Zuordnung")},
    {JournalKind::Ordered, "ordered", QT_TRANSLATE_NOOP("History", "Bestellung")},
    {JournalKind::OrderCancelled, "order-cancelled",
     QT_TRANSLATE_NOOP("History", "Bestellung storniert")},
    {JournalKind::PricesChanged, "prices", QT_TRANSLATE_NOOP("History", "Preise")},
}};

QString journalKindKey(JournalKind kind);
QString journalKindCaption(JournalKind kind, TextUse use = TextUse::Display);
std::optional<JournalKind> journalKindFromKey(const QString& key);

// "user@host" of this process, computed once.
QString defaultWorkstation();

// Makes sure the journal table (and its indexes) exists, creating it when missing from the
// statements of the schema file (Database::createMissingTable), and starts
// writing entries for the changes made through db, naming workstation. When the table cannot be
// created (a read-only file, a server role without the right), no journal is written and the
// result is the text for the status bar; otherwise it is empty.
QString openJournal(Database& db, const QString& workstation = defaultWorkstation());

// A column value of artikel as the journal keeps it: nothing for NULL, an integer as its
// decimal text.
using StoredValue = std::optional<QString>;
StoredValue storedValue(const QVariant& value);
// The value to bind for column (an integer for the count columns and id).
QVariant boundValue(const char* column, const StoredValue& value);
bool isIntegerColumn(QStringView column);
// The column of artikel with this name from the constant table, or null: only these names reach
// a statement, whatever a journal entry holds.
const char* articleColumn(QStringView name);
// What the user calls a column ("Lagerort", "Gruppe 2", "Bestand").
QString journalColumnCaption(QStringView column, TextUse use = TextUse::Display);
// A history text given in German (marked with QT_TRANSLATE_NOOP("History", …)) for its use.
QString historyText(const char* german, TextUse use);

struct ColumnChange {
    QString column;
    StoredValue before;
    StoredValue after;
};

// Whether the user would see the change: not one between NULL and an empty text, nor, in a
// group column, one among NULL, empty and the terminator (levels after the path's end).
bool isVisibleChange(const ColumnChange& change);

// The compact JSON of changes: {"column":[before,after],...}, and back.
QString changesJson(const QList<ColumnChange>& changes);
QList<ColumnChange> changesFromJson(const QString& json);
// A whole row as {"column":value,...}, and back, in kArticleColumns order.
QString rowJson(const QList<std::pair<QString, StoredValue>>& row);
QList<std::pair<QString, StoredValue>> rowFromJson(const QString& json);
// Row ids as ranges [[first,last],...] (an import's ids are mostly consecutive), and back.
QString idRangesJson(const std::vector<qint64>& ids);
std::vector<std::pair<qint64, qint64>> idRangesFromJson(const QString& json);

// One entry's values besides time, workstation, kind and action.
struct JournalEntry {
    std::optional<qint64> articleId;
    QString articleName;
    std::optional<qint64> quantity;   // the signed change of a booking
    std::optional<qint64> stockAfter; // the stock a booking left
    QString changes;                  // changesJson
    QString oldRow;                   // rowJson of a deleted row
    QString fileName;                 // an import's file; a batch's source (stock_batch.h)
    QString rowIds;                   // idRangesJson of an import's rows
    std::optional<bool> finished;     // an import: whether its last batch was committed
};

// Writes the entries of one action inside the caller's transaction. Does nothing when db
// writes no journal.
class JournalWriter {
public:
    JournalWriter(Database& db, JournalKind kind, std::optional<qint64> reverses = {});
    bool active() const { return active_; }
    // Returns the entry's id (0 when inactive).
    qint64 add(const JournalEntry& entry);
    // An entry of another kind within the action (an article's KiCad values or prices saved with
    // the article); the head's kind is the action's.
    qint64 add(const JournalEntry& entry, JournalKind kind);
    // Adds the entries in order, the further ones many to a statement (a bulk change writes one
    // per article).
    void addAll(const std::vector<JournalEntry>& entries);
    // Adds one entry for each row of select, which yields the columns article_id, article_name and
    // changes; the engine writes them without the rows passing through the program (a bulk
    // change over many thousands of articles).
    void addSelected(const QString& select, const QVariantList& values);
    // Adds only the action's head, from one row of select, unless there is a head already;
    // returns the article of the entry written.
    std::optional<qint64> addSelectedHead(const QString& select, const QVariantList& values);
    // The head's id, once an entry was written.
    std::optional<qint64> head() const { return head_; }

private:
    qint64 add(const JournalEntry& entry, const QString& kind);
    QVariantList values(const JournalEntry& entry, const QString& kind) const;
    QString selectedInsert(const QString& select) const;
    QVariantList selectedValues(const QVariantList& values) const;

    Database& db_;
    QString kind_;
    std::optional<qint64> reverses_;
    bool active_;
    std::optional<qint64> head_;
};

// An import's entry after a further batch: its row ids so far and whether it is complete.
void updateImportEntry(Database& db, qint64 entry, const QString& rowIds, bool finished);
// Counts the open transaction in journal_tally (once however often called in it): for one whose
// journal entries name every article it changes, or that changes none. Another copy's check for
// changes then tells it from the commits nothing describes. Nothing on PostgreSQL, outside a
// transaction or where the table is missing.
void tallyCommit(Database& db);
// On PostgreSQL: makes every transaction of the connection add the rows of artikel it wrote to
// journal_tally before its commit (openJournal does, where the table is there and writable).
void watchTupleTally(Database& db);
// On PostgreSQL: the rows of artikel that the server's statistics count as written by every
// connection (sent on by each within a second or so of its commit, and counting rolled-back
// writes too) and journal_tally's count of those that copies keeping the journal wrote. Nothing
// on SQLite or without the table.
std::optional<std::pair<qint64, qint64>> tupleTally(const Database& db);
// Removes an entry again (an import that removed its own rows).
void removeJournalEntry(Database& db, qint64 entry);
// Throws AppError when an entry of kind Undone reverses the action with this head already. Called
// inside the transaction that reverses it: writers exclude each other there, so two undos of one
// step (a nested event loop, another copy of the same workstation) cannot both pass.
// It refuses as well an action older than a restored backup (restoredAfter).
void refuseReversedAction(const Database& db, qint64 head);
// Why the action with this head can no longer be undone: a backup was restored after it (by
// any workstation), which replaced the articles it changed. Nothing when none was.
std::optional<QString> restoredAfter(const Database& db, qint64 head);

struct UnfinishedImport {
    qint64 entry;
    QString fileName;
    qint64 rows;
};
// This workstation's imports whose last batch never came (the program ended during it) and that
// were not undone, newest first.
QList<UnfinishedImport> unfinishedImports(const Database& db);
// Marks the unfinished import as kept: its rows stay, and it is no longer listed.
void keepUnfinishedImport(Database& db, qint64 entry);

// One stored entry, as undo and the history read it.
struct StoredEntry {
    qint64 id = 0;
    JournalKind kind = JournalKind::Changed;
    std::optional<qint64> reverses;
    JournalEntry values;
};
// The columns a StoredEntry is read from, each with prefix in front (a table alias), and the
// entry read from a row holding them from column first on.
QString storedEntryColumns(const QString& prefix = QString());
StoredEntry storedEntry(const QVariantList& row, qsizetype first = 0);

// The entries of the action with this head, head first.
QList<StoredEntry> actionEntries(const Database& db, qint64 head);
