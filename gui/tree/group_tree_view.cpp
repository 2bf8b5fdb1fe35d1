#include "gui/tree/group_tree_view.h"

#include <QContextMenuEvent>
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
    setAccessibleName(tr("Gruppen"));
}

bool GroupTreeView::event(QEvent* event) {
    // A context menu asked for from the keyboard (the platform turns the Menu key into one)
    // belongs to the current node, not to wherever the mouse pointer rests.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        requestMenuAtCurrentNode();
        event->accept();
        return true;
    }
    return QTreeWidget::event(event);
}

void GroupTreeView::requestMenuAtCurrentNode() {
    QPoint position;
    if (const QTreeWidgetItem* node = currentItem()) {
        const QRect rect = visualItemRect(node);
        if (rect.intersects(viewport()->rect())) {
            position = QPoint(rect.left() + rect.height(), rect.bottom());
        }
    }
    Q_EMIT customContextMenuRequested(position);
}

void GroupTreeView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        Q_EMIT clickedAnywhere();
    }
}

void GroupTreeView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        Q_EMIT deletePressed();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentItem() != nullptr) {
        Q_EMIT clickedAnywhere();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        requestMenuAtCurrentNode();
        event->accept();
        return;
    }
    // A key that moves the current node (arrows, pages, type-ahead) shows it as a click does, so
    // that the details and lists always match the selection the commands act on. A node moved
    // to without being selected (Ctrl with an arrow) is not shown.
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    if (after != nullptr && after != before && after->isSelected()) {
        Q_EMIT clickedAnywhere();
    }
}

void GroupTreeView::dragEnterEvent(QDragEnterEvent* event) {
    event->ignore();
}

void GroupTreeView::dragMoveEvent(QDragMoveEvent* event) {
    event->ignore();
}

void GroupTreeView::dropEvent(QDropEvent* event) {
    event->ignore();
}
