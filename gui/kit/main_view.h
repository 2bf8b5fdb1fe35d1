// What the windows ask of the main view: which side shows (details, list or nothing), an
// article's details, a list in the result grid, an article selected in the tree, and the tree's
// selection. The frame's main window implements it; every other window reaches the
// main view only through this interface, with direct calls that stay inside the caller's guard.
#pragma once

#include "core/catalog/covered_rows.h"

#include <QList>
#include <QStringList>

class QWidget;
struct ListQuery;
struct TArtikel;

class MainView {
public:
    enum ViewKind { ViewNone = 0, ViewDetails = 1, ViewGrid = 2 };

    virtual void ShowView(int kind) = 0;
    // Loads the article into the current-article record and shows its details.
    virtual void ShowArticle(qint32 id) = 0;
    // Makes query the result grid's list (the grid is not shown by this).
    virtual void OpenList(const ListQuery& query) = 0;
    // Rebuilds the tree (as the frame does after every change), opens the given path (groups[j]
    // at level j) and selects the article, whatever is selected now. A jump, not a refresh: the
    // frame refreshes by itself after every change.
    virtual void RefreshTreeAndSelect(qint32 articleId, const QStringList& groups) = 0;
    // Opens the article editor for a new article filled in with these values (it writes nothing
    // until the user saves).
    virtual void createArticle(const TArtikel& article) = 0;
    // The tree's selected nodes in their selection order.
    virtual QList<CoveredNode> selection() const = 0;
    // A short message in the status bar, for outcomes that must not stop the user with a box.
    virtual void showStatus(const QString& text) = 0;
    // The main window as the owner of boxes and the parent of tool windows.
    virtual QWidget* mainWidget() = 0;

protected:
    ~MainView() = default;
};
