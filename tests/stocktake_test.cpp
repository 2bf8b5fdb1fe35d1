// The window "Inventur" through the real widgets and the keyboard: a place chosen from the list or
// scanned from its label, every article there shown (zero stock included), Enter going from box
// to box, the differences booked as one undoable action with the day each article was counted, a
// count refused when the stock moved elsewhere, the list of articles not counted since a day, and
// the days brought back when a count is undone.
#include "core/catalog/journal.h"
#include "core/catalog/stock_booking.h"
#include "core/catalog/undo.h"
#include "core/stocktake/stocktake.h"
#include "core/store/database.h"
#include "core/text/display.h"
#include "gui/frame/main_window.h"
#include "gui/stocktake/stocktake_window.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

namespace {

const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, lagerort, bestand, minimum) VALUES "
    "(1, 'Passiv', '-', '-', '-', '-', '-', '-', 'R 10k', 'Fach 1', 40, 0), "
    "(2, 'Passiv', '-', '-', '-', '-', '-', '-', 'C 100n', 'Fach 1', 0, 0), "
    "(3, 'Passiv', '-', '-', '-', '-', '-', '-', 'L 10u', 'Fach 1', NULL, 0), "
    "(4, 'Aktiv', '-', '-', '-', '-', '-', '-', 'NE555', 'Fach 2', 5, 0), "
    "(5, 'Aktiv', '-', '-', '-', '-', '-', '-', 'LM358', 'Kasten', 9, 0)");

StocktakeWindow* openStocktake(RunningProgram& run) {
    run.main().findChild<QAction*>(QStringLiteral("actionInventur"))->trigger();
    StocktakeWindow* window = run.main().workbench().windows.existing<StocktakeWindow>();
    if (window == nullptr || !window->isVisible()) {
        qFatal("the stocktake window did not open");
    }
    return window;
}

void typeInto(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::keyClick(widget, c.toLatin1());
    }
    QTest::keyClick(widget, Qt::Key_Return);
}

// Types the count into the window's box that has the focus, and Enter.
void count(QWidget* window, const QString& text) {
    QWidget* focus = window->focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClicks(focus, text);
    QTest::keyClick(focus, Qt::Key_Return);
}

QStringList tableColumn(const QTableWidget* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        texts << table->item(row, column)->text();
    }
    return texts;
}

qlonglong stock(const RunningProgram& run, int id) {
    return run.folder
        .scalar(QStringLiteral("SELECT coalesce(bestand, 0) FROM artikel WHERE id = %1").arg(id))
        .toLongLong();
}

} // namespace

class StocktakeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { REGALWART_SKIP_WITHOUT_TEST_SERVER(); }
    void drawerIsCountedByKeyboard();
    void enterOnUebernehmenApplies();
    void countThatIsNoNumberIsRefusedInGerman_data();
    void countThatIsNoNumberIsRefusedInGerman();
    void closingWithCountsAsksFirst_data();
    void closingWithCountsAsksFirst();
    void secondPlaceIsAddedBelow();
    void countRefusedWhenStockMovedAsksFirst_data();
    void countRefusedWhenStockMovedAsksFirst();
    void notCountedSinceListsTheRest();
    void notCountedSinceAsksInTheDisplaysDateForm_data();
    void notCountedSinceAsksInTheDisplaysDateForm();
    void undoBringsBackTheDayBeforeTheCount();
    void datesOfTheEarlierTableAreTakenOver();
    void strgZInTheWindowUndoesTheLastChange();
};

void StocktakeTest::drawerIsCountedByKeyboard() {
    RunningProgram run(kFixture);
    StocktakeWindow* window = openStocktake(run);
    auto* places = child<QComboBox>(window, QStringLiteral("lagerort_wahl"));
    QCOMPARE(places->count(), 3);

    // The label's code, scanned into the window's own box.
    typeInto(child<QLineEdit>(window, QStringLiteral("lagerort_code")), "RW-L Fach 1");
    auto* table = child<QTableWidget>(window, QStringLiteral("zaehlliste"));
    QCOMPARE(tableColumn(table, 1), (QStringList{"C 100n", "L 10u", "R 10k"}));
    QCOMPARE(tableColumn(table, 2), (QStringList{"0", "0", "40"}));
    QCOMPARE(window->focusWidget(), table->cellWidget(0, 3));

    count(window, "3");  // C 100n: 0 → 3
    count(window, "");   // L 10u: not counted
    count(window, "40"); // R 10k: matches
    QCOMPARE(window->focusWidget(), child<QPushButton>(window, QStringLiteral("btn_uebernehmen")));
    QTest::keyClick(window->focusWidget(), Qt::Key_Space);

    QCOMPARE(stock(run, 2), 3);
    QCOMPARE(stock(run, 1), 40);
    QCOMPARE(stock(run, 3), 0);
    QCOMPARE(run.folder
                 .scalar("SELECT count(*) FROM journal WHERE kind = 'counted' AND "
                         "action_id IS NULL")
                 .toInt(),
             1);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM stocktake_counts").toInt(), 2);
    // The window shows the new stock, with empty boxes.
    QCOMPARE(tableColumn(table, 2), (QStringList{"3", "0", "40"}));

    // The details show the day.
    run.main().ShowArticle(2);
    QCOMPARE(child<QLabel>(run.main(), QStringLiteral("wert_gezaehlt"))->text(),
             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    run.main().ShowArticle(3);
    QCOMPARE(child<QLabel>(run.main(), QStringLiteral("wert_gezaehlt"))->text(),
             QStringLiteral("nie"));

    // One Strg+Z takes the count back.
    run.main().findChild<QAction*>(QStringLiteral("actionRueckgaengig"))->trigger();
    QCOMPARE(stock(run, 2), 0);
}

void StocktakeTest::enterOnUebernehmenApplies() {
    RunningProgram run(kFixture);
    StocktakeWindow* window = openStocktake(run);
    typeInto(child<QLineEdit>(window, QStringLiteral("lagerort_code")), "RW-L Fach 1");
    count(window, "3");
    count(window, "");
    count(window, "38");
    // The last count's Enter only moved the focus on.
    QCOMPARE(window->focusWidget(), child<QPushButton>(window, QStringLiteral("btn_uebernehmen")));
    QCOMPARE(stock(run, 2), 0);
    QCOMPARE(stock(run, 1), 40);

    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    QCOMPARE(stock(run, 2), 3);
    QCOMPARE(stock(run, 1), 38);
    // Nothing is left to lose: Escape closes without a question.
    QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(run.dialogs.messages().isEmpty());
}

void StocktakeTest::countThatIsNoNumberIsRefusedInGerman_data() {
    QTest::addColumn<QString>("typed");
    for (const char* typed : {"abc", "0x2", "1.5", "2,5", "-1", "1e1", "2147483648"}) {
        QTest::newRow(typed) << QString::fromLatin1(typed);
    }
}

void StocktakeTest::countThatIsNoNumberIsRefusedInGerman() {
    QFETCH(QString, typed);
    RunningProgram run(kFixture);
    StocktakeWindow* window = openStocktake(run);
    typeInto(child<QLineEdit>(window, QStringLiteral("lagerort_code")), "RW-L Fach 1");
    count(window, typed);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btn_uebernehmen")),
                      Qt::LeftButton);
    QCOMPARE(run.dialogs.messages().size(), 1);
    const QString message = run.dialogs.messages().first().text;
    QVERIFY2(message.startsWith(QStringLiteral("gezählt: C 100n")), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("valid")), qPrintable(message));
    QCOMPARE(stock(run, 2), 0);
}

void StocktakeTest::closingWithCountsAsksFirst_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close box";
    QTest::newRow("Schließen") << "button";
}

void StocktakeTest::closingWithCountsAsksFirst() {
    QFETCH(QString, way);
    RunningProgram run(kFixture);
    StocktakeWindow* window = openStocktake(run);
    typeInto(child<QLineEdit>(window, QStringLiteral("lagerort_code")), "RW-L Fach 1");
    count(window, "3");
    const auto close = [&] {
        if (way == u"escape") {
            QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
        } else if (way == u"close box") {
            window->close();
        } else {
            QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btn_schliessen")),
                              Qt::LeftButton);
        }
    };

    run.dialogs.answerMessage(MessageButton::No);
    close();
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.dialogs.messages().front().caption, QStringLiteral("Frage"));
    QVERIFY(run.dialogs.messages().front().text.contains(u"nicht übernommen"));
    QVERIFY(window->isVisible());
    auto* table = child<QTableWidget>(window, QStringLiteral("zaehlliste"));
    QCOMPARE(static_cast<QLineEdit*>(table->cellWidget(0, 3))->text(), QStringLiteral("3"));

    run.dialogs.answerMessage(MessageButton::Yes);
    close();
    QCOMPARE(run.dialogs.messages().size(), 2);
    QVERIFY(!window->isVisible());
    QCOMPARE(stock(run, 2), 0);
    // The counts let go do not come back with the window.
    window = openStocktake(run);
    QCOMPARE(static_cast<QLineEdit*>(table->cellWidget(0, 3))->text(), QString());
}

void StocktakeTest::secondPlaceIsAddedBelow() {
    RunningProgram run(kFixture);
    StocktakeWindow* window = openStocktake(run);
    auto* places = child<QComboBox>(window, QStringLiteral("lagerort_wahl"));
    auto* add = child<QPushButton>(window, QStringLiteral("btn_hinzufuegen"));
    places->setCurrentText(QStringLiteral("Fach 2"));
    QTest::mouseClick(add, Qt::LeftButton);
    count(window, "4");
    places->setCurrentText(QStringLiteral("Kasten"));
    QTest::mouseClick(add, Qt::LeftButton);
    // Again: the same place is not listed twice; its first box takes the focus.
    QTest::mouseClick(add, Qt::LeftButton);
    auto* table = child<QTableWidget>(window, QStringLiteral("zaehlliste"));
    QCOMPARE(tableColumn(table, 1), (QStringList{"NE555", "LM358"}));
    // The count typed before the second place came stays.
    QCOMPARE(qobject_cast<QLineEdit*>(table->cellWidget(0, 3))->text(), QStringLiteral("4"));
    count(window, "10");
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btn_uebernehmen")),
                      Qt::LeftButton);
    QCOMPARE(stock(run, 4), 4);
    QCOMPARE(stock(run, 5), 10);
}

void StocktakeTest::countRefusedWhenStockMovedAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<qlonglong>("after");
    QTest::newRow("counted over") << int(MessageButton::Yes) << 12LL;
    QTest::newRow("left as booked") << int(MessageButton::No) << 35LL;
}

void StocktakeTest::countRefusedWhenStockMovedAsksFirst() {
    QFETCH(int, answer);
    QFETCH(qlonglong, after);
    RunningProgram run(kFixture);
    StocktakeWindow* window = openStocktake(run);
    window->addPlace(QStringLiteral("Fach 1"));
    count(window, "7");
    count(window, "");
    count(window, "12");

    // Another workstation takes 5 of R 10k out after the window read 40.
    Database other;
    run.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    QCOMPARE(bookStock(other, 1, 5, StockDirection::Out), BookingOutcome::Booked);

    run.dialogs.answerMessage(MessageButton(answer));
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btn_uebernehmen")),
                      Qt::LeftButton);
    QCOMPARE(run.dialogs.messages().size(), 1);
    QVERIFY2(run.dialogs.messages().front().text.contains(QStringLiteral("jetzt 35 statt 40")),
             qPrintable(run.dialogs.messages().front().text));
    QCOMPARE(stock(run, 1), after);
    // The other count went in either way.
    QCOMPARE(stock(run, 2), 7);
}

void StocktakeTest::notCountedSinceListsTheRest() {
    RunningProgram run(kFixture);
    StocktakeWindow* window = openStocktake(run);
    window->addPlace(QStringLiteral("Fach 2"));
    count(window, "5");
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btn_uebernehmen")),
                      Qt::LeftButton);

    run.dialogs.answerInput(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    run.main().findChild<QAction*>(QStringLiteral("actionNichtGezaehlt"))->trigger();
    QCOMPARE(run.main().viewKind(), int(MainView::ViewGrid));
    QStringList names = column(run.gridRows(), 0);
    names.sort();
    QCOMPARE(names, (QStringList{"C 100n", "L 10u", "LM358", "R 10k"}));
}

void StocktakeTest::notCountedSinceAsksInTheDisplaysDateForm_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("accepted");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German") << german << "dd.MM.yyyy"
                            << "07.03.2026"
                            << "Datum (TT.MM.JJJJ):" << true;
    QTest::newRow("British") << british << "dd/MM/yyyy"
                             << "07/03/2026"
                             << "Datum (TT/MM/JJJJ):" << true;
    QTest::newRow("American") << american << "M/d/yyyy"
                              << "3/7/2026"
                              << "Datum (M/T/JJJJ):" << true;
    QTest::newRow("German day, British display") << british << "dd/MM/yyyy"
                                                 << "07.03.2026"
                                                 << "Datum (TT/MM/JJJJ):" << false;
}

// The day is asked for, offered and read in the form the display shows dates in; the hint names
// that form (in the German letters while no translation is loaded).
void StocktakeTest::notCountedSinceAsksInTheDisplaysDateForm() {
    QFETCH(QLocale, locale);
    QFETCH(QString, form);
    QFETCH(QString, answer);
    QFETCH(QString, prompt);
    QFETCH(bool, accepted);
    const QLocale before = displayLocale();
    setDisplayLocale(locale);
    const auto restore = qScopeGuard([&before] { setDisplayLocale(before); });
    RunningProgram run(kFixture);

    run.dialogs.answerInput(answer);
    run.main().findChild<QAction*>(QStringLiteral("actionNichtGezaehlt"))->trigger();
    const DialogCall& asked = run.dialogs.calls().front();
    QCOMPARE(asked.kind, DialogCall::Input);
    QCOMPARE(asked.text, prompt);
    QCOMPARE(asked.value, QDate::currentDate().addYears(-1).toString(form));
    if (accepted) {
        QCOMPARE(run.main().viewKind(), int(MainView::ViewGrid));
        QVERIFY(run.dialogs.messages().isEmpty());
    } else {
        QVERIFY(run.main().viewKind() != int(MainView::ViewGrid));
        QCOMPARE(run.dialogs.messages().size(), 1);
        QCOMPARE(run.dialogs.messages().front().text,
                 QStringLiteral("„%1“ ist kein Datum (TT/MM/JJJJ)").arg(answer));
    }
}

void StocktakeTest::undoBringsBackTheDayBeforeTheCount() {
    RunningProgram run(kFixture);
    Database& db = run.main().database();
    // C 100n was counted on a day in January, R 10k never.
    run.folder.exec(QStringLiteral("INSERT INTO stocktake_counts (article_id, counted_at) "
                                   "VALUES (2, '2026-01-05T08:00:00.000Z')"));
    const QDate january(2026, 1, 5);
    StocktakeWindow* window = openStocktake(run);
    auto* table = child<QTableWidget>(window, QStringLiteral("zaehlliste"));
    auto* take = child<QPushButton>(window, QStringLiteral("btn_uebernehmen"));
    window->addPlace(QStringLiteral("Fach 1"));
    count(window, "3");  // C 100n: 0 → 3
    count(window, "");   // L 10u
    count(window, "45"); // R 10k: 40 → 45
    QTest::mouseClick(take, Qt::LeftButton);
    // A later stocktake counts R 10k alone.
    table->cellWidget(2, 3)->setFocus();
    count(window, "50");
    QTest::mouseClick(take, Qt::LeftButton);
    const QueryResult heads = db.select(QStringLiteral(
        "SELECT id FROM journal WHERE kind = 'counted' AND action_id IS NULL ORDER BY id"));
    QCOMPARE(heads.rows.size(), 2);
    const qint64 first = heads.rows.at(0).at(0).toLongLong();
    const qint64 later = heads.rows.at(1).at(0).toLongLong();
    const auto day = [&db](qint32 id) {
        const std::optional<QDateTime> at = lastCounted(db, id);
        return at ? at->date() : QDate();
    };
    QCOMPARE(day(2), QDate::currentDate());

    // Refused (the 3 of C 100n went out elsewhere): the days stay with the stock.
    Database other;
    run.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    QCOMPARE(bookStock(other, 2, 3, StockDirection::Out), BookingOutcome::Booked);
    QVERIFY(run.main().catalog().undo(first).shortage);
    QCOMPARE(day(2), QDate::currentDate());
    QCOMPARE(bookStock(other, 2, 3, StockDirection::In), BookingOutcome::Booked);

    // The first stocktake undone: C 100n has its January day again, R 10k keeps the later count.
    QVERIFY(run.main().catalog().undo(first).complete);
    QCOMPARE(stock(run, 2), 0);
    QCOMPARE(stock(run, 1), 45);
    QCOMPARE(day(2), january);
    QCOMPARE(day(1), QDate::currentDate());
    // And the later one: R 10k was never counted before it.
    QVERIFY(run.main().catalog().undo(later).complete);
    QCOMPARE(stock(run, 1), 40);
    QVERIFY(!lastCounted(db, 1));
    QCOMPARE(day(2), january);
}

void StocktakeTest::datesOfTheEarlierTableAreTakenOver() {
    // A database where an earlier copy kept one row per article, its last count only.
    ProgramFolder folder;
    folder.createDatabase(kFixture);
    folder.exec(QStringLiteral("DROP TABLE stocktake_counts"));
    folder.exec(QStringLiteral("CREATE TABLE counted_articles (article_id INTEGER PRIMARY KEY, "
                               "counted_at %1 NOT NULL, journal_id INTEGER)")
                    .arg(testOnServer() ? QStringLiteral("TIMESTAMPTZ") : QStringLiteral("TEXT")));
    folder.exec(QStringLiteral("INSERT INTO counted_articles (article_id, counted_at) "
                               "VALUES (2, '2026-01-05T08:00:00.000Z')"));
    Database db;
    folder.openDatabase(db);
    QVERIFY(openCountedDates(db));
    QCOMPARE(lastCounted(db, 2)->date(), QDate(2026, 1, 5));
    // Counted twice more: a row per count, the newest day shown.
    rememberCounted(db, {2}, std::nullopt);
    rememberCounted(db, {2}, std::nullopt);
    QCOMPARE(lastCounted(db, 2)->date(), QDate::currentDate());
    QCOMPARE(folder.scalar(QStringLiteral("SELECT count(*) FROM stocktake_counts")).toInt(), 3);
    // Taken over once: the earlier table stays for the copy that writes it.
    QVERIFY(openCountedDates(db));
    QCOMPARE(folder.scalar(QStringLiteral("SELECT count(*) FROM stocktake_counts")).toInt(), 3);
    QCOMPARE(folder.scalar(QStringLiteral("SELECT count(*) FROM counted_articles")).toInt(), 1);
}

void StocktakeTest::strgZInTheWindowUndoesTheLastChange() {
    RunningProgram run(kFixture);
    StocktakeWindow* window = openStocktake(run);
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->addPlace(QStringLiteral("Fach 2"));
    count(window, "8"); // NE555: 5 → 8
    auto* take = child<QPushButton>(window, QStringLiteral("btn_uebernehmen"));
    QTest::mouseClick(take, Qt::LeftButton);
    QCOMPARE(stock(run, 4), 8);

    // A count box with the focus keeps its own Strg+Z: the typing goes, the count stays.
    auto* box = qobject_cast<QLineEdit*>(
        child<QTableWidget>(window, QStringLiteral("zaehlliste"))->cellWidget(0, 3));
    box->setFocus();
    QTest::keyClicks(box, "12");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(box->text() != QStringLiteral("12"));
    QCOMPARE(stock(run, 4), 8);

    take->setFocus();
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(stock(run, 4), 5);
}

QTEST_MAIN(StocktakeTest)
#include "stocktake_test.moc"
