// What is on order: the order files written recorded as open lines, the order list and the
// details reckoning with them, deliveries closing them by order number, cancellation from the
// order list, a second workstation told before it orders the same again, each step undone, and a
// database where the lines cannot be kept.
#include "core/catalog/article_lists.h"
#include "core/catalog/catalog.h"
#include "core/catalog/history_query.h"
#include "core/catalog/list_query.h"
#include "core/catalog/open_orders.h"
#include "core/catalog/order_export.h"
#include "core/catalog/undo.h"
#include "core/receiving/delivery.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/text/display.h"
#include "gui/frame/main_window.h"
#include "gui/frame/program.h"
#include "gui/kit/order_writing.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Knapp lacks 8 and has numbers at suppliers 1 and 2; Leer lacks 5 at supplier 1 only; Genug
// lacks nothing.
const QString kOrderFixture = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, name, lagerort, bestand, minimum, bestellnummer0,"
    " bestellnummer1, bestellnummer2) VALUES"
    " ('G', '-', 'Knapp', 'A1', 2, 10, 'R-2', 'C-1', NULL),"
    " ('G', '-', 'Leer', 'A2', 0, 5, 'R-5', NULL, NULL),"
    " ('G', '-', 'Genug', 'A3', 9, 3, 'R-9', NULL, NULL);");
constexpr qint32 kKnapp = 1;
constexpr qint32 kLeer = 2;

const QString kDay = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

void trigger(const RunningProgram& run, const char* action) {
    run.main().findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

void exportOrder(RunningProgram& run, const QTemporaryDir& target) {
    for (int supplier = 1; supplier <= 3; ++supplier) {
        run.main().settings().setSupplierName(
            supplier, QStringList{"Reichelt", "Conrad", "Mouser"}.at(supplier - 1));
    }
    run.dialogs.answerFolder(target.path());
    trigger(run, "actionBestellungExportieren");
}

qint64 awaited(const RunningProgram& run, qint32 id) {
    return onOrderByArticle(openOrderLines(run.main().catalog().database(), {id})).value(id);
}

qint64 stock(const RunningProgram& run, qint32 id) {
    return run.folder.scalar(QStringLiteral("SELECT bestand FROM artikel WHERE id = %1").arg(id))
        .toLongLong();
}

// The order list's row of the article: Name, the three numbers, Bestand, Minimum, Bestellung,
// bestellt, Stand.
QStringList orderRow(RunningProgram& run, const QString& name) {
    trigger(run, "actionBestellung");
    for (const QStringList& row : run.gridRows()) {
        if (row.at(0) == name) {
            return row;
        }
    }
    return {};
}

void deliver(RunningProgram& run, qint32 id, const QString& number, qint64 quantity) {
    const BookedDelivery booked = bookDelivery(
        run.main().catalog(), QStringLiteral("lieferung.csv"), {{id, quantity, std::nullopt, {}}},
        {}, QByteArray("digest") + number.toUtf8(), 1, {{id, number, quantity}});
    QVERIFY(booked.booking.booked);
}

void undoNewest(RunningProgram& run, JournalKind kind) {
    const std::optional<UndoStep> step = nextUndo(run.main().catalog().database());
    QVERIFY(step);
    QCOMPARE(step->kind, kind);
    QVERIFY(run.main().catalog().undo(step->head).complete);
}

// Makes every write on the connection fail, as a write-protected database does.
void makeReadOnly(Database& db) {
    db.select(
        testOnServer()
            ? QStringLiteral("SELECT set_config('default_transaction_read_only', 'on', false)")
            : QStringLiteral("PRAGMA query_only = ON"));
}

} // namespace

class OpenOrdersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exportRecordsWhatWasOrdered();
    void deliveriesCloseTheLinesAndEachStepUndoes();
    void cancellationFromTheOrderList();
    void secondWorkstationIsToldBeforeWriting();
    void withoutTheTablesNothingIsRecorded();
    void withoutAJournalEveryOrderCounts();
};

void OpenOrdersTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void OpenOrdersTest::exportRecordsWhatWasOrdered() {
    RunningProgram run(kOrderFixture);
    QTemporaryDir target;
    exportOrder(run, target);
    QVERIFY2(run.dialogs.messages().back().text.contains(u"Als bestellt vermerkt: 3 Zeilen."),
             qPrintable(run.dialogs.messages().back().text));
    QCOMPARE(run.folder
                 .scalar("SELECT supplier || '|' || supplier_name || '|' || order_number || '|' || "
                         "quantity || '|' || received || '|' || state || '|' || ordered_on || '|' "
                         "|| file_name FROM open_orders WHERE article_id = 1 AND supplier = 2")
                 .toString(),
             "2|Conrad|C-1|8|0|open|" + kDay + "|Bestellung-Conrad-" + kDay + ".csv");
    const std::optional<UndoStep> step = nextUndo(run.main().catalog().database());
    QVERIFY(step && step->kind == JournalKind::Ordered);
    // Three lines, Knapp's in two suppliers' files: two articles ordered.
    QCOMPARE(step->description, "Bestellung von 2 Artikeln");
    QCOMPARE(historyChangeText(actionEntries(run.main().catalog().database(), step->head).front()),
             "8 bestellt (Bestellung-Reichelt-" + kDay + ".csv)");
    // The same shortage in two suppliers' files is one order of 8, not 16.
    QCOMPARE(awaited(run, kKnapp), 8);
    QCOMPARE(awaited(run, kLeer), 5);

    // Covered articles stay in the list, saying so; nothing is left to order.
    const QString covered = QStringLiteral("durch Bestellung gedeckt");
    QCOMPARE(orderRow(run, "Knapp").mid(6, 3), (QStringList{"0", "8", covered}));
    QCOMPARE(orderRow(run, "Leer").mid(6, 3), (QStringList{"0", "5", covered}));
    QCOMPARE(run.gridTitles().mid(6, 3), (QStringList{"Bestellung", "bestellt", "Stand"}));

    run.main().ShowArticle(kKnapp);
    QCOMPARE(run.main().findChild<QLabel*>(QStringLiteral("wert_bestellt"))->text(),
             QStringLiteral("8 (%1)").arg(displayDate(QDate::currentDate())));
    run.main().ShowArticle(3);
    QCOMPARE(run.main().findChild<QLabel*>(QStringLiteral("wert_bestellt"))->text(), "-");

    // A second export has nothing to write and says what is on its way; no folder is asked.
    run.dialogs.clear();
    trigger(run, "actionBestellungExportieren");
    QCOMPARE(run.dialogs.calls().size(), 1);
    const QString told = run.dialogs.calls().front().text;
    QVERIFY2(told.contains(u"nichts zu bestellen") &&
                 told.contains("Knapp: 8 bestellt am " + displayDate(QDate::currentDate())),
             qPrintable(told));
}

void OpenOrdersTest::deliveriesCloseTheLinesAndEachStepUndoes() {
    RunningProgram run(kOrderFixture);
    QTemporaryDir target;
    exportOrder(run, target);

    // A part of it, under the number written another way: the rest stays on order, and the
    // list proposes nothing since the stock and what is awaited still reach the minimum.
    deliver(run, kKnapp, QStringLiteral(" r-2 "), 3);
    QCOMPARE(stock(run, kKnapp), 5);
    QCOMPARE(awaited(run, kKnapp), 5);
    QCOMPARE(orderRow(run, "Knapp").mid(4, 4), (QStringList{"5", "10", "0", "5"}));
    // The rest and more, from the other supplier: all of it booked, the order closed.
    deliver(run, kKnapp, QStringLiteral("C-1"), 20);
    QCOMPARE(stock(run, kKnapp), 25);
    QCOMPARE(awaited(run, kKnapp), 0);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM open_orders WHERE state = 'closed'").toInt(),
             2);
    // A number the order does not hold closes nothing.
    deliver(run, kLeer, QStringLiteral("X-5"), 2);
    QCOMPARE(awaited(run, kLeer), 5);
    // A bag's code books one part and closes as an order file does; its undo opens it again.
    QVERIFY(bookReceivedPart(run.main().catalog(), {kLeer, QStringLiteral("r-5"), 2}, {}).booked);
    QCOMPARE(awaited(run, kLeer), 3);
    undoNewest(run, JournalKind::BookingIn);
    QCOMPARE(awaited(run, kLeer), 5);
    QCOMPARE(stock(run, kLeer), 2);

    undoNewest(run, JournalKind::Received);
    QCOMPARE(awaited(run, kLeer), 5);
    undoNewest(run, JournalKind::Received);
    QCOMPARE(stock(run, kKnapp), 5);
    QCOMPARE(awaited(run, kKnapp), 5);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM open_orders WHERE state = 'open'").toInt(), 3);
    undoNewest(run, JournalKind::Received);
    QCOMPARE(awaited(run, kKnapp), 8);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM open_order_receipts").toInt(), 0);
    undoNewest(run, JournalKind::Ordered);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM open_orders").toInt(), 0);
    QCOMPARE(orderRow(run, "Knapp").mid(6, 3), (QStringList{"8", "0", ""}));
}

void OpenOrdersTest::cancellationFromTheOrderList() {
    RunningProgram run(kOrderFixture);
    QTemporaryDir target;
    exportOrder(run, target);
    QCOMPARE(orderRow(run, "Knapp").at(0), "Knapp");
    const auto cancelRow = [&](const QString& name) {
        const QList<QStringList> rows = run.gridRows();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).at(0) == name) {
                run.grid()->selectRow(row);
            }
        }
        trigger(run, "actionGridBestellungStornieren");
    };
    run.dialogs.clear();
    run.dialogs.answerMessage(MessageButton::Yes);
    cancelRow("Knapp");
    QCOMPARE(run.dialogs.messages().size(), 1);
    QVERIFY(run.dialogs.messages().front().text.contains(u"Knapp: 8 bestellt am"));
    // Both suppliers' lines of the one order are cancelled; the other article's stays.
    QCOMPARE(
        run.folder.scalar("SELECT count(*) FROM open_orders WHERE state = 'cancelled'").toInt(), 2);
    QCOMPARE(awaited(run, kLeer), 5);
    QCOMPARE(orderRow(run, "Knapp").mid(6, 3), (QStringList{"8", "0", ""}));
    run.dialogs.clear();
    cancelRow("Knapp");
    QVERIFY(run.dialogs.messages().front().text.contains(u"nichts bestellt"));

    undoNewest(run, JournalKind::OrderCancelled);
    QCOMPARE(awaited(run, kKnapp), 8);
    // A line a parcel closed meanwhile can no longer be cancelled.
    const qint64 line = openOrderLines(run.main().catalog().database(), {kKnapp}).front().id;
    deliver(run, kKnapp, QStringLiteral("R-2"), 8);
    QVERIFY_THROWS_EXCEPTION(AppError, cancelOrderLine(run.main().catalog(), line));
}

void OpenOrdersTest::secondWorkstationIsToldBeforeWriting() {
    RunningProgram run(kOrderFixture);
    // This workstation made its order; before it writes, another one exports the same.
    const OrderExport order = orderExport(run.main().catalog().database());
    ScriptedDialogs otherDialogs;
    Program other(run.folder.path(), otherDialogs);
    other.start();
    QTemporaryDir otherTarget;
    otherDialogs.answerFolder(otherTarget.path());
    other.mainWindow()
        .findChild<QAction*>(QStringLiteral("actionBestellungExportieren"))
        ->trigger();
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM open_orders").toInt(), 3);

    QTemporaryDir target;
    run.dialogs.answerFolder(target.path());
    run.dialogs.answerMessage(MessageButton::No);
    writeOrderThroughDialogs(run.main().workbench(), &run.main(),
                             QStringLiteral("Bestellung exportieren"), order);
    const DialogCall asked = run.dialogs.messages().back();
    QCOMPARE(asked.kind, DialogCall::Message);
    QVERIFY2(asked.text.startsWith(u"Schon bestellt ist:\nKnapp: 8 bestellt am") &&
                 asked.text.contains(u"Leer: 5 bestellt am") &&
                 asked.text.contains(u"Trotzdem noch einmal bestellen?"),
             qPrintable(asked.text));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM open_orders").toInt(), 3);
}

void OpenOrdersTest::withoutTheTablesNothingIsRecorded() {
    ProgramFolder folder;
    folder.createDatabase(kOrderFixture);
    folder.exec(QStringLiteral("DROP TABLE open_orders"));
    folder.exec(QStringLiteral("DROP TABLE open_order_receipts"));
    {
        Database db;
        folder.openDatabase(db);
        makeReadOnly(db);
        QCOMPARE(openOrderTables(db), orderTablesMissingNote());
        QVERIFY(!hasOrderTables(db));
        // The order list and the export work as they did without open orders.
        const ListQuery list = orderList({"A", "B", "C"}, onOrderTable(db));
        QCOMPARE(readList(db, list).rows.size(), 2);
        QVERIFY(!list.columnNames().contains(QStringLiteral("Bestellt")));
        QCOMPARE(orderExport(db).suppliers[0].size(), 2);
        QVERIFY(receiveOrdered(db, 7, {{kKnapp, QStringLiteral("R-2"), 3}}).isEmpty());
        forgetOrderSteps(db, JournalKind::Ordered, 7);
    }
    // Where it may, the program makes them.
    Database db;
    folder.openDatabase(db);
    QCOMPARE(openOrderTables(db), QString());
    QVERIFY(hasOrderTables(db));
}

void OpenOrdersTest::withoutAJournalEveryOrderCounts() {
    ProgramFolder folder;
    folder.createDatabase(kOrderFixture);
    Database db;
    folder.openDatabase(db);
    QCOMPARE(openOrderTables(db), QString());
    Catalog catalog(db);
    catalog.start();
    // No journal names the exports, so nothing makes the two lines alternatives of one order.
    const OrderedLine line{kKnapp,
                           1,
                           QStringLiteral("Reichelt"),
                           QStringLiteral("R-2"),
                           3,
                           QStringLiteral("Bestellung-Reichelt.csv")};
    recordOrder(catalog, {line}, QDate::currentDate());
    recordOrder(catalog, {line}, QDate::currentDate());
    QCOMPARE(onOrderByArticle(openOrderLines(db, {kKnapp})).value(kKnapp), 6);
    // The order list reckons the same.
    QCOMPARE(db.select(QStringLiteral("SELECT on_order FROM %1 t WHERE article_id = ?")
                           .arg(onOrderTable(db)),
                       {kKnapp})
                 .rows.front()
                 .at(0)
                 .toLongLong(),
             6);
}

QTEST_MAIN(OpenOrdersTest)
#include "open_orders_test.moc"
