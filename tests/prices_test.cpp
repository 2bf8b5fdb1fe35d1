// Prices without a window, on either engine: exact amounts read in both number styles and
// rounded once when shown, the break a quantity reaches, sums per currency and converted, the
// breaks stored, journaled and undone, what goods-in paid remembered and forgotten with its
// delivery's undo, and a database that cannot take the tables.
#include "core/catalog/article_lists.h"
#include "core/catalog/article_record.h"
#include "core/catalog/catalog.h"
#include "core/catalog/history_query.h"
#include "core/catalog/journal.h"
#include "core/catalog/kicad_parts.h"
#include "core/catalog/open_orders.h"
#include "core/catalog/order_export.h"
#include "core/catalog/prices.h"
#include "core/catalog/stock_value.h"
#include "core/catalog/undo.h"
#include "core/parts/price_breaks.h"
#include "core/projects/project_cost.h"
#include "core/receiving/delivery.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/text/money.h"
#include "tests/support/fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Two articles for every price test: article 1 has both order numbers (slots 0 and 1) and 100 in
// stock, article 2 has neither number and 3 in stock; both have minimum 0, so nothing is short
// until a test raises it.
const QString kPriceFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, bestand, minimum, bestellnummer0, bestellnummer1) VALUES "
    "(1, 'Widerstände', '-', '-', '-', '-', '-', '-', 'R 4k7', 100, 0, 'RC0805-4K7', '71-CRCW'), "
    "(2, 'ICs', '-', '-', '-', '-', '-', '-', 'NE555', 3, 0, NULL, NULL)");

// Amounts are whole micros: the test rows read "0.000001" as 1, so kMicrosPerUnit is 1,000,000 and
// a cent is 10,000 micros.
constexpr qint64 kCent = kMicrosPerUnit / 100;

// Makes every write on the connection fail, as a write-protected database does, or lets them again.
void setReadOnly(Database& db, bool readOnly) {
    // On the server the session default is set with is_local false, so it outlasts the current
    // transaction; the value goes as a bound text parameter cast to text. On the file engine
    // query_only refuses every write on this connection.
    if (testOnServer()) {
        db.select(QStringLiteral(
                      "SELECT set_config('default_transaction_read_only', CAST(? AS text), false)"),
                  {readOnly ? QStringLiteral("on") : QStringLiteral("off")});
    } else {
        db.execute(readOnly ? QStringLiteral("PRAGMA query_only = ON")
                            : QStringLiteral("PRAGMA query_only = OFF"));
    }
}

// Builds one supplier's prices from a currency and its breaks in the order given; nothing is
// sorted or checked here, so tests can hand in raw input to normalisedPrices.
SupplierPrices breaks(const QString& currency, std::vector<PriceBreak> steps) {
    return {currency, std::move(steps)};
}

// Order matters: the database is made with the fixture rows, opened, given a journal so that
// writes become undoable actions, and only then asked for the price tables; an empty note means
// they exist and can be written.
struct PriceFixture {
    PriceFixture() {
        folder.createDatabase(kPriceFixture);
        folder.openDatabase(db);
        openJournal(db, QStringLiteral("werkstatt@platz1"));
        QCOMPARE(openPriceTables(db), QString());
    }
    // The folder gives raw SQL access, used to play another workstation's write that no catalog
    // announces.
    ProgramFolder folder;
    Database db;
};

} // namespace

// Each slot builds its own fixture or calls pure functions, so tests share no database state.
class PricesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void amountsReadInBothNumberStyles_data();
    void amountsReadInBothNumberStyles();
    void currencyNamedByTheText_data();
    void currencyNamedByTheText();
    void shownAmountsAreRoundedOnce_data();
    void shownAmountsAreRoundedOnce();
    void quantityReachesItsBreak_data();
    void quantityReachesItsBreak();
    void sumsStayPerCurrencyUnlessRatesConvertThem();
    void oneSumWhereEveryCurrencyHasARate_data();
    void oneSumWhereEveryCurrencyHasARate();
    void boardsCostTheCheapestSupplierPerRow();
    void orderIsPricedAtTheBreakOfTheQuantityToOrder();
    void orderListKeepsNoStalePrice();
    void groupStockIsValuedAtTheCheapestPriceForOne_data();
    void groupStockIsValuedAtTheCheapestPriceForOne();
    void paidPriceBelongsToTheSlotOfItsNumber();
    void breaksAreStoredJournaledAndUndone();
    void editorSaveHoldsThePricesInItsOneAction();
    void paidPricesGoWithTheirDelivery();
    void readOnlyDatabaseShowsPricesAndRecordsNone();
};

void PricesTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

// A -1 micros means parseMoney must refuse the text. With an unknown mark the style is taken from
// the text: in "1.234.567" repeated points can only be grouping, giving 1,234,567 units; with
// Point given, "1,234" is 1234 units. "0,0123" is 0.0123 × 1,000,000 = 12,300 micros. A seventh
// decimal is refused rather than rounded, and 17 digits times a million exceed qint64.
void PricesTest::amountsReadInBothNumberStyles_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mark");
    QTest::addColumn<qint64>("micros"); // -1: not an amount
    const int unknown = int(DecimalMark::Unknown);
    QTest::newRow("comma") << "0,0123" << unknown << qint64(12'300);
    QTest::newRow("point") << "0.0123" << unknown << qint64(12'300);
    QTest::newRow("german thousands") << "1.234,56 €" << unknown << qint64(1'234'560'000);
    QTest::newRow("english thousands") << "$1,234.56" << unknown << qint64(1'234'560'000);
    QTest::newRow("grouped only") << "1.234.567" << unknown << qint64(1'234'567) * kMicrosPerUnit;
    QTest::newRow("style given") << "1,234" << int(DecimalMark::Point)
                                 << qint64(1234) * kMicrosPerUnit;
    QTest::newRow("code before") << "EUR 12.5" << unknown << qint64(12'500'000);
    QTest::newRow("negative") << "-0,50" << unknown << qint64(-500'000);
    QTest::newRow("unit after") << "0,12 € / Stück" << unknown << qint64(120'000);
    QTest::newRow("six decimals") << "0.000001" << unknown << qint64(1);
    QTest::newRow("trailing zeros") << "0.10000000" << unknown << qint64(100'000);
    QTest::newRow("too fine") << "0.0000001" << unknown << qint64(-1);
    QTest::newRow("no number") << "auf Anfrage" << unknown << qint64(-1);
    QTest::newRow("too large") << "99999999999999999" << unknown << qint64(-1);
}

void PricesTest::amountsReadInBothNumberStyles() {
    QFETCH(QString, text);
    QFETCH(int, mark);
    QFETCH(qint64, micros);
    // value_or(-1) maps a refused text to the same sentinel the rows use.
    const std::optional<qint64> read = parseMoney(text, DecimalMark(mark));
    QCOMPARE(read.value_or(-1), micros);
}

// A code is a run of exactly three Latin capitals or the € sign; lower case, four capitals, or a
// run that begins with a non-Latin capital such as Ä name no currency and give an empty string.
void PricesTest::currencyNamedByTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("currency");
    QTest::newRow("sign") << "1.234,56 €"
                          << "EUR";
    QTest::newRow("code before") << "EUR 12.5"
                                 << "EUR";
    QTest::newRow("code after, no blank") << "0,12USD"
                                          << "USD";
    QTest::newRow("code in a column head") << "Unit Price(GBP)"
                                           << "GBP";
    QTest::newRow("code at the end") << "Preis in SEK"
                                     << "SEK";
    QTest::newRow("lower case is a word") << "0,12 usd"
                                          << "";
    QTest::newRow("four capitals") << "1,20 EURO"
                                   << "";
    QTest::newRow("umlaut ends the run") << "ÄBC 1"
                                         << "";
    QTest::newRow("none") << "12 Stück"
                          << "";
}

void PricesTest::currencyNamedByTheText() {
    QFETCH(QString, text);
    QFETCH(QString, currency);
    QCOMPARE(currencyOfText(text), currency);
}

// Money shows two decimals, rounded half away from zero: 5,000 micros are 0.005 and show 0,01,
// while −15,000 show −0,02. A unit price keeps up to six decimals and drops trailing zeros beyond
// two. Both group thousands with a point and use a decimal comma.
void PricesTest::shownAmountsAreRoundedOnce_data() {
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("unitPrice");
    QTest::newRow("half up") << qint64(5'000) << "0,01"
                             << "0,005";
    QTest::newRow("half down stays") << qint64(4'999) << "0,00"
                                     << "0,004999";
    QTest::newRow("negative half") << qint64(-15'000) << "-0,02"
                                   << "-0,015";
    QTest::newRow("grouped") << qint64(1'234'567'890) << "1.234,57"
                             << "1.234,56789";
    QTest::newRow("whole") << qint64(3) * kMicrosPerUnit << "3,00"
                           << "3,00";
}

void PricesTest::shownAmountsAreRoundedOnce() {
    QFETCH(qint64, micros);
    QFETCH(QString, money);
    QFETCH(QString, unitPrice);
    QCOMPARE(displayMoney(micros), money);
    QCOMPARE(displayUnitPrice(micros), unitPrice);
    // The journal's text reads back exactly.
    QCOMPARE(parseMoney(exactMoneyText(micros), DecimalMark::Point), micros);
}

// Against the normalised breaks 10→8 ct, 100→5 ct and 1000→3 ct: a quantity below the first break
// still gets the first break's price, zero gets none, and a quantity past the last break keeps the
// last price.
void PricesTest::quantityReachesItsBreak_data() {
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<qint64>("unitPrice"); // -1: none
    QTest::newRow("none ordered") << qint64(0) << qint64(-1);
    QTest::newRow("below the first") << qint64(3) << 8 * kCent;
    QTest::newRow("at the first") << qint64(10) << 8 * kCent;
    QTest::newRow("between") << qint64(99) << 8 * kCent;
    QTest::newRow("at a break") << qint64(100) << 5 * kCent;
    QTest::newRow("above the last") << qint64(50'000) << 3 * kCent;
}

void PricesTest::quantityReachesItsBreak() {
    QFETCH(qint64, quantity);
    QFETCH(qint64, unitPrice);
    // Entered out of order and with a quantity twice: the later one counts.
    const SupplierPrices prices = normalisedPrices(breaks(
        QStringLiteral("eur"),
        {{1000, 3 * kCent}, {10, 9 * kCent}, {100, 5 * kCent}, {10, 8 * kCent}, {0, kCent}}));
    QCOMPARE(prices.currency, QStringLiteral("EUR"));
    QCOMPARE(prices.breaks.size(), size_t(3));
    const std::optional<PriceBreak> reached = prices.breakFor(quantity);
    QCOMPARE(reached ? reached->unitPrice : -1, unitPrice);
    if (reached) {
        // Cost is the whole quantity at the reached break's price, e.g. 99 × 80,000 = 7,920,000
        // micros.
        QCOMPARE(prices.costFor(quantity), quantity * unitPrice);
    }
    // Prices without breaks reach none for any quantity.
    QVERIFY(!SupplierPrices().breakFor(1));
    // Normalised prices survive their text form unchanged.
    QCOMPARE(pricesFromText(pricesText(prices)), prices);
}

void PricesTest::sumsStayPerCurrencyUnlessRatesConvertThem() {
    // Three lines of half a cent: rounded each they would be 0,03; the sum is rounded once.
    MoneySums sums;
    for (int i = 0; i < 3; ++i) {
        sums.add(QStringLiteral("EUR"), 5'000);
    }
    QCOMPARE(sums.text(), QStringLiteral("0,02 EUR"));
    // The lower-case code joins the sums as USD, and separate currencies are joined with " + ".
    sums.add(QStringLiteral("usd"), 10 * kMicrosPerUnit);
    QCOMPARE(sums.text(), QStringLiteral("0,02 EUR + 10,00 USD"));
    // Without a rate for USD there is no single sum; with one, USD is converted exactly.
    QVERIFY(!sums.convertedTo(QStringLiteral("EUR"), {}));
    // The rate is in micros of the target per unit: 10 USD × 0.923456 = 9.23456 EUR, i.e.
    // 9,234,560 micros, added to the unrounded 15,000 EUR micros.
    const std::map<QString, qint64> rates = {{QStringLiteral("USD"), 923'456}};
    QCOMPARE(sums.convertedTo(QStringLiteral("EUR"), rates), qint64(15'000 + 9'234'560));
    // Empty sums show as an en dash, not as zero.
    QCOMPARE(MoneySums().text(), QStringLiteral("–"));
}

// Rates are typed as "code number" or "code=number", separated by semicolons, in either decimal
// style. Second row: 1,50 + 2,50 × 1,2 + 0 = 4,50 EUR, with the parts in parentheses. A currency
// without a rate blocks the single sum even when its amount is 0. Fourth row, in GBP: 1,50 × 0,5 +
// 2,50 + 0 × 2 = 3,25.
void PricesTest::oneSumWhereEveryCurrencyHasARate_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("rates"); // as typed
    QTest::addColumn<QString>("shown");
    QTest::newRow("the currency alone") << "EUR"
                                        << ""
                                        << "1,50 EUR";
    QTest::newRow("every other with a rate") << "EUR"
                                             << "USD 0,9; GBP=1.2"
                                             << "4,50 EUR (1,50 EUR + 2,50 GBP + 0,00 USD)";
    QTest::newRow("one without a rate") << "EUR"
                                        << "GBP 1,2"
                                        << "1,50 EUR + 2,50 GBP + 0,00 USD";
    QTest::newRow("another target") << "GBP"
                                    << "EUR 0,5; usd 2"
                                    << "3,25 GBP (1,50 EUR + 2,50 GBP + 0,00 USD)";
}

void PricesTest::oneSumWhereEveryCurrencyHasARate() {
    QFETCH(QString, currency);
    QFETCH(QString, rates);
    QFETCH(QString, shown);
    MoneySums sums;
    sums.add(QStringLiteral("EUR"), 150 * kCent);
    // Only the first row sums EUR alone; every other row adds 2,50 GBP and a zero USD.
    if (currency != u"EUR"_s || !rates.isEmpty()) {
        sums.add(QStringLiteral("GBP"), 250 * kCent);
        sums.add(QStringLiteral("USD"), 0);
    }
    // An empty text is an empty rate map, not a failure.
    const std::optional<std::map<QString, qint64>> read = ratesFromText(rates);
    QVERIFY(read);
    QCOMPARE(ratesFromText(ratesText(*read)), read);
    QCOMPARE(oneSumText(sums, {currency, *read}), shown);
    // Texts that are no rates.
    for (const char* wrong : {"USD", "USD 0,9 GBP", "US 1", "USD -1", "USD 0"}) {
        QVERIFY2(!ratesFromText(QString::fromLatin1(wrong)), wrong);
    }
}

void PricesTest::boardsCostTheCheapestSupplierPerRow() {
    // A row without an article stands for a board line that matched none.
    const auto row = [](const QString& ref, std::optional<qint32> article, qint64 needed,
                        bool notFromStock = false) {
        ProjectRow r;
        r.line.references = QStringList{ref};
        r.line.value = u"10k"_s;
        if (article) {
            r.article = ArticleCandidate{};
            r.article->id = *article;
        }
        r.needed = needed;
        r.notFromStock = notFromStock;
        return r;
    };
    ProjectPlan plan;
    // The expected sum is 50 × 0,08 = 4,00 EUR, so the row's needed count is used as given; boards
    // adds nothing to it here.
    plan.boards = 5;
    plan.rows = {row(u"R1"_s, 1, 50), row(u"R2"_s, 2, 5), row(u"R3"_s, std::nullopt, 5),
                 row(u"R4"_s, 1, 5, true)};
    QHash<qint32, ArticlePrices> prices;
    // Article 1 has EUR breaks at slot 0 and one USD price at slot 2; article 2 is listed with
    // empty prices, so it counts as without a price just like R3, which has no article.
    prices[1].at(0) = breaks(u"EUR"_s, {{1, 10 * kCent}, {10, 8 * kCent}});
    prices[1].at(2) = breaks(u"USD"_s, {{1, 9 * kCent}});
    prices[2] = {};

    // Without a rate USD's 4,50 is compared as it stands: 50 × 0,08 EUR is cheaper.
    ProjectCost cost = projectCost(plan, prices);
    QCOMPARE(cost.rows.size(), 1);
    QCOMPARE(cost.rows.front().slot, 0);
    QCOMPARE(cost.rows.front().unitPrice, 8 * kCent);
    QCOMPARE(cost.sums.text(), u"4,00 EUR"_s);
    QCOMPARE(cost.withoutPrice, (QStringList{u"R2 (10k)"_s, u"R3 (10k)"_s}));
    // At 0,85 EUR per USD the 4,50 USD are 3,825 EUR: that supplier wins, its sum in USD.
    cost = projectCost(plan, prices, u"EUR"_s, {{u"USD"_s, 850'000}});
    QCOMPARE(cost.rows.front().slot, 2);
    QCOMPARE(cost.sums.text(), u"4,50 USD"_s);
}

// The order list and the export price what is still to order (the shortage less what is on
// order), at each supplier's own breaks, and sum each supplier's lines per currency.
void PricesTest::orderIsPricedAtTheBreakOfTheQuantityToOrder() {
    PriceFixture f;
    QCOMPARE(openOrderTables(f.db), QString());
    // With minimum 150 and 100 in stock, article 1 is 50 short; article 3 added next is 4 short,
    // has only a first order number and no prices.
    f.folder.exec(QStringLiteral("UPDATE artikel SET minimum = 150 WHERE id = 1"));
    f.folder.exec(QStringLiteral(
        "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
        "name, bestand, minimum, bestellnummer0) VALUES "
        "(3, 'ICs', '-', '-', '-', '-', '-', '-', 'LM358', 0, 4, 'LM358N')"));
    Catalog catalog(f.db);
    catalog.start();
    ArticlePrices prices;
    prices.at(0) =
        breaks(QStringLiteral("EUR"), {{1, 10 * kCent}, {10, 8 * kCent}, {100, 5 * kCent}});
    // Slot 1 has only a break at 100, yet the 10 to order are priced at its 2 ct, as a quantity
    // below the first break takes the first price.
    prices.at(1) = breaks(QStringLiteral("USD"), {{100, 2 * kCent}});
    QVERIFY(setArticlePrices(catalog, 1, prices));
    // 50 short, 40 on order: 10 to order, exactly the second break at slot 1 and below the
    // only break at slot 2.
    recordOrder(catalog,
                {{1, 1, QStringLiteral("A"), QStringLiteral("RC0805-4K7"), 40,
                  QStringLiteral("Bestellung-A.csv")}},
                QDate(2026, 12, 1));

    const OrderExport order = orderExport(f.db);
    QCOMPARE(order.suppliers[0].size(), 2); // LM358, R 4k7
    const OrderLine& resistor = order.suppliers[0].at(1);
    QCOMPARE(resistor.quantity, 10);
    QCOMPARE(resistor.unitPrice, std::optional<qint64>(8 * kCent));
    QCOMPARE(resistor.currency, QStringLiteral("EUR"));
    QCOMPARE(order.suppliers[1].front().unitPrice, std::optional<qint64>(2 * kCent));
    QVERIFY(!order.suppliers[0].front().unitPrice);
    // 10 × 8 ct = 0,80 EUR; the unpriced LM358 line is counted in withoutPrice instead of being
    // summed as zero.
    const OrderTotal first = orderTotal(order.suppliers[0]);
    QCOMPARE(first.withoutPrice, 1);
    QCOMPARE(orderTotalText(first), QStringLiteral("Summe: 0,80 EUR (ohne Preis: 1)"));
    QCOMPARE(orderTotalText(orderTotal(order.suppliers[1])), QStringLiteral("Summe: 0,20 USD"));

    // The list's price columns hold "CODE micros" per slot: "EUR 80000" is the 8 ct unit price at
    // the 10 to order, and a slot without breaks stays empty, as do articles with nothing to
    // order.
    const ListQuery list = orderList({"A", "B", "C"}, onOrderTable(f.db), true);
    const QueryResult rows = readList(f.db, list);
    const qsizetype id = list.columnNames().indexOf(QStringLiteral("ID"));
    for (const QVariantList& row : rows.rows) {
        const QStringList shown{row.at(list.columnNames().indexOf(orderPriceColumn(0))).toString(),
                                row.at(list.columnNames().indexOf(orderPriceColumn(1))).toString(),
                                row.at(list.columnNames().indexOf(orderPriceColumn(2))).toString()};
        const QStringList wanted =
            row.at(id).toInt() == 1
                ? QStringList{QStringLiteral("EUR 80000"), QStringLiteral("USD 20000"), QString()}
                : QStringList{QString(), QString(), QString()};
        QCOMPARE(shown, wanted);
    }
    // orderPriceOfText splits that column text back into micros and currency.
    const std::optional<std::pair<qint64, QString>> read =
        orderPriceOfText(QStringLiteral("EUR 80000"));
    QVERIFY(read && read->first == 80'000 && read->second == QStringLiteral("EUR"));
    // Covered by its orders, an article has nothing to price.
    f.folder.exec(QStringLiteral("UPDATE open_orders SET quantity = 60"));
    for (const QVariantList& row : readList(f.db, list).rows) {
        QVERIFY(row.at(list.columnNames().indexOf(orderPriceColumn(0))).toString().isEmpty());
    }
}

// The order list keeps the breaks it read across lists: a change of this catalog's, another
// connection's write that nothing announced, and an undo each show at the next read.
void PricesTest::orderListKeepsNoStalePrice() {
    PriceFixture f;
    f.folder.exec(QStringLiteral("UPDATE artikel SET minimum = 150 WHERE id = 1"));
    Catalog catalog(f.db);
    catalog.start();
    // The list reads through the catalog's price cache, so every later change must reach the next
    // read through it.
    const ListQuery list = orderList({"A", "B", "C"}, QString(), true, &catalog.priceCache());
    const auto shownPrice = [&] {
        const QueryResult rows = readList(f.db, list);
        const qsizetype id = list.columnNames().indexOf(QStringLiteral("ID"));
        for (const QVariantList& row : rows.rows) {
            if (row.at(id).toInt() == 1) {
                return row.at(list.columnNames().indexOf(orderPriceColumn(0))).toString();
            }
        }
        return QStringLiteral("not listed");
    };
    QCOMPARE(shownPrice(), QString());
    ArticlePrices prices;
    prices.at(0) = breaks(QStringLiteral("EUR"), {{1, 10 * kCent}});
    QVERIFY(setArticlePrices(catalog, 1, prices));
    // "EUR 100000" is 10 ct for the 50 to order.
    QCOMPARE(shownPrice(), u"EUR 100000"_s);
    prices.at(0) = breaks(QStringLiteral("EUR"), {{1, 9 * kCent}});
    QVERIFY(setArticlePrices(catalog, 1, prices));
    QCOMPARE(shownPrice(), u"EUR 90000"_s);
    // A raw write with no announcement must still show at the next read, so the cache cannot serve
    // what it held before.
    f.folder.exec(
        QStringLiteral("UPDATE price_breaks SET unit_price = 70000 WHERE article_id = 1"));
    QCOMPARE(shownPrice(), u"EUR 70000"_s);
    // Put back by hand as the last edit wrote it, so that its undo applies.
    f.folder.exec(
        QStringLiteral("UPDATE price_breaks SET unit_price = 90000 WHERE article_id = 1"));
    QCOMPARE(shownPrice(), u"EUR 90000"_s);
    const std::optional<UndoStep> step = nextUndo(f.db);
    // Undoing the 9 ct edit brings back 10 ct, and the list shows it at once.
    QVERIFY(step && catalog.undo(step->head).complete);
    QCOMPARE(shownPrice(), u"EUR 100000"_s);
}

// Stock times the price for 1. Without rates LED compares 0,50 EUR with 0,30 USD as numbers, 4 ×
// 0,30 = 1,20 USD; Quarz adds 2 × 2,50 = 5,00 USD, together 6,20 USD. Relais takes its first break
// though it starts at 5: 10 × 1,00 = 10,00 EUR. At USD=2 LED's USD price is 0,60, so EUR wins
// (2,00) and EUR totals 12,00, plus 5 USD × 2 gives 22,00. A GBP rate alone converts nothing. Ohne
// has stock and no prices; ICs holds only NE555.
void PricesTest::groupStockIsValuedAtTheCheapestPriceForOne_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("rates");
    QTest::addColumn<QString>("shown");
    // Without a rate, 0,30 USD is cheaper than 0,50 EUR as it stands: LED's 4 go at USD.
    QTest::newRow("per currency") << QStringList{u"Lager"_s} << QString()
                                  << u"Lagerwert: 10,00 EUR + 6,20 USD · ohne Preis: 1 Artikel"_s;
    // At 2 EUR per USD the EUR supplier is cheaper, and every currency converts into one sum.
    QTest::newRow("converted") << QStringList{u"Lager"_s} << u"USD=2"_s
                               << u"Lagerwert: 22,00 EUR (12,00 EUR + 5,00 USD) · ohne Preis: 1 "
                                  u"Artikel"_s;
    QTest::newRow("a rate for another currency") << QStringList{u"Lager"_s} << u"GBP=1.2"_s
                                                 << u"Lagerwert: 10,00 EUR + 6,20 USD · ohne "
                                                    u"Preis: 1 Artikel"_s;
    QTest::newRow("subgroup") << QStringList{u"Lager"_s, u"Klein"_s} << u"USD=2"_s
                              << u"Lagerwert: 10,00 EUR (5,00 USD)"_s;
    QTest::newRow("nothing priced")
        << QStringList{u"ICs"_s} << QString() << u"Lagerwert: – · ohne Preis: 1 Artikel"_s;
}

// A group's stock at the price for 1 of the cheapest supplier: a first break above 1 is still
// the price for 1, articles without stock add nothing, others outside the group neither.
void PricesTest::groupStockIsValuedAtTheCheapestPriceForOne() {
    QFETCH(QStringList, path);
    QFETCH(QString, rates);
    QFETCH(QString, shown);
    PriceFixture f;
    f.folder.exec(QStringLiteral(
        "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
        "name, bestand, minimum) VALUES "
        "(10, 'Lager', '-', '-', '-', '-', '-', '-', 'LED', 4, 0), "
        "(11, 'Lager', '-', '-', '-', '-', '-', '-', 'Relais', 10, 0), "
        "(12, 'Lager', '-', '-', '-', '-', '-', '-', 'Ohne', 7, 0), "
        "(13, 'Lager', '-', '-', '-', '-', '-', '-', 'Leer', 0, 0), "
        "(14, 'Lager', '-', '-', '-', '-', '-', '-', 'Offen', NULL, 0), "
        "(15, 'Lager', 'Klein', '-', '-', '-', '-', '-', 'Quarz', 2, 0); "
        "INSERT INTO price_breaks (article_id, slot, from_quantity, unit_price, currency) VALUES "
        "(10, 0, 1, 500000, 'EUR'), (10, 0, 10, 400000, 'EUR'), (10, 1, 1, 300000, 'USD'), "
        "(11, 2, 5, 1000000, 'EUR'), (11, 2, 50, 10000, 'EUR'), (13, 0, 1, 900000, 'EUR'), "
        "(14, 0, 1, 900000, 'EUR'), (15, 0, 1, 2500000, 'USD'), (1, 0, 1, 100000, 'EUR')"));
    // EUR is the target; the typed rates are read as in oneSumWhereEveryCurrencyHasARate.
    const CurrencyRates currency = currencyRates({QStringLiteral("EUR"), rates});
    // Leer with stock 0 and Offen with no stock add nothing and are not counted as unpriced, and
    // article 1's price lies outside every path shown here.
    QCOMPARE(stockValueText(groupStockValue(f.db, path, currency), currency), shown);
}

void PricesTest::paidPriceBelongsToTheSlotOfItsNumber() {
    PriceFixture f;
    const PartIndex index = PartIndex::read(f.db);
    Delivery delivery;
    // Every line books 10 at EUR unless the test sets its action otherwise.
    const auto line = [](const QString& number, qint32 chosen, std::optional<qint64> price) {
        DeliveryLine l;
        l.order.partNumber = number;
        l.order.quantity = 10;
        l.order.unitPrice = price;
        l.order.currency = u"EUR"_s;
        l.chosen = chosen;
        l.action = DeliveryLine::Book;
        return l;
    };
    // The second Bestellnummer of article 1, written otherwise; a line without a price; one left
    // out.
    delivery.lines = {line(u"71-crcw "_s, 1, 2 * kCent), line(u"RC0805-4K7"_s, 1, std::nullopt),
                      line(u"X"_s, 2, kCent)};
    delivery.lines.back().action = DeliveryLine::Leave;
    const QDate day(2026, 12, 17);
    const std::vector<PaidPrice> paid = paidPrices(index, delivery, day, u"mouser.csv"_s);
    QCOMPARE(paid.size(), size_t(1));
    QCOMPARE(paid.front().articleId, 1);
    // Slot 1 follows from which order number matched, not from the chosen article alone.
    QCOMPARE(paid.front().slot, 1);
    QCOMPARE(paid.front().unitPrice, 2 * kCent);
    QCOMPARE(paid.front().day, day);
}

void PricesTest::breaksAreStoredJournaledAndUndone() {
    PriceFixture f;
    Catalog catalog(f.db);
    catalog.start();
    // The spy counts announcements; each write that changes something must send exactly one.
    QSignalSpy changes(&catalog, &Catalog::changed);
    ArticlePrices wanted;
    wanted.at(0) = breaks(QStringLiteral("EUR"), {{1, 10 * kCent}, {100, 2'500}});
    wanted.at(1) = breaks(QStringLiteral("USD"), {{10, 12'345}});
    QVERIFY(setArticlePrices(catalog, 1, wanted));
    QCOMPARE(changes.size(), 1);
    // The announcement's CatalogChange must cover the article written.
    QVERIFY(changes.front().front().value<CatalogChange>().covers(1));
    QCOMPARE(articlePrices(f.db, 1), wanted);
    // Breaks are stored in whole micros: 2,500 for a quarter cent.
    QCOMPARE(f.folder.scalar(QStringLiteral(
                 "SELECT unit_price FROM price_breaks WHERE article_id = 1 AND slot = 0 AND "
                 "from_quantity = 100")),
             QVariant(qlonglong(2'500)));
    // The journal shows slots counted from 1 and exact amounts with a decimal point: 10 ct as 0.1
    // and 2,500 micros as 0.0025.
    QCOMPARE(historyChangeText(actionEntries(f.db, nextUndo(f.db)->head).front()),
             QStringLiteral("Preise 1: (leer) → EUR 1=0.1 100=0.0025; Preise 2: (leer) → USD "
                            "10=0.012345"));
    // The same prices again change nothing and say nothing.
    QVERIFY(!setArticlePrices(catalog, 1, wanted));
    QCOMPARE(changes.size(), 1);

    ArticlePrices changed = wanted;
    changed.at(0).breaks.at(0).unitPrice = 9 * kCent;
    changed.at(1) = {};
    QVERIFY(setArticlePrices(catalog, 1, changed));
    QVERIFY(setArticlePrices(catalog, 2, changed));
    // Only articles with breaks are returned; restricted to ids 2 and 7, the absent 7 is simply
    // missing.
    QCOMPARE(pricesOfArticles(f.db).size(), 2);
    QCOMPARE(pricesOfArticles(f.db, QList<qint32>{2, 7}).keys(), QList<qint32>{2});

    std::optional<UndoStep> step = nextUndo(f.db);
    QCOMPARE(step->kind, JournalKind::PricesChanged);
    // The step names the article written last, by its name.
    QCOMPARE(step->description, QStringLiteral("Preise von NE555"));
    QVERIFY(catalog.undo(step->head).complete);
    QVERIFY(articlePrices(f.db, 2).at(0).isEmpty());

    // Changed meanwhile by another copy: the undo leaves the newer price alone.
    step = nextUndo(f.db);
    f.folder.exec(QStringLiteral("UPDATE price_breaks SET unit_price = 70000 WHERE article_id = 1 "
                                 "AND from_quantity = 1"));
    QVERIFY(!catalog.undo(step->head).complete);
    QCOMPARE(articlePrices(f.db, 1).at(0).breaks.front().unitPrice, qint64(70'000));

    // The first action wrote what is no longer there either: it stays as well.
    step = nextUndo(f.db);
    QCOMPARE(step->kind, JournalKind::PricesChanged);
    QVERIFY(!catalog.undo(step->head).complete);
    QCOMPARE(articlePrices(f.db, 1).at(0).breaks.front().unitPrice, qint64(70'000));
    // An article that does not exist makes setArticlePrices throw rather than return false.
    QVERIFY_THROWS_EXCEPTION(AppError, setArticlePrices(catalog, 99, wanted));
}

// The editor's save: fields, KiCad values and prices in one commit, one announcement and one
// undo step, for a new article and an edited one; nothing of them while a field is in conflict.
void PricesTest::editorSaveHoldsThePricesInItsOneAction() {
    PriceFixture f;
    QVERIFY(openKicadTables(f.db));
    Catalog catalog(f.db);
    catalog.start();
    QSignalSpy changes(&catalog, &Catalog::changed);
    // Counts journal rows without an action id, one per action, so each save must add exactly one.
    const auto actions = [&] {
        return f.folder
            .scalar(QStringLiteral("SELECT count(*) FROM journal WHERE action_id IS "
                                   "NULL"))
            .toInt();
    };
    ArticlePrices entered;
    entered.at(0) = breaks(QStringLiteral("EUR"), {{1, 10 * kCent}, {100, 2'500}});
    entered.at(2) = breaks(QStringLiteral("USD"), {{10, 12'345}});

    // Article 2's record serves as the new article's fields under another name; fields, KiCad
    // value and prices go in one call.
    TArtikel created = *loadArticle(f.db, 2);
    created.name = QStringLiteral("NE556");
    const qint32 id = catalog.createArticle(created, {QStringLiteral("Timer:NE556"), {}}, entered);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(actions(), 1);
    QCOMPARE(articlePrices(f.db, id), entered);

    const TArtikel shown = *loadArticle(f.db, 1);
    TArtikel wanted = shown;
    wanted.lagerort = QStringLiteral("Fach B7");
    // Pairs the prices the editor showed with those entered, so that only slots the user changed
    // are written.
    const PricesEdit edit{articlePrices(f.db, 1), entered};
    // Another workstation moved it meanwhile and gave slot 2 a price: while the place has no
    // decision, nothing is written, the prices neither.
    f.folder.exec(QStringLiteral("UPDATE artikel SET lagerort = 'Fach C3' WHERE id = 1"));
    f.folder.exec(QStringLiteral("INSERT INTO price_breaks (article_id, slot, from_quantity, "
                                 "unit_price, currency) VALUES (1, 1, 1, 90000, 'EUR')"));
    // A field changed underneath with no decision yields a conflict, and then the prices are not
    // written either: slot 0 stays empty and no signal or action is added.
    QVERIFY(
        !catalog.updateChangedFields(1, shown, wanted, {}, std::nullopt, edit).conflicts.isEmpty());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(actions(), 1);
    QVERIFY(articlePrices(f.db, 1).at(0).isEmpty());

    // The decision names the conflicting field with the value found in the database, which lets
    // the save go through.
    const ChangedFieldsResult result = catalog.updateChangedFields(
        1, shown, wanted, {{QStringLiteral("lagerort"), QStringLiteral("Fach C3"), true}},
        KicadAssignment{QStringLiteral("Device:R"), {}}, edit);
    QVERIFY(result.found && result.conflicts.isEmpty());
    QCOMPARE(changes.size(), 2);
    QCOMPARE(actions(), 2);
    // The slot the user left as it was shown keeps the other workstation's price.
    ArticlePrices stored = entered;
    stored.at(1) = breaks(QStringLiteral("EUR"), {{1, 90'000}});
    QCOMPARE(articlePrices(f.db, 1), stored);

    std::optional<UndoStep> step = nextUndo(f.db);
    QCOMPARE(step->kind, JournalKind::Changed);
    // One undo reverts all three parts: the place goes back to the value from before the save, the
    // KiCad assignment is gone, and only the other workstation's slot-1 price remains.
    QVERIFY(catalog.undo(step->head).complete);
    QCOMPARE(loadArticle(f.db, 1)->lagerort, QStringLiteral("Fach C3"));
    QVERIFY(!articleKicad(f.db, 1));
    QCOMPARE(articlePrices(f.db, 1), (ArticlePrices{{{}, stored.at(1), {}}}));

    // Undoing the new article takes its prices with it: nothing is left for its id.
    step = nextUndo(f.db);
    QCOMPARE(step->kind, JournalKind::Created);
    QVERIFY(catalog.undo(step->head).complete);
    QVERIFY(!loadArticle(f.db, id));
    // No price rows may outlive the undone article.
    QCOMPARE(f.folder.scalar(
                 QStringLiteral("SELECT count(*) FROM price_breaks WHERE article_id = %1").arg(id)),
             QVariant(qlonglong(0)));

    // Prices alone: the step is theirs, as an older copy reads it.
    QCOMPARE(catalog
                 .updateChangedFields(2, *loadArticle(f.db, 2), *loadArticle(f.db, 2), {},
                                      std::nullopt, {{}, entered})
                 .conflicts.size(),
             0);
    step = nextUndo(f.db);
    QCOMPARE(step->kind, JournalKind::PricesChanged);
    QVERIFY(catalog.undo(step->head).complete);
    QCOMPARE(articlePrices(f.db, 2), ArticlePrices());
}

void PricesTest::paidPricesGoWithTheirDelivery() {
    PriceFixture f;
    Catalog catalog(f.db);
    // forgetPaidPrices is added as an undo companion, so undoing a booking can also remove the
    // paid prices recorded under its head.
    catalog.addUndoCompanion(forgetPaidPrices);
    catalog.start();
    ArticlePrices entered;
    entered.at(1) = breaks(QStringLiteral("EUR"), {{1, 10 * kCent}});
    setArticlePrices(catalog, 1, entered);
    const QDate day(2026, 12, 17);
    const auto deliver = [&](qint64 price) {
        // Books 10 of article 1 as received; inside the same booking the callback records the
        // price paid at slot 1, keyed to the booking's head so that its undo finds it.
        return catalog.bookBatch(JournalKind::Received, QStringLiteral("bestellung.csv"),
                                 {{1, 10, std::nullopt, {}}},
                                 [&](Database& db, const BatchOutcome& booked) {
                                     recordPaidPrices(db,
                                                      {{1, 1, price, QStringLiteral("EUR"), day,
                                                        QStringLiteral("bestellung.csv")}},
                                                      booked.head);
                                 });
    };
    deliver(8 * kCent);
    deliver(7 * kCent);
    // Two deliveries: only the latest paid price counts, and slot 0, never paid, has none.
    std::optional<PaidPrice> last = lastPaidPrices(f.db, 1).at(1);
    QVERIFY(last);
    QCOMPARE(last->unitPrice, 7 * kCent);
    QCOMPARE(last->day, day);
    QVERIFY(!lastPaidPrices(f.db, 1).at(0));
    // The breaks the user entered stay as they were.
    QCOMPARE(articlePrices(f.db, 1), entered);

    // Undoing the second delivery forgets its 7 ct, and the first delivery's 8 ct is the last
    // price again.
    QVERIFY(catalog.undo(nextUndo(f.db)->head).complete);
    QCOMPARE(lastPaidPrices(f.db, 1).at(1)->unitPrice, 8 * kCent);
}

// A database that only reads shows the prices stored and records none, and says so for prices and
// open orders alike: with their tables there (read-only) and without them (they cannot be made).
void PricesTest::readOnlyDatabaseShowsPricesAndRecordsNone() {
    PriceFixture f;
    QCOMPARE(openOrderTables(f.db), QString());
    Catalog catalog(f.db);
    catalog.start();
    ArticlePrices entered;
    entered.at(0) = breaks(QStringLiteral("EUR"), {{1, 10 * kCent}});
    setArticlePrices(catalog, 1, entered);

    setReadOnly(f.db, true);
    // With the tables present but the database read-only, the note says prices are shown but not
    // saved.
    QCOMPARE(openPriceTables(f.db), u"Preise werden angezeigt, aber nicht gespeichert: die "
                                    u"Datenbank ist schreibgeschützt."_s);
    QCOMPARE(openOrderTables(f.db), u"Offene Bestellungen werden nicht erfasst: die Datenbank "
                                    u"ist schreibgeschützt."_s);
    // The export asks again just before it records, and makes nothing.
    QCOMPARE(orderRecordingNote(f.db), openOrderTables(f.db));
    QCOMPARE(articlePrices(f.db, 1), entered);
    // The write fails at the database and leaves the stored prices as they were.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, setArticlePrices(catalog, 1, {}));
    QCOMPARE(articlePrices(f.db, 1), entered);

    // Without the tables and unable to make them: a note, and no prices anywhere.
    setReadOnly(f.db, false);
    // The tables are dropped while writes are allowed, then the database is made read-only, so
    // they cannot be made again.
    f.db.executeDefinition(QStringLiteral("DROP TABLE price_breaks"));
    f.db.executeDefinition(QStringLiteral("DROP TABLE open_orders"));
    setReadOnly(f.db, true);
    QCOMPARE(openPriceTables(f.db), missingPriceTablesNote());
    QCOMPARE(openOrderTables(f.db), orderTablesMissingNote());
    QCOMPARE(orderRecordingNote(f.db), orderTablesMissingNote());
    QVERIFY(!hasPriceTables(f.db));
    QVERIFY(articlePrices(f.db, 1).at(0).isEmpty());
    // Without the tables the failure is an AppError, not the DatabaseError of the read-only case
    // with tables.
    QVERIFY_THROWS_EXCEPTION(AppError, setArticlePrices(catalog, 1, entered));

    // Where it may write again, the tables are made and nothing is said.
    setReadOnly(f.db, false);
    // Writable again, the tables are created, and every note is empty.
    QCOMPARE(openPriceTables(f.db), QString());
    QCOMPARE(openOrderTables(f.db), QString());
    QCOMPARE(orderRecordingNote(f.db), QString());
}

// Runs the tests with a QCoreApplication, as no widget is needed; the moc output below supplies
// the slots' meta data.
QTEST_GUILESS_MAIN(PricesTest)
#include "prices_test.moc"
