/*
 * Replaces every row of artikel with the rows of a backup database file, which stays attached
 * read-only as sicherung for the length of one call. Before the current rows are deleted,
 * restoredDifferences compares both tables. It builds one journal entry per article the restore
 * alters, so the restore is journaled under a head entry naming the backup. backupArticleCount
 * uses the same attachment only to count the backup's rows.
 */
#include "core/catalog/article_restore.h"

#include "core/catalog/journal.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/transaction.h"

#include <QStringList>
#include <QUrl>

#include <string_view>
#include <vector>

namespace {

// The backup, attached read-only for as long as the object lives. ATTACH and DETACH must run
// outside a transaction.
class AttachedBackup {
public:
    // The path becomes a file URI with mode=ro so the backup is opened read-only, and it is bound
    // as a parameter instead of being pasted into the SQL.
    AttachedBackup(Database& db, const QString& path) : db_(db) {
        QUrl url = QUrl::fromLocalFile(path);
        url.setQuery(QStringLiteral("mode=ro"));
        db_.execute(QStringLiteral("ATTACH DATABASE ? AS sicherung"),
                    {textValue(url.toString(QUrl::FullyEncoded))});
    }
    // Runs when the object leaves scope, also when the caller leaves by an exception; a destructor
    // must not throw, so a failing DETACH is swallowed.
    ~AttachedBackup() {
        try {
            db_.execute(QStringLiteral("DETACH DATABASE sicherung"));
        } catch (...) {
            // Detaching fails only on a connection that is gone already.
        }
    }
    // Not copyable, since each copy's destructor would detach the same database again.
    AttachedBackup(const AttachedBackup&) = delete;
    AttachedBackup& operator=(const AttachedBackup&) = delete;

private:
    Database& db_;
};

QString columnList(const QString& prefix = QString()) {
    // With prefix "a." each column becomes "a.<column>", in kArticleColumns order, which is the
    // order every row index below relies on.
    QStringList columns;
    for (const char* column : kArticleColumns) {
        columns << prefix + QString::fromLatin1(column);
    }
    return columns.join(QStringLiteral(", "));
}

constexpr int kColumnCount = int(kArticleColumns.size());
constexpr int kNameColumn = 8;
// Row positions follow kArticleColumns, so the build stops here if name moves from index 8.
static_assert(std::string_view(kArticleColumns[kNameColumn]) == "name");

StoredValue valueAt(const RowView& row, int column) {
    // NULL stays an empty StoredValue, told apart from an empty text.
    return row.isNull(column) ? StoredValue() : StoredValue(row.text(column));
}

// One entry per article that the restore changes, read before the current rows go: a row
// that differs names the columns with their value now and the backup's; a row missing from
// the backup keeps the whole row (as a deletion does); a row only the backup holds lists every
// column from nothing, its id included, which tells it from a changed row when it is undone.
std::vector<JournalEntry> restoredDifferences(const Database& db) {
    std::vector<JournalEntry> entries;
    QStringList differs;
    for (const char* column : kArticleColumns) {
        const QString name = QString::fromLatin1(column);
        // One term per column, ORed, so a row is picked when any column differs; integer columns
        // are compared as integers.
        differs << db.differsExactly(QStringLiteral("a.") + name, QStringLiteral("b.") + name,
                                     isIntegerColumn(name));
    }
    // A row holds the current columns at 0 … N-1, the backup's id at N and the backup's columns
    // from N+1. A NULL at N means the LEFT JOIN found no backup row.
    db.forEachRow(
        QStringLiteral("SELECT %1, b.id, %2 FROM main.artikel a LEFT JOIN sicherung.artikel b "
                       "ON b.id = a.id WHERE b.id IS NULL OR %3 ORDER BY a.id")
            .arg(columnList(QStringLiteral("a.")), columnList(QStringLiteral("b.")),
                 differs.join(QStringLiteral(" OR "))),
        {}, [&](const RowView& row) {
            JournalEntry entry;
            entry.articleId = row.integer(0);
            if (row.isNull(kColumnCount)) {
                entry.articleName = row.text(kNameColumn);
                QList<std::pair<QString, StoredValue>> oldRow;
                for (int i = 0; i < kColumnCount; ++i) {
                    oldRow.append({QString::fromLatin1(kArticleColumns[i]), valueAt(row, i)});
                }
                entry.oldRow = rowJson(oldRow);
            } else {
                entry.articleName = row.text(kColumnCount + 1 + kNameColumn);
                QList<ColumnChange> changes;
                // Starts at 1: column 0, read as the id, is equal on both sides through the join.
                for (int i = 1; i < kColumnCount; ++i) {
                    const StoredValue now = valueAt(row, i);
                    const StoredValue restored = valueAt(row, kColumnCount + 1 + i);
                    if (now != restored) {
                        changes.append({QString::fromLatin1(kArticleColumns[i]), now, restored});
                    }
                }
                entry.changes = changesJson(changes);
            }
            entries.push_back(entry);
        });
    // Rows only the backup holds; every column, id included, goes from an empty value to the
    // backup's.
    db.forEachRow(
        QStringLiteral("SELECT %1 FROM sicherung.artikel b WHERE NOT EXISTS (SELECT 1 "
                       "FROM main.artikel a WHERE a.id = b.id) ORDER BY b.id")
            .arg(columnList(QStringLiteral("b."))),
        {}, [&](const RowView& row) {
            JournalEntry entry;
            entry.articleId = row.integer(0);
            entry.articleName = row.text(kNameColumn);
            QList<ColumnChange> changes;
            for (int i = 0; i < kColumnCount; ++i) {
                changes.append({QString::fromLatin1(kArticleColumns[i]), {}, valueAt(row, i)});
            }
            entry.changes = changesJson(changes);
            entries.push_back(entry);
        });
    return entries;
}

} // namespace

qint64 backupArticleCount(Database& db, const QString& backupPath) {
    const AttachedBackup attached(db, backupPath);
    const QueryResult result = db.select(QStringLiteral("SELECT count(*) FROM sicherung.artikel"));
    // The count is read while attached; the backup is detached when attached leaves scope.
    return result.rows.isEmpty() ? 0 : result.rows.front().value(0).toLongLong();
}

void restoreArticles(Database& db, const QString& backupPath) {
    // Declared before the transaction, so it is destroyed after it: ATTACH and DETACH both run
    // outside the transaction.
    const AttachedBackup attached(db, backupPath);
    const QString columns = columnList();
    Transaction transaction(db);
    // Read before the DELETE, which removes the current rows these entries describe.
    const std::vector<JournalEntry> differences = restoredDifferences(db);
    db.execute(QStringLiteral("DELETE FROM main.artikel"));
    db.execute(
        QStringLiteral("INSERT INTO main.artikel (%1) SELECT %1 FROM sicherung.artikel ORDER BY id")
            .arg(columns));
    JournalWriter journal(db, JournalKind::Restored);
    JournalEntry head;
    head.fileName = backupPath;
    // The head entry names the backup file; the differences follow as the action's entries, in the
    // same transaction as the rows.
    journal.add(head);
    journal.addAll(differences);
    transaction.commit();
}
