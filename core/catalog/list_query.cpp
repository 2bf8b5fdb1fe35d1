#include "core/catalog/list_query.h"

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
