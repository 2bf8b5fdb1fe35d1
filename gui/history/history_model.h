// The list model of the history window: the journal's entries under a filter and a sort,
// newest first unless sorted otherwise. It counts the entries once and reads them a page at a
// time as the view asks for rows, so that opening it over a long journal reads only the rows in
// sight.
#pragma once

#include "core/catalog/history_query.h"

#include <QAbstractTableModel>

#include <map>

class Database;

class HistoryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr qint64 kPageRows = 200;

    explicit HistoryModel(const Database& db, QObject* parent = nullptr);

    // Counts the entries anew; the pages are read again when shown. Throws AppError.
    void setQuery(const HistoryFilter& filter, const HistorySort& sort);
    const HistoryFilter& filter() const { return filter_; }
    const HistorySort& sortOrder() const { return sort_; }
    // The entry of a row (read when needed); null when its page cannot be read.
    const HistoryRow* entry(int row) const;
    // The number of pages read since the last setQuery, for tests of what opening reads.
    int pagesRead() const { return pagesRead_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Database& db_;
    HistoryFilter filter_;
    HistorySort sort_;
    qint64 count_ = 0;
    mutable std::map<qint64, QList<HistoryRow>> pages_;
    mutable int pagesRead_ = 0;
};
