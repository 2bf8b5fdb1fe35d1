#include "gui/frame/main_window.h"

#include "core/catalog/article_lists.h"
#include "core/catalog/article_record.h"
#include "core/catalog/journal.h"
#include "core/catalog/low_stock.h"
#include "core/catalog/stocktake.h"
#include "core/config/program_database.h"
#include "core/config/settings.h"
#include "core/receiving/distributor_code.h"
#include "core/store/article_columns.h"
#include "core/store/errors.h"
#include "gui/backup/backup_restore_dialog.h"
#include "gui/details/details_panel.h"
#include "gui/editing/article_editor.h"
#include "gui/editing/bulk_editor.h"
#include "gui/editing/deletion.h"
#include "gui/frame/low_stock_counter.h"
#include "gui/frame/window_placement.h"
#include "gui/grid/result_grid.h"
#include "gui/history/history_window.h"
#include "gui/history/undo_command.h"
#include "gui/import/csv_import_dialog.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/scan_detector.h"
#include "gui/kit/scan_field.h"
#include "gui/labels/code_scan.h"
#include "gui/labels/label_commands.h"
#include "gui/lists/order_list.h"
#include "gui/lists/order_output.h"
#include "gui/lists/search_dialog.h"
#include "gui/projects/project_list.h"
#include "gui/projects/project_window.h"
#include "gui/receiving/delivery_dialog.h"
#include "gui/receiving/receiving_box.h"
#include "gui/settings/settings_dialog.h"
#include "gui/stocktake/stocktake_window.h"
#include "gui/tree/group_tree.h"
#include "gui/tree/group_tree_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// How long after the start the background work begins: the window is up and painted by then.
constexpr int kBackgroundStartMs = 300;

constexpr int kStatusMessageMs = 15'000;
// How often an active window asks whether another copy changed anything.
constexpr int kForeignCheckMs = 2'000;

const QString kWelcomeText = QStringList{QStringLiteral("Willkommen!"),
                                         QString(),
                                         QStringLiteral("Bitte geben Sie im folgenden Fenster die"),
                                         QStringLiteral("wichtigsten Grundeinstellungen ein."),
                                         QString(),
                                         QStringLiteral("Um bestehende Daten einzufügen, kann die"),
                                         QStringLiteral("kann die Importfunktion unter 'Datei'"),
                                         QStringLiteral("verwendet werden."),
                                         QString(),
                                         QStringLiteral("Viel Spaß mit der Software!")}
                                 .join(u'\n');

const QString kAboutText =
    QStringList{QStringLiteral("Regalwart 1.0"),
                QString(),
                QStringLiteral("Lagerverwaltung für elektronische Bauteile."),
                QStringLiteral("Freeware: kostenlos zu nutzen und weiterzugeben."),
                QString(),
                QStringLiteral("Erstellt mit Qt und SQLite.")}
        .join(u'\n');

// A picture from the desktop's icon theme (its light or dark variant, whichever the desktop
// uses): the first of themeNames that the theme has, or our own, drawn in mid tones that stay
// readable on light and dark palettes.
QIcon toolIcon(const QStringList& themeNames, const QString& ownName) {
    QIcon icon(QStringLiteral(":/icons/%1.svg").arg(ownName));
    for (auto name = themeNames.crbegin(); name != themeNames.crend(); ++name) {
        icon = QIcon::fromTheme(*name, icon);
    }
    return icon;
}

} // namespace

void showToolWindow(QDialog* window) {
    if (!window->isVisible()) {
        window->show();
    }
    window->raise();
    window->activateWindow();
}

TForm1::TForm1(const QString& programFolder, Dialogs& dialogs)
    : programFolder_(programFolder), dialogs_(dialogs), catalog_(database_),
      settings_(programFolder + QStringLiteral("config.ini")),
      backups_(database_, settings_,
               [this](const QString& text) { statusBar()->showMessage(text, kStatusMessageMs); }),
      workbench_{database_, catalog_, dialogs_, settings_, currentArticle_, *this, backups_} {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Regalwart"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/regalwart.svg")));
    setMinimumSize(800, 600);
    buildLayout();
    buildActions();
    buildMenu();
    buildToolBar();
    buildLabelCommands();
    connectGuarded(&catalog_, &Catalog::changed, this, dialogs_, &TForm1::catalogChanged);
    foreignCheck_ = new QTimer(this);
    foreignCheck_->setInterval(kForeignCheckMs);
    connectGuarded(foreignCheck_, &QTimer::timeout, this, dialogs_, [this] {
        if (QApplication::activeWindow() != nullptr) {
            checkForeignChanges();
        }
    });
    guarded(dialogs_, this, [this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::setWindows(TForm2* settings, TForm3* editor, TForm4* search, TForm5* bulk,
                        TForm6* import) {
    settingsDialog_ = settings;
    editor_ = editor;
    search_ = search;
    bulk_ = bulk;
    import_ = import;
    // After the windows' own key previews, so that it sees a scan's Enter before they do.
    scans_ = new ScanDetector(this, [this](QLineEdit*, const QString& code) {
        guarded(dialogs_, this, [this, &code] { takeScanFromWindow(code); });
    });
}

QString TForm1::configPath() const {
    return settings_.configPath();
}

void TForm1::buildLayout() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);

    TreeView1 = new GroupTreeView(splitter);

    auto* panel = new QFrame(splitter);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->setSpacing(0);

    artikel_box = new DetailsPanel(workbench_, panel);
    artikel_box->setFixedHeight(256);
    artikel_box->hide();
    panelLayout->addWidget(artikel_box);

    artikel_grid = new QTableView(panel);
    artikel_grid->setObjectName(QStringLiteral("artikel_grid"));
    artikel_grid->setAccessibleName(QStringLiteral("Artikelliste"));
    // The rows are selected whole: Tab leaves the grid instead of walking its cells.
    artikel_grid->setTabKeyNavigation(false);
    artikel_grid->hide();
    panelLayout->addWidget(artikel_grid, 1);
    panelLayout->addStretch(0);

    splitter->addWidget(TreeView1);
    splitter->addWidget(panel);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({209, 591});

    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(5, 5, 5, 5);
    centralLayout->addWidget(splitter);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // A flat button, so that the count is reached by the keyboard too.
    unter_minimum = new QToolButton(statusBar());
    unter_minimum->setObjectName(QStringLiteral("unter_minimum"));
    unter_minimum->setAutoRaise(true);
    unter_minimum->setToolTip(QStringLiteral("Zeigt die Bestellliste"));
    unter_minimum->setAccessibleName(QStringLiteral("Artikel unter Minimum"));
    unter_minimum->hide();
    statusBar()->addPermanentWidget(unter_minimum);
    connectGuarded(unter_minimum, &QToolButton::clicked, this, dialogs_, &TForm1::ShowOrderList);

    tree_ = new GroupTree(TreeView1, database_, this);
    grid_ = new ResultGrid(workbench_, artikel_grid);

    connectGuarded(TreeView1, &QTreeWidget::itemExpanded, this, dialogs_,
                   &TForm1::TreeView1Expanding);
    connectGuarded(TreeView1, &GroupTreeView::clickedAnywhere, this, dialogs_,
                   &TForm1::TreeView1Click);
    connectGuarded(TreeView1, &GroupTreeView::deletePressed, this, dialogs_,
                   &TForm1::DeleteSelection);
    connectGuarded(TreeView1, &QWidget::customContextMenuRequested, this, dialogs_,
                   &TForm1::TreeView1ContextMenu);
    connectGuarded(artikel_box, &DetailsPanel::editRequested, this, dialogs_,
                   &TForm1::editShownArticle);
    connectGuarded(artikel_box, &DetailsPanel::deleteRequested, this, dialogs_,
                   &TForm1::DeleteSelection);
    connectGuarded(artikel_box, &DetailsPanel::historyRequested, this, dialogs_,
                   &TForm1::showArticleHistory);
}

QAction* TForm1::newAction(const QString& text, const QString& name, void (TForm1::*slot)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    connectGuarded(action, &QAction::triggered, this, dialogs_, slot);
    return action;
}

void TForm1::buildActions() {
    const QKeySequence editKey(Qt::Key_F2);
    actionCreate_ = newAction(QStringLiteral("Erstellen"), QStringLiteral("actionErstellen"),
                              &TForm1::newArticle);
    actionCreate_->setIcon(toolIcon({QStringLiteral("document-new")}, QStringLiteral("erstellen")));
    actionCreate_->setShortcut(QKeySequence::New);
    actionEdit_ = newAction(QStringLiteral("Bearbeiten"), QStringLiteral("actionBearbeiten"),
                            &TForm1::editSelection);
    actionEdit_->setIcon(
        toolIcon({QStringLiteral("document-edit"), QStringLiteral("document-properties")},
                 QStringLiteral("bearbeiten")));
    actionEdit_->setShortcut(editKey);
    actionDelete_ = newAction(QStringLiteral("Löschen"), QStringLiteral("actionLoeschen"),
                              &TForm1::DeleteSelection);
    actionDelete_->setIcon(toolIcon({QStringLiteral("edit-delete")}, QStringLiteral("loeschen")));
    actionSearch_ =
        newAction(QStringLiteral("Suchen"), QStringLiteral("actionSuchen"), &TForm1::showSearch);
    actionSearch_->setIcon(toolIcon({QStringLiteral("edit-find")}, QStringLiteral("suchen")));
    actionSearch_->setShortcut(QKeySequence::Find);
    actionOrder_ = newAction(QStringLiteral("Bestellung"), QStringLiteral("actionBestellungTool"),
                             &TForm1::ShowOrderList);
    actionOrder_->setIcon(
        toolIcon({QStringLiteral("view-list-details"), QStringLiteral("shopping-cart")},
                 QStringLiteral("bestellung")));
    // Actions of the window itself keep their shortcuts when the tool bar is hidden.
    addActions({actionCreate_, actionEdit_, actionDelete_, actionSearch_, actionOrder_});

    // The context menu shows the keys of its commands. The shortcuts of actions that live only
    // in a popup menu never fire, so they do not compete with the window's actions; Delete is
    // the tree's own key.
    treeMenu_ = new QMenu(this);
    treeMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    // A popup has no title of its own: without a name a screen reader announces a nameless menu.
    treeMenu_->setAccessibleName(QStringLiteral("Kontextmenü des Baums"));
    QAction* create =
        newAction(QStringLiteral("&Neu"), QStringLiteral("actionNeu"), &TForm1::newArticle);
    create->setShortcut(QKeySequence::New);
    QAction* edit = newAction(QStringLiteral("&Bearbeiten"),
                              QStringLiteral("actionKontextBearbeiten"), &TForm1::editSelection);
    edit->setShortcut(editKey);
    QAction* remove = newAction(QStringLiteral("&Löschen"), QStringLiteral("actionKontextLoeschen"),
                                &TForm1::DeleteSelection);
    remove->setShortcut(QKeySequence::Delete);
    treeMenu_->addActions({create, edit, remove});
}

void TForm1::buildMenu() {
    // Mnemonics: Alt+D, Alt+B and Alt+? open the three top-level entries.
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->setObjectName(QStringLiteral("menuDatei"));
    file->addAction(newAction(QStringLiteral("&Einstellungen"),
                              QStringLiteral("actionEinstellungen"), &TForm1::openSettings));
    QMenu* import = file->addMenu(QStringLiteral("&Import"));
    import->setObjectName(QStringLiteral("menuImport"));
    import->addAction(
        newAction(QStringLiteral("&CSV"), QStringLiteral("actionCsv"), &TForm1::showImport));
    file->addAction(newAction(QStringLiteral("&Stückliste öffnen…"),
                              QStringLiteral("actionStuecklisteOeffnen"), &TForm1::openPartsList));
    file->addAction(newAction(QStringLiteral("&Projekte"), QStringLiteral("actionProjekte"),
                              &TForm1::showProjects));
    file->addAction(newAction(QStringLiteral("&Lieferung einbuchen…"),
                              QStringLiteral("actionLieferung"), &TForm1::showDelivery));
    QAction* history = newAction(QStringLiteral("&Verlauf"), QStringLiteral("actionVerlauf"),
                                 &TForm1::showHistory);
    history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    file->addAction(history);
    file->addAction(newAction(QStringLiteral("&Sicherung wiederherstellen…"),
                              QStringLiteral("actionSicherungWiederherstellen"),
                              &TForm1::showRestore));
    QAction* refresh = newAction(QStringLiteral("&Aktualisieren"),
                                 QStringLiteral("actionAktualisieren"), &TForm1::refreshNow);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    file->addAction(refresh);
    addAction(refresh);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Beenden"));
    quit->setObjectName(QStringLiteral("actionBeenden"));
    // The platform's key for Quit, or Ctrl+Q, the Linux desktops' key, where the platform names
    // none (as the offscreen one does).
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (quitKeys.isEmpty()) {
        quitKeys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    }
    quit->setShortcuts(quitKeys);
    connect(quit, &QAction::triggered, this, &QWidget::close); // not a handler: Qt's own slot

    // The entry's text names what it would undo; it is read when the menu opens.
    QMenu* editing = menuBar()->addMenu(QStringLiteral("Bearb&eiten"));
    editing->setObjectName(QStringLiteral("menuBearbeiten"));
    actionUndo_ = newAction(QStringLiteral("Rückgängig"), QStringLiteral("actionRueckgaengig"),
                            &TForm1::undoLastChange);
    actionUndo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    editing->addAction(actionUndo_);
    editing->addSeparator();
    editing->addAction(newAction(QStringLiteral("&Inventur…"), QStringLiteral("actionInventur"),
                                 &TForm1::showStocktake));
    editing->addAction(newAction(QStringLiteral("&Nicht gezählt seit…"),
                                 QStringLiteral("actionNichtGezaehlt"), &TForm1::showNotCounted));
    // The window's own, so that the keys also work while no menu was opened.
    addActions({history, actionUndo_});
    connectGuarded(editing, &QMenu::aboutToShow, this, dialogs_, [this] {
        guarded(dialogs_, this, [this] { actionUndo_->setText(undoActionText(database_)); });
    });

    QMenu* order = menuBar()->addMenu(QStringLiteral("&Bestellung"));
    order->setObjectName(QStringLiteral("menuBestellung"));
    order->addAction(newAction(QStringLiteral("Bestell&liste anzeigen"),
                               QStringLiteral("actionBestellung"), &TForm1::ShowOrderList));
    order->addAction(newAction(QStringLiteral("Bestellung &exportieren…"),
                               QStringLiteral("actionBestellungExportieren"),
                               &TForm1::exportOrder));
    order->addAction(newAction(QStringLiteral("Bestellung &drucken…"),
                               QStringLiteral("actionBestellungDrucken"), &TForm1::printOrder));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("menuHilfe"));
    help->addAction(
        newAction(QStringLiteral("&About"), QStringLiteral("actionAbout"), &TForm1::showAbout));
    QAction* version = help->addAction(QStringLiteral("1.0"));
    version->setObjectName(QStringLiteral("actionVersion"));
    version->setEnabled(false);
}

void TForm1::buildToolBar() {
    QToolBar* tools = addToolBar(QStringLiteral("Werkzeuge"));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    tools->setIconSize(QSize(16, 16));
    tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tools->addSeparator();
    tools->addAction(actionCreate_);
    tools->addAction(actionEdit_);
    tools->addAction(actionDelete_);
    tools->addSeparator();
    tools->addAction(actionSearch_);
    tools->addSeparator();
    tools->addAction(actionOrder_);
}

void TForm1::run(void (TForm1::*command)()) {
    guarded(dialogs_, this, [this, command] { (this->*command)(); });
}

void TForm1::FormCreate() {
    const WindowGeometry stored = settings_.windowGeometry();
    placeWindow(*this, stored.left, stored.top, QSize(stored.width, stored.height));

    openProgramDatabase(database_, programFolder_);
    // Said once; the program goes on without a journal.
    if (const QString note = openJournal(database_); !note.isEmpty()) {
        statusBar()->showMessage(note);
    }
    // Without it a stocktake still books; it only keeps no dates.
    openCountedDates(database_);
    catalog_.start();

    grid_->SortColumn = QStringLiteral("ID");
    grid_->SortAscending = true;
}

void TForm1::FormShow() {
    if (settings_.firstUse()) {
        dialogs_.inform(this, QStringLiteral("Info"), kWelcomeText);
        settings_.setFirstUse(false);
        settingsDialog_->exec();
    }
    // A database that could not be opened was reported at creation; the tree then stays empty
    // instead of repeating that message.
    if (database_.isOpen()) {
        tree_->LoadRootGroups();
        foreignCheck_->start();
        // Once the window is up and painted: the count reads the whole table and the day's
        // first backup copies the file; the start need not wait for either.
        QTimer::singleShot(kBackgroundStartMs, this,
                           [this] { guarded(dialogs_, this, [this] { startBackgroundWork(); }); });
    }
}

void TForm1::FormClose() {
    // A window that was never shown has no geometry of its own to keep.
    if (!isVisible()) {
        return;
    }
    settings_.setWindowGeometry({x(), y(), width(), height()});
}

void TForm1::closeEvent(QCloseEvent* event) {
    // An import lets events run between its batches; it ends (or is refused) on its own.
    if (import_ != nullptr && import_->importRunning()) {
        dialogs_.inform(this, QStringLiteral("Information"),
                        QStringLiteral("Ein Import läuft noch. Das Programm kann erst nach "
                                       "seinem Ende geschlossen werden."),
                        MessageIcon::Information);
        event->ignore();
        return;
    }
    if ((editor_ != nullptr && !editor_->mayDiscardInput()) ||
        (bulk_ != nullptr && !bulk_->mayDiscardInput())) {
        event->ignore();
        return;
    }
    // Closing always ends the program, even when the geometry cannot be stored.
    guarded(dialogs_, this, [this] { FormClose(); });
    event->accept();
    QCoreApplication::quit();
}

void TForm1::ShowView(int kind) {
    viewKind_ = kind;
    artikel_box->setVisible(kind == ViewDetails);
    artikel_grid->setVisible(kind == ViewGrid);
}

void TForm1::ShowArticle(qint32 id) {
    artikel_box->ShowArticle(id);
}

void TForm1::OpenList(const ListQuery& query) {
    grid_->OpenList(query);
}

void TForm1::RefreshTree() {
    tree_->RefreshTree();
    updateLowStock();
}

void TForm1::RefreshTreeAndSelect(qint32 articleId, const QStringList& groups) {
    tree_->RefreshTreeAndSelect(articleId, groups);
    updateLowStock();
}

void TForm1::catalogChanged(const CatalogChange& change) {
    guarded(dialogs_, this, [this, &change] {
        tree_->RefreshTree();
        updateLowStock(change);
        if (viewKind_ == ViewDetails && change.covers(currentArticle_.id)) {
            if (loadArticle(database_, currentArticle_.id)) {
                ShowArticle(currentArticle_.id);
                if (change.kind == CatalogChange::Foreign) {
                    showStatus(QStringLiteral("Der Artikel „%1“ wurde an einem anderen "
                                              "Arbeitsplatz geändert.")
                                   .arg(currentArticle_.name));
                }
            } else {
                ShowView(ViewNone);
            }
        }
        if (viewKind_ == ViewGrid) {
            grid_->reload();
        }
        if (editor_ != nullptr) {
            editor_->articlesChanged(change);
        }
        if (project_ != nullptr) {
            project_->articlesChanged(change);
        }
    });
}

void TForm1::checkForeignChanges() {
    guarded(dialogs_, this, [this] { catalog_.checkForeignChanges(); });
}

void TForm1::refreshNow() {
    catalog_.refreshAll();
}

void TForm1::updateLowStock() {
    ++lowStockRequest_;
    if (!database_.isOpen()) {
        unter_minimum->hide();
        return;
    }
    showLowStock(belowMinimumIds(database_));
}

void TForm1::updateLowStock(const CatalogChange& change) {
    if (change.all || !lowStock_ || !database_.isOpen()) {
        updateLowStock();
        return;
    }
    // A count still running on the thread started before this change: its answer is older.
    ++lowStockRequest_;
    showLowStock(belowMinimumAfter(database_, *lowStock_, change.ids));
}

void TForm1::showLowStock(QSet<qint32> ids) {
    unter_minimum->setText(QStringLiteral("%1 Artikel unter Minimum").arg(ids.size()));
    // A screen reader reads the name, not the text: both carry the number.
    unter_minimum->setAccessibleName(unter_minimum->text());
    unter_minimum->show();
    lowStock_ = ids;
    tree_->setBelowMinimum(std::move(ids));
}

void TForm1::requestLowStock() {
    if (!database_.isOpen()) {
        return;
    }
    if (lowStockThread_ == nullptr) {
        lowStockThread_ = std::make_unique<LowStockThread>(programFolder_);
        connectGuarded(lowStockThread_->counter(), &LowStockCounter::counted, this, dialogs_,
                       [this](const QSet<qint32>& ids, quint64 request) {
                           if (request == lowStockRequest_) {
                               showLowStock(ids);
                           }
                       });
        // Told in the status bar, not in a box: closing the box would activate the window
        // again, and with it the next count.
        connectGuarded(lowStockThread_->counter(), &LowStockCounter::failed, this, dialogs_,
                       [this](const QString& message, quint64 request) {
                           if (request == lowStockRequest_) {
                               statusBar()->showMessage(message, kStatusMessageMs);
                           }
                       });
    }
    lowStockThread_->start(++lowStockRequest_);
}

void TForm1::startBackgroundWork() {
    if (backgroundStarted_ || !database_.isOpen()) {
        return;
    }
    backgroundStarted_ = true;
    requestLowStock();
    backups_.daily();
    catalog_.searchIndex().keepUp();
}

bool TForm1::event(QEvent* event) {
    // The first activation comes with the start, before the count's own turn.
    if (event->type() == QEvent::WindowActivate && backgroundStarted_) {
        guarded(dialogs_, this, [this] { catalog_.checkForeignChanges(); });
        requestLowStock();
    }
    return QMainWindow::event(event);
}

QList<CoveredNode> TForm1::selection() const {
    return tree_->selection();
}

void TForm1::TreeView1Expanding(QTreeWidgetItem* node) {
    if (tree_->isRefreshing() || GroupTree::articleId(node).has_value()) {
        return;
    }
    guarded(dialogs_, this, [this, node] { tree_->ExpandGroupNode(node); });
}

void TForm1::TreeView1Click() {
    guarded(dialogs_, this, [this] {
        if (TreeView1->selectedItems().isEmpty() || TreeView1->currentItem() == nullptr) {
            return;
        }
        showNode(TreeView1->currentItem());
    });
}

void TForm1::showNode(const QTreeWidgetItem* node) {
    const QStringList path = GroupTree::path(node);
    for (QString& group : currentArticle_.groups) {
        group.clear();
    }
    if (const std::optional<qint32> id = GroupTree::articleId(node)) {
        ShowArticle(*id);
        for (qsizetype level = 0; level + 1 < path.size() && level < kGroupLevels; ++level) {
            currentArticle_.groups[level] = path.at(level);
        }
        return;
    }
    ShowView(ViewNone);
    for (qsizetype level = 0; level < path.size() && level < kGroupLevels; ++level) {
        currentArticle_.groups[level] = path.at(level);
    }
    OpenList(groupList(path));
    ShowView(ViewGrid);
}

void TForm1::TreeView1ContextMenu(const QPoint& position) {
    // position is in the viewport's coordinates, for the mouse and for the keyboard alike.
    treeMenu_->popup(TreeView1->viewport()->mapToGlobal(position));
}

void TForm1::createArticle(const TArtikel& article) {
    editor_->createArticle(article);
}

void TForm1::newArticle() {
    editor_->createArticle(
        QStringList(currentArticle_.groups.begin(), currentArticle_.groups.end()));
}

void TForm1::editSelection() {
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    if (selected.size() == 1 && GroupTree::articleId(selected.front()).has_value()) {
        // The shown article may be another one than the selected (a Ctrl click that took a
        // node out of the selection leaves it shown): edit the selected one.
        if (*GroupTree::articleId(selected.front()) != currentArticle_.id) {
            showNode(selected.front());
        }
        editor_->editArticle(*GroupTree::articleId(selected.front()));
        return;
    }
    bulk_->startEditing(selection());
}

void TForm1::editShownArticle() {
    editor_->editArticle(currentArticle_.id);
}

void TForm1::DeleteSelection() {
    ::DeleteSelection(workbench_);
}

void TForm1::showSearch() {
    showToolWindow(search_);
}

void TForm1::ShowOrderList() {
    ::ShowOrderList(workbench_);
}

void TForm1::showImport() {
    showToolWindow(import_);
}

void TForm1::openSettings() {
    settingsDialog_->exec();
}

void TForm1::exportOrder() {
    ExportOrder(workbench_);
}

void TForm1::printOrder() {
    PrintOrder(workbench_);
}

void TForm1::showRestore() {
    if (restoreDialog_ == nullptr) {
        restoreDialog_ = new BackupRestoreDialog(workbench_);
    }
    restoreDialog_->startRestoring();
}

void TForm1::showAbout() {
    dialogs_.inform(this, QStringLiteral("Info"), kAboutText);
}

void TForm1::buildLabelCommands() {
    // The scan box: a scanner types the code and Return into it; the focus stays there, so that
    // the next scan follows at once.
    codeBox_ = new QLineEdit(this);
    codeBox_->setObjectName(QStringLiteral("codeBox"));
    codeBox_->setPlaceholderText(QStringLiteral("Code"));
    codeBox_->setAccessibleName(QStringLiteral("Code"));
    codeBox_->setToolTip(QStringLiteral("Code scannen oder eingeben (Strg+L)"));
    codeBox_->setClearButtonEnabled(true);
    codeBox_->setMaximumWidth(220);
    keepScannerControls(codeBox_);
    auto* tools = findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    tools->addSeparator();
    tools->addWidget(codeBox_);
    connectGuarded(codeBox_, &QLineEdit::returnPressed, this, dialogs_, &TForm1::takeCodeBox);

    QAction* focusCode =
        newAction(QStringLiteral("Code"), QStringLiteral("actionCode"), &TForm1::focusCodeBox);
    focusCode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    addAction(focusCode);

    QAction* label =
        newAction(QStringLiteral("&Etikett drucken…"), QStringLiteral("actionKontextEtikett"),
                  &TForm1::printSelectionLabels);
    treeMenu_->addSeparator();
    treeMenu_->addAction(label);

    connectGuarded(artikel_box, &DetailsPanel::labelRequested, this, dialogs_,
                   &TForm1::printShownArticleLabel);
    connectGuarded(artikel_box, &DetailsPanel::placeLabelRequested, this, dialogs_,
                   &TForm1::printShownPlaceLabel);
    connectGuarded(artikel_box, &DetailsPanel::codeEntered, this, dialogs_,
                   [this](const QString& code) {
                       guarded(dialogs_, this, [this, &code] { takeCode(workbench_, code); });
                       // The next scan goes to the scan box, not into the quantity again.
                       codeBox_->setFocus(Qt::OtherFocusReason);
                   });
    connectGuarded(
        grid_, &ResultGrid::labelsRequested, this, dialogs_, [this](const QList<qint32>& ids) {
            guarded(dialogs_, this, [this, &ids] { printArticleLabels(workbench_, ids); });
        });
}

void TForm1::showStatus(const QString& text) {
    statusBar()->showMessage(text, 10000);
}

void TForm1::printSelectionLabels() {
    printArticleLabels(workbench_, coveredIds(database_, selection()));
}

void TForm1::printShownArticleLabel() {
    printArticleLabels(workbench_, {currentArticle_.id});
}

void TForm1::printShownPlaceLabel() {
    printPlaceLabel(workbench_, currentArticle_.lagerort);
}

void TForm1::focusCodeBox() {
    codeBox_->setFocus(Qt::ShortcutFocusReason);
    codeBox_->selectAll();
}

void TForm1::takeCodeBox() {
    const QString code = codeBox_->text();
    codeBox_->clear();
    if (takeBagCode(code)) {
        return;
    }
    takeCode(workbench_, code);
    // Selecting the article's leaf takes the focus to the tree; the next scan goes here too.
    codeBox_->setFocus(Qt::OtherFocusReason);
}

bool TForm1::takeBagCode(const QString& code) {
    // A distributor's bag code books a delivery in; any other code shows what it names.
    const CodeForm form = readDistributorCode(code, settings_.scannerControls()).form;
    if (form != CodeForm::Ecia && form != CodeForm::Qr && form != CodeForm::Unreadable) {
        return false;
    }
    if (receiving_ == nullptr) {
        receiving_ = new ReceivingBox(workbench_);
        coverWithWindowKeys(receiving_);
    }
    receiving_->takeScan(code);
    return true;
}

void TForm1::takeScanFromWindow(const QString& code) {
    if (const QWidget* modal = QApplication::activeModalWidget(); modal != nullptr) {
        // The main window cannot show anything while a modal window waits for its answer.
        showStatus(QStringLiteral("Gescannter Code „%1“ nicht übernommen: Zuerst das Fenster „%2“ "
                                  "schließen.")
                       .arg(code, modal->windowTitle()));
        return;
    }
    if (!takeBagCode(code)) {
        takeCode(workbench_, code);
    }
}

void TForm1::coverWithWindowKeys(QWidget* toolWindow) {
    // A window shortcut works in every window its action was added to: Strg+Z stays this one
    // action, and a text box with the focus keeps its own Strg+Z.
    toolWindow->addAction(actionUndo_);
}

void TForm1::showDelivery() {
    if (delivery_ == nullptr) {
        delivery_ = new DeliveryDialog(workbench_);
    }
    delivery_->startDelivery();
}

void TForm1::showStocktake() {
    if (stocktake_ == nullptr) {
        stocktake_ = new StocktakeWindow(workbench_);
        coverWithWindowKeys(stocktake_);
    }
    stocktake_->startStocktake();
}

void TForm1::showNotCounted() {
    const QLocale german(QLocale::German);
    const QString format = QStringLiteral("dd.MM.yyyy");
    const std::optional<QString> text = dialogs_.inputText(
        this, QStringLiteral("Nicht gezählt seit…"), QStringLiteral("Datum (TT.MM.JJJJ):"),
        german.toString(QDate::currentDate().addYears(-1), format));
    if (!text) {
        return;
    }
    const QDate day = german.toDate(text->trimmed(), format);
    if (!day.isValid()) {
        throw AppError(QStringLiteral("„%1“ ist kein Datum (TT.MM.JJJJ)").arg(*text));
    }
    ShowView(ViewNone);
    OpenList(notCountedSinceList(database_, day));
    ShowView(ViewGrid);
}

void TForm1::showHistory() {
    if (history_ == nullptr) {
        history_ = new HistoryWindow(workbench_, this);
    }
    history_->showAll();
    showToolWindow(history_);
}

void TForm1::openPartsList() {
    const std::optional<QString> path = dialogs_.openFileName(
        this, QStringLiteral("Stückliste öffnen"), QString(),
        QStringLiteral("Stücklisten (*.kicad_sch *.csv *.txt);;Alle Dateien (*)"));
    if (!path) {
        return;
    }
    if (project_ == nullptr) {
        project_ = new ProjectWindow(workbench_, this);
    }
    project_->openPartsList(*path);
    showToolWindow(project_);
    if (projects_ != nullptr && projects_->isVisible()) {
        projects_->reload();
    }
}

void TForm1::showProjects() {
    if (projects_ == nullptr) {
        projects_ = new ProjectList(
            workbench_,
            [this](qint64 id) {
                if (project_ == nullptr) {
                    project_ = new ProjectWindow(workbench_, this);
                }
                project_->openProject(id);
                showToolWindow(project_);
            },
            this);
    }
    projects_->reload();
    showToolWindow(projects_);
}

void TForm1::showArticleHistory() {
    if (history_ == nullptr) {
        history_ = new HistoryWindow(workbench_, this);
    }
    history_->showArticle(currentArticle_.id, currentArticle_.name);
    showToolWindow(history_);
}

void TForm1::undoLastChange() {
    if (undoing_) {
        return;
    }
    const QScopedValueRollback undoing(undoing_, true);
    const QString text = undoActionText(database_);
    bool changed = false;
    {
        // The undo's report comes before the windows show its outcome.
        const Catalog::Hold hold(catalog_);
        changed = UndoLastChange(workbench_);
    }
    actionUndo_->setText(undoActionText(database_));
    if (changed) {
        statusBar()->showMessage(QStringLiteral("Erledigt – ") + text, 10000);
    }
}
