// Parts lists against the stock, without a window: matching a line by order number, else by value
// and package, with the conflicts among them; what N boards need and how many the stock allows;
// keeping a project, reading it again and what changed; the picks; the tables' absence; the
// search's value option; and the article key a schematic's symbols carry.
#include "core/catalog/article_lists.h"
#include "core/catalog/catalog.h"
#include "core/catalog/parts_matching.h"
#include "core/parts/electronic_value.h"
#include "core/projects/project_plan.h"
#include "core/projects/projects.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "tests/support/fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, beschreibung, lagerort, bauform, bestand, minimum, bestellnummer0, bestellnummer1, "
    "bestellnummer2) VALUES "
    "(1, 'R', '-', '-', '-', '-', '-', '-', 'R 4k7', 'Dickschicht 1 %', 'A1', '0805', 100, 0, "
    "NULL, 'RC0805-4K7', NULL), "
    "(2, 'R', '-', '-', '-', '-', '-', '-', 'Widerstand', '4,7 kΩ 5%', 'A2', '0805', 30, 0, "
    "NULL, NULL, NULL), "
    "(3, 'R', '-', '-', '-', '-', '-', '-', 'R 10k', NULL, 'A3', '0603', 7, 0, NULL, NULL, NULL), "
    "(4, 'IC', '-', '-', '-', '-', '-', '-', 'Timer', 'NE555', 'B1', 'DIP-8', 3, 0, 'NE 555P', "
    "NULL, NULL), "
    "(5, 'C', '-', '-', '-', '-', '-', '-', 'C 10 µF', 'Keramik', 'C1', '0805', 50, 0, NULL, NULL, "
    "NULL), "
    "(6, 'R', '-', '-', '-', '-', '-', '-', 'R 1M', NULL, 'A4', '0805', 9, 0, NULL, NULL, NULL), "
    "(7, 'T', '-', '-', '-', '-', '-', '-', 'BC547B NPN', NULL, 'D1', 'to-92', 12, 0, NULL, NULL, "
    "NULL), "
    "(8, 'L', '-', '-', '-', '-', '-', '-', 'LED rot', 'grün leuchtend', 'E1', '0805', 5, 0, NULL, "
    "NULL, NULL)");

// Each test builds its own Fixture: the database is first created with kFixture's rows and then
// opened into db, so every test starts from the same eight articles and no projects.
struct Fixture {
    Fixture() {
        folder.createDatabase(kFixture);
        folder.openDatabase(db);
    }
    ProgramFolder folder;
    Database db;
};

// Builds one parts line. refs is split on commas, so "R1,R2" gives two references and an empty
// string gives a single empty reference; quantity defaults to one and fields to none.
PartsLine line(const QString& refs, const QString& value, const QString& footprint,
               int quantity = 1, const QMap<QString, QString>& fields = {}) {
    PartsLine part;
    part.references = refs.split(u',');
    part.value = value;
    part.footprint = footprint;
    part.quantity = quantity;
    part.fields = fields;
    return part;
}

// Sorts a copy, so candidate lists compare equal whatever order the matching returns them in.
QList<qint32> ids(const QList<qint32>& list) {
    QList<qint32> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Wraps lines as a KiCad BOM CSV list at path; the reopening test saves twice with one path and
// gets one project back.
PartsList partsList(const QString& path, const QList<PartsLine>& lines) {
    PartsList list;
    list.path = path;
    list.form = PartsListForm::KicadBomCsv;
    list.lines = lines;
    return list;
}

} // namespace

class ProjectsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lineMatchesByTheRules_data();
    void lineMatchesByTheRules();
    void planCountsSharedArticlesOnceAndBoardsByTheScarcest();
    void planLeavesMarkedLinesOutAndPicksChoose();
    void shortagesGoToTheSuppliersAndTheListWithoutNumber();
    void reopeningUpdatesTheProjectAndKeepsPicks();
    void missingTablesAreCreatedAndAReadOnlyDatabaseSaysSo();
    void linesKeepTheirSymbolAlsoInATableOfAnOlderCopy();
    void valueSearchFindsOtherSpellingsOnlyWhenAsked_data();
    void valueSearchFindsOtherSpellingsOnlyWhenAsked();
    void aValueHeldByTensOfThousandsIsFound();
    void schematicKeyMatchesBeforeEveryOtherRule();
};

void ProjectsTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

// Each row gives a parts line, the rule it must match by as an int, and the sorted ids it must
// offer as candidates.
void ProjectsTest::lineMatchesByTheRules_data() {
    QTest::addColumn<PartsLine>("part");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QList<qint32>>("candidates");
    const auto rule = [](MatchRule r) {
        return int(r);
    };
    // 'ne555p' equals article 4's 'NE 555P' once case and blanks are ignored. Its SOIC-8 footprint
    // would never fit DIP-8, so the order number is settled without looking at the package.
    QTest::newRow("order number, case and blanks aside, before the package")
        << line("U1", "NE555", "Package_SO:SOIC-8", 1, {{"MPN", "ne555p"}})
        << rule(MatchRule::OrderNumber) << QList<qint32>{4};
    // 'rc0805 - 4k7' is article 1's second order number with other case and blanks. The value 10k
    // in 0603 alone would point to article 3, yet the number wins.
    QTest::newRow("LCSC field against the second order number")
        << line("R1", "10k", "Resistor_SMD:R_0603_1608Metric", 1, {{"LCSC", "rc0805 - 4k7"}})
        << rule(MatchRule::OrderNumber) << QList<qint32>{1};
    // An MPN that no article carries does not end the search: 10k in 0603 still finds article 3 by
    // value and package.
    QTest::newRow("an unknown number falls back to value and package")
        << line("R1", "10k", "Resistor_SMD:R_0603_1608Metric", 1, {{"MPN", "XYZ"}})
        << rule(MatchRule::ValuePackage) << QList<qint32>{3};
    // '4.7k' agrees with 'R 4k7' in the name of article 1 and with '4,7 kΩ' in the description of
    // article 2, both 0805, so neither is chosen over the other.
    QTest::newRow("two spellings of one value: both are candidates")
        << line("R2", "4.7k", "Resistor_SMD:R_0805_2012Metric") << rule(MatchRule::ValuePackage)
        << QList<qint32>{1, 2};
    // The 1% agrees with article 1's 'Dickschicht 1 %' but not with the 5% of article 2, so only
    // article 1 is left.
    QTest::newRow("the tolerance where both give one")
        << line("R2", "4k7 1%", "Resistor_SMD:R_0805_2012Metric") << rule(MatchRule::ValuePackage)
        << QList<qint32>{1};
    // 10k is stocked only as 0603; an 0805 footprint finds nothing.
    QTest::newRow("another package is no match")
        << line("R3", "10k", "Resistor_SMD:R_0805_2012Metric") << rule(MatchRule::None)
        << QList<qint32>{};
    // A lower-case m reads as milli, so '1m' must not reach article 6's 'R 1M'.
    QTest::newRow("milli is not mega") << line("R4", "1m", "Resistor_SMD:R_0805_2012Metric")
                                       << rule(MatchRule::None) << QList<qint32>{};
    // A bare 10 has no unit; article 5 is 0805 too, but its 10 µF must not count.
    QTest::newRow("10 alone is not the 10 of 10 µF")
        << line("R5", "10", "Resistor_SMD:R_0805_2012Metric") << rule(MatchRule::None)
        << QList<qint32>{};
    // Article 7's Bauform 'to-92' fits the footprint TO-92_Inline despite the case, and 'bc547b'
    // is a whole word of its name.
    QTest::newRow("a part name as a word, the package in any case")
        << line("Q1", "bc547b", "Package_TO_SOT_THT:TO-92_Inline") << rule(MatchRule::ValuePackage)
        << QList<qint32>{7};
    QTest::newRow("a text of several words as a whole")
        << line("D1", "LED rot", "LED_SMD:LED_0805_2012Metric") << rule(MatchRule::ValuePackage)
        << QList<qint32>{8};
    // 'LED' is in article 8's name and 'grün' only in its description; words found apart do not
    // make a match.
    QTest::newRow("its words apart are no match")
        << line("D2", "LED grün", "LED_SMD:LED_0805_2012Metric") << rule(MatchRule::None)
        << QList<qint32>{};
    QTest::newRow("no footprint: nothing to compare the Bauform with")
        << line("R6", "10k", "") << rule(MatchRule::None) << QList<qint32>{};
}

void ProjectsTest::lineMatchesByTheRules() {
    QFETCH(PartsLine, part);
    QFETCH(int, rule);
    QFETCH(QList<qint32>, candidates);
    Fixture f;
    // Twice: a second line of the same package and value finds what the first found.
    const PartsMatching matching = matchParts(f.db, {part, part});
    QCOMPARE(matching.lines.size(), 2);
    // Both copies of the line must carry the same rule and the same candidates.
    for (const LineMatch& match : matching.lines) {
        QCOMPARE(int(match.rule), rule);
        QCOMPARE(ids(match.candidates), candidates);
    }
    // matching.articles holds each candidate by id, so later steps can read an article without
    // another query.
    for (const qint32 id : candidates) {
        QVERIFY(matching.articles.contains(id));
    }
}

void ProjectsTest::planCountsSharedArticlesOnceAndBoardsByTheScarcest() {
    Fixture f;
    // Two lines of one article (10k, stock 7) and a timer (stock 3).
    const QList<PartsLine> lines{
        line("R1,R2", "10k", "Resistor_SMD:R_0603_1608Metric", 2),
        line("R9", "10K", "Resistor_SMD:R_0603_1608Metric", 1, {{"Hersteller", "Yageo"}}),
        line("U1", "NE555", "Package_DIP:DIP-8_W7.62mm", 1)};
    const PartsMatching matching = matchParts(f.db, lines);
    // No picks and one board: both 10k lines resolve to article 3, needing 2 + 1 = 3 of its 7, and
    // the timer needs 1 of 3. The scarcest gives min(7 / 3, 3 / 1) = 2.
    ProjectPlan plan = planProject(lines, matching, {}, 1);
    QCOMPARE(plan.buildable, 2); // 7 / (2 + 1)
    // Three boards: row 0 needs 2 × 3 = 6 of 7, leaving 1, so row 1, needing 3, misses 2; the
    // timer needs 3 of its 3.
    plan = planProject(lines, matching, {}, 3);
    QCOMPARE(plan.rows[0].needed, 6);
    QCOMPARE(plan.rows[0].missing, 0);
    QCOMPARE(plan.rows[1].missing, 2); // only 1 of 7 left after the first line
    QCOMPARE(plan.rows[2].missing, 0);
    // Booking merges rows of one article: article 3 goes down by 6 + 3 = 9 and article 4 by 3,
    // giving two batch lines, not three.
    const std::vector<BatchLine> booked = buildLines(plan);
    QCOMPARE(booked.size(), std::size_t(2));
    QCOMPARE(booked[0].id, 3);
    QCOMPARE(booked[0].change, -9);
    QCOMPARE(booked[1].id, 4);
    QCOMPARE(booked[1].change, -3);
    // Three rows are built, holding 6 + 3 + 3 = 12 parts.
    QCOMPARE(builtRowCount(plan), 3);
    QCOMPARE(builtPartCount(plan), 12);
}

void ProjectsTest::planLeavesMarkedLinesOutAndPicksChoose() {
    Fixture f;
    const QList<PartsLine> lines{line("R1", "4k7", "Resistor_SMD:R_0805_2012Metric", 1),
                                 line("J1", "Conn_01x02", "Connector:JST_XH", 1)};
    const PartsMatching matching = matchParts(f.db, lines, {2});
    // Two candidates and a line without article: nothing can be built.
    ProjectPlan plan = planProject(lines, matching, {}, 1);
    // Without a pick the two 0805 4k7 articles leave row 0 with no article.
    QVERIFY(!plan.rows[0].article);
    QCOMPARE(plan.buildable, 0);
    QCOMPARE(rowsWithoutArticle(plan).size(), 2);

    QHash<QString, ProjectPick> picks;
    // Picks are keyed by pickKey of the line. The first chooses article 2 (stock 30); the second
    // marks J1 as not taken from stock and names no article.
    picks.insert(pickKey(lines[0]), ProjectPick{2, false});
    picks.insert(pickKey(lines[1]), ProjectPick{std::nullopt, true});
    plan = planProject(lines, matching, picks, 1);
    QCOMPARE(plan.rows[0].article->id, 2);
    QVERIFY(plan.rows[1].notFromStock);
    // A line marked not from stock has nothing missing and no longer blocks building.
    QCOMPARE(plan.rows[1].missing, 0);
    // Only R1 counts now: one part per board from 30 gives 30 boards.
    QCOMPARE(plan.buildable, 30);
    QVERIFY(rowsWithoutArticle(plan).isEmpty());
    // J1 adds no batch line; only article 2 is booked.
    QCOMPARE(buildLines(plan).size(), std::size_t(1));
    // A pick does not depend on how the value is written, but keeps to its unit.
    QCOMPARE(pickFor(picks, line("R7", "4,7 kΩ", "Resistor_SMD:R_0805_2012Metric")).articleId,
             std::optional<qint32>(2));
    QCOMPARE(pickFor(picks, line("R8", "4,7k", "Resistor_SMD:R_0805_2012Metric")).articleId,
             std::optional<qint32>(2));
    QHash<QString, ProjectPick> capacitor;
    capacitor.insert(pickKey(line("C1", "22uF", "Generic:0805")), ProjectPick{5, false});
    // 22uH is another unit than 22uF, so the capacitor's pick is not found for it.
    QVERIFY(!pickFor(capacitor, line("L1", "22uH", "Generic:0805")).articleId);
    QCOMPARE(pickFor(capacitor, line("C2", "22µF", "Generic:0805")).articleId,
             std::optional<qint32>(5));
    // '22u' without the F finds the 22uF pick, the same as '22µF'.
    QCOMPARE(pickFor(capacitor, line("C3", "22u", "Generic:0805")).articleId,
             std::optional<qint32>(5));
    // The footprint is part of the key: the same value in 1206 has no pick.
    QVERIFY(!pickFor(capacitor, line("C4", "22uF", "Generic:1206")).articleId);
}

void ProjectsTest::shortagesGoToTheSuppliersAndTheListWithoutNumber() {
    Fixture f;
    const QList<PartsLine> lines{
        line("R1", "4k7", "Resistor_SMD:R_0805_2012Metric", 60),
        line("R2", "1M", "Resistor_SMD:R_0805_2012Metric", 1),
        line("U2", "LM358", "Package_SO:SOIC-8_3.9x4.9mm", 2, {{"MPN", "LM358DR"}})};
    const PartsMatching matching = matchParts(f.db, lines);
    QHash<QString, ProjectPick> picks;
    // 4k7 in 0805 has two candidates; the pick takes article 1, the one with an order number.
    picks.insert(pickKey(lines[0]), ProjectPick{1, false});
    const OrderExport order = shortageOrder(planProject(lines, matching, picks, 2));
    // 120 of 100; 2 of 9 are there; two LM358 per board are nowhere.
    QCOMPARE(order.suppliers[0].size(), 0);
    QCOMPARE(order.suppliers[1].size(), 1);
    QCOMPARE(order.suppliers[1][0].orderNumber, QStringLiteral("RC0805-4K7"));
    // Two boards of 60 need 120; with 100 in stock, 20 are ordered.
    QCOMPARE(order.suppliers[1][0].quantity, 20);
    QCOMPARE(order.withoutNumber.size(), 1);
    // The entry without number joins the value, the footprint's package name, the references in
    // parentheses and the MPN.
    QCOMPARE(order.withoutNumber[0].name, QStringLiteral("LM358 SOIC-8 (U2) LM358DR"));
    // Two per board on two boards: 4.
    QCOMPARE(order.withoutNumber[0].quantity, 4);
}

void ProjectsTest::reopeningUpdatesTheProjectAndKeepsPicks() {
    Fixture f;
    Catalog catalog(f.db);
    // An empty string means the project tables are there and writable.
    QCOMPARE(openProjectTables(catalog), QString());
    QSignalSpy told(&catalog, &Catalog::changed);
    const QString path = QStringLiteral("/boards/amp.kicad_sch");
    const QList<PartsLine> first{line("R1,R2", "4k7", "Resistor_SMD:R_0805_2012Metric", 2),
                                 line("R3", "10k", "Resistor_SMD:R_0603_1608Metric", 1),
                                 line("C1", "100n", "Capacitor_SMD:C_0805_2012Metric", 1)};
    const SavedProject saved = saveProject(catalog, QStringLiteral("amp"), partsList(path, first));
    QVERIFY(!saved.existed);
    // Two picks for one key: the second replaces the first, as the reload below shows with article
    // 1.
    storePick(catalog, saved.id, pickKey(first[0]), ProjectPick{2, false});
    storePick(catalog, saved.id, pickKey(first[0]), ProjectPick{1, false});
    storePick(catalog, saved.id, pickKey(first[2]), ProjectPick{std::nullopt, true});
    // Each write is told as a change of the projects, naming no article.
    QCOMPARE(told.size(), 4);
    for (const QList<QVariant>& signal : std::as_const(told)) {
        const auto change = signal.front().value<CatalogChange>();
        QCOMPARE(change.kind, CatalogChange::Projects);
        QVERIFY(change.projects && !change.all && change.ids.isEmpty());
    }

    // 4k7 written another way on one more part, R3 now 22k, C1 gone, a new diode.
    const QList<PartsLine> second{line("R1,R2,R4", "4,7k", "Resistor_SMD:R_0805_2012Metric", 3),
                                  line("R3", "22k", "Resistor_SMD:R_0603_1608Metric", 1),
                                  line("D1", "1N4148", "Diode_SMD:D_SOD-123", 1)};
    const SavedProject again = saveProject(catalog, QStringLiteral("amp"), partsList(path, second));
    QCOMPARE(again.id, saved.id);
    QVERIFY(again.existed);
    // R1, R2, R4 count as the same line changed, not as new, although '4,7k' is written
    // differently from '4k7'; R3 counts as changed for its new value.
    QCOMPARE(again.changes.changed, (QStringList{"R1, R2, R4 (4,7k)", "R3 (22k)"}));
    QCOMPARE(again.changes.added, QStringList{"D1 (1N4148)"});
    QCOMPARE(again.changes.gone, QStringList{"C1 (100n)"});
    // text() lists the new lines first, then the changed ones separated by semicolons, then the
    // gone ones, each group on its own line.
    QCOMPARE(again.changes.text(), QStringLiteral("Neu: D1 (1N4148)\nGeändert: R1, R2, R4 (4,7k); "
                                                  "R3 (22k)\nEntfallen: C1 (100n)"));
    // Identical lists yield no changes.
    QVERIFY(compareLines(second, second).isEmpty());

    const LoadedProject loaded = loadProject(f.db, saved.id);
    QCOMPARE(loaded.name, QStringLiteral("amp"));
    QCOMPARE(loaded.list.lines.size(), 3);
    QCOMPARE(loaded.list.lines[0].references, (QStringList{"R1", "R2", "R4"}));
    QCOMPARE(loaded.list.lines[2].value, QStringLiteral("1N4148"));
    const QHash<QString, ProjectPick> picks = projectPicks(f.db, saved.id);
    // The pick stored under the first list's key is found through the second list's line, because
    // the value's spelling does not change the key.
    QCOMPARE(picks.value(pickKey(second[0])), (ProjectPick{1, false}));
    // A pick outlives its line: C1 is gone, but its mark is kept.
    QCOMPARE(picks.value(pickKey(first[2])), (ProjectPick{std::nullopt, true}));
    // Saving the same project again keeps one stored project, now counting three lines.
    QCOMPARE(storedProjects(f.db).size(), 1);
    QCOMPARE(storedProjects(f.db)[0].lines, 3);
    // An id with no project raises AppError instead of returning an empty project.
    QVERIFY_THROWS_EXCEPTION(AppError, loadProject(f.db, saved.id + 1));
}

void ProjectsTest::missingTablesAreCreatedAndAReadOnlyDatabaseSaysSo() {
    Fixture f;
    for (const char* table : {"projects", "project_lines", "project_picks", "project_builds"}) {
        f.folder.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1StringView(table)));
    }
    QVERIFY(!hasProjectTables(f.db));
    if (!testOnServer()) {
        Database readOnly;
        f.folder.openDatabase(readOnly);
        readOnly.execute(QStringLiteral("PRAGMA query_only = ON"));
        Catalog readOnlyCatalog(readOnly);
        const QString note = openProjectTables(readOnlyCatalog);
        QVERIFY2(note.startsWith(QStringLiteral("Projekte werden nicht gespeichert")),
                 qPrintable(note));
        QVERIFY(!hasProjectTables(readOnly));
    }
    // A writable database gets all four tables back, with no projects in them.
    Catalog catalog(f.db);
    QCOMPARE(openProjectTables(catalog), QString());
    QVERIFY(hasProjectTables(f.db));
    QVERIFY(storedProjects(f.db).isEmpty());
}

// A schematic line's symbol comes back with the saved project. The lines' table of an older copy
// gets the column; until it has it (a read-only file) the lines are read and kept without, and an
// older copy still writes its lines into the completed table.
void ProjectsTest::linesKeepTheirSymbolAlsoInATableOfAnOlderCopy() {
    Fixture f;
    {
        Catalog catalog(f.db);
        QCOMPARE(openProjectTables(catalog), QString());
    }
    // Dropping symbol leaves the lines' table as an older copy keeps it.
    f.folder.exec(QStringLiteral("ALTER TABLE project_lines DROP COLUMN symbol"));
    f.folder.exec(QStringLiteral("INSERT INTO projects (name, path, form, note) VALUES ('alt', "
                                 "'/boards/alt.kicad_sch', 'kicad_sch', '')"));
    // The insert names no symbol column, as an older copy writes; %1 is the line's position.
    const QString olderLine = QStringLiteral(
        "INSERT INTO project_lines (project_id, position, refs, value, footprint, fields, "
        "quantity) SELECT id, %1, 'R9', '1k', 'R:0805', '{}', 1 FROM projects WHERE name = 'alt'");
    f.folder.exec(olderLine.arg(0));
    const qint64 older = storedProjects(f.db).front().id;
    if (!testOnServer()) {
        Database readOnly;
        f.folder.openDatabase(readOnly);
        readOnly.execute(QStringLiteral("PRAGMA query_only = ON"));
        Catalog readOnlyCatalog(readOnly);
        // Unlike missing tables, a missing column is no error: the read-only file keeps its table
        // as it is and its lines still load.
        QCOMPARE(openProjectTables(readOnlyCatalog), QString());
        QVERIFY(!readOnly.hasColumn(QStringLiteral("project_lines"), QStringLiteral("symbol")));
        QCOMPARE(loadProject(readOnly, older).list.lines.front().value, QStringLiteral("1k"));
    }

    // The writable catalog adds the column back before the new project is saved.
    Catalog catalog(f.db);
    QCOMPARE(openProjectTables(catalog), QString());
    PartsLine withSymbol = line("R1", "4k7", "Resistor_SMD:R_0805_2012Metric");
    withSymbol.symbol = QStringLiteral("Device:R");
    const QList<PartsLine> lines{withSymbol, line("J1", "Conn", "")};
    const qint64 id =
        saveProject(catalog, QStringLiteral("amp"), partsList("/boards/amp.kicad_sch", lines)).id;
    const QList<PartsLine> loaded = loadProject(f.db, id).list.lines;
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(loaded[0].symbol, QStringLiteral("Device:R"));
    QCOMPARE(loaded[0].footprint, QStringLiteral("Resistor_SMD:R_0805_2012Metric"));
    // A line saved without a symbol reads back with an empty one.
    QCOMPARE(loaded[1].symbol, QString());

    // The older insert still works against the completed table, and its line comes back with no
    // symbol.
    f.folder.exec(olderLine.arg(1));
    const QList<PartsLine> olderLines = loadProject(f.db, older).list.lines;
    QCOMPARE(olderLines.size(), 2);
    QCOMPARE(olderLines[1].symbol, QString());
}

// plain is what the search finds without the value option, withValues what it finds with it; both
// are sorted ids.
void ProjectsTest::valueSearchFindsOtherSpellingsOnlyWhenAsked_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QList<qint32>>("plain");
    QTest::addColumn<QList<qint32>>("withValues");
    const QList<int> nameAndText{SearchName, SearchDescription};
    // '4700' is in no text, but as a value it equals 4k7: article 1 through its name, article 2
    // through its description.
    QTest::newRow("4k7 in name and description")
        << "4700" << nameAndText << QList<qint32>{} << QList<qint32>{1, 2};
    // Only the name is searched, so article 2, whose value is in its description, stays out.
    QTest::newRow("only where the field is chosen")
        << "4,7k" << QList<int>{SearchName} << QList<qint32>{} << QList<qint32>{1};
    QTest::newRow("the plain search still finds its own")
        << "R 10k" << nameAndText << QList<qint32>{3} << QList<qint32>{3};
    // As in matching, a bare 10 does not find 10 µF.
    QTest::newRow("10 µF is not 10") << "10" << nameAndText << QList<qint32>{} << QList<qint32>{};
    // The wildcard pattern finds article 1's name by plain text; with values on, it is not read as
    // a value, so article 2 is not added.
    QTest::newRow("a wildcard pattern is no value")
        << "*4k7*" << nameAndText << QList<qint32>{1} << QList<qint32>{1};
}

void ProjectsTest::valueSearchFindsOtherSpellingsOnlyWhenAsked() {
    QFETCH(QString, pattern);
    QFETCH(QList<int>, fields);
    QFETCH(QList<qint32>, plain);
    QFETCH(QList<qint32>, withValues);
    Fixture f;
    const auto found = [&](bool values) {
        QList<qint32> result;
        // The article id is taken from the last column of each row that readList returns.
        for (const QVariantList& row :
             readList(f.db, searchList(f.db, pattern, fields, values)).rows) {
            result << qint32(row.last().toInt());
        }
        return ids(result);
    };
    QCOMPARE(found(false), plain);
    QCOMPARE(found(true), withValues);
}

void ProjectsTest::aValueHeldByTensOfThousandsIsFound() {
    // More articles than an engine takes bound values in one statement.
    Fixture f;
    // A recursive query adds 70000 articles, all named 'R 1,0 kΩ', which equals 1k as a value but
    // not as text.
    f.folder.exec("INSERT INTO artikel (gruppe0, gruppe1, name) WITH RECURSIVE n(i) AS "
                  "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
                  "SELECT 'Massen', '-', 'R 1,0 kΩ' FROM n");
    const qsizetype plain = readList(f.db, searchList(f.db, "1k", {SearchName}, false)).rows.size();
    const qsizetype withValues =
        readList(f.db, searchList(f.db, "1k", {SearchName}, true)).rows.size();
    // Only those rows separate the two searches, so the difference must be exactly 70000.
    QCOMPARE(withValues - plain, 70000);
}

void ProjectsTest::schematicKeyMatchesBeforeEveryOtherRule() {
    Fixture f;
    // A KiCad 6 schematic whose symbols came from the program's library: the key names the
    // article even where the order number or the value would name others.
    const auto placed = [](const char* uuid, const char* value, const char* footprint,
                           const QByteArray& more) {
        // Builds one placed symbol with a uuid, Reference, Value and Footprint, followed by any
        // extra properties.
        return QByteArray("  (symbol (lib_id \"Regalwart:x\") (at 0 0 0) (unit 1) (in_bom yes) "
                          "(on_board yes) (uuid ") +
               uuid + ")\n    (property \"Reference\" \"X?\" (at 0 0 0))\n    (property " +
               "\"Value\" \"" + value + "\" (at 0 0 0))\n    (property \"Footprint\" \"" +
               footprint + "\" (at 0 0 0))\n" + more + "  )\n";
    };
    // key2 names article 2 on a 4k7 in 0805 that would otherwise offer articles 1 and 2.
    const QByteArray key2 = "    (property \"Regalwart-ID\" \"2\" (at 0 0 0))\n";
    // key99 names an id that no article has, next to an MPN that article 4 carries.
    const QByteArray key99 = "    (property \"Regalwart-ID\" \"99\" (at 0 0 0))\n"
                             "    (property \"MPN\" \"NE 555P\" (at 0 0 0))\n";
    // The symbol instances map each uuid path to its reference: s1 to R1, s2 to R2, s3 to U1.
    const QByteArray text =
        "(kicad_sch (version 20211123) (generator eeschema)\n  (uuid 0000-root)\n"
        "  (lib_symbols)\n" +
        placed("s1", "4k7", "Resistor_SMD:R_0805_2012Metric", key2) +
        placed("s2", "4k7", "Resistor_SMD:R_0805_2012Metric", {}) +
        placed("s3", "NE555", "Package_DIP:DIP-8", key99) +
        "  (symbol_instances\n"
        "    (path \"/s1\" (reference \"R1\") (unit 1))\n"
        "    (path \"/s2\" (reference \"R2\") (unit 1))\n"
        "    (path \"/s3\" (reference \"U1\") (unit 1)))\n)\n";
    QTemporaryDir dir;
    QFile file(dir.filePath("board.kicad_sch"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    const PartsList list = readPartsList(file.fileName());
    QCOMPARE(list.lines.size(), 3); // the keyed R1 is not merged with R2
    const PartsMatching matching = matchParts(f.db, list.lines);
    // matching.lines follows the order of list.lines, so the joined references label each result.
    QHash<QString, LineMatch> byReference;
    for (qsizetype i = 0; i < list.lines.size(); ++i) {
        byReference.insert(list.lines[i].references.join(u','), matching.lines[i]);
    }
    // The key settles R1 on article 2 alone, before value and package are looked at.
    QCOMPARE(byReference["R1"].rule, MatchRule::ArticleKey);
    QCOMPARE(byReference["R1"].candidates, QList<qint32>{2});
    QCOMPARE(matching.articles.value(2).name, QStringLiteral("Widerstand"));
    // R2 has no key and falls back to value and package, finding both 4k7 articles.
    QCOMPARE(byReference["R2"].rule, MatchRule::ValuePackage);
    QCOMPARE(ids(byReference["R2"].candidates), (QList<qint32>{1, 2}));
    // The key of an article that is gone: missing, though the order number would match another.
    QCOMPARE(byReference["U1"].rule, MatchRule::None);
    QVERIFY(byReference["U1"].candidates.isEmpty());
    // missingKey keeps the key's text so the gone article can be named.
    QCOMPARE(byReference["U1"].missingKey, QStringLiteral("99"));
}

QTEST_GUILESS_MAIN(ProjectsTest)
#include "projects_test.moc"
