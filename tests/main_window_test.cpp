// The main window: the view switch and the command table — every menu, tool bar and context
// menu entry reaches its window, and the edit rule picks the right editor.
#include "gui/editing/article_editor.h"
#include "gui/editing/bulk_editor.h"
#include "gui/frame/main_window.h"
#include "gui/kit/guard.h"
#include "gui/settings/settings_dialog.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidgetAction>

namespace {

const QString kFixture =
    QStringLiteral("INSERT INTO artikel (gruppe0, gruppe1, gruppe2, name, bestand) VALUES"
                   " ('A', '-', '-', 'x', 1), ('A', '-', '-', 'y', 2), ('A', 'B', '-', 'z', 3);");

// Finds the first action anywhere under the main window with this object name, or nullptr if there
// is none; callers use the result without checking it.
QAction* action(const RunningProgram& run, const char* name) {
    return run.main().findChild<QAction*>(QString::fromLatin1(name));
}

// Looks a widget up by object name under the main window, as action() does. The tests pass it both
// docked parts ("artikel_box", "artikel_grid") and tool windows ("Form3", "Form5").
QWidget* window(const RunningProgram& run, const char* name) {
    return run.main().findChild<QWidget*>(QString::fromLatin1(name));
}

// One line per entry, what a user and a screen reader meet: text, object name, keys, whether it
// is enabled and whether it has a picture; "---" a separator, a submenu's entries indented.
QString describe(const QAction* entry) {
    // A separator has no text worth showing, so it is reduced to "---" before any other property
    // is read.
    if (entry->isSeparator()) {
        return QStringLiteral("---");
    }
    // PortableText gives the same spelling on every platform, such as "Ctrl+Q", so the expected
    // lines in commandLayoutStaysAsItWas match anywhere.
    QStringList keys;
    for (const QKeySequence& key : entry->shortcuts()) {
        keys << key.toString(QKeySequence::PortableText);
    }
    // The tip is shown only when it differs from the text with its '&' and '…' removed. For
    // "&Stückliste öffnen…" the stripped text is "Stückliste öffnen", the tooltip keeps the '…',
    // so the line ends " tip:Stückliste öffnen…"; "Erstellen" gives "Erstellen [actionErstellen]
    // {Ctrl+N} icon".
    return QStringLiteral("%1 [%2] {%3}%4%5%6")
        .arg(entry->text(), entry->objectName(), keys.join(u','),
             entry->isEnabled() ? QString() : QStringLiteral(" disabled"),
             entry->icon().isNull() ? QString() : QStringLiteral(" icon"),
             entry->toolTip() == QString(entry->text()).remove(u'&').remove(u'…')
                 ? QString()
                 : QStringLiteral(" tip:") + entry->toolTip());
}

// Writes a heading "title <objectName> (accessibleName)" and then each entry two spaces deeper. It
// recurses into submenus, so "&Import" sits at two spaces and its "&CSV" entry at four.
void dumpMenu(const QMenu* menu, const QString& indent, QStringList& lines) {
    lines << indent + QStringLiteral("%1 <%2> (%3)")
                          .arg(menu->title(), menu->objectName(), menu->accessibleName());
    for (const QAction* entry : menu->actions()) {
        if (entry->menu() != nullptr) {
            dumpMenu(entry->menu(), indent + QStringLiteral("  "), lines);
        } else {
            lines << indent + QStringLiteral("  ") + describe(entry);
        }
    }
}

// The menu bar, the tool bar, the tree's context menu and the window's own keys as they stand.
QStringList commandLayout(const TForm1& main) {
    QStringList lines;
    // Each top-level menu bar entry is expected to carry a menu, which is dumped from the left
    // margin.
    for (const QAction* entry : main.menuBar()->actions()) {
        dumpMenu(entry->menu(), QString(), lines);
    }
    const auto* tools = main.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    lines << QStringLiteral("tool bar <%1> (%2)").arg(tools->objectName(), tools->windowTitle());
    for (QAction* entry : tools->actions()) {
        // The code box is a widget placed in the tool bar, so its widget's name, accessible name
        // and tip are shown instead of the action's text.
        if (qobject_cast<const QWidgetAction*>(entry) != nullptr) {
            const QWidget* box = tools->widgetForAction(entry);
            lines << QStringLiteral("  widget <%1> (%2) tip:%3")
                         .arg(box->objectName(), box->accessibleName(), box->toolTip());
        } else {
            lines << QStringLiteral("  ") + describe(entry);
        }
    }
    // The tree's context menu has no title, which is why its heading line starts with a bare
    // space: " <PopupMenu1> (Kontextmenü des Baums)".
    dumpMenu(main.findChild<QMenu*>(QStringLiteral("PopupMenu1")), QString(), lines);
    // The keys that work in the window whether or not a menu was opened; their order is no
    // part of what the user sees.
    QStringList own;
    for (const QAction* entry : main.actions()) {
        own << QStringLiteral("  ") + describe(entry);
    }
    // Sorting by the whole line removes the order in which the actions were added;
    // "&Aktualisieren" sorts first because '&' comes before the letters.
    own.sort();
    lines << QStringLiteral("window") << own;
    return lines;
}

} // namespace

// Each private slot runs as one test. A slot ending in _data fills the rows that the slot of the
// same name reads with QFETCH, once per row.
class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutAndStartState();
    void showViewSwitchesTheRightHandSide_data();
    void showViewSwitchesTheRightHandSide();
    void commandsShowTheirWindows_data();
    void commandsShowTheirWindows();
    void editRulePicksTheEditor_data();
    void editRulePicksTheEditor();
    void createWhileEditorOpenOnlySwitchesMode();
    void settingsOpenModally();
    void aboutShowsOurNotice();
    void toolBarHasItsFiveButtonsWithPictures();
    void shortcutsReachTheirCommands_data();
    void shortcutsReachTheirCommands();
    void menusShowTheKeysAndTheWindowItsIcon();
    void commandLayoutStaysAsItWas();
    void toolWindowsAreMadeOnceAndShareStrgZ_data();
    void toolWindowsAreMadeOnceAndShareStrgZ();
    void toolBarPicturesFollowTheIconTheme();
    void errorBoxAddsAFullStopAfterHigherCharacters_data();
    void errorBoxAddsAFullStopAfterHigherCharacters();
};

void MainWindowTest::layoutAndStartState() {
    // Each test starts its own program on a database filled with kFixture: x and y directly in
    // group A, z in subgroup B. The tree shows the articles as "x (1)" and so on.
    RunningProgram run(kFixture);
    TForm1& main = run.main();
    QCOMPARE(main.windowTitle(), QStringLiteral("Regalwart"));
    QCOMPARE(main.minimumSize(), QSize(800, 600));
    // Neither the details box nor the grid is shown until a view is chosen.
    QCOMPARE(main.viewKind(), int(TForm1::ViewNone));
    QVERIFY(!window(run, "artikel_box")->isVisible());
    QVERIFY(!window(run, "artikel_grid")->isVisible());
    QCOMPARE(run.tree()->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(run.tree()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!run.tree()->acceptDrops());
    QStringList menus;
    for (QAction* entry : main.menuBar()->actions()) {
        menus << entry->text();
    }
    // The texts as shown, with the mnemonics Alt+D, Alt+E, Alt+B and Alt+?.
    QCOMPARE(menus, (QStringList{"&Datei", "Bearb&eiten", "&Bestellung", "&?"}));
    // The help menu's last entry only shows the version; it is disabled so it cannot be chosen.
    QVERIFY(!action(run, "actionVersion")->isEnabled());
    QCOMPARE(action(run, "actionVersion")->text(), QStringLiteral("1.0"));
}

// Maps each view number to which of the two right-hand parts should be visible: 0 neither, 1
// details, 2 grid.
void MainWindowTest::showViewSwitchesTheRightHandSide_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("details");
    QTest::addColumn<bool>("grid");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("details") << 1 << true << false;
    QTest::newRow("grid") << 2 << false << true;
}

void MainWindowTest::showViewSwitchesTheRightHandSide() {
    QFETCH(int, kind);
    QFETCH(bool, details);
    QFETCH(bool, grid);
    RunningProgram run(kFixture);
    // Showing the grid first makes each row start from the same state. Row "none" then proves the
    // grid is hidden again, and row "grid" proves showing it twice keeps it shown.
    run.main().ShowView(2);
    run.main().ShowView(kind);
    QCOMPARE(window(run, "artikel_box")->isVisible(), details);
    QCOMPARE(window(run, "artikel_grid")->isVisible(), grid);
    QCOMPARE(run.main().viewKind(), kind);
}

// An editMode of 0 means the row does not check the article editor's mode; 1 is the mode both
// create commands set.
void MainWindowTest::commandsShowTheirWindows_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("editMode");
    QTest::newRow("tool bar Erstellen") << "actionErstellen"
                                        << "Form3" << 1;
    QTest::newRow("context menu Neu") << "actionNeu"
                                      << "Form3" << 1;
    QTest::newRow("tool bar Suchen") << "actionSuchen"
                                     << "Form4" << 0;
    QTest::newRow("menu CSV") << "actionCsv"
                              << "Form6" << 0;
    QTest::newRow("tool bar Bearbeiten, nothing selected") << "actionBearbeiten"
                                                           << "Form5" << 0;
    QTest::newRow("context menu Bearbeiten") << "actionKontextBearbeiten"
                                             << "Form5" << 0;
}

void MainWindowTest::commandsShowTheirWindows() {
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(int, editMode);
    RunningProgram run(kFixture);
    QWidget* target = run.main().findChild<QWidget*>(window);
    // The window must start hidden, or its visibility afterwards would prove nothing.
    QVERIFY(!target->isVisible());
    run.main().findChild<QAction*>(command)->trigger();
    QVERIFY(target->isVisible());
    // All these windows are non-modal tool windows, so the main window stays usable while they are
    // open.
    QVERIFY(target->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!target->isModal());
    if (editMode != 0) {
        QCOMPARE(run.program->articleEditor().EditMode, editMode);
    }
    // Showing an open window again only brings it to the front.
    run.main().findChild<QAction*>(command)->trigger();
    QVERIFY(target->isVisible());
    QVERIFY(run.dialogs.calls().isEmpty());
}

// Each selected node is a path from the root. Exactly one article opens Form3 for editing; a
// group, several articles or nothing opens Form5.
void MainWindowTest::editRulePicksTheEditor_data() {
    QTest::addColumn<QList<QStringList>>("selection");
    QTest::addColumn<QString>("editor");
    QTest::newRow("one article") << QList<QStringList>{{"A", "x (1)"}} << "Form3";
    QTest::newRow("one group") << QList<QStringList>{{"A", "B"}} << "Form5";
    QTest::newRow("two articles") << QList<QStringList>{{"A", "x (1)"}, {"A", "y (2)"}} << "Form5";
    QTest::newRow("nothing") << QList<QStringList>{} << "Form5";
}

void MainWindowTest::editRulePicksTheEditor() {
    QFETCH(QList<QStringList>, selection);
    QFETCH(QString, editor);
    RunningProgram run(kFixture);
    // Group A is expanded so its children exist as clickable rows.
    run.expand({"A"});
    for (const QStringList& node : selection) {
        // Control-click adds each node to the selection instead of replacing it; the next check
        // confirms the count matches the row.
        run.click(node, Qt::ControlModifier);
    }
    QCOMPARE(run.tree()->selectedItems().size(), selection.size());
    action(run, "actionBearbeiten")->trigger();
    QVERIFY(run.main().findChild<QWidget*>(editor)->isVisible());
    // The other editor must stay hidden, so the rule picks exactly one window.
    const QString other =
        editor == QStringLiteral("Form3") ? QStringLiteral("Form5") : QStringLiteral("Form3");
    QVERIFY(!run.main().findChild<QWidget*>(other)->isVisible());
    if (editor == QStringLiteral("Form3")) {
        QCOMPARE(run.program->articleEditor().EditMode, 2);
    }
}

void MainWindowTest::createWhileEditorOpenOnlySwitchesMode() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.click({"A", "x (1)"});
    // Editing from the details box opens the article editor in mode 2. The create command must
    // then switch that same open window to mode 1 and keep it shown.
    window(run, "artikel_box")->findChild<QPushButton*>(QStringLiteral("btn_edit"))->click();
    QCOMPARE(run.program->articleEditor().EditMode, 2);
    QVERIFY(run.program->articleEditor().isVisible());
    action(run, "actionErstellen")->trigger();
    QCOMPARE(run.program->articleEditor().EditMode, 1);
    QVERIFY(run.program->articleEditor().isVisible());
}

void MainWindowTest::settingsOpenModally() {
    RunningProgram run(kFixture);
    bool wasModal = false;
    // A zero timer only fires once an event loop runs. The loop of a modal dialog runs it while
    // the trigger is still inside the dialog, and rejecting the dialog lets the trigger return. If
    // the dialog were shown without a loop, the lambda would not run in time and wasModal would
    // stay false.
    QTimer::singleShot(0, &run.program->settingsDialog(), [&] {
        wasModal =
            run.program->settingsDialog().isVisible() && run.program->settingsDialog().isModal();
        run.program->settingsDialog().reject();
    });
    action(run, "actionEinstellungen")->trigger();
    QVERIFY(wasModal);
}

void MainWindowTest::aboutShowsOurNotice() {
    RunningProgram run(kFixture);
    action(run, "actionAbout")->trigger();
    // The scripted dialogs record message boxes instead of showing them, so their caption, icon
    // and text can be checked.
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].caption, QStringLiteral("Info"));
    QCOMPARE(boxes[0].icon, MessageIcon::Information);
    QVERIFY(boxes[0].text.contains(QStringLiteral("Regalwart 1.0")));
    QVERIFY(boxes[0].text.contains(QStringLiteral("Freeware")));
    QVERIFY(boxes[0].text.contains(QStringLiteral("Qt und SQLite")));
}

// Walks the tool bar in order, giving "|" for a separator, "[accessible name]" for the code box
// and the tooltip for a button. Every button must also render a 16×16 picture; the failure message
// names the button.
void MainWindowTest::toolBarHasItsFiveButtonsWithPictures() {
    RunningProgram run(kFixture);
    const QToolBar* tools = run.main().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QStringList tips;
    for (QAction* entry : tools->actions()) {
        // The scan box sits among the buttons as a text box.
        if (const auto* box = qobject_cast<QLineEdit*>(tools->widgetForAction(entry))) {
            tips << QStringLiteral("[%1]").arg(box->accessibleName());
            continue;
        }
        tips << (entry->isSeparator() ? QStringLiteral("|") : entry->toolTip());
        if (!entry->isSeparator()) {
            QVERIFY2(!entry->icon().pixmap(16, 16).isNull(), qPrintable(entry->toolTip()));
        }
    }
    QCOMPARE(tips, (QStringList{"|", "Erstellen", "Bearbeiten", "Löschen", "|", "Suchen", "|",
                                "Bestellung", "|", "[Code]"}));
}

// Each row gives the keys, whether the tool bar is hidden first, the window expected to change,
// its visibility afterwards and, if not 0, the editor mode expected.
void MainWindowTest::shortcutsReachTheirCommands_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("toolBarHidden");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("editMode");
    QTest::newRow("Ctrl+N") << QKeySequence(QKeySequence::New) << false << "Form3" << true << 1;
    QTest::newRow("Ctrl+F") << QKeySequence(QKeySequence::Find) << false << "Form4" << true << 0;
    QTest::newRow("F2, nothing selected")
        << QKeySequence(Qt::Key_F2) << false << "Form5" << true << 0;
    // With the tool bar hidden, Ctrl+F must still work, because the shortcut belongs to an action
    // the window itself holds.
    QTest::newRow("Ctrl+F, tool bar hidden")
        << QKeySequence(QKeySequence::Find) << true << "Form4" << true << 0;
    // Ctrl+Q is expected to close the main window itself, so it is the one row expecting a window
    // to become hidden.
    QTest::newRow("Ctrl+Q") << QKeySequence(Qt::CTRL | Qt::Key_Q) << false << "Form1" << false << 0;
}

void MainWindowTest::shortcutsReachTheirCommands() {
    QFETCH(QKeySequence, keys);
    QFETCH(bool, toolBarHidden);
    QFETCH(QString, window);
    QFETCH(bool, visible);
    QFETCH(int, editMode);
    RunningProgram run(kFixture);
    TForm1& main = run.main();
    // In every row except the hidden-tool-bar one, the tool bar is shown, so the rows differ only
    // in their keys.
    main.findChild<QToolBar*>(QStringLiteral("ToolBar1"))->setVisible(!toolBarHidden);
    // Window-wide shortcuts fire only when their window is active, so the test waits for
    // activation before typing.
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    run.tree()->setFocus();
    // findChild searches only below the main window and would not return the window itself, so the
    // main window's own name is matched here.
    QWidget* target = window == main.objectName() ? &main : main.findChild<QWidget*>(window);
    // The target must start in the opposite state, so that a change can only come from the keys.
    QVERIFY(target->isVisible() != visible);
    // The keys go to the focused tree and reach the window's actions from there.
    QTest::keySequence(run.tree(), keys);
    QCOMPARE(target->isVisible(), visible);
    if (editMode != 0) {
        QCOMPARE(run.program->articleEditor().EditMode, editMode);
    }
}

void MainWindowTest::menusShowTheKeysAndTheWindowItsIcon() {
    RunningProgram run(kFixture);
    QVERIFY(!run.main().windowIcon().isNull());
    QCOMPARE(action(run, "actionBeenden")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The context menu shows the keys that the window's commands answer to.
    const QList<std::pair<const char*, const char*>> pairs = {
        {"actionNeu", "actionErstellen"}, {"actionKontextBearbeiten", "actionBearbeiten"}};
    // Each context menu entry must show the same keys as the window command it stands for.
    for (const auto& [entry, command] : pairs) {
        QVERIFY(!action(run, entry)->shortcut().isEmpty());
        QCOMPARE(action(run, entry)->shortcut(), action(run, command)->shortcut());
    }
    QCOMPARE(action(run, "actionKontextLoeschen")->shortcut(), QKeySequence(QKeySequence::Delete));
}

void MainWindowTest::commandLayoutStaysAsItWas() {
    RunningProgram run(kFixture);
    // The expected lines are a full snapshot. Any renamed, moved, re-keyed or re-pictured entry in
    // the menus, the tool bar, the context menu or the window's own actions fails the test.
    const QStringList layout = commandLayout(run.main());
    // As the program showed them before the rooms brought their own commands.
    const QStringList expected = {
        "&Datei <menuDatei> ()",
        "  &Einstellungen [actionEinstellungen] {}",
        "  &Import <menuImport> ()",
        "    &CSV [actionCsv] {}",
        "  &Stückliste öffnen… [actionStuecklisteOeffnen] {} tip:Stückliste öffnen…",
        "  &Projekte [actionProjekte] {}",
        "  &Lieferung einbuchen… [actionLieferung] {} tip:Lieferung einbuchen…",
        "  &Verlauf [actionVerlauf] {Ctrl+H}",
        "  &Sicherung wiederherstellen… [actionSicherungWiederherstellen] {} tip:Sicherung "
        "wiederherstellen…",
        "  &Aktualisieren [actionAktualisieren] {F5}",
        "  &KiCad-Bibliothek einrichten… [actionKicadBibliothek] {} tip:KiCad-Bibliothek "
        "einrichten…",
        "  ---",
        "  &Beenden [actionBeenden] {Ctrl+Q}",
        "Bearb&eiten <menuBearbeiten> ()",
        "  Rückgängig [actionRueckgaengig] {Ctrl+Z}",
        "  ---",
        "  &Inventur… [actionInventur] {} tip:Inventur…",
        "  &Nicht gezählt seit… [actionNichtGezaehlt] {} tip:Nicht gezählt seit…",
        "  &KiCad-Vorgaben der Gruppe… [actionKicadGruppe] {} tip:KiCad-Vorgaben der Gruppe…",
        "&Bestellung <menuBestellung> ()",
        "  Bestell&liste anzeigen [actionBestellung] {}",
        "  Bestellung &exportieren… [actionBestellungExportieren] {} tip:Bestellung exportieren…",
        "  Bestellung &drucken… [actionBestellungDrucken] {} tip:Bestellung drucken…",
        "&? <menuHilfe> ()",
        "  &About [actionAbout] {}",
        "  1.0 [actionVersion] {} disabled",
        "tool bar <ToolBar1> (Werkzeuge)",
        "  ---",
        "  Erstellen [actionErstellen] {Ctrl+N} icon",
        "  Bearbeiten [actionBearbeiten] {F2} icon",
        "  Löschen [actionLoeschen] {} icon",
        "  ---",
        "  Suchen [actionSuchen] {Ctrl+F} icon",
        "  ---",
        "  Bestellung [actionBestellungTool] {} icon",
        "  ---",
        "  widget <codeBox> (Code) tip:Code scannen oder eingeben (Strg+L)",
        " <PopupMenu1> (Kontextmenü des Baums)",
        "  &Neu [actionNeu] {Ctrl+N}",
        "  &Bearbeiten [actionKontextBearbeiten] {F2}",
        "  &Löschen [actionKontextLoeschen] {Del}",
        "  ---",
        "  &Etikett drucken… [actionKontextEtikett] {} tip:Etikett drucken…",
        "window",
        "  &Aktualisieren [actionAktualisieren] {F5}",
        "  &Verlauf [actionVerlauf] {Ctrl+H}",
        "  Bearbeiten [actionBearbeiten] {F2} icon",
        "  Bestellung [actionBestellungTool] {} icon",
        "  Code [actionCode] {Ctrl+L}",
        "  Erstellen [actionErstellen] {Ctrl+N} icon",
        "  Löschen [actionLoeschen] {} icon",
        "  Rückgängig [actionRueckgaengig] {Ctrl+Z}",
        "  Suchen [actionSuchen] {Ctrl+F} icon",
    };
    // On a mismatch the actual layout is printed whole, one entry per line, so it can be compared
    // with the expected list line by line.
    if (layout != expected) {
        qWarning().noquote() << layout.join(u'\n');
    }
    QCOMPARE(layout, expected);
}

// Each row names a command run through the window's command table and the object name of the tool
// window it creates.
void MainWindowTest::toolWindowsAreMadeOnceAndShareStrgZ_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("Verlauf") << "history.show"
                             << "Verlauf";
    QTest::newRow("Projekte") << "projects.list"
                              << "Projekte";
    QTest::newRow("Inventur") << "stocktake.start"
                              << "Inventur";
    QTest::newRow("Lieferung") << "receiving.delivery"
                               << "Lieferung";
}

void MainWindowTest::toolWindowsAreMadeOnceAndShareStrgZ() {
    QFETCH(QString, command);
    QFETCH(QString, window);
    RunningProgram run(kFixture);
    // The window does not exist before its command first runs; it is made on demand.
    QVERIFY(run.main().findChild<QWidget*>(window) == nullptr);
    run.main().commands().run(command);
    QWidget* made = run.main().findChild<QWidget*>(window);
    QVERIFY(made != nullptr);
    // The window holds the main window's undo action, so Ctrl+Z works while the window has focus.
    QVERIFY(made->actions().contains(action(run, "actionRueckgaengig")));
    made->show();
    // Small enough for the screen, so that showing it again need not move it onto it.
    made->resize(made->minimumSizeHint().expandedTo(QSize(320, 240)));
    made->move(QPoint(40, 30));
    const QPoint placed = made->pos();
    made->hide();
    run.main().commands().run(command);
    // Running the command again reuses the hidden window instead of making a second one.
    QCOMPARE(run.main().findChildren<QWidget*>(window).size(), 1);
    made->show();
    // The reused window keeps the position it had before it was hidden.
    QCOMPARE(made->pos(), placed);
}

// Builds a throwaway icon theme with one scalable actions folder. It copies the program's own
// picture in under two standard names, so only those two names resolve in the theme.
void MainWindowTest::toolBarPicturesFollowTheIconTheme() {
    // A theme that has only the second choice for Bearbeiten and the one name for Suchen.
    QTemporaryDir themes;
    QVERIFY(QDir(themes.path()).mkpath(QStringLiteral("probe/scalable/actions")));
    QFile index(themes.filePath(QStringLiteral("probe/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=probe\nDirectories=scalable/actions\n\n"
                "[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    index.close();
    for (const char* name : {"document-properties", "edit-find"}) {
        QVERIFY(QFile::copy(
            QStringLiteral(":/icons/suchen.svg"),
            themes.filePath(
                QStringLiteral("probe/scalable/actions/%1.svg").arg(QLatin1StringView(name)))));
    }
    // The theme name and search paths are global to the application. They are saved here and
    // restored by the scope guard, even when a check returns early, so later tests see the usual
    // theme.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("probe"));
    const auto restore = qScopeGuard([&] {
        QIcon::setThemeName(themeName);
        QIcon::setThemeSearchPaths(searchPaths);
    });

    // The program is started only after the probe theme is set, since the pictures are looked up
    // when the window is built.
    RunningProgram run(kFixture);
    QCOMPARE(action(run, "actionBearbeiten")->icon().name(), QStringLiteral("document-properties"));
    QCOMPARE(action(run, "actionSuchen")->icon().name(), QStringLiteral("edit-find"));
    // Missing from the theme: our own picture.
    QCOMPARE(action(run, "actionErstellen")->icon().name(), QString());
    // An icon with an empty name still has to render, so the fallback picture really draws.
    QVERIFY(!action(run, "actionErstellen")->icon().pixmap(16, 16).isNull());
}

// Rows ending in 'e', 't' or '3' gain a full stop. Rows ending in '.', '!' or ')' are left alone,
// and those three characters lie below '0' in ASCII. An empty message stays empty rather than
// becoming ".".
void MainWindowTest::errorBoxAddsAFullStopAfterHigherCharacters_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "kaputt"
                            << "kaputt.";
    QTest::newRow("quote") << "'x' is not a valid integer value"
                           << "'x' is not a valid integer value.";
    QTest::newRow("full stop") << "Ende."
                               << "Ende.";
    QTest::newRow("exclamation") << "Halt!"
                                 << "Halt!";
    QTest::newRow("parenthesis") << "Fehler (SQLite: x)"
                                 << "Fehler (SQLite: x)";
    QTest::newRow("digit") << "Zeile 3"
                           << "Zeile 3.";
    QTest::newRow("empty") << ""
                           << "";
}

void MainWindowTest::errorBoxAddsAFullStopAfterHigherCharacters() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // errorBoxText is called directly, with no program running, so only the wording rule is
    // tested.
    QCOMPARE(errorBoxText(message), shown);
}

// QTEST_MAIN builds the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
