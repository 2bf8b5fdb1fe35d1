// The project window through the real widgets: a BOM opened from the Datei menu becomes a stored
// project; N boards, the filter, picking among candidates, the mark "nicht aus dem Lager", the
// pick list and the order of what is missing; a build that is refused whole, one that books
// everything, and its undo while another connection books the same article; a read-only
// database that still checks the list.
#include "core/catalog/journal.h"
#include "core/store/database.h"
#include "gui/frame/main_window.h"
#include "gui/projects/project_list.h"
#include "gui/projects/project_window.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// Three 0805 resistors whose stock the tests count on: article 1 (R 4k7, A2, 40) and article 2 (R
// 10k, A1, 3, order number RC-10K) carry their value in the name. Article 3 carries it only in its
// description. The tests expect the 10k line to get two candidates. Buildable counts follow from
// these stocks, e.g. min(40 / 4, 3 / 1) = 3.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, beschreibung, lagerort, bauform, bestand, minimum, bestellnummer1) VALUES "
    "(1, 'Widerstände', '-', '-', '-', '-', '-', '-', 'R 4k7', NULL, 'A2', '0805', 40, 0, NULL), "
    "(2, 'Widerstände', '-', '-', '-', '-', '-', '-', 'R 10k', NULL, 'A1', '0805', 3, 0, "
    "'RC-10K'), "
    "(3, 'Widerstände', '-', '-', '-', '-', '-', '-', 'Widerstand', '10 kΩ Metallfilm', 'A3', "
    "'0805', 20, 0, NULL)");

// Quoted CSV with one BOM line per row. The range R1-R4 shows up in the window as "R1, R2, R3,
// R4". The connector has no matching article and stays "fehlt" until it is marked.
const QByteArray kBom = "\"Refs\",\"Value\",\"Footprint\",\"Qty\",\"DNP\"\n"
                        "\"R1-R4\",\"4k7\",\"Resistor_SMD:R_0805_2012Metric\",\"4\",\"\"\n"
                        "\"R5\",\"10k\",\"Resistor_SMD:R_0805_2012Metric\",\"1\",\"\"\n"
                        "\"J1\",\"Conn\",\"Connector_JST:JST_XH_B2B\",\"1\",\"\"\n";

// Always writes the content as board.csv, even a schematic, so the project is named "board" and
// error messages name that file. Queues the answer for the open dialog before triggering the Datei
// action. Returns the existing project window, which may be null when opening failed.
ProjectWindow* openBom(RunningProgram& run, const QByteArray& bom = kBom) {
    run.folder.writeFile(QStringLiteral("board.csv"), bom);
    run.dialogs.answerOpenFile(run.folder.file(QStringLiteral("board.csv")));
    run.main().findChild<QAction*>(QStringLiteral("actionStuecklisteOeffnen"))->trigger();
    return run.main().workbench().windows.existing<ProjectWindow>();
}

QTableWidget* lines(ProjectWindow* window) {
    return child<QTableWidget>(*window, "positionen");
}

// The table row whose references are refs.
int rowOf(ProjectWindow* window, const QString& refs) {
    for (int row = 0; row < lines(window)->rowCount(); ++row) {
        if (lines(window)->item(row, 0)->text() == refs) {
            return row;
        }
    }
    return -1;
}

// Columns as the tests use them: 3 article or state, 4 Lagerort, 5 count per board, 6 count for
// the chosen boards, 8 missing, 9 cost.
QString cellText(ProjectWindow* window, const QString& refs, int column) {
    return lines(window)->item(rowOf(window, refs), column)->text();
}

// Keeps table order and skips rows hidden by the "nur_fehlende" filter, so comparisons check both
// the filter and the order.
QStringList visibleRefs(ProjectWindow* window) {
    QStringList refs;
    for (int row = 0; row < lines(window)->rowCount(); ++row) {
        if (!lines(window)->isRowHidden(row)) {
            refs << lines(window)->item(row, 0)->text();
        }
    }
    return refs;
}

// Making the line current is what the candidates table and the line buttons act on.
void selectLine(ProjectWindow* window, const QString& refs) {
    lines(window)->setCurrentCell(rowOf(window, refs), 0);
}

// Picks the candidate of the current line with this name through the candidates' table.
void pick(ProjectWindow* window, const QString& name) {
    auto* candidates = child<QTableWidget>(*window, "kandidaten");
    // When several candidates share the name the last one stays current; when none matches, the
    // current candidate is left as it was and the button is still clicked.
    for (int row = 0; row < candidates->rowCount(); ++row) {
        if (candidates->item(row, 0)->text() == name) {
            candidates->setCurrentCell(row, 0);
        }
    }
    QTest::mouseClick(child<QPushButton>(*window, "btn_uebernehmen"), Qt::LeftButton);
}

void click(ProjectWindow* window, const char* button) {
    QTest::mouseClick(child<QPushButton>(*window, button), Qt::LeftButton);
}

// The label reads "Baubar: N Platinen", with N the boards the scarcest line allows.
QString heading(ProjectWindow* window) {
    return child<QLabel>(*window, "baubar")->text();
}

// Reads stock straight from the database rather than the window, so it shows what was really
// booked.
qlonglong stock(const RunningProgram& run, int id) {
    return run.folder.scalar(QStringLiteral("SELECT bestand FROM artikel WHERE id = %1").arg(id))
        .toLongLong();
}

// Picks R 10k for R5 and marks J1 "nicht aus dem Lager".
void settle(ProjectWindow* window) {
    selectLine(window, "R5");
    pick(window, "R 10k");
    selectLine(window, "J1");
    click(window, "btn_nicht_lager");
}

} // namespace

// Each slot builds its own RunningProgram from the fixture, so no slot sees another's bookings or
// projects.
class ProjectWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void openedListShowsBoardsFilterPicksAndIsStored();
    void costOfNBoardsNamesSupplierAndRowsWithoutPrice();
    void schematicSymbolAndFootprintAreTakenAndAGoneKeyIsNamed();
    void reopeningSaysWhatChangedAndKeepsThePicks();
    void pickListAndOrderForNBoards();
    void buildIsRefusedWholeThenBooksAndOneUndoReversesIt();
    void boardCountTakesDecimalDigitsOnly_data();
    void boardCountTakesDecimalDigitsOnly();
    void readOnlyDatabaseChecksWithoutStoring();
    void hierarchicalSchematicOpensWithEachPlacedSheetCounted();
    void unreadableFileShowsTheMessageAndStoresNothing();
};

void ProjectWindowTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void ProjectWindowTest::openedListShowsBoardsFilterPicksAndIsStored() {
    RunningProgram run(kFixture);
    ProjectWindow* window = openBom(run);
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    // One row per BOM line: three.
    QCOMPARE(lines(window)->rowCount(), 3);
    QCOMPARE(cellText(window, "R1, R2, R3, R4", 3), QStringLiteral("R 4k7"));
    QCOMPARE(cellText(window, "R1, R2, R3, R4", 4), QStringLiteral("A2"));
    // R5 waits for a choice between two matches, so it does not count as covered yet.
    QCOMPARE(cellText(window, "R5", 3), QStringLiteral("2 Kandidaten – bitte wählen"));
    QCOMPARE(cellText(window, "J1", 3), QStringLiteral("fehlt"));
    // Zero because R5 and J1 have no article yet.
    QCOMPARE(heading(window), QStringLiteral("Baubar: 0 Platinen"));
    QCOMPARE(run.folder.scalar("SELECT name FROM projects").toString(), QStringLiteral("board"));

    // With the filter on, R1-R4 is hidden: 40 in stock cover the 4 needed.
    child<QCheckBox>(*window, "nur_fehlende")->click();
    QCOMPARE(visibleRefs(window), (QStringList{"R5", "J1"}));

    settle(window);
    QCOMPARE(cellText(window, "R5", 3), QStringLiteral("R 10k"));
    QCOMPARE(cellText(window, "J1", 3), QStringLiteral("nicht aus dem Lager"));
    QCOMPARE(run.folder.scalar("SELECT COUNT(*) FROM project_picks").toLongLong(), 2);
    // 40 / 4 and 3 / 1: the 10k is the scarcest.
    QCOMPARE(heading(window), QStringLiteral("Baubar: 3 Platinen"));
    // At one board nothing is missing, so the filter hides every row.
    QVERIFY(visibleRefs(window).isEmpty());

    // Five boards need 20 of 40 R 4k7 but 5 of 3 R 10k, so only R5 reappears: column 6 shows 5
    // needed and column 8 shows 5 - 3 = 2 missing.
    child<QSpinBox>(*window, "platinen")->setValue(5);
    QCOMPARE(lines(window)->horizontalHeaderItem(6)->text(), QStringLiteral("Für 5 Platinen"));
    QCOMPARE(visibleRefs(window), QStringList{"R5"});
    QCOMPARE(cellText(window, "R5", 6), QStringLiteral("5"));
    QCOMPARE(cellText(window, "R5", 8), QStringLiteral("2"));

    // Sorting by the missing count, largest first, keeps each row's own cells together.
    child<QCheckBox>(*window, "nur_fehlende")->click();
    lines(window)->sortItems(8, Qt::DescendingOrder);
    QCOMPARE(lines(window)->item(0, 0)->text(), QStringLiteral("R5"));
    QCOMPARE(lines(window)->item(0, 3)->text(), QStringLiteral("R 10k"));

    // A double click goes to the article, as the result grid does.
    const int row = rowOf(window, "R1, R2, R3, R4");
    lines(window)->setCurrentCell(row, 0);
    // Emits the signal directly instead of a simulated double click; the row is made current
    // first, so both paths lead to article 1.
    Q_EMIT lines(window)->itemDoubleClicked(lines(window)->item(row, 0));
    QCOMPARE(run.main().currentArticle().id, 1);

    // Datei → Projekte lists it and opens it again with its picks.
    run.main().findChild<QAction*>(QStringLiteral("actionProjekte"))->trigger();
    auto* list =
        child<QTableWidget>(*run.main().workbench().windows.existing<ProjectList>(), "projekte");
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->item(0, 0)->text(), QStringLiteral("board"));
    // Hidden first so that isVisible afterwards proves the list's button brought the window back.
    window->hide();
    QTest::mouseClick(
        child<QPushButton>(*run.main().workbench().windows.existing<ProjectList>(), "btn_oeffnen"),
        Qt::LeftButton);
    QVERIFY(window->isVisible());
    QCOMPARE(cellText(window, "R5", 3), QStringLiteral("R 10k"));
    // None of the steps above, opening, picking, filtering or reopening, showed a message box.
    QVERIFY(run.dialogs.messages().isEmpty());
}

void ProjectWindowTest::costOfNBoardsNamesSupplierAndRowsWithoutPrice() {
    // unit_price is in millionths: 10000 is 0,01 EUR. Article 1 has breaks at 1 and 20 on slot 0
    // and a single price on slot 1, so the cheaper slot changes with the quantity.
    RunningProgram run(kFixture +
                       QStringLiteral("; INSERT INTO price_breaks (article_id, slot, "
                                      "from_quantity, unit_price, currency) VALUES "
                                      "(1, 0, 1, 10000, 'EUR'), (1, 0, 20, 5000, 'EUR'), "
                                      "(1, 1, 1, 9000, 'EUR')"));
    ProjectWindow* window = openBom(run);
    auto* cost = child<QLabel>(*window, "kosten");
    // 4 × 0,009 at the second supplier; R5 waits for its pick, J1 has no article.
    QCOMPARE(cost->text(), QStringLiteral("Kosten für 1 Platine: 0,04 EUR\n"
                                          "Ohne Preis: R5 (10k); J1 (Conn)"));
    // Column 9 holds the line's cost. Its text only has to end with the amount.
    QVERIFY(cellText(window, "R1, R2, R3, R4", 9).endsWith(QStringLiteral(" 0,04 EUR")));
    // 20 parts reach the break of 0,005 at the first supplier.
    child<QSpinBox>(*window, "platinen")->setValue(5);
    // 5 × 4 = 20 parts: slot 0 gives 20 × 0,005 = 0,10 and slot 1 gives 20 × 0,009 = 0,18.
    QVERIFY(cost->text().startsWith(QStringLiteral("Kosten für 5 Platinen: 0,10 EUR\n")));
    QVERIFY(cellText(window, "R1, R2, R3, R4", 9).endsWith(QStringLiteral(" 0,10 EUR")));
}

void ProjectWindowTest::reopeningSaysWhatChangedAndKeepsThePicks() {
    RunningProgram run(kFixture);
    ProjectWindow* window = openBom(run);
    settle(window);
    QByteArray changed = kBom;
    // The changed BOM swaps J1 for a diode, respells the 4k7 value and adds R9 as "4,7 k". The
    // expected note lists R9 with R1-R4 as one changed line valued 4,7k, so these spellings count
    // as one value.
    changed.replace("\"J1\",\"Conn\",\"Connector_JST:JST_XH_B2B\"",
                    "\"D1\",\"1N4148\",\"Diode_SMD:D_SOD-123\"");
    changed.replace("\"R1-R4\",\"4k7\"", "\"R1-R4\",\"4,7k\"");
    changed += "\"R9\",\"4,7 k\",\"Resistor_SMD:R_0805_2012Metric\",\"1\",\"\"\n";
    // Reopening the same file reuses the stored project; the count stays 1.
    window = openBom(run, changed);
    QCOMPARE(child<QLabel>(*window, "hinweis")->text(),
             QStringLiteral("Die Stückliste wurde neu gelesen.\nNeu: D1 (1N4148)\nGeändert: R1, "
                            "R2, R3, R4, R9 (4,7k)\nEntfallen: J1 (Conn)"));
    QCOMPARE(run.folder.scalar("SELECT COUNT(*) FROM projects").toLongLong(), 1);
    // The 10k line did not change: its pick stays.
    QCOMPARE(cellText(window, "R5", 3), QStringLiteral("R 10k"));
    QCOMPARE(cellText(window, "D1", 3), QStringLiteral("fehlt"));
}

void ProjectWindowTest::pickListAndOrderForNBoards() {
    RunningProgram run(kFixture);
    ProjectWindow* window = openBom(run);
    settle(window);
    child<QSpinBox>(*window, "platinen")->setValue(5);

    // Accepts the print dialog. The HTML handed to printing is captured as the call's text and
    // read back as plain text.
    run.dialogs.answerPrintDocument(true);
    click(window, "btn_pickliste");
    QCOMPARE(run.dialogs.calls().last().kind, DialogCall::PrintDocument);
    QTextDocument printed;
    printed.setHtml(run.dialogs.calls().last().text);
    const QString text = printed.toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("Pickliste board für 5 Platinen")), qPrintable(text));
    // Sorted by Lagerort: A1 before A2, each with the count for five boards; the connector is not
    // taken from stock.
    QVERIFY2(text.contains(QStringLiteral("A1\nR 10k\n5\nR5\nA2\nR 4k7\n20\nR1, R2, R3, R4")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("J1")));

    QTemporaryDir out;
    // Orders go to the chosen folder, one CSV per supplier. Only the 2 missing R 10k are ordered,
    // under their order number, with semicolons and CRLF line ends. R 4k7 is not short, so exactly
    // one file appears.
    run.dialogs.answerFolder(out.path());
    click(window, "btn_bestellen");
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QFile file(out.filePath(QStringLiteral("Bestellung-Lieferant 2-%1.csv").arg(day)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Bestellnummer;Menge\r\nRC-10K;2\r\n"));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 1);
    QVERIFY(run.dialogs.messages().last().text.contains(QStringLiteral("Bestellung-Lieferant 2")));

    // At one board 3 R 10k cover the 1 needed, so there is no file, only this message.
    child<QSpinBox>(*window, "platinen")->setValue(1);
    click(window, "btn_bestellen");
    QCOMPARE(run.dialogs.messages().last().text,
             QStringLiteral("Für 1 Platine fehlt nichts: es gibt nichts zu bestellen."));
}

void ProjectWindowTest::buildIsRefusedWholeThenBooksAndOneUndoReversesIt() {
    RunningProgram run(kFixture);
    ProjectWindow* window = openBom(run);

    // Lines without an article: refused, every one of them named.
    run.dialogs.answerInput(QStringLiteral("1"));
    click(window, "btn_bauen");
    QString text = run.dialogs.messages().last().text;
    QVERIFY2(text.startsWith(QStringLiteral("Nichts wurde abgebucht.")), qPrintable(text));
    // The refusal names every unsettled line, each with 0 available.
    QVERIFY2(text.contains(QStringLiteral("R5 10k (Artikel wählen): 0 vorhanden, 1 benötigt")) &&
                 text.contains(QStringLiteral("J1 Conn (fehlt): 0 vorhanden, 1 benötigt")),
             qPrintable(text));

    settle(window);
    // 5 boards need 5 of the 3 R 10k: said at once, without asking first; nothing is booked.
    run.dialogs.clear();
    run.dialogs.answerInput(QStringLiteral("5"));
    click(window, "btn_bauen");
    // Exactly one message: the shortage warning comes instead of the confirmation, not after it.
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.dialogs.messages().last().icon, MessageIcon::Warning);
    text = run.dialogs.messages().last().text;
    // Only short lines are listed: the 20 R 4k7 needed are in stock.
    QVERIFY2(text.startsWith(QStringLiteral("Nichts wurde abgebucht.")) &&
                 text.contains(QStringLiteral("R 10k: 3 vorhanden, 5 benötigt")) &&
                 !text.contains(QStringLiteral("R 4k7")),
             qPrintable(text));
    QCOMPARE(stock(run, 1), 40);
    QCOMPARE(stock(run, 2), 3);

    run.dialogs.answerInput(QStringLiteral("2"));
    // Answers the confirmation with Yes so the build is booked.
    run.dialogs.answerMessage(MessageButton::Yes);
    click(window, "btn_bauen");
    QCOMPARE(run.dialogs.messages().last().text,
             QStringLiteral("2 Positionen, 10 Teile für 2 Platinen abbuchen?"));
    // 40 - 8 = 32 and 3 - 2 = 1, so the heading drops to min(32 / 4, 1 / 1) = 1 board.
    QCOMPARE(stock(run, 1), 32);
    QCOMPARE(stock(run, 2), 1);
    QCOMPARE(heading(window), QStringLiteral("Baubar: 1 Platine"));
    // One 'built' journal row per booked line, and one build row recording the board count.
    QCOMPARE(run.folder.scalar("SELECT COUNT(*) FROM journal WHERE kind = 'built'").toLongLong(),
             2);
    QCOMPARE(run.folder.scalar("SELECT boards FROM project_builds").toLongLong(), 2);

    // Another workstation takes one of the 4k7 meanwhile; the undo keeps that booking.
    run.folder.exec("UPDATE artikel SET bestand = bestand - 1 WHERE id = 1");
    run.main().undoLastChange();
    QCOMPARE(stock(run, 1), 39);
    QCOMPARE(stock(run, 2), 3);
    // min(39 / 4, 3 / 1) = 3 boards again.
    QCOMPARE(heading(window), QStringLiteral("Baubar: 3 Platinen"));
}

void ProjectWindowTest::boardCountTakesDecimalDigitsOnly_data() {
    // typed goes to the board-count prompt; message is the expected error, empty when the input is
    // accepted.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString range = QStringLiteral("erlaubt sind ganze Zahlen von 1 bis 100000.");
    QTest::newRow("hexadecimal") << "0x2"
                                 << "Platinen: „0x2“ ist keine Anzahl; " + range;
    QTest::newRow("dollar hex") << "$2"
                                << "Platinen: „$2“ ist keine Anzahl; " + range;
    QTest::newRow("letters") << "abc"
                             << "Platinen: „abc“ ist keine Anzahl; " + range;
    QTest::newRow("empty") << ""
                           << "Platinen: bitte eine Anzahl eingeben; " + range;
    QTest::newRow("blanks") << "  "
                            << "Platinen: bitte eine Anzahl eingeben; " + range;
    QTest::newRow("fraction") << "1.5"
                              << "Platinen: „1.5“ ist keine Anzahl; " + range;
    QTest::newRow("decimal comma") << "2,5"
                                   << "Platinen: „2,5“ ist keine Anzahl; " + range;
    QTest::newRow("exponent") << "1e1"
                              << "Platinen: „1e1“ ist keine Anzahl; " + range;
    QTest::newRow("plus sign") << "+2"
                               << "Platinen: „+2“ ist keine Anzahl; " + range;
    QTest::newRow("negative") << "-1"
                              << "Platinen: „-1“ ist keine Anzahl; " + range;
    // Digit strings that parse but fall outside 1 to 100000 get "nicht erlaubt" rather than "keine
    // Anzahl".
    QTest::newRow("zero") << "0"
                          << "Platinen: „0“ ist nicht erlaubt; " + range;
    // 2147483648 is one past the largest signed 32-bit value; like the 40 nines, it is still
    // reported as out of range and not as unreadable.
    QTest::newRow("past 32 bits") << "2147483648"
                                  << "Platinen: „2147483648“ ist nicht erlaubt; " + range;
    QTest::newRow("past the limit") << "100001"
                                    << "Platinen: „100001“ ist nicht erlaubt; " + range;
    QTest::newRow("very long") << QString(40, u'9')
                               << "Platinen: „" + QString(40, u'9') + "“ ist nicht erlaubt; " +
                                      range;
    // Surrounding blanks are trimmed, so " 2 " reaches the confirmation for two boards.
    QTest::newRow("blanks around digits") << " 2 " << QString();
}

void ProjectWindowTest::boardCountTakesDecimalDigitsOnly() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    RunningProgram run(kFixture);
    ProjectWindow* window = openBom(run);
    settle(window);
    run.dialogs.clear();
    run.dialogs.answerInput(typed);
    // No declines the confirmation, so even accepted input books nothing and stock 1 stays at 40.
    run.dialogs.answerMessage(MessageButton::No);
    click(window, "btn_bauen");
    // Either the error or the confirmation is shown, never both.
    QCOMPARE(run.dialogs.messages().size(), 1);
    const DialogCall shown = run.dialogs.messages().last();
    if (message.isEmpty()) {
        QCOMPARE(shown.text, QStringLiteral("2 Positionen, 10 Teile für 2 Platinen abbuchen?"));
    } else {
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon, MessageIcon::Error);
    }
    QCOMPARE(stock(run, 1), 40);
}

void ProjectWindowTest::readOnlyDatabaseChecksWithoutStoring() {
    if (testOnServer()) {
        QSKIP("a read-only connection is made here with an SQLite pragma");
    }
    RunningProgram run(kFixture);
    // The project tables are dropped through the folder's connection. The program's own connection
    // is then made read-only, so the window can neither find nor create them.
    for (const char* table : {"projects", "project_lines", "project_picks", "project_builds"}) {
        run.folder.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1StringView(table)));
    }
    run.main().database().execute(QStringLiteral("PRAGMA query_only = ON"));
    ProjectWindow* window = openBom(run);
    // No project id: nothing was stored, yet matching, picking and the buildable count work, and
    // no message box appears.
    QVERIFY(!window->projectId());
    QVERIFY(child<QLabel>(*window, "hinweis")
                ->text()
                .startsWith(QStringLiteral("Projekte werden nicht gespeichert")));
    QCOMPARE(cellText(window, "R1, R2, R3, R4", 3), QStringLiteral("R 4k7"));
    settle(window);
    QCOMPARE(heading(window), QStringLiteral("Baubar: 3 Platinen"));
    QVERIFY(run.dialogs.messages().isEmpty());
}

void ProjectWindowTest::hierarchicalSchematicOpensWithEachPlacedSheetCounted() {
    RunningProgram run(kFixture);
    // A KiCad 8 root that places the sheet amp twice; the resistor is R1 in one, R101 in the other.
    run.folder.writeFile(
        QStringLiteral("amp.kicad_sch"),
        "(kicad_sch (version 20231120) (generator eeschema) (uuid 0000-amp)\n"
        "  (symbol (lib_id \"Device:R\") (at 10 20 0) (unit 1) (in_bom yes) (on_board yes)\n"
        "    (uuid ar)\n"
        "    (property \"Reference\" \"R?\" (at 0 0 0))\n"
        "    (property \"Value\" \"4,7k\" (at 0 0 0))\n"
        "    (property \"Footprint\" \"Resistor_SMD:R_0805_2012Metric\" (at 0 0 0))\n"
        "    (instances (project \"board\"\n"
        "      (path \"/0000-root/sa\" (reference \"R1\") (unit 1))\n"
        "      (path \"/0000-root/sb\" (reference \"R101\") (unit 1))))))\n");
    QByteArray root = "(kicad_sch (version 20231120) (generator eeschema) (uuid 0000-root)\n";
    // Writes one sheet block per uuid, both pointing at amp.kicad_sch.
    for (const char* uuid : {"sa", "sb"}) {
        const QByteArray sheet(uuid);
        root += "  (sheet (at 0 0) (size 10 10) (uuid " + sheet +
                ")\n"
                "    (property \"Sheetname\" \"" +
                sheet +
                "\" (at 0 0 0))\n    (property \"Sheetfile\" \"amp.kicad_sch\" (at 0 0 0)))\n";
    }
    run.folder.writeFile(QStringLiteral("board.kicad_sch"), root + ")\n");
    run.dialogs.answerOpenFile(run.folder.file(QStringLiteral("board.kicad_sch")));
    run.main().findChild<QAction*>(QStringLiteral("actionStuecklisteOeffnen"))->trigger();
    ProjectWindow* window = run.main().workbench().windows.existing<ProjectWindow>();
    QVERIFY(window != nullptr);
    QVERIFY(run.dialogs.messages().isEmpty());
    // Both placements merge into one line "R1, R101" with count 2, so 40 / 2 = 20 boards.
    QCOMPARE(lines(window)->rowCount(), 1);
    QCOMPARE(cellText(window, "R1, R101", 3), QStringLiteral("R 4k7"));
    QCOMPARE(cellText(window, "R1, R101", 5), QStringLiteral("2"));
    QCOMPARE(heading(window), QStringLiteral("Baubar: 20 Platinen"));
    // The stored references are joined without the blank the table shows.
    QCOMPARE(run.folder.scalar("SELECT refs FROM project_lines").toString(),
             QStringLiteral("R1,R101"));
}

void ProjectWindowTest::unreadableFileShowsTheMessageAndStoresNothing() {
    RunningProgram run(kFixture);
    // The content is a cut-off schematic although openBom names it board.csv; the error must name
    // that file.
    ProjectWindow* window = openBom(run, "(kicad_sch (version 20231120) (symbol (lib_id \"R\")\n");
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.dialogs.messages().first().icon, MessageIcon::Error);
    QVERIFY2(run.dialogs.messages().first().text.contains(QStringLiteral("board.csv")),
             qPrintable(run.dialogs.messages().first().text));
    // Accepts either no window or a hidden one.
    QVERIFY(window == nullptr || !window->isVisible());
    QCOMPARE(run.folder.scalar("SELECT COUNT(*) FROM projects").toLongLong(), 0);
}

void ProjectWindowTest::schematicSymbolAndFootprintAreTakenAndAGoneKeyIsNamed() {
    RunningProgram run(kFixture);
    // Each symbol's own Reference is "X?"; the references R1 and R2 come from the symbol_instances
    // section of this older format.
    const auto placed = [](const char* uuid, const char* libId, const char* value,
                           const QByteArray& more) {
        return QByteArray("  (symbol (lib_id \"") + libId +
               "\") (at 0 0 0) (unit 1) (in_bom yes) "
               "(on_board yes) (uuid " +
               uuid +
               ")\n    (property \"Reference\" \"X?\" (at 0 0 "
               "0))\n    (property \"Value\" \"" +
               value +
               "\" (at 0 0 0))\n    (property "
               "\"Footprint\" \"Resistor_SMD:R_0805_2012Metric\" (at 0 0 0))\n" +
               more + "  )\n";
    };
    run.folder.writeFile(
        QStringLiteral("board.kicad_sch"),
        "(kicad_sch (version 20211123) (generator eeschema)\n  (uuid 0000-root)\n  "
        "(lib_symbols)\n" +
            placed("s1", "Device:R_Small", "4k7", {}) +
            placed("s2", "Device:R", "10k", "    (property \"Regalwart-ID\" \"77\" (at 0 0 0))\n") +
            "  (symbol_instances\n    (path \"/s1\" (reference \"R1\") (unit 1))\n"
            "    (path \"/s2\" (reference \"R2\") (unit 1)))\n)\n");
    run.dialogs.answerOpenFile(run.folder.file(QStringLiteral("board.kicad_sch")));
    run.main().findChild<QAction*>(QStringLiteral("actionStuecklisteOeffnen"))->trigger();
    ProjectWindow* window = run.main().workbench().windows.existing<ProjectWindow>();
    // R1 matches by value and footprint; R2's Regalwart-ID 77 names no article. R2 is reported
    // "fehlt" with the ID, not given the two value candidates seen for 10k.
    QCOMPARE(cellText(window, "R1", 3), QStringLiteral("R 4k7"));
    QCOMPARE(cellText(window, "R2", 3),
             QStringLiteral("fehlt (Regalwart-ID 77 gibt es nicht mehr)"));

    selectLine(window, "R1");
    // Takes R1's lib_id and footprint over into kicad_articles for its article 1.
    click(window, "btn_kicad");
    QCOMPARE(run.folder.scalar("SELECT symbol FROM kicad_articles WHERE article_id = 1"),
             QVariant(QStringLiteral("Device:R_Small")));
    QCOMPARE(run.folder.scalar("SELECT footprints FROM kicad_articles WHERE article_id = 1"),
             QVariant(QStringLiteral("Resistor_SMD:R_0805_2012Metric")));
    // An article with its own values keeps them.
    run.folder.exec("UPDATE kicad_articles SET symbol = 'Eigen:R' WHERE article_id = 1");
    run.dialogs.clear();
    click(window, "btn_kicad");
    QVERIFY(run.dialogs.calls().back().text.contains(QStringLiteral("hat schon")));
    QCOMPARE(run.folder.scalar("SELECT symbol FROM kicad_articles WHERE article_id = 1"),
             QVariant(QStringLiteral("Eigen:R")));
    selectLine(window, "R2");
    run.dialogs.clear();
    // R2 has no article; the reply speaks of the line's article ("mit ihrem Artikel").
    click(window, "btn_kicad");
    QVERIFY(run.dialogs.calls().back().text.contains(QStringLiteral("mit ihrem Artikel")));
}

// QTEST_MAIN supplies main() with a QApplication for the widgets. The moc include that follows is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ProjectWindowTest)
#include "project_window_test.moc"
