// The details panel: the values of the article shown, the stock in red below the minimum, stock
// bookings out and in (also with another copy of the program booking on, or deleting from, the
// same database), and the datasheet button.
#include "core/store/database.h"
#include "gui/frame/main_window.h"
#include "tests/support/running_program.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Two articles share the group path Halbleiter/Transistoren. BC547 has stock 5 below minimum 10,
// so its stock shows red, and it has every field filled, including the datasheet bc547.pdf. BC557
// has stock 3, minimum 0 and empty text fields, so it has no datasheet. Tree leaves are labelled
// "name (stock)", for example "BC547 (5)".
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, name, beschreibung, lagerort, bauform,"
    " bestand, minimum, bestellnummer0, bestellnummer1, bestellnummer2, datenblatt) VALUES"
    " ('Halbleiter', 'Transistoren', '-', 'BC547', 'NPN, 45 V', 'Kasten 3', 'TO-92', 5, 10,"
    "  'R-BC547', 'C-1', 'M-2', 'bc547.pdf'),"
    " ('Halbleiter', 'Transistoren', '-', 'BC557', '', '', '', 3, 0, '', '', '', '');");

// Looks the label up by object name among the main window's children.
QString text(const RunningProgram& run, const char* name) {
    return child<QLabel>(run.main(), name)->text();
}

// Opens the group and clicks the article, as the user would.
void showArticle(RunningProgram& run, const QString& label) {
    run.expand({"Halbleiter"});
    run.expand({"Halbleiter", "Transistoren"});
    run.click({"Halbleiter", "Transistoren", label});
}

// Reads the stock from the database rather than the panel, so it shows what a booking actually
// wrote. The name goes into the SQL unquoted, so it is only used with the fixture's fixed names.
qlonglong storedStock(const RunningProgram& run, const QString& name) {
    return run.folder
        .scalar(QStringLiteral("SELECT bestand FROM artikel WHERE name = '%1'").arg(name))
        .toLongLong();
}

// Compares against exact Qt::red, so any other shade counts as not red.
bool isRed(const QLabel* label) {
    return label->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

} // namespace

class DetailsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void valuesShowDashUntilTheFirstArticle();
    void showArticleFillsPanelAndRecord();
    void bookings_data();
    void bookings();
    void bookingWithAnotherCopyOnTheSameFileLosesNothing();
    void shortageIsCheckedAgainstTheStoredStock();
    void bookingAnArticleDeletedElsewhere_data();
    void bookingAnArticleDeletedElsewhere();
    void datasheetButton_data();
    void datasheetButton();
};

void DetailsTest::initTestCase() {
    // Skips every test of the class when no test server is available.
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

// Before any article is chosen, every value label shows "-" and the quantity field defaults to
// "1".
void DetailsTest::valuesShowDashUntilTheFirstArticle() {
    RunningProgram run(kFixture);
    for (const char* name : {"wert_name", "wert_lagerort", "wert_bestand", "wert_minimum",
                             "wert_bauform", "wert_liefer1", "wert_liefer2", "wert_liefer3"}) {
        QCOMPARE(text(run, name), QStringLiteral("-"));
    }
    QCOMPARE(child<QLineEdit>(run.main(), "menge")->text(), QStringLiteral("1"));
}

void DetailsTest::showArticleFillsPanelAndRecord() {
    RunningProgram run(kFixture);
    showArticle(run, QStringLiteral("BC547 (5)"));
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));
    QCOMPARE(text(run, "wert_name"), QStringLiteral("BC547"));
    QCOMPARE(text(run, "wert_lagerort"), QStringLiteral("Kasten 3"));
    QCOMPARE(child<QPlainTextEdit>(run.main(), "wert_beschreibung")->toPlainText(),
             QStringLiteral("NPN, 45 V"));
    QCOMPARE(text(run, "wert_bestand"), QStringLiteral("5"));
    QCOMPARE(text(run, "wert_minimum"), QStringLiteral("10"));
    QCOMPARE(text(run, "wert_bauform"), QStringLiteral("TO-92"));
    QCOMPARE(text(run, "wert_liefer1"), QStringLiteral("R-BC547"));
    QCOMPARE(text(run, "wert_liefer3"), QStringLiteral("M-2"));
    // Stock 5 is below the minimum 10, so the label is red. BC557 below has stock 3 and minimum 0,
    // so its label is not red.
    QVERIFY(isRed(child<QLabel>(run.main(), "wert_bestand")));

    // The record behind the panel must match the row, including the datasheet name and the flag
    // derived from it.
    const TArtikel& article = run.main().currentArticle();
    QCOMPARE(article.id, run.idOf("BC547"));
    QCOMPARE(article.bestand, 5);
    QCOMPARE(article.datenblatt, QStringLiteral("bc547.pdf"));
    QVERIFY(article.hasDatasheet);

    run.click({"Halbleiter", "Transistoren", "BC557 (3)"});
    QVERIFY(!isRed(child<QLabel>(run.main(), "wert_bestand")));
    QCOMPARE(child<QPlainTextEdit>(run.main(), "wert_beschreibung")->toPlainText(), QString());
}

// Each row names the button, the typed quantity and the stock expected in the database afterwards.
// For example, "take out" gives 5 − 3 = 2, and "put in" gives 5 + 5 = 10. That equals the minimum,
// so the label is not red. An empty box column means no box is expected.
void DetailsTest::bookings_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<qlonglong>("stock");
    QTest::addColumn<QString>("box"); // caption of the box expected, if any
    QTest::addColumn<QString>("boxText");
    QTest::newRow("take out") << "btn_drop"
                              << "3" << 2LL << ""
                              << "";
    QTest::newRow("put in up to the minimum") << "btn_add"
                                              << "5" << 10LL << ""
                                              << "";
    QTest::newRow("take out a negative quantity")
        << "btn_drop"
        << "-2" << 5LL << "Details_test"
        << "Menge: „-2“ ist nicht erlaubt; erlaubt sind ganze Zahlen ab 1.";
    // The surrounding spaces are expected to be gone in the message, which quotes "-100".
    QTest::newRow("put in a negative quantity")
        << "btn_add"
        << " -100 " << 5LL << "Details_test"
        << "Menge: „-100“ ist nicht erlaubt; erlaubt sind ganze Zahlen ab 1.";
    QTest::newRow("take out nothing") << "btn_drop"
                                      << "0" << 5LL << "Details_test"
                                      << "Menge: „0“ ist nicht erlaubt";
    QTest::newRow("take out exactly all") << "btn_drop"
                                          << "5" << 0LL << ""
                                          << "";
    QTest::newRow("take out more than there is") << "btn_drop"
                                                 << "6" << 5LL << "Vorgang abgebrochen"
                                                 << "Nicht genügend Bauteile vorhanden!";
    QTest::newRow("quantity not a number") << "btn_drop"
                                           << "abc" << 5LL << "Details_test"
                                           << "'abc' is not a valid integer value.";
    // 2147483648 is one above the largest 32-bit int, so the quantity itself is rejected as text.
    QTest::newRow("quantity beyond 32 bits") << "btn_add"
                                             << "2147483648" << 5LL << "Details_test"
                                             << "'2147483648' is not a valid integer value.";
    // The quantity 2147483647 fits, but 5 + 2147483647 = 2147483652 does not. The box quotes that
    // sum, and the stock stays 5.
    QTest::newRow("stock would leave 32 bits") << "btn_add"
                                               << "2147483647" << 5LL << "Details_test"
                                               << "2147483652";
}

void DetailsTest::bookings() {
    QFETCH(QString, button);
    QFETCH(QString, quantity);
    QFETCH(qlonglong, stock);
    QFETCH(QString, box);
    QFETCH(QString, boxText);
    RunningProgram run(kFixture);
    showArticle(run, QStringLiteral("BC547 (5)"));
    child<QLineEdit>(run.main(), "menge")->setText(quantity);
    QTest::mouseClick(run.main().findChild<QPushButton*>(button), Qt::LeftButton);

    QCOMPARE(storedStock(run, "BC547"), stock);
    const QList<DialogCall> boxes = run.dialogs.messages();
    // On success, the label, its colour and the rebuilt tree all reflect the new stock, and the
    // leaf carrying the new label stays current.
    if (box.isEmpty()) {
        QVERIFY(boxes.isEmpty());
        QCOMPARE(text(run, "wert_bestand"), QString::number(stock));
        QCOMPARE(isRed(child<QLabel>(run.main(), "wert_bestand")), stock < 10);
        // The tree was rebuilt: the leaf shows the new stock and is still selected.
        const QString label = QStringLiteral("BC547 (%1)").arg(stock);
        QCOMPARE(run.tree()->currentItem(), run.node({"Halbleiter", "Transistoren", label}));
    } else {
        // On failure, exactly one box appears, owned by the main window. Only the shortage case is
        // a warning, and every other box is an error. The panel keeps showing 5.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, box);
        QVERIFY2(boxes[0].text.contains(boxText), qPrintable(boxes[0].text));
        QCOMPARE(boxes[0].owner, &run.main());
        QCOMPARE(boxes[0].icon, box == QStringLiteral("Vorgang abgebrochen") ? MessageIcon::Warning
                                                                             : MessageIcon::Error);
        QCOMPARE(text(run, "wert_bestand"), QStringLiteral("5"));
    }
    // In every row, the quantity field keeps what was typed.
    QCOMPARE(child<QLineEdit>(run.main(), "menge")->text(), quantity);
}

void DetailsTest::bookingWithAnotherCopyOnTheSameFileLosesNothing() {
    RunningProgram run(kFixture);
    showArticle(run, QStringLiteral("BC547 (5)"));
    // Another copy of the program books on the same file meanwhile.
    Database other;
    run.folder.openDatabase(other);
    other.execute(QStringLiteral("UPDATE artikel SET bestand = bestand + 20 WHERE name = 'BC547'"));

    child<QLineEdit>(run.main(), "menge")->setText(QStringLiteral("2"));
    QTest::mouseClick(child<QPushButton>(run.main(), "btn_drop"), Qt::LeftButton);
    // 23 = 25 − 2 proves the booking was applied to the stored value. Working from the displayed 5
    // would have stored 3 and lost the other copy's 20.
    QCOMPARE(storedStock(run, "BC547"), 23LL);
    QCOMPARE(text(run, "wert_bestand"), QStringLiteral("23"));
}

void DetailsTest::shortageIsCheckedAgainstTheStoredStock() {
    RunningProgram run(kFixture);
    showArticle(run, QStringLiteral("BC547 (5)"));
    // The row now holds 1 while the panel still shows 5. Taking out 2 must be refused against the
    // stored 1.
    run.folder.exec(QStringLiteral("UPDATE artikel SET bestand = 1 WHERE name = 'BC547'"));
    child<QLineEdit>(run.main(), "menge")->setText(QStringLiteral("2"));
    QTest::mouseClick(child<QPushButton>(run.main(), "btn_drop"), Qt::LeftButton);
    QCOMPARE(storedStock(run, "BC547"), 1LL);
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.dialogs.messages()[0].caption, QStringLiteral("Vorgang abgebrochen"));

    // A NULL stock counts as 0.
    run.folder.exec(QStringLiteral("UPDATE artikel SET bestand = NULL WHERE name = 'BC547'"));
    // The quantity field still holds "2", so booking in on a NULL stock stores 0 + 2 = 2.
    QTest::mouseClick(child<QPushButton>(run.main(), "btn_add"), Qt::LeftButton);
    QCOMPARE(storedStock(run, "BC547"), 2LL);
}

void DetailsTest::bookingAnArticleDeletedElsewhere_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("take out") << "btn_drop";
    QTest::newRow("put in") << "btn_add";
}

// The article vanishes from the database after it is shown. Either button then gives a warning and
// clears the view, and the other article stays untouched.
void DetailsTest::bookingAnArticleDeletedElsewhere() {
    QFETCH(QString, button);
    RunningProgram run(kFixture);
    showArticle(run, QStringLiteral("BC547 (5)"));
    run.folder.exec(QStringLiteral("DELETE FROM artikel WHERE name = 'BC547'"));
    QTest::mouseClick(child<QPushButton>(run.main(), button), Qt::LeftButton);

    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Der Artikel „BC547“ existiert nicht mehr; er wurde "
                                           "an einem anderen Arbeitsplatz gelöscht."));
    QCOMPARE(boxes[0].icon, MessageIcon::Warning);
    QCOMPARE(boxes[0].buttons, MessageButtons(MessageButton::Ok));
    QCOMPARE(boxes[0].owner, &run.main());
    // Nothing offers the article any more: the details are hidden, the tree no longer lists it.
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewNone));
    QVERIFY(!child<QWidget>(run.main(), "artikel_box")->isVisible());
    QVERIFY(!child<QWidget>(run.main(), "artikel_grid")->isVisible());
    QVERIFY(run.node({"Halbleiter", "Transistoren", "BC547 (5)"}) == nullptr);
    QVERIFY(run.node({"Halbleiter", "Transistoren", "BC557 (3)"}) != nullptr);
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT COUNT(*) FROM artikel")).toLongLong(), 1LL);
    QCOMPARE(storedStock(run, "BC557"), 3LL);
}

void DetailsTest::datasheetButton_data() {
    // fileThere decides whether the PDF exists. desktopOpens scripts the answer of the desktop
    // open call. message is the expected text after the path, and it is empty when no box is
    // expected.
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<QString>("message"); // after the path, if any
    QTest::newRow("opened") << true << true << "";
    QTest::newRow("missing") << false << true << "“ wurde nicht gefunden.";
    QTest::newRow("no program for it")
        << true << false << "“ konnte nicht geöffnet werden: kein Programm zum Öffnen gefunden.";
}

void DetailsTest::datasheetButton() {
    QFETCH(bool, fileThere);
    QFETCH(bool, desktopOpens);
    QFETCH(QString, message);
    RunningProgram run(kFixture);
    QVERIFY(QDir(run.folder.path()).mkdir(QStringLiteral("Datenblätter")));
    const QString sheets = run.folder.file(QStringLiteral("Datenblätter"));
    const QString path = sheets + QStringLiteral("/bc547.pdf");
    // Writing config.ini and setting daten_pfad point the program at the datasheet folder. The
    // expected path is that folder plus "/bc547.pdf".
    run.folder.writeFile(QStringLiteral("config.ini"), "[main]\r\nfirst_use=0\r\n");
    run.main().findChild<QLineEdit*>(QStringLiteral("daten_pfad"))->setText(sheets);
    if (fileThere) {
        run.folder.writeFile(QStringLiteral("Datenblätter/bc547.pdf"), "%PDF-1.4");
    }
    run.dialogs.answerOpenWithDesktop(desktopOpens);
    QPushButton* sheet = child<QPushButton>(run.main(), "btn_sheet");

    // BC557 has no datasheet, so the button starts disabled. Switching to BC547 enables it.
    showArticle(run, QStringLiteral("BC557 (3)"));
    QVERIFY(!sheet->isEnabled());
    run.click({"Halbleiter", "Transistoren", "BC547 (5)"});
    QVERIFY(sheet->isEnabled());
    QTest::mouseClick(sheet, Qt::LeftButton);

    // calls() lists every dialog call in order, not only message boxes.
    QList<DialogCall> calls = run.dialogs.calls();
    // When the file exists, the first call hands the full path to the desktop. It is removed so
    // that what remains can be checked alike in every row.
    if (fileThere) {
        QVERIFY(!calls.isEmpty());
        QCOMPARE(calls[0].kind, DialogCall::OpenWithDesktop);
        QCOMPARE(calls[0].text, path);
        calls.removeFirst();
    }
    if (message.isEmpty()) {
        QVERIFY(calls.isEmpty());
        return;
    }
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].kind, DialogCall::Message);
    // The box text is "Das Datenblatt „" followed by the path and the row's suffix.
    QCOMPARE(calls[0].text, QStringLiteral("Das Datenblatt „") + path + message);
    QCOMPARE(calls[0].icon, MessageIcon::Warning);
    QCOMPARE(calls[0].owner, &run.main());
}

QTEST_MAIN(DetailsTest)
#include "details_test.moc"
