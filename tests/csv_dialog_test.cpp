// The CSV import dialog driven through its widgets: the preview of a file, the delimiter box,
// assigning columns in the head row, and the import with its repair, refresh, progress bar and
// failures, up to the example file that ships with the program.
#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/catalog/read_files.h"
#include "core/config/settings.h"
#include "core/import/csv_import.h"
#include "core/store/database.h"
#include "core/text/text_file.h"
#include "gui/frame/main_window.h"
#include "gui/import/csv_import_dialog.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <optional>

namespace {

using Cells = QList<QStringList>;

// A started program with the import dialog open, as after Datei → Import → CSV.
struct ImportDialog {
    // The program is started with the given SQL before the body runs, since run is the struct's
    // only member. The dialog is then opened by triggering the main window's actionCsv action, so
    // each test reaches it by the same path as the menu.
    explicit ImportDialog(const QString& sql = QString()) : run(sql) {
        run.main().findChild<QAction*>(QStringLiteral("actionCsv"))->trigger();
    }

    // Looks the widget up under the dialog by its object name with child. Every accessor below
    // depends on these names, so renaming a widget in the dialog breaks them all at once.
    template <typename Widget> Widget* widget(const char* name) const {
        return child<Widget>(dialog(), name);
    }
    // All accessors go through the program's importDialog, so they see the instance the action
    // opened.
    TForm6& dialog() const { return run.program->importDialog(); }
    QTableView* grid() const { return widget<QTableView>("StringGrid1"); }
    QGroupBox* chooserBox() const { return widget<QGroupBox>("GroupBox1"); }
    QComboBox* chooser() const { return widget<QComboBox>("ComboBox1"); }
    QProgressBar* bar() const { return widget<QProgressBar>("ProgressBar1"); }

    // A real mouse click rather than a call to a slot. A disabled button ignores it, which
    // secondClickDuringTheRunStartsNothing relies on.
    void click(const char* button) const {
        QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton);
    }

    // Chooses the file and answers the delimiter box.
    void open(const QString& path, std::optional<QString> delimiter = QStringLiteral(";")) {
        // Both answers are queued before the click, because the click runs the file dialog and
        // then the delimiter box. An empty optional answers the delimiter box as cancelled, as the
        // "cancelled" row of delimiter_data shows.
        run.dialogs.answerOpenFile(path);
        run.dialogs.answerInput(std::move(delimiter));
        click("btn_open");
    }
    // Writes the bytes to a file in the program folder and opens it.
    void load(const QByteArray& bytes, std::optional<QString> delimiter = QStringLiteral(";"),
              const QString& name = QStringLiteral("liste.csv")) {
        // The file lands in the program folder, so later steps can rewrite or delete it by the
        // same name.
        run.folder.writeFile(name, bytes);
        open(run.folder.file(name), std::move(delimiter));
    }

    // The grid's texts row by row, the head row first.
    Cells cells() const {
        // Row 0 of the model is the head row with the targets. A freshly opened dialog therefore
        // yields one row with one empty cell, {{""}}, not an empty list.
        Cells rows;
        const QAbstractItemModel* model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < model->columnCount(); ++column) {
                texts << model->index(row, column).data().toString();
            }
            rows << texts;
        }
        return rows;
    }
    // value(0) gives an empty list should the model have no rows at all.
    QStringList heads() const { return cells().value(0); }

    void clickCell(int row, int column) const {
        const QModelIndex index = grid()->model()->index(row, column);
        // Scrolling first keeps the click inside the viewport. The visualRect of a cell outside
        // the visible area lies outside the viewport, and the click would hit nothing.
        grid()->scrollTo(index);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid()->visualRect(index).center());
    }
    // The chooser's entries in their order, with the unassigned marker first.
    QStringList offered() const {
        QStringList texts;
        for (int i = 0; i < chooser()->count(); ++i) {
            texts << chooser()->itemText(i);
        }
        return texts;
    }
    // Picks the entry in the chooser as the user would, which fires activated.
    void choose(const QString& text) const {
        const int index = chooser()->findText(text);
        // QVERIFY2 inside this helper only leaves choose. The failure is recorded, and the calling
        // test goes on to its next step.
        QVERIFY2(index >= 0, qPrintable(text));
        // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction,
        // so the signal is emitted by hand after it.
        chooser()->setCurrentIndex(index);
        Q_EMIT chooser()->activated(index);
    }
    // Assigns targets to the columns from the left, clicking through the first data row. Columns
    // past the end of the list keep the marker.
    void assign(const QStringList& targets) const {
        for (int column = 0; column < targets.size(); ++column) {
            clickCell(1, column);
            choose(targets.at(column));
        }
    }
    void import(const QString& mainGroup = QStringLiteral("Bauteile")) const {
        // The main group is typed before the click. An empty string is how
        // importWithoutMainGroupIsRefused leaves the field blank.
        widget<QLineEdit>("Edit1")->setText(mainGroup);
        click("btn_import");
    }

    // The dialog's report after an import of rows into mainGroup.
    static QStringList imported(qsizetype rows,
                                const QString& mainGroup = QStringLiteral("Bauteile")) {
        // Returns a one-element list, so it compares directly with messageTexts when the report is
        // the only message. rows fills %1 and mainGroup fills %2, so imported(2) gives "2 Artikel
        // nach „Bauteile“ importiert. …".
        return {QStringLiteral("%1 Artikel nach „%2“ importiert. Strg+Z macht es rückgängig.")
                    .arg(rows)
                    .arg(mainGroup)};
    }

    qlonglong count() const {
        return run.folder.scalar(QStringLiteral("SELECT count(*) FROM artikel")).toLongLong();
    }
    // The rows in insertion order, values joined by '|', NULL written as "NULL".
    QStringList rows(const QStringList& columns) const {
        // Each column becomes coalesce(CAST(column AS TEXT), 'NULL'), and the pieces are joined
        // with '|' in SQL. For {"name", "bestand"}, a row R1 with stock 100 reads "R1|100", and
        // one with no stock reads "R1|NULL".
        QStringList values;
        for (const QString& column : columns) {
            values << QStringLiteral("coalesce(CAST(%1 AS TEXT), 'NULL')").arg(column);
        }
        // The inner select orders by id, and the outer one folds the row texts into one string
        // with joinedValues and "/". That string is split again below, so a stored value
        // containing '/' would come back as two entries.
        const QString joined =
            run.folder
                .scalar(
                    QStringLiteral("SELECT %1 FROM (SELECT %2 AS r FROM artikel ORDER BY id) "
                                   "AS t")
                        .arg(joinedValues("r", "/"), values.join(QStringLiteral(" || '|' || "))))
                .toString();
        // An empty result means no rows, so it gives an empty list rather than a list holding one
        // empty string.
        return joined.isEmpty() ? QStringList() : joined.split(u'/');
    }
    QStringList messageTexts() const {
        QStringList texts;
        for (const DialogCall& call : run.dialogs.messages()) {
            texts << call.text;
        }
        return texts;
    }
    // Counts only input boxes, which in these tests come from the delimiter question, so it tells
    // whether a load got as far as asking.
    int inputCalls() const {
        int inputs = 0;
        for (const DialogCall& call : run.dialogs.calls()) {
            inputs += call.kind == DialogCall::Input ? 1 : 0;
        }
        return inputs;
    }

    RunningProgram run;
};

// The marker of an unassigned column, which is also the chooser's first entry.
const QString kLeer = QStringLiteral("[leer]");

// The chooser's full list in its order, as offered while no other column holds a target. Targets
// assigned elsewhere drop out of it for the other columns.
QStringList allTargets() {
    return {"[leer]",  "gruppe2",        "gruppe3",        "gruppe4",        "gruppe5",
            "name",    "beschreibung",   "lagerort",       "bauform",        "bestand",
            "minimum", "bestellnummer0", "bestellnummer1", "bestellnummer2", "Preis"};
}

// A translation of the unassigned marker only.
class MarkerTranslator : public QTranslator {
public:
    // Translates only "[leer]" in the PreviewModel context. The empty result for every other text
    // leaves Qt to fall back to the source text.
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        return QByteArrayView(context) == "PreviewModel" && QByteArrayView(source) == "[leer]"
                   ? QStringLiteral("[empty]")
                   : QString();
    }
    // The base class reports itself empty when no file was loaded. This translator has no file, so
    // it claims to have content.
    bool isEmpty() const override { return false; }
};

// A subgroup line followed by two data lines of three fields each. The subgroup's name ends up in
// gruppe1 of every imported row, as importsTheResistorsEndToEnd shows.
const QByteArray kResistors = "Widerst\xC3\xA4nde;;\nR1;10k;100;\nR2;4k7;50;\n";

} // namespace

// QtTest runs each private slot as one test. Each slot ending in _data supplies the rows for the
// slot of the same name without the suffix.
class CsvDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsEmptyWithNothingToChoose();
    void preview_data();
    void preview();
    void everyLoadResetsTheHeads();
    void newFileShowsItsFirstRowAndColumn();
    void fileDialogStartsInTheLastImportsFolder();
    void chooserOffersATargetToOneColumnOnly();
    void translatedMarkerIsShownButNotImported();
    void delimiter_data();
    void delimiter();
    void unreadableFileKeepsThePreviewAndAsksNothing();
    void importsTheResistorsEndToEnd();
    void priceColumnTakesTheCurrencySetting();
    void importingTheSameFileAgainAsksFirst_data();
    void importingTheSameFileAgainAsksFirst();
    void sameListSavedOtherwiseAsksFirst_data();
    void sameListSavedOtherwiseAsksFirst();
    void anotherCopyImportingTheSameFileMeanwhileMakesItAsk_data();
    void anotherCopyImportingTheSameFileMeanwhileMakesItAsk();
    void secondClickDuringTheRunStartsNothing();
    void closingDuringAnImportIsRefused();
    void badStockImportsNothing();
    void importBeforeAnyFileOnlyRepairsAndRefreshes();
    void importWithoutAssignedColumnIsRefused();
    void importWithoutMainGroupIsRefused();
    void encodingsGiveTheSameText_data();
    void encodingsGiveTheSameText();
    void fileDeletedBeforeImportInsertsNothing();
    void fileChangedBeforeImportInsertsNothing();
    void awkwardFilesImportCorrectly_data();
    void awkwardFilesImportCorrectly();
    void exampleFileImports();
    void escapeAndCancelClose_data();
    void escapeAndCancelClose();
    void quotedFieldsImportAsThePreviewShowsThem();
    void errorAfterAQuotedLineBreakNamesTheFileLine();
    void openQuoteKeepsThePreviousFile();
    void fileWithoutDataLinesIsRefused_data();
    void fileWithoutDataLinesIsRefused();
    void anotherCopyWritesWhileEventsRun();
    void unfinishedImportIsOfferedAtTheNextStart_data();
    void unfinishedImportIsOfferedAtTheNextStart();
};

// initTestCase runs once before all other slots, so this macro applies to the whole class.
void CsvDialogTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

// The state of a freshly opened dialog: a non-modal tool window of fixed size. Its grid holds a
// single empty cell, the chooser and the progress bar are hidden, and only the marker is offered.
void CsvDialogTest::startsEmptyWithNothingToChoose() {
    ImportDialog d;
    QVERIFY(d.dialog().isVisible());
    QVERIFY(!d.dialog().isModal());
    QVERIFY(d.dialog().windowFlags().testFlag(Qt::Tool));
    QCOMPARE(d.dialog().windowTitle(), QStringLiteral("CSV-Import"));
    QCOMPARE(d.dialog().size(), QSize(538, 375));
    QCOMPARE(d.grid()->height(), 169);
    QCOMPARE(d.cells(), (Cells{{""}}));
    QVERIFY(!d.chooserBox()->isVisible());
    QVERIFY(!d.bar()->isVisible());
    QVERIFY(!d.chooser()->isEditable());
    QCOMPARE(d.offered(), QStringList{kLeer});
    QCOMPARE(d.chooser()->currentText(), kLeer);

    // Before a file was chosen a cell shows no chooser, not even after a cancelled choice.
    d.clickCell(0, 0);
    // An empty optional cancels the file dialog, so no delimiter is asked and nothing counts as
    // loaded.
    d.run.dialogs.answerOpenFile(std::nullopt);
    d.click("btn_open");
    d.clickCell(0, 0);
    QVERIFY(!d.chooserBox()->isVisible());
    QCOMPARE(d.offered(), QStringList{kLeer});
    QVERIFY(!d.dialog().fileLoaded());
    QCOMPARE(d.inputCalls(), 0);
    // Cells are not edited by a double click either.
    QTest::mouseDClick(d.grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       d.grid()->visualRect(d.grid()->model()->index(0, 0)).center());
    QVERIFY(d.grid()->findChildren<QLineEdit*>().isEmpty());
}

void CsvDialogTest::preview_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Cells>("expected");
    // The number of columns comes from the last line. "e;f;" gives two, so the first line shows
    // only a and b.
    QTest::newRow("columns follow the last line")
        << QByteArray("a;b;c;d;\ne;f;\n") << Cells{{kLeer, kLeer}, {"a", "b"}, {"e", "f"}};
    // A longer last line makes three columns, and the first row is padded with an empty cell.
    QTest::newRow("a longer last line widens")
        << QByteArray("a;b;\nc;d;e;\n")
        << Cells{{kLeer, kLeer, kLeer}, {"a", "b", ""}, {"c", "d", "e"}};
    // Each row shows what the import takes from its line, whatever came between.
    QTest::newRow("rows keep their fields through a narrow line")
        << QByteArray("a;b;c;\nd;e\nf;g;h;\n")
        << Cells{{kLeer, kLeer, kLeer}, {"a", "b", "c"}, {"d", "", ""}, {"f", "g", "h"}};
    // Four kinds of line are dropped: one with only its first field filled (a subgroup), one
    // without a delimiter, a blank one, and one whose fields are all empty. Only "1N4148;Diode;"
    // is shown.
    QTest::newRow("subgroup, plain and empty lines are left out")
        << QByteArray("Dioden;;\nnur Text\n\n;;;\n1N4148;Diode;\n")
        << Cells{{kLeer, kLeer}, {"1N4148", "Diode"}};
    // A line whose first field is empty still counts once a later field is filled.
    QTest::newRow("a filled later field is enough")
        << QByteArray(";x;\n") << Cells{{kLeer, kLeer}, {"", "x"}};
    // The quoted second field keeps its semicolon, and its quotes are removed.
    QTest::newRow("quotes group") << QByteArray("\"R1\";\"10k; 1%\";\n")
                                  << Cells{{kLeer, kLeer}, {"R1", "10k; 1%"}};
    // "Rest" follows the last delimiter and is no field, so two columns remain.
    QTest::newRow("text after the last delimiter not shown")
        << QByteArray("a;b;Rest\n") << Cells{{kLeer, kLeer}, {"a", "b"}};
    // A file with only a subgroup line shows the same single empty cell as a dialog with no file,
    // yet preview still expects it to count as loaded.
    QTest::newRow("no line shown") << QByteArray("Dioden;;\r\n") << Cells{{""}};
}

// For every row of preview_data, loading asks nothing beyond the delimiter, shows no message and
// leaves the chooser hidden.
void CsvDialogTest::preview() {
    QFETCH(QByteArray, file);
    QFETCH(Cells, expected);
    ImportDialog d;
    d.load(file);
    QCOMPARE(d.cells(), expected);
    QVERIFY(d.dialog().fileLoaded());
    QVERIFY(!d.chooserBox()->isVisible());
    QVERIFY(d.messageTexts().isEmpty());
}

// Targets assigned for one file must not carry over to the next. The second load shows three
// markers and names the new file.
void CsvDialogTest::everyLoadResetsTheHeads() {
    ImportDialog d;
    d.load("a;b;\n");
    d.assign({"name", "bestand"});
    QCOMPARE(d.heads(), (QStringList{"name", "bestand"}));
    d.load("a;b;c;\n", QStringLiteral(";"), QStringLiteral("zweite.csv"));
    QCOMPARE(d.heads(), (QStringList{kLeer, kLeer, kLeer}));
    QCOMPARE(d.dialog().fileName(), d.run.folder.file(QStringLiteral("zweite.csv")));
    // Loading moves the grid's current cell, which must not count as selecting one.
    QVERIFY(!d.chooserBox()->isVisible());
    // Loading leaves assignColumn at 1, the same value a click on the second column gives in
    // chooserOffersATargetToOneColumnOnly, yet the chooser stays hidden.
    QCOMPARE(d.dialog().assignColumn(), 1);
}

void CsvDialogTest::newFileShowsItsFirstRowAndColumn() {
    ImportDialog d;
    QByteArray wide;
    // 200 lines of 40 fields each make a grid that scrolls both across and down.
    for (int row = 0; row < 200; ++row) {
        for (int column = 0; column < 40; ++column) {
            wide += "Feld " + QByteArray::number(row) + "-" + QByteArray::number(column) + ";";
        }
        wide += "\n";
    }
    d.load(wide);
    QScrollBar* across = d.grid()->horizontalScrollBar();
    QScrollBar* down = d.grid()->verticalScrollBar();
    // processEvents lets the view lay out the new rows, so the scroll bars have their ranges
    // before they are set to the end.
    QCoreApplication::processEvents();
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    QVERIFY(across->value() > 0 && down->value() > 0);

    // After the second load and its layout, both bars must be back at 0 and the top left cell must
    // be visible.
    d.load(wide, QStringLiteral(";"), QStringLiteral("zweite.csv"));
    QCoreApplication::processEvents();
    QCOMPARE(across->value(), 0);
    QCOMPARE(down->value(), 0);
    const QRect first = d.grid()->visualRect(d.grid()->model()->index(0, 0));
    QVERIFY(d.grid()->viewport()->rect().contains(first.topLeft()));
}

void CsvDialogTest::fileDialogStartsInTheLastImportsFolder() {
    ImportDialog d;
    const QString filters = QStringLiteral("CSV-Dateien (*.csv *.txt);;Alle Dateien (*)");
    // Returns the latest OpenFile call. value() gives a default DialogCall while there is none
    // yet.
    const auto lastFileDialog = [&] {
        QList<DialogCall> dialogs;
        for (const DialogCall& call : d.run.dialogs.calls()) {
            if (call.kind == DialogCall::OpenFile) {
                dialogs << call;
            }
        }
        return dialogs.value(dialogs.size() - 1);
    };
    // The first time: the program folder, where the example file lies; cancelled.
    d.click("btn_open");
    // absolutePath gives the form the dialog is compared against, whatever form the folder's path
    // takes.
    const QString programFolder = QDir(d.run.folder.path()).absolutePath();
    QCOMPARE(lastFileDialog().value, programFolder);
    QCOMPARE(lastFileDialog().text, filters);

    QTemporaryDir elsewhere;
    QFile file(elsewhere.filePath(QStringLiteral("teile.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("R1;a;1;\n");
    file.close();
    // Opening a file outside the program folder makes that file's folder the start of the next
    // file dialog.
    d.open(file.fileName());
    d.click("btn_open");
    QCOMPARE(lastFileDialog().value, elsewhere.path());
    QCOMPARE(lastFileDialog().text, filters);
    // Kept in config.ini for the next start.
    const QByteArray ini = d.run.folder.readFile(QStringLiteral("config.ini"));
    // The folder is written under [import] as ordner, with CRLF line ends and the path in the file
    // system's encoding from QFile::encodeName.
    QVERIFY2(ini.contains("[import]\r\nordner=" + QFile::encodeName(elsewhere.path()) + "\r\n"),
             ini.constData());
    // Reading config.ini back through Settings gives the same folder.
    Settings settings(d.run.folder.file(QStringLiteral("config.ini")));
    settings.load();
    QCOMPARE(settings.importFolder(), elsewhere.path());

    // A folder that is gone: the program folder again.
    QVERIFY(elsewhere.remove());
    d.click("btn_open");
    QCOMPARE(lastFileDialog().value, programFolder);
}

// A target held by one column is not offered to the others. It is offered and preselected for its
// own column, and it comes free again when that column takes the marker.
void CsvDialogTest::chooserOffersATargetToOneColumnOnly() {
    ImportDialog d;
    d.load("a;b;c;\nd;e;f;\n");
    // A click on a data row opens the chooser for that column, and choosing hides it again.
    d.clickCell(2, 0);
    QVERIFY(d.chooserBox()->isVisible());
    QCOMPARE(d.offered(), allTargets());
    QCOMPARE(d.chooser()->currentText(), kLeer);
    d.choose(QStringLiteral("name"));
    QVERIFY(!d.chooserBox()->isVisible());
    QCOMPARE(d.heads(), (QStringList{"name", kLeer, kLeer}));

    // The head row itself opens the chooser too.
    d.clickCell(0, 1);
    QCOMPARE(d.dialog().assignColumn(), 1);
    // The second column is offered everything but name, which the first column holds.
    QStringList withoutName = allTargets();
    withoutName.removeOne(QStringLiteral("name"));
    QCOMPARE(d.offered(), withoutName);
    QCOMPARE(d.chooser()->currentText(), kLeer);
    d.choose(QStringLiteral("bestand"));
    QCOMPARE(d.heads(), (QStringList{"name", "bestand", kLeer}));

    // A column's own target is offered and selected; taking "[leer]" frees it for the others.
    d.clickCell(1, 0);
    QVERIFY(d.offered().contains(QStringLiteral("name")));
    QVERIFY(!d.offered().contains(QStringLiteral("bestand")));
    QCOMPARE(d.chooser()->currentText(), QStringLiteral("name"));
    d.choose(kLeer);
    QCOMPARE(d.heads(), (QStringList{kLeer, "bestand", kLeer}));
    d.clickCell(1, 2);
    QVERIFY(d.offered().contains(QStringLiteral("name")));
    QVERIFY(d.messageTexts().isEmpty());
}

// The file "a:b;c:d;e:" reads differently by delimiter. The box is prefilled with ":", which is
// what the dialog has before any answer.
void CsvDialogTest::delimiter_data() {
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<Cells>("expected");
    const Cells colon{{kLeer, kLeer, kLeer}, {"a", "b;c", "d;e"}};
    // Without an answer the dialog keeps what it had: here nothing.
    QTest::newRow("cancelled") << std::optional<QString>() << QChar(u':') << Cells{{""}};
    // An empty answer keeps ":". The fields are then a, "b;c" and "d;e", and the empty text after
    // the last colon is no field.
    QTest::newRow("empty") << std::optional<QString>(QString()) << QChar(u':') << colon;
    // Only the first character of ";," is taken. The fields are "a:b" and "c:d", and "e:" after
    // the last semicolon is left out.
    QTest::newRow("first of several") << std::optional<QString>(QStringLiteral(";,")) << QChar(u';')
                                      << Cells{{kLeer, kLeer}, {"a:b", "c:d"}};
}

void CsvDialogTest::delimiter() {
    QFETCH(std::optional<QString>, answer);
    QFETCH(QChar, delimiter);
    QFETCH(Cells, expected);
    ImportDialog d;
    d.load("a:b;c:d;e:\n", answer);
    QCOMPARE(d.dialog().delimiter(), delimiter);
    QCOMPARE(d.cells(), expected);
    // In every row, cancelled or not, the delimiter box is the last dialog call, and it is owned
    // by the import dialog.
    const DialogCall& ask = d.run.dialogs.calls().last();
    QCOMPARE(ask.kind, DialogCall::Input);
    QCOMPARE(ask.owner, &d.dialog());
    QCOMPARE(ask.caption, QStringLiteral("Eingabe erforderlich"));
    QCOMPARE(ask.text, QStringLiteral("Bitte Trennzeichen eingeben (Länge 1):"));
    QCOMPARE(ask.value, QStringLiteral(":"));
}

// A file that cannot be read, whether missing or a folder, brings one error naming it and no
// delimiter question. Whatever was loaded before stays in place.
void CsvDialogTest::unreadableFileKeepsThePreviewAndAsksNothing() {
    ImportDialog d;
    const QString missing = d.run.folder.file(QStringLiteral("fehlt.csv"));
    d.run.dialogs.answerOpenFile(missing);
    d.click("btn_open");
    QCOMPARE(d.messageTexts().size(), 1);
    QVERIFY(d.messageTexts().at(0).contains(missing));
    QCOMPARE(d.run.dialogs.messages().at(0).icon, MessageIcon::Error);
    QCOMPARE(d.inputCalls(), 0);
    QCOMPARE(d.cells(), (Cells{{""}}));
    // A file that was not read is not taken: no file, so no chooser.
    QVERIFY(!d.dialog().fileLoaded());
    // A failed open takes no file name.
    QCOMPARE(d.dialog().fileName(), QString());
    d.clickCell(0, 0);
    QVERIFY(!d.chooserBox()->isVisible());

    d.load("a;b;\n");
    d.assign({"name", "bestand"});
    const Cells before = d.cells();
    // Clearing the recorded calls limits the counts below to the open of the folder.
    d.run.dialogs.clear();
    d.run.dialogs.answerOpenFile(d.run.folder.path()); // a folder
    d.click("btn_open");
    QCOMPARE(d.messageTexts().size(), 1);
    QCOMPARE(d.inputCalls(), 0);
    QCOMPARE(d.cells(), before);
    // The delimiter and the file name still belong to the earlier liste.csv.
    QCOMPARE(d.dialog().delimiter(), QChar(u';'));
    QCOMPARE(d.dialog().fileName(), d.run.folder.file(QStringLiteral("liste.csv")));
}

// The marker of an unassigned column is shown in the program's language, but the head row and
// the import keep it: such a column is left out, not taken for a target.
void CsvDialogTest::translatedMarkerIsShownButNotImported() {
    MarkerTranslator translator;
    // The translator is installed before the dialog exists, so the head row is built with the
    // translation. The scope guard removes it again even when a comparison fails and returns
    // early.
    QCoreApplication::installTranslator(&translator);
    const auto uninstall =
        qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    ImportDialog d;
    d.load(kResistors);
    QCOMPARE(d.heads(), (QStringList{"[empty]", "[empty]", "[empty]"}));
    d.clickCell(1, 1);
    QCOMPARE(d.offered().front(), QStringLiteral("[empty]"));
    QCOMPARE(d.chooser()->currentText(), QStringLiteral("[empty]"));
    // Choosing a target and then the translated marker for the same column puts that column back
    // to unassigned.
    d.choose(QStringLiteral("beschreibung"));
    d.clickCell(1, 1);
    d.choose(QStringLiteral("[empty]"));
    d.assign({"name"});
    d.clickCell(1, 2);
    d.choose(QStringLiteral("bestand"));
    QCOMPARE(d.heads(), (QStringList{"name", "[empty]", "bestand"}));
    // Column 1 shows the marker and is left out, so beschreibung stays NULL in both rows.
    d.import();
    QCOMPARE(d.rows({"name", "beschreibung", "bestand"}),
             (QStringList{"R1|NULL|100", "R2|NULL|50"}));
}

void CsvDialogTest::importsTheResistorsEndToEnd() {
    ImportDialog d;
    d.load(kResistors);
    QCOMPARE(d.cells(), (Cells{{kLeer, kLeer, kLeer}, {"R1", "10k", "100"}, {"R2", "4k7", "50"}}));
    d.assign({"name", "beschreibung", "bestand"});
    QList<int> values;
    QList<bool> shown;
    // Records each progress value and whether the bar was visible at that moment.
    connect(d.bar(), &QProgressBar::valueChanged, this, [&](int value) {
        values << value;
        shown << d.bar()->isVisible();
    });
    d.import();
    // gruppe0 takes the main group and gruppe1 the subgroup line. gruppe2 to gruppe5 are filled
    // with "-", and the unassigned minimum stays NULL.
    const QStringList columns{"gruppe0", "gruppe1", "gruppe2",      "gruppe3", "gruppe4",
                              "gruppe5", "name",    "beschreibung", "bestand", "minimum"};
    QCOMPARE(d.rows(columns), (QStringList{"Bauteile|Widerstände|-|-|-|-|R1|10k|100|NULL",
                                           "Bauteile|Widerstände|-|-|-|-|R2|4k7|50|NULL"}));
    // One step before each of the three lines (the first is 0 already), then back to 0.
    QCOMPARE(values, (QList<int>{33, 67, 0}));
    // The bar is visible at each change, the reset to 0 included, and hidden only after the
    // import.
    QCOMPARE(shown, (QList<bool>{true, true, true}));
    QVERIFY(!d.bar()->isVisible());
    QCOMPARE(d.bar()->value(), 0);
    d.run.expandAll();
    // The tree shows the main group, the subgroup, and each article with its stock in parentheses.
    QCOMPARE(d.run.dump(false),
             (QStringList{"Bauteile", "  Widerstände", "    R1 (100)", "    R2 (50)"}));
    QCOMPARE(d.messageTexts(), d.imported(2));
}

void CsvDialogTest::priceColumnTakesTheCurrencySetting() {
    ImportDialog d;
    // Adds a [waehrung] section with CHF to the program's config.ini before the prices are read.
    d.run.folder.writeFile("config.ini", d.run.folder.readFile("config.ini") +
                                             "\r\n[waehrung]\r\nwaehrung=CHF\r\n");
    // The first price has a decimal comma and no currency. The second has a decimal point and a
    // currency sign of its own in its bytes.
    d.load("R1;1,50;\nR2;2.50 \xE2\x82\xAC;\n");
    d.assign({"name", "Preis"});
    d.import();
    QCOMPARE(d.messageTexts(), d.imported(2));
    const auto price = [&](const char* name) {
        return d.run.folder
            .scalar(QStringLiteral("SELECT CAST(p.unit_price AS TEXT) || ' ' || p.currency FROM "
                                   "price_breaks p JOIN artikel a ON a.id = p.article_id WHERE "
                                   "a.name = '%1' AND p.slot = 0 AND p.from_quantity = 1")
                        .arg(QLatin1StringView(name)))
            .toString();
    };
    // Prices are stored as whole numbers of millionths, so 1,50 becomes 1.50 × 1,000,000 =
    // 1500000. The bare price takes CHF from the setting, while the one with its own sign is
    // stored as EUR.
    QCOMPARE(price("R1"), QStringLiteral("1500000 CHF"));
    QCOMPARE(price("R2"), QStringLiteral("2500000 EUR"));
}

// With Ja the file goes in a second time, for four rows. With Nein the two rows of the first
// import stay alone.
void CsvDialogTest::importingTheSameFileAgainAsksFirst_data() {
    QTest::addColumn<MessageButton>("answer");
    QTest::addColumn<qlonglong>("rows");
    QTest::newRow("yes imports again") << MessageButton::Yes << 4LL;
    QTest::newRow("no imports nothing") << MessageButton::No << 2LL;
}

void CsvDialogTest::importingTheSameFileAgainAsksFirst() {
    QFETCH(MessageButton, answer);
    QFETCH(qlonglong, rows);
    ImportDialog d;
    d.load(kResistors);
    d.assign({"name", "beschreibung", "bestand"});
    d.import();
    QCOMPARE(d.count(), 2);
    // Preview and assignment stay, so the same file can go in again.
    d.run.dialogs.clear();
    d.run.dialogs.answerMessage(answer);
    d.import("Teile");
    QList<DialogCall> boxes = d.run.dialogs.messages();
    QVERIFY(!boxes.isEmpty());
    // The question is asked with No as its default button.
    QCOMPARE(boxes.front().icon, MessageIcon::Question);
    QCOMPARE(boxes.front().defaultButton, MessageButton::No);
    // The question names the day of the earlier import as dd.MM.yyyy and its time as hh:mm. Only
    // the date can be matched exactly, so the time is matched by pattern.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Diese Datei wurde am %1 um \\d\\d:\\d\\d schon "
                                               "importiert \\(2 Artikel\\)\\. Noch einmal "
                                               "importieren\\?$")
                                    .arg(QRegularExpression::escape(today)))
                 .match(boxes.front().text)
                 .hasMatch(),
             qPrintable(boxes.front().text));
    QCOMPARE(d.count(), rows);
    // With No the question is the only box, and nothing is reported.
    if (answer == MessageButton::No) {
        QCOMPARE(boxes.size(), 1);
        return;
    }
    QCOMPARE(boxes.size(), 2);
    // With Yes the report follows the question and names the new main group.
    QCOMPARE(QStringList{boxes.back().text}, d.imported(2, QStringLiteral("Teile")));

    // Once the second import is undone, the first is the earlier one still asked about; once
    // both are, nothing is asked.
    for (const int undone : {1, 2}) {
        // Finds the newest import in the journal that no later entry reverses. The first round
        // undoes the second import, and the next round undoes the first.
        const qint64 head = d.run.folder
                                .scalar("SELECT max(id) FROM journal j WHERE kind = 'imported' "
                                        "AND NOT EXISTS (SELECT 1 FROM journal u WHERE u.reverses "
                                        "= j.id)")
                                .toLongLong();
        d.run.main().catalog().undo(head);
        // Each undo removes two rows, leaving 2 after the first round and 0 after the second.
        QCOMPARE(d.count(), 4 - 2 * undone);
    }
    // With both imports undone the file counts as not imported, so the import reports without
    // asking.
    d.run.dialogs.clear();
    d.import();
    QCOMPARE(d.messageTexts(), d.imported(2));
}

// The same rows still count as the list already imported when saved with other line ends, without
// the final break, with a byte-order mark, or in Windows-1252. A changed stock of 51 does not.
void CsvDialogTest::sameListSavedOtherwiseAsksFirst_data() {
    QTest::addColumn<QByteArray>("again");
    QTest::addColumn<bool>("asked");
    const QByteArray crlf = "Widerst\xC3\xA4nde;;\r\nR1;10k;100;\r\nR2;4k7;50;\r\n";
    QTest::newRow("the same bytes") << crlf << true;
    QTest::newRow("LF") << QByteArray("Widerst\xC3\xA4nde;;\nR1;10k;100;\nR2;4k7;50;\n") << true;
    QTest::newRow("no final break")
        << QByteArray("Widerst\xC3\xA4nde;;\r\nR1;10k;100;\r\nR2;4k7;50;") << true;
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + crlf << true;
    QTest::newRow("Windows-1252") << QByteArray("Widerst\xE4nde;;\r\nR1;10k;100;\r\nR2;4k7;50;\r\n")
                                  << true;
    QTest::newRow("another count")
        << QByteArray("Widerst\xC3\xA4nde;;\r\nR1;10k;100;\r\nR2;4k7;51;\r\n") << false;
}

void CsvDialogTest::sameListSavedOtherwiseAsksFirst() {
    QFETCH(QByteArray, again);
    QFETCH(bool, asked);
    ImportDialog d;
    d.load("Widerst\xC3\xA4nde;;\r\nR1;10k;100;\r\nR2;4k7;50;\r\n");
    d.assign({"name", "beschreibung", "bestand"});
    d.import();
    QCOMPARE(d.count(), 2);
    // Saved again under another name, as an editor or a spreadsheet program would.
    d.load(again, QStringLiteral(";"), QStringLiteral("wieder.csv"));
    d.assign({"name", "beschreibung", "bestand"});
    d.run.dialogs.clear();
    d.run.dialogs.answerMessage(MessageButton::No);
    d.import();
    // When asked, Nein leaves the first two rows alone. Otherwise the import runs without a
    // question and adds two more rows.
    if (asked) {
        QCOMPARE(d.run.dialogs.messages().size(), 1);
        QVERIFY2(d.messageTexts().front().contains(
                     QStringLiteral("schon importiert (2 Artikel). Noch einmal importieren?")),
                 qPrintable(d.messageTexts().front()));
        QCOMPARE(d.count(), 2);
    } else {
        QCOMPARE(d.messageTexts(), d.imported(2));
        QCOMPARE(d.count(), 4);
    }
}

// Ja imports after the question as well, while Nein leaves only the other copy's two rows.
void CsvDialogTest::anotherCopyImportingTheSameFileMeanwhileMakesItAsk_data() {
    QTest::addColumn<MessageButton>("answer");
    QTest::addColumn<qlonglong>("rows");
    QTest::newRow("Ja imports once more") << MessageButton::Yes << 4LL;
    QTest::newRow("Nein imports nothing") << MessageButton::No << 2LL;
}

void CsvDialogTest::anotherCopyImportingTheSameFileMeanwhileMakesItAsk() {
    QFETCH(MessageButton, answer);
    QFETCH(qlonglong, rows);
    ImportDialog d;
    d.load(kResistors);
    d.assign({"name", "beschreibung", "bestand"});
    // Another copy on the same database imports the same file after this one found no earlier
    // import, before its first batch: in the first round of events the import lets run.
    Database otherDb;
    d.run.folder.openDatabase(otherDb);
    openJournal(otherDb, QStringLiteral("andere@labor"));
    Catalog other(otherDb);
    // The fields in order: the delimiter, the targets per column, the main group, and the file
    // name in the program folder.
    ImportSettings settings{u';',
                            {"name", "beschreibung", "bestand"},
                            "Bauteile",
                            d.run.folder.file(QStringLiteral("liste.csv"))};
    // The bytes are enough: another copy of this version remembers the lines too.
    settings.digest = fileDigest(settings.fileName);
    // A progress receiver that ignores each line, since the other copy has no bar.
    struct Quiet : ImportProgress {
        void lineStarting(int) override {}
    } quiet;
    qint64 importedMeanwhile = -1;
    // A zero timeout runs in the first event round, which the comment above places after this
    // copy's check and before its first batch. The other copy therefore imports both rows first.
    QTimer::singleShot(0, this, [&] {
        importedMeanwhile = runImport(other, decodeTextLines(kResistors), settings, quiet);
    });
    d.run.dialogs.clear();
    d.run.dialogs.answerMessage(answer);
    d.import();
    // The other copy imported two rows, and this copy asks about them even though its first check
    // found nothing.
    QCOMPARE(importedMeanwhile, 2);
    QList<DialogCall> boxes = d.run.dialogs.messages();
    QVERIFY(!boxes.isEmpty());
    QCOMPARE(boxes.front().icon, MessageIcon::Question);
    QVERIFY2(boxes.front().text.contains(
                 QStringLiteral("schon importiert (2 Artikel). Noch einmal importieren?")),
             qPrintable(boxes.front().text));
    QCOMPARE(d.count(), rows);
    if (answer == MessageButton::Yes) {
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(QStringList{boxes.back().text}, d.imported(2));
    } else {
        QCOMPARE(boxes.size(), 1);
    }
}

void CsvDialogTest::secondClickDuringTheRunStartsNothing() {
    ImportDialog d;
    d.load(kResistors);
    d.assign({"name", "beschreibung", "bestand"});
    QList<bool> enabled;
    connect(d.bar(), &QProgressBar::valueChanged, this, [&](int value) {
        // 33 is the first step, reached while the run is under way. Both buttons must be disabled
        // then, and the clicks on them must do nothing.
        if (value == 33) {
            enabled << d.widget<QPushButton>("btn_import")->isEnabled()
                    << d.widget<QPushButton>("btn_open")->isEnabled();
            d.click("btn_import");
            d.click("btn_open");
        }
    });
    d.import();
    QCOMPARE(enabled, (QList<bool>{false, false}));
    QCOMPARE(d.count(), 2);
    // Nothing between the delimiter's input box of the load and the import's report.
    const QList<DialogCall> calls = d.run.dialogs.calls();
    QCOMPARE(calls.at(calls.size() - 2).kind, DialogCall::Input);
    QCOMPARE(QStringList{calls.last().text}, d.imported(2));
    // Both buttons are enabled again after the run.
    QVERIFY(d.widget<QPushButton>("btn_import")->isEnabled());
    QVERIFY(d.widget<QPushButton>("btn_open")->isEnabled());
}

void CsvDialogTest::closingDuringAnImportIsRefused() {
    ImportDialog d;
    d.load(kResistors);
    d.assign({"name", "beschreibung", "bestand"});
    std::optional<bool> closed;
    // Runs while the import lets events run before its first batch, as a click on the close
    // button would.
    QTimer::singleShot(0, this, [&] { closed = d.run.main().close(); });
    d.import();
    QCOMPARE(closed, std::optional<bool>(false));
    QVERIFY(d.run.main().isVisible());
    // The import went on to its end.
    QCOMPARE(d.count(), 2);
    // The refusal comes first, and the report of the finished import follows it.
    QCOMPARE(d.messageTexts(),
             (QStringList{"Ein Import läuft noch. Das Programm kann erst nach seinem Ende "
                          "geschlossen werden."} +
              d.imported(2)));
}

void CsvDialogTest::badStockImportsNothing() {
    ImportDialog d;
    // The third line carries a stock that is no integer.
    d.load("R1;10k;100;\nR2;4k7;50;\nR3;1k;viel;\nR4;2k2;5;\n");
    d.assign({"name", "beschreibung", "bestand"});
    // Written by another copy after the tree was shown: the refresh after the failure shows it.
    d.run.folder.exec(
        QStringLiteral("INSERT INTO artikel (gruppe0, gruppe1, gruppe2, name, bestand) VALUES "
                       "('Andere', 'Kopie', '-', 'C1', 7)"));
    d.import();
    // The message names the file line and the field, and says that nothing was imported. The two
    // valid lines before it are not kept either.
    QCOMPARE(
        d.messageTexts(),
        QStringList{
            "Zeile 3, Bestand: 'viel' is not a valid integer value. Es wurde nichts importiert."});
    QCOMPARE(d.rows({"name"}), QStringList{"C1"});
    // After the failure the bar is hidden and back at 0, and both buttons work again.
    QVERIFY(!d.bar()->isVisible());
    QCOMPARE(d.bar()->value(), 0);
    d.run.expandAll();
    QCOMPARE(d.run.dump(false), (QStringList{"Andere", "  Kopie", "    C1 (7)"}));
    QVERIFY(d.widget<QPushButton>("btn_import")->isEnabled());
    QVERIFY(d.widget<QPushButton>("btn_open")->isEnabled());
}

void CsvDialogTest::importBeforeAnyFileOnlyRepairsAndRefreshes() {
    ImportDialog d;
    QVERIFY(d.run.dump(false).isEmpty());
    // A row whose gruppe1 is NULL. The import turns that into "-" even without a file, then
    // refreshes the tree so the group appears.
    d.run.folder.exec(QStringLiteral(
        "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, name)"
        " VALUES ('Alt', NULL, '-', '-', '-', '-', 'Rest');"));
    // A plain click, with no main group typed and no file loaded, shows no message at all.
    d.click("btn_import");
    QVERIFY(d.messageTexts().isEmpty());
    QCOMPARE(d.rows({"gruppe0", "gruppe1", "name"}), QStringList{"Alt|-|Rest"});
    QVERIFY(d.run.node({"Alt"}) != nullptr);
    QVERIFY(!d.bar()->isVisible());
}

void CsvDialogTest::importWithoutAssignedColumnIsRefused() {
    ImportDialog d;
    d.load(kResistors);
    // With every column still on the marker, the import is refused with one message and nothing is
    // written.
    d.import();
    QCOMPARE(d.messageTexts().size(), 1);
    QVERIFY(d.messageTexts().at(0).startsWith(QStringLiteral("Keiner Spalte")));
    QCOMPARE(d.count(), 0);
    QVERIFY(!d.bar()->isVisible());
}

void CsvDialogTest::importWithoutMainGroupIsRefused() {
    ImportDialog d;
    d.load(kResistors);
    d.assign({"name", "beschreibung"});
    // An empty main group is refused before any row is written or the tree is filled.
    d.import(QString());
    QCOMPARE(d.messageTexts().size(), 1);
    QVERIFY2(
        d.messageTexts().at(0).startsWith(QStringLiteral("Bitte geben Sie eine Hauptgruppe ein")),
        qPrintable(d.messageTexts().at(0)));
    QCOMPARE(d.count(), 0);
    QCOMPARE(d.run.tree()->topLevelItemCount(), 0);
}

// Three encodings of the same text, as the expected values below show. Each must decode to the
// same preview and the same stored text.
void CsvDialogTest::encodingsGiveTheSameText_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("Windows-1252") << QByteArray("Widerst\xE4nde;;\r\nR1;f\xFCr au\xDF"
                                                "en 10 \xB5"
                                                "A;\r\n");
    QTest::newRow("UTF-8") << QByteArray("Widerstände;;\r\nR1;für außen 10 µA;\r\n");
    QTest::newRow("UTF-8 with mark")
        << QByteArray("\xEF\xBB\xBFWiderstände;;\nR1;für außen 10 µA;\n");
}

void CsvDialogTest::encodingsGiveTheSameText() {
    QFETCH(QByteArray, file);
    ImportDialog d;
    d.load(file);
    // Row 1 is the first data row after the head row; the subgroup line is not shown.
    QCOMPARE(d.cells().value(1), (QStringList{"R1", "für außen 10 µA"}));
    d.assign({"name", "beschreibung"});
    d.import();
    QCOMPARE(d.messageTexts(), d.imported(1));
    QCOMPARE(d.rows({"gruppe1", "name", "beschreibung"}),
             QStringList{"Widerstände|R1|für außen 10 µA"});
}

void CsvDialogTest::fileDeletedBeforeImportInsertsNothing() {
    ImportDialog d;
    d.load(kResistors);
    d.assign({"name", "beschreibung", "bestand"});
    // The file disappears between preview and import. The import reports it by name, writes
    // nothing and keeps the targets.
    QVERIFY(QFile::remove(d.run.folder.file(QStringLiteral("liste.csv"))));
    d.import();
    QCOMPARE(d.messageTexts().size(), 1);
    QVERIFY(d.messageTexts().at(0).contains(QStringLiteral("liste.csv")));
    QCOMPARE(d.count(), 0);
    QVERIFY(!d.bar()->isVisible());
    QCOMPARE(d.heads(), (QStringList{"name", "beschreibung", "bestand"}));
}

void CsvDialogTest::exampleFileImports() {
    // REGALWART_EXAMPLES gives the folder of the shipped example file. Its bytes are copied into
    // the program folder and loaded from there.
    QFile example(QStringLiteral(REGALWART_EXAMPLES "/bauteile.csv"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    ImportDialog d;
    d.load(example.readAll(), QStringLiteral(";"), QStringLiteral("bauteile.csv"));
    // The example has six columns, and each is given a target below.
    QCOMPARE(d.grid()->model()->columnCount(), 6);
    d.assign({"name", "beschreibung", "bauform", "lagerort", "bestand", "minimum"});
    d.import();
    // Every preview row except the head row becomes one article.
    QCOMPARE(d.count(), d.grid()->model()->rowCount() - 1);
    QCOMPARE(d.messageTexts(), d.imported(d.count()));
    // The distinct subgroups, sorted and joined with "/", name the four groups of the example.
    const QString groups =
        QStringLiteral(
            "SELECT %1 FROM (SELECT DISTINCT gruppe1 FROM artikel ORDER BY gruppe1) AS t")
            .arg(joinedValues("gruppe1", "/"));
    QCOMPARE(d.run.folder.scalar(groups).toString(),
             QStringLiteral("Dioden/Integrierte Schaltungen/Kondensatoren/Widerstände"));
    // Some articles start below their minimum, so the example covers that case too.
    QVERIFY(d.run.folder
                .scalar(QStringLiteral("SELECT count(*) FROM artikel WHERE bestand < "
                                       "minimum"))
                .toInt() > 0);
    // With every column assigned, no article may have an empty field, and gruppe5 must be "-" for
    // all of them.
    QCOMPARE(d.run.folder
                 .scalar(QStringLiteral("SELECT count(*) FROM artikel WHERE name IS NULL OR "
                                        "beschreibung IS NULL OR bauform IS NULL OR lagerort IS "
                                        "NULL OR bestand IS NULL OR minimum IS NULL OR gruppe5 "
                                        "IS NULL OR gruppe5 <> '-'"))
                 .toInt(),
             0);
    d.run.expandAll();
    // A resistor appears in the tree under its subgroup, with its stock.
    QVERIFY(d.run.node({"Bauteile", "Widerstände", "1k (35)"}) != nullptr);
}

void CsvDialogTest::escapeAndCancelClose_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("Abbrechen") << false;
}

// Escape in the main group field and the Abbrechen button both hide the dialog without clearing
// it. The typed main group and the three preview rows remain.
void CsvDialogTest::escapeAndCancelClose() {
    QFETCH(bool, escape);
    ImportDialog d;
    d.load(kResistors);
    QLineEdit* mainGroup = d.widget<QLineEdit>("Edit1");
    mainGroup->setText(QStringLiteral("Bauteile"));
    if (escape) {
        QTest::keyClick(mainGroup, Qt::Key_Escape);
    } else {
        d.click("btn_cancel");
    }
    QVERIFY(!d.dialog().isVisible());
    // Closing keeps what was loaded and typed.
    QCOMPARE(mainGroup->text(), QStringLiteral("Bauteile"));
    QCOMPARE(d.grid()->model()->rowCount(), 3);
}

void CsvDialogTest::fileChangedBeforeImportInsertsNothing() {
    ImportDialog d;
    d.load("R1;a;1;\r\n");
    d.assign({"name", "beschreibung"});
    // Another line appears after the preview was shown: it was never seen, so nothing goes in.
    d.run.folder.writeFile(QStringLiteral("liste.csv"), "R1;a;1;\r\nR2;b;2;\r\n");
    d.import();
    QCOMPARE(d.count(), 0LL);
    QCOMPARE(d.run.dialogs.messages().size(), 1);
    QVERIFY2(d.messageTexts().front().contains(QStringLiteral("verändert")),
             qPrintable(d.messageTexts().front()));
}

void CsvDialogTest::awkwardFilesImportCorrectly_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Each expected row holds name, gruppe1, the byte length of beschreibung, and bestand. gruppe1
    // is empty where the file has no subgroup line.
    QTest::addColumn<QStringList>("rows"); // name|gruppe1|bytes of beschreibung|bestand
    // The length argument keeps the NUL, where the const char* constructor alone would end the
    // array; "a\0b" is three bytes.
    QTest::newRow("NUL bytes") << QByteArray("R1;a\0b;5;\n", 10) << QStringList{"R1||3|5"};
    // One field of ten million bytes.
    QTest::newRow("a 10 MB line") << "R1;" + QByteArray(10'000'000, 'x') + ";5;\n"
                                  << QStringList{"R1||10000000|5"};
    // "R1;d;5" holds three fields and each ";x" adds one, so there are 3 + 9,997 = 10,000 fields
    // before the final delimiter. beschreibung is the one byte "d".
    QByteArray wide = "R1;d;5";
    for (int i = 0; i < 9'997; ++i) {
        wide += ";x";
    }
    QTest::newRow("10,000 fields") << wide + ";\n" << QStringList{"R1||1|5"};
    // A file that is not valid UTF-8 is read as Windows-1252 as a whole. The single byte of
    // beschreibung is stored with a byte length of 2, by the expected value.
    QTest::newRow("invalid UTF-8 read as Windows-1252")
        << QByteArray("R\xe4\xff;\xc3;1;\n") << QStringList{"R\u00e4\u00ff||2|1"};
    // A lone CR, a CRLF, an LF and a missing final break all end lines. The subgroup Sub applies
    // to all three data lines.
    QTest::newRow("mixed line ends") << QByteArray("Sub;;\rR1;a;1;\r\nR2;b;2;\nR3;c;3;")
                                     << QStringList{"R1|Sub|1|1", "R2|Sub|1|2", "R3|Sub|1|3"};
}

void CsvDialogTest::awkwardFilesImportCorrectly() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    ImportDialog d;
    d.load(bytes);
    d.assign({"name", "beschreibung", "bestand"});
    d.import();
    // On the server the line with the NUL is refused as a whole with a message, not stored
    // shortened.
    if (testOnServer() && QByteArrayView(QTest::currentDataTag()) == "NUL bytes") {
        // PostgreSQL keeps no NUL in a text: the line is refused, not cut short.
        QCOMPARE(d.messageTexts().size(), 1);
        QVERIFY2(d.messageTexts().front().contains("Nullzeichen"),
                 qPrintable(d.messageTexts().front()));
        QCOMPARE(d.count(), 0);
        return;
    }
    QCOMPARE(d.messageTexts(), d.imported(rows.size()));
    // byteLength wraps the column, so its length in bytes is compared instead of its text.
    QCOMPARE(d.rows({"name", "gruppe1", byteLength("beschreibung"), "bestand"}), rows);
}

void CsvDialogTest::quotedFieldsImportAsThePreviewShowsThem() {
    ImportDialog d;
    // Quoted fields with a semicolon, with doubled quotes and with a CRLF inside, plus an unquoted
    // field with a quote in its middle.
    d.load("\"R 1k\";\"Metall; 1%\";10;\r\n"
           "\"C \"\"X\"\"\";\"zwei\r\nZeilen\";5;\r\n"
           "LCD;5\" Display;1;\r\n");
    // Doubled quotes become one, the line break inside quotes is shown as "\n", and a quote inside
    // an unquoted field is kept as it is.
    const Cells preview{{kLeer, kLeer, kLeer},
                        {"R 1k", "Metall; 1%", "10"},
                        {"C \"X\"", "zwei\nZeilen", "5"},
                        {"LCD", "5\" Display", "1"}};
    QCOMPARE(d.cells(), preview);
    d.assign({"name", "beschreibung", "bestand"});
    d.import();
    QCOMPARE(d.messageTexts(), d.imported(3));
    QStringList stored;
    // mid(1) skips the head row, so each data row becomes one expected stored text.
    for (const QStringList& row : preview.mid(1)) {
        stored << row.join(u'|');
    }
    QCOMPARE(d.rows({"name", "beschreibung", "bestand"}), stored);
}

void CsvDialogTest::errorAfterAQuotedLineBreakNamesTheFileLine() {
    ImportDialog d;
    d.load("R1;\"a\nb\nc\";1;\nR2;d;viel;\n");
    d.assign({"name", "beschreibung", "bestand"});
    d.import();
    QCOMPARE(d.messageTexts().size(), 1);
    // The message counts file lines, not records.
    QVERIFY2(d.messageTexts().at(0).startsWith(QStringLiteral("Zeile 4, ")),
             qPrintable(d.messageTexts().at(0)));
    // All or nothing: the record before the failing line goes too.
    QCOMPARE(d.count(), 0);
}

// A file with an unclosed quote is refused at load, and the file before it stays loaded with its
// preview, targets and name. The import then uses that earlier file.
void CsvDialogTest::openQuoteKeepsThePreviousFile() {
    ImportDialog d;
    d.load("R1;a;1;\n");
    d.assign({"name", "beschreibung", "bestand"});
    const Cells before = d.cells();
    d.load("R2;\"b;2;\nR3;c;3;\n", QStringLiteral(";"), QStringLiteral("offen.csv"));
    QCOMPARE(d.messageTexts().size(), 1);
    QVERIFY2(d.messageTexts().at(0).startsWith(QStringLiteral("Zeile 1: ")),
             qPrintable(d.messageTexts().at(0)));
    QCOMPARE(d.cells(), before);
    QCOMPARE(d.dialog().fileName(), d.run.folder.file(QStringLiteral("liste.csv")));
    d.run.dialogs.clear();
    d.import();
    QCOMPARE(d.messageTexts(), d.imported(1));
    QCOMPARE(d.rows({"name", "bestand"}), QStringList{"R1|1"});
}

// None of these yields an importable line: an empty file, blank lines, a line with one field, only
// subgroup lines, and a file without the delimiter ";".
void CsvDialogTest::fileWithoutDataLinesIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n");
    QTest::newRow("a head of one column") << QByteArray("Name;\n");
    QTest::newRow("subgroup lines only") << QByteArray("Widerst\xC3\xA4nde;;\nDioden;;\n");
    QTest::newRow("no delimiter") << QByteArray("Name,Wert\nR1,10k\n");
}

void CsvDialogTest::fileWithoutDataLinesIsRefused() {
    QFETCH(QByteArray, bytes);
    ImportDialog d;
    d.load(bytes);
    // The preview stays the single empty cell, and the import is refused with a message naming the
    // file by its full path.
    QCOMPARE(d.cells(), (Cells{{""}}));
    d.import();
    QCOMPARE(d.messageTexts().size(), 1);
    QCOMPARE(d.messageTexts().at(0),
             QStringLiteral("Die Datei „%1“ enthält keine Zeilen zum Importieren. Es wurde "
                            "nichts importiert.")
                 .arg(d.run.folder.file(QStringLiteral("liste.csv"))));
    QCOMPARE(d.count(), 0);
    QVERIFY(!d.bar()->isVisible());
}

void CsvDialogTest::anotherCopyWritesWhileEventsRun() {
    ImportDialog d;
    // More rows than one batch takes, so that events run between two batches; the last line
    // fails.
    QByteArray file;
    // kImportBatchRows plus 2000 lines need more than one batch. The failing line follows them as
    // file line rows + 1.
    const int rows = kImportBatchRows + 2000;
    for (int i = 0; i < rows; ++i) {
        file += "R" + QByteArray::number(i) + ";a;1;\n";
    }
    d.load(file + "R;a;viel;\n");
    d.assign({"name", "beschreibung", "bestand"});
    int writes = 0;
    connect(d.bar(), &QProgressBar::valueChanged, this, [&](int value) {
        // Reacts only to the first step, so the other copy writes once.
        if (value != 1) {
            return;
        }
        // Runs in the first event round after this step: another copy of the program must be
        // able to write then, which it cannot while the import holds its transaction open.
        QTimer::singleShot(0, this, [&] {
            // This write must succeed while the import is running, which it could not do while a
            // transaction stayed open across batches.
            d.run.folder.exec(QStringLiteral(
                "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, name, bestand) VALUES "
                "('Andere', 'Kopie', '-', 'C1', 7)"));
            ++writes;
        });
    });
    d.import();
    QCOMPARE(writes, 1);
    QCOMPARE(d.messageTexts().size(), 1);
    // The failure names line rows + 1. The C1 row written meanwhile stays, while every imported
    // row goes.
    QVERIFY2(d.messageTexts().front().startsWith(
                 QStringLiteral("Zeile %1, Bestand: 'viel'").arg(rows + 1)),
             qPrintable(d.messageTexts().front()));
    QCOMPARE(d.rows({"name"}), QStringList{"C1"});
    d.run.expandAll();
    QCOMPARE(d.run.dump(false), (QStringList{"Andere", "  Kopie", "    C1 (7)"}));
}

void CsvDialogTest::unfinishedImportIsOfferedAtTheNextStart_data() {
    QTest::addColumn<MessageButton>("answer");
    // The top groups, each with the mark of its unloaded children.
    QTest::addColumn<QStringList>("tree");
    // Ja removes the two rows of the unfinished import and leaves Alt, while Nein keeps the Import
    // group as well. Each group shows "#", the mark of children not yet loaded.
    QTest::newRow("Ja removes the rows") << MessageButton::Yes << QStringList{"Alt", "  #"};
    QTest::newRow("Nein keeps them")
        << MessageButton::No << QStringList{"Alt", "  #", "Import", "  #"};
}

void CsvDialogTest::unfinishedImportIsOfferedAtTheNextStart() {
    QFETCH(MessageButton, answer);
    QFETCH(QStringList, tree);
    // Two rows of an import whose program ended after a commit, and one of its own before.
    RunningProgram run(QStringLiteral(
        "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
        "name, bestand) VALUES ('Import','-','-','-','-','-','-','A1',1), "
        "('Import','-','-','-','-','-','-','A2',2), ('Alt','-','-','-','-','-','-','Bleibt',3)"));
    QVERIFY(run.dialogs.messages().isEmpty());
    // An unfinished import entry, with finished set to 0 and row_ids holding [[1,2]]. With Ja the
    // rows A1 and A2 go, which is how the test expects these ids to be read.
    const QString entry =
        QStringLiteral("INSERT INTO journal (workstation, kind, file_name, row_ids, finished) "
                       "VALUES ('%1', 'imported', '%2', '[[1,2]]', 0)");
    // Another workstation's unfinished import may still be running: it is not offered.
    run.folder.exec(entry.arg(QStringLiteral("jemand@anderswo"), QStringLiteral("/x/b.csv")));
    run.folder.exec(entry.arg(defaultWorkstation(), QStringLiteral("/daten/liste.csv")));
    // The old program is destroyed before the new one starts on the same folder with the same
    // recorded dialogs. The calls of all starts therefore accumulate.
    const auto restart = [&run] {
        run.program.reset();
        run.program = std::make_unique<Program>(run.folder.path(), run.dialogs);
        run.program->start();
    };
    // Queued before the restart, since the question comes during start.
    run.dialogs.answerMessage(answer);
    restart();
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    // The question names only the file name, not its folder, and the number of rows.
    QVERIFY2(boxes.front().text.contains(QStringLiteral("„liste.csv“")) &&
                 boxes.front().text.contains(QStringLiteral("2 Artikel")),
             qPrintable(boxes.front().text));
    QCOMPARE(boxes.front().buttons, MessageButton::Yes | MessageButton::No);
    QCOMPARE(run.dump(false), tree);
    // Asked once: the next start asks nothing, whatever the answer was.
    restart();
    QCOMPARE(run.dialogs.messages().size(), 1);
}

// QTEST_MAIN provides main with an application object. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(CsvDialogTest)
#include "csv_dialog_test.moc"
