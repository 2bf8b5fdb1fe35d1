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
    QStringList columns;
    for (qsizetype level = 0; level <= next; ++level) {
        columns << QString::fromLatin1(kGroupColumns[level]);
    }
    // The path restriction keeps a superset of the rows that the exact comparison below
    // accepts (the database compares without regard to case), so the result is the same as
    // filtering all distinct combinations, but costs only the size of the group.
    Condition condition = PathCondition(path);
    const QString nextColumn = columns.back();
    const QString sql =
        QStringLiteral("SELECT DISTINCT %1 FROM artikel WHERE %2 AND %3 IS NOT NULL AND %3 <> ?")
            .arg(columns.join(QStringLiteral(", ")), condition.sql, nextColumn);
    condition.values << textValue(terminator());
    QList<QByteArray> exactPath;
    exactPath.reserve(next);
    for (const QString& name : path) {
        exactPath << name.toUtf8();
    }
    QStringList names;
    db.forEachRow(sql, condition.values, [&](const RowView& row) {
        if (row.isNull(int(next)) || row.equals(int(next), kTerminatorUtf8)) {
            return;
        }
        for (qsizetype level = 0; level < next; ++level) {
            if (!row.equals(int(level), exactPath.at(level))) {
                return;
            }
        }
        names << row.text(int(next));
    });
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
