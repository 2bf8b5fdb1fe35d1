// The writer without a window: each change goes through the catalog and is told once, after its
// commit, with the articles it touched; holds merge what comes meanwhile; another connection's
// commits are found by checkForeignChanges, named by their journal entries, or as "everything"
// when no entry names them.
#include "core/catalog/article.h"
#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/import/csv_import.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "tests/support/fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, bestand, minimum) VALUES "
    "(1, 'A', '-', '-', '-', '-', '-', '-', 'a', 10, 0), "
    "(2, 'A', '-', '-', '-', '-', '-', '-', 'b', 5, 0), "
    "(3, 'B', '-', '-', '-', '-', '-', '-', 'c', 1, 0)");

// One copy of the program: its connection with the journal, and the catalog on it.
struct Copy {
    explicit Copy(const ProgramFolder& folder) {
        folder.openDatabase(db);
        openJournal(db);
        catalog.start();
    }
    Database db;
    Catalog catalog{db};
};

// A folder with the fixture, one copy on it and a spy on its catalog's notifications.
struct FixtureFolder : ProgramFolder {
    FixtureFolder() { createDatabase(kFixture); }
};

struct WatchedCopy {
    FixtureFolder folder;
    Copy copy{folder};
    QSignalSpy spy{&copy.catalog, &Catalog::changed};
};

class NoProgress : public ImportProgress {
public:
    void lineStarting(int) override {}
};

CatalogChange only(const QSignalSpy& spy) {
    if (spy.size() != 1) {
        throw std::runtime_error("expected one notification, got " + std::to_string(spy.size()));
    }
    return spy.at(0).at(0).value<CatalogChange>();
}

} // namespace

class WriterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { REGALWART_SKIP_WITHOUT_TEST_SERVER(); }
    void eachChangeIsToldOnceWithItsArticles();
    void aRefusedChangeTellsNothing();
    void holdsMergeIntoOneNotification();
    void anotherCopysChangesAreNamedByTheJournal();
    void aChangeWithoutJournalEntryMeansEverything();
};

void WriterTest::eachChangeIsToldOnceWithItsArticles() {
    WatchedCopy watched;
    Copy& copy = watched.copy;
    QSignalSpy& spy = watched.spy;

    QCOMPARE(copy.catalog.book(1, 3, StockDirection::Out), BookingOutcome::Booked);
    CatalogChange change = only(spy);
    QCOMPARE(change.kind, CatalogChange::Booking);
    QCOMPARE(change.ids, QSet<qint32>{1});

    spy.clear();
    TArtikel article;
    article.groups = {QStringLiteral("C"), QStringLiteral("-"), QStringLiteral("-"),
                      QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    article.name = QStringLiteral("neu");
    const qint32 id = copy.catalog.createArticle(article);
    change = only(spy);
    QCOMPARE(change.kind, CatalogChange::Created);
    QCOMPARE(change.ids, QSet<qint32>{id});

    // A group node covers articles the notification cannot name cheaply: everything.
    spy.clear();
    copy.catalog.deleteCovered({CoveredNode{std::nullopt, {QStringLiteral("A")}}});
    change = only(spy);
    QCOMPARE(change.kind, CatalogChange::Deleted);
    QVERIFY(change.all);
    QVERIFY(change.covers(2));
}

void WriterTest::aRefusedChangeTellsNothing() {
    WatchedCopy watched;
    Copy& copy = watched.copy;
    QSignalSpy& spy = watched.spy;
    QCOMPARE(copy.catalog.book(3, 2, StockDirection::Out), BookingOutcome::Shortage);
    QVERIFY_THROWS_EXCEPTION(
        AppError, copy.catalog.setField({CoveredNode{std::nullopt, {"A"}}}, 0, "", false));
    QCOMPARE(spy.size(), 0);
}

void WriterTest::holdsMergeIntoOneNotification() {
    WatchedCopy watched;
    Copy& copy = watched.copy;
    QSignalSpy& spy = watched.spy;
    {
        const Catalog::Hold outer(copy.catalog);
        copy.catalog.book(1, 1, StockDirection::In);
        {
            const Catalog::Hold inner(copy.catalog);
            copy.catalog.book(2, 1, StockDirection::In);
        }
        QCOMPARE(spy.size(), 0);
        NoProgress progress;
        runImport(copy.catalog, {"x;1;", "y;2;"}, ImportSettings{u';', {"name", "bestand"}, "Neu"},
                  progress);
        QCOMPARE(spy.size(), 0);
    }
    const CatalogChange change = only(spy);
    QCOMPARE(change.kind, CatalogChange::Foreign); // several kinds merged
    QVERIFY(change.covers(1) && change.covers(2));
    QCOMPARE(change.ids.size(), 4);
}

void WriterTest::anotherCopysChangesAreNamedByTheJournal() {
    const FixtureFolder folder;
    Copy first(folder);
    Copy second(folder);
    QSignalSpy spy(&second.catalog, &Catalog::changed);

    // Nothing changed: nothing is told, however often it is asked.
    second.catalog.checkForeignChanges();
    second.catalog.checkForeignChanges();
    QCOMPARE(spy.size(), 0);

    // The second copy's own change does not come back as another's.
    second.catalog.book(3, 1, StockDirection::In);
    spy.clear();
    first.catalog.book(1, 4, StockDirection::Out);
    first.catalog.book(2, 1, StockDirection::In);
    QTRY_VERIFY_WITH_TIMEOUT((second.catalog.checkForeignChanges(), spy.size() == 1), 2000);
    CatalogChange change = only(spy);
    QCOMPARE(change.kind, CatalogChange::Foreign);
    QVERIFY(!change.all);
    QVERIFY(change.covers(1) && change.covers(2));
    // SQLite tells whether anyone else committed since, so a copy's own entries are known as
    // such; a server's notification does not, and the copy's own article may come along.
    if (!testOnServer()) {
        QCOMPARE(change.ids, (QSet<qint32>{1, 2}));
    }

    // An import names no article in its entry: everything.
    spy.clear();
    NoProgress progress;
    runImport(first.catalog, {"x;1;"}, ImportSettings{u';', {"name", "bestand"}, "Neu"}, progress);
    QTRY_VERIFY_WITH_TIMEOUT((second.catalog.checkForeignChanges(), spy.size() == 1), 2000);
    QVERIFY(only(spy).all);

    spy.clear();
    second.catalog.checkForeignChanges();
    QCOMPARE(spy.size(), 0);
}

void WriterTest::aChangeWithoutJournalEntryMeansEverything() {
    if (testOnServer()) {
        QSKIP("PostgreSQL tells of journal writes only; a copy that writes none is found by F5");
    }
    WatchedCopy watched;
    Copy& copy = watched.copy;
    QSignalSpy& spy = watched.spy;
    // As an older copy of the program writes: no journal entry.
    watched.folder.exec(QStringLiteral("UPDATE artikel SET bestand = 0 WHERE id = 3"));
    copy.catalog.checkForeignChanges();
    const CatalogChange change = only(spy);
    QVERIFY(change.all);
    QCOMPARE(change.kind, CatalogChange::Foreign);
}

QTEST_GUILESS_MAIN(WriterTest)
#include "writer_test.moc"
