/*
 * Holds a whole query result in memory and serves it read-only to a table view. setResult swaps in
 * a new result inside a model reset, records for each column whether it holds order-list prices,
 * and pads the titles with column names. displayText turns each distinct price text into its
 * display form once and keeps it in a mutable cache. headerData numbers the rows from 1 and passes
 * each column title through shownTitle, which translates only titles that are a known column's own
 * name.
 */
#include "gui/grid/article_list_model.h"

#include "core/catalog/article_lists.h"
#include "core/text/money.h"

#include <QCoreApplication>

#include <array>
#include <utility>

namespace {

// The titles that name a column of the lists (artikel's columns and the order list's own);
// a title that is data, such as a supplier's name over its order numbers, is shown as it is.
constexpr std::array kColumnTitles{
    QT_TRANSLATE_NOOP("ArticleListModel", "Name"),
    QT_TRANSLATE_NOOP("ArticleListModel", "Beschreibung"),
    QT_TRANSLATE_NOOP("ArticleListModel", "Bauform"),
    QT_TRANSLATE_NOOP("ArticleListModel", "Lagerort"),
    QT_TRANSLATE_NOOP("ArticleListModel", "Bestand"),
    QT_TRANSLATE_NOOP("ArticleListModel", "Minimum"),
    QT_TRANSLATE_NOOP("ArticleListModel", "Bestellung"),
    QT_TRANSLATE_NOOP("ArticleListModel", "Datenblatt"),
    QT_TRANSLATE_NOOP("ArticleListModel", "ID"),
    QT_TRANSLATE_NOOP("ArticleListModel", "bestellt"),
    QT_TRANSLATE_NOOP("ArticleListModel", "Stand"),
};

} // namespace

// The model reset makes views drop every index into the old rows before the result is replaced;
// shownPrices_ is emptied with each new result, so it holds only the texts of the current one.
void ArticleListModel::setResult(QueryResult result, const QStringList& columns,
                                 const QStringList& titles) {
    beginResetModel();
    result_ = std::move(result);
    // Empty columns keep the names the result came with; clear() passes all-empty arguments and
    // relies on this.
    if (!columns.isEmpty()) {
        result_.columns = columns;
    }
    titles_ = titles;
    priceColumns_.clear();
    for (const QString& column : std::as_const(result_.columns)) {
        priceColumns_ << isOrderPriceColumn(column);
    }
    shownPrices_.clear();
    // Missing titles fall back to the column names.
    for (qsizetype i = titles_.size(); i < result_.columns.size(); ++i) {
        titles_ << result_.columns.at(i);
    }
    endResetModel();
}

void ArticleListModel::setTitle(int column, const QString& title) {
    // Nothing is emitted for a column outside the titles or for an unchanged title, so callers may
    // pass the current name freely.
    if (column >= 0 && column < titles_.size() && titles_.at(column) != title) {
        titles_[column] = title;
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    }
}

void ArticleListModel::clear() {
    // Going through setResult also resets the views and empties the price flags and the price
    // cache.
    setResult({}, {}, {});
}

int ArticleListModel::columnIndex(QStringView name) const {
    // Linear scan in column order; with two names that differ only in case, the first one wins.
    for (qsizetype i = 0; i < result_.columns.size(); ++i) {
        if (name.compare(result_.columns.at(i), Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

QVariant ArticleListModel::value(int row, int column) const {
    // No range check of its own: row and column must lie inside the result.
    return result_.rows.at(row).at(column);
}

QString ArticleListModel::displayText(int row, int column) const {
    QString text = value(row, column).toString();
    // The order list's prices come as "<currency> <millionths>", shown in the display's form.
    if (text.isEmpty() || !priceColumns_.value(column)) {
        return text;
    }
    // The cache key is the raw cell text, so each distinct price is parsed and formatted once
    // however many rows repeat it.
    auto shown = shownPrices_.constFind(text);
    if (shown == shownPrices_.cend()) {
        const auto price = orderPriceOfText(text);
        // A text that does not parse as a price is cached as itself, so it is not parsed again on
        // the next paint.
        shown = shownPrices_.insert(
            text, price ? displayUnitPrice(price->first) + u' ' + price->second : text);
    }
    return *shown;
}

int ArticleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(result_.rows.size());
}

int ArticleListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(result_.columns.size());
}

QVariant ArticleListModel::data(const QModelIndex& index, int role) const {
    // The tool tip is the whole text, for cells cut off at the column's width.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    return displayText(index.row(), index.column());
}

QVariant ArticleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Row headers are numbered from 1: section 0 shows 1.
        return section + 1;
    }
    // Sections past the titles get no header text.
    return section < titles_.size() ? shownTitle(section) : QVariant();
}

Qt::ItemFlags ArticleListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Translation only happens when the title equals the column's own name, ignoring case, so a
// supplier's name over its order-number column is shown untouched.
QString ArticleListModel::shownTitle(int column) const {
    const QString title = titles_.value(column);
    if (column >= result_.columns.size() ||
        title.compare(result_.columns.at(column), Qt::CaseInsensitive) != 0) {
        return title;
    }
    // The match ignores case and the translation is looked up under the known spelling, so a title
    // "bestand" is translated as "Bestand".
    for (const char* known : kColumnTitles) {
        if (title.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
            return QCoreApplication::translate("ArticleListModel", known);
        }
    }
    return title;
}
