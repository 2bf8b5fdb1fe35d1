#include "core/catalog/bulk_update.h"

#include <QCoreApplication>

#include "core/catalog/journal.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/integer_text.h"
#include "core/store/transaction.h"

#include <optional>
#include <string_view>

namespace {

constexpr qsizetype kIdsPerStatement = 500;

// The tree finds articles through their first level; without one they could never be seen again.
void refuseInvisiblePath(int item, const QString& value) {
    if (item == 0 && (value.isEmpty() || value == QString::fromUtf16(kTerminator))) {
        throw AppError(QCoreApplication::translate(
            "BulkUpdate", "Gruppe 1 darf nicht leer sein: ohne sie erscheinen die "
                          "Artikel nicht im Baum. Es wurde nichts geändert."));
    }
}

// One entry per article of the chunk: the group columns the insertion changes, computed from
// the row before it.
void journalLevelInsert(const Database& db, JournalWriter& journal, const QString& inChunk,
                        const QVariantList& idValues, int item, const QString& value) {
    std::vector<JournalEntry> entries;
    QStringList columns;
    for (int level = 0; level < kGroupLevels; ++level) {
        columns << QString::fromLatin1(kGroupColumns[level]);
    }
    db.forEachRow(
        QStringLiteral("SELECT id, name, %1 FROM artikel WHERE %2")
            .arg(columns.join(u','), inChunk),
        idValues, [&](const RowView& row) {
            QList<ColumnChange> changes;
            for (int level = item; level < kGroupLevels; ++level) {
                const auto old = [&](int k) {
                    return row.isNull(2 + k) ? StoredValue() : StoredValue(row.text(2 + k));
                };
                const StoredValue now = level == item ? StoredValue(value) : old(level - 1);
                if (old(level) != now) {
                    changes.append({columns.at(level), old(level), now});
                }
            }
            JournalEntry entry;
            entry.articleId = row.integer(0);
            entry.articleName = row.text(1);
            entry.changes = changesJson(changes);
            entries.push_back(std::move(entry));
        });
    // Written after the rows are read: a statement run during another's rows is prepared anew.
    journal.addAll(entries);
}

// The articles of condition whose column the change alters, as a select of article_id,
// article_name and changes ({"column":[old,new]}) for JournalWriter::addSelected. An article
// of a node selected before (a group and one of its own articles) already holds the new value
// and is not selected again.
Condition changedArticles(const Database& db, const EditableField& field,
                          const Condition& condition, const QString& value, const QVariant& bound) {
    const QString column = QString::fromLatin1(field.column);
    const QString newValue =
        field.integer ? QStringLiteral("CAST(? AS BIGINT)") : QStringLiteral("CAST(? AS TEXT)");
    // Compared exactly: a change of letter case is a change, whatever the column's collation.
    const QString differs = db.differsExactly(column, newValue, field.integer);
    const QString changes =
        db.jsonPair(QStringLiteral("CAST(? AS TEXT)"),
                    db.exactValue(QLatin1StringView(field.column), field.integer), newValue);
    const bool renames = field.column == std::string_view("name");
    QVariantList values;
    if (renames) {
        values << textValue(value);
    }
    values << column << bound << condition.values << bound;
    return {QStringLiteral("SELECT id AS article_id, %1 AS article_name, %2 AS changes FROM "
                           "artikel WHERE (%3) AND %4")
                .arg(renames ? QStringLiteral("CAST(? AS TEXT)") : QStringLiteral("name"), changes,
                     condition.sql, differs),
            values};
}

// Where the engine has triggers of one connection (SQLite), the updates of a bulk change write
// its further entries themselves, in their one pass over the rows: a trigger of this connection
// only (TEMP, the database file stays as it is),
// which copies time, workstation and kind from the head entry and leaves out the head's own
// article. It is dropped before the commit; a rollback takes it away as well.
void createChangeTrigger(Database& db, const EditableField& field, qint64 head,
                         qint64 headArticle) {
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS journal_bulk_head "
                              "(id INTEGER NOT NULL, article_id INTEGER NOT NULL)"));
    db.execute(QStringLiteral("DELETE FROM temp.journal_bulk_head"));
    db.execute(QStringLiteral("INSERT INTO temp.journal_bulk_head (id, article_id) VALUES (?, ?)"),
               {head, headArticle});
    const QString column = QString::fromLatin1(field.column);
    const QString before = QStringLiteral("OLD.") + column;
    const QString after = QStringLiteral("NEW.") + column;
    db.execute(QStringLiteral(
                   "CREATE TEMP TRIGGER journal_bulk_change AFTER UPDATE OF %1 ON main.artikel "
                   "WHEN %2 AND NEW.id <> (SELECT article_id FROM temp.journal_bulk_head) BEGIN "
                   "INSERT INTO journal (happened_at, workstation, kind, action_id, article_id, "
                   "article_name, changes) SELECT happened_at, workstation, kind, id, NEW.id, "
                   "NEW.name, %3 FROM journal "
                   "WHERE id = (SELECT id FROM temp.journal_bulk_head); END")
                   .arg(column, db.differsExactly(before, after, field.integer),
                        db.jsonPair(u'\'' + column + u'\'', before, after)));
}

} // namespace

void setField(Database& db, const QList<CoveredNode>& nodes, int item, const QString& value,
              const UnindexedRows& leaveUnindexed) {
    refuseInvisiblePath(item, value);
    const EditableField& field = EditableFields.at(std::size_t(item));
    const QVariant bound =
        field.integer ? QVariant(toInt32AtLeast(
                            value, 0, journalColumnCaption(QString::fromLatin1(field.column))))
                      : textValue(value);
    const QString column = QString::fromLatin1(field.column);
    Transaction transaction(db);
    JournalWriter journal(db, JournalKind::BulkChange);
    const bool byTrigger = db.connectionTriggers();
    bool triggered = false;
    // Read before the updates, which may change what the conditions look at.
    const QList<qint32> covered = leaveUnindexed ? coveredIds(db, nodes) : QList<qint32>();
    for (const CoveredNode& node : nodes) {
        const Condition condition = coverCondition(node);
        if (journal.active() && !triggered) {
            const Condition changed = changedArticles(db, field, condition, value, bound);
            if (!byTrigger) {
                journal.addSelected(changed.sql, changed.values);
            } else if (const std::optional<qint64> headArticle =
                           journal.addSelectedHead(changed.sql, changed.values)) {
                createChangeTrigger(db, field, *journal.head(), *headArticle);
                triggered = true;
            }
        }
        db.execute(QStringLiteral("UPDATE artikel SET %1 = ? WHERE %2").arg(column, condition.sql),
                   QVariantList{bound} + condition.values);
    }
    if (triggered) {
        // A rollback takes the trigger away with the rest.
        db.execute(QStringLiteral("DROP TRIGGER temp.journal_bulk_change"));
    }
    if (leaveUnindexed) {
        leaveUnindexed(std::vector<qint64>(covered.begin(), covered.end()));
    }
    transaction.commit();
}

void insertGroupLevel(Database& db, const QList<CoveredNode>& nodes, int item, const QString& value,
                      const UnindexedRows& leaveUnindexed) {
    refuseInvisiblePath(item, value);
    Transaction transaction(db);
    JournalWriter journal(db, JournalKind::LevelInserted);
    const QList<qint32> ids = coveredIds(db, nodes);

    // gruppe<level> := value, gruppe<k+1> := old gruppe<k> for k from level to 4; the right-hand
    // sides of one UPDATE all read the old row.
    QStringList assignments;
    for (int k = kGroupLevels - 1; k > item; --k) {
        assignments << QStringLiteral("%1 = %2").arg(QLatin1StringView(kGroupColumns[k]),
                                                     QLatin1StringView(kGroupColumns[k - 1]));
    }
    assignments << QStringLiteral("%1 = ?").arg(QLatin1StringView(kGroupColumns[item]));

    const QString lastLevel = QString::fromLatin1(kGroupColumns[kGroupLevels - 1]);
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
        const QList<qint32> chunk = ids.mid(start, kIdsPerStatement);
        QStringList placeholders;
        placeholders.fill(QStringLiteral("?"), chunk.size());
        QVariantList idValues;
        for (const qint32 id : chunk) {
            idValues << id;
        }
        const QString inChunk = QStringLiteral("id IN (%1)").arg(placeholders.join(u','));
        const QueryResult full = db.select(
            QStringLiteral("SELECT count(*) FROM artikel WHERE %1 AND %2 IS NOT NULL AND %2 <> ?")
                .arg(inChunk, lastLevel),
            idValues + QVariantList{textValue(QString::fromUtf16(kTerminator))});
        if (full.rows.front().at(0).toInt() > 0) {
            throw AppError(QCoreApplication::translate(
                "BulkUpdate",
                "Die Gruppe kann nicht eingefügt werden: mindestens ein Artikel nutzt schon alle "
                "sechs Gruppenebenen, seine letzte Gruppe ginge verloren. Es wurde nichts "
                "geändert."));
        }
        if (journal.active()) {
            journalLevelInsert(db, journal, inChunk, idValues, item, value);
        }
        db.execute(QStringLiteral("UPDATE artikel SET %1 WHERE %2")
                       .arg(assignments.join(QStringLiteral(", ")), inChunk),
                   QVariantList{textValue(value)} + idValues);
    }
    if (leaveUnindexed) {
        leaveUnindexed(std::vector<qint64>(ids.cbegin(), ids.cend()));
    }
    transaction.commit();
}
