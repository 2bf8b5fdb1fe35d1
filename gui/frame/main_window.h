// The main window (TForm1): the group tree on the left, the details box or the result grid on
// the right, the menu bar, the tool bar and the tree's context menu, built from the commands the
// rooms registered. It owns the database connection, the settings, the tree, CurrentArticle and
// the grid, forwards every change to the windows that listen, and is the main view the other
// windows report to through the workbench it hands them.
#pragma once

#include "core/catalog/article.h"
#include "core/catalog/catalog.h"
#include "core/config/settings.h"
#include "core/store/database.h"
#include "gui/kit/automatic_backup.h"
#include "gui/kit/catalog_listeners.h"
#include "gui/kit/command_registry.h"
#include "gui/kit/main_view.h"
#include "gui/kit/tool_windows.h"
#include "gui/kit/workbench.h"

#include <QMainWindow>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class DetailsPanel;
class Dialogs;
class GroupTree;
class LowStockThread;
class GroupTreeView;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QTimer;
class QToolButton;
class QTreeWidgetItem;
class ResultGrid;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class ScanDetector;
struct ListQuery;

class TForm1 : public QMainWindow, public MainView {
    Q_OBJECT

public:
    // Runs the creation steps: geometry from config.ini, then the database connection.
    TForm1(const QString& programFolder, Dialogs& dialogs);
    ~TForm1() override;

    // The other windows, created after this one. A scan typed into one of their text boxes comes
    // to the scan box's handling from then on.
    void setWindows(TForm2* settings, TForm3* editor, TForm4* search, TForm5* bulk, TForm6* import);

    // Runs before the window first appears: the welcome and the settings dialog on first use,
    // then the top groups.
    void FormShow();

    // Catches scans typed into the windows' text boxes; tests set its clock.
    ScanDetector& scanDetector() { return *scans_; }

    // The main view the windows report to.
    void ShowView(int kind) override;
    int viewKind() const { return viewKind_; }
    void ShowArticle(qint32 id) override;
    void OpenList(const ListQuery& query) override;
    // The tree rebuilt with its open groups and selection kept, and the low-stock count.
    void RefreshTree();
    void RefreshTreeAndSelect(qint32 articleId, const QStringList& groups) override;
    void createArticle(const TArtikel& article) override;
    QList<CoveredNode> selection() const override;
    QWidget* mainWidget() override { return this; }
    void showStatus(const QString& text) override;

    // The commands the rooms registered (Program registers them before setWindows builds the
    // menus from them).
    CommandRegistry& commands() { return commands_; }
    // The frame's own commands, and forwards to the rooms' commands under the names the
    // program's documents give them; each runs inside the caller's guard.
    void newArticle();
    void editSelection();
    void DeleteSelection();
    void showSearch();
    void ShowOrderList();
    void showImport();
    void openSettings();
    void showAbout();
    void showHistory();
    void undoLastChange();
    // The scan box: Strg+L puts the focus there; Return takes its code.
    void focusCodeBox();
    void takeCodeBox();
    // A scanner typed code into a text box of one of the program's windows (ScanDetector).
    void takeScanFromWindow(const QString& code);

    // The status bar's count of articles below their minimum, read again from the database.
    void updateLowStock();
    // The same after a change of some articles: only these are read again, when the count is
    // known.
    void updateLowStock(const CatalogChange& change);
    // The same on the counter's own thread and connection; the label follows when it is done,
    // unless a count on the window's connection came in between.
    void requestLowStock();
    // The count of low stock and the day's first backup, each on a thread of its own; a short
    // while after the start, or at once when called (tests and benchmarks call it to have them
    // before their own work). Only the first call does anything.
    void startBackgroundWork();
    // What the frame does after every change, its own or another copy's: the tree rebuilt (open
    // groups and selection kept), the details panel and the result grid read again where they
    // show what changed, the low-stock count; then every registered listener is told.
    void catalogChanged(const CatalogChange& change);
    // Asks the catalog whether another copy changed anything (on activation and every two
    // seconds while one of the program's windows is active).
    void checkForeignChanges();
    // F5, Datei → Aktualisieren: everything read again at once.
    void refreshNow();
    Catalog& catalog() { return catalog_; }
    // The count and the tree's red marks for these articles below their minimum.
    void showLowStock(QSet<qint32> ids);
    AutomaticBackup& backups() { return backups_; }

    GroupTree& tree() { return *tree_; }
    GroupTreeView& treeView() { return *TreeView1; }
    ResultGrid& grid() { return *grid_; }
    Database& database() { return database_; }
    Dialogs& dialogs() { return dialogs_; }
    TArtikel& currentArticle() { return currentArticle_; }
    Settings& settings() { return settings_; }
    // What every other window is built with.
    Workbench& workbench() { return workbench_; }
    QString configPath() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Activation reads the low-stock count again: another workstation may have booked.
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void TreeView1Click();
    // Shows the node as a click does: an article's details, or a group's list; the node's path
    // becomes the group context of a new article.
    void showNode(const QTreeWidgetItem* node);
    void TreeView1Expanding(QTreeWidgetItem* node);
    void TreeView1ContextMenu(const QPoint& position);

    void buildLayout();
    void buildCodeBox();
    // The commands of the main window's own command table.
    void registerFrameCommands();
    // The menus, the tool bar and the context menu from the registered commands.
    void buildCommands();

    Dialogs& dialogs_;
    Database database_;
    Catalog catalog_;
    Settings settings_;
    TArtikel currentArticle_;
    AutomaticBackup backups_;
    bool backgroundStarted_ = false;
    QTimer* foreignCheck_ = nullptr;
    CommandRegistry commands_;
    CatalogListeners listeners_;
    ToolWindows windows_;
    Workbench workbench_;
    int viewKind_ = ViewNone;

    TForm2* settingsDialog_ = nullptr;
    TForm3* editor_ = nullptr;
    TForm4* search_ = nullptr;
    TForm5* bulk_ = nullptr;
    TForm6* import_ = nullptr;

    GroupTreeView* TreeView1 = nullptr;
    DetailsPanel* artikel_box = nullptr;
    QTableView* artikel_grid = nullptr;
    QLabel* lagerwert = nullptr; // the grid's footer: a group's stock value
    GroupTree* tree_ = nullptr;
    ResultGrid* grid_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    QToolButton* unter_minimum = nullptr;
    std::unique_ptr<LowStockThread> lowStockThread_;
    quint64 lowStockRequest_ = 0;          // the count the label waits for
    std::optional<QSet<qint32>> lowStock_; // the articles the label counts, once known

    QLineEdit* codeBox_ = nullptr;
    ScanDetector* scans_ = nullptr;
};
