#include "tree/group_query.h"

#include "store/article_columns.h"
#include "store/database.h"
#include "store/group_path.h"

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
    const QueryResult result = db.select(sql, condition.values);

    QStringList names;
    for (const QVariantList& row : result.rows) {
        const QVariant& value = row.at(next);
        if (value.isNull() || value.toString() == terminator()) {
            continue;
        }
        bool samePath = true;
        for (qsizetype level = 0; level < next && samePath; ++level) {
            samePath = row.at(level).toString() == path.at(level);
        }
        if (samePath) {
            names << value.toString();
        }
    }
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
    const QueryResult result = db.select(sql, condition.values);

    QList<LeafRow> leaves;
    leaves.reserve(result.rows.size());
    const QString open = QStringLiteral(" (");
    const QString close = QStringLiteral(")");
    for (const QVariantList& row : result.rows) {
        if (row.at(0).toString() != terminator()) {
            continue;
        }
        leaves.append(
            {row.at(1).toInt(), row.at(2).toString() + open + row.at(3).toString() + close});
    }
    return leaves;
}
