// The result grid's model: a whole query result held in plain memory (no driver cursor stays
// open), shown read-only with the caller's titles.
#pragma once

#include "core/store/database.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

class ArticleListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // columns name the result's columns (the engine may spell them otherwise).
    void setResult(QueryResult result, const QStringList& columns, const QStringList& titles);
    void clear();

    const QStringList& columns() const { return result_.columns; }
    // The titles as set: column names, or what stands in for them (a supplier's name). They
    // are the grid's sort keys; the header shows shownTitle().
    const QStringList& titles() const { return titles_; }
    // A title that is a column's name in the language of the display; column is valid.
    QString shownTitle(int column) const;
    // A column's title, rows untouched.
    void setTitle(int column, const QString& title);
    // The column with this name, compared without regard to case; -1 when there is none.
    int columnIndex(QStringView name) const;
    QString displayText(int row, int column) const;
    QVariant value(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QueryResult result_;
    QStringList titles_;
    // Per column, whether it holds the order list's prices; and each price text as shown, for a
    // list repeats its few prices in thousands of rows.
    QList<bool> priceColumns_;
    mutable QHash<QString, QString> shownPrices_;
};
