/*
 * Turns a ListQuery into its SELECT statement, with computed columns aliased to their grid names.
 * It runs the statement with an optional ORDER BY whose column is checked against the artikel
 * column table, then applies the query's completion step.
 */
#include "core/catalog/list_query.h"

#include "core/store/article_columns.h"
#include "core/store/database.h"

// A computed column gives "a - b AS Name" and a plain one just its name; the from text follows
// unchanged.
QString ListQuery::sql() const {
    QStringList select;
    for (const ListColumn& column : columns) {
        select << (column.expression.isEmpty()
                       ? column.name
                       : QStringLiteral("%1 AS %2").arg(column.expression, column.name));
    }
    return QStringLiteral("SELECT %1 %2").arg(select.join(QStringLiteral(", ")), from);
}

QStringList ListQuery::columnNames() const {
    QStringList names;
    for (const ListColumn& column : columns) {
        names << column.name;
    }
    return names;
}

QList<ListColumn> listColumns(const QStringList& names) {
    QList<ListColumn> columns;
    for (const QString& name : names) {
        columns.append({name, QString()});
    }
    return columns;
}

// Returns the spelling from kArticleColumns, not the key itself, so only text from that table
// reaches the ORDER BY that readList pastes into the statement.
std::optional<QLatin1StringView> sortColumn(const QString& key) {
    for (const char* column : kArticleColumns) {
        if (key.compare(QLatin1StringView(column), Qt::CaseInsensitive) == 0) {
            return QLatin1StringView(column);
        }
    }
    return std::nullopt;
}

// complete runs after the rows are read and sorted, so whatever it fills in sits in the final row
// order.
QueryResult readList(const Database& db, const ListQuery& query, std::optional<ListOrder> order) {
    QString sql = query.sql();
    if (order) {
        sql += QStringLiteral(" ORDER BY %1 %2")
                   .arg(order->column,
                        order->ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    }
    QueryResult result = db.select(sql, query.values);
    if (query.complete) {
        query.complete(db, result);
    }
    return result;
}
