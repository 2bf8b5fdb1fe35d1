// The search's index: with it the search finds exactly the rows it finds without it, whatever the
// pattern; the program's own changes keep it, and changes of other copies that keep no index
// (with or without a journal) are mended before a search relies on it again.
#include "core/catalog/article_lists.h"
#include "core/catalog/bulk_update.h"
#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/catalog/like_pattern.h"
#include "core/catalog/search_index.h"
#include "core/catalog/stock_booking.h"
#include "core/import/csv_import.h"
#include "core/store/database.h"
#include "core/store/transaction.h"
#include "tests/support/fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QString kLong = QString(300, u'A') + QStringLiteral("Nadel");

// Texts against the fold: ß and ẞ, umlauts, the long s and the Kelvin sign (which fold to s and
// k), emoji, the wildcard characters as data, quotes, a long text; NULL and empty columns.
const QString kHostileRows =
    QStringLiteral(
        "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, name,"
        " beschreibung, lagerort, bauform, bestand, minimum, bestellnummer0, bestellnummer1,"
        " bestellnummer2) VALUES"
        " (1, 'Halbleiter', 'Transistoren', '-', '-', '-', '-', 'BC547', 'NPN', 'Kasten 3', "
        "'TO-92',"
        "  5, 1, 'R-BC547', 'C-1', NULL),"
        " (2, 'Halbleiter', '-', '-', '-', '-', '-', 'bc5478', 'npn', 'Kasten 4', 'TO-92', 0, 0,"
        "  NULL, NULL, 'M-547'),"
        " (3, 'Straße', '-', '-', '-', '-', '-', 'GROẞ', 'groß', 'STRASSE 1', 'ſtraße', 1, 0, NULL,"
        "  NULL, NULL),"
        " (4, 'Passiv', 'Größe', '-', '-', '-', '-', 'ÄÖÜ', 'äöü Brücke', 'Fach 😀', '0805', 0, 0,"
        "  'x%y_z', '100%', 'a_b_c'),"
        " (5, 'Passiv', '-', '-', '-', '-', '-', '😀 Lächeln 😀', '\"zitiert\"', 'ab cd', "
        "  '50 K', 0, 0, NULL, '', NULL),"
        " (6, 'Rest', '-', '-', '-', '-', '-', NULL, '', '', NULL, 0, 0, NULL, NULL, NULL),"
        " (7, 'Rest', '-', 'Versteckt', '-', '-', '-', '%1', 'abXcd', 'abcd', 'x''y', 0, 0, NULL,"
        "  NULL, NULL)")
        .arg(kLong);

QList<qint32> rowIds(const QueryResult& result) {
    QList<qint32> ids;
    for (const QVariantList& row : result.rows) {
        ids << qint32(row.last().toLongLong());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<qint32> search(const Database& db, const QString& pattern, const QList<int>& fields,
                     const SearchIndex* index) {
    return rowIds(readList(db, searchList(db, pattern, fields, false, index)));
}

const QList<int> kAllFields{SearchGroups,      SearchOrderNumbers, SearchName,
                            SearchDescription, SearchLocation,     SearchPackage};

class NoProgress : public ImportProgress {
public:
    void lineStarting(int) override {}
};

// Waits for the pass, then lets the catalog look at what the pass committed, as its next check
// for other copies' changes does.
void settle(Catalog& catalog) {
    catalog.searchIndex().waitForPass();
    catalog.checkForeignChanges();
}

struct IndexFixture {
    explicit IndexFixture(const QString& sql = kHostileRows) {
        folder.createDatabase(sql);
        folder.openDatabase(db);
        openJournal(db, "test@here");
        catalog.start();
        settle(catalog);
    }
    const SearchIndex& index() const { return catalog.searchIndex(); }

    ProgramFolder folder;
    Database db;
    Catalog catalog{db};
};

// The fixture of the pattern table, made for its first row.
std::unique_ptr<IndexFixture>& sharedFixture() {
    static std::unique_ptr<IndexFixture> fixture;
    return fixture;
}

// Both engines keep an index: SQLite a table of the program's own, PostgreSQL pg_trgm's on
// artikel, which the server keeps and which therefore never needs mending.
bool ownTable(const Database& db) {
    return db.engine() == Database::Engine::SQLite;
}

// EXPLAIN cannot be prepared: the server plans the statement with its values in a function,
// where each mark reads one element of a JSON array.
const char* const kPlanFunction =
    "CREATE FUNCTION search_plan(statement text, marks json) RETURNS SETOF text LANGUAGE plpgsql "
    "AS $$ BEGIN PERFORM set_config('enable_seqscan', 'off', true); "
    "RETURN QUERY EXECUTE 'EXPLAIN ' || statement USING marks; END $$";

// The plan the server chooses for the search, with scans made dear: the rows are few enough
// that a scan would win, and the plan is to show whether the index can serve the search.
QString searchPlan(const Database& db, const QString& pattern, const QList<int>& fields,
                   const SearchIndex& index) {
    const ListQuery query = searchList(db, pattern, fields, false, &index);
    QString sql = query.sql();
    QJsonArray marks;
    for (qsizetype at = sql.indexOf(u'?'); at >= 0; at = sql.indexOf(u'?', at)) {
        const QString element = QStringLiteral("($1->>%1)").arg(marks.size());
        sql.replace(at, 1, element);
        at += element.size();
        marks << query.values.value(marks.size()).toString();
    }
    QStringList lines;
    const QString marksText = QString::fromUtf8(QJsonDocument(marks).toJson());
    for (const QVariantList& row :
         db.select("SELECT search_plan(?, CAST(? AS json))", {sql, marksText}).rows) {
        lines << row.value(0).toString();
    }
    return lines.join(u'\n');
}

} // namespace

class SearchIndexTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // The fixture the pattern rows share goes before the application does, closing its
    // connection.
    void cleanupTestCase() { sharedFixture().reset(); }
    void indexedSearchFindsThePlainSearchsRows_data();
    void indexedSearchFindsThePlainSearchsRows();
    void ownChangesLeaveNothingToMend();
    void rowsLeftForThePassAreCandidates();
    void scatteredRowsLeftForThePassAreIndexedByTheWindow();
    void foreignChangeIsMendedBeforeTheIndexNarrowsAgain_data();
    void foreignChangeIsMendedBeforeTheIndexNarrowsAgain();
    void handEditAmongJournaledChangesIsFound_data();
    void handEditAmongJournaledChangesIsFound();
    void handEditOnTheServerIsFoundOnceItsStatisticsArrive_data() {
        handEditAmongJournaledChangesIsFound_data();
    }
    void handEditOnTheServerIsFoundOnceItsStatisticsArrive();
    void indexThatDiffersAtTheStartIsMended();
    void missingServerIndexIsMade();
};

void SearchIndexTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void SearchIndexTest::indexedSearchFindsThePlainSearchsRows_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<int>>("fields");
    // Whether the pattern has a literal run the index can use.
    QTest::addColumn<bool>("narrowed");
    const QList<int> name{SearchName};
    const QList<int> groupsAndNumbers{SearchGroups, SearchOrderNumbers};
    const struct {
        const char* tag;
        QString pattern;
        bool narrowed;
    } patterns[] = {
        {"sharp s", "*straße*", true},
        {"double s for sharp s", "*STRASSE*", true},
        {"capital sharp s", "*GROẞ*", true},
        {"small sharp s for capital", "groß", true},
        {"long s", "*ſtraße*", true},
        {"umlauts upper", "*ÄÖÜ*", true},
        {"umlauts lower", "äöü*", true},
        {"umlaut as base letter", "*Grosse*", true},
        {"emoji", "*😀 l*", true},
        {"emoji alone", "*😀*", false},
        {"emoji between runs", "😀*ächeln*", true},
        {"plain", "*547*", true},
        {"whole text", "BC547", true},
        {"case", "bc547", true},
        {"one at start", "_C547", true},
        {"one inside", "*5_7*", false},
        {"one at end", "BC54_", true},
        {"any at start", "%547", true},
        {"percent inside", "*x%z*", false},
        {"underscore as data", "*a_b_c*", false},
        {"percent as data", "*100%", true},
        {"runs of two", "*ab*cd*", false},
        {"runs of two and one", "a_c*", false},
        {"three across a blank", "*b c*", true},
        {"blank inside", "ab cd", true},
        {"quotes", "*\"zitiert\"*", true},
        {"single quote", "x'y", true},
        {"kelvin sign", "*50 \u212A*", true},
        {"star alone", "*", false},
        {"one letter", "a*", false},
        {"one character", "_b", false},
        {"empty", "", false},
        {"long pattern", "*" + kLong + "*", true},
        {"long pattern without match", QString(5000, u'q') + "*", true},
        {"long run after wildcards", "_*" + QString(200, u'A') + "*nadel", true},
        {"no match", "*nirgends*", true},
    };
    for (const auto& item : patterns) {
        QTest::addRow("%s, all", item.tag) << item.pattern << kAllFields << item.narrowed;
        QTest::addRow("%s, name", item.tag) << item.pattern << name << item.narrowed;
        QTest::addRow("%s, groups and numbers", item.tag)
            << item.pattern << groupsAndNumbers << item.narrowed;
    }
}

void SearchIndexTest::indexedSearchFindsThePlainSearchsRows() {
    QFETCH(QString, pattern);
    QFETCH(QList<int>, fields);
    QFETCH(bool, narrowed);
    if (!sharedFixture()) {
        sharedFixture() = std::make_unique<IndexFixture>();
    }
    IndexFixture& f = *sharedFixture();
    static const bool planFunction = [&f] {
        if (!ownTable(f.db)) {
            f.folder.exec(kPlanFunction);
        }
        return true;
    }();
    Q_UNUSED(planFunction)
    QVERIFY(f.index().ready());
    QCOMPARE(f.index().narrowing(likePattern(pattern, LikeSigns::Wildcards), fields).has_value(),
             narrowed);
    QCOMPARE(search(f.db, pattern, fields, &f.index()), search(f.db, pattern, fields, nullptr));
    if (narrowed && !ownTable(f.db)) {
        const QString plan = searchPlan(f.db, pattern, fields, f.index());
        QVERIFY2(plan.contains("artikel_search"), qPrintable(plan));
    }
}

void SearchIndexTest::ownChangesLeaveNothingToMend() {
    IndexFixture f;
    if (!ownTable(f.db)) {
        QSKIP("the server keeps its index itself");
    }
    // Statements of this connection, and the catalog's own changes of many rows.
    f.db.execute("INSERT INTO artikel (gruppe0, gruppe1, name) VALUES ('Neu', '-', 'Frisch')");
    f.db.execute("UPDATE artikel SET name = 'Umbenannt', bauform = 'SOT' WHERE id = 1");
    f.db.execute("UPDATE artikel SET bestand = bestand + 1");
    f.db.execute("DELETE FROM artikel WHERE id = 2");
    int lagerort = 0;
    while (qstrcmp(EditableFields.at(std::size_t(lagerort)).column, "lagerort") != 0) {
        ++lagerort;
    }
    f.catalog.setField({CoveredNode{std::nullopt, {"Passiv"}}}, lagerort, "Regal Ü", false);
    f.catalog.setField({CoveredNode{std::nullopt, {"Halbleiter"}}}, 1, "Ebene", true);
    f.catalog.deleteCovered({CoveredNode{std::nullopt, {"Rest"}}});
    // The bulk changes (three articles) and the import (two) leave their rows to the pass, named
    // in their own transactions; the search finds them meanwhile, and the pass takes them off the
    // list as it indexes them.
    NoProgress progress;
    runImport(f.catalog, {"Importiert Eins;1;", "Importiert Zwei;2;"},
              ImportSettings{u';', {"name", "bestand"}, "Neu"}, progress);
    QCOMPARE(f.db.select("SELECT sum(last_id - first_id + 1) FROM article_search_pending")
                 .rows.front()
                 .front()
                 .toInt(),
             5);
    QCOMPARE(search(f.db, "*importiert*", {SearchName}, &f.index()).size(), 2);
    QCOMPARE(search(f.db, "*regal ü*", kAllFields, &f.index()), QList<qint32>({4, 5}));
    QCOMPARE(search(f.db, "*passiv*", kAllFields, &f.index()), QList<qint32>({4, 5}));
    settle(f.catalog);
    QVERIFY(f.index().ready());
    QCOMPARE(f.db.select("SELECT count(*) FROM article_search_pending").rows.front().front(), 0);

    Database other;
    f.folder.openDatabase(other);
    const std::atomic<bool> stop = false;
    QCOMPARE(SearchIndex::checkAndMend(other, stop), std::optional<int>(0));
    QCOMPARE(search(f.db, "*regal ü*", kAllFields, &f.index()), QList<qint32>({4, 5}));
    QCOMPARE(search(f.db, "*ebene*", {SearchGroups}, &f.index()), QList<qint32>({1}));
    QCOMPARE(search(f.db, "*importiert*", {SearchName}, &f.index()).size(), 2);
}

void SearchIndexTest::rowsLeftForThePassAreCandidates() {
    IndexFixture f;
    if (!ownTable(f.db)) {
        QSKIP("the server keeps its index itself");
    }
    // Rows of this connection that the index does not hold yet, as an import leaves them in the
    // file before the pass has run (the pass itself is not asked for here).
    {
        const SearchIndex::DeferredInserts deferred(f.catalog.searchIndex());
        f.db.execute("INSERT INTO artikel (id, gruppe0, gruppe1, name) VALUES (20, 'Neu', '-', "
                     "'Nachzügler'), (21, 'Neu', '-', 'Nachzügler 2')");
    }
    f.db.execute("INSERT INTO article_search_pending (first_id, last_id) VALUES (20, 21)");
    QVERIFY(f.index().ready());
    QVERIFY(f.index().narrowing("%nachzügler%", kAllFields));
    QCOMPARE(search(f.db, "*NACHZÜGLER*", kAllFields, &f.index()), QList<qint32>({20, 21}));
    QCOMPARE(search(f.db, "*BC547*", {SearchName}, &f.index()), QList<qint32>({1, 2}));
}

void SearchIndexTest::scatteredRowsLeftForThePassAreIndexedByTheWindow() {
    IndexFixture f;
    if (!ownTable(f.db)) {
        QSKIP("the server keeps its index itself");
    }
    // Every other id from 1000 to 1400 left for the pass one range each, as a bulk change over
    // scattered articles leaves them, a range overlapping them that also names a row gone from
    // artikel whose index row is stale, and a row far beyond the first window of ids.
    {
        const SearchIndex::DeferredInserts deferred(f.catalog.searchIndex());
        f.db.execute("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 2 FROM n WHERE i < "
                     "1400) INSERT INTO artikel (id, gruppe0, gruppe1, name) SELECT i, 'Neu', '-', "
                     "'Streuung ' || i FROM n");
        f.db.execute("INSERT INTO artikel (id, gruppe0, gruppe1, name) VALUES (25000, 'Neu', '-', "
                     "'Streuung fern')");
    }
    f.db.execute("INSERT INTO article_search (rowid, name) VALUES (1201, 'streuung alt')");
    f.db.execute("INSERT INTO article_search_pending (first_id, last_id) SELECT id, id FROM "
                 "artikel WHERE id >= 1000 UNION ALL VALUES (1100, 1300)");

    Database other;
    f.folder.openDatabase(other);
    const std::atomic<bool> stop = false;
    std::atomic<int> commits = 0;
    QCOMPARE(SearchIndex::checkAndMend(other, stop, &commits), std::optional<int>(0));
    // A commit for the window of ids the 202 ranges lie in and one for the far row.
    QCOMPARE(commits.load(), 2);
    QCOMPARE(f.db.select("SELECT count(*) FROM article_search_pending").rows.front().front(), 0);
    const QueryResult indexed =
        f.db.select("SELECT count(*), min(rowid), max(rowid) FROM article_search WHERE name MATCH "
                    "'\"streuung\"'");
    QCOMPARE(indexed.rows.front(), QVariantList({qint64(202), qint64(1000), qint64(25000)}));
}

void SearchIndexTest::foreignChangeIsMendedBeforeTheIndexNarrowsAgain_data() {
    QTest::addColumn<bool>("journal");
    QTest::newRow("named by the journal") << true;
    QTest::newRow("without journal") << false;
}

void SearchIndexTest::foreignChangeIsMendedBeforeTheIndexNarrowsAgain() {
    QFETCH(bool, journal);
    IndexFixture f;
    // Another connection, without the program's triggers: a copy that keeps no index, writing
    // the journal as this program does (in the change's transaction, counted in the tally), or
    // sqlite3 by hand.
    const QStringList statements{
        "UPDATE artikel SET name = 'Anderswo' WHERE id = 1",
        "INSERT INTO artikel (id, gruppe0, gruppe1, name) VALUES (40, 'X', '-', 'Anderswo 2')",
        "DELETE FROM artikel WHERE id = 3"};
    if (journal) {
        Database other;
        f.folder.openDatabase(other);
        openJournal(other, "alt");
        Transaction transaction(other);
        JournalWriter writer(other, JournalKind::Changed);
        for (const QString& statement : statements) {
            other.execute(statement);
        }
        for (const qint64 id : {1, 40, 3}) {
            JournalEntry entry;
            entry.articleId = id;
            writer.add(entry);
        }
        transaction.commit();
    } else {
        for (const QString& statement : statements) {
            f.folder.exec(statement);
        }
    }
    f.catalog.checkForeignChanges();
    const QList<qint32> found{1, 40};
    QCOMPARE(search(f.db, "*anderswo*", kAllFields, &f.index()), found);
    QCOMPARE(search(f.db, "*BC547*", {SearchName}, &f.index()), QList<qint32>({2}));
    QCOMPARE(search(f.db, "*straße*", kAllFields, &f.index()), QList<qint32>());
    // Named articles are mended at once; otherwise the pass mends them in the background, and
    // the results above came from the plain search unless it was through already.
    if (journal || !ownTable(f.db)) {
        QVERIFY(f.index().ready());
    }
    settle(f.catalog);
    QVERIFY(f.index().ready());
    QCOMPARE(search(f.db, "*anderswo*", kAllFields, &f.index()), found);
    QCOMPARE(search(f.db, "*straße*", kAllFields, &f.index()), QList<qint32>());
}

void SearchIndexTest::handEditAmongJournaledChangesIsFound_data() {
    QTest::addColumn<bool>("handEdit");
    QTest::newRow("journaled change alone") << false;
    QTest::newRow("hand edit beside it") << true;
}

// Another copy of the program writes the journal; in the same interval a hand edit (sqlite3, an
// older copy) changes another article and writes none. The entries read must not hide it.
void SearchIndexTest::handEditAmongJournaledChangesIsFound() {
    QFETCH(bool, handEdit);
    IndexFixture f;
    Database otherDb;
    f.folder.openDatabase(otherDb);
    openJournal(otherDb, "other@there");
    Catalog other(otherDb);
    other.start();
    QSignalSpy changes(&f.catalog, &Catalog::changed);
    QCOMPARE(other.book(1, 2, StockDirection::Out), BookingOutcome::Booked);
    if (handEdit) {
        f.folder.exec("UPDATE artikel SET name = 'Handarbeit' WHERE id = 2");
    }
    // On the server the check learns of the journal write by notification.
    QTRY_VERIFY([&] {
        f.catalog.checkForeignChanges();
        return !changes.isEmpty();
    }());
    const CatalogChange change = changes.last().at(0).value<CatalogChange>();
    QVERIFY(change.covers(1));
    QCOMPARE(search(f.db, "*handarbeit*", kAllFields, &f.index()),
             handEdit ? QList<qint32>({2}) : QList<qint32>());
    if (ownTable(f.db)) {
        // The window reads everything again where something undescribed came in; only the
        // named article where the journal describes every commit.
        QCOMPARE(change.all, handEdit);
        settle(f.catalog);
        QVERIFY(f.index().ready());
        QCOMPARE(search(f.db, "*handarbeit*", kAllFields, &f.index()),
                 handEdit ? QList<qint32>({2}) : QList<qint32>());
    }
}

// On the server the journal's notifications name what copies keeping it wrote; the server's
// statistics, which reach it a moment after each commit, tell of rows no such copy counted.
void SearchIndexTest::handEditOnTheServerIsFoundOnceItsStatisticsArrive() {
    QFETCH(bool, handEdit);
    IndexFixture f;
    if (ownTable(f.db)) {
        QSKIP("The file's change counter tells at once (handEditAmongJournaledChangesIsFound).");
    }
    const auto counted = [&f] {
        return tupleTally(f.db).value().first;
    };
    const auto sendStatistics = [](Database& db) {
        db.select("SELECT pg_stat_force_next_flush()");
    };
    // What made the fixture's rows reached the server's count before the check started from it.
    f.folder.exec("SELECT pg_stat_force_next_flush()");
    const qint64 made =
        f.db.select("SELECT count(*) FROM artikel").rows.front().front().toLongLong();
    QTRY_VERIFY(counted() >= made);
    f.catalog.refreshAll();
    const qint64 before = counted();

    Database otherDb;
    f.folder.openDatabase(otherDb);
    openJournal(otherDb, "other@there");
    Catalog other(otherDb);
    other.start();
    QSignalSpy changes(&f.catalog, &Catalog::changed);
    QCOMPARE(other.book(1, 2, StockDirection::Out), BookingOutcome::Booked);
    sendStatistics(otherDb);
    // This copy's own booking is counted as well.
    QCOMPARE(f.catalog.book(3, 1, StockDirection::In), BookingOutcome::Booked);
    sendStatistics(f.db);
    if (handEdit) {
        f.folder.exec("UPDATE artikel SET name = 'Handarbeit' WHERE id = 2");
        f.folder.exec("SELECT pg_stat_force_next_flush()");
    }
    QTRY_VERIFY(counted() >= before + (handEdit ? 3 : 2));
    bool everything = false;
    bool named = false;
    // The other copy's notification comes through the event loop.
    QTRY_VERIFY([&] {
        f.catalog.checkForeignChanges();
        for (const QList<QVariant>& signal : changes) {
            const CatalogChange change = signal.at(0).value<CatalogChange>();
            everything = everything || change.all;
            named = named || change.ids.contains(1);
        }
        return named || everything;
    }());
    QCOMPARE(everything, handEdit);
}

void SearchIndexTest::indexThatDiffersAtTheStartIsMended() {
    ProgramFolder folder;
    folder.createDatabase(kHostileRows);
    QList<qint32> plain;
    {
        Database db;
        folder.openDatabase(db);
        if (!ownTable(db)) {
            QSKIP("the server keeps its index itself");
        }
        Catalog catalog(db);
        catalog.start();
        settle(catalog);
        plain = search(db, "*a*", kAllFields, nullptr);
    }
    // Built once, then changed behind the program's back: a row lost, a row altered, one too many.
    folder.exec("DELETE FROM article_search WHERE rowid = 4");
    folder.exec("UPDATE article_search SET name = 'zzz' WHERE rowid = 1");
    folder.exec("INSERT INTO article_search (rowid, name) VALUES (99, 'überzählig')");
    Database db;
    folder.openDatabase(db);
    Catalog catalog(db);
    catalog.start();
    settle(catalog);
    QVERIFY(catalog.searchIndex().ready());
    QCOMPARE(search(db, "*äöü*", kAllFields, &catalog.searchIndex()), QList<qint32>({4}));
    QCOMPARE(search(db, "*BC547*", {SearchName}, &catalog.searchIndex()), QList<qint32>({1, 2}));
    QCOMPARE(search(db, "*überzählig*", kAllFields, &catalog.searchIndex()), QList<qint32>());
    QCOMPARE(search(db, "*a*", kAllFields, &catalog.searchIndex()), plain);
}

void SearchIndexTest::missingServerIndexIsMade() {
    ProgramFolder folder;
    folder.createDatabase(kHostileRows);
    Database db;
    folder.openDatabase(db);
    if (ownTable(db)) {
        QSKIP("SQLite's index is a table of the program's own");
    }
    // A database made before the index, or by a role that could not make it then.
    folder.exec("DROP INDEX artikel_search");
    Catalog catalog(db);
    catalog.start();
    QVERIFY(!catalog.searchIndex().narrowing("%BC547%", {SearchName}));
    settle(catalog);
    QVERIFY(catalog.searchIndex().ready());
    QCOMPARE(folder
                 .scalar("SELECT count(*) FROM pg_index WHERE indexrelid = "
                         "to_regclass('artikel_search') AND indisvalid")
                 .toLongLong(),
             1);
    QCOMPARE(search(db, "*bc547*", {SearchName}, &catalog.searchIndex()), QList<qint32>({1, 2}));
    folder.exec(kPlanFunction);
    const QString plan = searchPlan(db, "*bc547*", kAllFields, catalog.searchIndex());
    QVERIFY2(plan.contains("artikel_search"), qPrintable(plan));
}

QTEST_GUILESS_MAIN(SearchIndexTest)
#include "search_index_test.moc"
