#include "gui/frame/main_window.h"

#include "core/catalog/article_lists.h"
#include "core/catalog/article_record.h"
#include "core/catalog/kicad_parts.h"
#include "core/catalog/low_stock.h"
#include "core/catalog/open_orders.h"
#include "core/catalog/prices.h"
#include "core/config/program_database.h"
#include "core/config/settings.h"
#include "core/config/version.h"
#include "core/stocktake/stocktake.h"
#include "core/store/errors.h"
#include "gui/details/details_panel.h"
#include "gui/editing/article_editor.h"
#include "gui/editing/bulk_editor.h"
#include "gui/editing/deletion.h"
#include "gui/frame/low_stock_counter.h"
#include "gui/grid/result_grid.h"
#include "gui/import/csv_import_dialog.h"
#include "gui/kit/catalog_listener.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/scan_detector.h"
#include "gui/kit/scan_field.h"
#include "gui/kit/window_placement.h"
#include "gui/labels/code_scan.h"
#include "gui/labels/label_commands.h"
#include "gui/lists/order_output.h"
#include "gui/lists/search_dialog.h"
#include "gui/receiving/receiving_commands.h"
#include "gui/settings/settings_dialog.h"
#include "gui/tree/group_tree.h"
#include "gui/tree/group_tree_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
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

} // namespace

TForm1::TForm1(const QString& programFolder, Dialogs& dialogs)
    : dialogs_(dialogs), catalog_(database_),
      settings_(programFolder + QStringLiteral("config.ini")),
      backups_(database_, settings_,
               [this](const QString& text) { statusBar()->showMessage(text, kStatusMessageMs); }),
      workbench_{database_, catalog_, dialogs_,   settings_, currentArticle_,
                 *this,     backups_, listeners_, windows_} {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Regalwart"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/regalwart.svg")));
    setMinimumSize(800, 600);
    buildLayout();
    buildCodeBox();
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
    registerFrameCommands();
    buildCommands();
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
    artikel_grid->setAccessibleName(tr("Artikelliste"));
    // The rows are selected whole: Tab leaves the grid instead of walking its cells.
    artikel_grid->setTabKeyNavigation(false);
    artikel_grid->hide();
    panelLayout->addWidget(artikel_grid, 1);
    lagerwert = new QLabel(panel);
    lagerwert->setObjectName(QStringLiteral("lagerwert"));
    lagerwert->setAccessibleName(tr("Lagerwert der Gruppe"));
    lagerwert->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lagerwert->setContentsMargins(4, 2, 4, 2);
    lagerwert->hide();
    panelLayout->addWidget(lagerwert);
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
    unter_minimum->setToolTip(tr("Zeigt die Bestellliste"));
    unter_minimum->setAccessibleName(tr("Artikel unter Minimum"));
    unter_minimum->hide();
    statusBar()->addPermanentWidget(unter_minimum);
    connectGuarded(unter_minimum, &QToolButton::clicked, this, dialogs_, &TForm1::ShowOrderList);

    tree_ = new GroupTree(TreeView1, database_, this);
    grid_ = new ResultGrid(workbench_, artikel_grid, lagerwert);

    connectGuarded(TreeView1, &QTreeWidget::itemExpanded, this, dialogs_,
                   &TForm1::TreeView1Expanding);
    connectGuarded(TreeView1, &GroupTreeView::clickedAnywhere, this, dialogs_,
                   &TForm1::TreeView1Click);
    connectGuarded(TreeView1, &GroupTreeView::deletePressed, this, dialogs_,
                   &TForm1::DeleteSelection);
    connectGuarded(TreeView1, &QWidget::customContextMenuRequested, this, dialogs_,
                   &TForm1::TreeView1ContextMenu);
    connectGuarded(artikel_box, &DetailsPanel::deleteRequested, this, dialogs_,
                   &TForm1::DeleteSelection);
}

void TForm1::registerFrameCommands() {
    // Mnemonics: Alt+D, Alt+E, Alt+B and Alt+? open the four top-level entries (in English
    // Alt+F, Alt+E, Alt+O and Alt+H).
    commands_.addMenu({CommandRegistry::kFileMenu, CommandRegistry::kMenuBar, 10, tr("&Datei"),
                       QStringLiteral("menuDatei")});
    commands_.addMenu({CommandRegistry::kImportMenu, CommandRegistry::kFileMenu, 20, tr("&Import"),
                       QStringLiteral("menuImport")});
    commands_.addMenu({CommandRegistry::kEditMenu, CommandRegistry::kMenuBar, 20, tr("Bearb&eiten"),
                       QStringLiteral("menuBearbeiten")});
    commands_.addMenu({CommandRegistry::kOrderMenu, CommandRegistry::kMenuBar, 30,
                       tr("&Bestellung"), QStringLiteral("menuBestellung")});
    commands_.addMenu({CommandRegistry::kHelpMenu, CommandRegistry::kMenuBar, 40, tr("&?"),
                       QStringLiteral("menuHilfe")});

    commands_.add({.id = QStringLiteral("frame.settings"),
                   .where = CommandRegistry::kFileMenu,
                   .place = 10,
                   .text = tr("&Einstellungen"),
                   .objectName = QStringLiteral("actionEinstellungen"),
                   .handler = [this] {
                       openSettings();
                   }});
    commands_.add({.id = QStringLiteral("frame.importCsv"),
                   .where = CommandRegistry::kImportMenu,
                   .place = 10,
                   .text = tr("&CSV"),
                   .objectName = QStringLiteral("actionCsv"),
                   .handler = [this] {
                       showImport();
                   }});
    commands_.add({.id = QStringLiteral("frame.refresh"),
                   .where = CommandRegistry::kFileMenu,
                   .place = 80,
                   .text = tr("&Aktualisieren"),
                   .objectName = QStringLiteral("actionAktualisieren"),
                   .shortcuts = {QKeySequence(Qt::Key_F5)},
                   .windowKey = true,
                   .handler = [this] {
                       refreshNow();
                   }});
    // The platform's key for Quit, or Ctrl+Q, the Linux desktops' key, where the platform names
    // none (as the offscreen one does).
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (quitKeys.isEmpty()) {
        quitKeys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    }
    commands_.add({.id = QStringLiteral("frame.quit"),
                   .where = CommandRegistry::kFileMenu,
                   .place = 100,
                   .text = tr("&Beenden"),
                   .objectName = QStringLiteral("actionBeenden"),
                   .shortcuts = quitKeys,
                   .handler = [this] {
                       close();
                   }});
    commands_.add({.id = QStringLiteral("frame.about"),
                   .where = CommandRegistry::kHelpMenu,
                   .place = 10,
                   .text = tr("&About"),
                   .objectName = QStringLiteral("actionAbout"),
                   .handler = [this] {
                       showAbout();
                   }});
    commands_.add({.id = QStringLiteral("frame.version"),
                   .where = CommandRegistry::kHelpMenu,
                   .place = 20,
                   .text = kProgramVersion.toString(),
                   .objectName = QStringLiteral("actionVersion"),
                   .enabledWhen = [] {
                       return false;
                   }});

    // The tool bar's actions are the window's own: they keep their keys when it is hidden.
    const QKeySequence editKey(Qt::Key_F2);
    commands_.add(
        {.id = QStringLiteral("frame.create"),
         .where = CommandRegistry::kToolBar,
         .place = 100,
         .text = tr("Erstellen"),
         .objectName = QStringLiteral("actionErstellen"),
         .shortcuts = {QKeySequence(QKeySequence::New)},
         .windowKey = true,
         .icon = commandIcon({QStringLiteral("document-new")}, QStringLiteral("erstellen")),
         .handler = [this] {
             newArticle();
         }});
    commands_.add({.id = QStringLiteral("frame.edit"),
                   .where = CommandRegistry::kToolBar,
                   .place = 110,
                   .text = tr("Bearbeiten"),
                   .objectName = QStringLiteral("actionBearbeiten"),
                   .shortcuts = {editKey},
                   .windowKey = true,
                   .icon = commandIcon(
                       {QStringLiteral("document-edit"), QStringLiteral("document-properties")},
                       QStringLiteral("bearbeiten")),
                   .handler = [this] {
                       editSelection();
                   }});
    commands_.add({.id = QStringLiteral("frame.delete"),
                   .where = CommandRegistry::kToolBar,
                   .place = 120,
                   .text = tr("Löschen"),
                   .objectName = QStringLiteral("actionLoeschen"),
                   .windowKey = true,
                   .icon = commandIcon({QStringLiteral("edit-delete")}, QStringLiteral("loeschen")),
                   .handler = [this] {
                       DeleteSelection();
                   }});
    commands_.add({.id = QStringLiteral("frame.search"),
                   .where = CommandRegistry::kToolBar,
                   .place = 200,
                   .text = tr("Suchen"),
                   .objectName = QStringLiteral("actionSuchen"),
                   .shortcuts = {QKeySequence(QKeySequence::Find)},
                   .windowKey = true,
                   .icon = commandIcon({QStringLiteral("edit-find")}, QStringLiteral("suchen")),
                   .handler = [this] {
                       showSearch();
                   }});

    // The context menu shows the keys of its commands. The shortcuts of actions that live only
    // in a popup menu never fire, so they do not compete with the window's actions; Delete is
    // the tree's own key.
    commands_.add({.id = QStringLiteral("frame.contextNew"),
                   .where = CommandRegistry::kTreeMenu,
                   .place = 10,
                   .text = tr("&Neu"),
                   .objectName = QStringLiteral("actionNeu"),
                   .shortcuts = {QKeySequence(QKeySequence::New)},
                   .handler = [this] {
                       newArticle();
                   }});
    commands_.add({.id = QStringLiteral("frame.contextEdit"),
                   .where = CommandRegistry::kTreeMenu,
                   .place = 20,
                   .text = tr("&Bearbeiten"),
                   .objectName = QStringLiteral("actionKontextBearbeiten"),
                   .shortcuts = {editKey},
                   .handler = [this] {
                       editSelection();
                   }});
    commands_.add({.id = QStringLiteral("frame.contextDelete"),
                   .where = CommandRegistry::kTreeMenu,
                   .place = 30,
                   .text = tr("&Löschen"),
                   .objectName = QStringLiteral("actionKontextLoeschen"),
                   .shortcuts = {QKeySequence(QKeySequence::Delete)},
                   .handler = [this] {
                       DeleteSelection();
                   }});
    commands_.add({.id = QStringLiteral("frame.code"),
                   .text = tr("Code"),
                   .objectName = QStringLiteral("actionCode"),
                   .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_L)},
                   .windowKey = true,
                   .handler = [this] {
                       focusCodeBox();
                   }});
    commands_.add({.id = QStringLiteral("frame.editShown"), .handler = [this] {
                       editor_->editArticle(currentArticle_.id);
                   }});
}

void TForm1::buildCommands() {
    commands_.build(*this, dialogs_);
    commands_.fill(menuBar());

    QToolBar* tools = addToolBar(tr("Werkzeuge"));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    tools->setIconSize(QSize(16, 16));
    tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    commands_.fill(tools, CommandRegistry::kToolBar);
    tools->addSeparator();
    tools->addWidget(codeBox_);

    treeMenu_ = new QMenu(this);
    treeMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    // A popup has no title of its own: without a name a screen reader announces a nameless menu.
    treeMenu_->setAccessibleName(tr("Kontextmenü des Baums"));
    commands_.fill(treeMenu_, CommandRegistry::kTreeMenu);

    // Strg+Z works in every tool window as in this one.
    windows_.setSharedActions({commands_.action(QStringLiteral("history.undo"))});

    const auto run = [this](const QString& id) {
        return [this, id] {
            commands_.run(id);
        };
    };
    connectGuarded(artikel_box, &DetailsPanel::editRequested, this, dialogs_,
                   run(QStringLiteral("frame.editShown")));
    connectGuarded(artikel_box, &DetailsPanel::historyRequested, this, dialogs_,
                   run(QStringLiteral("history.article")));
    connectGuarded(artikel_box, &DetailsPanel::labelRequested, this, dialogs_,
                   run(QStringLiteral("labels.article")));
    connectGuarded(artikel_box, &DetailsPanel::placeLabelRequested, this, dialogs_,
                   run(QStringLiteral("labels.place")));
}

void TForm1::FormCreate() {
    const WindowGeometry stored = settings_.windowGeometry();
    placeWindow(*this, stored.left, stored.top, QSize(stored.width, stored.height));

    openProgramDatabase(database_, settings_);
    // Said once; the program goes on without a journal.
    if (const QString note = openJournal(database_); !note.isEmpty()) {
        statusBar()->showMessage(note);
    }
    // Without it a stocktake still books; it only keeps no dates.
    openCountedDates(database_);
    catalog_.addUndoCompanion(forgetCounted);
    // Without them the articles keep no symbol or footprint for KiCad.
    openKicadTables(database_);
    // Where they cannot record, nothing is recorded as ordered (the order list proposes the whole
    // shortage) and no price is saved; prices already stored are still shown.
    QStringList notes = {openOrderTables(database_), openPriceTables(database_)};
    notes.removeAll(QString());
    if (!notes.isEmpty()) {
        statusBar()->showMessage(notes.join(QStringLiteral(" ")));
    }
    catalog_.addUndoCompanion(forgetOrderSteps);
    catalog_.addUndoCompanion(forgetPaidPrices);
    catalog_.start();

    grid_->SortColumn = QStringLiteral("ID");
    grid_->SortAscending = true;
}

void TForm1::FormShow() {
    if (settings_.firstUse()) {
        dialogs_.inform(this, tr("Info"),
                        tr("Willkommen!\n\nBitte geben Sie im folgenden Fenster die\nwichtigsten "
                           "Grundeinstellungen ein.\n\nUm bestehende Daten einzufügen, kann die\n"
                           "kann die Importfunktion unter 'Datei'\nverwendet werden.\n\nViel Spaß "
                           "mit der Software!"));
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
        dialogs_.inform(this, tr("Information"),
                        tr("Ein Import läuft noch. Das Programm kann erst nach "
                           "seinem Ende geschlossen werden."),
                        MessageIcon::Information);
        event->ignore();
        return;
    }
    if ((editor_ != nullptr && !editor_->mayDiscardInput()) ||
        (bulk_ != nullptr && !bulk_->mayDiscardInput()) ||
        !workbench_.windows.mayDiscardAllInput()) {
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
    lagerwert->setVisible(kind == ViewGrid && grid_->hasFooter());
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
        // Only the stored projects changed: no article to show anew.
        if (!change.all && change.ids.isEmpty()) {
            return;
        }
        tree_->RefreshTree();
        updateLowStock(change);
        if (viewKind_ == ViewDetails && change.covers(currentArticle_.id)) {
            if (loadArticle(database_, currentArticle_.id)) {
                ShowArticle(currentArticle_.id);
                if (change.kind == CatalogChange::Foreign) {
                    showStatus(tr("Der Artikel „%1“ wurde an einem anderen "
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
    });
    // Each listener in a guard of its own: one that fails keeps none of the others from hearing.
    listeners_.forward(change, [this](const auto& tell) { guarded(dialogs_, this, tell); });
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
    unter_minimum->setText(tr("%n Artikel unter Minimum", nullptr, int(ids.size())));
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
        lowStockThread_ = std::make_unique<LowStockThread>(settings_);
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

void TForm1::DeleteSelection() {
    ::DeleteSelection(workbench_);
}

void TForm1::showSearch() {
    showToolWindow(search_);
}

void TForm1::ShowOrderList() {
    commands_.run(QStringLiteral("order.list"));
}

void TForm1::showImport() {
    showToolWindow(import_);
}

void TForm1::openSettings() {
    settingsDialog_->exec();
}

void TForm1::showAbout() {
    dialogs_.inform(this, tr("Info"),
                    tr("Regalwart %1\n\nLagerverwaltung für elektronische Bauteile.\nFreeware: "
                       "kostenlos zu nutzen und weiterzugeben.\n\nErstellt mit Qt und SQLite.")
                        .arg(kProgramVersion.toString()));
}

void TForm1::showHistory() {
    commands_.run(QStringLiteral("history.show"));
}

void TForm1::undoLastChange() {
    commands_.run(QStringLiteral("history.undo"));
}

void TForm1::buildCodeBox() {
    // The scan box: a scanner types the code and Return into it; the focus stays there, so that
    // the next scan follows at once.
    codeBox_ = new QLineEdit(this);
    codeBox_->setObjectName(QStringLiteral("codeBox"));
    codeBox_->setPlaceholderText(tr("Code"));
    codeBox_->setAccessibleName(tr("Code"));
    codeBox_->setToolTip(tr("Code scannen oder eingeben (Strg+L)"));
    codeBox_->setClearButtonEnabled(true);
    codeBox_->setMaximumWidth(220);
    keepScannerControls(codeBox_);
    connectGuarded(codeBox_, &QLineEdit::returnPressed, this, dialogs_, &TForm1::takeCodeBox);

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
    connectGuarded(grid_, &ResultGrid::cancelOrderRequested, this, dialogs_,
                   [this](const QList<qint32>& ids) { CancelOrders(workbench_, ids); });
}

void TForm1::showStatus(const QString& text) {
    statusBar()->showMessage(text, 10000);
}

void TForm1::focusCodeBox() {
    codeBox_->setFocus(Qt::ShortcutFocusReason);
    codeBox_->selectAll();
}

void TForm1::takeCodeBox() {
    const QString code = codeBox_->text();
    codeBox_->clear();
    if (takeBagCode(workbench_, code)) {
        return;
    }
    takeCode(workbench_, code);
    // Selecting the article's leaf takes the focus to the tree; the next scan goes here too.
    codeBox_->setFocus(Qt::OtherFocusReason);
}

void TForm1::takeScanFromWindow(const QString& code) {
    if (const QWidget* modal = QApplication::activeModalWidget(); modal != nullptr) {
        // The main window cannot show anything while a modal window waits for its answer.
        showStatus(tr("Gescannter Code „%1“ nicht übernommen: Zuerst das Fenster „%2“ "
                      "schließen.")
                       .arg(code, modal->windowTitle()));
        return;
    }
    if (!takeBagCode(workbench_, code)) {
        takeCode(workbench_, code);
    }
}
