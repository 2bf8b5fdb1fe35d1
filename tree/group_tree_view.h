// The tree widget of the main window (TreeView1): a QTreeWidget that reports every finished left
// click, wherever it lands (also on an expand mark), and the Delete key, and refuses drops.
#pragma once

#include <QTreeWidget>

class GroupTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit GroupTreeView(QWidget* parent);

Q_SIGNALS:
    // After the view has applied the click's selection change.
    void clickedAnywhere();
    // The Delete key, with or without modifier keys.
    void deletePressed();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
