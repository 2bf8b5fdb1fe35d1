// The catalog's statements without a window: one article as a record (read, inserted, updated,
// also when it has gone meanwhile), and the lists the result grid shows, on a real database.
#include "core/catalog/article_lists.h"
#include "core/catalog/article_record.h"
#include "core/store/database.h"
#include "tests/support/fixture.h"

#include <QTest>

#include <algorithm>

namespace {

// Three articles with ids 1 to 3: article 1 has the terminator '-' in gruppe2 and "alt" behind it
// in gruppe3, articles 1 and 2 share the top group "Widerstände", and the NULL order numbers and
// datasheets are read back as empty strings.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, beschreibung, lagerort, bauform, bestand, minimum, bestellnummer0, bestellnummer1, "
    "bestellnummer2, datenblatt) VALUES "
    "(1, 'Widerstände', 'SMD', '-', 'alt', '-', '-', '-', 'R 4k7', 'Dickschicht 1 %', 'Fach 2', "
    "'0805', 40, 50, 'R-1', 'C-1', NULL, 'r.pdf'), "
    "(2, 'Widerstände', '-', '-', '-', '-', '-', '-', 'R 10k', 'Kohle', 'Fach 3', 'THT', 5, 1, "
    "NULL, NULL, 'M-2', NULL), "
    "(3, 'ICs', 'Timer', '-', '-', '-', '-', '-', 'NE555', 'Zeitgeber', 'Fach 9', 'DIP-8', 2, 10, "
    "'R-3', NULL, 'M-3', NULL)");

// Each test slot builds its own fixture, so a slot that changes rows, such as the one deleting id
// 2, does not affect the others.
struct CatalogFixture {
    CatalogFixture() {
        // The database is created and filled with kFixture before db opens it.
        folder.createDatabase(kFixture);
        folder.openDatabase(db);
    }
    ProgramFolder folder;
    Database db;
};

// The rows of a list, values joined by '|', sorted so that the engine's order does not matter.
QStringList sortedRows(const QueryResult& result) {
    // A list row such as {"R 10k", 1, 5} becomes "R 10k|1|5", and QVariant::toString turns a NULL
    // cell into an empty field.
    QStringList rows;
    for (const QVariantList& row : result.rows) {
        QStringList values;
        for (const QVariant& value : row) {
            values << value.toString();
        }
        rows << values.join(u'|');
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

class CatalogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadsEveryValueWithTheGroupsUpToTheTerminator();
    void insertedAndUpdatedRecordsReadBackAsWritten();
    void recordOfAVanishedArticleIsReportedNotWritten();
    void listsHoldTheirRows_data();
    void listsHoldTheirRows();
    void orderListHasTheSupplierNamesAsTitles();
    void listSortsByAColumnOfArtikelOnly();
};

void CatalogTest::initTestCase() {
    // Qt Test calls initTestCase before every other slot, and every slot here reads a real
    // database.
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void CatalogTest::loadsEveryValueWithTheGroupsUpToTheTerminator() {
    CatalogFixture f;
    const std::optional<TArtikel> article = loadArticle(f.db, 1);
    QVERIFY(article.has_value());
    QCOMPARE(article->id, 1);
    QCOMPARE(article->name, QStringLiteral("R 4k7"));
    QCOMPARE(article->beschreibung, QStringLiteral("Dickschicht 1 %"));
    QCOMPARE(article->lagerort, QStringLiteral("Fach 2"));
    QCOMPARE(article->bauform, QStringLiteral("0805"));
    QCOMPARE(article->bestand, 40);
    QCOMPARE(article->minimum, 50);
    // bestellnummer2 is NULL in the fixture and comes back as an empty string, not as a null
    // entry.
    QCOMPARE(article->orderNumbers, (std::array<QString, 3>{"R-1", "C-1", ""}));
    QCOMPARE(article->datenblatt, QStringLiteral("r.pdf"));
    QVERIFY(article->hasDatasheet);
    // "alt" after the terminator is no group of the article, but it is stored.
    QCOMPARE(article->groups, (std::array<QString, 6>{"Widerstände", "SMD", "", "", "", ""}));
    // storedGroups returns the six raw values gruppe0 to gruppe5, with '-' and what follows it.
    // For an unknown id such as 99 it returns six empty strings rather than failing.
    QCOMPARE(storedGroups(f.db, 1), (QStringList{"Widerstände", "SMD", "-", "alt", "-", "-"}));
    QCOMPARE(storedGroups(f.db, 99), QStringList(6));
}

void CatalogTest::insertedAndUpdatedRecordsReadBackAsWritten() {
    CatalogFixture f;
    TArtikel article;
    article.groups = {"Kondensatoren", "Elko", "-", "-", "-", "-"};
    // The typographic quotes, the µ and the quote in the SQL text of beschreibung must all read
    // back unchanged.
    article.name = QStringLiteral("100 µF „low ESR“");
    article.beschreibung = QStringLiteral("'; DROP TABLE artikel; --");
    article.bestand = 7;
    article.minimum = 3;
    article.orderNumbers = {"", "C-7", ""};
    insertArticle(f.db, article);
    // The database assigns the id. The new article is found by its name, and its id lies above the
    // fixture's ids 1 to 3.
    const qint32 id =
        f.folder.scalar(QStringLiteral("SELECT id FROM artikel WHERE name LIKE '100 %'")).toInt();
    QVERIFY(id > 3);
    // article.groups fills only six levels, yet insertArticle writes the terminator '-' into the
    // seventh column, gruppe6.
    QCOMPARE(f.folder.scalar(QStringLiteral("SELECT gruppe6 FROM artikel WHERE id = %1").arg(id)),
             QVariant(QStringLiteral("-")));

    std::optional<TArtikel> stored = loadArticle(f.db, id);
    QVERIFY(stored.has_value());
    QCOMPARE(stored->name, article.name);
    QCOMPARE(stored->beschreibung, article.beschreibung);
    QCOMPARE(stored->orderNumbers, article.orderNumbers);
    // On loading, the '-' levels become empty strings.
    QCOMPARE(stored->groups, (std::array<QString, 6>{"Kondensatoren", "Elko", "", "", "", ""}));

    stored->groups = {"Kondensatoren", "Keramik", "-", "-", "-", "-"};
    stored->bestand = 0;
    stored->datenblatt = QStringLiteral("kerko.pdf");
    // The result is the number of rows changed: 1 here, and 0 when the id no longer exists, as in
    // the test below.
    QCOMPARE(updateArticle(f.db, *stored), 1);
    const std::optional<TArtikel> updated = loadArticle(f.db, id);
    QCOMPARE(updated->groups[1], QStringLiteral("Keramik"));
    QCOMPARE(updated->bestand, 0);
    QCOMPARE(updated->datenblatt, QStringLiteral("kerko.pdf"));
    // The other rows are untouched.
    QCOMPARE(loadArticle(f.db, 2)->name, QStringLiteral("R 10k"));
}

void CatalogTest::recordOfAVanishedArticleIsReportedNotWritten() {
    CatalogFixture f;
    // The record is copied while the row still exists and is deleted afterwards, like an article
    // removed by someone else while it was open.
    TArtikel article = *loadArticle(f.db, 2);
    f.folder.exec(QStringLiteral("DELETE FROM artikel WHERE id = 2"));
    QVERIFY(!loadArticle(f.db, 2).has_value());
    article.name = QStringLiteral("neu");
    QCOMPARE(updateArticle(f.db, article), 0);
    // Still two rows, so the failed update did not insert the article again.
    QCOMPARE(f.folder.scalar(QStringLiteral("SELECT count(*) FROM artikel")).toInt(), 2);
}

void CatalogTest::listsHoldTheirRows_data() {
    QTest::addColumn<QString>("pattern"); // empty: the group list and the order list
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QStringList>("rows");
    // The group list shows name, minimum, bestand, beschreibung, bauform, lagerort and id. Both
    // resistors are listed, and article 1 is included through its subgroup "SMD".
    QTest::newRow("group with its subgroups")
        << QString() << QList<int>{}
        << QStringList{"R 10k|1|5|Kohle|THT|Fach 3|2", "R 4k7|50|40|Dickschicht 1 %|0805|Fach 2|1"};
    // The search list shows name, beschreibung, bauform, lagerort, bestand, minimum and id. '*'
    // works as a wildcard, so "ne5*" matches "NE555".
    QTest::newRow("name, letter case ignored")
        << "ne5*" << QList<int>{SearchName} << QStringList{"NE555|Zeitgeber|DIP-8|Fach 9|2|10|3"};
    // "*-3" matches both R-3 in bestellnummer0 and M-3 in bestellnummer2 of article 3, yet the
    // article appears once.
    QTest::newRow("two order numbers of one article: listed once")
        << "*-3" << QList<int>{SearchOrderNumbers}
        << QStringList{"NE555|Zeitgeber|DIP-8|Fach 9|2|10|3"};
    // SearchGroups also matches the stored "alt" that follows the terminator.
    QTest::newRow("a group level after the terminator")
        << "alt" << QList<int>{SearchName, SearchGroups}
        << QStringList{"R 4k7|Dickschicht 1 %|0805|Fach 2|40|50|1"};
    QTest::newRow("pattern as SQL text")
        << "' OR 1=1 --" << QList<int>{SearchDescription} << QStringList{};
}

void CatalogTest::listsHoldTheirRows() {
    QFETCH(QString, pattern);
    QFETCH(QList<int>, fields);
    QFETCH(QStringList, rows);
    CatalogFixture f;
    // An empty pattern in the data selects the group list of "Widerstände" instead of a search.
    const ListQuery query = pattern.isEmpty() ? groupList({QStringLiteral("Widerstände")})
                                              : searchList(f.db, pattern, fields);
    QCOMPARE(sortedRows(readList(f.db, query)), rows);
}

void CatalogTest::orderListHasTheSupplierNamesAsTitles() {
    CatalogFixture f;
    const ListQuery query =
        orderList({QStringLiteral("Reichelt"), QStringLiteral("Conrad"), QStringLiteral("Mouser")});
    QCOMPARE(query.titles, (QStringList{"Name", "Reichelt", "Conrad", "Mouser", "Bestand",
                                        "Minimum", "Bestellung", "ID"}));
    // Each supplier column shows the order number at the same position, and Bestellung is minimum
    // minus bestand. NE555 gives 10 − 2 = 8 and R 4k7 gives 50 − 40 = 10. R 10k, with 5 in stock
    // and a minimum of 1, is not listed.
    QCOMPARE(sortedRows(readList(f.db, query)),
             (QStringList{"NE555|R-3||M-3|2|10|8|3", "R 4k7|R-1|C-1||40|50|10|1"}));
}

void CatalogTest::listSortsByAColumnOfArtikelOnly() {
    CatalogFixture f;
    const ListQuery query = groupList({QStringLiteral("Widerstände")});
    // The title is matched regardless of letter case, and the result is the column name of
    // artikel.
    const std::optional<QLatin1StringView> stock = sortColumn(QStringLiteral("BESTAND"));
    QCOMPARE(*stock, QLatin1StringView("bestand"));
    // With false, R 4k7 (stock 40) comes first; with true, R 10k (stock 5) comes first.
    QueryResult result = readList(f.db, query, ListOrder{*stock, false});
    QCOMPARE(result.rows.at(0).at(0).toString(), QStringLiteral("R 4k7"));
    result = readList(f.db, query, ListOrder{*stock, true});
    QCOMPARE(result.rows.at(0).at(0).toString(), QStringLiteral("R 10k"));
    // Titles that name no column (a supplier, "Bestellung", SQL text) are no sort key.
    for (const QString& key : {QStringLiteral("Reichelt"), QStringLiteral("Bestellung"),
                               QStringLiteral("name; DROP TABLE artikel")}) {
        QVERIFY(!sortColumn(key).has_value());
    }
}

// The test runs without a GUI application.
QTEST_GUILESS_MAIN(CatalogTest)
#include "catalog_test.moc"
