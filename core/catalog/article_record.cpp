/*
 * Reads, inserts and updates one artikel row as the seventeen record columns of kRecordColumns;
 * articleValues builds the values in that same order. Each write runs in a transaction and adds a
 * journal entry listing the changed columns with their old and new StoredValue. updateArticle
 * leaves out the entry when no change is visible to the user. updateChangedFields writes only the
 * fields the user edited. It compares the stored row with what the editor was filled with, so a
 * field changed in the meantime comes back as a conflict instead of being overwritten.
 */
#include "core/catalog/article_record.h"

#include "core/catalog/journal.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/transaction.h"

#include <algorithm>
#include <array>

namespace {

// The seventeen columns a record writes, in the order of articleValues().
constexpr std::array<const char*, 17> kRecordColumns = {
    "gruppe0", "gruppe1",        "gruppe2",        "gruppe3",        "gruppe4",   "gruppe5",
    "gruppe6", "name",           "beschreibung",   "lagerort",       "bauform",   "bestand",
    "minimum", "bestellnummer0", "bestellnummer1", "bestellnummer2", "datenblatt"};

QString terminator() {
    return QString::fromUtf16(kTerminator);
}

QStringList recordColumns() {
    QStringList columns;
    for (const char* column : kRecordColumns) {
        columns << QString::fromLatin1(column);
    }
    return columns;
}

QString insertSql(const QStringList& columns) {
    QStringList placeholders;
    // One "?" per column, so the statement binds exactly the values articleValues gives for
    // recordColumns().
    placeholders.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1StringView(kArticleTable), columns.join(QStringLiteral(", ")),
             placeholders.join(QStringLiteral(", ")));
}

QVariantList articleValues(const TArtikel& article) {
    QVariantList values;
    for (const QString& group : article.groups) {
        values << textValue(group);
    }
    // gruppe6 always gets the terminator, whatever the record holds, so the stored path always
    // ends by that column.
    values << textValue(terminator()) << textValue(article.name) << textValue(article.beschreibung)
           << textValue(article.lagerort) << textValue(article.bauform) << article.bestand
           << article.minimum;
    for (const QString& number : article.orderNumbers) {
        values << textValue(number);
    }
    values << textValue(article.datenblatt);
    return values;
}

// The record columns of the row as stored; empty when no row has that id.
QList<StoredValue> storedRecord(const Database& db, qint32 id) {
    const QueryResult result = db.select(
        QStringLiteral("SELECT %1 FROM artikel WHERE id = ?").arg(recordColumns().join(u',')),
        {id});
    QList<StoredValue> values;
    // No row gives an empty list, which the callers read as a missing article.
    if (!result.rows.isEmpty()) {
        for (const QVariant& value : result.rows.front()) {
            values << storedValue(value);
        }
    }
    return values;
}

QList<StoredValue> storedValues(const QVariantList& bound) {
    QList<StoredValue> values;
    for (const QVariant& value : bound) {
        values << storedValue(value);
    }
    return values;
}

// The columns whose values differ between before and after (before empty: every column).
QList<ColumnChange> recordChanges(const QList<StoredValue>& before,
                                  const QList<StoredValue>& after) {
    QList<ColumnChange> changes;
    for (std::size_t i = 0; i < kRecordColumns.size(); ++i) {
        // With before empty, old stays an empty StoredValue, so an insert lists every column as
        // going from nothing to its value.
        const StoredValue old = before.isEmpty() ? StoredValue() : before.at(qsizetype(i));
        const StoredValue now = after.at(qsizetype(i));
        if (before.isEmpty() || old != now) {
            changes.append({QString::fromLatin1(kRecordColumns[i]), old, now});
        }
    }
    return changes;
}

// Group levels after the first terminator carry no meaning: they compare as terminators.
QList<StoredValue> withPathTerminated(QList<StoredValue> values) {
    bool ended = false;
    // Groups "A", "", "B" become "A", terminator, terminator; a NULL level counts like an empty
    // one. Only the kGroupLevels group levels are touched, and gruppe6 keeps its value.
    for (int level = 0; level < kGroupLevels; ++level) {
        StoredValue& value = values[level];
        if (ended) {
            value = terminator();
        }
        // ended is set only after the current level is handled, so the first empty or terminator
        // level stays (as a terminator) and only the levels after it are overwritten.
        ended = ended || !value || value->isEmpty() || *value == terminator();
        if (!value || value->isEmpty()) {
            value = terminator();
        }
    }
    return values;
}

} // namespace

std::optional<TArtikel> loadArticle(const Database& db, qint32 id) {
    const QueryResult result =
        db.select(QStringLiteral("SELECT Name, Minimum, Bestand, bestellnummer0, bestellnummer1, "
                                 "bestellnummer2, Beschreibung, Bauform, Lagerort, Datenblatt, ID, "
                                 "gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5 "
                                 "FROM artikel WHERE ID = ?"),
                  {id});
    if (result.rows.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& row = result.rows.front();
    TArtikel article;
    article.id = id;
    article.name = row.at(0).toString();
    article.minimum = row.at(1).toInt();
    article.bestand = row.at(2).toInt();
    for (int i = 0; i < 3; ++i) {
        article.orderNumbers[std::size_t(i)] = row.at(3 + i).toString();
    }
    article.beschreibung = row.at(6).toString();
    article.bauform = row.at(7).toString();
    article.lagerort = row.at(8).toString();
    article.datenblatt = row.at(9).toString();
    article.hasDatasheet = !article.datenblatt.isEmpty();
    // Reading stops at the first terminator; the levels after it keep the empty text TArtikel
    // starts with, even when the row holds more.
    for (int level = 0; level < kGroupLevels; ++level) {
        const QString value = row.at(11 + level).toString();
        if (value == terminator()) {
            break;
        }
        article.groups[std::size_t(level)] = value;
    }
    return article;
}

QStringList storedGroups(const Database& db, qint32 id) {
    const QueryResult row =
        db.select(QStringLiteral("SELECT gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5 "
                                 "FROM artikel WHERE ID = ?"),
                  {id});
    QStringList values;
    for (int level = 0; level < kGroupLevels; ++level) {
        // A missing row still gives kGroupLevels texts, all empty, instead of an empty list.
        values << (row.rows.isEmpty() ? QString() : row.rows.front().at(level).toString());
    }
    return values;
}

qint32 insertArticle(Database& db, const TArtikel& article) {
    // The journal writer is opened inside the transaction, so the row and its Created entry are
    // committed together.
    Transaction transaction(db);
    JournalWriter journal(db, JournalKind::Created);
    const qint32 id = insertArticle(db, journal, article);
    transaction.commit();
    return id;
}

qint32 insertArticle(Database& db, JournalWriter& journal, const TArtikel& article,
                     const QString& source) {
    const QVariantList values = articleValues(article);
    const auto id = qint32(db.insertReturningId(insertSql(recordColumns()), values));
    JournalEntry entry;
    entry.articleId = id;
    entry.articleName = article.name;
    // The changes are built from the bound values instead of a reread row, so the entry lists
    // exactly what was written.
    entry.changes = changesJson(recordChanges({}, storedValues(values)));
    // Only the entry that opens the action carries the source, so a delivery of many rows names it
    // once.
    if (!journal.head()) {
        entry.fileName = source;
    }
    journal.add(entry);
    return id;
}

int updateArticle(Database& db, const TArtikel& article) {
    Transaction transaction(db);
    // Read inside the transaction and before the UPDATE, so the entry's old values are the ones
    // this UPDATE replaced.
    const QList<StoredValue> before = storedRecord(db, article.id);
    const QVariantList values = articleValues(article);
    const int changed = db.execute(QStringLiteral("UPDATE artikel SET %1 = ? WHERE id = ?")
                                       .arg(recordColumns().join(QStringLiteral(" = ?, "))),
                                   QVariantList(values) << article.id);
    const QList<ColumnChange> changes =
        before.isEmpty() ? QList<ColumnChange>() : recordChanges(before, storedValues(values));
    // Saving the record unchanged may still turn NULLs into empty texts: no change for the user,
    // so no entry; with a real change those go into the entry too, so that undo restores them.
    if (changed > 0 && std::any_of(changes.begin(), changes.end(), isVisibleChange)) {
        JournalWriter journal(db, JournalKind::Changed);
        JournalEntry entry;
        entry.articleId = article.id;
        entry.articleName = article.name;
        entry.changes = changesJson(changes);
        journal.add(entry);
    }
    transaction.commit();
    return changed;
}

ChangedFieldsResult updateChangedFields(Database& db, qint32 id, const TArtikel& shown,
                                        const TArtikel& wanted,
                                        const QList<FieldDecision>& decisions) {
    Transaction transaction(db);
    JournalWriter journal(db, JournalKind::Changed);
    const ChangedFieldsResult result =
        updateChangedFields(db, journal, id, shown, wanted, decisions);
    // With conflicts or a missing row, commit is never called, so nothing of this call is kept.
    if (result.found && result.conflicts.isEmpty()) {
        transaction.commit();
    }
    return result;
}

ChangedFieldsResult updateChangedFields(Database& db, JournalWriter& journal, qint32 id,
                                        const TArtikel& shown, const TArtikel& wanted,
                                        const QList<FieldDecision>& decisions) {
    ChangedFieldsResult result;
    const QList<StoredValue> rawStored = storedRecord(db, id);
    if (rawStored.isEmpty()) {
        return result;
    }
    result.found = true;
    // Three views of the same columns, terminated alike: stored is the row now, before is what the
    // editor showed, after is what the user wants. written stays unterminated because it is what
    // goes into the row.
    const QList<StoredValue> stored = withPathTerminated(rawStored);
    const QList<StoredValue> before = withPathTerminated(storedValues(articleValues(shown)));
    const QList<StoredValue> written = storedValues(articleValues(wanted));
    const QList<StoredValue> after = withPathTerminated(written);
    QStringList columns;
    QVariantList values;
    QList<ColumnChange> changes;
    for (std::size_t i = 0; i < kRecordColumns.size(); ++i) {
        const auto at = qsizetype(i);
        const QString column = QString::fromLatin1(kRecordColumns[i]);
        // A field the user did not change is never written, whatever the row holds now, so someone
        // else's change to it stays.
        if (before.at(at) == after.at(at)) {
            continue;
        }
        // The editor shows NULL as an empty text.
        if (stored.at(at).value_or(QString()) != before.at(at).value_or(QString())) {
            // Example: the editor showed lagerort "A1", the user typed "B2", but the row now holds
            // "C3". Without a decision this returns the conflict lagerort, "C3", "B2". With a
            // decision on "C3" it writes "B2" when takeWanted is true and skips the field when it
            // is false.
            const auto decision =
                std::find_if(decisions.begin(), decisions.end(), [&](const FieldDecision& d) {
                    // Matching the stored value as well makes a decision hold only for the value
                    // the user was told of; if the row changes again, the field is a conflict
                    // again.
                    return d.column == column && d.stored == stored.at(at);
                });
            if (decision == decisions.end()) {
                result.conflicts.append({column, stored.at(at), after.at(at)});
                // The loop goes on, so every conflict is returned at once.
                continue;
            }
            if (!decision->takeWanted) {
                continue;
            }
        }
        // Compared unterminated: a value equal to what is stored adds no SET term, and its change
        // is not journaled.
        if (rawStored.at(at) != written.at(at)) {
            columns << column;
            values << boundValue(kRecordColumns[i], written.at(at));
            changes.append({column, rawStored.at(at), written.at(at)});
        }
    }
    // Any conflict stops the whole write, even for the columns without one. With nothing differing
    // there is no UPDATE and no entry.
    if (!result.conflicts.isEmpty() || columns.isEmpty()) {
        return result;
    }
    db.execute(QStringLiteral("UPDATE artikel SET %1 = ? WHERE id = ?")
                   .arg(columns.join(QStringLiteral(" = ?, "))),
               values << id);
    if (std::any_of(changes.begin(), changes.end(), isVisibleChange)) {
        JournalEntry entry;
        entry.articleId = id;
        // When the name is not written, the entry takes the stored name from record index 7.
        entry.articleName = columns.contains(QStringLiteral("name"))
                                ? wanted.name
                                : rawStored.at(7).value_or(QString());
        entry.changes = changesJson(changes);
        journal.add(entry);
    }
    return result;
}

QString articleInsert(const QList<const char*>& columns) {
    QStringList names;
    for (const char* column : columns) {
        names << QString::fromLatin1(column);
    }
    // The same INSERT text a full record gets, over the caller's columns only; the caller binds
    // one value per column.
    return insertSql(names);
}
