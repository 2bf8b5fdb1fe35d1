/*
 * Turns the tree's selected nodes into SQL conditions and ids: coverCondition matches a leaf by id
 * or a group by its path. coveredIds runs one select per node and keeps each id once, and nodeName
 * names a node for the user.
 */
#include "core/catalog/covered_rows.h"

#include "core/catalog/article_record.h"
#include "core/store/database.h"

#include <QSet>

Condition coverCondition(const CoveredNode& node) {
    if (node.articleId) {
        return {QStringLiteral("ID = ?"), {*node.articleId}};
    }
    return PathCondition(node.path);
}

QString nodeName(const Database& db, const CoveredNode& node) {
    if (!node.articleId) {
        return node.path.join(u'/');
    }
    if (const std::optional<TArtikel> article = loadArticle(db, *node.articleId)) {
        return article->name;
    }
    // value() gives an empty string for an empty path instead of failing.
    return node.path.value(node.path.size() - 1);
}

QList<qint32> coveredIds(const Database& db, const QList<CoveredNode>& nodes) {
    QList<qint32> ids;
    QSet<qint32> seen;
    for (const CoveredNode& node : nodes) {
        const Condition condition = coverCondition(node);
        const QueryResult rows = db.select(
            QStringLiteral("SELECT id FROM artikel WHERE %1").arg(condition.sql), condition.values);
        for (const QVariantList& row : rows.rows) {
            const qint32 id = row.at(0).toInt();
            // seen drops repeats while ids keeps the order in which they were first met.
            if (!seen.contains(id)) {
                seen.insert(id);
                ids << id;
            }
        }
    }
    return ids;
}
