/*
 * Serves the journal as a five-column table. setQuery counts the entries for a filter and a sort;
 * entry reads the kPageRows-row page that holds a requested row and keeps it in pages_. rowCount
 * answers from count_ and data goes through entry, so the view reads only the pages it paints. The
 * cache is mutable because reads happen inside const calls from the view. It is dropped whole by
 * setQuery, or when it reaches kPagesKept pages.
 */
#include "gui/history/history_model.h"

#include "core/store/errors.h"
#include "core/text/display.h"

#include <limits>

namespace {

// With kPageRows at 200, 50 pages keep at most 10,000 rows in memory before the cache is emptied.
constexpr std::size_t kPagesKept = 50;

const char* const kTitles[] = {
    QT_TRANSLATE_NOOP("HistoryModel", "Zeit"), QT_TRANSLATE_NOOP("HistoryModel", "Arbeitsplatz"),
    QT_TRANSLATE_NOOP("HistoryModel", "Art"), QT_TRANSLATE_NOOP("HistoryModel", "Artikel"),
    QT_TRANSLATE_NOOP("HistoryModel", "Änderung")};

} // namespace

HistoryModel::HistoryModel(const Database& db, QObject* parent)
    : QAbstractTableModel(parent), db_(db) {}

void HistoryModel::setQuery(const HistoryFilter& filter, const HistorySort& sort) {
    // Counting runs before beginResetModel, so a count that throws leaves the model, its filter
    // and its pages unchanged.
    const qint64 count = countHistory(db_, filter);
    beginResetModel();
    filter_ = filter;
    sort_ = sort;
    count_ = count;
    pages_.clear();
    pagesRead_ = 0;
    endResetModel();
}

const HistoryRow* HistoryModel::entry(int row) const {
    if (row < 0 || row >= count_) {
        return nullptr;
    }
    // For example, row 450 lies on page 2 (450 / 200), at index 450 − 400 = 50 within it.
    const qint64 page = row / kPageRows;
    auto found = pages_.find(page);
    if (found == pages_.end()) {
        // The cache is emptied whole rather than trimmed, so after the fiftieth page the page
        // being read is the only one kept.
        if (pages_.size() >= kPagesKept) {
            pages_.clear();
        }
        // Painting asks for rows; a failing read shows empty cells rather than leaving the
        // event loop with an exception.
        try {
            found =
                pages_.emplace(page, readHistory(db_, filter_, sort_, page * kPageRows, kPageRows))
                    .first;
            // Only reads that succeed are counted.
            ++pagesRead_;
        } catch (const AppError&) {
            return nullptr;
        }
    }
    const qint64 index = row - page * kPageRows;
    // A page shorter than kPageRows, as when entries are fewer than counted, gives null for the
    // rows past its end.
    return index < found->second.size() ? &found->second.at(index) : nullptr;
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    // Counts beyond int's range are clamped, since Qt's row counts are int.
    return int(std::min<qint64>(count_, std::numeric_limits<int>::max()));
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::size(kTitles));
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    const HistoryRow* row = entry(index.row());
    if (row == nullptr) {
        return {};
    }
    switch (index.column()) {
    case 0:
        return displayDateTime(row->time);
    case 1:
        return row->workstation;
    case 2:
        return journalKindCaption(row->kind);
    case 3:
        return row->article;
    case 4:
        return row->change;
    default:
        return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= int(std::size(kTitles))) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The titles are stored untranslated through QT_TRANSLATE_NOOP and translated here on each
    // call.
    return tr(kTitles[section]);
}
