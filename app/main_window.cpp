/*
 * Builds the main window: a splitter with the group tree on the left and, on the right, a panel
 * holding a details box and a grid. It restores its geometry from config.ini and opens artikel.mdb
 * in the program folder. Construction runs buildLayout, buildMenu and FormCreate in that order, so
 * every widget and the GroupTree exist before the database opens. FormShow, called later, loads
 * the top groups only when that open succeeded, and closing writes the geometry back before
 * quitting.
 */
#include "app/main_window.h"

#include "app/dialogs.h"
#include "app/guard.h"
#include "settings/ini_file.h"
#include "settings/settings_dialog.h"
#include "tree/group_tree.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Shared by FormCreate, which reads the geometry, and FormClose, which writes it; both must use
// the same section.
const QString kWindowSection = QStringLiteral("fenster");

// Joined with '\n', the empty QStrings become blank lines between paragraphs; FormShow shows the
// text only while first_use is still set.
const QString kWelcomeText =
    QStringList{QStringLiteral("Willkommen!"), QString(),
                QStringLiteral("Bitte geben Sie im folgenden Fenster die"),
                QStringLiteral("wichtigsten Grundeinstellungen ein."), QString(),
                QStringLiteral("Um bestehende Daten einzufügen, kann die"),
                QStringLiteral("kann die Importfunktion unter 'Datei'"),
                QStringLiteral("verwendet werden."), QString(),
                QStringLiteral("Viel Spaß mit der Software!")}
        .join(u'\n');

} // namespace

TForm1::TForm1(const QString& programFolder, Dialogs& dialogs)
    : programFolder_(programFolder), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Regalwart"));
    setMinimumSize(800, 600);
    buildLayout();
    buildMenu();
    guarded(dialogs_, this, [this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// programFolder_ is joined without a separator, so it must end in one: "folder/" gives
// "folder/config.ini".
QString TForm1::configPath() const {
    return programFolder_ + QStringLiteral("config.ini");
}

void TForm1::buildLayout() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);

    TreeView1 = new QTreeWidget(splitter);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setDragDropMode(QAbstractItemView::NoDragDrop);
    TreeView1->setAcceptDrops(false);
    TreeView1->setIndentation(19);
    TreeView1->setMouseTracking(true);  // hot tracking
    TreeView1->setUniformRowHeights(true);

    auto* panel = new QFrame(splitter);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->setSpacing(0);

    artikel_box = new QGroupBox(QStringLiteral("Eigenschaften"), panel);
    artikel_box->setObjectName(QStringLiteral("artikel_box"));
    artikel_box->setFixedHeight(256);
    artikel_box->hide();
    panelLayout->addWidget(artikel_box);

    artikel_grid = new QTableView(panel);
    artikel_grid->setObjectName(QStringLiteral("artikel_grid"));
    artikel_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    artikel_grid->hide();
    panelLayout->addWidget(artikel_grid, 1);
    // When shown, the grid takes the spare height through its stretch of 1; with the grid hidden,
    // this stretch keeps the fixed-height box at the top.
    panelLayout->addStretch(0);

    splitter->addWidget(TreeView1);
    splitter->addWidget(panel);
    splitter->setStretchFactor(1, 1);
    // 209 plus 591 is 800, the minimum width; stretch factor 1 on the panel gives it any width
    // beyond that.
    splitter->setSizes({209, 591});

    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(5, 5, 5, 5);
    centralLayout->addWidget(splitter);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // GroupTree gets database_ before FormCreate opens it; the first load of groups waits for
    // FormShow.
    tree_ = new GroupTree(TreeView1, database_, this);
    // Every expansion, by click or by code, reaches TreeView1Expanding, which is why that handler
    // filters out refreshes and article nodes.
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &TForm1::TreeView1Expanding);
}

void TForm1::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("Datei"));
    file->setObjectName(QStringLiteral("menuDatei"));
    QAction* settings = file->addAction(QStringLiteral("Einstellungen"));
    settings->setObjectName(QStringLiteral("actionEinstellungen"));
    connect(settings, &QAction::triggered, this, &TForm1::openSettings);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("Beenden"));
    quit->setObjectName(QStringLiteral("actionBeenden"));
    // Beenden closes the window rather than quitting directly, so closeEvent still stores the
    // geometry.
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void TForm1::FormCreate() {
    const IniFile ini(configPath());
    resize(ini.readInteger(kWindowSection, QStringLiteral("width"), 850),
           ini.readInteger(kWindowSection, QStringLiteral("height"), 600));
    move(ini.readInteger(kWindowSection, QStringLiteral("left"), 150),
         ini.readInteger(kWindowSection, QStringLiteral("top"), 150));

    // If opening fails, FormShow later sees isOpen() false and skips loading the tree.
    database_.open(programFolder_ + QStringLiteral("artikel.mdb"));

    sortColumn_ = QStringLiteral("ID");
    sortAscending_ = true;
}

void TForm1::FormShow() {
    const IniFile ini(configPath());
    // first_use defaults to true, so a config.ini without the key counts as first use.
    if (ini.readBool(QStringLiteral("main"), QStringLiteral("first_use"), true)) {
        dialogs_.inform(this, QStringLiteral("Info"), kWelcomeText);
        // Cleared before the settings dialog runs, so cancelling that dialog does not bring the
        // welcome back next time.
        ini.writeBool(QStringLiteral("main"), QStringLiteral("first_use"), false);
        if (settings_ != nullptr) {
            settings_->exec();
        }
    }
    // A database that could not be opened was reported at creation; the tree then stays empty
    // instead of repeating that message.
    if (database_.isOpen()) {
        tree_->LoadRootGroups();
    }
}

void TForm1::FormClose() {
    const IniFile ini(configPath());
    // width() and height() are the inner size that resize() takes, and x() and y() are the frame
    // position that move() takes, so FormCreate puts the window back where it was.
    ini.writeInteger(kWindowSection, QStringLiteral("width"), width());
    ini.writeInteger(kWindowSection, QStringLiteral("height"), height());
    ini.writeInteger(kWindowSection, QStringLiteral("left"), x());
    ini.writeInteger(kWindowSection, QStringLiteral("top"), y());
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing always ends the program, even when the geometry cannot be stored.
    guarded(dialogs_, this, [this] { FormClose(); });
    event->accept();
    // quit ends the event loop that main runs, which ends the program even with other windows
    // still open.
    QCoreApplication::quit();
}

void TForm1::ShowView(int kind) {
    viewKind_ = kind;
    // Any kind other than ViewDetails or ViewGrid hides both; viewKind_ keeps the value as given.
    artikel_box->setVisible(kind == ViewDetails);
    artikel_grid->setVisible(kind == ViewGrid);
}

void TForm1::TreeView1Expanding(QTreeWidgetItem* node) {
    // Skipped while GroupTree is refreshing, when it expands nodes itself, and for nodes that
    // carry an article id.
    if (tree_->isRefreshing() || GroupTree::articleId(node).has_value()) {
        return;
    }
    guarded(dialogs_, this, [this, node] { tree_->ExpandGroupNode(node); });
}

void TForm1::openSettings() {
    if (settings_ != nullptr) {
        settings_->exec();
    }
}
