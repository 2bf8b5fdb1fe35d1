/*
 * Sets up the group tree as a single-column, non-editable view with extended selection and a
 * custom context menu, and turns input into signals: a left-button release becomes
 * clickedAnywhere, and Delete becomes deletePressed instead of reaching the base class. Every drag
 * stage is ignored.
 */
#include "tree/group_tree_view.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>

GroupTreeView::GroupTreeView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setAcceptDrops(false);
    setIndentation(19);
    setMouseTracking(true); // hot tracking
    setUniformRowHeights(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAccessibleName(QStringLiteral("Gruppen"));
}

void GroupTreeView::mouseReleaseEvent(QMouseEvent* event) {
    // The base call runs first so listeners see the selection this click produced.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        Q_EMIT clickedAnywhere();
    }
}

void GroupTreeView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        Q_EMIT deletePressed();
        // Accepting and returning keeps QTreeWidget from also handling Delete.
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// An ignored enter refuses the drag before it can reach move or drop.
void GroupTreeView::dragEnterEvent(QDragEnterEvent* event) {
    event->ignore();
}

void GroupTreeView::dragMoveEvent(QDragMoveEvent* event) {
    event->ignore();
}

void GroupTreeView::dropEvent(QDropEvent* event) {
    event->ignore();
}
