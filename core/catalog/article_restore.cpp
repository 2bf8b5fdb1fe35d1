#include "core/catalog/article_restore.h"

#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/transaction.h"

#include <QStringList>
#include <QUrl>

namespace {

// The backup, attached read-only for as long as the object lives. ATTACH and DETACH must run
// outside a transaction.
class AttachedBackup {
public:
    AttachedBackup(Database& db, const QString& path) : db_(db) {
        QUrl url = QUrl::fromLocalFile(path);
        url.setQuery(QStringLiteral("mode=ro"));
        db_.execute(QStringLiteral("ATTACH DATABASE ? AS sicherung"),
                    {textValue(url.toString(QUrl::FullyEncoded))});
    }
    ~AttachedBackup() {
        try {
            db_.execute(QStringLiteral("DETACH DATABASE sicherung"));
        } catch (...) {
            // Detaching fails only on a connection that is gone already.
        }
    }
    AttachedBackup(const AttachedBackup&) = delete;
    AttachedBackup& operator=(const AttachedBackup&) = delete;

private:
    Database& db_;
};

QString columnList() {
    QStringList columns;
    for (const char* column : kArticleColumns) {
        columns << QString::fromLatin1(column);
    }
    return columns.join(QStringLiteral(", "));
}

} // namespace

qint64 backupArticleCount(Database& db, const QString& backupPath) {
    const AttachedBackup attached(db, backupPath);
    const QueryResult result = db.select(QStringLiteral("SELECT count(*) FROM sicherung.artikel"));
    return result.rows.isEmpty() ? 0 : result.rows.front().value(0).toLongLong();
}

void restoreArticles(Database& db, const QString& backupPath) {
    const AttachedBackup attached(db, backupPath);
    const QString columns = columnList();
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM artikel"));
    db.execute(
        QStringLiteral("INSERT INTO artikel (%1) SELECT %1 FROM sicherung.artikel ORDER BY id")
            .arg(columns));
    transaction.commit();
}
