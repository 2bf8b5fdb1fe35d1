// A list for the result grid: its columns, the rest of the statement with its bound values, and
// the titles. The statement's select list and the grid's column names come from the same
// columns, so the titles read as the statement writes them whatever the engine reports.
#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class Database;
struct QueryResult;

struct ListColumn {
    QString name;       // as the grid names it: "Name", "ID", "Bestellung"
    QString expression; // empty: the column of that name; otherwise computed, e.g. "a - b"
};

struct ListQuery {
    QList<ListColumn> columns;
    QString from; // "FROM artikel WHERE …", without ORDER BY: the grid sorts by itself
    QVariantList values;
    QStringList titles; // empty, or shorter than columns: the column names stand in
    // Run on the rows the statement read, for values it does not compute itself (the order
    // list's prices, chosen from breaks read in one statement for the whole list). Empty: none.
    std::function<void(const Database&, QueryResult&)> complete = nullptr;
    // The group whose articles the list holds (groupList()); none for other lists.
    std::optional<QStringList> group = std::nullopt;

    QString sql() const;
    QStringList columnNames() const;
};

// Columns that are plain columns of artikel, by name.
QList<ListColumn> listColumns(const QStringList& names);

// The column of artikel that a sort key names, compared without regard to case and spelled as
// the constant table spells it; nothing for any other key.
std::optional<QLatin1StringView> sortColumn(const QString& key);

struct ListOrder {
    QLatin1StringView column; // from sortColumn()
    bool ascending = true;
};

// The list's rows, in the database's order or sorted by one column of artikel.
QueryResult readList(const Database& db, const ListQuery& query,
                     std::optional<ListOrder> order = std::nullopt);
