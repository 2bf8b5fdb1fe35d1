/*
 * Deletes articles, each call in one transaction. deleteCovered handles one node at a time: when
 * the journal is active it first records every covered row in full, then deletes the rows. The
 * seen set is shared across nodes, so a row covered by both a group and its own leaf gets one
 * entry. deleteArticlesById deletes by id through one prepared statement, drops those ids' prices
 * and can remove one journal entry before it commits.
 */
#include "core/catalog/deletion.h"

#include "core/catalog/journal.h"
#include "core/catalog/prices.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/transaction.h"

#include <unordered_set>
#include <vector>

namespace {

// The columns are listed in kArticleColumns order, so column i of each row lines up with
// kArticleColumns[i].
QString allColumns() {
    QStringList columns;
    for (const char* column : kArticleColumns) {
        columns << QString::fromLatin1(column);
    }
    return columns.join(u',');
}

// One Deleted entry per row the condition covers (each row once), before the delete.
void journalDeletion(const Database& db, JournalWriter& journal, const Condition& condition,
                     std::unordered_set<qint64>& seen) {
    std::vector<JournalEntry> entries;
    db.forEachRow(
        QStringLiteral("SELECT %1 FROM artikel WHERE %2").arg(allColumns(), condition.sql),
        condition.values, [&](const RowView& row) {
            // The id is read from column 0 and the name from column 8, which ties this to the
            // order of kArticleColumns.
            const qint64 id = row.integer(0);
            if (!seen.insert(id).second) {
                return;
            }
            QList<std::pair<QString, StoredValue>> values;
            for (std::size_t i = 0; i < kArticleColumns.size(); ++i) {
                const int column = int(i);
                // A NULL column is kept as an empty StoredValue, and every other value as its
                // text.
                values.append({QString::fromLatin1(kArticleColumns[i]),
                               row.isNull(column) ? StoredValue() : StoredValue(row.text(column))});
            }
            JournalEntry entry;
            entry.articleId = id;
            entry.articleName = row.text(8);
            entry.oldRow = rowJson(values);
            entries.push_back(std::move(entry));
        });
    // Written after the rows are read: a statement run during another's rows is prepared anew.
    journal.addAll(entries);
}

} // namespace

void deleteCovered(Database& db, const QList<CoveredNode>& nodes) {
    Transaction transaction(db);
    JournalWriter journal(db, JournalKind::Deleted);
    std::unordered_set<qint64> seen;
    for (const CoveredNode& node : nodes) {
        const Condition condition = coverCondition(node);
        // The rows must be journaled before the DELETE, because afterwards they can no longer be
        // read.
        if (journal.active()) {
            journalDeletion(db, journal, condition, seen);
        }
        db.execute(QStringLiteral("DELETE FROM artikel WHERE %1").arg(condition.sql),
                   condition.values);
    }
    transaction.commit();
}

int deleteArticlesById(Database& db, const std::vector<qint64>& ids,
                       std::optional<qint64> withdrawnEntry) {
    // With nothing to delete and no entry to remove, it returns 0 without opening a transaction.
    if (ids.empty() && !withdrawnEntry) {
        return 0;
    }
    Transaction transaction(db);
    PreparedStatement statement = db.prepare(QStringLiteral("DELETE FROM artikel WHERE id = ?"));
    int deleted = 0;
    for (const qint64 id : ids) {
        // Each execute adds the rows it removed, so an id without a row adds 0.
        deleted += statement.execute({id});
    }
    // The rows never come back (no journal entry restores them): nor do their prices.
    forgetPricesOf(db, ids);
    if (withdrawnEntry) {
        removeJournalEntry(db, *withdrawnEntry);
    }
    transaction.commit();
    return deleted;
}
