// The search dialog and the order list, both listing into the main window's result grid, and the
// LIKE function the program installs so that matching ignores case for every letter.
#include "core/store/database.h"
#include "core/store/errors.h"
#include "gui/frame/main_window.h"
#include "gui/grid/article_list_model.h"
#include "gui/grid/result_grid.h"
#include "gui/kit/guard.h"
#include "gui/lists/order_list.h"
#include "gui/lists/search_dialog.h"
#include "gui/settings/settings_dialog.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace {

// Names chosen so that each search case has near misses: BC in other columns, one character
// more or less, umlauts against their base letters, SQL text as data.
const QString kSearchFixture = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, name,"
    " beschreibung, lagerort, bauform, bestand, minimum, bestellnummer0, bestellnummer1,"
    " bestellnummer2, datenblatt) VALUES"
    " ('Halbleiter', 'Transistoren', '-', '-', '-', '-', 'BC547', 'NPN', 'Kasten 3', 'TO-92',"
    "  5, 10, 'R-BC547', 'C-1', 'M-2', 'dn-1'),"
    " ('Halbleiter', 'Transistoren', '-', '-', '-', '-', 'bc557', 'PNP', 'Kasten 3', 'TO-92',"
    "  3, 0, NULL, NULL, NULL, NULL),"
    " ('Halbleiter', '-', '-', '-', '-', '-', 'BC5478', 'NPN', 'Kasten 4', 'TO-92',"
    "  0, 0, NULL, NULL, NULL, NULL),"
    " ('Passiv', '-', '-', '-', '-', '-', 'Widerstand', 'BC-Serie', 'Kasten 1', '0805',"
    "  100, 10, 'BC-W1', 'X1', 'Y1', NULL),"
    " ('Passiv', '-', 'Versteckt', '-', '-', '-', 'Ärger', 'öl', 'Straße', 'SOT-23',"
    "  1, 1, '', 'Q', 'BC547', NULL),"
    " ('Passiv', '-', '-', '-', '-', '-', 'Bc', 'Brücke', 'Kasten 1', '', 0, 0, NULL, NULL, NULL,"
    "  NULL),"
    " ('Rest', '-', '-', '-', '-', '-', '', '', '', '', 0, 0, NULL, NULL, NULL, NULL),"
    " ('Rest', '-', '-', '-', '-', '-', NULL, '', '', '', 0, 0, NULL, NULL, NULL, NULL),"
    " ('Rest', '-', '-', '-', '-', '-', 'x'' OR ''1''=''1', '', '', '', 0, 0, NULL, NULL, NULL,"
    "  NULL),"
    " ('Rest', '-', '-', '-', '-', '-', 'Rest''; DELETE FROM artikel; --', '', '', '', 0, 0,"
    "  NULL, NULL, NULL, NULL);");
// Must equal the number of rows kSearchFixture inserts; searchMatches compares the table's row
// count with it after each search, so a quoted statement in the search text that actually ran
// would show up as a different count.
constexpr int kSearchFixtureRows = 10;

// Order numbers chosen so that each supplier sorts the list differently.
const QString kOrderFixture =
    QStringLiteral("INSERT INTO artikel (gruppe0, gruppe1, name, bestand, minimum, bestellnummer0,"
                   " bestellnummer1, bestellnummer2) VALUES"
                   " ('G', '-', 'Knapp', 2, 10, 'R-2', 'C-1', 'M-3'),"
                   " ('G', '-', 'Genau', 10, 10, 'R-4', 'C-4', 'M-4'),"
                   " ('G', '-', 'Ohne Bestand', NULL, 5, 'R-5', 'C-5', 'M-5'),"
                   " ('G', '-', 'Ohne Minimum', 3, NULL, 'R-6', 'C-6', 'M-6'),"
                   " ('G', '-', 'Negativ', -3, 0, 'R-1', 'C-3', 'M-2'),"
                   " ('G', '-', 'Auch', 0, 1, 'R-3', 'C-2', 'M-1');");

// Takes its argument by value and sorts that copy with QStringList::sort, which is case-sensitive.
// Results are compared as sorted lists because the order of the grid's rows is not under test
// here.
QStringList sorted(QStringList texts) {
    texts.sort();
    return texts;
}

// Opens the search as the tool bar does.
TForm4& openSearch(const RunningProgram& run) {
    // Requires that the main window owns an action with this object name; otherwise findChild
    // yields null. The dialog is then fetched from the program rather than from the action.
    run.main().findChild<QAction*>(QStringLiteral("actionSuchen"))->trigger();
    return run.program->searchDialog();
}

// Fills in the dialog: the text, and exactly the named entries of "Suchen in" checked.
void prepareSearch(const RunningProgram& run, const QString& text, const QStringList& fields) {
    // Opens the search every time, so a call also works when the dialog is already open from an
    // earlier search in the same test.
    TForm4& dialog = openSearch(run);
    child<QLineEdit>(dialog, "Edit1")->setText(text);
    auto* felder = child<QListWidget>(dialog, "felder");
    // Every entry gets an explicit state, so checks left from an earlier search do not carry over.
    // An empty fields list leaves all entries unchecked, which is how
    // nothingCheckedInformsAndChangesNothing reaches the "no column" message.
    for (int i = 0; i < felder->count(); ++i) {
        QListWidgetItem* item = felder->item(i);
        item->setCheckState(fields.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

// Searches by clicking "Suchen" and returns the names listed, sorted.
QStringList search(const RunningProgram& run, const QString& text, const QStringList& fields) {
    prepareSearch(run, text, fields);
    // The names are read from the grid's first column. If the click shows a message instead of
    // listing, the grid keeps its previous rows, so callers check the dialogs or the view as well.
    QTest::mouseClick(child<QPushButton>(run.program->searchDialog(), "btn_ok"), Qt::LeftButton);
    return sorted(column(run.gridRows(), 0));
}

// The model's column names and whether the grid hides them, e.g. "ID (hidden)".
QStringList allColumns(const RunningProgram& run) {
    QStringList columns;
    const QAbstractItemModel* model = run.grid()->model();
    for (int i = 0; i < model->columnCount(); ++i) {
        // Example: with the ID column in the model but hidden in the view, the entry becomes "ID
        // (hidden)". A visible column gets its header text unchanged.
        columns << model->headerData(i, Qt::Horizontal).toString() +
                       (run.grid()->isColumnHidden(i) ? QStringLiteral(" (hidden)") : QString());
    }
    return columns;
}

// Expects at least three names, since at(i) is read for each of the three boxes. Each box is
// cleared before typing, so an empty name leaves its box empty instead of keeping old text.
void typeSupplierNames(const RunningProgram& run, const QStringList& names) {
    const char* boxes[] = {"liefer_1", "liefer_2", "liefer_3"};
    for (int i = 0; i < 3; ++i) {
        auto* box = child<QLineEdit>(run.program->settingsDialog(), boxes[i]);
        box->clear();
        // keyClicks sends one key event per character, so the text arrives as if typed rather than
        // through setText.
        QTest::keyClicks(box, names.at(i));
    }
}

} // namespace

// Each test slot below builds its own program or database folder, so no state passes from one slot
// to the next.
class SearchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void unicodeLike_data();
    void unicodeLike();
    void unicodeLikeRefusesALongEscape();

    void dialogLayout();
    void valueOptionIsOffByDefaultRememberedAndFindsOtherSpellings();
    void searchMatches_data();
    void searchMatches();
    void resultListHasItsColumnsAndTheDialogStaysOpen();
    void nothingCheckedInformsAndChangesNothing();
    void databaseErrorShowsTheErrorBoxAndKeepsTheView();
    void enterInTheSearchBoxSearchesAndIsSwallowed_data();
    void enterInTheSearchBoxSearchesAndIsSwallowed();
    void closes_data();
    void closes();
    void helpButtonExplainsTheWildcard();

    void orderListListsShortagesOnly_data();
    void orderListListsShortagesOnly();
    void orderListTitlesAreTheSupplierNamesInTheBoxes_data();
    void orderListTitlesAreTheSupplierNamesInTheBoxes();
    void orderListSortsBySupplierTitleButNotByBestellung();
};

void SearchTest::initTestCase() {
    // Runs once before all other slots, so whatever this macro decides applies to the whole class.
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void SearchTest::unicodeLike_data() {
    // Value, pattern and expected are QVariant so that rows can pass SQL NULL. The results 1 and 0
    // are long long, matching the integers that come back from the query.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("pattern");
    QTest::addColumn<QString>("escape"); // empty: no ESCAPE clause
    QTest::addColumn<QVariant>("expected");
    const QVariant yes(1LL);
    const QVariant no(0LL);
    const QVariant null;
    QTest::newRow("equal") << QVariant("abc") << QVariant("abc") << "" << yes;
    QTest::newRow("ASCII case") << QVariant("abc") << QVariant("AbC") << "" << yes;
    // The dot must be literal: only % and _ are wildcards, so "a.c" cannot match "abc".
    QTest::newRow("no regex meaning") << QVariant("abc") << QVariant("a.c") << "" << no;
    QTest::newRow("empty pattern, empty value") << QVariant("") << QVariant("") << "" << yes;
    QTest::newRow("empty pattern, some value") << QVariant("a") << QVariant("") << "" << no;
    QTest::newRow("% alone, empty value") << QVariant("") << QVariant("%") << "" << yes;
    QTest::newRow("%%% alone") << QVariant("xyz") << QVariant("%%%") << "" << yes;
    QTest::newRow("_ needs a character") << QVariant("") << QVariant("_") << "" << no;
    // _ stands for exactly one character, not one byte or one UTF-16 unit. The umlaut is several
    // bytes in UTF-8, and a character outside the BMP is two UTF-16 units, which is why "__" must
    // fail against it below.
    QTest::newRow("_ takes an umlaut whole") << QVariant("ä") << QVariant("_") << "" << yes;
    QTest::newRow("_ takes a non-BMP character whole")
        << QVariant(QString::fromUtf8("\xF0\x9F\x98\x80")) << QVariant("_") << "" << yes;
    QTest::newRow("__ against one non-BMP character")
        << QVariant(QString::fromUtf8("\xF0\x9F\x98\x80")) << QVariant("__") << "" << no;
    QTest::newRow("_ inside") << QVariant("abc") << QVariant("a_c") << "" << yes;
    QTest::newRow("_ is not zero characters") << QVariant("ac") << QVariant("a_c") << "" << no;
    QTest::newRow("trailing %") << QVariant("abxyz") << QVariant("ab%") << "" << yes;
    QTest::newRow("pattern longer than value") << QVariant("a") << QVariant("ab%") << "" << no;
    QTest::newRow("literal longer than value") << QVariant("abc") << QVariant("abcd") << "" << no;
    // "%b" against "abc": % can take "a" and b matches, but "c" is left over, so the whole value
    // is not consumed and the result is 0.
    QTest::newRow("leading %, last char must end") << QVariant("abc") << QVariant("%b") << "" << no;
    // "%ab" against "abab": a matcher that stopped at the first "ab" would leave "ab" unmatched. %
    // must also try the first two characters so that the pattern's "ab" ends at the value's end.
    QTest::newRow("% backtracks") << QVariant("abab") << QVariant("%ab") << "" << yes;
    // A non-text value is compared through its text, so 42 becomes "42" and matches "4_".
    QTest::newRow("integer value as text") << QVariant(42) << QVariant("4_") << "" << yes;
    QTest::newRow("umlaut case") << QVariant("ärger") << QVariant("ÄRGER") << "" << yes;
    QTest::newRow("umlaut with %") << QVariant("Ärger") << QVariant("ä%") << "" << yes;
    // Case is ignored, but diacritics are not: Ä folds to ä, never to a.
    QTest::newRow("umlaut is not its base letter")
        << QVariant("Ärger") << QVariant("a%") << "" << no;
    // The capital sharp s has to fold to the same letter as ß.
    QTest::newRow("capital sharp s") << QVariant("Straße") << QVariant("STRAẞE") << "" << yes;
    QTest::newRow("Greek with final sigma") << QVariant("ΣΟΦΌΣ") << QVariant("σοφός") << "" << yes;
    QTest::newRow("Cyrillic") << QVariant("Ёлка") << QVariant("ёЛКА") << "" << yes;
    // Like SQL's own LIKE, a NULL on either side yields NULL, not 0; the tests below compare
    // nullness apart from the value.
    QTest::newRow("NULL value") << null << QVariant("%") << "" << null;
    QTest::newRow("NULL pattern") << QVariant("a") << null << "" << null;
    QTest::newRow("escaped %") << QVariant("10%") << QVariant("10!%") << "!" << yes;
    QTest::newRow("escaped % is no wildcard") << QVariant("100") << QVariant("10!%") << "!" << no;
    QTest::newRow("escaped _") << QVariant("a_b") << QVariant("a!_b") << "!" << yes;
    QTest::newRow("escaped _ is no wildcard") << QVariant("axb") << QVariant("a!_b") << "!" << no;
    QTest::newRow("escaped escape") << QVariant("a!") << QVariant("a!!") << "!" << yes;
    // An escape as the last character escapes nothing. The row expects no match for the value "a!"
    // and no error.
    QTest::newRow("pattern ending in the escape") << QVariant("a!") << QVariant("a!") << "!" << no;
    // The escape may be any single character, including one that takes more than one byte in
    // UTF-8.
    QTest::newRow("non-ASCII escape") << QVariant("5%") << QVariant("5ä%") << "ä" << yes;
    // Recursive matching takes about C(4000, 20) steps here; the matcher a few hundred thousand.
    QTest::newRow("many % against a long miss")
        << QVariant(QString(4000, u'a')) << QVariant(QString("%a").repeated(20) + "%b") << "" << no;
    // The hit case makes the matcher walk the whole 4001-character value before the final b
    // matches, so both rows finish only if the matching stays close to linear.
    QTest::newRow("many % against a long hit")
        << QVariant(QString(4000, u'a') + "b") << QVariant(QString("%a").repeated(20) + "%b") << ""
        << yes;
}

void SearchTest::unicodeLike() {
    QFETCH(QVariant, value);
    QFETCH(QVariant, pattern);
    QFETCH(QString, escape);
    QFETCH(QVariant, expected);
    ProgramFolder folder;
    folder.createDatabase();
    Database db;
    folder.openDatabase(db);
    // PostgreSQL has no installed LIKE function, so the same rows are checked against the term the
    // search itself builds on a stored column.
    if (db.engine() == Database::Engine::PostgreSQL) {
        // There the search's LIKE is citext's, as Database::likeTerm writes it, on a stored value.
        if (!escape.isEmpty()) {
            QSKIP("an ESCAPE character of its own: only the LIKE function installed on SQLite");
        }
        // citext lowers letters but does not fold them: a final sigma stays itself.
        if (QByteArrayView(QTest::currentDataTag()) == "Greek with final sigma") {
            // Only this row's expectation changes for PostgreSQL. All other rows must give the
            // same answer on both engines.
            expected = QVariant(0LL);
        }
        // The database is created fresh for each row, so this insert makes the only row of
        // artikel, and rows.at(0) below is that row.
        db.execute("INSERT INTO artikel (name) VALUES (?)", {value});
        // The cast turns the boolean result into 1 or 0 so that it compares like SQLite's integer.
        // A NULL result stays NULL.
        const QueryResult result =
            db.select(QStringLiteral("SELECT CAST(%1 AS INTEGER) FROM artikel")
                          .arg(db.likeTerm(QLatin1StringView("name"))),
                      {pattern});
        // The pattern is bound as a parameter, so the text that likeTerm writes must accept it in
        // that form.
        const QVariant got = result.rows.at(0).at(0);
        // Nullness is compared first because toLongLong turns NULL into 0, which would otherwise
        // let a NULL result pass as "no match".
        QCOMPARE(got.isNull(), expected.isNull());
        if (!expected.isNull()) {
            QCOMPARE(got.toLongLong(), expected.toLongLong());
        }
        return;
    }
    // A one-character escape goes through the three-argument form of LIKE, so the installed
    // function must accept both forms.
    const QueryResult result = escape.isEmpty() ? db.select("SELECT ? LIKE ?", {value, pattern})
                                                : db.select("SELECT ? LIKE ? ESCAPE ?",
                                                            {value, pattern, textValue(escape)});
    const QVariant got = result.rows.at(0).at(0);
    QCOMPARE(got.isNull(), expected.isNull());
    if (!expected.isNull()) {
        QCOMPARE(got.toLongLong(), expected.toLongLong());
    }
}

void SearchTest::unicodeLikeRefusesALongEscape() {
    ProgramFolder folder;
    folder.createDatabase();
    Database db;
    folder.openDatabase(db);
    if (db.engine() == Database::Engine::PostgreSQL) {
        QSKIP("an ESCAPE character of its own: only the LIKE function installed on SQLite");
    }
    // The escape here is two characters. The installed function has to refuse it, and the refusal
    // must reach the caller as a DatabaseError from select.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             db.select("SELECT ? LIKE ? ESCAPE ?", {"a", "a", "!!"}));
}

void SearchTest::dialogLayout() {
    RunningProgram run(kSearchFixture);
    TForm4& dialog = openSearch(run);
    // The dialog is shown without being modal and as a tool window, so the main window stays
    // usable while it is open.
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.isModal());
    QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Suche"));
    QCOMPARE(dialog.size(), QSize(227, 272));
    // All entries start unchecked and are user-checkable. The listed order is the order the dialog
    // presents them in.
    auto* felder = child<QListWidget>(dialog, "felder");
    QStringList items;
    for (int i = 0; i < felder->count(); ++i) {
        QListWidgetItem* item = felder->item(i);
        items << item->text();
        QVERIFY(item->flags().testFlag(Qt::ItemIsUserCheckable));
        QCOMPARE(item->checkState(), Qt::Unchecked);
    }
    QCOMPARE(items, (QStringList{"Gruppen", "Bestellnummern", "Name", "Beschreibung", "Lagerort",
                                 "Bauform"}));
    // Top to bottom: box and "?" beside it, then the list, then the two buttons.
    auto* edit = child<QLineEdit>(dialog, "Edit1");
    auto* help = child<QPushButton>(dialog, "btn_help");
    auto* ok = child<QPushButton>(dialog, "btn_ok");
    auto* cancel = child<QPushButton>(dialog, "btn_cancel");
    QCOMPARE(help->text(), QStringLiteral("?"));
    QCOMPARE(ok->text(), QStringLiteral("Suchen"));
    QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
    // Only relative positions are compared, so font or style metrics can move the widgets without
    // breaking the test.
    QVERIFY(help->x() > edit->x());
    QVERIFY(felder->y() > edit->y());
    QVERIFY(ok->y() > felder->y());
    QVERIFY(cancel->x() > ok->x());
    // None of the three buttons may be autoDefault. Otherwise a focused button could become the
    // default button and take Enter, which enterInTheSearchBoxSearchesAndIsSwallowed requires the
    // dialog to handle as a search.
    for (const QPushButton* button : {help, ok, cancel}) {
        QVERIFY(!button->autoDefault());
    }
}

void SearchTest::searchMatches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("expected");
    const QStringList name{"Name"};
    // * is the user's wildcard. Widerstand carries BC in its description and Ärger in an order
    // number, so both must stay out when only Name is checked.
    QTest::newRow("BC* in Name only, order numbers and descriptions not searched")
        << "BC*" << name << QStringList{"BC547", "bc557", "BC5478", "Bc"};
    QTest::newRow("BC* in Name and Beschreibung")
        << "BC*" << QStringList{"Name", "Beschreibung"}
        << QStringList{"BC547", "bc557", "BC5478", "Bc", "Widerstand"};
    // No wildcard is added around the text: "BC" finds only the name that is exactly "Bc", not
    // BC547.
    QTest::newRow("BC matches only the whole name, any case") << "BC" << name << QStringList{"Bc"};
    QTest::newRow("lower case text finds upper case name")
        << "bc547" << name << QStringList{"BC547"};
    QTest::newRow("user's % is a wildcard too") << "bc%8" << name << QStringList{"BC5478"};
    // "BC5_7" matches BC547 and bc557, but not BC5478, which has one character more.
    QTest::newRow("_ is exactly one character") << "BC5_7" << name << QStringList{"BC547", "bc557"};
    QTest::newRow("_ at the end, one character only") << "BC54_" << name << QStringList{"BC547"};
    QTest::newRow("order numbers, first column")
        << "r-bc547" << QStringList{"Bestellnummern"} << QStringList{"BC547"};
    QTest::newRow("order numbers, second column")
        << "c-1" << QStringList{"Bestellnummern"} << QStringList{"BC547"};
    QTest::newRow("order numbers, third column")
        << "m-2" << QStringList{"Bestellnummern"} << QStringList{"BC547"};
    // Widerstand matches through its first order number, BC-W1, and Ärger through its third,
    // BC547. BC547's own first order number, R-BC547, starts with R, so it is not found.
    QTest::newRow("order numbers with wildcard")
        << "BC*" << QStringList{"Bestellnummern"} << QStringList{"Widerstand", "Ärger"};
    // No order number in the fixture contains an n, while names, groups and datenblatt do, so any
    // match here would mean a column outside the order numbers was searched.
    QTest::newRow("order numbers: name, datasheet and groups not searched")
        << "*n*" << QStringList{"Bestellnummern"} << QStringList{};
    QTest::newRow("groups, second level")
        << "transistoren" << QStringList{"Gruppen"} << QStringList{"BC547", "bc557"};
    // Ärger has a '-' at the second group level and a value at the third, so the search must not
    // stop at the first '-' level.
    QTest::newRow("groups, a value after a '-' level")
        << "versteckt" << QStringList{"Gruppen"} << QStringList{"Ärger"};
    QTest::newRow("Beschreibung") << "npn" << QStringList{"Beschreibung"}
                                  << QStringList{"BC547", "BC5478"};
    QTest::newRow("Lagerort, blank kept")
        << "Kasten 3" << QStringList{"Lagerort"} << QStringList{"BC547", "bc557"};
    QTest::newRow("Lagerort, no implied wildcard")
        << "Kasten" << QStringList{"Lagerort"} << QStringList{};
    QTest::newRow("Bauform") << "to-92" << QStringList{"Bauform"}
                             << QStringList{"BC547", "bc557", "BC5478"};
    QTest::newRow("Bauform not searched by Name") << "0805" << name << QStringList{};
    // The fixture has one name that is an empty string and one that is NULL. An empty search text
    // must list only the first.
    QTest::newRow("empty text matches empty values only, not NULL")
        << "" << name << QStringList{""};
    QTest::newRow("umlaut wildcard") << "ä*" << name << QStringList{"Ärger"};
    QTest::newRow("umlaut is not its base letter") << "a*" << name << QStringList{};
    QTest::newRow("upper case umlaut finds lower case")
        << "ÖL" << QStringList{"Beschreibung"} << QStringList{"Ärger"};
    QTest::newRow("capital sharp s") << "STRAẞE" << QStringList{"Lagerort"} << QStringList{"Ärger"};
    QTest::newRow("quotes are literal") << "x' OR '1'='1" << name << QStringList{"x' OR '1'='1"};
    // A leading % lets the rest of the text match the stored name literally. searchMatches then
    // checks that the row count is unchanged, so the statement in the text never ran.
    QTest::newRow("a statement in the text is literal")
        << "%'; DELETE FROM artikel; --" << name << QStringList{"Rest'; DELETE FROM artikel; --"};
}

void SearchTest::valueOptionIsOffByDefaultRememberedAndFindsOtherSpellings() {
    RunningProgram run(
        QStringLiteral("INSERT INTO artikel (gruppe0, gruppe1, name, beschreibung) VALUES "
                       "('R', '-', 'R 4k7', NULL), ('R', '-', 'Widerstand', 'Metall 4,7 kΩ 1%'), "
                       "('R', '-', 'R 47k', '47 kΩ'), ('R', '-', 'R 4700', NULL)"));
    // The "werte" box changes a setting when clicked, and each RunningProgram starts with it off.
    auto* werte = child<QCheckBox>(openSearch(run), "werte");
    QVERIFY(!werte->isChecked());
    // With the option off, "4700" finds nothing, not even "R 4700", because no wildcard is added
    // around the text.
    QCOMPARE(search(run, "4700", {"Name", "Beschreibung"}), QStringList{});

    QTest::mouseClick(werte, Qt::LeftButton);
    QVERIFY(run.main().settings().recognizeValues());
    // The click alone must both change the setting and write it to config.ini, without a search or
    // any other step in between.
    QVERIFY(run.folder.readFile("config.ini").contains("werte=1"));
    // With the option on, "4700" also finds "R 4k7" and the description "4,7 kΩ". "R 47k" is a
    // different value and stays out.
    QCOMPARE(search(run, "4700", {"Name", "Beschreibung"}),
             (QStringList{"R 4700", "R 4k7", "Widerstand"}));
    // Only in the fields chosen; a pattern with a wildcard stays a pattern.
    QCOMPARE(search(run, "4,7k", {"Name"}), (QStringList{"R 4700", "R 4k7"}));
    // "R 4*" is matched as a plain pattern, so "R 47k" is listed here although its value differs.
    QCOMPARE(search(run, "R 4*", {"Name"}), (QStringList{"R 4700", "R 47k", "R 4k7"}));

    QTest::mouseClick(werte, Qt::LeftButton);
    QVERIFY(!run.main().settings().recognizeValues());
    QCOMPARE(search(run, "4,7k", {"Name"}), QStringList{});
}

void SearchTest::searchMatches() {
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, expected);
    RunningProgram run(kSearchFixture);
    QCOMPARE(search(run, text, fields), sorted(expected));
    // A successful search switches the main window to the grid view, opens no message box and
    // deletes no rows.
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    QVERIFY(run.dialogs.calls().isEmpty());
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel").toInt(), kSearchFixtureRows);
}

void SearchTest::resultListHasItsColumnsAndTheDialogStaysOpen() {
    RunningProgram run(kSearchFixture);
    search(run, "BC547", {"Name"});
    // The result grid has its own fixed column set, with the ID in the model but hidden from view.
    QCOMPARE(allColumns(run), (QStringList{"Name", "Beschreibung", "Bauform", "Lagerort", "Bestand",
                                           "Minimum", "ID (hidden)"}));
    QCOMPARE(run.gridRows(),
             (QList<QStringList>{{"BC547", "NPN", "TO-92", "Kasten 3", "5", "10"}}));
    // Column 6 of the model holds the article's ID, so the hidden column still identifies the
    // listed row.
    QCOMPARE(run.main().grid().model().value(0, 6).toInt(), run.idOf("BC547"));
    QVERIFY(run.program->searchDialog().isVisible());
    // Still usable for the next search.
    QCOMPARE(search(run, "Bc", {"Name"}), QStringList{"Bc"});
}

void SearchTest::nothingCheckedInformsAndChangesNothing() {
    RunningProgram run(kSearchFixture);
    // Fills the grid first and then switches to the details view, so the test can show that
    // neither the grid's rows nor the view change when nothing is checked.
    run.click({"Passiv"});
    const QList<QStringList> before = run.gridRows();
    run.main().ShowView(TForm1::ViewDetails);
    search(run, "BC*", {});
    QCOMPARE(run.dialogs.calls().size(), 1);
    const DialogCall& box = run.dialogs.calls().front();
    QCOMPARE(box.kind, DialogCall::Message);
    // The message box is owned by the search dialog, not the main window.
    QCOMPARE(box.owner, &run.program->searchDialog());
    QCOMPARE(box.caption, QStringLiteral("Information"));
    QCOMPARE(box.text, QStringLiteral("Es muss mindestens eine Spalte ausgewählt werden."));
    QCOMPARE(box.icon, MessageIcon::Information);
    QCOMPARE(box.buttons, MessageButtons(MessageButton::Ok));
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));
    QCOMPARE(run.gridRows(), before);
}

void SearchTest::databaseErrorShowsTheErrorBoxAndKeepsTheView() {
    RunningProgram run(kSearchFixture);
    run.main().ShowView(TForm1::ViewDetails);
    // Renaming the column makes the search's query fail in the database. The error box must come
    // from that failure and name the missing column.
    run.folder.exec("ALTER TABLE artikel RENAME COLUMN bauform TO form");
    search(run, "BC*", {"Name"});
    QCOMPARE(run.dialogs.calls().size(), 1);
    const DialogCall& box = run.dialogs.calls().front();
    QCOMPARE(box.caption, programTitle());
    QCOMPARE(box.icon, MessageIcon::Error);
    QCOMPARE(box.owner, &run.program->searchDialog());
    QVERIFY2(box.text.contains("bauform", Qt::CaseInsensitive), qPrintable(box.text));
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));
}

void SearchTest::enterInTheSearchBoxSearchesAndIsSwallowed_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void SearchTest::enterInTheSearchBoxSearchesAndIsSwallowed() {
    QFETCH(int, key);
    RunningProgram run(kSearchFixture);
    prepareSearch(run, "bc5*", {"Name"});
    auto* edit = child<QLineEdit>(run.program->searchDialog(), "Edit1");
    // The box acts on Enter with returnPressed; it must never see the key.
    const QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(returnPressed.count(), 0);
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    QCOMPARE(sorted(column(run.gridRows(), 0)), (QStringList{"BC547", "BC5478", "bc557"}));
    QVERIFY(run.program->searchDialog().isVisible());
}

void SearchTest::closes_data() {
    // Each row sends Escape to a different child so that closing works wherever the focus is.
    QTest::addColumn<QString>("control"); // where Escape is typed; empty: click "Abbrechen"
    QTest::newRow("Abbrechen") << "";
    QTest::newRow("Escape in the search box") << "Edit1";
    QTest::newRow("Escape in the list") << "felder";
    QTest::newRow("Escape on a button") << "btn_ok";
}

void SearchTest::closes() {
    QFETCH(QString, control);
    RunningProgram run(kSearchFixture);
    // Shows a view first so that the test can show closing the dialog leaves it unchanged.
    run.click({"Passiv"});
    TForm4& dialog = openSearch(run);
    if (control.isEmpty()) {
        QTest::mouseClick(child<QPushButton>(dialog, "btn_cancel"), Qt::LeftButton);
    } else {
        // findChild returns null if no child has this name, so each data row must name an existing
        // control.
        QTest::keyClick(dialog.findChild<QWidget*>(control), Qt::Key_Escape);
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    QVERIFY(run.dialogs.calls().isEmpty());
}

void SearchTest::helpButtonExplainsTheWildcard() {
    RunningProgram run(kSearchFixture);
    TForm4& dialog = openSearch(run);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_help"), Qt::LeftButton);
    QCOMPARE(run.dialogs.calls().size(), 1);
    const DialogCall& box = run.dialogs.calls().front();
    QCOMPARE(box.owner, &dialog);
    QCOMPARE(box.caption, QStringLiteral("Hilfe"));
    QCOMPARE(box.text, QStringLiteral("* = Wildcard"));
    QCOMPARE(box.icon, MessageIcon::Information);
    QCOMPARE(box.buttons, MessageButtons(MessageButton::Ok));
    QVERIFY(dialog.isVisible());
    // No view has been shown yet in this program, and the help box must not change that.
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewNone));
}

void SearchTest::orderListListsShortagesOnly_data() {
    QTest::addColumn<QString>("command"); // the action triggered; empty: the function itself
    QTest::newRow("ShowOrderList") << "";
    QTest::newRow("menu bar") << "actionBestellung";
    QTest::newRow("tool bar") << "actionBestellungTool";
}

// The grid lists only rows whose stock is below the minimum; rows with a NULL stock or minimum,
// and Genau with stock equal to minimum, are left out. Bestellung is minimum minus stock: 10 - 2 =
// 8 for Knapp, 0 - (-3) = 3 for Negativ and 1 - 0 = 1 for Auch.
void SearchTest::orderListListsShortagesOnly() {
    QFETCH(QString, command);
    RunningProgram run(kOrderFixture);
    typeSupplierNames(run, {"Reichelt", "Conrad", "Mouser"});
    if (command.isEmpty()) {
        // Calling ShowOrderList directly and triggering either action must give the same list.
        ShowOrderList(run.main().workbench());
    } else {
        run.main().findChild<QAction*>(command)->trigger();
    }
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    // The three supplier columns hold the order numbers in slot order and take their titles from
    // the text typed into the settings boxes.
    QCOMPARE(allColumns(run),
             (QStringList{"Name", "Reichelt", "Conrad", "Mouser", "Bestand", "Minimum",
                          "Bestellung", "bestellt", "Stand", "Preis Reichelt", "Preis Conrad",
                          "Preis Mouser", "ID (hidden)"}));
    QList<QStringList> rows = run.gridRows();
    // The rows are sorted by name here because this test checks the contents, not the order; the
    // sorting test is further below.
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, (QList<QStringList>{
                       {"Auch", "R-3", "C-2", "M-1", "0", "1", "1", "0", "", "", "", ""},
                       {"Knapp", "R-2", "C-1", "M-3", "2", "10", "8", "0", "", "", "", ""},
                       {"Negativ", "R-1", "C-3", "M-2", "-3", "0", "3", "0", "", "", "", ""}}));
}

void SearchTest::orderListTitlesAreTheSupplierNamesInTheBoxes_data() {
    QTest::addColumn<QStringList>("names");
    QTest::newRow("names") << QStringList{"Reichelt", "Conrad", "Mouser"};
    QTest::newRow("empty names") << QStringList{"", "", ""};
    QTest::newRow("SQL text as a name")
        << QStringList{"R'; DROP TABLE artikel; --", "C\"", "M, 1 AS x"};
}

void SearchTest::orderListTitlesAreTheSupplierNamesInTheBoxes() {
    QFETCH(QStringList, names);
    RunningProgram run(kOrderFixture);
    typeSupplierNames(run, names);
    ShowOrderList(run.main().workbench());
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    // A supplier column takes its box's text as title even when that text is empty, while the
    // price column then falls back to its slot number, e.g. "Preis 2".
    QStringList titles = QStringList{"Name"} + names +
                         QStringList{"Bestand", "Minimum", "Bestellung", "bestellt", "Stand"};
    for (int slot = 0; slot < 3; ++slot) {
        titles << QStringLiteral("Preis ") +
                      (names.at(slot).isEmpty() ? QString::number(slot + 1) : names.at(slot));
    }
    QCOMPARE(run.gridTitles(), titles);
    // Names containing SQL leave the list at three rows and the table at six, so they act only as
    // titles.
    QCOMPARE(run.gridRows().size(), 3);
    QVERIFY(run.dialogs.calls().isEmpty());
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel").toInt(), 6);
    // Typed, never saved.
    QVERIFY(!run.folder.readFile("config.ini").contains("Reichelt"));
}

void SearchTest::orderListSortsBySupplierTitleButNotByBestellung() {
    RunningProgram run(kOrderFixture);
    typeSupplierNames(run, {"Reichelt", "Conrad", "Mouser"});
    ShowOrderList(run.main().workbench());
    // Clicking the second supplier's title sorts by bestellnummer1: C-1 Knapp, C-2 Auch, C-3
    // Negativ.
    run.clickTitle("Conrad");
    QCOMPARE(column(run.gridRows(), 0), (QStringList{"Knapp", "Auch", "Negativ"}));
    // The first supplier's title sorts by bestellnummer0 (R-1 Negativ, R-2 Knapp, R-3 Auch), and
    // the third one's by bestellnummer2 (M-1 Auch, M-2 Negativ, M-3 Knapp).
    run.clickTitle("Reichelt");
    QCOMPARE(column(run.gridRows(), 0), (QStringList{"Negativ", "Knapp", "Auch"}));
    run.clickTitle("Mouser");
    QCOMPARE(column(run.gridRows(), 0), (QStringList{"Auch", "Negativ", "Knapp"}));
    // Clicking Bestellung must not re-sort: the order, the sort column and the ascending direction
    // all stay as the third supplier's click left them.
    run.clickTitle("Bestellung");
    QCOMPARE(column(run.gridRows(), 0), (QStringList{"Auch", "Negativ", "Knapp"}));
    QCOMPARE(run.main().grid().SortColumn, QStringLiteral("bestellnummer2"));
    QVERIFY(run.main().grid().SortAscending);
    QVERIFY(run.dialogs.calls().isEmpty());
}

QTEST_MAIN(SearchTest)
#include "search_test.moc"
