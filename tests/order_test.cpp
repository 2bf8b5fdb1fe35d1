// The order list taken out of the program and low stock at a glance: the files for the
// suppliers' carts compared with the order list, hostile supplier names that must not reach
// outside the chosen folder, the printed pages, the status bar's count of articles below their
// minimum and the red of such articles in the tree.
#include "core/catalog/deletion.h"
#include "core/catalog/journal.h"
#include "core/catalog/order_export.h"
#include "core/catalog/stock_booking.h"
#include "core/store/database.h"
#include "gui/frame/main_window.h"
#include "tests/support/full_disk.h"
#include "tests/support/running_program.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <optional>

namespace {

// Below minimum: Knapp (all three numbers), Nur2 (only supplier 2's, quantity 1), Leer and
// Blank (no number; blanks count as none), Quote (a number that needs quoting). Not below:
// Genau, Ohne Bestand, Ohne Minimum.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, name, lagerort, bestand, minimum, bestellnummer0,"
    " bestellnummer1, bestellnummer2) VALUES"
    " ('G', '-', 'Knapp', 'A1', 2, 10, 'R-2', 'C-1', 'M-3'),"
    " ('G', '-', 'Nur2', 'A2', 9, 10, '', 'C-9', NULL),"
    " ('G', '-', 'Leer', 'Fach; 3', 0, 4, NULL, NULL, NULL),"
    " ('G', '-', 'Blank \"x\"', 'B', 1, 3, '  ', '', ' '),"
    " ('G', '-', 'Quote', 'B', -2, 1, 'R;1\"a', NULL, NULL),"
    " ('G', '-', 'Genau', 'A', 10, 10, 'R-4', 'C-4', 'M-4'),"
    " ('G', '-', 'Ohne Bestand', 'A', NULL, 5, 'R-5', 'C-5', 'M-5'),"
    " ('G', '-', 'Ohne Minimum', 'A', 3, NULL, 'R-6', 'C-6', 'M-6');");

// The date as yyyy-MM-dd, the form each export file name ends in before ".csv"; it is computed
// once, so every test compares against the same day.
const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

// Finds the action by its object name anywhere below the main window and fires it as a menu click
// would, so the test goes through the same slot as the user.
void trigger(const RunningProgram& run, const char* action) {
    run.main().findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

// Entry i of names becomes supplier number i + 1, matching the columns bestellnummer0 to
// bestellnummer2; names needs at least three entries.
void setSuppliers(const RunningProgram& run, const QStringList& names) {
    for (int i = 0; i < 3; ++i) {
        run.main().settings().setSupplierName(i + 1, names.at(i));
    }
}

// The lines of a file without its head, the fields split at ';' outside quotes.
QList<QStringList> csvRows(const QByteArray& bytes) {
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(bytes);
    // Splits only at CR LF, so a lone CR inside a field stays in it; SkipEmptyParts drops the
    // empty piece after the final line break and mid(1) drops the head line.
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1)) {
        // Each line starts with one empty field, so "a;" gives ["a", ""] and a line of only ";"
        // gives two empty fields.
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == u'"') {
                // Inside quotes a doubled quote is one literal quote: "R;1""a" reads back as
                // R;1"a, and the ';' is kept because quoted is still true there.
                if (quoted && i + 1 < line.size() && line.at(i + 1) == u'"') {
                    fields.back() += u'"';
                    ++i;
                } else {
                    // Any other quote opens or closes the quoted part and is itself not kept.
                    quoted = !quoted;
                }
            } else if (c == u';' && !quoted) {
                fields << QString();
            } else {
                fields.back() += c;
            }
        }
        rows << fields;
    }
    return rows;
}

// Every file below the folder, relative to it.
QStringList filesBelow(const QString& folder) {
    QStringList found;
    // Hidden and system files are listed and subfolders are walked, so a stray temporary file or
    // anything written into a nested folder shows up; folders themselves are not listed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found << QDir(folder).relativeFilePath(it.next());
    }
    // Sorted by code point, so capitals come first: "Bestellung-ohne-…" sorts after every supplier
    // name that starts with a capital.
    found.sort();
    return found;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as "(missing)" rather than empty, so a failed comparison
    // shows why.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QToolButton* lowStock(const RunningProgram& run) {
    // The status bar's count of articles below minimum, found under the object name unter_minimum.
    return child<QToolButton>(run.main(), "unter_minimum");
}

// What a screen reader reads out for the control.
QString spokenName(QWidget* widget) {
    // queryAccessibleInterface gives null when the widget has no accessible interface; the name is
    // then empty, which fails the comparisons that use it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

} // namespace

// QTest runs each private slot as one test in declaration order; a slot ending in _data supplies
// the rows for the slot of the same name without that suffix.
class OrderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void safeFileNameNamesNoFolder_data();
    void safeFileNameNamesNoFolder();
    void exportMatchesTheOrderList();
    void hostileSupplierNamesStayInTheFolder_data();
    void hostileSupplierNamesStayInTheFolder();
    void failedExportLeavesTheFolderAsItWas_data();
    void failedExportLeavesTheFolderAsItWas();
    void formulasReachNoSpreadsheet();
    void nothingToOrderAsksForNoFolder();
    void printShowsOnePagePerList();
    void statusBarCountsLowStockAndOpensTheOrderList();
    void treeDrawsLowStockInTheDetailsRed();
};

void OrderTest::initTestCase() {
    // QTest calls initTestCase once before the first test, so whatever this check decides holds
    // for every test of the class.
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

// Each row is a supplier name and the file-name part it must become; "Lieferant", passed as
// fallback, replaces names with nothing left after cleaning.
void OrderTest::safeFileNameNamesNoFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "Reichelt"
                           << "Reichelt";
    QTest::newRow("umlauts and blanks") << "Bürklin & Söhne"
                                        << "Bürklin & Söhne";
    QTest::newRow("parent folder") << "../"
                                   << "_";
    // Only dots remain, and those are stripped, so nothing is left and the fallback is used; " . .
    // " below ends the same way.
    QTest::newRow("dots only") << ".."
                               << "Lieferant";
    // Slashes become '_' first and leading dots go afterwards: "../../etc/passwd" becomes
    // ".._.._etc_passwd", then "_.._etc_passwd"; "../" likewise ends as "_".
    QTest::newRow("path up") << "../../etc/passwd"
                             << "_.._etc_passwd";
    QTest::newRow("slash") << "/"
                           << "_";
    QTest::newRow("drive and backslash") << "C:\\Temp\\x"
                                         << "C__Temp_x";
    QTest::newRow("Windows specials") << "a*b?c\"d<e>f|g"
                                      << "a_b_c_d_e_f_g";
    QTest::newRow("NUL") << QStringLiteral("a%1b").arg(QChar(0)) << "a_b";
    QTest::newRow("line break and tab") << "a\nb\tc"
                                        << "a_b_c";
    QTest::newRow("empty") << ""
                           << "Lieferant";
    QTest::newRow("blanks and dots") << " . . "
                                     << "Lieferant";
    QTest::newRow("trailing dot") << "Mouser."
                                  << "Mouser";
    // Reserved device names get a leading '_', also in lower case and with an extension.
    QTest::newRow("device") << "CON"
                            << "_CON";
    QTest::newRow("device with extension") << "nul.txt"
                                           << "_nul.txt";
    // Names are cut to 100 UTF-16 units.
    QTest::newRow("300 characters") << QString(300, u'x') << QString(100, u'x');
    // The emoji is a surrogate pair at units 100 and 101, so a cut at 100 would keep half of it;
    // the half is dropped, leaving 99 units, not 100.
    QTest::newRow("no half character at the cut")
        << QString(99, u'x') + QStringLiteral("😀yz") << QString(99, u'x');
}

void OrderTest::safeFileNameNamesNoFolder() {
    QFETCH(QString, name);
    QFETCH(QString, safe);
    // The second argument is the fallback returned when nothing usable remains, as in the "empty"
    // row.
    const QString made = safeFileName(name, QStringLiteral("Lieferant"));
    QCOMPARE(made, safe);
    // Whatever the name, the file it makes lies in the folder itself.
    const QDir folder(QStringLiteral("/tmp/wahl"));
    // Builds the name the export uses, Bestellung-<name>-<date>.csv; QFileInfo only computes the
    // path, so the folder need not exist.
    const QFileInfo file(folder.filePath(QStringLiteral("Bestellung-%1-%2.csv").arg(made, kToday)));
    // Equal absolute paths mean no separator or ".." in the made name moved the file out of the
    // folder.
    QCOMPARE(file.absolutePath(), folder.absolutePath());
    // With 100 'x' the whole name is 11 + 100 + 1 + 10 + 4 = 126 bytes, within the 255 checked
    // here.
    QVERIFY(file.fileName().toUtf8().size() <= 255);
}

void OrderTest::exportMatchesTheOrderList() {
    RunningProgram run(kFixture);
    setSuppliers(run, {"Reichelt", "Conrad", "Mouser"});
    // The list as it stood before the export: afterwards it shows the order as on its way.
    trigger(run, "actionBestellung");
    const QList<QStringList> list = run.gridRows(); // Name, 3 numbers, Bestand, Minimum, Bestellung
    QTemporaryDir target;
    // The folder dialog's answer is set before the export asks for it, so the export writes into
    // this temporary folder.
    run.dialogs.answerFolder(target.path());
    trigger(run, "actionBestellungExportieren");

    // Listed in the order filesBelow returns; here the file for articles without any order number
    // is written beside the three supplier files.
    const QStringList expected{"Bestellung-Conrad-" + kToday + ".csv",
                               "Bestellung-Mouser-" + kToday + ".csv",
                               "Bestellung-Reichelt-" + kToday + ".csv",
                               "Bestellung-ohne-Bestellnummer-" + kToday + ".csv"};
    // Exactly these four names: a leftover temporary file or any other file fails the comparison.
    QCOMPARE(filesBelow(target.path()), expected);
    const QList<DialogCall> boxes = run.dialogs.messages();
    // One message box after the export, naming every written file.
    QCOMPARE(boxes.size(), 1);
    for (const QString& name : expected) {
        QVERIFY2(boxes.front().text.contains(name), qPrintable(boxes.front().text));
    }
    // The bytes of one file: UTF-8, a head line, CR LF, quoting where a field needs it.
    QCOMPARE(readAll(target.filePath(expected.at(2))),
             QByteArray("Bestellnummer;Menge\r\nR-2;8\r\n\"R;1\"\"a\";3\r\n"));

    // Each supplier's file holds exactly the order list's numbers of that supplier with the
    // list's quantities; the articles without any number are in the last file.
    const QStringList suppliers{"Reichelt", "Conrad", "Mouser"};
    QList<QStringList> unnumbered;
    for (const QStringList& row : list) {
        // Joining the three number columns and trimming leaves nothing only when none holds a
        // number; Blank's three blank fields count as none, as in the export.
        if (row.mid(1, 3).join(QString()).trimmed().isEmpty()) {
            unnumbered << QStringList{row.at(0), row.at(6)};
        }
    }
    // Column 6 holds the quantity to order, which the first file's bytes show as minimum minus
    // stock: Knapp 10 − 2 = 8, Quote 1 − (−2) = 3.
    for (int supplier = 0; supplier < 3; ++supplier) {
        QList<QStringList> fromList;
        for (const QStringList& row : list) {
            // Blank numbers are skipped per supplier, so Nur2 appears only for supplier 2 and
            // Blank for none.
            if (!row.at(1 + supplier).trimmed().isEmpty()) {
                fromList << QStringList{row.at(1 + supplier), row.at(6)};
            }
        }
        QList<QStringList> fromFile = csvRows(readAll(
            target.filePath("Bestellung-" + suppliers.at(supplier) + "-" + kToday + ".csv")));
        // Both sides are sorted because the test does not fix the order of lines within a
        // supplier's file.
        std::sort(fromList.begin(), fromList.end());
        std::sort(fromFile.begin(), fromFile.end());
        QCOMPARE(fromFile, fromList);
    }
    QList<QStringList> fromFile = csvRows(readAll(target.filePath(expected.at(3))));
    // The file without order numbers has three columns, name, place and quantity, and lists Blank
    // before Leer; "Fach; 3" and the quote in Blank's name come back intact through the quoting.
    QCOMPARE(fromFile, (QList<QStringList>{{"Blank \"x\"", "B", "2"}, {"Leer", "Fach; 3", "4"}}));
    for (QStringList& row : fromFile) {
        // Dropping the place column leaves name and quantity, the pair collected from the order
        // list.
        row.removeAt(1);
    }
    std::sort(unnumbered.begin(), unnumbered.end());
    QCOMPARE(fromFile, unnumbered);
}

// Each row gives three supplier names and the name parts their files must get; the expectation is
// sorted, so the order of parts does not matter.
void OrderTest::hostileSupplierNamesStayInTheFolder_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("parts");
    // "../" and "/" both clean to "_", so the second of them gets " (2)"; "../../x" cleans to
    // "_.._x".
    QTest::newRow("paths") << QStringList{"../", "/", "../../x"}
                           << QStringList{"_", "_ (2)", "_.._x"};
    QTest::newRow("colon, NUL, 300 characters")
        << QStringList{"a:b", QStringLiteral("n%1l").arg(QChar(0)), QString(300, u'y')}
        << QStringList{"a_b", "n_l", QString(100, u'y')};
    // An empty name falls back to "Lieferant" with the supplier's number, and a name that differs
    // from an earlier one only in case counts as a clash and is numbered.
    QTest::newRow("empty and alike") << QStringList{"", "Conrad", "CONRAD"}
                                     << QStringList{"Lieferant 1", "Conrad", "CONRAD (2)"};
}

void OrderTest::hostileSupplierNamesStayInTheFolder() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, parts);
    RunningProgram run(kFixture);
    setSuppliers(run, names);
    // The export goes into wahl inside a further temporary folder, so a file that escaped one
    // level up would appear in filesBelow(outer) without the "wahl/" prefix.
    QTemporaryDir outer;
    QVERIFY(QDir(outer.path()).mkdir("wahl"));
    run.dialogs.answerFolder(outer.filePath("wahl"));
    trigger(run, "actionBestellungExportieren");
    const QString unnumbered = "wahl/Bestellung-ohne-Bestellnummer-" + kToday + ".csv";
    QStringList expected{unnumbered};
    for (const QString& part : parts) {
        expected << "wahl/Bestellung-" + part + "-" + kToday + ".csv";
    }
    expected.sort();
    QCOMPARE(filesBelow(outer.path()), expected);
    // Leer and Blank, the two articles without numbers, still reach their file whatever the
    // supplier names.
    QCOMPARE(csvRows(readAll(outer.filePath(unnumbered))).size(), 2);
}

void OrderTest::failedExportLeavesTheFolderAsItWas_data() {
    QTest::addColumn<bool>("fullDisk");
    // The first file fits, the second does not: nothing of the export may stay.
    QTest::newRow("full disk") << true;
    // A folder where the second file should go: the first, already complete, must not stay
    // either, and the earlier file of its name is back.
    QTest::newRow("folder in place of a file") << false;
}

void OrderTest::failedExportLeavesTheFolderAsItWas() {
    QFETCH(bool, fullDisk);
    // One article for the first supplier and one without numbers whose 300-character name makes
    // the second file far bigger than the first.
    RunningProgram run("INSERT INTO artikel (gruppe0, gruppe1, name, lagerort, bestand, minimum,"
                       " bestellnummer0) VALUES ('G', '-', 'Kurz', 'A', 0, 1, 'R-1'),"
                       " ('G', '-', '" +
                       QString(300, u'L') + "', 'B', 0, 1, NULL);");
    run.main().backups().waitForDaily();
    setSuppliers(run, {"Reichelt", "Conrad", "Mouser"});
    QTemporaryDir target;
    const QString first = "Bestellung-Reichelt-" + kToday + ".csv";
    const QString second = "Bestellung-ohne-Bestellnummer-" + kToday + ".csv";
    {
        // A file from earlier the same day under the first export name, with content the export
        // would never write, so it can be told apart afterwards.
        QFile earlier(target.filePath(first));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("alt\r\n");
    }
    if (!fullDisk) {
        // A folder under the second file's name makes that write fail without a full disk.
        QVERIFY(QDir(target.path()).mkdir(second));
    }
    // The earlier file of the day is named and kept unless the user says to replace it.
    run.dialogs.answerFolder(target.path());
    // The first run answers No to replacing the earlier file: one message names it and its content
    // stays.
    run.dialogs.answerMessage(MessageButton::No);
    trigger(run, "actionBestellungExportieren");
    QCOMPARE(run.dialogs.messages().size(), 1);
    QVERIFY(run.dialogs.messages().front().text.contains(first));
    QCOMPARE(readAll(target.filePath(first)), QByteArray("alt\r\n"));
    // Forgets the recorded dialogs so the counts below cover the second run only.
    run.dialogs.clear();

    run.dialogs.answerFolder(target.path());
    run.dialogs.answerMessage(MessageButton::Yes);
    {
        // The FullDisk lives only inside this block, so space is limited just during the export
        // and freed before the checks.
        std::optional<FullDisk> disk;
        if (fullDisk) {
            disk.emplace(200);
        }
        trigger(run, "actionBestellungExportieren");
    }

    QList<DialogCall> boxes = run.dialogs.messages();
    // The replace question comes first, then the error, so removing the first leaves the error at
    // the front.
    QCOMPARE(boxes.size(), 2);
    boxes.removeFirst();
    QCOMPARE(boxes.front().icon, MessageIcon::Error);
    // The message names the full path of the file that failed, in German quotes, followed by the
    // system's reason.
    const QString failed = QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: ")
                               .arg(target.filePath(second));
    // The system's reason follows.
    QVERIFY2(boxes.front().text.startsWith(failed) &&
                 boxes.front().text.size() > failed.size() + 1 &&
                 !boxes.front().text.contains(QStringLiteral("Unknown error")),
             qPrintable(boxes.front().text));
    // Only the earlier file is left: the first file written in this run is gone and its earlier
    // content is back.
    QCOMPARE(filesBelow(target.path()), QStringList{first});
    QCOMPARE(readAll(target.filePath(first)), QByteArray("alt\r\n"));
    // The blocking folder stays in the second row; after the full disk nothing of the second name
    // remains.
    QCOMPARE(QFileInfo(target.filePath(second)).isDir(), !fullDisk);
}

void OrderTest::formulasReachNoSpreadsheet() {
    // Names, places and order numbers that a spreadsheet would read as a formula: starting with
    // '=', '+', '-', '@', a tab or a CR.
    RunningProgram run("INSERT INTO artikel (gruppe0, gruppe1, name, lagerort, bestand, minimum,"
                       " bestellnummer0) VALUES"
                       " ('G', '-', '=2+3', '@SUMME(A1)', 0, 4, NULL),"
                       " ('G', '-', '=HYPERLINK(\"http://x\";\"y\")', '+49', 0, 1, NULL),"
                       " ('G', '-', 'Fach', '-5', 0, 2, NULL),"
                       " ('G', '-', 'R1', 'A', 0, 3, '=1+1'), ('G', '-', 'R2', 'A', 0, 1, '-5'),"
                       " ('G', '-', 'R3', 'A', 0, 1, '+1-2'), ('G', '-', 'R4', 'A', 0, 1, '@x'),"
                       " ('G', '-', 'R5', 'A', 0, 1, '12.5'), ('G', '-', 'R6', 'A', 0, 1, '-'),"
                       " ('G', '-', '\tTab', '\rCR', 0, 1, NULL)");
    setSuppliers(run, {"Reichelt", "Conrad", "Mouser"});
    QTemporaryDir target;
    run.dialogs.answerFolder(target.path());
    trigger(run, "actionBestellungExportieren");

    // Takes the rows by value and returns them sorted, so both sides compare regardless of line
    // order.
    const auto sorted = [](QList<QStringList> rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // In the cart file a plain number such as -5 or 12.5 stays as it is, while '-' alone, '+1-2',
    // '=1+1' and '@x' get a leading apostrophe; R1's quantity is 3 − 0 = 3.
    const QList<QStringList> cart =
        csvRows(readAll(target.filePath("Bestellung-Reichelt-" + kToday + ".csv")));
    // A plain number stays a number; whatever else begins like a formula does not.
    QCOMPARE(sorted(cart), sorted({{"'+1-2", "1"},
                                   {"'-", "1"},
                                   {"'=1+1", "3"},
                                   {"'@x", "1"},
                                   {"-5", "1"},
                                   {"12.5", "1"}}));
    // In the file without numbers the apostrophe covers name and place, and there -5 as a place
    // gets one too; csvRows splits at CR LF only, so the CR of '\rCR' stays inside its field.
    const QList<QStringList> unnumbered =
        csvRows(readAll(target.filePath("Bestellung-ohne-Bestellnummer-" + kToday + ".csv")));
    QCOMPARE(sorted(unnumbered), sorted({{"'=2+3", "'@SUMME(A1)", "4"},
                                         {"'=HYPERLINK(\"http://x\";\"y\")", "'+49", "1"},
                                         {"'\tTab", "'\rCR", "1"},
                                         {"Fach", "'-5", "2"}}));
}

// Voll's stock equals its minimum, so like Genau it is not below and nothing is to be ordered.
void OrderTest::nothingToOrderAsksForNoFolder() {
    RunningProgram run("INSERT INTO artikel (gruppe0, gruppe1, name, bestand, minimum,"
                       " bestellnummer0) VALUES ('G', '-', 'Voll', 5, 5, 'R-1');");
    trigger(run, "actionBestellungExportieren");
    trigger(run, "actionBestellungDrucken");
    // Exactly two dialogs, both messages: neither the folder dialog nor the print dialog opens.
    QCOMPARE(run.dialogs.calls().size(), 2);
    for (const DialogCall& call : run.dialogs.calls()) {
        QCOMPARE(call.kind, DialogCall::Message);
        QVERIFY2(call.text.contains("nichts zu bestellen"), qPrintable(call.text));
    }
}

void OrderTest::printShowsOnePagePerList() {
    RunningProgram run(kFixture);
    // Markup in the first name and an empty second name, to check escaping and the fallback title.
    setSuppliers(run, {"<b>Reichelt</b>", "", "Mouser"});
    run.main().findChild<QAction*>("actionBestellungDrucken")->trigger();
    // Printing records one dialog call carrying the whole document as HTML in its text.
    QCOMPARE(run.dialogs.calls().size(), 1);
    const DialogCall& call = run.dialogs.calls().front();
    QCOMPARE(call.kind, DialogCall::PrintDocument);
    QCOMPARE(call.caption, QStringLiteral("Bestellung drucken"));
    QTextDocument document;
    document.setHtml(call.text);
    // A fixed page size keeps the page count independent of any printer; three supplier lists and
    // the list without numbers give four pages.
    document.setPageSize(QSizeF(595, 842));
    QCOMPARE(document.pageCount(), 4);
    // Converting to plain text drops real markup, so "<b>" still being there proves the name was
    // escaped.
    const QString text = document.toPlainText();
    // A supplier's name is text, never markup; an empty one gets its number.
    for (const char* part :
         {"Bestellung bei <b>Reichelt</b>", "Bestellung bei Lieferant 2", "Bestellung bei Mouser",
          "Ohne Bestellnummer", "R;1\"a", "C-9", "Fach; 3"}) {
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }
    // Genau, at exactly its minimum, appears on no list.
    QVERIFY(!text.contains("Genau"));
}

void OrderTest::statusBarCountsLowStockAndOpensTheOrderList() {
    RunningProgram run(kFixture);
    QToolButton* count = lowStock(run);
    // Counted beside the start-up, on a connection of its own.
    QTRY_COMPARE(count->text(), QStringLiteral("5 Artikel unter Minimum"));
    QVERIFY(count->isVisible());
    QCOMPARE(spokenName(count), QStringLiteral("5 Artikel unter Minimum"));

    // A booking in the details panel counts at once.
    run.expand({"G"});
    // Tree labels show the stock in parentheses; Nur2 stands at 9 against a minimum of 10.
    run.click({"G", "Nur2 (9)"});
    child<QLineEdit>(run.main(), "menge")->setText("1");
    // Booking 1 in raises Nur2 to 10, equal to its minimum, so it leaves the count; the plain
    // QCOMPARE after it shows no waiting is needed.
    QTest::mouseClick(child<QPushButton>(run.main(), "btn_add"), Qt::LeftButton);
    QCOMPARE(count->text(), QStringLiteral("4 Artikel unter Minimum"));
    QCOMPARE(spokenName(count), QStringLiteral("4 Artikel unter Minimum"));
    // Booked up to its minimum, the article is no longer red in the rebuilt tree.
    QVERIFY(!run.node({"G", "Nur2 (10)"})->data(0, Qt::ForegroundRole).isValid());
    QVERIFY(run.node({"G", "Knapp (2)"})->data(0, Qt::ForegroundRole).isValid());

    // Another workstation's change counts when the window is activated again.
    run.folder.exec("UPDATE artikel SET bestand = 0 WHERE name = 'Genau'");
    QCOMPARE(count->text(), QStringLiteral("4 Artikel unter Minimum"));
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&run.main(), &activate);
    // Genau drops to 0 against its minimum of 10 and joins the count again.
    QTRY_COMPARE(count->text(), QStringLiteral("5 Artikel unter Minimum"));
    QCOMPARE(spokenName(count), QStringLiteral("5 Artikel unter Minimum"));

    // Changes that the other copy's journal names are read for those articles alone: one booked
    // up to its minimum, one deleted, each leaves the count.
    {
        // A second connection to the same data stands for the other copy; closing the scope ends
        // it before the checks.
        Database other;
        run.folder.openDatabase(other);
        openJournal(other, QStringLiteral("lager@platz"));
        // 0 + 50 lifts Genau over its minimum of 10, and deleting Knapp removes another, so 5 − 2
        // = 3.
        QCOMPARE(bookStock(other, run.idOf("Genau"), 50, StockDirection::In),
                 BookingOutcome::Booked);
        deleteCovered(other, {CoveredNode{run.idOf("Knapp"), {}}});
    }
    // On PostgreSQL the journal's notification comes through the event loop.
    QTRY_COMPARE((run.main().checkForeignChanges(), count->text()),
                 QStringLiteral("3 Artikel unter Minimum"));

    // Clicking the count opens the order list in the grid with the three articles still below:
    // Leer, Blank and Quote.
    QTest::mouseClick(count, Qt::LeftButton);
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    QCOMPARE(run.gridRows().size(), 3);
    // Column 6 is the quantity to order, titled "Bestellung".
    QCOMPARE(run.gridTitles().at(6), QStringLiteral("Bestellung"));
    QVERIFY(run.dialogs.messages().isEmpty());
}

void OrderTest::treeDrawsLowStockInTheDetailsRed() {
    RunningProgram run(kFixture);
    // Waiting for the count lets the start-up work finish before the tree is read.
    QTRY_COMPARE(lowStock(run)->text(), QStringLiteral("5 Artikel unter Minimum"));
    run.expand({"G"});
    run.click({"G", "Knapp (2)"});
    // The stock label of a below-minimum article in the details panel gives the red that the tree
    // must match exactly.
    const QColor red =
        child<QLabel>(run.main(), "wert_bestand")->palette().color(QPalette::WindowText);
    QTreeWidgetItem* group = run.node({"G"});
    QStringList marked;
    // Only coloured children are collected, and each must use that same colour.
    for (int i = 0; i < group->childCount(); ++i) {
        const QVariant colour = group->child(i)->data(0, Qt::ForegroundRole);
        if (colour.isValid()) {
            QCOMPARE(colour.value<QBrush>().color(), red);
            marked << group->child(i)->text(0);
        }
    }
    marked.sort();
    // The five below-minimum articles with their stock; Genau and Ohne Bestand, which has no
    // stock, stay uncoloured.
    QCOMPARE(marked,
             (QStringList{"Blank \"x\" (1)", "Knapp (2)", "Leer (0)", "Nur2 (9)", "Quote (-2)"}));
}

// QTEST_MAIN creates a QApplication, which these widget tests need.
QTEST_MAIN(OrderTest)
#include "order_test.moc"
