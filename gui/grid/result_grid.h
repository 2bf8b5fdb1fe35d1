// The result grid of the main window (artikel_grid): the list query that the tree, the search
// and the order list open, column widths sized to the content, the hidden ID column, sorting by
// a click on a column title, the jump to an article on double click or Return, and a context
// menu for the selected rows ("Etikett drucken…"). A column is
// never wider than the grid can show beside the next one; its cells' tool tips hold the full text.
// Order-number columns titled with the supplier names (the order list) follow a change of a name,
// so that a click on the title still sorts by that supplier's numbers.
// Under a group's list, the footer shows the group's stock value (stock_value.h), read again with
// the list and when the currency setting changes.
#pragma once

#include "core/catalog/list_query.h"
#include "core/config/settings.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class ArticleListModel;
class QAction;
class QLabel;
class QMenu;
class QTableView;
struct Workbench;

class ResultGrid : public QObject {
    Q_OBJECT

public:
    // footer: the line under the grid, shown only under a group's list.
    ResultGrid(Workbench& bench, QTableView* view, QLabel* footer);

    // Makes query the list's base, without sort, runs it, sizes the columns and hides ID.
    void OpenList(const ListQuery& query);
    // Runs the list again in its order, after a change: the selected rows and the scroll position
    // stay where their articles still are.
    void reload();
    void AutoSizeColumns();
    // Whether the list has a footer to show (a group's list); the frame shows it with the grid.
    bool hasFooter() const { return base_.group.has_value(); }

    // The sort state lives as long as the main window and survives new lists.
    QString SortColumn;
    bool SortAscending = false;

    const ArticleListModel& model() const { return *model_; }
    // The ids of the selected rows, top to bottom.
    QList<qint32> selectedIds() const;

Q_SIGNALS:
    void labelsRequested(const QList<qint32>& ids);
    // "Bestellung stornieren…" on rows of the order list.
    void cancelOrderRequested(const QList<qint32>& ids);

protected:
    // Return (or Enter) on a row jumps to its article, as a double click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void artikel_gridTitleClick(int column);
    void artikel_gridDblClick();
    void contextMenu(const QPoint& position);
    void run(std::optional<ListOrder> order);
    void settingChanged(Settings::Key key);
    void showStockValue();
    // No column grows wider than this: the grid's visible width less room for the next column.
    int widestColumn() const;

    Workbench& bench_;
    QTableView* view_;
    QLabel* footer_;
    ArticleListModel* model_;
    ListQuery base_;
    std::optional<ListOrder> order_;
    // For suppliers 1 to 3, the base list's column titled with the supplier's name; -1 for none.
    std::array<int, 3> supplierColumns_{-1, -1, -1};
    QMenu* menu_ = nullptr;
    QAction* cancelOrder_ = nullptr;
};
