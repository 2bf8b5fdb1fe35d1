// The journal without a window, on a real database of either engine: every kind of change writes
// exactly its entries in the change's own transaction, undo restores each kind and refuses what
// another workstation changed meanwhile, and the history reads, filters and exports the entries.
#include "core/catalog/article_record.h"
#include "core/catalog/bulk_update.h"
#include "core/catalog/catalog.h"
#include "core/catalog/deletion.h"
#include "core/catalog/group_path.h"
#include "core/catalog/history_query.h"
#include "core/catalog/journal.h"
#include "core/catalog/stock_booking.h"
#include "core/catalog/undo.h"
#include "core/import/csv_import.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "tests/support/fixture.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <stdexcept>

namespace {

// Three articles seeded into every fixture database, with ids 1 to 3 and unused group levels
// filled with '-'. The expected entries elsewhere trace from these values. For example, booking 3
// out of article 1 takes its stock of 40 to 37, and booking 5 into article 3 takes 2 to 7. Article
// 3 holds only 2, so booking out 3 of it is refused as a shortage.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, lagerort, bestand, minimum) VALUES "
    "(1, 'Widerstände', 'SMD', '-', '-', '-', '-', '-', 'R 4k7', 'Fach 2', 40, 50), "
    "(2, 'Widerstände', '-', '-', '-', '-', '-', '-', 'R 10k', 'Fach 3', 5, 1), "
    "(3, 'ICs', 'Timer', '-', '-', '-', '-', '-', 'NE555', 'Fach 9', 2, 10)");

// The journal's columns and indexes as the engine describes them, to compare two databases.
QStringList journalDefinitions(const ProgramFolder& folder) {
    Database db;
    folder.openDatabase(db);
    // On the server, the column descriptions and the index definitions are merged into one sorted
    // list. On SQLite, the stored definition text of the table and its indexes is used. The two
    // results are compared as plain strings, so any difference in the wording of a definition
    // counts as a difference.
    const QString sql =
        testOnServer()
            ? QStringLiteral(
                  "SELECT concat_ws(' ', column_name, data_type, column_default, is_nullable, "
                  "is_identity) FROM information_schema.columns WHERE table_schema = "
                  "current_schema() AND table_name = 'journal' UNION ALL SELECT indexdef FROM "
                  "pg_indexes WHERE schemaname = current_schema() AND tablename = 'journal' "
                  "ORDER BY 1")
            : QStringLiteral("SELECT type || ' ' || name || ': ' || sql FROM sqlite_master "
                             "WHERE tbl_name = 'journal' ORDER BY 1");
    QStringList definitions;
    // Only the first column of each row is kept, as one line per column or index.
    for (const QVariantList& row : db.select(sql).rows) {
        definitions << row.at(0).toString();
    }
    return definitions;
}

// Two workstations on the same database. Undo and the list of unfinished imports only reach a
// workstation's own entries, so tests change data from both to see where each one stops.
const QString kHere = QStringLiteral("werkstatt@platz1");
const QString kOther = QStringLiteral("lager@platz2");

// The kinds of change that make() performs. Data rows pick one, and the undo tests pair each kind
// with its expected description.
enum class Change { BookOut, BookIn, Create, Edit, Bulk, Level, Delete, Import };

// Reports nothing. It only satisfies the progress interface an import requires.
class SilentProgress : public ImportProgress {
public:
    void lineStarting(int) override {}
};

// Ends the run after its first batch as a killed process would: no line fails, nothing is undone.
class KilledAfterFirstBatch : public ImportProgress {
public:
    void lineStarting(int) override {}
    // Counts its calls and throws on the second one, so the run goes on after the first call. The
    // test then checks that some, but not all, rows were committed.
    void betweenBatches() override {
        if (++calls_ == 2) {
            throw std::runtime_error("killed");
        }
    }

private:
    int calls_ = 0;
};

// Opens two connections to one freshly seeded database, each with its own workstation. An empty
// string from openJournal means the journal was opened without a note.
struct JournalFixture {
    JournalFixture() {
        // The database must exist before either connection opens it.
        folder.createDatabase(kFixture);
        folder.openDatabase(db);
        QVERIFY(openJournal(db, kHere).isEmpty());
        folder.openDatabase(other);
        QVERIFY(openJournal(other, kOther).isEmpty());
    }
    // Members are destroyed in reverse order, so both connections close before the folder that
    // holds the database goes away.
    ProgramFolder folder;
    Database db;
    Database other;
};

// Created by the create case. The fixture already uses ids 1 to 3, so this article is expected as
// id 4, which the later tests book into and compare against. Minimum is left unset and appears as
// 0 in its entry.
TArtikel newArticle() {
    TArtikel article;
    article.groups = {"ICs", "Timer", "-", "-", "-", "-"};
    article.name = "LM358";
    article.lagerort = "Fach 4";
    article.bestand = 7;
    return article;
}

// The first line of the lines is a heading, and each further line gives name and stock. Imported
// rows land under the group 'Import', with the heading as the next level, as the undo tests'
// expected rows show. The full path is kept for the unfinished-import list, while descriptions and
// entries use only the file name.
void importLines(Database& db, const QStringList& lines, ImportProgress& progress) {
    Catalog catalog(db);
    runImport(catalog, lines,
              ImportSettings{u';', {"name", "bestand"}, "Import", "/daten/teile.csv"}, progress);
}

// Performs one change of the given kind on the given connection. The QCOMPARE checks inside only
// return from this helper, and the caller goes on.
void make(Database& db, Change change) {
    SilentProgress progress;
    switch (change) {
    case Change::BookOut:
        // Article 1: 40 − 3 gives the expected "−3 → 37".
        QCOMPARE(bookStock(db, 1, 3, StockDirection::Out), BookingOutcome::Booked);
        break;
    case Change::BookIn:
        // Article 3: 2 + 5 gives the expected "+5 → 7".
        QCOMPARE(bookStock(db, 3, 5, StockDirection::In), BookingOutcome::Booked);
        break;
    case Change::Create:
        insertArticle(db, newArticle());
        break;
    case Change::Edit: {
        // Two fields of article 2 change, so a single entry lists both as "Bestand: 5 → 6;
        // Lagerort: Fach 3 → Fach 7".
        TArtikel article = *loadArticle(db, 2);
        article.lagerort = "Fach 7";
        article.bestand = 6;
        QCOMPARE(updateArticle(db, article), 1);
        break;
    }
    case Change::Bulk:
        // The group and one of its own articles: that article changes, and is journaled, once.
        setField(db, {CoveredNode{std::nullopt, {"Widerstände"}}, CoveredNode{1, {}}}, 8, "Fach 8");
        break;
    case Change::Level:
        // A new level at index 1 shifts the groups below it down. R 4k7 gets "Gruppe 2: SMD → Neu;
        // Gruppe 3: - → SMD". R 10k, which had no second level, gets only "Gruppe 2: - → Neu".
        insertGroupLevel(db, {CoveredNode{std::nullopt, {"Widerstände"}}}, 1, "Neu");
        break;
    case Change::Delete:
        // The group ICs holds only NE555, so exactly one deleted entry is expected.
        deleteCovered(db, {CoveredNode{std::nullopt, {"ICs"}}});
        break;
    case Change::Import:
        // A heading line and two articles, so the import entry reads "teile.csv: 2 Artikel". In
        // the undo tests, BC547 is expected to be the next id, 4.
        importLines(db, {"Bauteile;;", "BC547;100;", "BC557;80;"}, progress);
        FixMissingTerminators(db);
        break;
    }
}

// The journal as "kind|article|change" lines, sorted (the order within an action is the
// engine's).
QStringList journalLines(const Database& db) {
    QStringList lines;
    HistorySort sort;
    sort.ascending = true;
    // Reads up to 1000 entries, which is more than any test writes. The key of the kind is used,
    // so these lines do not depend on the shown captions.
    for (const HistoryRow& row : readHistory(db, {}, sort, 0, 1000)) {
        lines << journalKindKey(row.kind) + u'|' + row.article + u'|' + row.change;
    }
    // Sorted because the engine decides the order within one action. The data rows sort their
    // expected lists the same way.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Every row of artikel, all columns, in id order.
QStringList snapshot(const Database& db) {
    // Every row and column, so an undo can be checked for restoring exactly the earlier state.
    QStringList rows;
    for (const QVariantList& row :
         db.select(
               "SELECT id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, name, "
               "beschreibung, lagerort, bauform, bestand, minimum, bestellnummer0, "
               "bestellnummer1, bestellnummer2, datenblatt FROM artikel ORDER BY id")
             .rows) {
        QStringList values;
        for (const QVariant& value : row) {
            // NULL is written out, so it differs from an empty string. The undo test's expected
            // row for a created article shows empty fields where the fixture rows show NULL.
            values << (isNullValue(value) ? QStringLiteral("NULL") : value.toString());
        }
        rows << values.join(u'|');
    }
    return rows;
}

// Marks every text it is asked for, so that a test sees which texts went through translation.
class MarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char* = nullptr,
                      int = -1) const override {
        return u'[' + QString::fromUtf8(source) + u']';
    }
};

qint64 journalCount(const Database& db) {
    return db.select("SELECT count(*) FROM journal").rows.front().at(0).toLongLong();
}

} // namespace

// Each test builds its own fixture, so no test depends on another's changes.
class JournalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyChangeWritesExactlyItsEntries_data();
    void everyChangeWritesExactlyItsEntries();
    void bulkChangeJournalsEachArticleItAlters_data();
    void bulkChangeJournalsEachArticleItAlters();
    void changeAndEntryFailTogether_data();
    void changeAndEntryFailTogether();
    void refusedChangesWriteNothing();
    void failedImportRemovesItsEntryWithItsRows();
    void importCutOffAfterABatchIsListedAndUndone();
    void undoRestoresEachKind_data();
    void undoRestoresEachKind();
    void undoRefusesWhatAnotherWorkstationChanged_data();
    void undoRefusesWhatAnotherWorkstationChanged();
    void undoBookingThatWouldRunShortIsRefusedAndStays();
    void undoGoesBackNewestFirstAcrossConnections();
    void missingJournalTableIsCreated();
    void journalThatCannotBeCreatedIsLeftOutAndSaidSo();
    void historyFiltersAndSorts();
    void exportWritesTheShownEntriesAsCsv();
    void translationReachesTheShownHistoryButNotTheExport();
    void jsonKeepsHostileText();
};

// Applies the shared skip rule to the whole class before any test runs.
void JournalTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void JournalTest::everyChangeWritesExactlyItsEntries_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("entries");
    // Sorts the expected entries, because journalLines returns its lines sorted.
    const auto row = [](const char* name, Change change, QStringList entries) {
        std::sort(entries.begin(), entries.end());
        QTest::newRow(name) << change << entries;
    };
    // The minus and arrow characters are compared exactly, so they must match the characters the
    // journal writes.
    row("booking out", Change::BookOut, {"out|Widerstände/SMD/R 4k7|−3 → 37"});
    row("booking in", Change::BookIn, {"in|ICs/Timer/NE555|+5 → 7"});
    row("created", Change::Create,
        {"created|ICs/Timer/LM358|angelegt: Bestand 7, Lagerort Fach 4, Minimum 0"});
    row("changed", Change::Edit,
        {"changed|Widerstände/R 10k|Bestand: 5 → 6; Lagerort: Fach 3 → Fach 7"});
    row("bulk change", Change::Bulk,
        {"bulk|Widerstände/SMD/R 4k7|Lagerort: Fach 2 → Fach 8",
         "bulk|Widerstände/R 10k|Lagerort: Fach 3 → Fach 8"});
    row("level inserted", Change::Level,
        {"level|Widerstände/Neu/SMD/R 4k7|Gruppe 2: SMD → Neu; Gruppe 3: - → SMD",
         "level|Widerstände/Neu/R 10k|Gruppe 2: - → Neu"});
    row("deleted", Change::Delete,
        {"deleted|ICs/Timer/NE555|gelöscht: Bestand 2, Lagerort Fach 9, Minimum 10"});
    // An import entry names no article. Its text carries the file name without its directory and
    // the number of rows.
    row("imported", Change::Import, {"imported||teile.csv: 2 Artikel"});
}

void JournalTest::everyChangeWritesExactlyItsEntries() {
    QFETCH(Change, change);
    QFETCH(QStringList, entries);
    JournalFixture f;
    make(f.db, change);
    QCOMPARE(journalLines(f.db), entries);
    // One action: the further entries name the first one.
    QCOMPARE(f.db.select("SELECT count(*) FROM journal WHERE action_id IS NULL")
                 .rows.front()
                 .at(0)
                 .toInt(),
             1);
    // Every entry carries the workstation of the connection that made the change.
    QCOMPARE(
        f.db.select("SELECT count(DISTINCT workstation) FROM journal").rows.front().at(0).toInt(),
        1);
    QCOMPARE(f.db.select("SELECT workstation FROM journal").rows.front().at(0).toString(), kHere);
}

void JournalTest::bulkChangeJournalsEachArticleItAlters_data() {
    QTest::addColumn<QList<CoveredNode>>("nodes");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("entries");
    const QList<CoveredNode> resistors{CoveredNode{std::nullopt, {"Widerstände"}}};
    // Sorts the expected entries to match journalLines.
    const auto row = [](const char* name, const QList<CoveredNode>& nodes, int item,
                        const char* value, QStringList entries) {
        std::sort(entries.begin(), entries.end());
        QTest::newRow(name) << nodes << item << QString::fromUtf8(value) << entries;
    };
    // R 4k7 is already in Fach 2, so only R 10k changes and is journaled.
    row("an article holding the value already", resistors, 8, "Fach 2",
        {"bulk|Widerstände/R 10k|Lagerort: Fach 3 → Fach 2"});
    // The values are compared with case taken into account, so "fach 2" alters both articles,
    // including the one in "Fach 2".
    row("letter case only", resistors, 8, "fach 2",
        {"bulk|Widerstände/SMD/R 4k7|Lagerort: Fach 2 → fach 2",
         "bulk|Widerstände/R 10k|Lagerort: Fach 3 → fach 2"});
    // Article 2 is covered directly and again through its group, yet it gets one entry.
    row("an article, then its group", {CoveredNode{2, {}}, resistors.front()}, 8, "Kiste",
        {"bulk|Widerstände/SMD/R 4k7|Lagerort: Fach 2 → Kiste",
         "bulk|Widerstände/R 10k|Lagerort: Fach 3 → Kiste"});
    // Article 1 already holds "Fach 2" and adds nothing, while the ICs group contributes NE555.
    row("a node that alters nothing, then one that does",
        {CoveredNode{1, {}}, CoveredNode{std::nullopt, {"ICs"}}}, 8, "Fach 2",
        {"bulk|ICs/Timer/NE555|Lagerort: Fach 9 → Fach 2"});
    row("the name", resistors, 6, "R",
        {"bulk|Widerstände/SMD/R|Name: R 4k7 → R", "bulk|Widerstände/R|Name: R 10k → R"});
    // R 10k already has minimum 1, so only R 4k7 (50) is altered.
    row("a count", resistors, 14, "1", {"bulk|Widerstände/SMD/R 4k7|Minimum: 50 → 1"});
    // R 4k7 already has minimum 50, so only R 10k (1) is altered.
    row("a count one article holds already", resistors, 14, "50",
        {"bulk|Widerstände/R 10k|Minimum: 1 → 50"});
}

// Each article the change alters has one entry with its old and new value, all in one action, and
// undo brings back every value.
void JournalTest::bulkChangeJournalsEachArticleItAlters() {
    QFETCH(QList<CoveredNode>, nodes);
    QFETCH(int, item);
    QFETCH(QString, value);
    QFETCH(QStringList, entries);
    JournalFixture f;
    const QStringList before = snapshot(f.db);
    setField(f.db, nodes, item, value);
    QCOMPARE(journalLines(f.db), entries);
    // coalesce(action_id, id) gives the head entry's id for every entry, so one distinct value
    // means all entries belong to one action. One timestamp and one workstation are expected as
    // well.
    const QueryResult action = f.db.select(
        "SELECT count(*), count(DISTINCT coalesce(action_id, id)), count(DISTINCT happened_at), "
        "min(workstation), max(workstation) FROM journal");
    QCOMPARE(action.rows.front(), (QVariantList{qint64(entries.size()), 1, 1, kHere, kHere}));
    const std::optional<UndoStep> step = nextUndo(f.db);
    QVERIFY(step.has_value());
    // Undo is applied to the head entry of the action, and the check below requires every article
    // to be back as before.
    QVERIFY(undoAction(f.db, step->head).complete);
    QCOMPARE(snapshot(f.db), before);
}

// The trigger refuses the names R 10k, NE555 and R 4k7, which cover each article that these five
// changes touch.
void JournalTest::changeAndEntryFailTogether_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("booking out") << Change::BookOut;
    QTest::newRow("changed") << Change::Edit;
    QTest::newRow("bulk change") << Change::Bulk;
    QTest::newRow("level inserted") << Change::Level;
    QTest::newRow("deleted") << Change::Delete;
}

void JournalTest::changeAndEntryFailTogether() {
    QFETCH(Change, change);
    JournalFixture f;
    // The database refuses the entry of one article; the change of every article goes with it.
    if (testOnServer()) {
        // The trigger fires before each journal insert, after the article change in the same
        // transaction has already run. An unchanged snapshot therefore shows that the whole
        // transaction was rolled back.
        f.folder.exec("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.article_name IN "
                      "('R 10k', 'NE555', 'R 4k7') THEN RAISE EXCEPTION 'refused'; END IF; RETURN "
                      "NEW; END $$ LANGUAGE plpgsql; CREATE TRIGGER refuse BEFORE INSERT ON "
                      "journal FOR EACH ROW EXECUTE FUNCTION refuse()");
    } else {
        f.folder.exec("CREATE TRIGGER refuse BEFORE INSERT ON journal WHEN NEW.article_name IN "
                      "('R 10k', 'NE555', 'R 4k7') BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    const QStringList before = snapshot(f.db);
    // The refusal reaches the caller as a DatabaseError, and neither the article rows nor any
    // journal entry remain.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, make(f.db, change));
    QCOMPARE(snapshot(f.db), before);
    QCOMPARE(journalCount(f.db), 0);
}

void JournalTest::refusedChangesWriteNothing() {
    JournalFixture f;
    // Article 3 holds 2, so booking out 3 is a shortage, and id 99 does not exist.
    QCOMPARE(bookStock(f.db, 3, 3, StockDirection::Out), BookingOutcome::Shortage);
    QCOMPARE(bookStock(f.db, 99, 3, StockDirection::Out), BookingOutcome::NoArticle);
    // Item 13 takes a number, so "x" fails to convert before anything is written.
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             setField(f.db, {CoveredNode{1, {}}}, 13, QStringLiteral("x")));
    // With a value in gruppe5 of article 1, inserting a level under Widerstände is refused as a
    // whole.
    f.folder.exec("UPDATE artikel SET gruppe5 = 'voll' WHERE id = 1");
    QVERIFY_THROWS_EXCEPTION(
        AppError, insertGroupLevel(f.db, {CoveredNode{std::nullopt, {"Widerstände"}}}, 1, "Neu"));
    // An edit that changes no value is no change.
    QCOMPARE(updateArticle(f.db, *loadArticle(f.db, 2)), 1);
    QCOMPARE(journalCount(f.db), 0);
}

void JournalTest::failedImportRemovesItsEntryWithItsRows() {
    JournalFixture f;
    // More lines than one batch holds, so the entry was committed before the bad line came.
    QStringList lines{"Bauteile;;"};
    // The bad stock value "x" sits 90 lines into the second batch. The first batch, together with
    // its journal entry, was already committed by then.
    for (int i = 0; i < kImportBatchRows + 100; ++i) {
        lines << QStringLiteral("T%1;%2;").arg(i).arg(
            i == kImportBatchRows + 90 ? QStringLiteral("x") : "1");
    }
    SilentProgress progress;
    QVERIFY_THROWS_EXCEPTION(AppError, importLines(f.db, lines, progress));
    // Back to the 3 seeded articles: the committed batch is removed along with its entry.
    QCOMPARE(f.db.select("SELECT count(*) FROM artikel").rows.front().at(0).toInt(), 3);
    QCOMPARE(journalCount(f.db), 0);
}

void JournalTest::importCutOffAfterABatchIsListedAndUndone() {
    JournalFixture f;
    QStringList lines{"Bauteile;;"};
    // All lines are valid, so only the thrown runtime_error ends the run. That error is not an
    // AppError, so the import's own cleanup is not expected.
    for (int i = 0; i < kImportBatchRows + 100; ++i) {
        lines << QStringLiteral("T%1;1;").arg(i);
    }
    KilledAfterFirstBatch killed;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, importLines(f.db, lines, killed));
    const qint64 committed = f.db.select("SELECT count(*) FROM artikel WHERE gruppe0 = 'Import'")
                                 .rows.front()
                                 .at(0)
                                 .toLongLong();
    // Part of the rows are committed, which the unfinished-import list and the undo below work
    // with.
    QVERIFY(committed > 0 && committed < kImportBatchRows + 100);
    // Another workstation sees no unfinished import of its own.
    QVERIFY(unfinishedImports(f.other).isEmpty());
    const QList<UnfinishedImport> unfinished = unfinishedImports(f.db);
    QCOMPARE(unfinished.size(), 1);
    // The list keeps the full path and the committed row count, while the undo description uses
    // only the file name.
    QCOMPARE(unfinished.front().fileName, QStringLiteral("/daten/teile.csv"));
    QCOMPARE(unfinished.front().rows, committed);
    QCOMPARE(nextUndo(f.db)->description, QStringLiteral("Import von teile.csv"));

    // Undo goes through the unfinished import's own entry, and it removes every committed row.
    const UndoResult result = undoAction(f.db, unfinished.front().entry);
    QVERIFY(result.complete);
    QCOMPARE(f.db.select("SELECT count(*) FROM artikel").rows.front().at(0).toInt(), 3);
    QVERIFY(unfinishedImports(f.db).isEmpty());

    // A finished import is marked so and listed by nobody.
    SilentProgress progress;
    // A completed import leaves nothing in the unfinished list.
    importLines(f.db, {"Bauteile;;", "BC547;100;"}, progress);
    QVERIFY(unfinishedImports(f.db).isEmpty());
}

void JournalTest::undoRestoresEachKind_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("description");
    QTest::newRow("booking out") << Change::BookOut << "Entnahme 3 × R 4k7";
    QTest::newRow("booking in") << Change::BookIn << "Zugang 5 × NE555";
    QTest::newRow("created") << Change::Create << "Neuer Artikel LM358";
    QTest::newRow("changed") << Change::Edit << "Änderung an R 10k";
    QTest::newRow("bulk change") << Change::Bulk << "Sammeländerung Lagerort an 2 Artikeln";
    QTest::newRow("level inserted") << Change::Level << "Ebene eingefügt bei 2 Artikeln";
    QTest::newRow("deleted") << Change::Delete << "Löschen von NE555";
    QTest::newRow("imported") << Change::Import << "Import von teile.csv";
}

// For each kind: the change alters the data, undo restores the snapshot exactly, and the step can
// then be neither found again nor repeated.
void JournalTest::undoRestoresEachKind() {
    QFETCH(Change, change);
    QFETCH(QString, description);
    JournalFixture f;
    const QStringList before = snapshot(f.db);
    make(f.db, change);
    QVERIFY(snapshot(f.db) != before);
    const std::optional<UndoStep> step = nextUndo(f.db);
    QVERIFY(step.has_value());
    QCOMPARE(step->description, description);
    // Another workstation's undo does not reach this one's changes.
    QVERIFY(!nextUndo(f.other).has_value());

    const UndoResult result = undoAction(f.db, step->head);
    QVERIFY(result.complete);
    QCOMPARE(result.report, QString());
    QCOMPARE(snapshot(f.db), before);
    QVERIFY(!nextUndo(f.db).has_value());
    // The head was already reversed, so undoing it again is refused.
    QVERIFY_THROWS_EXCEPTION(AppError, undoAction(f.db, step->head));
    // Another copy of this workstation that chose the same step before is refused as well.
    Database twin;
    f.folder.openDatabase(twin);
    QVERIFY(openJournal(twin, kHere).isEmpty());
    // The twin is a separate connection with the same workstation. It is also refused, so the
    // refusal rests on what the database records and not on one connection's memory.
    QVERIFY_THROWS_EXCEPTION(AppError, undoAction(twin, step->head));
    QCOMPARE(snapshot(f.db), before);
    // The undo is journaled as entries that name the action they reverse.
    QVERIFY(f.db.select("SELECT count(*) FROM journal WHERE kind = 'undone' AND reverses = ?",
                        {step->head})
                .rows.front()
                .at(0)
                .toInt() >= 1);
}

void JournalTest::undoRefusesWhatAnotherWorkstationChanged_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("meanwhile");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("after");
    // r1 to r3 are the seeded rows as snapshot renders them, with NULL for each column the fixture
    // leaves unset.
    const QString r1 =
        "1|Widerstände|SMD|-|-|-|-|-|R 4k7|NULL|Fach 2|NULL|40|50|NULL|NULL|NULL|NULL";
    const QString r2 = "2|Widerstände|-|-|-|-|-|-|R 10k|NULL|Fach 3|NULL|5|1|NULL|NULL|NULL|NULL";
    const QString r3 = "3|ICs|Timer|-|-|-|-|-|NE555|NULL|Fach 9|NULL|2|10|NULL|NULL|NULL|NULL";
    // The bulk change moves both resistors to Fach 8, and the other workstation then moves R 10k
    // to Fach 5. Undo restores R 4k7 to Fach 2 and leaves R 10k in Fach 5.
    QTest::newRow("bulk change, one article edited since")
        << Change::Bulk << 0
        << "Rückgängig gemacht für 1 Artikel: R 4k7.\n"
           "Nicht rückgängig gemacht, weil inzwischen anders geändert (1): R 10k."
        << QStringList{r1, QString(r2).replace("Fach 3", "Fach 5"), r3};
    // R 10k was deleted after the edit, so nothing is restored and its row stays gone.
    QTest::newRow("edit, article deleted since")
        << Change::Edit << 1
        << "Es wurde nichts rückgängig gemacht.\n"
           "Nicht rückgängig gemacht, weil inzwischen gelöscht (1): R 10k."
        << QStringList{r1, r3};
    // NE555 was deleted and id 3 was then written directly, so the deleted row cannot take its id
    // back.
    QTest::newRow("deletion, id taken since")
        << Change::Delete << 2
        << "Es wurde nichts rückgängig gemacht.\n"
           "Nicht wiederhergestellt, weil die Nummer (ID) inzwischen vergeben ist (1): NE555."
        << QStringList{r1, r2,
                       "3|Fremd|-|-|-|-|-|-|Dieb|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL"};
    // LM358 was created with stock 7, and the other workstation booked 1 in, giving 8. The row no
    // longer matches what the creation left, so it stays.
    QTest::newRow("creation, booked since")
        << Change::Create << 3
        << "Es wurde nichts rückgängig gemacht.\n"
           "Nicht rückgängig gemacht, weil inzwischen anders geändert (1): LM358."
        << QStringList{r1, r2, r3, "4|ICs|Timer|-|-|-|-|-|LM358||Fach 4||8|0||||"};
    // BC557 is removed, while BC547 (id 4), moved to Kiste meanwhile, stays.
    QTest::newRow("import, one row edited since")
        << Change::Import << 4
        << "Entfernt: 1 importierte Artikel: BC557.\n"
           "Nicht rückgängig gemacht, weil inzwischen anders geändert (1): BC547."
        << QStringList{
               r1, r2, r3,
               "4|Import|Bauteile|-|-|-|-|NULL|BC547|NULL|Kiste|NULL|100|NULL|NULL|NULL|NULL|"
               "NULL"};
}

void JournalTest::undoRefusesWhatAnotherWorkstationChanged() {
    QFETCH(Change, change);
    QFETCH(int, meanwhile);
    QFETCH(QString, report);
    QFETCH(QStringList, after);
    JournalFixture f;
    make(f.db, change);
    // Each case changes data after the journaled change, through the other connection or, in case
    // 2, directly through the folder.
    switch (meanwhile) {
    case 0:
        setField(f.other, {CoveredNode{2, {}}}, 8, "Fach 5");
        break;
    case 1:
        deleteCovered(f.other, {CoveredNode{2, {}}});
        break;
    case 2:
        f.folder.exec("INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, "
                      "gruppe5, gruppe6, name) VALUES (3, 'Fremd', '-', '-', '-', '-', '-', '-', "
                      "'Dieb')");
        break;
    case 3:
        QCOMPARE(bookStock(f.other, 4, 1, StockDirection::In), BookingOutcome::Booked);
        break;
    case 4:
        setField(f.other, {CoveredNode{4, {}}}, 8, "Kiste");
        break;
    }
    const UndoStep step = *nextUndo(f.db);
    const UndoResult result = undoAction(f.db, step.head);
    // A partial or refused undo reports not complete, with the exact report text.
    QVERIFY(!result.complete);
    QCOMPARE(result.report, report);
    QCOMPARE(snapshot(f.db), after);
    // The step is closed: the next undo would reach an older change (there is none).
    QVERIFY(!nextUndo(f.db).has_value());
}

void JournalTest::undoBookingThatWouldRunShortIsRefusedAndStays() {
    JournalFixture f;
    make(f.db, Change::BookIn); // NE555: 2 → 7
    // NE555 goes from 7 to 1, so undoing the +5 would need 5 more than the article holds.
    QCOMPARE(bookStock(f.other, 3, 6, StockDirection::Out), BookingOutcome::Booked);
    const UndoStep step = *nextUndo(f.db);
    const UndoResult result = undoAction(f.db, step.head);
    QVERIFY(result.shortage);
    // The refused undo changes nothing, and the step stays next in line.
    QCOMPARE(loadArticle(f.db, 3)->bestand, 1);
    QCOMPARE(nextUndo(f.db)->head, step.head);
    // Once the stock is there again, the undo books the inverse: the other booking stays.
    QCOMPARE(bookStock(f.other, 3, 10, StockDirection::In), BookingOutcome::Booked);
    QVERIFY(undoAction(f.db, step.head).complete);
    QCOMPARE(loadArticle(f.db, 3)->bestand, 6);
    // The journal's quantities add up to the change of the stock.
    QCOMPARE(f.db.select("SELECT sum(quantity) FROM journal WHERE article_id = 3")
                 .rows.front()
                 .at(0)
                 .toLongLong(),
             6 - 2);
}

// The bulk change followed the edit of R 10k. Undoing in reverse order first brings back Fach 7,
// and then Fach 3. Undoing in the other order would find the values changed.
void JournalTest::undoGoesBackNewestFirstAcrossConnections() {
    JournalFixture f;
    make(f.db, Change::BookOut);
    make(f.other, Change::BookIn);
    make(f.db, Change::Edit);
    make(f.db, Change::Bulk);
    // A new connection of the same workstation, as after a restart.
    Database restarted;
    f.folder.openDatabase(restarted);
    // The restarted connection uses the same workstation, so it reaches the steps the first
    // connection left.
    openJournal(restarted, kHere);
    QStringList undone;
    while (const std::optional<UndoStep> step = nextUndo(restarted)) {
        undone << step->description;
        QVERIFY(undoAction(restarted, step->head).complete);
    }
    QCOMPARE(undone, (QStringList{"Sammeländerung Lagerort an 2 Artikeln", "Änderung an R 10k",
                                  "Entnahme 3 × R 4k7"}));
    // The other workstation's booking stays open to its own undo.
    QCOMPARE(nextUndo(f.other)->description, QStringLiteral("Zugang 5 × NE555"));
}

void JournalTest::missingJournalTableIsCreated() {
    ProgramFolder folder;
    folder.createDatabase(kFixture);
    // The definitions made by the schema file at creation, kept for comparison after the table is
    // rebuilt.
    const QStringList fromSchemaFile = journalDefinitions(folder);
    QVERIFY(!fromSchemaFile.isEmpty());
    folder.exec("DROP TABLE journal");
    Database db;
    folder.openDatabase(db);
    // Before the journal is opened, changes go unrecorded, as with an older copy of the program.
    QCOMPARE(bookStock(db, 1, 1, StockDirection::Out), BookingOutcome::Booked);
    QVERIFY(!nextUndo(db).has_value());
    QCOMPARE(openJournal(db, kHere), QString());
    // A second open finds the table already there and still returns no note.
    QCOMPARE(openJournal(db, kHere), QString());
    QCOMPARE(bookStock(db, 1, 1, StockDirection::Out), BookingOutcome::Booked);
    // The next booking takes 39 to 38 and is the only entry.
    QCOMPARE(journalLines(db), QStringList{"out|Widerstände/SMD/R 4k7|−1 → 38"});
    // The table and indexes the program made are those the schema file makes.
    QCOMPARE(journalDefinitions(folder), fromSchemaFile);
}

void JournalTest::journalThatCannotBeCreatedIsLeftOutAndSaidSo() {
    if (testOnServer()) {
        QSKIP("a read-only connection is made here with an SQLite pragma");
    }
    ProgramFolder folder;
    folder.createDatabase(kFixture);
    folder.exec("DROP TABLE journal");
    Database db;
    folder.openDatabase(db);
    // As a write-protected file: every write is refused.
    db.execute("PRAGMA query_only = ON");
    const QString note = openJournal(db, kHere);
    QVERIFY2(note.startsWith(QStringLiteral("Ohne Verlauf: die Tabelle „journal“ konnte nicht "
                                            "angelegt werden")),
             qPrintable(note));
    // With no workstation set, the journal is left out. Undo finds nothing, no imports are listed,
    // and undoing any id is refused.
    QVERIFY(db.journalWorkstation().isEmpty());
    QVERIFY(!nextUndo(db).has_value());
    QVERIFY(unfinishedImports(db).isEmpty());
    QVERIFY_THROWS_EXCEPTION(AppError, undoAction(db, 1));
}

void JournalTest::historyFiltersAndSorts() {
    JournalFixture f;
    // Four entries: one booking of R 4k7, two bulk entries from the other workstation, and one
    // deletion of NE555.
    make(f.db, Change::BookOut);
    make(f.other, Change::Bulk);
    make(f.db, Change::Delete);
    const auto count = [&](HistoryFilter filter) {
        return countHistory(f.db, filter);
    };
    QCOMPARE(count({}), 4);
    // The name filter matches without regard to case and on part of the name: the booking and the
    // bulk entry of R 4k7 give 2.
    QCOMPARE(count({.articleName = "r 4K", .kind = {}, .from = {}, .to = {}, .articleId = {}}), 2);
    QCOMPARE(count({.articleName = "",
                    .kind = JournalKind::BulkChange,
                    .from = {},
                    .to = {},
                    .articleId = {}}),
             2);
    // All entries were written today, so a range of today alone gives 4, and a range after or
    // before today gives 0.
    QCOMPARE(count({.articleName = "",
                    .kind = {},
                    .from = QDate::currentDate(),
                    .to = QDate::currentDate(),
                    .articleId = {}}),
             4);
    QCOMPARE(count({.articleName = "",
                    .kind = {},
                    .from = QDate::currentDate().addDays(1),
                    .to = {},
                    .articleId = {}}),
             0);
    QCOMPARE(count({.articleName = "",
                    .kind = {},
                    .from = {},
                    .to = QDate::currentDate().addDays(-1),
                    .articleId = {}}),
             0);
    // Only the deletion concerns article 3.
    QCOMPARE(count({.articleName = "", .kind = {}, .from = {}, .to = {}, .articleId = 3}), 1);

    // Newest first; by workstation, ties newest first too.
    const QList<HistoryRow> newest = readHistory(f.db, {}, {}, 0, 2);
    QCOMPARE(newest.size(), 2);
    QCOMPARE(newest.front().kind, JournalKind::Deleted);
    QCOMPARE(newest.front().article, QStringLiteral("ICs/Timer/NE555"));
    QVERIFY(newest.front().id > newest.back().id);
    QCOMPARE(newest.front().time.date(), QDate::currentDate());
    const QList<HistoryRow> byStation =
        readHistory(f.db, {}, {HistoryColumn::Workstation, true}, 0, 10);
    QCOMPARE(byStation.front().workstation, kOther);
    QCOMPARE(byStation.back().workstation, kHere);
    QCOMPARE(readHistory(f.db, {}, {}, 3, 10).size(), 1);
}

void JournalTest::exportWritesTheShownEntriesAsCsv() {
    JournalFixture f;
    make(f.db, Change::Edit);
    TArtikel article = *loadArticle(f.db, 1);
    // A quote and a semicolon in the value force CSV quoting, with the quote doubled.
    article.lagerort = "Fach \"A\"; oben";
    updateArticle(f.db, article);
    QTemporaryDir dir;
    const QString path = dir.filePath("verlauf.csv");
    // Only entries naming R 4k7 are exported, so one row is written.
    QCOMPARE(exportHistoryCsv(
                 f.db, {.articleName = "R 4k7", .kind = {}, .from = {}, .to = {}, .articleId = {}},
                 {}, path),
             1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Lines end in CRLF, and the file ends with one, so splitting on newline leaves an empty third
    // part.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0),
             QByteArray("\xEF\xBB\xBFZeit;Arbeitsplatz;Art;Artikel;\xC3\x84nderung\r"));
    const QString line = QString::fromUtf8(lines.at(1));
    QVERIFY2(line.endsWith(";werkstatt@platz1;Geändert;Widerstände/SMD/R 4k7;\"Lagerort: Fach 2 → "
                           "Fach \"\"A\"\"; oben\"\r"),
             qPrintable(line));
    QVERIFY(lines.at(2).isEmpty());
}

void JournalTest::translationReachesTheShownHistoryButNotTheExport() {
    JournalFixture f;
    make(f.db, Change::Edit);
    make(f.db, Change::Import);
    QTemporaryDir dir;
    const auto exported = [&](const QString& name) {
        const QString path = dir.filePath(name);
        exportHistoryCsv(f.db, {}, {}, path);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray german = exported("de.csv");
    QVERIFY(german.contains(";Importiert;"));

    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    // The guard removes the translator even when a check fails and leaves the test early.
    const auto removeMarking = qScopeGuard([&] { QCoreApplication::removeTranslator(&marking); });
    // With the marking translator installed, the export stays byte for byte the same, so the file
    // uses untranslated texts.
    QCOMPARE(exported("marked.csv"), german);
    const QList<HistoryRow> rows = readHistory(f.db, {}, {}, 0, 10);
    QCOMPARE(rows.size(), 2);
    for (const HistoryRow& row : rows) {
        // Shown change texts and captions do pass through translation, while captions for files do
        // not.
        QVERIFY2(row.change.startsWith(u'['), qPrintable(row.change));
        QCOMPARE(journalKindCaption(row.kind),
                 u'[' + journalKindCaption(row.kind, TextUse::File) + u']');
    }
}

void JournalTest::jsonKeepsHostileText() {
    // Quote, backslash, newline, tab, a control character, a non-ASCII letter and a character
    // outside the basic plane must all survive a round trip.
    const QString hostile = QStringLiteral("a\"b\\c\nd\te\x01ü😀");
    const QList<ColumnChange> changes{{"name", hostile, std::nullopt}, {"bestand", "-3", "12"}};
    const QList<ColumnChange> back = changesFromJson(changesJson(changes));
    QCOMPARE(back.size(), 2);
    // Read back in key order.
    QCOMPARE(back.at(0).column, QStringLiteral("bestand"));
    QCOMPARE(back.at(0).before, StoredValue("-3"));
    QCOMPARE(back.at(1).before, StoredValue(hostile));
    // A missing value comes back as an empty StoredValue.
    QCOMPARE(back.at(1).after, StoredValue());
    // Ids are sorted and runs of consecutive ids merged into ranges: 3, 4, 5 become [3,5], a lone
    // 7 becomes [7,7], and 9, 10 become [9,10].
    QCOMPARE(idRangesJson({7, 3, 4, 5, 9, 10}), QStringLiteral("[[3,5],[7,7],[9,10]]"));
    QCOMPARE(idRangesFromJson("[[3,5],[7,7]]"),
             (std::vector<std::pair<qint64, qint64>>{{3, 5}, {7, 7}}));
}

// A core application without windows, which is enough to install translators.
QTEST_GUILESS_MAIN(JournalTest)
#include "journal_test.moc"
