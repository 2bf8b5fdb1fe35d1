// The history window "Verlauf" and Bearbeiten → Rückgängig through the real widgets: the menu
// entry names what it undoes, Strg+Z undoes it and says what another workstation's change kept
// from being undone, the window lists newest first, filters, jumps to an article, exports, and
// reads only the rows it shows.
#include "core/catalog/article_record.h"
#include "core/catalog/bulk_update.h"
#include "core/catalog/deletion.h"
#include "core/catalog/journal.h"
#include "core/catalog/stock_booking.h"
#include "core/store/database.h"
#include "gui/frame/main_window.h"
#include "gui/history/history_model.h"
#include "gui/history/history_window.h"
#include "tests/support/full_disk.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

namespace {

// Two articles, with ids 1 and 2. R 4k7 lies under Widerstände/SMD with 40 in stock in Fach 2. R
// 10k lies directly under Widerstände with 5 in stock in Fach 3.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, lagerort, bestand, minimum) VALUES "
    "(1, 'Widerstände', 'SMD', '-', '-', '-', '-', '-', 'R 4k7', 'Fach 2', 40, 5), "
    "(2, 'Widerstände', '-', '-', '-', '-', '-', '-', 'R 10k', 'Fach 3', 5, 1)");

// Looks an action up by its object name; the result is null if there is none.
QAction* action(const RunningProgram& run, const char* name) {
    return run.main().findChild<QAction*>(QString::fromLatin1(name));
}

// The text the Bearbeiten menu shows for its entry, read as the menu opens.
QString undoText(const RunningProgram& run) {
    // As the menu bar opens it, without a popup that would keep the next key for itself.
    Q_EMIT run.main().findChild<QMenu*>(QStringLiteral("menuBearbeiten"))->aboutToShow();
    return action(run, "actionRueckgaengig")->text();
}

// Makes the main window active and puts the focus on the tree first, since window shortcuts such
// as Strg+Z fire only in the active window.
void pressKeys(RunningProgram& run, const QKeySequence& keys) {
    QApplication::setActiveWindow(&run.main());
    QVERIFY(QTest::qWaitForWindowActive(&run.main()));
    run.tree()->setFocus();
    QTest::keySequence(run.tree(), keys);
}

// Walks down to R 4k7, which shows its details, types the quantity and presses the drop button.
// The result is a withdrawal, which the journal names Entnahme.
void takeOut(RunningProgram& run, const QString& quantity) {
    run.expand({"Widerstände"});
    run.expand({"Widerstände", "SMD"});
    run.click({"Widerstände", "SMD", "R 4k7 (40)"});
    child<QLineEdit>(run.main(), "menge")->setText(quantity);
    QTest::mouseClick(child<QPushButton>(run.main(), "btn_drop"), Qt::LeftButton);
}

// Reads the stock straight from the database, so the check does not depend on what the widgets
// show.
qlonglong stock(const RunningProgram& run, int id) {
    return run.folder.scalar(QStringLiteral("SELECT bestand FROM artikel WHERE id = %1").arg(id))
        .toLongLong();
}

// The history window if it has been opened, else whatever the windows registry returns for a
// missing one.
HistoryWindow* history(const RunningProgram& run) {
    return run.main().workbench().windows.existing<HistoryWindow>();
}

// The display texts of one column in the view model's row order, which is the shown order.
QStringList rowTexts(QTableView* view, int column) {
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        texts << view->model()->index(row, column).data().toString();
    }
    return texts;
}

// Exports through the history window's button into path; the file's bytes, or nothing when no
// file was written.
std::optional<QByteArray> exportedBytes(RunningProgram& run, const QString& path) {
    // The path is queued before the click, because the export asks for it while the click runs.
    run.dialogs.answerSaveFile(path);
    QTest::mouseClick(child<QPushButton>(*history(run), "btn_export"), Qt::LeftButton);
    QFile file(path);
    // A file that cannot be opened counts as not written.
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void undoKeyRevertsTheBookingTheMenuNames();
    void undoTellsWhatAnotherWorkstationKept();
    void undoKeyInsideAnUndosBoxDoesNothing();
    void undoOfADeletionAsksBeforeRestoringBesideANamesake_data();
    void undoOfADeletionAsksBeforeRestoringBesideANamesake();
    void historyWindowListsNewestFirstFiltersAndJumps();
    void detailsButtonShowsTheArticlesHistory();
    void exportButtonWritesTheShownEntries();
    void nameFilterTakesOnlyTheStarAsWildcard_data();
    void nameFilterTakesOnlyTheStarAsWildcard();
    void exportKeepsFormulasInertAndWritesNothingOnAFullDisk();
    void openingReadsOnlyTheVisibleRows();
};

void HistoryTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void HistoryTest::undoKeyRevertsTheBookingTheMenuNames() {
    RunningProgram run(kFixture);
    // With nothing to undo, the entry carries no name.
    QCOMPARE(undoText(run), QStringLiteral("Rückgängig"));
    takeOut(run, "3");
    // 40 − 3 = 37.
    QCOMPARE(stock(run, 1), 37);
    QCOMPARE(undoText(run), QStringLiteral("Rückgängig: Entnahme 3 × R 4k7"));
    QCOMPARE(action(run, "actionRueckgaengig")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));

    pressKeys(run, QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The undo restores 40 without any box, refreshes the details' stock label and reports in the
    // status bar what it undid.
    QCOMPARE(stock(run, 1), 40);
    QVERIFY(run.dialogs.messages().isEmpty());
    QCOMPARE(child<QLabel>(run.main(), "wert_bestand")->text(), QStringLiteral("40"));
    QCOMPARE(run.main().statusBar()->currentMessage(),
             QStringLiteral("Erledigt – Rückgängig: Entnahme 3 × R 4k7"));
    QCOMPARE(undoText(run), QStringLiteral("Rückgängig"));

    // Nothing left: a box says so, and nothing changes.
    pressKeys(run, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.dialogs.messages().front().caption, QStringLiteral("Rückgängig"));
    QCOMPARE(stock(run, 1), 40);
}

void HistoryTest::undoTellsWhatAnotherWorkstationKept() {
    RunningProgram run(kFixture);
    // Sets one field to "Fach 8" on every article under Widerstände, both of them, as one bulk
    // step of this workstation.
    setField(run.main().database(), {CoveredNode{std::nullopt, {"Widerstände"}}}, 8, "Fach 8");
    Database other;
    // A second connection with its own journal workstation stands for another workstation. It
    // changes article 2 again, to Fach 5.
    run.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    setField(other, {CoveredNode{2, {}}}, 8, "Fach 5");

    // Undoing the bulk step puts article 1 back to Fach 2, but keeps article 2's newer Fach 5 and
    // says so in a warning box.
    action(run, "actionRueckgaengig")->trigger();
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().icon, MessageIcon::Warning);
    QCOMPARE(
        boxes.front().text,
        QStringLiteral("Rückgängig: Sammeländerung Lagerort an 2 Artikeln\n"
                       "Rückgängig gemacht für 1 Artikel: R 4k7.\n"
                       "Nicht rückgängig gemacht, weil inzwischen anders geändert (1): R 10k."));
    QCOMPARE(run.folder.scalar("SELECT lagerort FROM artikel WHERE id = 1"), QVariant("Fach 2"));
    QCOMPARE(run.folder.scalar("SELECT lagerort FROM artikel WHERE id = 2"), QVariant("Fach 5"));
}

void HistoryTest::undoKeyInsideAnUndosBoxDoesNothing() {
    RunningProgram run(kFixture);
    // The booking comes first, so the bulk step is the newest one and is what the first press
    // undoes.
    takeOut(run, "3");
    setField(run.main().database(), {CoveredNode{std::nullopt, {"Widerstände"}}}, 8, "Fach 8");
    Database other;
    run.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    setField(other, {CoveredNode{2, {}}}, 8, "Fach 5");

    // The undo's report box is open when the key comes again: it neither undoes the older
    // booking nor opens a second box.
    int pressed = 0;
    // The callback runs while a box is up. The counter lets it press only once, and its final
    // value of 1 shows that only one box appeared.
    run.dialogs.whileMessageShown([&] {
        if (pressed++ == 0) {
            QTest::keySequence(run.tree(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        }
    });
    pressKeys(run, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(pressed, 1);
    QCOMPARE(run.dialogs.messages().size(), 1);
    // The older booking stays: stock is still 37, and only one undo is journalled.
    QCOMPARE(stock(run, 1), 37);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM journal WHERE kind = 'undone'").toInt(), 1);
    // The booking stays next in line for undo.
    QCOMPARE(undoText(run), QStringLiteral("Rückgängig: Entnahme 3 × R 4k7"));
}

void HistoryTest::undoOfADeletionAsksBeforeRestoringBesideANamesake_data() {
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("answer");
    QTest::addColumn<qlonglong>("articles");
    // The engines compare names ignoring letter case, and so does the question.
    QTest::newRow("no keeps the step") << "R 10k" << int(MessageButton::No) << 1LL;
    // A namesake differing only in case still triggers the question. Yes restores both deleted
    // articles beside it: 1 + 2 = 3.
    QTest::newRow("yes restores beside it") << "r 10K" << int(MessageButton::Yes) << 3LL;
}

void HistoryTest::undoOfADeletionAsksBeforeRestoringBesideANamesake() {
    QFETCH(QString, newName);
    QFETCH(int, answer);
    QFETCH(qlonglong, articles);
    RunningProgram run(kFixture);
    // Deletes both articles under Widerstände in one step.
    deleteCovered(run.main().database(), {CoveredNode{std::nullopt, {"Widerstände"}}});
    Database other;
    run.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    // The other workstation then creates a namesake at Widerstände's top level.
    TArtikel again;
    again.groups = {"Widerstände", "-", "-", "-", "-", "-"};
    again.name = newName;
    const qint32 id = insertArticle(other, again);

    // The answer is queued before the key, since the question is asked during the undo.
    run.dialogs.answerMessage(MessageButton(answer));
    pressKeys(run, QKeySequence(Qt::CTRL | Qt::Key_Z));
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().icon, MessageIcon::Question);
    // No is the default, so a hasty Enter does not restore beside the namesake.
    QCOMPARE(boxes.front().defaultButton, MessageButton::No);
    QCOMPARE(boxes.front().text,
             QStringLiteral("Rückgängig: Löschen von 2 Artikeln\n"
                            "In derselben Gruppe gibt es inzwischen einen Artikel gleichen "
                            "Namens:\nR 10k (ID %1)\nTrotzdem wiederherstellen?")
                 .arg(id));
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel").toLongLong(), articles);
    // After No the deletion stays as the next undo step. After Yes it is used up.
    QCOMPARE(undoText(run) == QStringLiteral("Rückgängig: Löschen von 2 Artikeln"),
             answer == int(MessageButton::No));
}

void HistoryTest::historyWindowListsNewestFirstFiltersAndJumps() {
    RunningProgram run(kFixture);
    takeOut(run, "3");
    // R 10k goes from 5 to 9.
    QCOMPARE(bookStock(run.main().database(), 2, 4, StockDirection::In), BookingOutcome::Booked);
    pressKeys(run, QKeySequence(Qt::CTRL | Qt::Key_H));
    QVERIFY(history(run) != nullptr && history(run)->isVisible());
    auto* grid = child<QTableView>(*history(run), "verlauf_grid");
    // Column 2 is the kind. The later booking, Zugang, is listed first.
    QCOMPARE(rowTexts(grid, 2), (QStringList{"Zugang", "Entnahme"}));
    // Column 3 is the article with its group path; '-' levels are left out.
    QCOMPARE(rowTexts(grid, 3), (QStringList{"Widerstände/R 10k", "Widerstände/SMD/R 4k7"}));
    // Column 4 is the signed quantity and the stock after the booking.
    QCOMPARE(rowTexts(grid, 4), (QStringList{"+4 → 9", "−3 → 37"}));
    QCOMPARE(rowTexts(grid, 1).front(), defaultWorkstation());
    QCOMPARE(child<QLabel>(*history(run), "anzahl")->text(), QStringLiteral("2 Einträge"));

    // A click on the title sorts by it.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    QCOMPARE(history(run)->model().sortOrder().column, HistoryColumn::Article);
    QStringList byName{"Widerstände/R 10k", "Widerstände/SMD/R 4k7"};
    // The first click's direction is not fixed, so the expected order follows the header's
    // indicator. The second click must reverse it.
    if (grid->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder) {
        std::reverse(byName.begin(), byName.end());
    }
    QCOMPARE(rowTexts(grid, 3), byName);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    std::reverse(byName.begin(), byName.end());
    QCOMPARE(rowTexts(grid, 3), byName);

    auto* kind = child<QComboBox>(*history(run), "filter_art");
    kind->setCurrentIndex(kind->findText("Entnahme"));
    // The kind filter takes effect with the filter button.
    QTest::mouseClick(child<QPushButton>(*history(run), "btn_filter"), Qt::LeftButton);
    QCOMPARE(rowTexts(grid, 4), QStringList{"−3 → 37"});
    // Back to all kinds. The article filter takes effect on Return and ignores letter case, so
    // "10K" finds R 10k.
    kind->setCurrentIndex(0);
    child<QLineEdit>(*history(run), "filter_artikel")->setText("10K");
    QTest::keyClick(child<QLineEdit>(*history(run), "filter_artikel"), Qt::Key_Return);
    QCOMPARE(rowTexts(grid, 4), QStringList{"+4 → 9"});

    // A double click shows the article as the result grid's does.
    run.main().ShowView(TForm1::ViewNone);
    const QRect cell = grid->visualRect(grid->model()->index(0, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));
    QCOMPARE(run.main().currentArticle().id, 2);
    // The tree label shows the booked stock of 9.
    QCOMPARE(run.tree()->currentItem(), run.node({"Widerstände", "R 10k (9)"}));
}

void HistoryTest::detailsButtonShowsTheArticlesHistory() {
    RunningProgram run(kFixture);
    // R 10k is booked first. Taking out R 4k7 leaves R 4k7's details on screen, which the button
    // then refers to.
    QCOMPARE(bookStock(run.main().database(), 2, 4, StockDirection::In), BookingOutcome::Booked);
    takeOut(run, "3");
    QTest::mouseClick(child<QPushButton>(run.main(), "btn_verlauf"), Qt::LeftButton);
    QVERIFY(history(run)->isVisible());
    auto* grid = child<QTableView>(*history(run), "verlauf_grid");
    // Opened from the details, the window lists only that article's entries.
    QCOMPARE(rowTexts(grid, 4), QStringList{"−3 → 37"});
    auto* only = child<QCheckBox>(*history(run), "filter_nur_artikel");
    // The check box is labelled with the article's name.
    QCOMPARE(only->text(), QStringLiteral("&Nur „R 4k7“"));
    // Clicking it widens the list to every article, newest first.
    only->click();
    QCOMPARE(rowTexts(grid, 4), (QStringList{"−3 → 37", "+4 → 9"}));
    // Datei → Verlauf shows every article again.
    action(run, "actionVerlauf")->trigger();
    QVERIFY(only->isHidden());
}

void HistoryTest::exportButtonWritesTheShownEntries() {
    RunningProgram run(kFixture);
    takeOut(run, "3");
    action(run, "actionVerlauf")->trigger();
    QTemporaryDir dir;
    const QString path = dir.filePath("export.csv");
    const std::optional<QByteArray> exported = exportedBytes(run, path);
    QVERIFY2(exported, qPrintable(run.dialogs.messages().value(0).text));
    const QByteArray bytes = *exported;
    // The file starts with the UTF-8 byte order mark.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    // Semicolons separate the fields and lines end in CRLF.
    QVERIFY2(text.startsWith(QStringLiteral("Zeit;Arbeitsplatz;Art;Artikel;Änderung\r\n")),
             qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(";Entnahme;Widerstände/SMD/R 4k7;−3 → 37\r\n")),
             qPrintable(text));
    // The box counts the exported entries and names the path.
    QCOMPARE(run.dialogs.messages().back().text,
             QStringLiteral("1 Einträge wurden nach „%1“ exportiert.").arg(path));
    // Cancelled: nothing written, no box.
    run.dialogs.clear();
    QTest::mouseClick(child<QPushButton>(*history(run), "btn_export"), Qt::LeftButton);
    QVERIFY(run.dialogs.messages().isEmpty());
}

void HistoryTest::nameFilterTakesOnlyTheStarAsWildcard_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    // The six article paths. Each filter row names the subset it must leave.
    const QStringList all{"G/Achtung!", "G/R%1", "G/R_1", "G/RAB1", "G/Rx1", "G/Ärger"};
    // In SQL LIKE, _ and % are wildcards. Here they match only themselves, as does the ! sign.
    QTest::newRow("_ as it stands") << "_" << QStringList{"G/R_1"};
    QTest::newRow("% as it stands") << "%" << QStringList{"G/R%1"};
    QTest::newRow("_ inside") << "r_1" << QStringList{"G/R_1"};
    QTest::newRow("the escape sign as it stands") << "!" << QStringList{"G/Achtung!"};
    // * matches any run of characters, including none, as "rx*1" against Rx1 shows.
    QTest::newRow("* alone") << "*" << all;
    // R%1, R_1, RAB1 and Rx1 match, while Achtung! and Ärger do not.
    QTest::newRow("* inside, letter case ignored")
        << "r*1" << QStringList{"G/R%1", "G/R_1", "G/RAB1", "G/Rx1"};
    QTest::newRow("* for nothing") << "rx*1" << QStringList{"G/Rx1"};
    // Ignoring letter case also holds for umlauts: "äR" finds Ärger.
    QTest::newRow("umlaut in other case") << "äR" << QStringList{"G/Ärger"};
}

void HistoryTest::nameFilterTakesOnlyTheStarAsWildcard() {
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    shown.sort();
    RunningProgram run("INSERT INTO artikel (id, gruppe0, gruppe1, name, bestand) VALUES"
                       " (1, 'G', '-', 'R_1', 0), (2, 'G', '-', 'R%1', 0), (3, 'G', '-', 'Rx1', 0),"
                       " (4, 'G', '-', 'RAB1', 0), (5, 'G', '-', 'Achtung!', 0),"
                       " (6, 'G', '-', 'Ärger', 0)");
    // One booking per article gives each exactly one journal entry to filter.
    for (qint32 id = 1; id <= 6; ++id) {
        QCOMPARE(bookStock(run.main().database(), id, 1, StockDirection::In),
                 BookingOutcome::Booked);
    }
    action(run, "actionVerlauf")->trigger();
    auto* filter = child<QLineEdit>(*history(run), "filter_artikel");
    filter->setText(text);
    QTest::keyClick(filter, Qt::Key_Return);
    QStringList names = rowTexts(child<QTableView>(*history(run), "verlauf_grid"), 3);
    names.sort();
    QCOMPARE(names, shown);
}

void HistoryTest::exportKeepsFormulasInertAndWritesNothingOnAFullDisk() {
    // Both the group and the name begin with =, which a spreadsheet would read as a formula.
    RunningProgram run("INSERT INTO artikel (id, gruppe0, gruppe1, name, bestand) VALUES"
                       " (1, '=1+1', '-', '=2+3', 5)");
    run.main().backups().waitForDaily();
    QCOMPARE(bookStock(run.main().database(), 1, 4, StockDirection::In), BookingOutcome::Booked);
    action(run, "actionVerlauf")->trigger();
    QTemporaryDir dir;
    const std::optional<QByteArray> exported = exportedBytes(run, dir.filePath("export.csv"));
    QVERIFY2(exported, qPrintable(run.dialogs.messages().value(0).text));
    const QStringList lines = QString::fromUtf8(exported->mid(3)).split(QStringLiteral("\r\n"));
    // A header, one entry, and the empty piece after the final CRLF make three.
    QCOMPARE(lines.size(), 3);
    // The group path and the change begin like formulas; read back, they are text.
    QVERIFY2(lines.at(1).endsWith(QStringLiteral(";Zugang;'=1+1/=2+3;'+4 → 9")),
             qPrintable(lines.at(1)));

    // The disk full halfway: a box names the file and the reason, and no file is left.
    run.dialogs.clear();
    const QString second = dir.filePath("voll.csv");
    {
        const FullDisk disk(60);
        QVERIFY(!exportedBytes(run, second));
    }
    QCOMPARE(run.dialogs.messages().size(), 1);
    const DialogCall box = run.dialogs.messages().front();
    QCOMPARE(box.icon, MessageIcon::Error);
    // The box must give a real reason, not the generic "Unknown error".
    QVERIFY2(box.text.startsWith(
                 QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: ").arg(second)) &&
                 !box.text.contains(QStringLiteral("Unknown error")),
             qPrintable(box.text));
    // Only the first export is left. The failed one leaves no partial or hidden file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export.csv"});
}

void HistoryTest::openingReadsOnlyTheVisibleRows() {
    RunningProgram run(kFixture);
    // 20000 journal rows. The form depends on the engine: generate_series on the server, a
    // recursive CTE otherwise. stock_after runs from 1 to 20000.
    const QString many = testOnServer()
                             ? QStringLiteral("INSERT INTO journal (workstation, kind, article_id, "
                                              "article_name, quantity, stock_after) SELECT 'a@b', "
                                              "'out', 1, 'R 4k7', -1, i FROM generate_series(1, "
                                              "20000) AS i")
                             : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                                              "i + 1 FROM n WHERE i < 20000) INSERT INTO journal "
                                              "(workstation, kind, article_id, article_name, "
                                              "quantity, stock_after) SELECT 'a@b', 'out', 1, "
                                              "'R 4k7', -1, i FROM n");
    run.folder.exec(many);
    action(run, "actionVerlauf")->trigger();
    auto* grid = child<QTableView>(*history(run), "verlauf_grid");
    // Painting makes the view ask for the rows it shows.
    grid->viewport()->repaint();
    QCOMPARE(grid->model()->rowCount(), 20000);
    // Newest first, so row 0 is the last insert, the one with stock_after 20000.
    QCOMPARE(grid->model()->index(0, 4).data().toString(), QStringLiteral("−1 → 20000"));
    // Only one page is read on opening, not all 20000 rows.
    QCOMPARE(history(run)->model().pagesRead(), 1);
    // Far down, one more page.
    QCOMPARE(grid->model()->index(15000, 4).data().toString(), QStringLiteral("−1 → 5000"));
    QCOMPARE(history(run)->model().pagesRead(), 2);
}

QTEST_MAIN(HistoryTest)
#include "history_test.moc"
