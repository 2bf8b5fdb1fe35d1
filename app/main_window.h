// The main window (TForm1): the group tree on the left, the details box or the result grid on
// the right, the menu bar and the status bar. It owns the database connection, the tree and
// CurrentArticle, wires its controls to handlers and hands the work to the rooms that own it.
#pragma once

#include "store/article.h"
#include "store/database.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class Dialogs;
class GroupTree;
class QGroupBox;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class TForm2;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    enum ViewKind { ViewNone = 0, ViewDetails = 1, ViewGrid = 2 };

    // Runs the creation steps: geometry from config.ini, then the database connection.
    TForm1(const QString& programFolder, Dialogs& dialogs);
    ~TForm1() override;

    void setSettingsDialog(TForm2* settings) { settings_ = settings; }

    // Runs before the window first appears: the welcome and the settings dialog on first use,
    // then the top groups.
    void FormShow();

    void ShowView(int kind);
    int viewKind() const { return viewKind_; }

    GroupTree& tree() { return *tree_; }
    const Database& database() const { return database_; }
    Dialogs& dialogs() { return dialogs_; }
    TArtikel& currentArticle() { return currentArticle_; }
    QString configPath() const;

    const QString& sortColumn() const { return sortColumn_; }
    bool sortAscending() const { return sortAscending_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void TreeView1Expanding(QTreeWidgetItem* node);
    void openSettings();

    void buildLayout();
    void buildMenu();

    QString programFolder_;
    Dialogs& dialogs_;
    Database database_;
    TArtikel currentArticle_;
    TForm2* settings_ = nullptr;
    int viewKind_ = ViewNone;
    QString sortColumn_;
    bool sortAscending_ = false;

    QTreeWidget* TreeView1 = nullptr;
    QGroupBox* artikel_box = nullptr;
    QTableView* artikel_grid = nullptr;
    GroupTree* tree_ = nullptr;
};
