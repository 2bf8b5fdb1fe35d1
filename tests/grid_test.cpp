// Clicks in the tree and the result grid: a group lists all its articles at any depth, a leaf
// shows its details; the grid's titles, hidden ID, widths over all rows, sorting by title, and
// the jump from a row to its article.
#include "core/catalog/catalog.h"
#include "core/catalog/list_query.h"
#include "core/catalog/prices.h"
#include "gui/frame/main_window.h"
#include "gui/grid/result_grid.h"
#include "gui/grid/text_widths.h"
#include "tests/support/running_program.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

// Five articles in all. Kondensator, Zenerdiode and Bandfilter sit at three depths under A. Draht
// stands alone under D. Ohne Platz has '-' as its first group, and the tests below treat it as
// having no node in the tree. A '-' level reads back as an empty group. Zenerdiode's description
// carries leading and trailing blanks for the width test.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, name, beschreibung, bauform,"
    " lagerort, bestand, minimum) VALUES"
    " ('A', '-', '-', '-', 'Kondensator', 'Elko', 'radial', 'K1', 7, 2),"
    " ('A', 'B', '-', '-', 'Zenerdiode', '   eine recht lange Beschreibung   ', 'SOD', 'K2', 1, 3),"
    " ('A', 'B', 'C', '-', 'Bandfilter', 'tief', 'DIP', 'K3', 12, 0),"
    " ('D', '-', '-', '-', 'Draht', '', '', '', 100, 10),"
    " ('-', 'A', '-', '-', 'Ohne Platz', '', '', '', 0, 0);");

// Clicks the row's first cell once before the double click, as a user's press would, so the row is
// current when the double click arrives.
void doubleClickRow(const RunningProgram& run, int row) {
    const QRect cell = run.grid()->visualRect(run.grid()->model()->index(row, 0));
    QTest::mouseClick(run.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(run.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// The group context of the shown article as a list: six levels, with the unused ones empty.
QStringList groups(const RunningProgram& run) {
    const auto& groups = run.main().currentArticle().groups;
    return QStringList(groups.begin(), groups.end());
}

} // namespace

class GridTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void groupClickListsArticlesOfAllDepths();
    void footerShowsTheGroupsStockValueAndFollowsChanges();
    void leafClickShowsDetailsAndRecordsItsGroups();
    void clickUsesTheNodeClickedLast();
    void keyboardMovementShowsTheNewNode();
    void columnsAreSizedOverAllRowsWithoutBlanks();
    void longTextLeavesTheNextColumnInSight_data();
    void longTextLeavesTheNextColumnInSight();
    void textWidthsEqualTheEngines_data();
    void textWidthsEqualTheEngines();
    void titleClicksSortAscendingDescendingAscending();
    void sortStateSurvivesANewList();
    void doubleClickJumpsToTheArticle();
    void doubleClickOnArticleWithoutPlaceShowsDetailsOnly();
    void doubleClickOnEmptyListDoesNothing();
};

void GridTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void GridTest::groupClickListsArticlesOfAllDepths() {
    RunningProgram run(kFixture);
    run.click({"A"});
    // A click on a group switches to the grid, not to details.
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    // Six visible titles; the ID is a seventh column that stays hidden.
    QCOMPARE(run.gridTitles(),
             (QStringList{"Name", "Minimum", "Bestand", "Beschreibung", "Bauform", "Lagerort"}));
    // Sorted here because the test does not fix the row order of an unsorted list.
    QStringList names = column(run.gridRows(), 0);
    names.sort();
    QCOMPARE(names, (QStringList{"Bandfilter", "Kondensator", "Zenerdiode"}));
    QCOMPARE(groups(run), (QStringList{"A", "", "", "", "", ""}));

    // A must be expanded before its child node B exists to be clicked.
    run.expand({"A"});
    run.click({"A", "B"});
    // A/B lists Zenerdiode and Bandfilter, one and two levels below it, but not Kondensator, which
    // sits on A itself.
    QCOMPARE(run.gridRows().size(), 2);
    QCOMPARE(groups(run), (QStringList{"A", "B", "", "", "", ""}));
}

// The footer follows the group's list: a new price, a booking and a change of the currency's
// rates show at once; other lists and the details have none.
void GridTest::footerShowsTheGroupsStockValueAndFollowsChanges() {
    // One price break for article 1 (Kondensator): 100000 per unit from quantity 1. With 7 in
    // stock the footer shows 0,70 EUR, so each unit counts 0,10. Zenerdiode and Bandfilter have no
    // price, which gives "ohne Preis: 2".
    RunningProgram run(kFixture +
                       QStringLiteral(" INSERT INTO price_breaks (article_id, slot, from_quantity, "
                                      "unit_price, currency) VALUES (1, 0, 1, 100000, 'EUR');"));
    const auto* footer = run.main().findChild<QLabel*>(QStringLiteral("lagerwert"));
    QVERIFY(footer != nullptr);
    run.click({"A"});
    QVERIFY(!footer->isHidden());
    QCOMPARE(footer->text(), QStringLiteral("Lagerwert: 0,70 EUR · ohne Preis: 2 Artikel"));

    // The changes below go through the workbench, not the widgets, so the footer must pick each
    // one up by itself.
    Workbench& bench = run.main().workbench();
    ArticlePrices prices;
    // Bandfilter gets 1'000'000 per unit in USD. With 12 in stock that shows as 12,00 USD, and
    // only Zenerdiode is left without a price.
    prices.at(1) = {QStringLiteral("USD"), {{1, 1'000'000}}};
    QVERIFY(setArticlePrices(bench.catalog, run.idOf(QStringLiteral("Bandfilter")), prices));
    QCOMPARE(footer->text(),
             QStringLiteral("Lagerwert: 0,70 EUR + 12,00 USD · ohne Preis: 1 Artikel"));
    // Booking 3 in raises Kondensator from 7 to 10, and 10 × 0,10 gives 1,00 EUR.
    bench.catalog.book(run.idOf(QStringLiteral("Kondensator")), 3, StockDirection::In);
    QCOMPARE(footer->text(),
             QStringLiteral("Lagerwert: 1,00 EUR + 12,00 USD · ohne Preis: 1 Artikel"));
    // With EUR as home currency and USD=0.5, 12,00 USD count as 6,00 EUR. Added to 1,00 EUR that
    // makes the total of 7,00 EUR, with the parts in brackets.
    bench.settings.save(bench.settings.scannerControls(), {}, {},
                        CurrencySetting{QStringLiteral("EUR"), QStringLiteral("USD=0.5")});
    QCOMPARE(footer->text(),
             QStringLiteral("Lagerwert: 7,00 EUR (1,00 EUR + 12,00 USD) · ohne Preis: 1 Artikel"));

    // The order list is another kind of list, so the footer hides.
    run.main().ShowOrderList();
    QVERIFY(footer->isHidden());
    run.click({"D"});
    // Draht has no price, so the value is a dash and one article counts as without a price.
    QCOMPARE(footer->text(), QStringLiteral("Lagerwert: – · ohne Preis: 1 Artikel"));
    run.expand({"A"});
    // The node's label now shows the booked stock of 10. Details have no footer.
    run.click({"A", "Kondensator (10)"});
    QVERIFY(footer->isHidden());
}

void GridTest::leafClickShowsDetailsAndRecordsItsGroups() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.expand({"A", "B"});
    // Leaf labels carry the stock in brackets; the leaf is two levels down.
    run.click({"A", "B", "Zenerdiode (1)"});
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));
    QCOMPARE(run.main().currentArticle().name, QStringLiteral("Zenerdiode"));
    QCOMPARE(groups(run), (QStringList{"A", "B", "", "", "", ""}));
}

void GridTest::clickUsesTheNodeClickedLast() {
    RunningProgram run(kFixture);
    run.expand({"A"});
    run.click({"A", "Kondensator (7)"});
    // Ctrl adds D to the selection, so two nodes are selected. The grid and the group context
    // follow D, the node clicked last.
    run.click({"D"}, Qt::ControlModifier);
    QCOMPARE(run.tree()->selectedItems().size(), 2);
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    QCOMPARE(column(run.gridRows(), 0), QStringList{"Draht"});
    QCOMPARE(groups(run), (QStringList{"D", "", "", "", "", ""}));
}

void GridTest::keyboardMovementShowsTheNewNode() {
    // The list and the group context follow the selection, so that no command acts on one node
    // while another is shown.
    RunningProgram run(kFixture);
    run.click({"A"});
    // A is collapsed, so Down moves to the next top-level node, D.
    QTest::keyClick(run.tree(), Qt::Key_Down);
    QCOMPARE(run.tree()->currentItem(), run.node({"D"}));
    QCOMPARE(groups(run), (QStringList{"D", "", "", "", "", ""}));
    QCOMPARE(column(run.gridRows(), 0), QStringList{"Draht"});
}

void GridTest::columnsAreSizedOverAllRowsWithoutBlanks() {
    RunningProgram run(kFixture);
    run.click({"A"});
    // Cells and titles are measured each with their own font, since the header's font may differ
    // from the cells'.
    const QFontMetrics cells(run.grid()->font());
    const QFontMetrics titles(run.grid()->horizontalHeader()->font());
    // Beschreibung: the widest value, measured without its blanks.
    QCOMPARE(run.grid()->columnWidth(3),
             cells.horizontalAdvance(QStringLiteral("eine recht lange Beschreibung")) + 10);
    // Minimum: the title is wider than every value.
    QCOMPARE(run.grid()->columnWidth(1), titles.horizontalAdvance(QStringLiteral("Minimum")) + 10);
    // Column 6 is the hidden ID.
    QVERIFY(run.grid()->isColumnHidden(6));
}

void GridTest::longTextLeavesTheNextColumnInSight_data() {
    // 8 characters repeated 1250 times, minus the trailing blank, give 9999 characters.
    const QString longText = QStringLiteral("10 kOhm ").repeated(1250).trimmed();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("column"); // the long one's place in the grid
    // Each row puts the long text into a different column: the name in column 0, the description
    // in column 3.
    QTest::newRow("name") << longText << "kurz" << 0;
    QTest::newRow("description") << "R1" << longText << 3;
}

void GridTest::longTextLeavesTheNextColumnInSight() {
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(int, column);
    RunningProgram run(QStringLiteral("INSERT INTO artikel (gruppe0, gruppe1, name, beschreibung)"
                                      " VALUES ('A', '-', '%1', '%2'), ('A', '-', 'R2', 'Elko');")
                           .arg(name, description));
    run.click({"A"});
    QTableView* grid = run.grid();
    // Waits until the grid is on screen, so the viewport has its real width.
    QTRY_VERIFY(grid->isVisible());
    const int visible = grid->viewport()->width();
    const int width = grid->columnWidth(column);
    // Still the widest by far, with the start of the next column in sight beside it.
    QVERIFY2(width > visible / 2 && width + 40 < visible,
             qPrintable(QStringLiteral("%1 of %2").arg(width).arg(visible)));

    // Each cell's tooltip must hold the full text, even where the column cuts it. The tips are
    // sorted because the row order is not fixed.
    QStringList tips;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        tips << grid->model()->index(row, column).data(Qt::ToolTipRole).toString();
    }
    tips.sort();
    QCOMPARE(tips, column == 0 ? (QStringList{name, "R2"}) : (QStringList{description, "Elko"}));
}

// Widths added up from characters must be the engine's to the pixel, or cells get cut short.
// Each font in turn: the cells' own, one with kerning and shaping, one with letter spacing.
void GridTest::textWidthsEqualTheEngines_data() {
    QTest::addColumn<QFont>("font");
    const QFont plain = QApplication::font();
    QTest::newRow("cells") << TextWidths::withoutShaping(plain);
    // The lambda is called at once to build the variant. 17.3 tests a point size that is not a
    // whole number.
    QTest::newRow("cells, large") << [&] {
        QFont font = TextWidths::withoutShaping(plain);
        font.setPointSizeF(17.3);
        return font;
    }();
    // The plain application font, with kerning and shaping left on.
    QTest::newRow("shaped and kerned") << plain;
    QTest::newRow("spaced") << [&] {
        QFont font = TextWidths::withoutShaping(plain);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        return font;
    }();
}

void GridTest::textWidthsEqualTheEngines() {
    QFETCH(QFont, font);
    // Covers the empty string, ligature pairs, umlauts, a combining accent, CJK, a soft hyphen, a
    // no-break space, a tab and an emoji outside the basic plane.
    const QStringList texts{"",         "A603398",     "B-501-6564",   "AVATAR To Wa Ly",
                            "ffi fl",   "Ärger größe", "3,3µF ±5 % ½", "Ω 10 kΩ",
                            "a\u0301",  "日本語",      "x\u00ady",     "a\u00a0b",
                            "soft\tab", "😀 emoji",     "1234567890"};
    TextWidths widths(font);
    const QFontMetrics metrics(font);
    for (const QString& text : texts) {
        QCOMPARE(widths.width(text), metrics.horizontalAdvance(text));
    }
}

void GridTest::titleClicksSortAscendingDescendingAscending() {
    RunningProgram run(kFixture);
    run.click({"A"});
    const QStringList ascending{"Bandfilter", "Kondensator", "Zenerdiode"};
    const QStringList descending{"Zenerdiode", "Kondensator", "Bandfilter"};
    // Each click on the same title flips the order, starting with ascending.
    run.clickTitle("Name");
    QCOMPARE(column(run.gridRows(), 0), ascending);
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    run.clickTitle("Name");
    QCOMPARE(column(run.gridRows(), 0), descending);
    run.clickTitle("Name");
    QCOMPARE(column(run.gridRows(), 0), ascending);
    run.clickTitle("Bestand");
    // Bestand sorts as numbers: 1, 7, 12, where text order would give 1, 12, 7.
    QCOMPARE(column(run.gridRows(), 2), (QStringList{"1", "7", "12"}));
    QCOMPARE(run.main().grid().SortColumn, QStringLiteral("Bestand"));
}

void GridTest::sortStateSurvivesANewList() {
    RunningProgram run(kFixture);
    // Before any click, the sort state is ID ascending.
    QCOMPARE(run.main().grid().SortColumn, QStringLiteral("ID"));
    QVERIFY(run.main().grid().SortAscending);
    run.click({"A"});
    run.clickTitle("Name");
    run.expand({"A"});
    run.click({"A", "B"});
    // A new list comes unsorted; the first click on the same title sorts it descending.
    run.clickTitle("Name");
    // The two articles under A/B, descending by name.
    QCOMPARE(column(run.gridRows(), 0), (QStringList{"Zenerdiode", "Bandfilter"}));
}

void GridTest::doubleClickJumpsToTheArticle() {
    RunningProgram run(kFixture);
    // D is shown first, so the jump must move the tree away from it to A/B/C.
    run.click({"D"});
    // A list built from columns, a FROM clause with a ? placeholder and its bound value, opened
    // directly rather than through the tree.
    run.main().OpenList(
        {listColumns({"Name", "ID"}), "FROM artikel WHERE name = ?", {"Bandfilter"}, {}});
    run.main().ShowView(TForm1::ViewGrid);
    doubleClickRow(run, 0);
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));
    QCOMPARE(run.main().currentArticle().name, QStringLiteral("Bandfilter"));
    QCOMPARE(groups(run), (QStringList{"A", "B", "C", "", "", ""}));
    // The jump selects the article's node, labelled with its stock, and expands its ancestors so
    // the node is in sight.
    QCOMPARE(run.tree()->currentItem(), run.node({"A", "B", "C", "Bandfilter (12)"}));
    QVERIFY(run.node({"A", "B"})->isExpanded());
}

void GridTest::doubleClickOnArticleWithoutPlaceShowsDetailsOnly() {
    RunningProgram run(kFixture);
    // The only article whose first group is '-'.
    run.main().OpenList({listColumns({"Name", "ID"}), "FROM artikel WHERE gruppe0 = '-'", {}, {}});
    run.main().ShowView(TForm1::ViewGrid);
    doubleClickRow(run, 0);
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));
    QCOMPARE(run.main().currentArticle().name, QStringLiteral("Ohne Platz"));
    // An article without a place in the tree still shows its details, but no node is selected and
    // its group context is empty.
    QVERIFY(run.tree()->selectedItems().isEmpty());
    QCOMPARE(groups(run), (QStringList{"", "", "", "", "", ""}));
}

void GridTest::doubleClickOnEmptyListDoesNothing() {
    RunningProgram run(kFixture);
    run.main().OpenList({listColumns({"Name", "ID"}), "FROM artikel WHERE 1 = 0", {}, {}});
    run.main().ShowView(TForm1::ViewGrid);
    // At (5, 5) an empty list has no row under the cursor.
    QTest::mouseDClick(run.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    // No box is shown either.
    QVERIFY(run.dialogs.calls().isEmpty());
}

QTEST_MAIN(GridTest)
#include "grid_test.moc"
