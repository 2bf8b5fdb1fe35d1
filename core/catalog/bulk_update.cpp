#include "core/catalog/bulk_update.h"

#include "core/catalog/journal.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/integer_text.h"
#include "core/store/transaction.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace {

constexpr qsizetype kIdsPerStatement = 500;

// The tree finds articles through their first level; without one they could never be seen again.
void refuseInvisiblePath(int item, const QString& value) {
    if (item == 0 && (value.isEmpty() || value == QString::fromUtf16(kTerminator))) {
        throw AppError(QStringLiteral("Gruppe 1 darf nicht leer sein: ohne sie erscheinen die "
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

} // namespace

void setField(const Database& db, const QList<CoveredNode>& nodes, int item, const QString& value) {
    refuseInvisiblePath(item, value);
    const EditableField& field = EditableFields.at(std::size_t(item));
    const QVariant bound =
        field.integer ? QVariant(toInt32AtLeast(value, 0, QString::fromUtf16(field.caption)))
                      : textValue(value);
    const QString column = QString::fromLatin1(field.column);
    const StoredValue written = storedValue(bound);
    Transaction transaction(db);
    JournalWriter journal(db, JournalKind::BulkChange);
    // The values before the change, each article once (a group and one of its own articles may
    // both be selected: the second node finds the article changed already).
    struct Before {
        qint64 id;
        QString name;
        StoredValue value;
    };
    std::vector<Before> before;
    std::unordered_set<qint64> seen;
    for (const CoveredNode& node : nodes) {
        const Condition condition = coverCondition(node);
        if (journal.active()) {
            db.forEachRow(QStringLiteral("SELECT id, name, %1 FROM artikel WHERE %2")
                              .arg(column, condition.sql),
                          condition.values, [&](const RowView& row) {
                              const qint64 id = row.integer(0);
                              if (seen.insert(id).second) {
                                  before.push_back(
                                      {id, row.text(1),
                                       row.isNull(2) ? StoredValue() : StoredValue(row.text(2))});
                              }
                          });
        }
        db.execute(QStringLiteral("UPDATE artikel SET %1 = ? WHERE %2").arg(column, condition.sql),
                   QVariantList{bound} + condition.values);
    }
    std::vector<JournalEntry> entries;
    entries.reserve(before.size());
    for (const Before& article : before) {
        if (article.value == written) {
            continue;
        }
        JournalEntry entry;
        entry.articleId = article.id;
        entry.articleName = field.column == std::string_view("name") ? value : article.name;
        entry.changes = changesJson({{column, article.value, written}});
        entries.push_back(std::move(entry));
    }
    // In the order of the article index, which the entries then extend page by page.
    std::sort(entries.begin(), entries.end(), [](const JournalEntry& a, const JournalEntry& b) {
        return a.articleId < b.articleId;
    });
    journal.addAll(entries);
    transaction.commit();
}

void insertGroupLevel(const Database& db, const QList<CoveredNode>& nodes, int item,
                      const QString& value) {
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
            throw AppError(QStringLiteral(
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
    transaction.commit();
}
