// Two copies of the program on one database: what one books, imports or edits appears in the
// other by itself (on activation, and every two seconds while it is active), F5 reads everything
// at once, and an editor or details panel showing an article changed elsewhere says so without
// touching the editor's input; the history shows the new entries, the stocktake window the new
// stock, and says so for an article counted meanwhile.
#include "core/catalog/catalog.h"
#include "core/import/csv_import.h"
#include "gui/editing/article_editor.h"
#include "gui/frame/main_window.h"
#include "gui/history/history_model.h"
#include "gui/history/history_window.h"
#include "gui/stocktake/stocktake_window.h"
#include "tests/support/fixture.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, name, "
    "beschreibung, bestand, minimum) VALUES "
    "('Halbleiter', '-', '-', '-', '-', '-', '-', 'BC547', 'NPN', 10, 0), "
    "('Halbleiter', '-', '-', '-', '-', '-', '-', 'BC557', 'PNP', 3, 0)");

// Another copy of the program on the same folder, as a second workstation runs it.
struct SecondCopy {
    explicit SecondCopy(const RunningProgram& first) : program(first.folder.path(), dialogs) {
        program.start();
    }
    TForm1& main() const { return program.mainWindow(); }
    QTreeWidget* tree() const { return main().findChild<QTreeWidget*>("TreeView1"); }
    QStringList topAndChildren() const {
        QStringList texts;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree()->topLevelItem(i);
            texts << top->text(0);
            for (int j = 0; j < top->childCount(); ++j) {
                texts << QStringLiteral("  ") + top->child(j)->text(0);
            }
        }
        return texts;
    }
    void activate() const {
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
    }
    ScriptedDialogs dialogs;
    Program program;
};

void book(const RunningProgram& run, const QString& label, const QString& quantity) {
    run.click({"Halbleiter", label});
    child<QLineEdit>(run.main(), "menge")->setText(quantity);
    QTest::mouseClick(child<QPushButton>(run.main(), "btn_drop"), Qt::LeftButton);
}

class NoProgress : public ImportProgress {
public:
    void lineStarting(int) override {}
};

// Within the two seconds of the check, with some room for a loaded machine.
constexpr int kWithinCheck = 3'000;

const QString kShelves = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, name, "
    "beschreibung, bestand, minimum) VALUES "
    "('Transistoren', '-', '-', '-', '-', '-', '-', 'BC547', 'NPN', 50, 0), "
    "('Transistoren', '-', '-', '-', '-', '-', '-', '2N3904', 'NPN', 50, 0), "
    "('Sonstiges', '-', '-', '-', '-', '-', '-', 'Draht', 'Kupfer', 10, 0)");

qlonglong stockOf(const RunningProgram& run, const QString& name) {
    return run.folder
        .scalar(QStringLiteral("SELECT bestand FROM artikel WHERE name = '%1'").arg(name))
        .toLongLong();
}

// Books one Draht out in the other copy and waits until the first one has rebuilt its tree for
// it: by itself (the periodic check) or by F5.
void changeDrahtElsewhere(const RunningProgram& run, const SecondCopy& other, bool f5) {
    QCOMPARE(other.main().catalog().book(run.idOf(QStringLiteral("Draht")), 1, StockDirection::Out),
             BookingOutcome::Booked);
    if (f5) {
        run.main().findChild<QAction*>("actionAktualisieren")->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(run.node({"Sonstiges", "Draht (9)"}) != nullptr, kWithinCheck);
    // A window activation the refresh might ask for arrives through the event loop.
    QTest::qWait(100);
}

} // namespace

class LiveChangesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { REGALWART_SKIP_WITHOUT_TEST_SERVER(); }
    void anotherCopysBookingAppearsByItself();
    void anotherCopysImportAppearsByItself();
    void f5ReadsWhatNoJournalNamed();
    void changeWithoutJournalAppearsByItself();
    void editorSaysItsArticleChangedElsewhereAndKeepsTheInput();
    void refreshKeepsTheFocusAndTheBookedArticle_data();
    void refreshKeepsTheFocusAndTheBookedArticle();
    void refreshLeavesTheEditorInFront_data();
    void refreshLeavesTheEditorInFront();
    void historyShowsAnotherCopysEntriesAsTheyCome();
    void stocktakeShowsNewStockAndSaysSoForACountedArticle();
};

void LiveChangesTest::anotherCopysBookingAppearsByItself() {
    RunningProgram first(kFixture);
    first.expand({"Halbleiter"});
    SecondCopy second(first);
    second.tree()->topLevelItem(0)->setExpanded(true);
    second.activate();
    // The second copy shows the article in its details panel.
    QTreeWidgetItem* leaf = second.tree()->topLevelItem(0)->child(0);
    second.tree()->setCurrentItem(leaf);
    QTest::mouseClick(second.tree()->viewport(), Qt::LeftButton, {},
                      second.tree()->visualItemRect(leaf).center());
    QCOMPARE(child<QLabel>(second.main(), "wert_bestand")->text(), QStringLiteral("10"));

    book(first, "BC547 (10)", "4");
    QCOMPARE(first.node({"Halbleiter", "BC547 (6)"}) != nullptr, true);
    // The second copy is active: the timer's check finds it without any click there.
    QTRY_VERIFY_WITH_TIMEOUT(second.topAndChildren().contains(QStringLiteral("  BC547 (6)")),
                             kWithinCheck);
    QCOMPARE(child<QLabel>(second.main(), "wert_bestand")->text(), QStringLiteral("6"));
    QVERIFY(second.main().statusBar()->currentMessage().contains(u"anderen Arbeitsplatz"));
    // The open group and the selection stay.
    QVERIFY(second.tree()->topLevelItem(0)->isExpanded());
    QCOMPARE(second.tree()->currentItem()->text(0), QStringLiteral("BC547 (6)"));
    QVERIFY(second.dialogs.messages().isEmpty());
}

void LiveChangesTest::anotherCopysImportAppearsByItself() {
    RunningProgram first(kFixture);
    SecondCopy second(first);
    second.activate();
    NoProgress progress;
    {
        const Catalog::Hold hold(first.main().catalog());
        runImport(first.main().catalog(), {"Z1;1;", "Z2;2;"},
                  ImportSettings{u';', {"name", "bestand"}, "Neu"}, progress);
        first.main().catalog().repairTerminators();
    }
    QVERIFY(first.node({"Neu"}) != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(second.topAndChildren().contains(QStringLiteral("Neu")), kWithinCheck);
}

void LiveChangesTest::f5ReadsWhatNoJournalNamed() {
    RunningProgram run(kFixture);
    run.expand({"Halbleiter"});
    // A change no journal entry tells of, as an older copy writes it.
    run.folder.exec(QStringLiteral("UPDATE artikel SET bestand = 8 WHERE name = 'BC557'"));
    run.main().findChild<QAction*>("actionAktualisieren")->trigger();
    QVERIFY(run.node({"Halbleiter", "BC557 (8)"}) != nullptr);
    QVERIFY(run.node({"Halbleiter"})->isExpanded());
}

// The same change without F5: SQLite's file counter tells of it at the next check, the server's
// row statistics once the writer sent them (at once here, as psql does when it goes idle).
void LiveChangesTest::changeWithoutJournalAppearsByItself() {
    RunningProgram run(kFixture);
    run.expand({"Halbleiter"});
    run.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&run.main()));
    run.folder.exec(QStringLiteral("UPDATE artikel SET bestand = 8 WHERE name = 'BC557'"));
    if (testOnServer()) {
        run.folder.exec(QStringLiteral("SELECT pg_stat_force_next_flush()"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(run.node({"Halbleiter", "BC557 (8)"}) != nullptr, kWithinCheck * 2);
    QVERIFY(run.node({"Halbleiter"})->isExpanded());
}

void LiveChangesTest::editorSaysItsArticleChangedElsewhereAndKeepsTheInput() {
    RunningProgram first(kFixture);
    first.expand({"Halbleiter"});
    SecondCopy second(first);
    second.tree()->topLevelItem(0)->setExpanded(true);
    second.program.articleEditor().editArticle(first.idOf(QStringLiteral("BC557")));
    TForm3& editor = second.program.articleEditor();
    auto* note = child<QLabel>(&editor, "geaendert");
    QVERIFY(!note->isVisible());
    child<QLineEdit>(&editor, "beschreibung")->setText(QStringLiteral("PNP, 45 V"));

    book(first, "BC557 (3)", "1");
    second.activate();
    QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), kWithinCheck);
    QVERIFY(note->text().contains(u"geändert"));
    QCOMPARE(child<QLineEdit>(&editor, "beschreibung")->text(), QStringLiteral("PNP, 45 V"));
    QCOMPARE(child<QLineEdit>(&editor, "bestand")->text(), QStringLiteral("3"));
}

void LiveChangesTest::refreshKeepsTheFocusAndTheBookedArticle_data() {
    QTest::addColumn<bool>("f5");
    QTest::addColumn<QString>("changed"); // the article the other copy books, besides Draht
    QTest::newRow("another article, by itself") << false << QString();
    QTest::newRow("another article, F5") << true << QString();
    QTest::newRow("the shown article, by itself") << false << QStringLiteral("BC547");
}

void LiveChangesTest::refreshKeepsTheFocusAndTheBookedArticle() {
    QFETCH(bool, f5);
    QFETCH(QString, changed);
    RunningProgram run(kShelves);
    SecondCopy other(run);
    run.expand({"Transistoren"});
    run.expand({"Sonstiges"});
    run.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&run.main()));
    run.click({"Transistoren", "BC547 (50)"});
    auto* quantity = child<QLineEdit>(run.main(), "menge");
    QTest::mouseClick(quantity, Qt::LeftButton);
    QTest::keyClick(quantity, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), quantity);

    qlonglong expected = 50;
    if (!changed.isEmpty()) {
        QCOMPARE(other.main().catalog().book(run.idOf(changed), 5, StockDirection::In),
                 BookingOutcome::Booked);
        expected += 5;
    }
    changeDrahtElsewhere(run, other, f5);

    QCOMPARE(QApplication::activeWindow(), &run.main());
    QCOMPARE(QApplication::focusWidget(), quantity);
    QCOMPARE(run.tree()->currentItem()->text(0), QStringLiteral("BC547 (%1)").arg(expected));
    QVERIFY(run.tree()->currentItem()->isSelected());
    // The user types where the focus is and books.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QTest::mouseClick(child<QPushButton>(run.main(), "btn_drop"), Qt::LeftButton);
    QCOMPARE(stockOf(run, QStringLiteral("BC547")), expected - 2);
    QCOMPARE(stockOf(run, QStringLiteral("2N3904")), 50);
    QVERIFY(run.dialogs.messages().isEmpty());
}

void LiveChangesTest::refreshLeavesTheEditorInFront_data() {
    QTest::addColumn<bool>("f5");
    QTest::newRow("by itself") << false;
    QTest::newRow("F5") << true;
}

void LiveChangesTest::refreshLeavesTheEditorInFront() {
    QFETCH(bool, f5);
    RunningProgram run(kShelves);
    SecondCopy other(run);
    run.expand({"Transistoren"});
    run.expand({"Sonstiges"});
    run.click({"Transistoren", "BC547 (50)"});
    TForm3& editor = run.program->articleEditor();
    editor.editArticle(run.idOf(QStringLiteral("BC547")));
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* description = child<QLineEdit>(&editor, "beschreibung");
    description->setFocus();
    QTest::keyClick(description, Qt::Key_End);
    QTest::keyClicks(description, QStringLiteral(", 45"));

    changeDrahtElsewhere(run, other, f5);

    QCOMPARE(QApplication::activeWindow(), &editor);
    QCOMPARE(QApplication::focusWidget(), description);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" V"));
    QCOMPARE(description->text(), QStringLiteral("NPN, 45 V"));
    QCOMPARE(run.tree()->currentItem()->text(0), QStringLiteral("BC547 (50)"));
    QVERIFY(editor.isVisible());
}

void LiveChangesTest::historyShowsAnotherCopysEntriesAsTheyCome() {
    RunningProgram first(kFixture);
    first.expand({"Halbleiter"});
    SecondCopy second(first);
    second.main().showHistory();
    auto* history = second.main().workbench().windows.existing<HistoryWindow>();
    QVERIFY(history != nullptr && history->isVisible());
    const int before = history->model().rowCount();

    book(first, "BC547 (10)", "4");
    second.activate();
    QTRY_COMPARE_WITH_TIMEOUT(history->model().rowCount(), before + 1, kWithinCheck);
    // Newest first, and still read only as far as in sight.
    QVERIFY(history->model().entry(0) != nullptr);
    QVERIFY(history->model().pagesRead() <= 1);
    QVERIFY(child<QLabel>(history, "anzahl")->text().startsWith(QString::number(before + 1)));

    // Hidden, it reads nothing; shown again, it has the entries made meanwhile.
    history->hide();
    const QSignalSpy heard(&second.main().catalog(), &Catalog::changed);
    book(first, "BC547 (6)", "1");
    QTRY_VERIFY_WITH_TIMEOUT((second.main().checkForeignChanges(), !heard.isEmpty()), kWithinCheck);
    QCOMPARE(history->model().rowCount(), before + 1);
    history->show();
    QCOMPARE(history->model().rowCount(), before + 2);
}

void LiveChangesTest::stocktakeShowsNewStockAndSaysSoForACountedArticle() {
    RunningProgram first(kFixture + QStringLiteral("; UPDATE artikel SET lagerort = 'Kasten 1'"));
    first.expand({"Halbleiter"});
    SecondCopy second(first);
    second.main().commands().run(QStringLiteral("stocktake.start"));
    auto* window = second.main().workbench().windows.existing<StocktakeWindow>();
    QVERIFY(window != nullptr);
    window->addPlace(QStringLiteral("Kasten 1"));
    auto* rows = child<QTableWidget>(window, "zaehlliste");
    auto* note = child<QLabel>(window, "geaendert");
    QCOMPARE(rows->rowCount(), 2);
    // BC547 (row 0) is counted, BC557 (row 1) not yet.
    QCOMPARE(rows->item(0, 1)->text(), QStringLiteral("BC547"));
    child<QLineEdit>(window, "gezaehlt_0")->setText(QStringLiteral("10"));

    book(first, "BC557 (3)", "1");
    second.activate();
    QTRY_COMPARE_WITH_TIMEOUT(rows->item(1, 2)->text(), QStringLiteral("2"), kWithinCheck);
    QVERIFY(!note->isVisible());

    book(first, "BC547 (10)", "4");
    QTRY_COMPARE_WITH_TIMEOUT(rows->item(0, 2)->text(), QStringLiteral("6"), kWithinCheck);
    QVERIFY(note->isVisible());
    QVERIFY(note->text().contains(u"„BC547“"));
    QVERIFY(note->text().contains(u"jetzt 6 statt 10"));
    QCOMPARE(child<QLineEdit>(window, "gezaehlt_0")->text(), QStringLiteral("10"));
    // Counting over it is still asked about, against the stock it was counted at.
    second.dialogs.answerMessage(MessageButton::No);
    QTest::mouseClick(child<QPushButton>(window, "btn_uebernehmen"), Qt::LeftButton);
    QCOMPARE(second.dialogs.messages().size(), 1);
    QVERIFY(second.dialogs.messages().front().text.contains(u"jetzt 6 statt 10"));
}

QTEST_MAIN(LiveChangesTest)
#include "live_changes_test.moc"
