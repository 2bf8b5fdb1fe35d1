// Use without a mouse and with assistive tools: every control that can take the focus has an
// accessible name, Tab reaches every control of a window, and the keys of the tree and the grid
// do what the mouse does there.
#include "gui/editing/article_editor.h"
#include "gui/editing/bulk_editor.h"
#include "gui/frame/main_window.h"
#include "gui/import/csv_import_dialog.h"
#include "gui/lists/search_dialog.h"
#include "gui/settings/settings_dialog.h"
#include "tests/support/running_program.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Three articles, two under group A and one under group B, so that group A has children to expand
// and a grid of two rows; the tree labels each article by name and stock, such as "y (2)" for y.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, name, bestand, minimum) VALUES"
    " ('A', '-', '-', 'x', 1, 0), ('A', '-', '-', 'y', 2, 0), ('B', '-', '-', 'z', 3, 0);");

// The main window and the five dialogs of the program, by object name.
QWidget* window(const RunningProgram& run, const QString& name) {
    // The list is built anew on each call from the program's accessors and holds only the main
    // window and Form2 to Form6; Verlauf, LabelDialog and FormSicherung are not in it, so
    // showWindow reaches them through their commands instead.
    const QList<QWidget*> windows = {&run.program->mainWindow(),    &run.program->settingsDialog(),
                                     &run.program->articleEditor(), &run.program->searchDialog(),
                                     &run.program->bulkEditor(),    &run.program->importDialog()};
    // The first window whose object name matches wins; an unknown name gives nullptr.
    for (QWidget* candidate : windows) {
        if (candidate->objectName() == name) {
            return candidate;
        }
    }
    return nullptr;
}

QString accessibleName(QWidget* widget) {
    // Without an accessible interface the result is an empty text, so such a widget is reported as
    // unnamed by the tests.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// A scroll area's viewport and scroll bars are parts of the area, not controls of their own, and
// so is the text box inside a spin box or date box.
bool isPartOfScrollArea(const QWidget* widget) {
    // A scroll bar is skipped wherever it sits, inside a scroll area or not.
    if (qobject_cast<const QScrollBar*>(widget) != nullptr) {
        return true;
    }
    // Only the direct parent is checked here: the text box of a spin box or date box is its
    // immediate child.
    if (qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()) != nullptr) {
        return true;
    }
    // Every ancestor is walked, since the viewport of an area may sit below other widgets; only
    // the viewport itself is left out, while a control placed inside a viewport still counts as a
    // control.
    for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up);
            area != nullptr && area->viewport() == widget) {
            return true;
        }
    }
    return false;
}

// The controls of the window that can take the focus, hidden ones included; widgets of other
// windows (popups, the dialogs below the main window) are left to their own window.
QList<QWidget*> focusableControls(QWidget* top) {
    QList<QWidget*> controls;
    // findChildren searches the whole subtree; the window() test drops widgets that belong to
    // another window parented below top. No visibility test is made here, so hidden controls are
    // checked for names too, and callers filter for what they need.
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (widget->window() == top && widget->focusPolicy() != Qt::NoFocus &&
            !isPartOfScrollArea(widget)) {
            controls << widget;
        }
    }
    return controls;
}

void addWindowRows() {
    // Nine rows: Form1 to Form6 are found through window(), the other three are opened by their
    // commands in showWindow.
    QTest::addColumn<QString>("windowName");
    for (const char* name : {"Form1", "Form2", "Form3", "Form4", "Form5", "Form6", "Verlauf",
                             "LabelDialog", "FormSicherung"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void trigger(const RunningProgram& run, const char* action) {
    // The action is looked up by object name under the main window and triggered as its menu entry
    // or shortcut would trigger it.
    run.main().findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

QWidget* topLevel(const QString& name) {
    // Windows opened by a command are top-level widgets that the program's accessors do not
    // return, so they are searched by object name among all top-level widgets; nullptr means the
    // command made none.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name) {
            return widget;
        }
    }
    return nullptr;
}

// Brings up a window in the state a user meets it in: the main window with an article shown,
// the tool windows opened by their commands.
QWidget* showWindow(RunningProgram& run, const QString& name) {
    // Both need an article on show: the details view of Form1 only has its value controls filled
    // then, and the label command works on the current article, here x.
    if (name == QStringLiteral("Form1") || name == QStringLiteral("LabelDialog")) {
        run.expand({"A"});
        run.click({"A", "x (1)"});
    }
    if (name == QStringLiteral("Verlauf")) {
        trigger(run, "actionVerlauf");
        return topLevel(name);
    }
    if (name == QStringLiteral("LabelDialog")) {
        trigger(run, "actionDetailsEtikett");
        return topLevel(name);
    }
    // The backup of the start is awaited first, so that the restore window opens with it in its
    // list rather than empty.
    if (name == QStringLiteral("FormSicherung")) {
        run.main().backups().waitForDaily();
        trigger(run, "actionSicherungWiederherstellen");
        return topLevel(name);
    }
    // The window is shown so that the visibility and focus checks below meet it as the user does;
    // a name not among the nine rows would give nullptr here.
    QWidget* shown = window(run, name);
    shown->show();
    return shown;
}

} // namespace

// The class holds no state: every test builds its own RunningProgram from a fixture, so nothing
// carries over from one test or data row to the next.
class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFocusableControlHasAName_data();
    void everyFocusableControlHasAName();
    void controlsCarryTheNamesOfTheirLabels_data();
    void controlsCarryTheNamesOfTheirLabels();
    void detailValuesAreReadWithTheirCaptions_data();
    void detailValuesAreReadWithTheirCaptions();
    void tabReachesEveryControl_data();
    void tabReachesEveryControl();
    void returnInTheTreeShowsTheCurrentNode();
    void returnInTheGridJumpsToTheArticle();
    void keyboardOpensTheContextMenuAtTheCurrentNode_data();
    void keyboardOpensTheContextMenuAtTheCurrentNode();
    void everyMenuIsReadWithItsNameAndEntries_data();
    void everyMenuIsReadWithItsNameAndEntries();
};

void AccessibilityTest::everyFocusableControlHasAName_data() {
    addWindowRows();
}

void AccessibilityTest::everyFocusableControlHasAName() {
    QFETCH(QString, windowName);
    RunningProgram run(kFixture);
    QWidget* top = showWindow(run, windowName);
    QStringList unnamed;
    const QList<QWidget*> controls = focusableControls(top);
    for (QWidget* control : controls) {
        // Names of only spaces count as missing; every nameless control is collected with its
        // object name and class, so one failure lists all of them at once.
        if (accessibleName(control).trimmed().isEmpty()) {
            unnamed << QStringLiteral("%1 (%2)").arg(control->objectName(),
                                                     control->metaObject()->className());
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    // Without this check a window whose search found no controls at all would pass with nothing
    // tested.
    QVERIFY(!controls.isEmpty());
}

void AccessibilityTest::controlsCarryTheNamesOfTheirLabels_data() {
    // Each row names a window, the object name of a control in it and the exact text a screen
    // reader must announce for that control.
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("tree") << "Form1"
                          << "TreeView1"
                          << "Gruppen";
    QTest::newRow("grid") << "Form1"
                          << "artikel_grid"
                          << "Artikelliste";
    QTest::newRow("quantity") << "Form1"
                              << "menge"
                              << "Menge";
    QTest::newRow("supplier") << "Form2"
                              << "liefer_1"
                              << "Lieferant 1";
    QTest::newRow("datasheet folder") << "Form2"
                                      << "daten_pfad"
                                      << "Pfad";
    QTest::newRow("folder button") << "Form2"
                                   << "btn_browse"
                                   << "Ordner auswählen";
    QTest::newRow("editor name") << "Form3"
                                 << "name"
                                 << "Name";
    QTest::newRow("editor group") << "Form3"
                                  << "gruppe5"
                                  << "Gruppe 6";
    QTest::newRow("editor order number") << "Form3"
                                         << "bestellnummer0"
                                         << "Bestellnummer 1";
    QTest::newRow("search term") << "Form4"
                                 << "Edit1"
                                 << "Suchbegriff";
    QTest::newRow("search columns") << "Form4"
                                    << "felder"
                                    << "Suchen in";
    QTest::newRow("search help") << "Form4"
                                 << "btn_help"
                                 << "Hilfe";
    QTest::newRow("bulk value") << "Form5"
                                << "wert"
                                << "Neuer Wert";
    QTest::newRow("bulk radio") << "Form5"
                                << "feld0"
                                << "Gruppe 1";
    QTest::newRow("bulk insert") << "Form5"
                                 << "CheckBox1"
                                 << "Einfügen";
    QTest::newRow("import preview") << "Form6"
                                    << "StringGrid1"
                                    << "Vorschau";
    QTest::newRow("import chooser") << "Form6"
                                    << "ComboBox1"
                                    << "Inhalt angeben";
    QTest::newRow("import main group") << "Form6"
                                       << "Edit1"
                                       << "Hauptgruppe";
    QTest::newRow("import progress") << "Form6"
                                     << "ProgressBar1"
                                     << "Fortschritt";
}

void AccessibilityTest::controlsCarryTheNamesOfTheirLabels() {
    QFETCH(QString, windowName);
    QFETCH(QString, control);
    QFETCH(QString, name);
    RunningProgram run(kFixture);
    // All rows use Form1 to Form6, the windows that window() can return; the window is not shown,
    // since only names are read.
    QWidget* found = window(run, windowName)->findChild<QWidget*>(control);
    QVERIFY(found != nullptr);
    // What a screen reader announces: the name, or on Linux for a combo box (whose name is its
    // current text there) the label it is related to.
    QStringList announced{accessibleName(found)};
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(found);
    // Each relation pairs a related interface with its relation flags; only the label texts are
    // trimmed, while the control's own name must match as it stands.
    for (const auto& [label, relation] : face->relations(QAccessible::Label)) {
        announced << label->text(QAccessible::Name).trimmed();
    }
    // The test passes when any of the announced texts equals the expected name exactly.
    QVERIFY2(announced.contains(name), qPrintable(announced.join(QStringLiteral(" | "))));
}

void AccessibilityTest::detailValuesAreReadWithTheirCaptions_data() {
    // Each value control is read as its caption and value: "-" before any article is shown, and
    // nothing after the caption when the article's field is empty.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("first");  // before any article
    QTest::addColumn<QString>("second"); // R 4k7
    QTest::addColumn<QString>("third");  // the next article shown
    QTest::newRow("name") << "wert_name"
                          << "Name: -"
                          << "Name: R 4k7"
                          << "Name: R 10k";
    QTest::newRow("stock") << "wert_bestand"
                           << "Bestand: -"
                           << "Bestand: 40"
                           << "Bestand: 0";
    QTest::newRow("order number") << "wert_liefer1"
                                  << "Bestellnummer 1: -"
                                  << "Bestellnummer 1: R-1"
                                  << "Bestellnummer 1: ";
    QTest::newRow("location") << "wert_lagerort"
                              << "Lagerort: -"
                              << "Lagerort: Kasten 2"
                              << "Lagerort: ";
    QTest::newRow("description") << "wert_beschreibung"
                                 << "Beschreibung: -"
                                 << "Beschreibung: Kohleschicht, 1 %"
                                 << "Beschreibung: ";
}

void AccessibilityTest::detailValuesAreReadWithTheirCaptions() {
    QFETCH(QString, control);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, third);
    // Two articles in group R: R 4k7 with every text field filled and stock 40, R 10k with empty
    // texts and stock 0.
    RunningProgram run(QStringLiteral(
        "INSERT INTO artikel (gruppe0, gruppe1, name, beschreibung, lagerort, bestand, minimum,"
        " bestellnummer0) VALUES ('R', '-', 'R 4k7', 'Kohleschicht, 1 %', 'Kasten 2', 40, 10,"
        " 'R-1'), ('R', '-', 'R 10k', '', '', 0, 0, '');"));
    // The control is looked up once and reused, so the test proves that the same widget renames
    // itself with each article rather than being replaced.
    QWidget* value = child<QWidget>(run.main(), control);
    QCOMPARE(accessibleName(value), first);
    run.expand({"R"});
    run.click({"R", "R 4k7 (40)"});
    QCOMPARE(accessibleName(value), second);
    // Going straight from one article to the next checks that empty values replace the old ones,
    // so "Lagerort: " is read and not "Lagerort: Kasten 2".
    run.click({"R", "R 10k (0)"});
    QCOMPARE(accessibleName(value), third);
}

void AccessibilityTest::tabReachesEveryControl_data() {
    addWindowRows();
}

void AccessibilityTest::tabReachesEveryControl() {
    QFETCH(QString, windowName);
    RunningProgram run(kFixture);
    QWidget* top = showWindow(run, windowName);
    // What Tab should reach: the visible, enabled controls that take Tab focus. A control that
    // keeps Tab for itself (a grid walking its cells, a text box taking a tab character) stops
    // the walk there.
    QSet<QWidget*> expected;
    for (QWidget* control : focusableControls(top)) {
        // A bit test, since StrongFocus and WheelFocus include the TabFocus bit while ClickFocus
        // does not; controls Tab cannot reach are left out.
        if (control->isVisible() && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus) != 0) {
            expected << control;
        }
    }
    // The set has no defined order, so the walk starts at any expected control; with none, the
    // focus goes to the window itself.
    QWidget* start = expected.isEmpty() ? top : *expected.cbegin();
    start->setFocus(Qt::TabFocusReason);
    QSet<QWidget*> visited;
    // Enough presses to go round the tab chain twice, for example 12 presses for five expected
    // controls; the focused widget is recorded before each press, so the starting control counts
    // as visited.
    for (qsizetype press = 0; press < 2 * expected.size() + 2; ++press) {
        QWidget* focused = top->focusWidget();
        // Focus that leaves the window or is lost makes the test fail here.
        QVERIFY(focused != nullptr);
        visited << focused;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QStringList missed;
    for (QWidget* control : std::as_const(expected)) {
        // Controls never focused are listed by object name.
        if (!visited.contains(control)) {
            missed << control->objectName();
        }
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
}

// Return on an article node opens its details; keypad Enter on a group node opens the grid of that
// group, and group B holds one article, so one row.
void AccessibilityTest::returnInTheTreeShowsTheCurrentNode() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.tree()->setFocus();
    run.tree()->setCurrentItem(run.node({"A", "y (2)"}));
    QTest::keyClick(run.tree(), Qt::Key_Return);
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));
    QCOMPARE(run.main().currentArticle().name, QStringLiteral("y"));

    run.tree()->setCurrentItem(run.node({"B"}));
    // Keypad Enter arrives with KeypadModifier and is a key of its own, so both keys are checked.
    QTest::keyClick(run.tree(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    QCOMPARE(run.gridRows().size(), 1);
}

void AccessibilityTest::returnInTheGridJumpsToTheArticle() {
    RunningProgram run(kFixture);
    run.click({"A"});
    QTableView* grid = run.grid();
    // This first confirms that row 1 of group A's grid is y, so the index set below points at y
    // and not at another article.
    QCOMPARE(run.gridRows().value(1).value(0), QStringLiteral("y"));
    grid->setFocus();
    // The current index is moved without a click, as arrow keys move it.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));
    QCOMPARE(run.main().currentArticle().name, QStringLiteral("y"));
    // Return in the grid also moves the tree's current item to the article's node.
    QCOMPARE(run.tree()->currentItem(), run.node({"A", "y (2)"}));
}

void AccessibilityTest::keyboardOpensTheContextMenuAtTheCurrentNode_data() {
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("Menu key") << true;
    QTest::newRow("Shift+F10") << false;
}

void AccessibilityTest::keyboardOpensTheContextMenuAtTheCurrentNode() {
    QFETCH(bool, menuKey);
    RunningProgram run(kFixture);
    run.expand({"A"});
    QTreeWidget* tree = run.tree();
    QTreeWidgetItem* node = run.node({"A", "y (2)"});
    tree->setFocus();
    tree->setCurrentItem(node);
    if (menuKey) {
        // The platform turns the Menu key into a keyboard context menu event that carries the
        // mouse pointer's place, here far below the node.
        const QPoint pointer(tree->width() - 2, tree->height() - 2);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, pointer, tree->mapToGlobal(pointer));
        QApplication::sendEvent(tree, &event);
    } else {
        // Shift+F10 is sent as a plain key press, so the program's handling of that key must open
        // the menu.
        QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
    }
    auto* menu = run.main().findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    // QTRY_VERIFY polls while processing events, since the menu may become visible only after the
    // event loop runs.
    QTRY_VERIFY(menu->isVisible());
    // visualItemRect is relative to the viewport, so it is mapped to global coordinates through
    // the viewport and not through the tree, whose header would shift it.
    const QRect item(tree->viewport()->mapToGlobal(tree->visualItemRect(node).topLeft()),
                     tree->visualItemRect(node).size());
    // QRect::bottom is top plus height minus one, so one pixel below it is allowed: for a node at
    // 100 with height 20, bottom is 119 and a menu top from 100 to 120 passes.
    QVERIFY2(
        menu->geometry().top() >= item.top() && menu->geometry().top() <= item.bottom() + 1,
        qPrintable(
            QStringLiteral("menu at %1, node at %2").arg(menu->geometry().top()).arg(item.top())));
    QVERIFY(item.left() <= menu->geometry().left() && menu->geometry().left() < item.right());
    menu->close();
}

namespace {

// What is wrong with the open menu as a screen reader meets it: not shown, no name, no role of a
// menu, an entry without a name, or no way up to the application.
QStringList menuFaults(QMenu* menu) {
    QStringList faults;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    // Without a valid interface nothing else can be asked, so that fault is returned alone;
    // otherwise every fault found is collected.
    if (face == nullptr || !face->isValid()) {
        return {QStringLiteral("no accessible interface")};
    }
    if (face->state().invisible) {
        faults << QStringLiteral("invisible");
    }
    if (face->role() != QAccessible::PopupMenu) {
        // The role is reported as its number.
        faults << QStringLiteral("role %1").arg(int(face->role()));
    }
    // A menu opened from an entry of the menu bar or of another menu is read with that entry's
    // name, its accessible parent; any other menu needs a name of its own.
    QString name = face->text(QAccessible::Name);
    // The opener is consulted only when the menu's own name is blank, so a menu of the menu bar is
    // read with its entry's name.
    if (QAccessibleInterface* opener = face->parent();
        name.trimmed().isEmpty() && opener != nullptr && opener->role() == QAccessible::MenuItem) {
        name = opener->text(QAccessible::Name);
    }
    if (name.trimmed().isEmpty()) {
        faults << QStringLiteral("no name");
    }
    int entries = 0;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* entry = face->child(i);
        // Separators and missing children are skipped and not counted, but the index i still
        // counts them, so "entry 3" is the position among all children.
        if (entry == nullptr || entry->role() == QAccessible::Separator) {
            continue;
        }
        ++entries;
        if (entry->text(QAccessible::Name).trimmed().isEmpty()) {
            faults << QStringLiteral("entry %1 without a name").arg(i);
        }
    }
    // A menu of separators only is reported as having no entries.
    if (entries == 0) {
        faults << QStringLiteral("no entries");
    }
    QAccessibleInterface* up = face->parent();
    // The walk up stops at the application, at a missing parent or after 50 steps, so a parent
    // chain that loops cannot hang the test.
    for (int step = 0; up != nullptr && up->role() != QAccessible::Application && step < 50;
         ++step) {
        up = up->parent();
    }
    if (up == nullptr || up->role() != QAccessible::Application) {
        faults << QStringLiteral("no way up to the application");
    }
    return faults;
}

} // namespace

void AccessibilityTest::everyMenuIsReadWithItsNameAndEntries_data() {
    QTest::addColumn<QString>("menuName");
    // Five menus of the menu bar, the tree's context menu, the grid's context menu and the menu of
    // the label button.
    for (const char* name : {"menuDatei", "menuImport", "menuBearbeiten", "menuBestellung",
                             "menuHilfe", "PopupMenu1", "gridMenu", "etikettMenue"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void AccessibilityTest::everyMenuIsReadWithItsNameAndEntries() {
    QFETCH(QString, menuName);
    RunningProgram run(kFixture);
    auto* menu = run.main().findChild<QMenu*>(menuName);
    QVERIFY(menu != nullptr);
    QStringList faults;
    // Each menu is opened the way the user opens it; the check runs while it is open.
    const auto checkAndClose = [&] {
        QTRY_VERIFY(menu->isVisible());
        faults = menuFaults(menu);
        menu->close();
    };
    // The tree's menu is opened by Shift+F10 on node y, as in the context menu test.
    if (menuName == QStringLiteral("PopupMenu1")) {
        run.expand({"A"});
        run.tree()->setFocus();
        run.tree()->setCurrentItem(run.node({"A", "y (2)"}));
        QTest::keyClick(run.tree(), Qt::Key_F10, Qt::ShiftModifier);
        checkAndClose();
    } else if (menuName == QStringLiteral("gridMenu")) {
        run.click({"A"});
        QTableView* grid = run.grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // A keyboard context menu event at the centre of the first cell, the place the keyboard
        // path would give.
        const QPoint place = grid->visualRect(grid->currentIndex()).center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, place, grid->mapToGlobal(place));
        QApplication::sendEvent(grid, &event);
        checkAndClose();
    } else if (menuName == QStringLiteral("etikettMenue")) {
        // The label button belongs to the details of an article, so x is shown first.
        run.expand({"A"});
        run.click({"A", "x (1)"});
        // The button's menu runs its own event loop until it closes.
        QTimer::singleShot(0, menu, checkAndClose);
        QTest::mouseClick(run.main().findChild<QPushButton*>(QStringLiteral("btn_label")),
                          Qt::LeftButton);
    } else {
        // A submenu opens from its entry in the open menu above it.
        if (auto* above = qobject_cast<QMenu*>(menu->parentWidget())) {
            above->popup(run.main().mapToGlobal(QPoint(20, 20)));
            QTRY_VERIFY(above->isVisible());
        }
        menu->popup(run.main().mapToGlobal(QPoint(40, 40)));
        checkAndClose();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
}

// QTEST_MAIN builds the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
