// Editing: the article editor (new and edit, the "-" rule, keys, the id taken at fill time,
// starting again while open, an article deleted elsewhere), the bulk field editor (renames,
// moves, several nodes, inserting a level, the selection taken when opened) and deletion with
// its question, and the KiCad section of the editor with the library that follows it.
#include "core/catalog/prices.h"
#include "core/catalog/undo.h"
#include "gui/editing/article_editor.h"
#include "gui/editing/bulk_editor.h"
#include "gui/frame/main_window.h"
#include "gui/kit/scan_detector.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Five articles form the tree that every test starts from. A holds the groups B and C and its own
// article top. B holds x and the group E, and E holds deep. C holds y, and F holds f. A "-" marks
// an unused level. The stock values 1 to 5 are all different, so several tests find a row by its
// stock. They also make the node labels unique, such as "x (1)". Together they sum to 15, and A
// covers 4 articles.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, name,"
    " bestand, minimum) VALUES"
    " ('A', 'B', '-', '-', '-', '-', '-', 'x', 1, 0),"
    " ('A', 'B', 'E', '-', '-', '-', '-', 'deep', 2, 0),"
    " ('A', 'C', '-', '-', '-', '-', '-', 'y', 3, 0),"
    " ('A', '-', '-', '-', '-', '-', '-', 'top', 4, 0),"
    " ('F', '-', '-', '-', '-', '-', '-', 'f', 5, 0);");

// Reads the seven levels gruppe0 to gruppe6 with one query per level and returns them in order. A
// SQL NULL becomes the text "NULL", so a level that was never set can be told apart from "-" and
// from an empty string. The name is placed into the SQL text as it is, so it must hold no quote.
// It should also match a single row.
QStringList groupsOf(const RunningProgram& run, const QString& name) {
    QStringList values;
    for (int level = 0; level <= 6; ++level) {
        const QVariant value = run.folder.scalar(
            QStringLiteral("SELECT gruppe%1 FROM artikel WHERE name = '%2'").arg(level).arg(name));
        values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
    }
    return values;
}

// Finds the action by its object name anywhere under the main window and fires it, as a menu or
// shortcut would. The name must exist, because the result of findChild is used without a check.
void trigger(const RunningProgram& run, const char* action) {
    run.main().findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

// Points at the one article editor that the program keeps. Building an Editor opens nothing, and
// copies share the same dialog. For that reason an Editor may be built before or after the command
// that shows the window.
struct Editor {
    explicit Editor(RunningProgram& run) : dialog(&run.program->articleEditor()) {}
    // Looks up a line edit of the editor by its object name. Most of these names are the database
    // column names, such as "gruppe0", "name" or "bestand".
    QLineEdit* box(const char* name) const {
        return child<QLineEdit>(dialog, QString::fromLatin1(name));
    }
    // Clicks OK with the mouse, so the save takes the same path as a user's click.
    void ok() const { QTest::mouseClick(child<QPushButton>(dialog, "btn_ok"), Qt::LeftButton); }
    // Returns the caption label that names what is being edited, for example "Artikel: f" or
    // "Neuer Artikel".
    QString edited() const { return child<QLabel>(dialog, "bearbeitet")->text(); }
    TForm3* dialog;
};

// Gives the same view onto the program's single bulk editor. The window keeps its state between
// openings.
struct BulkEditor {
    explicit BulkEditor(RunningProgram& run) : dialog(&run.program->bulkEditor()) {}
    void choose(int item) const {
        // On the indicator: a short caption leaves the middle of the button empty.
        QRadioButton* radio = child<QRadioButton>(dialog, QStringLiteral("feld%1").arg(item));
        QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
    }
    // Chooses the field, enters the value, sets the insert box to the given state and clicks OK.
    // The box is set on every call, so a check from an earlier call never carries over. Nothing
    // here waits for the window to close or checks the result.
    void apply(int item, const QString& value, bool insert = false) const {
        choose(item);
        child<QLineEdit>(dialog, "wert")->setText(value);
        child<QCheckBox>(dialog, "CheckBox1")->setChecked(insert);
        QTest::mouseClick(child<QPushButton>(dialog, "btn_ok"), Qt::LeftButton);
    }
    // Returns the label that names the selection the bulk editor will change, for example
    // "Auswahl: A/B — 2 Artikel".
    QString target() const { return child<QLabel>(dialog, "auswahl")->text(); }
    TForm5* dialog;
};

// The editor started on the article f, as the user does.
Editor editF(RunningProgram& run) {
    // The label "f (5)" is the name followed by the stock from the fixture.
    run.expand({"F"});
    run.click({"F", "f (5)"});
    trigger(run, "actionBearbeiten");
    return Editor(run);
}

} // namespace

// QtTest runs these private slots in the order they are declared. Each slot ending in _data fills
// the rows for the test of the same name, which then runs once per row. Every test builds its own
// RunningProgram from kFixture, so no data is carried from one test to the next.
class EditingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void kicadSectionIsSavedAndTheLibraryFollows();
    void savingWithKicadValuesAndPricesIsOneUndoStep_data();
    void savingWithKicadValuesAndPricesIsOneUndoStep();
    void priceSectionStoresBreaksPerSupplier();
    void scanIntoAnEditorBoxIsTakenAsAScan_data();
    void scanIntoAnEditorBoxIsTakenAsAScan();
    void fastTypingIntoAModalWindowStaysThere_data();
    void fastTypingIntoAModalWindowStaysThere();
    void newArticleInGroupContext();
    void emptyFirstGroupIsRefused_data();
    void emptyFirstGroupIsRefused();
    void editingAndClearingALevelMovesTheArticleUp();
    void fillShowsStoredValuesFromTheirBeginning();
    void escapeStoresNothingEnterSaves();
    void badNumberStopsBeforeAnythingIsStored_data();
    void badNumberStopsBeforeAnythingIsStored();
    void startingAgainWhileOpen_data();
    void startingAgainWhileOpen();
    void editAfterKeyboardMoveEditsTheSelectedArticle();
    void updateGoesToTheArticleTheEditorWasFilledWith();
    void okOnArticleDeletedElsewhereSaysSoAndKeepsTheInput();
    void okWritesOnlyTheFieldsTheUserChanged();
    void okAsksBeforeOverwritingAFieldChangedElsewhere_data();
    void okAsksBeforeOverwritingAFieldChangedElsewhere();
    void browseTakesTheFileNameWithoutFolder();
    void closingAsksWhileAnEditorHoldsInput_data();
    void closingAsksWhileAnEditorHoldsInput();
    void bulkRenameMergesWithExistingGroup();
    void bulkMoveToAnotherTopGroup();
    void bulkGroupAndLeafTogetherAndDifferentLevels();
    void bulkEmptyGroupValueMovesArticlesUp();
    void bulkWithNothingSelectedRepairsRefreshesAndCloses();
    void bulkNonIntegerStopsBeforeAnyUpdate();
    void bulkRefusesAnEmptyFirstGroup_data();
    void bulkRefusesAnEmptyFirstGroup();
    void bulkShowsTheSelectionItWillChange_data();
    void bulkShowsTheSelectionItWillChange();
    void bulkAppliesToTheSelectionTakenWhenOpened();
    void bulkKeepsItsChoiceAndShowsInsertOnlyForGroups();
    void insertLevelShiftsLevelsDown();
    void insertLevelRefusedWhenASixthLevelWouldBeLost();
    void insertLevelWithEmptyValueChangesNothing();
    void deletionNoKeepsTableAndRefreshes();
    void deletionQuestionNamesWhatGoes_data();
    void deletionQuestionNamesWhatGoes();
    void deletionOfTopGroupRemovesAllDepths();
    void deletionOfGroupAndOwnArticle();
    void deletionWithNothingSelectedAsksAndRefreshes();
};

// Runs once before the first test of the class. What the macro decides therefore applies before
// any program or database is set up.
void EditingTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

// Creating while a group node is selected fills the group boxes from that node's path. Saving then
// fills the unused levels with "-".
void EditingTest::newArticleInGroupContext() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.expand({"A", "B"});
    run.click({"A", "B"});
    trigger(run, "actionErstellen");
    Editor editor(run);
    QVERIFY(editor.dialog->isVisible());
    // The path of the clicked node A/B gives the first two levels. The third level stays empty
    // until the save.
    QCOMPARE(editor.box("gruppe0")->text(), QStringLiteral("A"));
    QCOMPARE(editor.box("gruppe1")->text(), QStringLiteral("B"));
    QCOMPARE(editor.box("gruppe2")->text(), QString());
    // A new article starts with a stock of "0" rather than an empty box.
    QCOMPARE(editor.box("bestand")->text(), QStringLiteral("0"));
    QCOMPARE(editor.box("name")->text(), QString());
    editor.box("name")->setText(QStringLiteral("neu"));
    editor.box("bestand")->setText(QStringLiteral("7"));
    editor.ok();
    QVERIFY(!editor.dialog->isVisible());
    QCOMPARE(groupsOf(run, "neu"), (QStringList{"A", "B", "-", "-", "-", "-", "-"}));
    // The "-" rule also rewrites the editor's own box, not only the stored row.
    QCOMPARE(editor.box("gruppe2")->text(), QStringLiteral("-"));
    // The label "neu (7)" under A/B shows that the tree was rebuilt with the new stock.
    QVERIFY(run.node({"A", "B", "neu (7)"}) != nullptr);
    // A description left blank is stored as an empty string, not as NULL.
    QCOMPARE(run.folder.scalar("SELECT beschreibung FROM artikel WHERE name = 'neu'"),
             QVariant(QString("")));
}

// These are three ways to leave the first level empty. A new article with nothing selected has no
// group to take. A typed "-" counts as empty at the first level. A cleared box does the same for
// an existing article.
void EditingTest::emptyFirstGroupIsRefused_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("firstGroup");
    QTest::newRow("new, no group context") << "actionErstellen" << QString();
    QTest::newRow("new, terminator typed") << "actionErstellen"
                                           << "-";
    QTest::newRow("edit, group cleared") << "actionBearbeiten" << QString();
}

// For each of the three cases, the test checks the same refusal. The window stays open with
// exactly one message, and the database is left as it was.
void EditingTest::emptyFirstGroupIsRefused() {
    QFETCH(QString, action);
    QFETCH(QString, firstGroup);
    RunningProgram run(kFixture);
    // Only editing needs a selected article. A new article opens without any group context here.
    if (action == QStringLiteral("actionBearbeiten")) {
        run.expand({"F"});
        run.click({"F", "f (5)"});
    }
    trigger(run, qPrintable(action));
    Editor editor(run);
    editor.box("gruppe0")->setText(firstGroup);
    editor.box("name")->setText(QStringLiteral("unsichtbar"));
    editor.ok();
    QVERIFY(editor.dialog->isVisible());
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.dialogs.messages()[0].text,
             QStringLiteral("Gruppe 1 darf nicht leer sein: ohne sie erscheint der Artikel nicht "
                            "im Baum. Es wurde nichts gespeichert."));
    // The box keeps exactly what was typed. The refusal does not turn an empty box into "-".
    QCOMPARE(editor.box("gruppe0")->text(), firstGroup);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel WHERE name = 'unsichtbar'"),
             QVariant(0LL));
    // In the edit case, f keeps its first group F.
    QCOMPARE(groupsOf(run, "f").front(), QStringLiteral("F"));
}

// Clearing a middle level on an existing article sets that level and every level below it to "-".
// The article then becomes a direct article of the level above.
void EditingTest::editingAndClearingALevelMovesTheArticleUp() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.expand({"A", "B"});
    run.click({"A", "B", "x (1)"});
    trigger(run, "actionBearbeiten");
    Editor editor(run);
    // 2 is the mode value that the edit path sets. The new-article path is not expected to show
    // it.
    QCOMPARE(editor.dialog->EditMode, 2);
    QCOMPARE(editor.box("name")->text(), QStringLiteral("x"));
    QCOMPARE(editor.box("gruppe1")->text(), QStringLiteral("B"));
    QCOMPARE(editor.box("bestand")->text(), QStringLiteral("1"));
    editor.box("gruppe1")->clear();
    editor.box("minimum")->setText(QStringLiteral("9"));
    editor.ok();
    // x was at A/B. With gruppe1 cleared, every level from 1 down reads "-", so x now sits
    // directly under A.
    QCOMPARE(groupsOf(run, "x"), (QStringList{"A", "-", "-", "-", "-", "-", "-"}));
    QCOMPARE(run.folder.scalar("SELECT minimum FROM artikel WHERE name = 'x'"), QVariant(9LL));
    // After the save, the main window shows the details of the article again, with the new
    // minimum.
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));
    QCOMPARE(run.main().currentArticle().minimum, 9);
    QVERIFY(run.node({"A", "x (1)"}) != nullptr);
}

// The stored values must be shown as they are, with every box scrolled to its start. This holds
// for a long description, a 300-character storage place and negative stock and minimum values.
void EditingTest::fillShowsStoredValuesFromTheirBeginning() {
    RunningProgram run(kFixture);
    run.folder.exec("UPDATE artikel SET beschreibung = 'Dickschicht 1 %, 0,125 W, eine lange "
                    "Beschreibung, die nicht in die Zeile passt', lagerort = '" +
                    QString(300, u'L') + "', bestand = -2, minimum = -7 WHERE name = 'f'");
    run.expand({"F"});
    run.click({"F", "f (-2)"});
    trigger(run, "actionBearbeiten");
    Editor editor(run);
    QCOMPARE(editor.edited(), QStringLiteral("Artikel: f"));
    // The caption label must carry an accessible name, not only visible text.
    QVERIFY(!child<QLabel>(editor.dialog, "bearbeitet")->accessibleName().isEmpty());
    // Negative values stored earlier are shown as they are.
    QCOMPARE(editor.box("bestand")->text(), QStringLiteral("-2"));
    QCOMPARE(editor.box("minimum")->text(), QStringLiteral("-7"));
    // A cursor at position 0 keeps the start of a long value in view, not its end.
    for (const QLineEdit* box : editor.dialog->findChildren<QLineEdit*>()) {
        QVERIFY2(box->cursorPosition() == 0, qPrintable(box->objectName()));
    }
    // A 200-character file name from the browse button must also leave its box showing the start.
    run.dialogs.answerOpenFile(QStringLiteral("/daten/") + QString(200, u'd') + ".pdf");
    QTest::mouseClick(child<QPushButton>(editor.dialog, "btn_browse"), Qt::LeftButton);
    QCOMPARE(editor.box("datenblatt")->cursorPosition(), 0);
}

// Shift+Escape still cancels without storing anything. Ctrl+Return from the description box saves,
// like OK. The second start reuses the same editor object.
void EditingTest::escapeStoresNothingEnterSaves() {
    RunningProgram run(kFixture);
    trigger(run, "actionErstellen");
    Editor editor(run);
    editor.box("name")->setText(QStringLiteral("verworfen"));
    QTest::keyClick(editor.box("name"), Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(!editor.dialog->isVisible());
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel WHERE name = 'verworfen'"),
             QVariant(0LL));

    trigger(run, "actionErstellen");
    // Nothing is selected, so the first group must be typed. Otherwise the empty-first-group
    // refusal would stop the save.
    editor.box("gruppe0")->setText(QStringLiteral("G"));
    editor.box("name")->setText(QStringLiteral("gespeichert"));
    QTest::keyClick(editor.box("beschreibung"), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!editor.dialog->isVisible());
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel WHERE name = 'gespeichert'"),
             QVariant(1LL));
}

// Each row puts one bad number into the stock or minimum box. Values that are not a 32-bit integer
// get the generic integer message. 2147483648 is one above the largest value, and -2147483649 is
// one below the smallest. Negative values that do parse get the program's own refusal.
void EditingTest::badNumberStopsBeforeAnythingIsStored_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const QString notInteger = QStringLiteral("'%1' is not a valid integer value.");
    QTest::newRow("letters") << "bestand"
                             << "x" << notInteger.arg("x");
    QTest::newRow("one above 32 bits") << "bestand"
                                       << "2147483648" << notInteger.arg("2147483648");
    QTest::newRow("one below 32 bits") << "minimum"
                                       << "-2147483649" << notInteger.arg("-2147483649");
    QTest::newRow("far beyond") << "minimum"
                                << "99999999999" << notInteger.arg("99999999999");
    QTest::newRow("negative stock")
        << "bestand"
        << "-3"
        << QStringLiteral("Bestand: „-3“ ist nicht erlaubt; erlaubt sind ganze Zahlen ab 0.");
    // The message quotes "-0x1" without the spaces. So the input is trimmed and read as a
    // hexadecimal integer, -1, before it is refused as negative rather than as "not an integer".
    QTest::newRow("negative minimum, hexadecimal")
        << "minimum"
        << " -0x1 "
        << QStringLiteral("Minimum: „-0x1“ ist nicht erlaubt; erlaubt sind ganze Zahlen ab 0.");
}

// Every row must be refused before any write: one message, the window still open and the fixture's
// five rows unchanged.
void EditingTest::badNumberStopsBeforeAnythingIsStored() {
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    RunningProgram run(kFixture);
    trigger(run, "actionErstellen");
    Editor editor(run);
    editor.box("gruppe0")->setText(QStringLiteral("G"));
    editor.box("name")->setText(QStringLiteral("kaputt"));
    editor.box(qPrintable(box))->setText(value);
    editor.ok();
    QVERIFY(editor.dialog->isVisible());
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.dialogs.messages()[0].text, message);
    QCOMPARE(editor.box("gruppe1")->text(), QString()); // the "-" rule waits for a valid input
    // Five is the number of rows in kFixture, so no row was inserted.
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel"), QVariant(5LL));
}

// Each row opens the editor one way and possibly types into it, then clicks "top" and starts a
// command again. The answer says what the question box returns, with None when no question is
// expected. For example, in "edit typed, new, Ja" the typed name is discarded. A new empty article
// is then saved with stock 8, so the stored name is "". f keeps its name.
void EditingTest::startingAgainWhileOpen_data() {
    QTest::addColumn<QString>("start"); // the command that opened the editor on the article f
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("action"); // triggered after the article "top" was clicked
    QTest::addColumn<MessageButton>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("edited");
    // The name of the row that OK (with Bestand 8) changed or added, and the name of f then.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("nameOfF");
    QTest::newRow("new typed, edit, Ja")
        << "actionErstellen" << true << "actionBearbeiten" << MessageButton::Yes << "top"
        << "Artikel: top"
        << "top"
        << "f";
    QTest::newRow("new typed, edit, Nein")
        << "actionErstellen" << true << "actionBearbeiten" << MessageButton::No << "neu"
        << "Neuer Artikel"
        << "neu"
        << "f";
    // Nein keeps the editor on f with the typed name. OK then renames f itself, which is why
    // nameOfF is "neu".
    QTest::newRow("edit typed, edit, Nein")
        << "actionBearbeiten" << true << "actionBearbeiten" << MessageButton::No << "neu"
        << "Artikel: f"
        << "neu"
        << "neu";
    QTest::newRow("edit typed, new, Nein")
        << "actionBearbeiten" << true << "actionErstellen" << MessageButton::No << "neu"
        << "Neuer Artikel"
        << "neu"
        << "f";
    QTest::newRow("edit typed, new, Ja")
        << "actionBearbeiten" << true << "actionErstellen" << MessageButton::Yes << ""
        << "Neuer Artikel"
        << ""
        << "f";
    QTest::newRow("edit untouched, edit")
        << "actionBearbeiten" << false << "actionBearbeiten" << MessageButton::None << "top"
        << "Artikel: top"
        << "top"
        << "f";
}

// The test traces where the next OK writes after the editor is started a second time. Only input
// that the user has typed causes the question. The saved row then depends on the answer.
void EditingTest::startingAgainWhileOpen() {
    QFETCH(QString, start);
    QFETCH(bool, typed);
    QFETCH(QString, action);
    QFETCH(MessageButton, answer);
    QFETCH(QString, name);
    QFETCH(QString, edited);
    QFETCH(QString, stored);
    QFETCH(QString, nameOfF);
    RunningProgram run(kFixture);
    const qint32 idOfF = run.idOf(QStringLiteral("f"));
    run.expand({"F"});
    run.click({"F", "f (5)"});
    // The Editor is built before the editor is shown. This works because it only points at the
    // persistent dialog.
    Editor editor(run);
    // An edit given up first: the id it was filled with must not be where a later OK goes.
    trigger(run, "actionBearbeiten");
    // Cancel leaves the editor hidden. A stale id from this cancelled edit would show up as a
    // change to f in the rows that expect "f".
    QTest::mouseClick(child<QPushButton>(editor.dialog, "btn_cancel"), Qt::LeftButton);
    trigger(run, qPrintable(start));
    if (typed) {
        editor.box("name")->setText(QStringLiteral("neu"));
    }
    run.expand({"A"});
    run.click({"A", "top (4)"});
    // The answer is queued before the command, because the question box takes the next queued
    // answer when it appears.
    if (answer != MessageButton::None) {
        run.dialogs.answerMessage(answer);
    }
    trigger(run, qPrintable(action));
    QVERIFY(editor.dialog->isVisible());
    const QList<DialogCall> boxes = run.dialogs.messages();
    // An untouched editor is refilled without a question. Typed input always asks exactly once.
    QCOMPARE(boxes.size(), typed ? 1 : 0);
    if (typed) {
        QCOMPARE(boxes[0].owner, editor.dialog);
        QCOMPARE(boxes[0].caption, QStringLiteral("Frage"));
        QCOMPARE(boxes[0].text, QStringLiteral("Die Änderungen im Editor verwerfen?"));
        QCOMPARE(boxes[0].icon, MessageIcon::Question);
        QCOMPARE(boxes[0].buttons, MessageButton::Yes | MessageButton::No);
        // No is the default button, so pressing Enter in the question keeps the input.
        QCOMPARE(boxes[0].defaultButton, MessageButton::No);
    }
    QCOMPARE(editor.box("name")->text(), name);
    QCOMPARE(editor.edited(), edited);
    editor.box("bestand")->setText(QStringLiteral("8"));
    editor.ok();
    QVERIFY(!editor.dialog->isVisible());
    // No fixture row has stock 8, so exactly one row must carry it after OK.
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel WHERE bestand = 8"), QVariant(1LL));
    QCOMPARE(run.folder.scalar("SELECT name FROM artikel WHERE bestand = 8"), QVariant(stored));
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT name FROM artikel WHERE id = %1").arg(idOfF)),
             QVariant(nameOfF));
}

// Moving the current item with the keyboard changes the selection that editing uses, even when the
// details view was not updated for it.
void EditingTest::editAfterKeyboardMoveEditsTheSelectedArticle() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.click({"A", "C"});
    run.tree()->setFocus();
    // Under A the children run B, C and then top, so one Down from C lands on the article top.
    QTest::keyClick(run.tree(), Qt::Key_Down); // onto "top", which the details do not show
    QCOMPARE(run.tree()->currentItem(), run.node({"A", "top (4)"}));
    trigger(run, "actionBearbeiten");
    Editor editor(run);
    QCOMPARE(editor.box("name")->text(), QStringLiteral("top"));
    QCOMPARE(editor.box("gruppe0")->text(), QStringLiteral("A"));
    // The level value "-" appears as an empty box in the editor.
    QCOMPARE(editor.box("gruppe1")->text(), QString());
    editor.box("name")->setText(QStringLiteral("oben"));
    editor.ok();
    QCOMPARE(groupsOf(run, "oben").mid(0, 2), (QStringList{"A", "-"}));
    QCOMPARE(run.main().currentArticle().name, QStringLiteral("oben"));
}

// The save goes by the article the editor was filled with, not by the article shown when OK is
// clicked.
void EditingTest::updateGoesToTheArticleTheEditorWasFilledWith() {
    RunningProgram run(kFixture);
    const Editor editor = editF(run);
    run.expand({"A"});
    run.click({"A", "top (4)"}); // another article is shown meanwhile
    editor.box("name")->setText(QStringLiteral("f2"));
    editor.ok();
    // Stock 5 still identifies f, and stock 4 identifies top, because the editor never changed a
    // stock.
    QCOMPARE(run.folder.scalar("SELECT name FROM artikel WHERE bestand = 5"), QVariant("f2"));
    QCOMPARE(run.folder.scalar("SELECT name FROM artikel WHERE bestand = 4"), QVariant("top"));
}

// If the article disappears between filling and OK, the editor warns and keeps every typed value.
// It also rebuilds the tree. The kept input then stays unsaved, so the next OK inserts it as a new
// row.
void EditingTest::okOnArticleDeletedElsewhereSaysSoAndKeepsTheInput() {
    RunningProgram run(kFixture);
    const Editor editor = editF(run);
    editor.box("bestand")->setText(QStringLiteral("9"));
    run.folder.exec(QStringLiteral("DELETE FROM artikel WHERE id = %1").arg(run.idOf("f")));
    editor.ok();
    QVERIFY(editor.dialog->isVisible());
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].owner, editor.dialog);
    QCOMPARE(boxes[0].icon, MessageIcon::Warning);
    QCOMPARE(boxes[0].text, QStringLiteral("Der Artikel „f“ existiert nicht mehr; er wurde an "
                                           "einem anderen Arbeitsplatz gelöscht."));
    QCOMPARE(editor.box("name")->text(), QStringLiteral("f"));
    QCOMPARE(editor.box("bestand")->text(), QStringLiteral("9"));
    // f was the only article in F, so after the rebuild the group F no longer exists in the tree.
    QVERIFY(run.node({"F"}) == nullptr); // the tree was rebuilt

    // Stored again as a new article; the input counts as not saved, so a new start asks.
    run.dialogs.answerMessage(MessageButton::No);
    trigger(run, "actionErstellen");
    QCOMPARE(run.dialogs.messages().size(), 2);
    editor.ok();
    QVERIFY(!editor.dialog->isVisible());
    // The inserted row takes its first group from the kept box, F, and its stock, 9, from the
    // typed value.
    QCOMPARE(groupsOf(run, "f").front(), QStringLiteral("F"));
    QCOMPARE(run.folder.scalar("SELECT bestand FROM artikel WHERE name = 'f'"), QVariant(9LL));
}

// Only the field the user changed is written. Concurrent changes to the stock and the storage
// place survive. The journal's change entry lists just that one field.
void EditingTest::okWritesOnlyTheFieldsTheUserChanged() {
    RunningProgram run(kFixture);
    const Editor editor = editF(run);
    editor.box("beschreibung")->setText(QStringLiteral("neu"));
    // Another copy books out and moves the part while the editor is open.
    run.folder.exec(QStringLiteral("UPDATE artikel SET bestand = 1, lagerort = 'Fach 9' WHERE "
                                   "name = 'f'"));
    editor.ok();
    QVERIFY(!editor.dialog->isVisible());
    QVERIFY(run.dialogs.messages().isEmpty());
    QCOMPARE(run.folder.scalar("SELECT bestand FROM artikel WHERE name = 'f'"), QVariant(1LL));
    QCOMPARE(run.folder.scalar("SELECT lagerort FROM artikel WHERE name = 'f'").toString(),
             QStringLiteral("Fach 9"));
    QCOMPARE(run.folder.scalar("SELECT beschreibung FROM artikel WHERE name = 'f'").toString(),
             QStringLiteral("neu"));
    // The old value is null because the fixture never set a description. The newest "changed"
    // entry is the one this OK wrote.
    QCOMPARE(
        run.folder.scalar("SELECT changes FROM journal WHERE kind = 'changed' ORDER BY id DESC")
            .toString(),
        QStringLiteral("{\"beschreibung\":[null,\"neu\"]}"));
}

// The answer is kept as an int in the data table and turned back into a MessageButton in the test.
void EditingTest::okAsksBeforeOverwritingAFieldChangedElsewhere_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("lagerort");
    QTest::newRow("Ja writes the input") << int(MessageButton::Yes) << "Fach 7";
    QTest::newRow("Nein keeps the stored value") << int(MessageButton::No) << "Fach 9";
}

// When a field that the user changed was also changed elsewhere, OK asks about it. The question
// shows both values. Yes writes the input, and No keeps the stored value. The renaming to g goes
// through in both cases.
void EditingTest::okAsksBeforeOverwritingAFieldChangedElsewhere() {
    QFETCH(int, answer);
    QFETCH(QString, lagerort);
    RunningProgram run(kFixture);
    const Editor editor = editF(run);
    editor.box("lagerort")->setText(QStringLiteral("Fach 7"));
    editor.box("name")->setText(QStringLiteral("g"));
    // The stock is changed elsewhere too. The user did not touch it, so it causes no question and
    // stays 2.
    run.folder.exec(QStringLiteral("UPDATE artikel SET bestand = 2, lagerort = 'Fach 9' WHERE "
                                   "name = 'f'"));
    run.dialogs.answerMessage(MessageButton(answer));
    editor.ok();
    QVERIFY(!editor.dialog->isVisible());
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].owner, editor.dialog);
    // The text starts with the field's label and then quotes the stored value and the input. The
    // test checks only these three parts.
    QVERIFY2(boxes[0].text.startsWith(QStringLiteral("Lagerort wurde inzwischen geändert")),
             qPrintable(boxes[0].text));
    QVERIFY(boxes[0].text.contains(QStringLiteral("Gespeichert ist jetzt: „Fach 9“")));
    QVERIFY(boxes[0].text.contains(QStringLiteral("Ihre Eingabe: „Fach 7“")));
    QCOMPARE(run.folder.scalar("SELECT lagerort FROM artikel WHERE name = 'g'").toString(),
             lagerort);
    QCOMPARE(run.folder.scalar("SELECT bestand FROM artikel WHERE name = 'g'"), QVariant(2LL));
}

// The browse button stores only the file name. The folder part of the chosen path is dropped.
void EditingTest::browseTakesTheFileNameWithoutFolder() {
    RunningProgram run(kFixture);
    trigger(run, "actionErstellen");
    Editor editor(run);
    run.dialogs.answerOpenFile(QStringLiteral("/somewhere/else/lm317.pdf"));
    QTest::mouseClick(child<QPushButton>(editor.dialog, "btn_browse"), Qt::LeftButton);
    QCOMPARE(editor.box("datenblatt")->text(), QStringLiteral("lm317.pdf"));
    // The last recorded dialog call must be the open-file dialog, so the stub supplied the path.
    QCOMPARE(run.dialogs.calls().back().kind, DialogCall::OpenFile);
}

void EditingTest::closingAsksWhileAnEditorHoldsInput_data() {
    QTest::addColumn<bool>("bulk");
    QTest::newRow("new article typed into the editor") << false;
    QTest::newRow("value typed into the bulk editor") << true;
}

// Quitting while an editor holds unsaved input asks once, with the editor window as owner. No
// cancels the quit and leaves both windows open. Yes lets the main window close.
void EditingTest::closingAsksWhileAnEditorHoldsInput() {
    QFETCH(bool, bulk);
    RunningProgram run(kFixture);
    QDialog* window = nullptr;
    if (bulk) {
        // A group selected with Bearbeiten opens the bulk editor, not the article editor.
        run.click({"F"});
        trigger(run, "actionBearbeiten");
        window = BulkEditor(run).dialog;
        child<QLineEdit>(window, "wert")->setText(QStringLiteral("G"));
    } else {
        run.click({"F"});
        // With the group F selected, creating opens the article editor prefilled with F.
        trigger(run, "actionErstellen");
        Editor editor(run);
        window = editor.dialog;
        editor.box("name")->setText(QStringLiteral("neu"));
        editor.box("bestand")->setText(QStringLiteral("3"));
    }
    QVERIFY(window->isVisible());
    run.dialogs.answerMessage(MessageButton::No);
    trigger(run, "actionBeenden");
    QVERIFY(run.main().isVisible());
    QVERIFY(window->isVisible());
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].owner, window);
    QCOMPARE(boxes[0].text, QStringLiteral("Die Änderungen im Editor verwerfen?"));

    // A second answer is queued because the input is still there, so closing asks again.
    run.dialogs.answerMessage(MessageButton::Yes);
    QVERIFY(run.main().close());
    QCOMPARE(run.dialogs.messages().size(), 2);
}

// Renaming level 1 from B to C moves every article under A/B, at any depth, into the existing A/C.
// The group A/C then holds y, x and the group E.
void EditingTest::bulkRenameMergesWithExistingGroup() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.click({"A", "B"});
    trigger(run, "actionBearbeiten");
    BulkEditor bulk(run);
    QVERIFY(bulk.dialog->isVisible());
    bulk.apply(1, QStringLiteral("C"));
    QVERIFY(!bulk.dialog->isVisible());
    QCOMPARE(groupsOf(run, "x").mid(0, 3), (QStringList{"A", "C", "-"}));
    QCOMPARE(groupsOf(run, "deep").mid(0, 3), (QStringList{"A", "C", "E"}));
    run.expand({"A", "C"});
    // After the merge, A keeps two children: the group C and its own article top.
    QCOMPARE(run.node({"A"})->childCount(), 2); // C and the article "top"
    QVERIFY(run.node({"A", "C", "y (3)"}) != nullptr);
    QVERIFY(run.node({"A", "C", "E"}) != nullptr);
}

// Changing level 0 for the selection A/B moves only the articles under B to the top group D. Their
// level 1 stays B, and y under A/C stays put.
void EditingTest::bulkMoveToAnotherTopGroup() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.click({"A", "B"});
    BulkEditor bulk(run);
    trigger(run, "actionBearbeiten");
    bulk.apply(0, QStringLiteral("D"));
    QCOMPARE(groupsOf(run, "x").mid(0, 2), (QStringList{"D", "B"}));
    QCOMPARE(groupsOf(run, "y").mid(0, 2), (QStringList{"A", "C"}));
}

// Groups at different depths and a single article can be changed together. deep comes from E, y
// from C, and f is chosen directly, while x and top are untouched. The query shows that item 8
// writes the storage place.
void EditingTest::bulkGroupAndLeafTogetherAndDifferentLevels() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.expand({"A", "B"});
    run.click({"A", "B", "E"});
    run.click({"A", "C"}, Qt::ControlModifier);
    run.expand({"F"});
    run.click({"F", "f (5)"}, Qt::ControlModifier);
    trigger(run, "actionBearbeiten");
    BulkEditor(run).apply(8, QStringLiteral("Regal 9"));
    QCOMPARE(run.folder.scalar("SELECT " + joinedValues("name", ",") +
                               " FROM (SELECT name FROM artikel WHERE lagerort = 'Regal 9' "
                               "ORDER BY name) AS t"),
             QVariant("deep,f,y"));
}

// An empty value at a group level becomes "-". The box is set to "-" too, and articles below that
// level move up. deep leaves E and becomes a direct article of A/B.
void EditingTest::bulkEmptyGroupValueMovesArticlesUp() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.click({"A", "B"});
    trigger(run, "actionBearbeiten");
    BulkEditor bulk(run);
    bulk.apply(2, QString());
    QCOMPARE(child<QLineEdit>(bulk.dialog, "wert")->text(), QStringLiteral("-"));
    QCOMPARE(groupsOf(run, "deep").mid(0, 3), (QStringList{"A", "B", "-"}));
    run.expand({"A", "B"});
    QVERIFY(run.node({"A", "B", "deep (2)"}) != nullptr);
}

// With nothing selected, OK changes no article, refreshes the tree and closes. Before that it
// repairs a row stored with NULL levels: levels 1 to 5 become "-", while gruppe6 stays NULL. The
// refreshed tree shows G as a third top-level node.
void EditingTest::bulkWithNothingSelectedRepairsRefreshesAndCloses() {
    RunningProgram run(kFixture);
    run.folder.exec("INSERT INTO artikel (gruppe0, name) VALUES ('G', 'kaputt')");
    trigger(run, "actionBearbeiten");
    BulkEditor bulk(run);
    bulk.apply(6, QStringLiteral("niemand"));
    QVERIFY(!bulk.dialog->isVisible());
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel WHERE name = 'niemand'"),
             QVariant(0LL));
    QCOMPARE(groupsOf(run, "kaputt").mid(0, 7),
             (QStringList{"G", "-", "-", "-", "-", "-", "NULL"}));
    QCOMPARE(run.tree()->topLevelItemCount(), 3);
}

// Items 13 and 14 are read as the stock and minimum, going by the sums below. Each bad value is
// refused with one more message and no update. The last apply sets the stock of A's four articles
// to 0, so the sum drops from 15 to f's 5.
void EditingTest::bulkNonIntegerStopsBeforeAnyUpdate() {
    RunningProgram run(kFixture);
    run.click({"A"});
    trigger(run, "actionBearbeiten");
    BulkEditor bulk(run);
    bulk.apply(13, QStringLiteral("viele"));
    QVERIFY(bulk.dialog->isVisible());
    QCOMPARE(run.dialogs.messages().size(), 1);
    QVERIFY(run.dialogs.messages()[0].text.contains(QStringLiteral("'viele'")));
    bulk.apply(14, QStringLiteral("2147483648"));
    QCOMPARE(run.dialogs.messages().size(), 2);
    QVERIFY(run.dialogs.messages()[1].text.contains(QStringLiteral("'2147483648'")));
    bulk.apply(14, QStringLiteral("-1"));
    QCOMPARE(run.dialogs.messages().size(), 3);
    QCOMPARE(run.dialogs.messages()[2].text,
             QStringLiteral("Minimum: „-1“ ist nicht erlaubt; erlaubt sind ganze Zahlen ab 0."));
    QCOMPARE(run.folder.scalar("SELECT sum(bestand) FROM artikel"), QVariant(15LL));
    QCOMPARE(run.folder.scalar("SELECT sum(minimum) FROM artikel"), QVariant(0LL));
    bulk.apply(13, QStringLiteral("0"));
    QCOMPARE(run.folder.scalar("SELECT sum(bestand) FROM artikel"), QVariant(5LL));
}

// The empty first-group refusal also holds in the bulk editor, including when "-" would be
// inserted as a new first level.
void EditingTest::bulkRefusesAnEmptyFirstGroup_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("insert");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("terminator") << "-" << false;
    QTest::newRow("terminator inserted") << "-" << true;
}

// The refusal leaves the typed value and every row unchanged. The tree keeps its two top-level
// nodes.
void EditingTest::bulkRefusesAnEmptyFirstGroup() {
    QFETCH(QString, value);
    QFETCH(bool, insert);
    RunningProgram run(kFixture);
    run.click({"A"});
    trigger(run, "actionBearbeiten");
    BulkEditor bulk(run);
    bulk.apply(0, value, insert);
    QVERIFY(bulk.dialog->isVisible());
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.dialogs.messages()[0].text,
             QStringLiteral("Gruppe 1 darf nicht leer sein: ohne sie erscheinen die Artikel "
                            "nicht im Baum. Es wurde nichts geändert."));
    QCOMPARE(child<QLineEdit>(bulk.dialog, "wert")->text(), value);
    QCOMPARE(groupsOf(run, "deep"), (QStringList{"A", "B", "E", "-", "-", "-", "-"}));
    QCOMPARE(run.tree()->topLevelItemCount(), 2);
}

// Each row gives the nodes to select and the expected label. A group counts every article below
// it. "group and own article" counts x only once, so x, deep and f make 3 articles.
void EditingTest::bulkShowsTheSelectionItWillChange_data() {
    QTest::addColumn<QList<QStringList>>("selection");
    QTest::addColumn<QString>("target");
    QTest::newRow("group") << QList<QStringList>{{"A", "B"}} << "Auswahl: A/B — 2 Artikel";
    QTest::newRow("top group") << QList<QStringList>{{"A"}} << "Auswahl: A — 4 Artikel";
    QTest::newRow("article") << QList<QStringList>{{"A", "top (4)"}} << "Auswahl: top — 1 Artikel";
    QTest::newRow("group and own article")
        << QList<QStringList>{{"A", "B"}, {"A", "B", "x (1)"}, {"F"}}
        << "Auswahl: 3 Einträge — 3 Artikel";
    QTest::newRow("nothing") << QList<QStringList>{} << "Auswahl: nichts";
}

// Expanding the whole tree makes every node in the row reachable before the Ctrl-clicks build the
// selection.
void EditingTest::bulkShowsTheSelectionItWillChange() {
    QFETCH(QList<QStringList>, selection);
    QFETCH(QString, target);
    RunningProgram run(kFixture);
    run.expandAll();
    for (const QStringList& node : selection) {
        run.click(node, Qt::ControlModifier);
    }
    // Bearbeiten opens the article editor for one article; the bulk editor still names it.
    BulkEditor bulk(run);
    bulk.dialog->startEditing(run.main().selection());
    QVERIFY(bulk.dialog->isVisible());
    QCOMPARE(bulk.target(), target);
}

// The bulk editor keeps the selection it was opened with. A later click changes only the main
// window's selection. Starting Bearbeiten again while the window is open takes the current
// selection anew.
void EditingTest::bulkAppliesToTheSelectionTakenWhenOpened() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.click({"A", "B"});
    trigger(run, "actionBearbeiten");
    BulkEditor bulk(run);
    // Clicking F after opening must not change the target, so only x and deep under A/B receive
    // the storage place.
    run.click({"F"}); // the open window keeps its target
    bulk.apply(8, QStringLiteral("Regal 1"));
    QVERIFY(!bulk.dialog->isVisible());
    QCOMPARE(run.folder.scalar("SELECT " + joinedValues("name", ",") +
                               " FROM (SELECT name FROM artikel WHERE lagerort = 'Regal 1' "
                               "ORDER BY name) AS t"),
             QVariant("deep,x"));

    // Opened again while open, it takes the selection anew.
    run.click({"A", "C"});
    trigger(run, "actionBearbeiten");
    run.click({"F"});
    trigger(run, "actionBearbeiten");
    QCOMPARE(bulk.target(), QStringLiteral("Auswahl: F — 1 Artikel"));
    bulk.apply(8, QStringLiteral("Regal 2"));
    QCOMPARE(run.folder.scalar("SELECT name FROM artikel WHERE lagerort = 'Regal 2'"),
             QVariant("f"));
}

// With nothing selected, Bearbeiten opens the bulk editor. The insert box is shown only for group
// levels: in this test item 6 hides it and item 5 shows it. Escape closes the window, and
// reopening it keeps both the choice and the typed value.
void EditingTest::bulkKeepsItsChoiceAndShowsInsertOnlyForGroups() {
    RunningProgram run(kFixture);
    BulkEditor bulk(run);
    trigger(run, "actionBearbeiten");
    QCheckBox* insert = child<QCheckBox>(bulk.dialog, "CheckBox1");
    QVERIFY(insert->isVisible());
    bulk.choose(6);
    QCOMPARE(bulk.dialog->chosenItem(), 6);
    QVERIFY(!insert->isVisible());
    bulk.choose(5);
    QVERIFY(insert->isVisible());
    child<QLineEdit>(bulk.dialog, "wert")->setText(QStringLiteral("behalten"));
    QTest::keyClick(child<QLineEdit>(bulk.dialog, "wert"), Qt::Key_Escape);
    QVERIFY(!bulk.dialog->isVisible());
    trigger(run, "actionBearbeiten");
    QCOMPARE(bulk.dialog->chosenItem(), 5);
    QCOMPARE(child<QLineEdit>(bulk.dialog, "wert")->text(), QStringLiteral("behalten"));
}

// Inserting at level 1 shifts that level and every level below it down by one. The selected group
// and its own article x are both changed, but x moves only once. A second move would give A, Neu,
// Neu, B.
void EditingTest::insertLevelShiftsLevelsDown() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.click({"A", "B"});
    run.expand({"A", "B"});
    // The group and one of its own articles: the article moves once.
    run.click({"A", "B", "x (1)"}, Qt::ControlModifier);
    trigger(run, "actionBearbeiten");
    BulkEditor(run).apply(1, QStringLiteral("Neu"), true);
    // The old level 1, B, is now at level 2, and deep's E moves from level 2 to level 3.
    QCOMPARE(groupsOf(run, "x"), (QStringList{"A", "Neu", "B", "-", "-", "-", "-"}));
    QCOMPARE(groupsOf(run, "deep"), (QStringList{"A", "Neu", "B", "E", "-", "-", "-"}));
    QCOMPARE(groupsOf(run, "y"), (QStringList{"A", "C", "-", "-", "-", "-", "-"}));
    run.expand({"A", "Neu"});
    QVERIFY(run.node({"A", "Neu", "B"}) != nullptr);
}

// The row voll uses gruppe0 to gruppe5. Inserting at level 2 would push its "6" past gruppe5, so
// the whole change is refused. x would have fit, but it stays as it was too.
void EditingTest::insertLevelRefusedWhenASixthLevelWouldBeLost() {
    RunningProgram run(kFixture);
    run.folder.exec("INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5,"
                    " gruppe6, name) VALUES ('A', 'B', '3', '4', '5', '6', '-', 'voll')");
    run.expand({"A"});
    run.click({"A", "B"});
    trigger(run, "actionBearbeiten");
    BulkEditor bulk(run);
    bulk.apply(2, QStringLiteral("Neu"), true);
    QVERIFY(bulk.dialog->isVisible());
    QCOMPARE(run.dialogs.messages().size(), 1);
    QVERIFY(run.dialogs.messages()[0].text.contains(QStringLiteral("nichts geändert")));
    QCOMPARE(groupsOf(run, "x"), (QStringList{"A", "B", "-", "-", "-", "-", "-"}));
    QCOMPARE(groupsOf(run, "voll"), (QStringList{"A", "B", "3", "4", "5", "6", "-"}));
}

// Inserting an empty value is refused with an information message, and all rows stay as they were.
void EditingTest::insertLevelWithEmptyValueChangesNothing() {
    RunningProgram run(kFixture);
    run.click({"A"});
    trigger(run, "actionBearbeiten");
    BulkEditor bulk(run);
    bulk.apply(1, QString(), true);
    QVERIFY(bulk.dialog->isVisible());
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.dialogs.messages()[0].icon, MessageIcon::Information);
    QCOMPARE(groupsOf(run, "x").mid(0, 2), (QStringList{"A", "B"}));
}

// Deleting asks first. No answer is queued here, and the test expects the table to be left as it
// is. The tree is still refreshed, so a row added elsewhere meanwhile shows up.
void EditingTest::deletionNoKeepsTableAndRefreshes() {
    RunningProgram run(kFixture);
    run.click({"A"});
    run.folder.exec("INSERT INTO artikel (gruppe0, gruppe1, name) VALUES ('N', '-', 'neu')");
    trigger(run, "actionLoeschen");
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].caption, QStringLiteral("Frage"));
    // The article count 4 covers every depth under A: x, deep, y and top.
    QCOMPARE(boxes[0].text, QStringLiteral("Die Gruppe „A“ mit 4 Artikeln wirklich löschen?"));
    QCOMPARE(boxes[0].icon, MessageIcon::Question);
    QCOMPARE(boxes[0].buttons, MessageButton::Yes | MessageButton::No);
    QCOMPARE(boxes[0].defaultButton, MessageButton::No);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel"), QVariant(6LL));
    // A, F and the new N make three top-level nodes. N only appears because the tree was rebuilt.
    QCOMPARE(run.tree()->topLevelItemCount(), 3); // rebuilt: N is there
}

// The deletion question names a single article by its name and a single group by its path with its
// article count. Several entries are named by their number. The count comes from the database when
// asked, so a group emptied elsewhere reports 0.
void EditingTest::deletionQuestionNamesWhatGoes_data() {
    QTest::addColumn<QList<QStringList>>("selection");
    QTest::addColumn<QString>("deletedMeanwhile"); // an article deleted elsewhere after selecting
    QTest::addColumn<QString>("question");
    QTest::newRow("article") << QList<QStringList>{{"A", "B", "x (1)"}} << QString()
                             << "Den Artikel „x“ wirklich löschen?";
    QTest::newRow("group") << QList<QStringList>{{"A", "B"}} << QString()
                           << "Die Gruppe „A/B“ mit 2 Artikeln wirklich löschen?";
    QTest::newRow("group of one") << QList<QStringList>{{"A", "C"}} << QString()
                                  << "Die Gruppe „A/C“ mit 1 Artikel wirklich löschen?";
    QTest::newRow("group emptied elsewhere") << QList<QStringList>{{"F"}} << "f"
                                             << "Die Gruppe „F“ mit 0 Artikeln wirklich löschen?";
    QTest::newRow("several, an article covered twice")
        << QList<QStringList>{{"A", "B"}, {"A", "B", "x (1)"}, {"F"}} << QString()
        << "Die 3 ausgewählten Einträge mit 3 Artikeln wirklich löschen?";
}

// Only the question is checked. With no answer queued, nothing is deleted, and only the row
// removed by the test itself is missing.
void EditingTest::deletionQuestionNamesWhatGoes() {
    QFETCH(QList<QStringList>, selection);
    QFETCH(QString, deletedMeanwhile);
    QFETCH(QString, question);
    RunningProgram run(kFixture);
    run.expandAll();
    for (const QStringList& node : selection) {
        run.click(node, Qt::ControlModifier);
    }
    if (!deletedMeanwhile.isEmpty()) {
        run.folder.exec(
            QStringLiteral("DELETE FROM artikel WHERE name = '%1'").arg(deletedMeanwhile));
    }
    trigger(run, "actionLoeschen");
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, question);
    QCOMPARE(boxes[0].defaultButton, MessageButton::No);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel"),
             QVariant(deletedMeanwhile.isEmpty() ? 5LL : 4LL));
}

// Shift+Delete on the tree deletes the group A with every article at every depth. Only f remains.
void EditingTest::deletionOfTopGroupRemovesAllDepths() {
    RunningProgram run(kFixture);
    run.click({"A"});
    run.dialogs.answerMessage(MessageButton::Yes);
    QTest::keyClick(run.tree(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel"), QVariant(1LL));
    QCOMPARE(run.dump(false), (QStringList{"F", "  #"}));
}

// Deleting the group B together with its own article x asks a single question. It removes x and
// deep and leaves f, top and y.
void EditingTest::deletionOfGroupAndOwnArticle() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.expand({"A", "B"});
    run.click({"A", "B"});
    run.click({"A", "B", "x (1)"}, Qt::ControlModifier);
    run.dialogs.answerMessage(MessageButton::Yes);
    trigger(run, "actionKontextLoeschen");
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.folder.scalar("SELECT " + joinedValues("name", ",") +
                               " FROM (SELECT name FROM artikel ORDER BY name) AS t"),
             QVariant("f,top,y"));
}

// Delete with nothing selected still asks. The queued Yes then deletes nothing, and all five rows
// remain.
void EditingTest::deletionWithNothingSelectedAsksAndRefreshes() {
    RunningProgram run(kFixture);
    run.tree()->setFocus();
    run.dialogs.answerMessage(MessageButton::Yes);
    QTest::keyClick(run.tree(), Qt::Key_Delete);
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel"), QVariant(5LL));
}

// Each row types a code into an editor box with a fixed gap in milliseconds between the keys. A
// code with the program's own prefix counts as a scan even when typed slowly or in lower case. A
// code without that prefix counts as a scan only when typed fast. Plain text never does, even
// three fast keys.
void EditingTest::scanIntoAnEditorBoxIsTakenAsAScan_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("gap"); // milliseconds between the keys, Enter included
    QTest::addColumn<bool>("scan");
    QTest::addColumn<QString>("status");
    // %1 is replaced by x's id, so the scan finds x and the status names it.
    QTest::newRow("own code, scanner") << "RW-A %1" << 5 << true << "Artikel „x“";
    QTest::newRow("own code, typed slowly")
        << "rw-l Fach 3" << 200 << true << "Kein Artikel am Lagerort „Fach 3“.";
    QTest::newRow("other code, scanner")
        << "C17414" << 5 << true << "Code „C17414“ nicht gefunden.";
    QTest::newRow("text typed") << "abc" << 120 << false << "";
    QTest::newRow("three fast keys") << "abc" << 5 << false << "";
}

// A scan typed into a box of the open editor goes to the main window. The box keeps its earlier
// text and nothing is saved. Text that is not a scan stays in the box, and Enter saves as usual.
void EditingTest::scanIntoAnEditorBoxIsTakenAsAScan() {
    QFETCH(QString, typed);
    QFETCH(int, gap);
    QFETCH(bool, scan);
    QFETCH(QString, status);
    RunningProgram run(kFixture);
    // Only rows holding %1 take the id of x, so the other codes stay as written.
    const QString code = typed.contains(u'%') ? typed.arg(run.idOf("x")) : typed;
    Editor editor = editF(run);
    QLineEdit* place = editor.box("lagerort");
    place->setText("Fach 7");
    place->setFocus();
    qint64 now = 0;
    // The detector's clock is replaced. Each call returns a time one gap later than the last, so
    // the timing does not depend on the real speed of the test.
    run.main().scanDetector().clock = [&now, gap] {
        return now += gap;
    };
    // Shift goes down before each capital letter and up after it, from a scanner as from a
    // keyboard.
    for (const QChar c : code) {
        if (c.isUpper()) {
            QTest::keyPress(place, Qt::Key_Shift, Qt::ShiftModifier);
        }
        QTest::keyClicks(place, QString(c));
        if (c.isUpper()) {
            QTest::keyRelease(place, Qt::Key_Shift);
        }
    }
    // The Enter is part of the timed keys, so it arrives the same gap after the last character.
    QTest::keyClick(place, Qt::Key_Return);
    if (!scan) {
        // Enter saves what was typed, as always.
        QVERIFY(!editor.dialog->isVisible());
        QCOMPARE(run.folder.scalar("SELECT lagerort FROM artikel WHERE name = 'f'"),
                 QVariant("Fach 7" + code));
        return;
    }
    // The box keeps its text, nothing is saved, and the main window takes the code.
    QVERIFY(editor.dialog->isVisible());
    QCOMPARE(place->text(), QStringLiteral("Fach 7"));
    // The fixture never set a storage place, so NULL shows that nothing was stored.
    QVERIFY(run.folder.scalar("SELECT lagerort FROM artikel WHERE name = 'f'").isNull());
    QCOMPARE(run.main().statusBar()->currentMessage(), status);
    QVERIFY(run.dialogs.messages().isEmpty());
    // The user's own typing goes on as before, and so does Enter.
    QTest::keyClicks(place, "b");
    QTest::keyClick(place, Qt::Key_Return);
    QVERIFY(!editor.dialog->isVisible());
    QCOMPARE(run.folder.scalar("SELECT lagerort FROM artikel WHERE name = 'f'"),
             QVariant("Fach 7b"));
}

// Each row shows a different kind of modal window and types a string into it. The row "question,
// own code" uses a code that would count as a scan in the editor.
void EditingTest::fastTypingIntoAModalWindowStaysThere_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::newRow("question, own code") << "question"
                                        << "RW-A 1";
    QTest::newRow("input box") << "input"
                               << "Fach 12 oben";
    QTest::newRow("file dialog") << "file"
                                 << "stueckliste-neu.kicad_sch";
}

// Fast typing into a modal window must stay in that window's box and must not be handled as a
// scan. The Enter also belongs to the window.
void EditingTest::fastTypingIntoAModalWindowStaysThere() {
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    RunningProgram run(kFixture);
    // Any modal window of the program's, shown without waiting in a loop of its own.
    std::unique_ptr<QDialog> waiting;
    QLineEdit* box = nullptr;
    if (kind == u"file") {
        auto* files = new QFileDialog(&run.main(), "Stückliste öffnen", run.folder.path());
        // A non-native dialog is built from Qt widgets, so its file name box can be found as
        // "fileNameEdit".
        files->setOption(QFileDialog::DontUseNativeDialog);
        waiting.reset(files);
        box = files->findChild<QLineEdit*>("fileNameEdit");
    } else if (kind == u"input") {
        auto* input = new QInputDialog(&run.main());
        input->setLabelText("Lagerort");
        input->setTextValue(QString());
        waiting.reset(input);
        // The input dialog has one line edit, so the first match is its text box.
        box = input->findChild<QLineEdit*>();
    } else {
        waiting = std::make_unique<QDialog>(&run.main());
        box = new QLineEdit(waiting.get());
    }
    QVERIFY(box != nullptr);
    waiting->setWindowTitle("Frage");
    waiting->setModal(true);
    waiting->show();
    // This checks that the window really is the active modal widget before the keys go in.
    QCOMPARE(QApplication::activeModalWidget(), waiting.get());
    box->setFocus();
    box->setText("alt ");
    qint64 now = 0;
    // 5 ms per key matches the scanner speed used in the scan test.
    run.main().scanDetector().clock = [&now] {
        return now += 5;
    };
    QTest::keyClicks(box, typed);
    // Every typed character stays in the box after the earlier "alt " text.
    QCOMPARE(box->text(), "alt " + typed);
    QTest::keyClick(box, Qt::Key_Return);
    // The Enter is the window's: the input box takes it as its answer.
    if (kind == u"input") {
        QVERIFY(!waiting->isVisible());
        QCOMPARE(static_cast<QInputDialog*>(waiting.get())->textValue(), "alt " + typed);
    } else {
        QCOMPARE(box->text(), "alt " + typed);
    }
    // No status message about a code may appear, and no message box may be shown.
    QVERIFY2(!run.main().statusBar()->currentMessage().contains(u"Code"),
             qPrintable(run.main().statusBar()->currentMessage()));
    QVERIFY(run.dialogs.messages().isEmpty());
}

// The second price table stores price breaks for its supplier. An empty quantity counts as 1, and
// a quantity that is not a number stops the whole save. Prices are kept as integers scaled by one
// million, so 0,02 becomes 20'000 and 0,0125 becomes 12'500. The currency is stored in upper case.
void EditingTest::priceSectionStoresBreaksPerSupplier() {
    RunningProgram run(kFixture);
    const qint32 id = run.idOf(QStringLiteral("x"));
    run.program->articleEditor().editArticle(id);
    Editor editor(run);
    auto* table = child<QTableWidget>(editor.dialog, "priceTable2");
    // Every call creates a new item in both cells of the row. This replaces whatever the cell held
    // before.
    const auto enter = [&](int row, const QString& quantity, const QString& price) {
        table->setItem(row, 0, new QTableWidgetItem(quantity));
        table->setItem(row, 1, new QTableWidgetItem(price));
    };
    enter(0, QStringLiteral("100"), QStringLiteral("0,0125"));
    enter(1, QString(), QStringLiteral("0,02"));
    enter(2, QStringLiteral("zehn"), QStringLiteral("0,01"));
    editor.box("priceCurrency2")->setText(QStringLiteral("usd"));
    // A cell that is no quantity stores nothing, the article's fields neither.
    editor.box("name")->setText(QStringLiteral("x neu"));
    editor.ok();
    QCOMPARE(run.dialogs.messages().size(), 1);
    // The message names the row counted from 1, so "zehn" in index 2 appears as "Zeile 3".
    QVERIFY(run.dialogs.messages().front().text.contains(QStringLiteral("Zeile 3")));
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT name FROM artikel WHERE id = %1").arg(id)),
             QVariant(QStringLiteral("x")));
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT count(*) FROM price_breaks")),
             QVariant(qlonglong(0)));

    // Emptying the bad row lets the next OK save both the name and the two remaining breaks.
    enter(2, QString(), QString());
    editor.ok();
    const ArticlePrices stored = articlePrices(run.main().database(), id);
    QCOMPARE(stored.at(1).currency, QStringLiteral("USD"));
    QCOMPARE(stored.at(1).breaks, (std::vector<PriceBreak>{{1, 20'000}, {100, 12'500}}));
    // The first price table was never filled, so its entry has no breaks.
    QVERIFY(stored.at(0).isEmpty());
    // Shown again sorted by quantity, in the display's form.
    run.program->articleEditor().editArticle(id);
    // Refilling sorts the rows by quantity. The break for quantity 1 comes first, with its price
    // in the comma form that was typed.
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("0,02"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("0,0125"));
    // The name and the prices are one step.
    QCOMPARE(nextUndo(run.main().database())->kind, JournalKind::Changed);
    // Hiding the editor leaves it with no open window for later steps.
    run.program->articleEditor().hide();
}

// The symbol and footprints typed into the editor are stored with the article. The footprints are
// stored without spaces and shown again with "; ". Exporting the library then writes one table per
// top group, and later saves and group defaults reach the written database file.
void EditingTest::kicadSectionIsSavedAndTheLibraryFollows() {
    RunningProgram run(kFixture);
    const qint32 id = run.idOf(QStringLiteral("x"));
    run.program->articleEditor().editArticle(id);
    Editor editor(run);
    editor.box("kicadSymbol")->setText(QStringLiteral("Device:R"));
    editor.box("kicadFootprints")->setText(QStringLiteral("R:0805; R:0603"));
    editor.ok();
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT footprints FROM kicad_articles WHERE "
                                              "article_id = %1")
                                   .arg(id)),
             QVariant(QStringLiteral("R:0805;R:0603")));
    run.program->articleEditor().editArticle(id);
    QCOMPARE(editor.box("kicadFootprints")->text(), QStringLiteral("R:0805; R:0603"));
    run.program->articleEditor().hide();

    QTemporaryDir out;
    run.dialogs.answerFolder(out.path());
    trigger(run, "actionKicadBibliothek");
    // The folder answer was queued before the command. The last dialog call is the report that the
    // export shows.
    const QString report = run.dialogs.calls().back().text;
    // Only x has a symbol. The other four articles are counted as missing one, and the top groups
    // A and F each get a library.
    QVERIFY2(report.contains(QStringLiteral("1 Artikel in 2 Bibliotheken (A, F)")),
             qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("4 Artikel ohne KiCad-Symbol")), qPrintable(report));

    // A change made in the editor reaches the data file.
    run.program->articleEditor().editArticle(id);
    editor.box("name")->setText(QStringLiteral("x neu"));
    editor.ok();
    {
        QSqlDatabase data = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "kicad");
        data.setDatabaseName(out.filePath(QStringLiteral("Regalwart-KiCad.sqlite")));
        QVERIFY(data.open());
        QSqlQuery query(data);
        // Column "Value" of table "A" holds the article name, so it must show the name saved after
        // the export.
        QVERIFY(query.exec(QStringLiteral("SELECT \"Value\" FROM \"A\"")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("x neu"));
        query.finish(); // a reader left open would hold the writer off

        // Defaults for the group from Bearbeiten: its other articles join the library.
        run.click({"A"});
        // The two queued answers feed the group command's questions in order: first the symbol,
        // then the footprints.
        run.dialogs.answerInput(QStringLiteral("Device:R_Small"));
        run.dialogs.answerInput(QStringLiteral("R:0402"));
        trigger(run, "actionKicadGruppe");
        QVERIFY(query.exec(QStringLiteral("SELECT count(*), sum(\"Symbols\" = 'Device:R') FROM "
                                          "\"A\"")) &&
                query.next());
        // All four articles under A are now in the table, and only x keeps "Device:R" rather than
        // the group default.
        QCOMPARE(query.value(0).toInt(), 4);
        QCOMPARE(query.value(1).toInt(), 1); // x keeps its own
    }
    QSqlDatabase::removeDatabase("kicad");
}

// The same check runs for saving an existing article and for saving a new one.
void EditingTest::savingWithKicadValuesAndPricesIsOneUndoStep_data() {
    QTest::addColumn<bool>("create");
    QTest::newRow("edit") << false;
    QTest::newRow("new") << true;
}

// The article, its KiCad values and its prices are one change: one Strg+Z takes back all.
void EditingTest::savingWithKicadValuesAndPricesIsOneUndoStep() {
    QFETCH(bool, create);
    RunningProgram run(kFixture);
    const qint32 edited = run.idOf(QStringLiteral("x"));
    if (create) {
        // The new article is created with the group path A, as a group context would give it.
        run.program->articleEditor().createArticle(QStringList{QStringLiteral("A")});
    } else {
        run.program->articleEditor().editArticle(edited);
    }
    Editor editor(run);
    editor.box("name")->setText(QStringLiteral("R neu"));
    editor.box("kicadSymbol")->setText(QStringLiteral("Device:R"));
    editor.box("kicadFootprints")->setText(QStringLiteral("R:0805"));
    auto* prices = child<QTableWidget>(editor.dialog, "priceTable1");
    prices->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
    prices->setItem(0, 1, new QTableWidgetItem(QStringLiteral("0,10")));
    editor.ok();
    // The id is looked up after OK, because a new article only gets its id when it is saved.
    const qint32 id = run.idOf(QStringLiteral("R neu"));
    QCOMPARE(articlePrices(run.main().database(), id).at(0).breaks,
             (std::vector<PriceBreak>{{1, 100'000}}));
    QCOMPARE(run.folder.scalar(
                 QStringLiteral("SELECT symbol FROM kicad_articles WHERE article_id = %1").arg(id)),
             QVariant(QStringLiteral("Device:R")));
    // All journal rows written by this one save share one action. Each row groups by its action_id
    // and falls back to its own id, which gives exactly one group.
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT count(DISTINCT coalesce(action_id, id)) "
                                              "FROM journal")),
             QVariant(1));
    run.dialogs.clear();
    // A single undo must remove the symbol, the prices and the name together, and must ask no
    // question.
    trigger(run, "actionRueckgaengig");
    QVERIFY(run.dialogs.messages().isEmpty());
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT count(*) FROM kicad_articles")), QVariant(0));
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT count(*) FROM price_breaks")), QVariant(0));
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT count(*) FROM artikel WHERE name = 'R neu'")),
             QVariant(0));
    // When an existing article was edited, the undo must restore its old name x rather than delete
    // the row.
    if (!create) {
        QCOMPARE(
            run.folder.scalar(QStringLiteral("SELECT name FROM artikel WHERE id = %1").arg(edited)),
            QVariant(QStringLiteral("x")));
    }
}

// Creates the application object and runs every test slot of the class, in declaration order.
QTEST_MAIN(EditingTest)
#include "editing_test.moc"
