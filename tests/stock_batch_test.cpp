// Many articles booked as one action: all lines or none, every refused line named, the journal's
// one action undone by inverse bookings that leave other copies' bookings alone, and the files
// taken in remembered until their action is undone.
#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/catalog/read_files.h"
#include "core/catalog/stock_batch.h"
#include "core/catalog/undo.h"
#include "core/receiving/delivery.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "tests/support/fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

// Four articles with stocks 10, 5, 1 and NULL; the tests compare against these through stocks(),
// which reads NULL as 0.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, bestand, minimum) VALUES "
    "(1, 'A', '-', '-', '-', '-', '-', '-', 'a', 10, 0), "
    "(2, 'A', '-', '-', '-', '-', '-', '-', 'b', 5, 0), "
    "(3, 'B', '-', '-', '-', '-', '-', '-', 'c', 1, 0), "
    "(4, 'B', '-', '-', '-', '-', '-', '-', 'd', NULL, 0)");

// One copy of the program; each workstation has its own undo.
struct Copy {
    // Opens its own connection to the folder's database and a journal under the given workstation
    // name before the catalog starts; two copies with different names act as two workstations
    // sharing one database.
    explicit Copy(const ProgramFolder& folder,
                  const QString& workstation = QStringLiteral("werkbank@labor")) {
        folder.openDatabase(db);
        openJournal(db, workstation);
        catalog.start();
    }
    // db is declared before catalog, so it is built before the catalog takes a reference to it;
    // swapping the two would hand the catalog an unbuilt database.
    Database db;
    Catalog catalog{db};
};

struct Workshop : ProgramFolder {
    Workshop() { createDatabase(kFixture); }
};

// Reads one article's stock with NULL as 0; rows.front() requires the id to exist, so it is called
// only for articles not deleted.
qint64 stock(const Database& db, qint32 id) {
    return db.select(QStringLiteral("SELECT COALESCE(bestand, 0) FROM artikel WHERE id = ?"), {id})
        .rows.front()
        .at(0)
        .toLongLong();
}

QList<qint64> stocks(const Database& db) {
    return {stock(db, 1), stock(db, 2), stock(db, 3), stock(db, 4)};
}

} // namespace

class StockBatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { REGALWART_SKIP_WITHOUT_TEST_SERVER(); }
    void allLinesOrNoneWithEveryRefusalNamed();
    void aStocktakeLineNeedsTheStockItWasCountedAgainst();
    void whatRunsAlongIsUndoneWithTheBookings();
    void undoBooksBackAndKeepsOtherCopiesBookings();
    void undoIsRefusedWholeWhenPartsWereUsedMeanwhile();
    void aFileCountsAsReadUntilItsActionIsUndone();
    void aDeliveryBooksAndCreatesAsOneActionOrNothing();
};

void StockBatchTest::allLinesOrNoneWithEveryRefusalNamed() {
    Workshop workshop;
    Copy copy(workshop);
    QSignalSpy spy(&copy.catalog, &Catalog::changed);

    // Two short lines among fitting ones: nothing is booked, and both are named.
    BatchOutcome outcome = copy.catalog.bookBatch(
        JournalKind::Built, QStringLiteral("Netzteil"),
        {{1, -4, {}, {}}, {2, -6, {}, {}}, {3, -2, {}, {}}, {99, -1, {}, {}}});
    QVERIFY(!outcome.booked);
    QCOMPARE(stocks(copy.db), (QList<qint64>{10, 5, 1, 0}));
    QCOMPARE(outcome.refused.size(), 3);
    QCOMPARE(outcome.refused.at(0).reason, RefusedLine::Shortage);
    QCOMPARE(outcome.refused.at(0).stock, 5);
    QCOMPARE(outcome.refused.at(2).reason, RefusedLine::Gone);
    QCOMPARE(refusedLinesText(outcome.refused).split(u'\n').first(),
             QStringLiteral("b: 5 vorhanden, 6 benötigt"));
    // A refused batch leaves no undo step.
    QVERIFY(!nextUndo(copy.db));

    // The same article twice adds up, a NULL stock counts as 0, and one notification names all.
    spy.clear();
    // Article 1 gets −4 and −6, exactly its 10, reaching 0; article 4 goes from NULL to 3. The
    // change set holds each id once, while the journal has one entry per line, three, not one per
    // article.
    outcome = copy.catalog.bookBatch(JournalKind::Built, QStringLiteral("Netzteil"),
                                     {{1, -4, {}, {}}, {1, -6, {}, {}}, {4, 3, {}, {}}});
    QVERIFY(outcome.booked);
    QCOMPARE(stocks(copy.db), (QList<qint64>{0, 5, 1, 3}));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<CatalogChange>().ids, (QSet<qint32>{1, 4}));
    const std::optional<UndoStep> step = nextUndo(copy.db);
    QVERIFY(step);
    QCOMPARE(step->head, *outcome.head);
    QCOMPARE(step->description, QStringLiteral("Bau von Netzteil"));
    QCOMPARE(actionEntries(copy.db, *outcome.head).size(), 3);

    // Beyond the 32-bit range is refused like a shortage.
    outcome = copy.catalog.bookBatch(JournalKind::Received, QStringLiteral("lieferung.csv"),
                                     {{2, std::numeric_limits<qint32>::max(), {}, {}}});
    QVERIFY(!outcome.booked);
    QCOMPARE(outcome.refused.front().reason, RefusedLine::Range);
}

// Each line carries the counted change and the stock it was counted against. b was counted against
// 5, but the other workstation left 3, so the line is refused as Moved with the current 3, and a's
// fitting line is not booked either.
void StockBatchTest::aStocktakeLineNeedsTheStockItWasCountedAgainst() {
    Workshop workshop;
    Copy counting(workshop);
    Copy other(workshop, QStringLiteral("lager@labor"));

    // The drawer was read with a = 10 and b = 5; another workstation takes 2 of b meanwhile.
    QCOMPARE(other.catalog.book(2, 2, StockDirection::Out), BookingOutcome::Booked);
    BatchOutcome outcome = counting.catalog.bookBatch(JournalKind::Counted, QString(),
                                                      {{1, 12 - 10, 10, {}}, {2, 4 - 5, 5, {}}});
    QVERIFY(!outcome.booked);
    QCOMPARE(outcome.refused.size(), 1);
    QCOMPARE(outcome.refused.front().reason, RefusedLine::Moved);
    QCOMPARE(outcome.refused.front().stock, 3);
    QCOMPARE(stocks(counting.db), (QList<qint64>{10, 3, 1, 0}));

    // Counted over the new stock, the count is what stays.
    outcome = counting.catalog.bookBatch(JournalKind::Counted, QString(),
                                         {{1, 12 - 10, 10, {}}, {2, 4 - 3, 3, {}}});
    QVERIFY(outcome.booked);
    QCOMPARE(stocks(counting.db), (QList<qint64>{12, 4, 1, 0}));
}

// The callback runs as part of the batch; its exception reaches the caller as AppError and leaves
// no booking, no undo step and no notification.
void StockBatchTest::whatRunsAlongIsUndoneWithTheBookings() {
    Workshop workshop;
    Copy copy(workshop);
    QSignalSpy spy(&copy.catalog, &Catalog::changed);
    QVERIFY_THROWS_EXCEPTION(
        AppError, copy.catalog.bookBatch(JournalKind::Received, QStringLiteral("x.csv"),
                                         {{1, 5, {}, {}}}, [](Database&, const BatchOutcome&) {
                                             throw AppError(QStringLiteral("kaputt"));
                                         }));
    QCOMPARE(stock(copy.db, 1), 10);
    QVERIFY(!nextUndo(copy.db));
    QCOMPARE(spy.size(), 0);
}

// The builder takes 3 of a (10 to 7) and 5 of b (5 to 0). The other copy then takes 7 of a and
// adds 4 to b; undo books the inverse onto the current stock, 0 + 3 = 3 and 4 + 5 = 9, instead of
// restoring 10 and 5, and article 3's deletion does not disturb it.
void StockBatchTest::undoBooksBackAndKeepsOtherCopiesBookings() {
    Workshop workshop;
    Copy builder(workshop);
    Copy other(workshop, QStringLiteral("lager@labor"));
    const BatchOutcome outcome = builder.catalog.bookBatch(
        JournalKind::Built, QStringLiteral("Netzteil"), {{1, -3, {}, {}}, {2, -5, {}, {}}});
    QVERIFY(outcome.booked);
    // Meanwhile another workstation books the same articles, and one article goes.
    QCOMPARE(other.catalog.book(1, 7, StockDirection::Out), BookingOutcome::Booked);
    QCOMPARE(other.catalog.book(2, 4, StockDirection::In), BookingOutcome::Booked);
    other.db.execute(QStringLiteral("DELETE FROM artikel WHERE id = 3"));

    const UndoResult result = builder.catalog.undo(*outcome.head);
    QVERIFY(!result.shortage);
    QCOMPARE(stock(builder.db, 1), 3);
    QCOMPARE(stock(builder.db, 2), 9);
    // Undone once: the next step is no longer the build, and a second undo is refused.
    QVERIFY(!nextUndo(builder.db));
    QVERIFY_THROWS_EXCEPTION(AppError, builder.catalog.undo(*outcome.head));
    QCOMPARE(stock(builder.db, 1), 3);
}

// Receiving adds 5 to a (15) and 2 to c (3); the other copy then takes 3 of c, leaving 0. Undoing
// would need 2 of c, so the whole undo is refused with a report, a keeps its 15, and the step
// stays the next one to undo.
void StockBatchTest::undoIsRefusedWholeWhenPartsWereUsedMeanwhile() {
    Workshop workshop;
    Copy receiver(workshop);
    Copy other(workshop, QStringLiteral("lager@labor"));
    const BatchOutcome outcome =
        receiver.catalog.bookBatch(JournalKind::Received, QStringLiteral("lieferung.csv"),
                                   {{1, 5, {}, QStringLiteral("Auftrag 4711")}, {3, 2, {}, {}}});
    QVERIFY(outcome.booked);
    QCOMPARE(other.catalog.book(3, 3, StockDirection::Out), BookingOutcome::Booked);

    const UndoResult result = receiver.catalog.undo(*outcome.head);
    QVERIFY(result.shortage);
    QCOMPARE(result.report, QStringLiteral("c: 0 vorhanden, 2 benötigt"));
    QCOMPARE(stocks(receiver.db), (QList<qint64>{15, 5, 0, 0}));
    QCOMPARE(nextUndo(receiver.db)->head, *outcome.head);
}

// rememberReading runs inside the batch and ties the reading to the action's head, which is why
// undoing the action forgets the file again.
void StockBatchTest::aFileCountsAsReadUntilItsActionIsUndone() {
    Workshop workshop;
    Copy copy(workshop);
    workshop.writeFile(QStringLiteral("lieferung.csv"), "Mouser #,Order Qty.\n1,5\n");
    const QString path = workshop.file(QStringLiteral("lieferung.csv"));
    const QByteArray digest = fileDigest(path);
    QCOMPARE(digest.size(), 32);
    QVERIFY(!earlierReading(copy.db, FilePurpose::Delivery, digest));

    const BatchOutcome outcome =
        copy.catalog.bookBatch(JournalKind::Received, QStringLiteral("lieferung.csv"),
                               {{1, 5, {}, {}}}, [&](Database& db, const BatchOutcome& booked) {
                                   rememberReading(db, FilePurpose::Delivery, digest,
                                                   QStringLiteral("lieferung.csv"), 1, booked.head);
                               });
    QVERIFY(outcome.booked);
    const std::optional<EarlierReading> earlier =
        earlierReading(copy.db, FilePurpose::Delivery, digest);
    QVERIFY(earlier);
    QCOMPARE(earlier->fileName, QStringLiteral("lieferung.csv"));
    QCOMPARE(earlier->count, 1);
    // The reading's time is only required to lie within ten minutes of now.
    QVERIFY(qAbs(earlier->time.secsTo(QDateTime::currentDateTime())) < 600);
    // Another purpose, or another content, is not the same reading.
    QVERIFY(!earlierReading(copy.db, FilePurpose::Import, digest));

    copy.catalog.undo(*outcome.head);
    QVERIFY(!earlierReading(copy.db, FilePurpose::Delivery, digest));
}

// One delivery both books lines and creates articles, and the two must share a single action head
// or neither happen.
void StockBatchTest::aDeliveryBooksAndCreatesAsOneActionOrNothing() {
    Workshop workshop;
    Copy receiver(workshop);
    Copy other(workshop, QStringLiteral("lager@labor"));
    TArtikel fresh;
    fresh.name = QStringLiteral("neu");
    fresh.bestand = 8;
    fresh.groups.fill(QStringLiteral("-"));
    fresh.groups[0] = QStringLiteral("Wareneingang");
    const QString articles = QStringLiteral("SELECT count(*) FROM artikel");
    const qint64 before = receiver.db.select(articles).rows.front().at(0).toLongLong();
    const QByteArray digest = QByteArray(32, 'x');

    // A line whose article went meanwhile: nothing is booked, nothing created, nothing kept.
    other.db.execute(QStringLiteral("DELETE FROM artikel WHERE id = 4"));
    BookedDelivery booked = bookDelivery(receiver.catalog, QStringLiteral("lieferung.csv"),
                                         {{1, 5, {}, {}}, {4, 1, {}, {}}}, {fresh}, digest, 3);
    QVERIFY(!booked.booking.booked);
    QCOMPARE(booked.booking.refused.size(), 1);
    QVERIFY(booked.created.isEmpty());
    QCOMPARE(stock(receiver.db, 1), 10);
    // Deleting article 4 through the other copy made the second line Gone; the count is one below
    // the start because of that deletion alone, so fresh was not created.
    QCOMPARE(receiver.db.select(articles).rows.front().at(0).toLongLong(), before - 1);
    QVERIFY(!nextUndo(receiver.db));
    QVERIFY(!earlierReading(receiver.db, FilePurpose::Delivery, digest));

    QSignalSpy spy(&receiver.catalog, &Catalog::changed);
    // Booked without the missing line: one notification covers the created article, and the action
    // has two journal entries for one line and one created article.
    booked = bookDelivery(receiver.catalog, QStringLiteral("lieferung.csv"), {{1, 5, {}, {}}},
                          {fresh}, digest, 2);
    QVERIFY(booked.booking.booked);
    QCOMPARE(booked.created.size(), 1);
    QCOMPARE(spy.size(), 1);
    QVERIFY(spy.front().front().value<CatalogChange>().covers(booked.created.front()));
    QCOMPARE(nextUndo(receiver.db)->head, *booked.booking.head);
    QCOMPARE(actionEntries(receiver.db, *booked.booking.head).size(), 2);
    QVERIFY(earlierReading(receiver.db, FilePurpose::Delivery, digest));
    // The other copy takes 7 of a, 15 to 8; undo then takes back only the delivery's 5, leaving 3.
    QCOMPARE(other.catalog.book(1, 7, StockDirection::Out), BookingOutcome::Booked);

    // One undo: the booking back (the other copy's stays out), the created article gone.
    const UndoResult result = receiver.catalog.undo(*booked.booking.head);
    QVERIFY(result.complete);
    QCOMPARE(stock(receiver.db, 1), 3);
    QCOMPARE(receiver.db.select(articles).rows.front().at(0).toLongLong(), before - 1);
    QVERIFY(!nextUndo(receiver.db));
    QVERIFY(!earlierReading(receiver.db, FilePurpose::Delivery, digest));
}

// The cases need no GUI, so an application without widgets is enough.
QTEST_GUILESS_MAIN(StockBatchTest)
#include "stock_batch_test.moc"
