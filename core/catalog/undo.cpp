/*
 * Undoes the newest journal action of this workstation that has not been reversed yet. nextUndo
 * finds that action's head and builds its description. undoAction reads all entries of the action
 * and reverses them according to the head's kind. A single booking goes through bookStockReversing
 * with its own transaction. Every other kind runs in one transaction that calls
 * refuseReversedAction, writes Undone entries through a JournalWriter and calls the caller's
 * companion before the commit. The helpers record for each article whether it was undone, changed
 * meanwhile, gone, or had its id taken, and Outcome turns that record into a German report.
 */
#include "core/catalog/undo.h"

#include "core/catalog/code_lookup.h"
#include "core/catalog/kicad_parts.h"
#include "core/catalog/prices.h"
#include "core/catalog/stock_batch.h"
#include "core/catalog/stock_booking.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qsizetype kNamesShown = 20;

// Names for a message: all of them, or the first kNamesShown and how many more there are.
QString nameList(const QStringList& names) {
    QStringList shown;
    for (qsizetype i = 0; i < names.size() && i < kNamesShown; ++i) {
        shown << (names.at(i).isEmpty() ? QCoreApplication::translate("Undo", "(ohne Namen)")
                                        : names.at(i));
    }
    QString text = shown.join(QStringLiteral(", "));
    // Example: with 23 names the first 20 are listed, and %n becomes 3.
    if (names.size() > kNamesShown) {
        text = QCoreApplication::translate("Undo", "%1 und %n weitere", nullptr,
                                           int(names.size() - kNamesShown))
                   .arg(text);
    }
    return text;
}

// The articles an undo dealt with, by what became of them.
struct Outcome {
    QStringList done;
    QStringList changed; // their values are no longer those the change wrote
    QStringList gone;    // deleted meanwhile
    QStringList taken;   // a deleted row whose id another row has now
    qint64 vanished = 0; // imported rows deleted meanwhile

    // vanished does not count against completeness; undoAction reports it separately.
    bool complete() const { return changed.isEmpty() && gone.isEmpty() && taken.isEmpty(); }

    // Returns empty when everything was undone, so a full undo needs no message. Otherwise it
    // gives one line for what was done and one line for each kind of refusal.
    QString report(const char* doneLine) const {
        if (complete()) {
            return {};
        }
        QStringList lines;
        if (done.isEmpty()) {
            lines << QCoreApplication::translate("Undo", "Es wurde nichts rückgängig gemacht.");
        } else {
            // doneLine is untranslated source text, picked by the action's kind, and is translated
            // here with the done count as %n.
            lines << QCoreApplication::translate("Undo", doneLine, nullptr, int(done.size())) +
                         QStringLiteral(": ") + nameList(done) + u'.';
        }
        if (!changed.isEmpty()) {
            lines << QCoreApplication::translate(
                         "Undo", "Nicht rückgängig gemacht, weil inzwischen anders geändert "
                                 "(%1): ")
                             .arg(changed.size()) +
                         nameList(changed) + u'.';
        }
        if (!gone.isEmpty()) {
            lines << QCoreApplication::translate(
                         "Undo", "Nicht rückgängig gemacht, weil inzwischen gelöscht (%1): ")
                             .arg(gone.size()) +
                         nameList(gone) + u'.';
        }
        if (!taken.isEmpty()) {
            lines << QCoreApplication::translate(
                         "Undo", "Nicht wiederhergestellt, weil die Nummer (ID) inzwischen "
                                 "vergeben ist (%1): ")
                             .arg(taken.size()) +
                         nameList(taken) + u'.';
        }
        return lines.join(u'\n');
    }
};

// Only names that come from articleColumn or kArticleColumns reach this, and they are joined
// straight into SQL.
QStringList columnNames(const QList<const char*>& columns) {
    QStringList names;
    for (const char* column : columns) {
        names << QString::fromLatin1(column);
    }
    return names;
}

// The values of the columns (and the name last) of the row; nothing when it is gone.
std::optional<QList<StoredValue>> currentValues(const Database& db, qint64 id,
                                                const QList<const char*>& columns) {
    // name is selected after the columns, so back() is the current name and index i matches
    // columns[i].
    const QueryResult result = db.select(QStringLiteral("SELECT %1, name FROM artikel WHERE id = ?")
                                             .arg(columnNames(columns).join(u',')),
                                         {id});
    if (result.rows.isEmpty()) {
        return std::nullopt;
    }
    QList<StoredValue> values;
    for (const QVariant& value : result.rows.front()) {
        values << storedValue(value);
    }
    return values;
}

// Called only for a row that currentValues has just found. It keeps the whole row of a created
// article before that article is deleted.
QString fullRowJson(const Database& db, qint64 id) {
    QStringList names;
    for (const char* column : kArticleColumns) {
        names << QString::fromLatin1(column);
    }
    const QueryResult result = db.select(
        QStringLiteral("SELECT %1 FROM artikel WHERE id = ?").arg(names.join(u',')), {id});
    QList<std::pair<QString, StoredValue>> row;
    for (qsizetype i = 0; i < names.size(); ++i) {
        row.append({names.at(i), storedValue(result.rows.front().at(i))});
    }
    return rowJson(row);
}

// Edits, bulk changes, level insertions and creations: each article whose columns still hold
// what the change wrote gets its old values back (a created one is deleted).
void undoChanges(Database& db, const QList<StoredEntry>& entries, JournalWriter& journal,
                 Outcome& outcome, bool created) {
    for (const StoredEntry& original : entries) {
        // Entries that name no article have nothing here to undo.
        if (!original.values.articleId) {
            continue;
        }
        const qint64 id = *original.values.articleId;
        QList<const char*> columns;
        QList<ColumnChange> changes;
        for (const ColumnChange& change : changesFromJson(original.values.changes)) {
            // Only known article columns are undone, and the first of kArticleColumns is always
            // left out.
            if (const char* column = articleColumn(change.column);
                column && column != kArticleColumns[0]) {
                columns << column;
                changes << change;
            }
        }
        // A change that touched no undoable column is passed over, and it is not reported at all.
        if (columns.isEmpty()) {
            continue;
        }
        const std::optional<QList<StoredValue>> current = currentValues(db, id, columns);
        // The row was deleted since the change; it is reported as gone and nothing is written.
        if (!current) {
            outcome.gone << original.values.articleName;
            continue;
        }
        const QString name = current->back().value_or(QString());
        bool unchanged = true;
        // Every undone column must still hold what the change wrote, and a single difference
        // leaves the whole article untouched. Example: a value written as 1.20 that now reads 1.30
        // sends the article to changed.
        for (qsizetype i = 0; i < changes.size(); ++i) {
            unchanged = unchanged && current->at(i) == changes.at(i).after;
        }
        if (!unchanged) {
            outcome.changed << name;
            continue;
        }
        JournalEntry entry;
        entry.articleId = id;
        entry.articleName = name;
        // A created article is deleted whole, and the Undone entry keeps its full row in oldRow.
        if (created) {
            entry.oldRow = fullRowJson(db, id);
            db.execute(QStringLiteral("DELETE FROM artikel WHERE id = ?"), {id});
        } else {
            QVariantList values;
            QList<ColumnChange> reversed;
            // The before values are bound in column order, and each change is recorded reversed
            // (after becomes before) for the journal.
            for (qsizetype i = 0; i < changes.size(); ++i) {
                values << boundValue(columns.at(i), changes.at(i).before);
                reversed.append({changes.at(i).column, changes.at(i).after, changes.at(i).before});
            }
            // Joining with " = ?, " and adding the trailing " = ?" gives "a = ?, b = ?"; id is
            // appended to the values for the WHERE.
            db.execute(QStringLiteral("UPDATE artikel SET %1 = ? WHERE id = ?")
                           .arg(columnNames(columns).join(QStringLiteral(" = ?, "))),
                       values << id);
            entry.changes = changesJson(reversed);
            // When the undo writes the name back, the entry and the report carry the restored name
            // rather than the current one.
            if (const auto named =
                    std::find_if(reversed.begin(), reversed.end(),
                                 [](const ColumnChange& c) { return c.column == u"name"; });
                named != reversed.end()) {
                entry.articleName = named->after.value_or(QString());
            }
        }
        journal.add(entry);
        outcome.done << entry.articleName;
    }
}

// Deletions: each row comes back with its id, unless another row has that id now.
void undoDeletion(Database& db, const QList<StoredEntry>& entries, JournalWriter& journal,
                  Outcome& outcome) {
    for (const StoredEntry& original : entries) {
        if (!original.values.articleId) {
            continue;
        }
        const qint64 id = *original.values.articleId;
        // The id is checked before the insert; if another row holds it now, the row is not
        // restored and is reported as taken.
        if (articleExists(db, qint32(id))) {
            outcome.taken << original.values.articleName;
            continue;
        }
        QList<const char*> columns;
        QVariantList values;
        // Only columns that articleColumn still knows are reinserted, and any others kept in
        // oldRow are dropped.
        for (const auto& [name, value] : rowFromJson(original.values.oldRow)) {
            if (const char* column = articleColumn(name)) {
                columns << column;
                values << boundValue(column, value);
            }
        }
        QStringList placeholders;
        // One placeholder per column, in the same order as values.
        placeholders.fill(QStringLiteral("?"), columns.size());
        db.execute(QStringLiteral("INSERT INTO artikel (%1) VALUES (%2)")
                       .arg(columnNames(columns).join(u','), placeholders.join(u',')),
                   values);
        QList<ColumnChange> restored;
        // The entry lists each restored column as set from nothing, leaving out the first of
        // kArticleColumns.
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns.at(i) != kArticleColumns[0]) {
                restored.append(
                    {QString::fromLatin1(columns.at(i)), std::nullopt, storedValue(values.at(i))});
            }
        }
        JournalEntry entry;
        entry.articleId = id;
        entry.articleName = original.values.articleName;
        entry.changes = changesJson(restored);
        journal.add(entry);
        outcome.done << original.values.articleName;
    }
}

// An import: its rows go, except those that a later journal entry names (changed since).
void undoImport(Database& db, const StoredEntry& original, JournalWriter& journal,
                Outcome& outcome) {
    std::vector<qint64> removable;
    qint64 named = 0;
    // rowIds holds inclusive id ranges, and named counts every id the import created. Example:
    // ranges [10,14] and [20,20] give 6.
    for (const auto& [first, last] : idRangesFromJson(original.values.rowIds)) {
        named += last - first + 1;
        // The subquery counts the journal entries after the import's own id that name the row. Any
        // such entry marks the row as changed, and the row then stays.
        db.forEachRow(QStringLiteral("SELECT id, name, (SELECT count(*) FROM journal j WHERE "
                                     "j.article_id = artikel.id AND j.id > ?) FROM artikel "
                                     "WHERE id BETWEEN ? AND ? ORDER BY id"),
                      {original.id, first, last}, [&](const RowView& row) {
                          if (row.integer(2) > 0) {
                              outcome.changed << row.text(1);
                          } else {
                              removable.push_back(row.integer(0));
                              outcome.done << row.text(1);
                          }
                      });
    }
    // Ids that were neither found nor kept had been deleted meanwhile. Example: 6 named, 3
    // removable and 1 changed give 2 vanished.
    outcome.vanished = named - qint64(removable.size()) - outcome.changed.size();
    // The statement is prepared once and executed per id, only after all ranges were read.
    PreparedStatement remove = db.prepare(QStringLiteral("DELETE FROM artikel WHERE id = ?"));
    for (const qint64 id : removable) {
        remove.execute({id});
    }
    // The prices the import set went in with the rows; no later entry names these articles, so
    // nobody set other prices for them since.
    forgetPricesOf(db, removable);
    // One Undone entry records the file name and the removed ids as ranges, rather than one entry
    // per article.
    JournalEntry entry;
    entry.fileName = original.values.fileName;
    entry.rowIds = idRangesJson(removable);
    journal.add(entry);
}

// A restored backup: the articles it changed get their values from before, those it added go,
// those it removed come back, each only as a change of that kind would be undone (the values
// still those the backup brought, the id still free).
void undoRestore(Database& db, const QList<StoredEntry>& entries, JournalWriter& journal,
                 Outcome& outcome) {
    QList<StoredEntry> changed;
    QList<StoredEntry> added;
    QList<StoredEntry> removed;
    for (const StoredEntry& entry : entries) {
        if (!entry.values.articleId) {
            continue;
        }
        // An entry with an old row stands for an article the restore removed, and that article is
        // reinserted.
        if (!entry.values.oldRow.isEmpty()) {
            removed << entry;
            continue;
        }
        const QList<ColumnChange> changes = changesFromJson(entry.values.changes);
        // An entry whose changes include id stands for an article the restore added; all others
        // changed existing articles.
        const bool withId =
            std::any_of(changes.begin(), changes.end(),
                        [](const ColumnChange& change) { return change.column == u"id"; });
        (withId ? added : changed) << entry;
    }
    // Added articles are deleted before the removed ones are reinserted, so a removed row can get
    // back an id that an added article held.
    undoChanges(db, changed, journal, outcome, false);
    undoChanges(db, added, journal, outcome, true);
    undoDeletion(db, removed, journal, outcome);
}

// A build, a delivery or a stocktake: every line is booked back by its inverse, all or none.
// Gone articles are passed over; when taking a line back would leave less than nothing (the parts
// were used meanwhile), nothing is undone and the step stays.
bool undoBatch(Database& db, const QList<StoredEntry>& entries, JournalWriter& journal,
               Outcome& outcome, QList<RefusedLine>& shortages) {
    std::vector<JournalEntry> written;
    for (const StoredEntry& original : entries) {
        // Entries without an article or a quantity book nothing, such as a delivery's created
        // articles, which createdInAction handles.
        if (!original.values.articleId || !original.values.quantity) {
            continue;
        }
        // This is the inverse of the recorded change: a build that booked -3 books +3 back.
        const qint64 change = -*original.values.quantity;
        // No stock is expected here, so only the floor and the 32-bit range can refuse a line.
        if (const std::optional<BookedStock> booked =
                changeStock(db, qint32(*original.values.articleId), change)) {
            JournalEntry entry;
            entry.articleId = original.values.articleId;
            entry.articleName = booked->name;
            entry.quantity = change;
            entry.stockAfter = booked->stockAfter;
            written.push_back(entry);
            outcome.done << entry.articleName;
            continue;
        }
        const RefusedLine refused =
            refusedLine(db, {qint32(*original.values.articleId), change, {}, {}});
        // A gone article is reported but does not stop the other lines.
        if (refused.reason == RefusedLine::Gone) {
            outcome.gone << original.values.articleName;
            continue;
        }
        // Without an expected stock the reason here is Shortage or Range, and either one blocks
        // the whole undo.
        shortages << refused;
    }
    // The lines booked so far stay in the transaction; undoAction rolls that transaction back when
    // this returns false, and nothing is journaled.
    if (!shortages.isEmpty()) {
        return false;
    }
    journal.addAll(written);
    return true;
}

// The entries of a batch action that created an article (a delivery's): no booking, every value
// written.
QList<StoredEntry> createdInAction(const QList<StoredEntry>& entries) {
    QList<StoredEntry> created;
    for (const StoredEntry& entry : entries) {
        if (entry.values.articleId && !entry.values.quantity && !entry.values.changes.isEmpty()) {
            created << entry;
        }
    }
    return created;
}

// What an action wrote beside the articles' fields in entries of one kind (KiCad values, prices;
// an assignment alone, or the article editor's save), each reversed by undoEntry. Of a creation
// only those of articles it removed again: an article that stays keeps its values.
void undoEntriesOfKind(Database& db, const QList<StoredEntry>& entries, JournalWriter& journal,
                       Outcome& outcome, bool created, JournalKind kind,
                       bool (*undoEntry)(Database&, const StoredEntry&, JournalWriter&)) {
    for (const StoredEntry& entry : entries) {
        if (entry.kind != kind) {
            continue;
        }
        // For a creation, an article that survived undoChanges keeps its KiCad values and prices.
        if (created && entry.values.articleId &&
            articleExists(db, qint32(*entry.values.articleId))) {
            continue;
        }
        const QString& name = entry.values.articleName;
        if (undoEntry(db, entry, journal)) {
            // An article with several entries is listed only once per list, but one entry that
            // succeeds and another that fails put its name in both done and changed.
            if (!outcome.done.contains(name)) {
                outcome.done << name;
            }
        } else if (!outcome.changed.contains(name)) {
            outcome.changed << name;
        }
    }
}

// The KiCad values and the prices the article editor's save (or an assignment, a change of
// prices alone) wrote.
void undoEditorEntries(Database& db, const QList<StoredEntry>& entries, JournalWriter& journal,
                       Outcome& outcome, bool created) {
    undoEntriesOfKind(db, entries, journal, outcome, created, JournalKind::KicadAssigned,
                      &undoKicadEntry);
    undoEntriesOfKind(db, entries, journal, outcome, created, JournalKind::PricesChanged,
                      &undoPriceEntry);
}

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

// Returns, for each deleted article, the lowest id of another row that now has the same group path
// and name.
QList<Namesake> namesakesOfDeletion(const Database& db, qint64 head) {
    QList<Namesake> found;
    const QList<StoredEntry> entries = actionEntries(db, head);
    if (entries.isEmpty() || entries.front().kind != JournalKind::Deleted) {
        return found;
    }
    // A missing terminator counts as one, as the tree shows it. The bound side is never NULL,
    // so that it takes the column's type (and so its comparison of text).
    QStringList conditions;
    for (int level = 0; level < kGroupLevels; ++level) {
        conditions << QStringLiteral("COALESCE(%1, '-') = ?")
                          .arg(QString::fromLatin1(kGroupColumns.at(level)));
    }
    // id <> ? leaves out a row that holds the deleted article's own id; undoDeletion reports that
    // row as taken instead.
    conditions << QStringLiteral("name = ?") << QStringLiteral("id <> ?");
    const QString statement = QStringLiteral("SELECT id FROM artikel WHERE %1 ORDER BY id LIMIT 1")
                                  .arg(conditions.join(QStringLiteral(" AND ")));
    for (const StoredEntry& original : entries) {
        if (!original.values.articleId) {
            continue;
        }
        // Every level starts as the terminator and the name as a null value; the old row's
        // non-empty level values and its name overwrite these.
        QVariantList values(kGroupLevels, textValue(QString::fromUtf16(kTerminator)));
        values << QVariant();
        for (const auto& [column, value] : rowFromJson(original.values.oldRow)) {
            for (int level = 0; level < kGroupLevels; ++level) {
                if (column == QLatin1StringView(kGroupColumns.at(level)) && value) {
                    values[level] = boundValue(kGroupColumns.at(level), value);
                }
            }
            if (column == u"name") {
                values[kGroupLevels] = boundValue("name", value);
            }
        }
        const qint64 id = *original.values.articleId;
        const QueryResult rows = db.select(statement, values << id);
        if (!rows.rows.isEmpty()) {
            // Each result keeps the deleted article's name, its old id and the id of the namesake.
            found.append({original.values.articleName, id, rows.rows.front().at(0).toLongLong()});
        }
    }
    return found;
}

std::optional<UndoStep> nextUndo(const Database& db) {
    // Without a journal workstation there is nothing to offer.
    if (db.journalWorkstation().isEmpty()) {
        return std::nullopt;
    }
    // Picks the newest head (action_id IS NULL) of this workstation that is not itself an Undone
    // entry and that no entry reverses.
    const QueryResult rows = db.select(
        QStringLiteral("SELECT id, kind, article_name, quantity, changes, file_name FROM journal j "
                       "WHERE workstation = ? AND action_id IS NULL AND kind <> ? AND NOT EXISTS "
                       "(SELECT 1 FROM journal u WHERE u.reverses = j.id) ORDER BY id DESC "
                       "LIMIT 1"),
        {db.journalWorkstation(), journalKindKey(JournalKind::Undone)});
    if (rows.rows.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& row = rows.rows.front();
    UndoStep step;
    step.head = row.at(0).toLongLong();
    // An unknown kind key is treated as Changed.
    step.kind = journalKindFromKey(row.at(1).toString()).value_or(JournalKind::Changed);
    const QString name = row.at(2).toString();
    // An export's lines of one article in several suppliers' files are one order of it: the
    // order counts articles, not lines.
    const qint64 count =
        step.kind == JournalKind::Ordered
            ? std::max<qint64>(
                  1, db.select(QStringLiteral("SELECT count(DISTINCT article_id) FROM journal "
                                              "WHERE id = ? OR action_id = ?"),
                               {step.head, step.head})
                         .rows.front()
                         .at(0)
                         .toLongLong())
            : 1 + db.select(QStringLiteral("SELECT count(*) FROM journal WHERE action_id = ?"),
                            {step.head})
                      .rows.front()
                      .at(0)
                      .toLongLong();
    // A single article is shown by the head's name.
    const QString articles =
        count == 1 ? name : QCoreApplication::translate("Undo", "%n Artikeln", nullptr, int(count));
    switch (step.kind) {
    case JournalKind::BookingOut:
    case JournalKind::BookingIn:
        // The journal quantity is signed and is shown here without its sign.
        step.description = QStringLiteral("%1 %2 × %3")
                               .arg(journalKindCaption(step.kind))
                               .arg(qAbs(row.at(3).toLongLong()))
                               .arg(name);
        break;
    case JournalKind::Created:
        step.description = QCoreApplication::translate("Undo", "Neuer Artikel %1").arg(name);
        break;
    case JournalKind::Changed:
        step.description = QCoreApplication::translate("Undo", "Änderung an %1").arg(name);
        break;
    case JournalKind::BulkChange: {
        const QList<ColumnChange> changes = changesFromJson(row.at(4).toString());
        // Only the first changed column names the field of a bulk change.
        const QString field =
            changes.isEmpty() ? QString() : journalColumnCaption(changes.front().column);
        step.description =
            QCoreApplication::translate("Undo", "Sammeländerung %1 an %2").arg(field, articles);
        break;
    }
    case JournalKind::LevelInserted:
        step.description =
            QCoreApplication::translate("Undo", "Ebene eingefügt bei %1").arg(articles);
        break;
    case JournalKind::Deleted:
        step.description = QCoreApplication::translate("Undo", "Löschen von %1").arg(articles);
        break;
    case JournalKind::Imported:
        step.description = QCoreApplication::translate("Undo", "Import von %1")
                               .arg(fileNameOf(row.at(5).toString()));
        break;
    case JournalKind::Built:
        step.description =
            QCoreApplication::translate("Undo", "Bau von %1").arg(row.at(5).toString());
        break;
    case JournalKind::Received:
        step.description = QCoreApplication::translate("Undo", "Wareneingang %1")
                               .arg(fileNameOf(row.at(5).toString()));
        break;
    case JournalKind::Counted:
        step.description = QCoreApplication::translate("Undo", "Inventur von %1").arg(articles);
        break;
    case JournalKind::Restored:
        step.description = QCoreApplication::translate("Undo", "Wiederherstellung von %1")
                               .arg(fileNameOf(row.at(5).toString()));
        break;
    case JournalKind::KicadAssigned:
        step.description = QCoreApplication::translate("Undo", "KiCad-Zuordnung von %1").arg(name);
        break;
    case JournalKind::Ordered:
        step.description = QCoreApplication::translate("Undo", "Bestellung von %1").arg(articles);
        break;
    case JournalKind::OrderCancelled:
        step.description =
            QCoreApplication::translate("Undo", "Stornierung der Bestellung von %1").arg(name);
        break;
    case JournalKind::PricesChanged:
        step.description = QCoreApplication::translate("Undo", "Preise von %1").arg(name);
        break;
    // The query never returns an Undone head, so this case has no description.
    case JournalKind::Undone:
        break;
    }
    step.refusal = restoredAfter(db, step.head).value_or(QString());
    return step;
}

UndoResult undoAction(Database& db, qint64 head, const UndoCompanion& alsoInTransaction) {
    // Fails in the same case in which nextUndo offers nothing.
    if (db.journalWorkstation().isEmpty()) {
        throw AppError(QCoreApplication::translate(
            "Undo", "Ohne Verlauf kann nichts rückgängig gemacht werden."));
    }
    const QList<StoredEntry> entries = actionEntries(db, head);
    // An Undone entry cannot be undone itself.
    if (entries.isEmpty() || entries.front().kind == JournalKind::Undone) {
        throw AppError(
            QCoreApplication::translate("Undo", "Diese Änderung steht nicht im Verlauf."));
    }
    const StoredEntry& first = entries.front();
    UndoResult result;
    if (first.kind == JournalKind::BookingOut || first.kind == JournalKind::BookingIn) {
        // The inverse booking is atomic on its own, refuses a reversed step inside its
        // transaction and writes its own entry.
        const qint64 quantity = first.values.quantity.value_or(0);
        const BookingOutcome outcome = bookStockReversing(
            db, qint32(first.values.articleId.value_or(0)), qint32(qAbs(quantity)),
            quantity < 0 ? StockDirection::In : StockDirection::Out, head, [&](Database& inside) {
                if (alsoInTransaction) {
                    alsoInTransaction(inside, first.kind, head);
                }
            });
        // The stock is unchanged and report is left empty; the caller learns of the shortage from
        // the flag.
        if (outcome == BookingOutcome::Shortage) {
            result.shortage = true;
            result.complete = false;
        } else if (outcome == BookingOutcome::NoArticle) {
            // The article is gone, but an empty Undone entry that reverses the head still closes
            // the step, so nextUndo stops offering it.
            Transaction transaction(db);
            refuseReversedAction(db, head);
            JournalWriter journal(db, JournalKind::Undone, head);
            journal.add({});
            transaction.commit();
            result.complete = false;
            result.report = QCoreApplication::translate(
                                "Undo", "Der Artikel „%1“ existiert nicht mehr; er wurde "
                                        "inzwischen gelöscht. Es wurde nichts rückgängig "
                                        "gemacht.")
                                .arg(first.values.articleName);
        }
        return result;
    }

    // For every other kind, the refusal check, all reversals, the closing entry and the companion
    // share this one transaction.
    Transaction transaction(db);
    refuseReversedAction(db, head);
    JournalWriter journal(db, JournalKind::Undone, head);
    Outcome outcome;
    const char* doneLine = QT_TRANSLATE_N_NOOP("Undo", "Rückgängig gemacht für %n Artikel");
    switch (first.kind) {
    case JournalKind::Created:
        doneLine = QT_TRANSLATE_N_NOOP("Undo", "Wieder entfernt: %n Artikel");
        // Unchanged created articles are deleted first; after that, only the KiCad and price
        // entries of articles that are now gone are reversed.
        undoChanges(db, entries, journal, outcome, true);
        undoEditorEntries(db, entries, journal, outcome, true);
        break;
    case JournalKind::Changed:
        undoChanges(db, entries, journal, outcome, false);
        undoEditorEntries(db, entries, journal, outcome, false);
        break;
    case JournalKind::BulkChange:
    case JournalKind::LevelInserted:
        undoChanges(db, entries, journal, outcome, false);
        break;
    case JournalKind::Deleted:
        doneLine = QT_TRANSLATE_N_NOOP("Undo", "Wiederhergestellt: %n Artikel");
        undoDeletion(db, entries, journal, outcome);
        break;
    case JournalKind::Imported:
        doneLine = QT_TRANSLATE_N_NOOP("Undo", "Entfernt: %n importierte Artikel");
        // Only the head entry carries the import's id ranges.
        undoImport(db, first, journal, outcome);
        break;
    case JournalKind::Built:
    case JournalKind::Received:
    case JournalKind::Counted: {
        doneLine = QT_TRANSLATE_N_NOOP("Undo", "Zurückgebucht für %n Artikel");
        QList<RefusedLine> shortages;
        // A refusal rolls back every booking made so far, so a batch is undone completely or not
        // at all, and no Undone entry remains.
        if (!undoBatch(db, entries, journal, outcome, shortages)) {
            transaction.rollback();
            result.shortage = true;
            result.complete = false;
            result.report = refusedLinesText(shortages);
            return result;
        }
        // A delivery's created articles go, each only while unchanged, as a creation's.
        undoChanges(db, createdInAction(entries), journal, outcome, true);
        break;
    }
    case JournalKind::Restored:
        undoRestore(db, entries, journal, outcome);
        break;
    case JournalKind::KicadAssigned:
    case JournalKind::PricesChanged:
        undoEditorEntries(db, entries, journal, outcome, false);
        break;
    // Ordered and OrderCancelled reverse nothing here, so only the closing entry below is written
    // for them.
    default:
        break;
    }
    if (!journal.head()) {
        // Nothing could be undone; the entry closes the step all the same.
        journal.add({});
    }
    if (alsoInTransaction) {
        alsoInTransaction(db, first.kind, head);
    }
    transaction.commit();
    // Completeness and the report are worked out only after the commit succeeded.
    result.complete = outcome.complete();
    result.report = outcome.report(doneLine);
    if (outcome.vanished > 0 && first.kind == JournalKind::Imported) {
        const QString note = QCoreApplication::translate(
            "Undo", "%n importierte Artikel waren schon gelöscht.", nullptr, int(outcome.vanished));
        result.report = result.report.isEmpty() ? QString() : result.report + u'\n' + note;
    }
    return result;
}
