// A list for the result grid: its columns, the rest of the statement with its bound values, and
// the titles. The statement's select list and the grid's column names come from the same
// columns, so the titles read as the statement writes them whatever the engine reports.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct ListColumn {
    QString name;       // as the grid names it: "Name", "ID", "Bestellung"
    QString expression; // empty: the column of that name; otherwise computed, e.g. "a - b"
};

struct ListQuery {
    QList<ListColumn> columns;
    QString from; // "FROM artikel WHERE …", without ORDER BY: the grid sorts by itself
    QVariantList values;
    QStringList titles; // empty, or shorter than columns: the column names stand in

    QString sql() const;
    QStringList columnNames() const;
};

// Columns that are plain columns of artikel, by name.
QList<ListColumn> listColumns(const QStringList& names);
