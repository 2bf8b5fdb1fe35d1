// The tree widget of the main window (TreeView1): a QTreeWidget that reports every finished left
// click, wherever it lands (also on an expand mark), and the Delete key, and refuses drops. Return,
// and a key that moves the selection to another node, count as a click on the current node; the
// Menu key and Shift+F10 open the context menu at the current node.
#pragma once

#include <QTreeWidget>

class GroupTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit GroupTreeView(QWidget* parent);

Q_SIGNALS:
    // After the view has applied the click's selection change, on Return, or after a key moved
    // the selection to another node.
    void clickedAnywhere();
    // The Delete key, with or without modifier keys.
    void deletePressed();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // customContextMenuRequested at the current node, in the viewport's coordinates.
    void requestMenuAtCurrentNode();
};
