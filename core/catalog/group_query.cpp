#include "core/catalog/group_query.h"

#include "core/catalog/group_path.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"

namespace {

QString terminator() {
    return QString::fromUtf16(kTerminator);
}

} // namespace

QStringList rootGroupNames(const Database& db) {
    // The same values in the same order as SELECT DISTINCT over the index artikel_gruppen
    // (each the first of its run in index order), but found by one index seek per top group
    // instead of a walk over every row: start-up then costs the same at any table size.
    const QueryResult result = db.select(
        QStringLiteral("WITH RECURSIVE top(g) AS (SELECT MIN(gruppe0) FROM artikel "
                       "UNION ALL SELECT (SELECT MIN(gruppe0) FROM artikel WHERE gruppe0 > top.g) "
                       "FROM top WHERE top.g IS NOT NULL) "
                       "SELECT g FROM top WHERE g <> ?"),
        {textValue(terminator())});
    QStringList names;
    names.reserve(result.rows.size());
    for (const QVariantList& row : result.rows) {
        names << row.at(0).toString();
    }
    return names;
}

QStringList subgroupNames(const Database& db, const QStringList& path) {
    const qsizetype next = path.size(); // L + 1
    if (path.isEmpty() || next >= kGroupLevels) {
        return {}; // gruppe6 is no group level: it only ever ends a full path
    }
    const QLatin1StringView nextColumn(kGroupColumns[next]);
    // The path restriction compares the groups as the database does everywhere else (letter case
    // ignored), so a group spelled "ABC" in one row and "abc" in another is one node whose
    // subgroups and articles are all reachable; DISTINCT folds their spellings the same way.
    Condition condition = PathCondition(path);
    const QString sql =
        QStringLiteral("SELECT DISTINCT %1 FROM artikel WHERE %2 AND %1 IS NOT NULL AND %1 <> ?")
            .arg(nextColumn, condition.sql);
    condition.values << textValue(terminator());
    QStringList names;
    db.forEachRow(sql, condition.values, [&](const RowView& row) { names << row.text(0); });
    return names;
}

QList<LeafRow> leafRows(const Database& db, const QStringList& path) {
    const qsizetype next = path.size();
    if (path.isEmpty() || next >= kGroupColumnCount) {
        return {};
    }
    const QLatin1StringView nextColumn(kGroupColumns[next]);
    Condition condition = PathCondition(path);
    const QString sql =
        QStringLiteral("SELECT %1, ID, name, bestand FROM artikel WHERE %2 AND %1 = ? "
                       "ORDER BY name")
            .arg(nextColumn, condition.sql);
    condition.values << textValue(terminator());
    QList<LeafRow> leaves;
    QByteArray label; // "name (bestand)", put together in UTF-8 and converted once
    db.forEachRow(sql, condition.values, [&](const RowView& row) {
        if (!row.equals(0, kTerminatorUtf8)) {
            return;
        }
        label.clear();
        row.appendUtf8(2, label);
        label.append(" (");
        row.appendUtf8(3, label); // a NULL stock leaves the parentheses empty
        label.append(')');
        leaves.append({qint32(row.integer(1)), QString::fromUtf8(label)});
    });
    return leaves;
}
