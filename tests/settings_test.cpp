// The settings dialog: its boxes hold the values in effect; OK saves, Abbrechen reloads, Escape
// and the close box keep what was typed without saving; OK refuses what config.ini cannot store.
#include "core/config/settings.h"
#include "gui/frame/main_window.h"
#include "gui/settings/settings_dialog.h"
#include "tests/support/running_program.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QByteArray kStored = "[main]\r\nfirst_use=0\r\n[lieferanten]\r\n1=Reichelt\r\n2=Conrad\r\n"
                           "3=Mouser\r\n[datenbl\xe4tter]\r\npfad=/home/lab/Bl\xe4tter\r\n";

struct SettingsFixture {
    SettingsFixture() {
        run.folder.writeFile(QStringLiteral("config.ini"), kStored);
        // A new dialog loads the file as it is now.
        dialog = new TForm2(run.main().workbench());
        dialog->show();
    }
    template <typename T> T* child(const char* name) const { return ::child<T>(dialog, name); }
    RunningProgram run;
    TForm2* dialog = nullptr;
};

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsStoredValuesOnCreation();
    void abbrechenRestoresStoredValues();
    void escapeKeepsTypedValuesForTheRunWithoutSaving();
    void okStoresValuesEvenWhenEmpty();
    void okWithUnwritableFileShowsErrorAndStaysOpen();
    void okRefusesCharactersConfigIniCannotHold_data();
    void okRefusesCharactersConfigIniCannotHold();
    void enterDoesNothingSpecial();
    void folderPickerFillsPathOrLeavesIt();
    void scannerSubstitutesAreKeptOnOkOnly();
};

void SettingsTest::loadsStoredValuesOnCreation() {
    SettingsFixture f;
    QCOMPARE(f.dialog->supplierName(1), QStringLiteral("Reichelt"));
    QCOMPARE(f.dialog->supplierName(2), QStringLiteral("Conrad"));
    QCOMPARE(f.dialog->supplierName(3), QStringLiteral("Mouser"));
    QCOMPARE(f.dialog->datasheetFolder(), QStringLiteral("/home/lab/Blätter"));
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Einstellungen"));
}

void SettingsTest::abbrechenRestoresStoredValues() {
    SettingsFixture f;
    f.child<QLineEdit>("liefer_1")->setText(QStringLiteral("Neu"));
    QTest::mouseClick(f.child<QPushButton>("btn_cancel"), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->supplierName(1), QStringLiteral("Reichelt"));
}

void SettingsTest::escapeKeepsTypedValuesForTheRunWithoutSaving() {
    SettingsFixture f;
    QLineEdit* box = f.child<QLineEdit>("liefer_2");
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, QStringLiteral("Farnell"));
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->supplierName(2), QStringLiteral("Farnell"));
    QCOMPARE(f.run.folder.readFile(QStringLiteral("config.ini")), kStored);
}

void SettingsTest::okStoresValuesEvenWhenEmpty() {
    SettingsFixture f;
    for (const char* name : {"liefer_1", "liefer_2", "liefer_3"}) {
        f.child<QLineEdit>(name)->clear();
    }
    f.child<QLineEdit>("daten_pfad")->setText(QStringLiteral("/srv/Datenblätter"));
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.run.folder.readFile(QStringLiteral("config.ini")),
             QByteArray("[main]\r\nfirst_use=0\r\n[lieferanten]\r\n1=\r\n2=\r\n3=\r\n"
                        "[datenbl\xe4tter]\r\npfad=/srv/Datenbl\xe4tter\r\n"));
}

void SettingsTest::okWithUnwritableFileShowsErrorAndStaysOpen() {
    SettingsFixture f;
    QFile::remove(f.run.folder.file(QStringLiteral("config.ini")));
    QVERIFY(QDir(f.run.folder.path()).mkdir(QStringLiteral("config.ini")));
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    QVERIFY(f.dialog->isVisible());
    const QList<DialogCall> boxes = f.run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, MessageIcon::Error);
    QCOMPARE(boxes[0].owner, f.dialog);
    QVERIFY(boxes[0].text.contains(f.run.folder.file(QStringLiteral("config.ini"))));
}

void SettingsTest::okRefusesCharactersConfigIniCannotHold_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("otherBox");
    QTest::addColumn<QString>("otherValue");
    QTest::addColumn<QString>("message"); // empty: the values are saved
    QTest::newRow("omega in a supplier")
        << "liefer_1"
        << "kΩ-Shop"
        << "liefer_2"
        << "Conrad"
        << "Diese Zeichen kann config.ini nicht speichern: „Ω“ (Lieferant 1). Bitte ersetzen Sie "
           "sie.";
    QTest::newRow("emoji and Greek mu in two boxes, each named once")
        << "liefer_3"
        << "Shop 😀😀"
        << "daten_pfad"
        << "/srv/μC/😀"
        << "Diese Zeichen kann config.ini nicht speichern: „😀“, „μ“ (Lieferant 3, Pfad). Bitte "
           "ersetzen Sie sie.";
    QTest::newRow("micro sign and euro sign are in the code page") << "liefer_2"
                                                                   << "µ-Shop €"
                                                                   << "daten_pfad"
                                                                   << "/srv/Blätter"
                                                                   << "";
}

void SettingsTest::okRefusesCharactersConfigIniCannotHold() {
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, otherBox);
    QFETCH(QString, otherValue);
    QFETCH(QString, message);
    SettingsFixture f;
    f.child<QLineEdit>(qPrintable(box))->setText(value);
    f.child<QLineEdit>(qPrintable(otherBox))->setText(otherValue);
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);

    const QByteArray stored = f.run.folder.readFile(QStringLiteral("config.ini"));
    const QList<DialogCall> boxes = f.run.dialogs.messages();
    if (message.isEmpty()) {
        QVERIFY(boxes.isEmpty());
        QVERIFY(!f.dialog->isVisible());
        QVERIFY(stored.contains("2=\xb5-Shop \x80\r\n"));
        return;
    }
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, message);
    QCOMPARE(boxes[0].icon, MessageIcon::Warning);
    QCOMPARE(boxes[0].owner, f.dialog);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(stored, kStored);
}

void SettingsTest::enterDoesNothingSpecial() {
    SettingsFixture f;
    QLineEdit* box = f.child<QLineEdit>("liefer_1");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.run.folder.readFile(QStringLiteral("config.ini")), kStored);
}

void SettingsTest::folderPickerFillsPathOrLeavesIt() {
    SettingsFixture f;
    QPushButton* browse = f.child<QPushButton>("btn_browse");
    QTest::mouseClick(browse, Qt::LeftButton); // unscripted: cancelled
    QCOMPARE(f.dialog->datasheetFolder(), QStringLiteral("/home/lab/Blätter"));
    QCOMPARE(f.run.dialogs.calls().back().kind, DialogCall::Folder);
    QCOMPARE(f.run.dialogs.calls().back().text, QStringLiteral("Ordner auswählen"));

    f.run.dialogs.answerFolder(QStringLiteral("/srv/daten/"));
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(f.dialog->datasheetFolder(), QStringLiteral("/srv/daten"));
    f.run.dialogs.answerFolder(QStringLiteral("/"));
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(f.dialog->datasheetFolder(), QStringLiteral("/"));
}

void SettingsTest::scannerSubstitutesAreKeptOnOkOnly() {
    SettingsFixture f;
    // None by default.
    QCOMPARE(f.run.main().settings().scannerControls(), ScannerControls{});
    QVERIFY(f.child<QLineEdit>("scanner_gs")->text().isEmpty());
    f.child<QLineEdit>("scanner_gs")->setText(QStringLiteral("{GS}"));
    QTest::mouseClick(f.child<QPushButton>("btn_cancel"), Qt::LeftButton);
    QCOMPARE(f.run.main().settings().scannerControls(), ScannerControls{});

    f.dialog->show();
    f.child<QLineEdit>("scanner_rs")->setText(QStringLiteral("<RS>"));
    f.child<QLineEdit>("scanner_gs")->setText(QStringLiteral("{GS}"));
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    QCOMPARE(f.run.main().settings().scannerControls(),
             (ScannerControls{QStringLiteral("<RS>"), QStringLiteral("{GS}"), QString()}));
    QVERIFY(f.run.folder.readFile(QStringLiteral("config.ini")).contains("[scanner]\r\nrs=<RS>"));
    // A new dialog shows them.
    TForm2 again(f.run.main().workbench());
    QCOMPARE(::child<QLineEdit>(&again, QStringLiteral("scanner_gs"))->text(),
             QStringLiteral("{GS}"));
}

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
