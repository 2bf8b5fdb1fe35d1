/*
 * Ties a QTableView, a footer label and an ArticleListModel into the main window's list. OpenList
 * stores the base query and finds the columns titled with supplier names; run reads the list from
 * the database in an optional order, fills the model, hides the ID column and sizes the columns.
 * reload reads the list again in the stored order and puts the selection, the current row and both
 * scroll positions back by article id. Header clicks toggle the stored sort and rerun; setting
 * changes refresh the footer and the supplier titles. Return, double click and the context menu
 * act on rows through their ID column; each handler runs through the guard helpers with the
 * workbench's dialogs.
 */
#include "gui/grid/result_grid.h"

#include "core/catalog/stock_value.h"
#include "core/config/settings.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "gui/grid/article_list_model.h"
#include "gui/grid/text_widths.h"
#include "gui/kit/guard.h"
#include "gui/kit/jump_to_article.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

// Pixels added to every measured title and cell text when sizing a column.
constexpr int kPadding = 10;
// What a column that would fill the grid leaves free, so that the next one is still seen.
constexpr int kRoomForNextColumn = 80;
// The narrowest limit, for a grid that is not laid out yet.
constexpr int kNarrowestLimit = 120;

} // namespace

// The grid and its model are children of the view and go away with it.
ResultGrid::ResultGrid(Workbench& bench, QTableView* view, QLabel* footer)
    : QObject(view), bench_(bench), view_(view), footer_(footer),
      model_(new ArticleListModel(view)) {
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows (Ctrl, Shift) for the context menu's commands; Return still jumps to the
    // current row.
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting is done by the database through run() with a ListOrder; the view itself never
    // reorders rows, and a header click only reaches artikel_gridTitleClick.
    view_->setSortingEnabled(false);
    view_->setWordWrap(false);
    // Cells drawn without optional shaping and kerning can be sized by adding up character
    // widths, a fraction of the cost of laying out thousands of texts one by one.
    view_->setFont(TextWidths::withoutShaping(view_->font()));
    view_->verticalHeader()->hide();
    // Rows are a fixed height taken from the shaping-free font set just above, plus 4 pixels.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QFont titleFont = view_->horizontalHeader()->font();
    titleFont.setPixelSize(11);
    view_->horizontalHeader()->setFont(titleFont);
    // Clickable sections emit sectionClicked, which drives sorting; highlighting is off so a
    // selection does not mark titles.
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    connectGuarded(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, bench_.dialogs,
                   &ResultGrid::artikel_gridTitleClick);
    connectGuarded(view_, &QTableView::doubleClicked, this, bench_.dialogs,
                   &ResultGrid::artikel_gridDblClick);
    // Needed so Return reaches eventFilter before the view's own key handling.
    view_->installEventFilter(this);
    // Keeps the footer and the supplier-named titles current when those settings change.
    connectGuarded(&bench_.settings, &Settings::changed, this, bench_.dialogs,
                   &ResultGrid::settingChanged, bench_.view.mainWidget());

    menu_ = new QMenu(view_);
    menu_->setObjectName(QStringLiteral("gridMenu"));
    menu_->setAccessibleName(tr("Kontextmenü der Liste"));
    QAction* label = menu_->addAction(tr("&Etikett drucken…"));
    label->setObjectName(QStringLiteral("actionGridEtikett"));
    connectGuarded(label, &QAction::triggered, this, bench_.dialogs,
                   [this] { Q_EMIT labelsRequested(selectedIds()); });
    cancelOrder_ = menu_->addAction(tr("Bestellung &stornieren…"));
    cancelOrder_->setObjectName(QStringLiteral("actionGridBestellungStornieren"));
    connectGuarded(cancelOrder_, &QAction::triggered, this, bench_.dialogs,
                   [this] { Q_EMIT cancelOrderRequested(selectedIds()); });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(view_, &QWidget::customContextMenuRequested, this, bench_.dialogs,
                   &ResultGrid::contextMenu);
}

QList<qint32> ResultGrid::selectedIds() const {
    // The ID column is hidden but still in the model, so ids are read from it; a list without one
    // yields no ids.
    const int idColumn = model_->columnIndex(u"ID");
    if (idColumn < 0) {
        return {};
    }
    QList<int> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows()) {
        rows << index.row();
    }
    // Sorted because selectedRows follows the order of selecting: rows selected as 7 then 2 give
    // the ids of row 2, then row 7.
    std::sort(rows.begin(), rows.end());
    QList<qint32> ids;
    for (const int row : rows) {
        ids << model_->value(row, idColumn).toInt();
    }
    return ids;
}

void ResultGrid::contextMenu(const QPoint& position) {
    // Only the order list knows what is on order.
    cancelOrder_->setVisible(model_->columnIndex(u"Bestellt") >= 0);
    // position is in the viewport's coordinates, for the mouse and for the keyboard alike.
    menu_->popup(view_->viewport()->mapToGlobal(position));
}

bool ResultGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            artikel_gridDblClick();
            // Consumed, so the view does not also move the current row.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Each new list drops the stored order: run gets no order and the sort indicator is hidden, while
// SortColumn and SortAscending stay.
void ResultGrid::OpenList(const ListQuery& query) {
    base_ = query;
    const QStringList columns = base_.columnNames();
    for (int supplier = 1; supplier <= 3; ++supplier) {
        const qsizetype column =
            columns.indexOf(QString::fromLatin1(kOrderNumberColumns[std::size_t(supplier - 1)]));
        // A supplier's column counts only when its title equals the supplier's current name: if
        // supplier 2's order-number column is at index 5 and titles[5] equals supplierName(2),
        // supplierColumns_[1] becomes 5, otherwise -1.
        const bool titled = column >= 0 && column < base_.titles.size() &&
                            base_.titles.at(column) == bench_.settings.supplierName(supplier);
        supplierColumns_[std::size_t(supplier - 1)] = titled ? int(column) : -1;
    }
    view_->horizontalHeader()->setSortIndicatorShown(false);
    run(std::nullopt);
    showStockValue();
}

void ResultGrid::reload() {
    // Selection, current article and scroll positions are captured by article id before the model
    // is cleared, since row numbers may change.
    const QList<qint32> selected = selectedIds();
    const qint32 current =
        view_->currentIndex().isValid()
            ? model_->value(view_->currentIndex().row(), model_->columnIndex(u"ID")).toInt()
            : 0;
    const int scrolled = view_->verticalScrollBar()->value();
    const int scrolledAcross = view_->horizontalScrollBar()->value();
    model_->clear();
    model_->setResult(readList(bench_.database, base_, order_), base_.columnNames(), base_.titles);
    showStockValue();
    const int idColumn = model_->columnIndex(u"ID");
    // Without any selection, nothing is reselected and the current row is not restored either.
    if (idColumn >= 0 && !selected.isEmpty()) {
        QItemSelection rows;
        for (int row = 0; row < model_->rowCount(); ++row) {
            const qint32 id = model_->value(row, idColumn).toInt();
            // Rows are matched by id, so an article that moved is selected again at its new row
            // and one that left the list drops out.
            if (selected.contains(id)) {
                rows.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
            }
            if (id == current) {
                // NoUpdate moves the current row without touching the selection built in rows.
                view_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                                         QItemSelectionModel::NoUpdate);
            }
        }
        view_->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    }
    // The scroll bars clamp a restored value that exceeds the new list's range.
    view_->verticalScrollBar()->setValue(scrolled);
    view_->horizontalScrollBar()->setValue(scrolledAcross);
}

void ResultGrid::showStockValue() {
    if (!base_.group) {
        footer_->clear();
        footer_->hide();
        return;
    }
    const CurrencyRates rates = currencyRates(bench_.settings.currency());
    footer_->setText(stockValueText(groupStockValue(bench_.database, *base_.group, rates), rates));
    // A hidden grid keeps its footer hidden too; the frame shows the footer with the grid through
    // hasFooter().
    footer_->setVisible(!view_->isHidden());
}

void ResultGrid::run(std::optional<ListOrder> order) {
    // The order is stored so that reload() reads the list again in it.
    order_ = order;
    model_->clear();
    QueryResult result = readList(bench_.database, base_, order);
    model_->setResult(std::move(result), base_.columnNames(), base_.titles);
    const int idColumn = model_->columnIndex(u"ID");
    for (int column = 0; column < model_->columnCount(); ++column) {
        // Every column but ID is shown again, so a column hidden in an earlier list does not stay
        // hidden.
        view_->setColumnHidden(column, column == idColumn);
    }
    AutoSizeColumns();
}

int ResultGrid::widestColumn() const {
    // The grid is often hidden while a list is opened, with the size it had when last shown (or
    // none yet); it fills its panel once shown.
    const QWidget* panel = view_->parentWidget();
    const int gridWidth = panel != nullptr && panel->layout() != nullptr
                              ? panel->layout()->contentsRect().width()
                              : view_->width();
    // Example: a layout 900 wide, a frame of 1 and a 16-pixel scroll bar leave 882, so no column
    // exceeds 802; below 200 the limit stays at 120.
    const int area = gridWidth - 2 * view_->frameWidth() -
                     view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    return std::max(kNarrowestLimit, area - kRoomForNextColumn);
}

void ResultGrid::AutoSizeColumns() {
    const int widest = widestColumn();
    const QFontMetrics titleMetrics(view_->horizontalHeader()->font());
    TextWidths cellWidths(view_->font());
    const int columns = model_->columnCount();
    const int rows = model_->rowCount();
    // Lists repeat their texts (packages, locations, stocks): measure each text once.
    QHash<QString, int> measured;
    for (int column = 0; column < columns; ++column) {
        // A hidden column (ID) shows nothing; its thousands of distinct numbers were most of
        // the measuring.
        if (view_->isColumnHidden(column)) {
            continue;
        }
        // Example: a title 40 wide starts at 50; a widest cell of 130 raises it to 140; with a
        // limit of 802 the column gets 140.
        int width = titleMetrics.horizontalAdvance(model_->shownTitle(column)) + kPadding;
        for (int row = 0; row < rows; ++row) {
            // Cells are measured without leading and trailing blanks.
            const QString text = model_->displayText(row, column).trimmed();
            auto found = measured.constFind(text);
            if (found == measured.constEnd()) {
                found = measured.insert(text, cellWidths.width(text));
            }
            width = std::max(width, *found + kPadding);
        }
        if (width > 0) {
            view_->setColumnWidth(column, std::min(width, widest));
        }
    }
}

void ResultGrid::settingChanged(Settings::Key key) {
    if (key == Settings::Key::Currency) {
        showStockValue();
    }
    // A supplier's rename updates base_'s titles as well as the model, so reload() and later title
    // clicks see the new name; the columns are sized again because the title's width changed.
    for (int supplier = 1; supplier <= 3; ++supplier) {
        const int column = supplierColumns_[std::size_t(supplier - 1)];
        if (key != Settings::supplierKey(supplier) || column < 0) {
            continue;
        }
        const QString name = bench_.settings.supplierName(supplier);
        base_.titles[column] = name;
        model_->setTitle(column, name);
        AutoSizeColumns();
    }
}

void ResultGrid::artikel_gridTitleClick(int column) {
    guarded(bench_.dialogs, bench_.view.mainWidget(), [this, column] {
        QString key = model_->titles().value(column);
        // The loop does not stop at the first match: when two suppliers share a name, the
        // higher-numbered supplier's column wins.
        for (int supplier = 1; supplier <= 3; ++supplier) {
            if (key == bench_.settings.supplierName(supplier)) {
                key = QString::fromLatin1(kOrderNumberColumns[supplier - 1]);
            }
        }
        // The "Bestellung" column does not sort and leaves the sort state untouched.
        if (key == QStringLiteral("Bestellung")) {
            return;
        }
        // Clicking the sorted title again flips the direction; a new title starts ascending.
        if (key == SortColumn) {
            SortAscending = !SortAscending;
        } else {
            SortColumn = key;
            SortAscending = true;
        }
        const std::optional<QLatin1StringView> sortBy = sortColumn(SortColumn);
        // When sortColumn rejects the key, nothing is read again, but SortColumn and SortAscending
        // already hold the click.
        if (!sortBy) {
            return;
        }
        // The grid is switched out of view while the list is read and sized, and switched back
        // after the sort indicator is set.
        bench_.view.ShowView(MainView::ViewNone);
        run(ListOrder{*sortBy, SortAscending});
        view_->horizontalHeader()->setSortIndicator(column, SortAscending ? Qt::AscendingOrder
                                                                          : Qt::DescendingOrder);
        view_->horizontalHeader()->setSortIndicatorShown(true);
        bench_.view.ShowView(MainView::ViewGrid);
    });
}

void ResultGrid::artikel_gridDblClick() {
    guarded(bench_.dialogs, bench_.view.mainWidget(), [this] {
        // Acts on the current row, not on the double-clicked index, so Return and the mouse share
        // this path.
        const QModelIndex current = view_->currentIndex();
        if (model_->rowCount() == 0 || !current.isValid()) {
            return;
        }
        const int idColumn = model_->columnIndex(u"ID");
        if (idColumn < 0) {
            return;
        }
        const qint32 id = model_->value(current.row(), idColumn).toInt();
        jumpToArticle(bench_, id);
    });
}
