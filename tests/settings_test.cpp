// The settings dialog: its boxes hold the values in effect, in the program's one Settings; OK
// saves them in one write of config.ini, Abbrechen reloads, Escape and the close box keep what
// was typed without saving; OK refuses what config.ini cannot store.
// A list titled with the supplier names follows a change of them. The language is kept for the
// next start.
#include "core/config/program_database.h"
#include "core/config/settings.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/text/money.h"
#include "gui/frame/main_window.h"
#include "gui/settings/settings_dialog.h"
#include "tests/support/file_replacements.h"
#include "tests/support/full_disk.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>

#include <optional>

namespace {

// The config.ini every fixture starts from: CRLF line ends, three supplier names and a datasheet
// path whose umlaut takes one byte. Comparing the file with this array proves that nothing was
// written.
const QByteArray kStored = "[main]\r\nfirst_use=0\r\n[lieferanten]\r\n1=Reichelt\r\n2=Conrad\r\n"
                           "3=Mouser\r\n[datenbl\xe4tter]\r\npfad=/home/lab/Bl\xe4tter\r\n";

// Each test gets a fresh RunningProgram whose folder receives kStored before the dialog is built,
// so the dialog starts from these values. The dialog is created with the main window's workbench
// and shown at once.
struct SettingsFixture {
    SettingsFixture() {
        run.folder.writeFile(QStringLiteral("config.ini"), kStored);
        // A new dialog loads the file as it is now.
        dialog = new TForm2(run.main().workbench());
        dialog->show();
    }
    // Looks up a named child widget of the dialog, such as liefer_1 or btn_ok, through the global
    // ::child helper.
    template <typename T> T* child(const char* name) const { return ::child<T>(dialog, name); }
    // Returns the program's own Settings by reference, so checks see what every reader in the run
    // sees.
    Settings& settings() const { return run.main().settings(); }
    // Reads config.ini as it is on disk at the moment of the call, not as loaded.
    QByteArray stored() const { return run.folder.readFile(QStringLiteral("config.ini")); }
    RunningProgram run;
    TForm2* dialog = nullptr;
};

} // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies the rows for the slot of
// the same name without that suffix.
class SettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsStoredValuesOnCreation();
    void abbrechenRestoresStoredValues();
    void escapeKeepsTypedValuesForTheRunWithoutSaving();
    void okStoresValuesEvenWhenEmpty();
    void okWithUnwritableFileShowsErrorAndStaysOpen_data();
    void okWithUnwritableFileShowsErrorAndStaysOpen();
    void okRefusesCharactersConfigIniCannotHold_data();
    void okRefusesCharactersConfigIniCannotHold();
    void enterDoesNothingSpecial();
    void folderPickerFillsPathOrLeavesIt();
    void scannerSubstitutesAreKeptOnOkOnly();
    void languageIsKeptOnOkForTheNextStart();
    void languageGivesTheLocale_data();
    void languageGivesTheLocale();
    void orderListTitlesFollowTheSupplierNames();
    void programDatabaseIsOpenedFromTheGivenSettings();
    void kicadServerIsPartOfTheOneWriteOnOk();
    void currencyAndRatesAreKeptOnOkInTheOneWrite();
};

// The dialog shows the supplier names and the path from kStored as soon as it exists, with the
// one-byte umlaut read back as ä.
void SettingsTest::loadsStoredValuesOnCreation() {
    SettingsFixture f;
    QCOMPARE(f.dialog->supplierName(1), QStringLiteral("Reichelt"));
    QCOMPARE(f.dialog->supplierName(2), QStringLiteral("Conrad"));
    QCOMPARE(f.dialog->supplierName(3), QStringLiteral("Mouser"));
    QCOMPARE(f.dialog->datasheetFolder(), QStringLiteral("/home/lab/Blätter"));
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Einstellungen"));
}

// Abbrechen reloads from disk rather than restoring values taken when the dialog opened.
void SettingsTest::abbrechenRestoresStoredValues() {
    SettingsFixture f;
    f.child<QLineEdit>("liefer_1")->setText(QStringLiteral("Neu"));
    // Stored by another copy meanwhile: Abbrechen shows what is stored now.
    f.run.folder.writeFile(QStringLiteral("config.ini"),
                           QByteArray(kStored).replace("3=Mouser", "3=Farnell"));
    // From here on this counts each replacement of config.ini, so a count of 0 below shows that
    // Abbrechen wrote nothing.
    FileReplacements replacements(f.run.folder.file(QStringLiteral("config.ini")));
    QTest::mouseClick(f.child<QPushButton>("btn_cancel"), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->supplierName(1), QStringLiteral("Reichelt"));
    QCOMPARE(f.settings().supplierName(1), QStringLiteral("Reichelt"));
    // Supplier 3 can only read Farnell if Abbrechen read the changed file again.
    QCOMPARE(f.settings().supplierName(3), QStringLiteral("Farnell"));
    QCOMPARE(replacements.count(), 0);
}

void SettingsTest::escapeKeepsTypedValuesForTheRunWithoutSaving() {
    SettingsFixture f;
    QLineEdit* box = f.child<QLineEdit>("liefer_2");
    box->setFocus();
    box->clear();
    // Typed key by key, so the dialog sees each edit as a user would make it.
    QTest::keyClicks(box, QStringLiteral("Farnell"));
    // In effect while typing, for every reader, and nothing written.
    QCOMPARE(f.settings().supplierName(2), QStringLiteral("Farnell"));
    QCOMPARE(f.stored(), kStored);
    // Escape hides the dialog but keeps the typed name in Settings, and the file stays as kStored.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->supplierName(2), QStringLiteral("Farnell"));
    QCOMPARE(f.settings().supplierName(2), QStringLiteral("Farnell"));
    QCOMPARE(f.stored(), kStored);

    // The close box does the same, and the dialog shows the values in effect when it opens
    // again.
    f.dialog->show();
    f.child<QLineEdit>("daten_pfad")->setText(QStringLiteral("/srv/neu"));
    // close() takes the same path as the close box: the path is kept for the run and not saved.
    f.dialog->close();
    QCOMPARE(f.settings().datasheetFolder(), QStringLiteral("/srv/neu"));
    // Shown again, the dialog reads the values in effect from Settings, not from config.ini, which
    // still holds kStored.
    f.dialog->show();
    QCOMPARE(f.dialog->supplierName(2), QStringLiteral("Farnell"));
    QCOMPARE(f.dialog->datasheetFolder(), QStringLiteral("/srv/neu"));
    QCOMPARE(f.stored(), kStored);
}

// Cleared boxes are written as empty keys ("1=") rather than dropped, and every value goes out in
// a single replacement of the file.
void SettingsTest::okStoresValuesEvenWhenEmpty() {
    SettingsFixture f;
    for (const char* name : {"liefer_1", "liefer_2", "liefer_3"}) {
        f.child<QLineEdit>(name)->clear();
    }
    f.child<QLineEdit>("daten_pfad")->setText(QStringLiteral("/srv/Datenblätter"));
    FileReplacements replacements(f.run.folder.file(QStringLiteral("config.ini")));
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    // The whole file is compared, so section order and key order must match exactly.
    QCOMPARE(f.stored(), QByteArray("[main]\r\nfirst_use=0\r\n[lieferanten]\r\n1=\r\n2=\r\n3=\r\n"
                                    "[datenbl\xe4tter]\r\npfad=/srv/Datenbl\xe4tter\r\n"));
    // Four values, one replacement of the file.
    QCOMPARE(replacements.count(), 1);
    QCOMPARE(f.settings().supplierName(1), QString());
    QCOMPARE(f.settings().datasheetFolder(), QStringLiteral("/srv/Datenblätter"));
}

// Three ways the write of config.ini can fail; each row names one.
void SettingsTest::okWithUnwritableFileShowsErrorAndStaysOpen_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder in the file's place") << "folder";
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("full disk") << "full";
}

void SettingsTest::okWithUnwritableFileShowsErrorAndStaysOpen() {
    QFETCH(QString, kind);
    // Only the read-only row changes permissions; the others leave the folder as it is.
    const bool readOnlyFolder = kind == QStringLiteral("read-only");
    SettingsFixture f;
    const QString folder = f.run.folder.path();
    const auto writable = QFile::permissions(folder);
    if (readOnlyFolder) {
        // Clears every write bit on the program folder, so no file can be created or replaced in
        // it.
        QVERIFY(QFile::setPermissions(folder, writable & ~(QFileDevice::WriteOwner |
                                                           QFileDevice::WriteGroup |
                                                           QFileDevice::WriteOther)));
        // Permission bits do not stop root, so the row is skipped after restoring the bits.
        if (QFileInfo(folder).isWritable()) {
            QFile::setPermissions(folder, writable);
            QSKIP("Folder permissions do not stop this user (root) from writing.");
        }
    } else if (kind == QStringLiteral("folder")) {
        // Puts a directory where config.ini was, so the file cannot be replaced by a new one.
        QFile::remove(f.run.folder.file(QStringLiteral("config.ini")));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("config.ini")));
    }
    f.child<QLineEdit>("liefer_1")->setText(QStringLiteral("Neu"));
    {
        // Held in an optional so that only the full row gets a FullDisk, and it ends at the
        // closing brace before the checks run.
        std::optional<FullDisk> disk;
        if (kind == QStringLiteral("full")) {
            disk.emplace(16);
        }
        QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    }
    // Permissions are restored before any check, so a failing QVERIFY, which returns at once,
    // cannot leave the folder read-only.
    QFile::setPermissions(folder, writable);

    QVERIFY(f.dialog->isVisible());
    // Exactly one box, with the Error icon, owned by the dialog, whose text holds the full path of
    // config.ini.
    const QList<DialogCall> boxes = f.run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, MessageIcon::Error);
    QCOMPARE(boxes[0].owner, f.dialog);
    QVERIFY(boxes[0].text.contains(f.run.folder.file(QStringLiteral("config.ini"))));
    // Nothing of the write is left, and the boxes are in effect all the same.
    if (kind != QStringLiteral("folder")) {
        QCOMPARE(f.stored(), kStored);
        // One matching file with config in its name means the failed write left no temporary copy
        // behind.
        QCOMPARE(QDir(folder)
                     .entryList(QDir::Files | QDir::Hidden)
                     .filter(QStringLiteral("config"))
                     .size(),
                 1);
    }
    // The save failed, yet the typed name is in effect for the run.
    QCOMPARE(f.settings().supplierName(1), QStringLiteral("Neu"));
}

void SettingsTest::okRefusesCharactersConfigIniCannotHold_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("otherBox");
    QTest::addColumn<QString>("otherValue");
    // The last row has an empty message because both of its values fit the code page and must be
    // saved.
    QTest::addColumn<QString>("message"); // empty: the values are saved
    QTest::newRow("omega in a supplier")
        << "liefer_1"
        << "kΩ-Shop"
        << "liefer_2"
        << "Conrad"
        << "Diese Zeichen kann config.ini nicht speichern: „Ω“ (Lieferant 1). Bitte ersetzen Sie "
           "sie.";
    // 😀 appears twice in one box but is named once; the characters come in box order, followed by
    // the labels of the boxes that hold them.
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
    // qPrintable turns the box name into the char pointer that child expects; the temporary lasts
    // for the full expression.
    f.child<QLineEdit>(qPrintable(box))->setText(value);
    f.child<QLineEdit>(qPrintable(otherBox))->setText(otherValue);
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);

    const QByteArray stored = f.stored();
    const QList<DialogCall> boxes = f.run.dialogs.messages();
    if (message.isEmpty()) {
        QVERIFY(boxes.isEmpty());
        QVERIFY(!f.dialog->isVisible());
        // µ and € are stored as one byte each.
        QVERIFY(stored.contains("2=\xb5-Shop \x80\r\n"));
        return;
    }
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, message);
    // A refused character gets a Warning, not the Error icon of a failed write, and the dialog
    // stays open with the file untouched.
    QCOMPARE(boxes[0].icon, MessageIcon::Warning);
    QCOMPARE(boxes[0].owner, f.dialog);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(stored, kStored);
}

// Return in a supplier box neither presses OK nor closes the dialog.
void SettingsTest::enterDoesNothingSpecial() {
    SettingsFixture f;
    QLineEdit* box = f.child<QLineEdit>("liefer_1");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.stored(), kStored);
}

void SettingsTest::folderPickerFillsPathOrLeavesIt() {
    SettingsFixture f;
    QPushButton* browse = f.child<QPushButton>("btn_browse");
    // With no scripted answer the folder dialog counts as cancelled, and the path stays as loaded.
    QTest::mouseClick(browse, Qt::LeftButton); // unscripted: cancelled
    QCOMPARE(f.dialog->datasheetFolder(), QStringLiteral("/home/lab/Blätter"));
    // dialogs.calls() records every dialog shown; the last one must be the folder picker with this
    // title.
    QCOMPARE(f.run.dialogs.calls().back().kind, DialogCall::Folder);
    QCOMPARE(f.run.dialogs.calls().back().text, QStringLiteral("Ordner auswählen"));

    f.run.dialogs.answerFolder(QStringLiteral("/srv/daten/"));
    QTest::mouseClick(browse, Qt::LeftButton);
    // The trailing slash is dropped: "/srv/daten/" becomes "/srv/daten".
    QCOMPARE(f.dialog->datasheetFolder(), QStringLiteral("/srv/daten"));
    f.run.dialogs.answerFolder(QStringLiteral("/"));
    QTest::mouseClick(browse, Qt::LeftButton);
    // The root folder keeps its slash, because dropping it would leave the path empty.
    QCOMPARE(f.dialog->datasheetFolder(), QStringLiteral("/"));
}

void SettingsTest::scannerSubstitutesAreKeptOnOkOnly() {
    SettingsFixture f;
    // None by default.
    QCOMPARE(f.settings().scannerControls(), ScannerControls{});
    QVERIFY(f.child<QLineEdit>("scanner_gs")->text().isEmpty());
    f.child<QLineEdit>("scanner_gs")->setText(QStringLiteral("{GS}"));
    // Abbrechen forgets the typed substitute.
    QTest::mouseClick(f.child<QPushButton>("btn_cancel"), Qt::LeftButton);
    QCOMPARE(f.settings().scannerControls(), ScannerControls{});
    f.dialog->show();
    f.child<QLineEdit>("scanner_eot")->setText(QStringLiteral("{EOT}"));
    // Unlike supplier names, scanner substitutes are not in effect after Escape; only OK keeps
    // them.
    QTest::keyClick(f.child<QLineEdit>("scanner_eot"), Qt::Key_Escape);
    QCOMPARE(f.settings().scannerControls(), ScannerControls{});

    // Shown again, the dialog shows what is kept; OK keeps them with the names in one write.
    f.dialog->show();
    // Empty because Escape kept nothing.
    QVERIFY(f.child<QLineEdit>("scanner_eot")->text().isEmpty());
    f.child<QLineEdit>("scanner_rs")->setText(QStringLiteral("<RS>"));
    f.child<QLineEdit>("scanner_gs")->setText(QStringLiteral("{GS}"));
    f.child<QLineEdit>("liefer_1")->setText(QStringLiteral("Bürklin"));
    FileReplacements replacements(f.run.folder.file(QStringLiteral("config.ini")));
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    QCOMPARE(replacements.count(), 1);
    // The fields follow the order of the written section (rs, gs, eot); the unset eot stays empty.
    QCOMPARE(f.settings().scannerControls(),
             (ScannerControls{QStringLiteral("<RS>"), QStringLiteral("{GS}"), QString()}));
    // The [scanner] section is appended after the existing ones, with eot written even though it
    // is empty, and the umlaut in Bürklin is one byte.
    QCOMPARE(f.stored(), QByteArray(kStored).replace("1=Reichelt", "1=B\xfcrklin") +
                             "[scanner]\r\nrs=<RS>\r\ngs={GS}\r\neot=\r\n");
    // A new dialog shows them.
    TForm2 again(f.run.main().workbench());
    QCOMPARE(::child<QLineEdit>(&again, QStringLiteral("scanner_gs"))->text(),
             QStringLiteral("{GS}"));
}

void SettingsTest::languageIsKeptOnOkForTheNextStart() {
    SettingsFixture f;
    auto* language = f.child<QComboBox>("sprache");
    QCOMPARE(language->currentData().value<Language>(), Language::German);
    // Selects by the Language value stored as item data, not by the item's text.
    language->setCurrentIndex(language->findData(QVariant::fromValue(Language::English)));
    QTest::mouseClick(f.child<QPushButton>("btn_cancel"), Qt::LeftButton);
    QCOMPARE(f.stored(), kStored);

    // Shown again, the dialog shows the kept choice; OK keeps it with the rest in one write.
    f.dialog->show();
    // Abbrechen reverted the combo box to the kept choice, German.
    QCOMPARE(language->currentData().value<Language>(), Language::German);
    language->setCurrentIndex(language->findData(QVariant::fromValue(Language::System)));
    FileReplacements replacements(f.run.folder.file(QStringLiteral("config.ini")));
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    QCOMPARE(replacements.count(), 1);
    // The choice goes into its own [sprache] section, added after the others in the same write.
    QCOMPARE(f.stored(), kStored + "[sprache]\r\nsprache=system\r\n");
    QCOMPARE(f.settings().language(), Language::System);
    // A new dialog shows the kept choice.
    TForm2 again(f.run.main().workbench());
    QCOMPARE(::child<QComboBox>(&again, QStringLiteral("sprache"))->currentData().value<Language>(),
             Language::System);
}

void SettingsTest::languageGivesTheLocale_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("locale");
    // An empty or unknown key gives German whatever the system locale is.
    QTest::newRow("missing") << ""
                             << "en_US"
                             << "de_DE";
    QTest::newRow("unknown") << "fr"
                             << "en_US"
                             << "de_DE";
    QTest::newRow("German") << "de"
                            << "en_US"
                            << "de_DE";
    QTest::newRow("English") << "en"
                             << "de_DE"
                             << "en_GB";
    // Case and surrounding spaces in the key are ignored.
    QTest::newRow("English, any case") << " EN "
                                       << "de_DE"
                                       << "en_GB";
    // With "system", a German or English system locale is used as it is.
    QTest::newRow("system German") << "system"
                                   << "de_AT"
                                   << "de_AT";
    QTest::newRow("system English") << "system"
                                    << "en_US"
                                    << "en_US";
    // Neither German nor English: English, in the country's conventions where Qt has them.
    QTest::newRow("system Dutch") << "system"
                                  << "nl_NL"
                                  << "en_NL";
    QTest::newRow("system Hindi") << "system"
                                  << "hi_IN"
                                  << "en_IN";
    // For fr_FR the result falls back to en_GB.
    QTest::newRow("system without English") << "system"
                                            << "fr_FR"
                                            << "en_GB";
}

void SettingsTest::languageGivesTheLocale() {
    QFETCH(QString, key);
    QFETCH(QString, system);
    QFETCH(QString, locale);
    // languageFromKey parses the key, and languageLocale combines the result with the given system
    // locale; only the locale name is compared.
    QCOMPARE(languageLocale(languageFromKey(key), QLocale(system)).name(), locale);
}

void SettingsTest::orderListTitlesFollowTheSupplierNames() {
    // Two articles in group G; the second supplier column holds C-9 for A and C-1 for B, which
    // decides the sort order below.
    RunningProgram run(QStringLiteral(
        "INSERT INTO artikel (gruppe0, gruppe1, name, bestand, minimum, bestellnummer0,"
        " bestellnummer1, bestellnummer2) VALUES ('G', '-', 'A', 1, 5, 'R-1', 'C-9', 'M-2'),"
        " ('G', '-', 'B', 0, 5, 'R-2', 'C-1', 'M-1');"));
    TForm2& dialog = run.program->settingsDialog();
    // Sets a supplier box by object name without a click, as the other tests do with setText.
    const auto type = [&dialog](const char* box, const QString& text) {
        ::child<QLineEdit>(&dialog, box)->setText(text);
    };
    dialog.show();
    type("liefer_1", QStringLiteral("Reichelt"));
    type("liefer_2", QStringLiteral("Conrad"));
    type("liefer_3", QStringLiteral("Mouser"));
    QTest::mouseClick(::child<QPushButton>(&dialog, "btn_ok"), Qt::LeftButton);
    // Opens the order list through its action, after OK has saved the three names.
    run.main().findChild<QAction*>(QStringLiteral("actionBestellung"))->trigger();
    // The titles after Name follow the supplier names in their order.
    QCOMPARE(run.gridTitles().mid(0, 4), (QStringList{"Name", "Reichelt", "Conrad", "Mouser"}));

    // Renamed for the run only: the open list's title follows as the name is typed, and a click
    // on it still sorts by that supplier's numbers.
    dialog.show();
    type("liefer_2", QStringLiteral("Farnell"));
    type("liefer_3", QString());
    // The open list follows every edit; an emptied name gives an empty title.
    QCOMPARE(run.gridTitles().mid(0, 4), (QStringList{"Name", "Reichelt", "Farnell", ""}));
    QTest::keyClick(::child<QLineEdit>(&dialog, "liefer_2"), Qt::Key_Escape);
    // Sorting by the renamed column uses bestellnummer1: C-1 puts B first, and the second click
    // reverses the order.
    run.clickTitle(QStringLiteral("Farnell"));
    QCOMPARE(column(run.gridRows(), 0), (QStringList{"B", "A"}));
    run.clickTitle(QStringLiteral("Farnell"));
    QCOMPARE(column(run.gridRows(), 0), (QStringList{"A", "B"}));
    QVERIFY(run.dialogs.messages().isEmpty());

    // A list not titled with the names keeps its titles, even one that equals a new name.
    run.click({"G"});
    const QStringList titles = run.gridTitles();
    dialog.show();
    // "Name" equals an existing title here, yet the group list keeps its titles.
    type("liefer_1", QStringLiteral("Name"));
    QTest::keyClick(::child<QLineEdit>(&dialog, "liefer_1"), Qt::Key_Escape);
    QCOMPARE(run.gridTitles(), titles);
}

void SettingsTest::programDatabaseIsOpenedFromTheGivenSettings() {
    // The settings name a server that is not there: the database opened is the one they name,
    // not artikel.mdb in their folder, which they would name without the server.
    RunningProgram run;
    // This settings file names a server path where no server exists.
    run.folder.writeFile(QStringLiteral("config.ini"),
                         "[datenbank]\r\nserver=host=/nirgends/kein-server dbname=x\r\n");
    Database db;
    bool refused = false;
    // The failure arrives as a DatabaseError, and db is left closed rather than falling back to
    // the local file.
    try {
        openProgramDatabase(db, run.main().settings());
    } catch (const DatabaseError&) {
        refused = true;
    }
    QVERIFY(refused);
    QVERIFY(!db.isOpen());

    const Settings elsewhere(QStringLiteral("/nirgends/config.ini"));
    // The program folder is the folder of the settings file, with a trailing slash.
    QCOMPARE(elsewhere.programFolder(), QStringLiteral("/nirgends/"));
    // Without a server key, openProgramDatabase opens artikel.mdb in the program folder.
    run.folder.writeFile(QStringLiteral("config.ini"), "[main]\r\nfirst_use=0\r\n");
    openProgramDatabase(db, run.main().settings());
    QVERIFY(db.isOpen());
    // Compared as QFileInfo rather than as strings, so different spellings of the same path still
    // match.
    QCOMPARE(QFileInfo(db.path()), QFileInfo(run.folder.file(QStringLiteral("artikel.mdb"))));
}

// The KiCad box: off by default and not written while untouched; switching the server on makes
// the token at once, shown for copying; Abbrechen writes nothing and forgets it; OK writes it with
// the other values in one replacement of config.ini, and the server answers on the port.
void SettingsTest::kicadServerIsPartOfTheOneWriteOnOk() {
    SettingsFixture f;
    auto* on = f.child<QCheckBox>("kicad_http");
    auto* port = f.child<QSpinBox>("kicad_port");
    auto* token = f.child<QLineEdit>("kicad_token");
    QVERIFY(!on->isChecked());
    QVERIFY(token->text().isEmpty());
    // The port starts at the default of Settings::KicadHttp.
    QCOMPARE(port->value(), Settings::KicadHttp().port);
    FileReplacements replacements(f.run.folder.file(QStringLiteral("config.ini")));
    // OK on an untouched box still replaces the file once, with the same bytes.
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    QCOMPARE(f.stored(), kStored);
    QCOMPARE(replacements.count(), 1);

    // A port nothing listens on.
    QTcpServer probe;
    // Listens on a port the system picks, reads it and closes again, so that port is free for the
    // server.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const int free = probe.serverPort();
    probe.close();

    f.dialog->show();
    on->click();
    const QString made = token->text();
    // Switching on makes a 40-character token at once.
    QCOMPARE(made.size(), 40);
    QTest::mouseClick(f.child<QPushButton>("btn_copyToken"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), made);
    port->setValue(free);
    // Abbrechen forgets both the token and the port, and nothing is written.
    QTest::mouseClick(f.child<QPushButton>("btn_cancel"), Qt::LeftButton);
    QCOMPARE(f.stored(), kStored);
    QCOMPARE(replacements.count(), 0);
    QCOMPARE(f.settings().kicadHttp(), Settings::KicadHttp());
    f.dialog->show();
    // Shown again, the box is off with no token, matching the default settings.
    QVERIFY(!on->isChecked());
    QVERIFY(token->text().isEmpty());

    on->click();
    const QString saved = token->text();
    port->setValue(free);
    f.child<QLineEdit>("liefer_1")->setText(QStringLiteral("Farnell"));
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(replacements.count(), 1);
    // The [kicad] section is appended with http=1, the chosen port and the token written as
    // Latin-1 text.
    QCOMPARE(f.stored(), QByteArray(kStored).replace("1=Reichelt", "1=Farnell") +
                             "[kicad]\r\nhttp=1\r\nport=" + QByteArray::number(free) +
                             "\r\ntoken=" + saved.toLatin1() + "\r\n");
    // The fields are, in order, on, port and token.
    QCOMPARE(f.settings().kicadHttp(), (Settings::KicadHttp{true, free, saved}));

    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/v1/").arg(free)));
    request.setRawHeader("Authorization", "Token " + saved.toLatin1());
    // The caller owns the reply that QNetworkAccessManager::get returns, so a unique_ptr deletes
    // it.
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // Waits at most five seconds for the server on the saved port to answer.
    QVERIFY(finished.wait(5000));
    // Status 200 shows the server accepts the saved token in the Authorization header.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

    // Off and on again: the saved token stays, KiCad keeps working with it.
    f.dialog->show();
    on->click();
    // Off and on again reuses the saved token instead of making a new one.
    on->click();
    QCOMPARE(token->text(), saved);
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because
// SettingsTest declares Q_OBJECT in this source.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"

void SettingsTest::currencyAndRatesAreKeptOnOkInTheOneWrite() {
    SettingsFixture f;
    // By default the currency box shows EUR and Settings holds a default CurrencySetting.
    QCOMPARE(f.child<QLineEdit>("waehrung")->text(), QStringLiteral("EUR"));
    QCOMPARE(f.settings().currency(), CurrencySetting());
    // Rates that cannot be read are refused and nothing is written.
    f.child<QLineEdit>("kurse")->setText(QStringLiteral("USD 0,92; GBP"));
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    QCOMPARE(f.run.dialogs.messages().size(), 1);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.stored(), kStored);

    // Lowercase codes are accepted and stored in capitals.
    f.child<QLineEdit>("waehrung")->setText(QStringLiteral("usd"));
    // Rates may use a comma or a point, separated from the code by a space or "=".
    f.child<QLineEdit>("kurse")->setText(QStringLiteral("eur 1,08; GBP=1.25"));
    FileReplacements replacements(f.run.folder.file(QStringLiteral("config.ini")));
    QTest::mouseClick(f.child<QPushButton>("btn_ok"), Qt::LeftButton);
    QCOMPARE(replacements.count(), 1);
    // Stored in one form: "CODE=rate" with a decimal point, entries separated by spaces.
    QCOMPARE(f.stored(), kStored + "[waehrung]\r\nwaehrung=USD\r\nkurse=EUR=1.08 GBP=1.25\r\n");
    const CurrencyRates kept = currencyRates(f.settings().currency());
    QCOMPARE(kept.currency, QStringLiteral("USD"));
    // Rates are kept as integers in millionths: 1.08 becomes 1'080'000 and 1.25 becomes 1'250'000.
    QCOMPARE(kept.rates, (std::map<QString, qint64>{{QStringLiteral("EUR"), 1'080'000},
                                                    {QStringLiteral("GBP"), 1'250'000}}));
    TForm2 again(f.run.main().workbench());
    // A new dialog shows the rates with a decimal comma and "; " between entries.
    QCOMPARE(::child<QLineEdit>(&again, QStringLiteral("kurse"))->text(),
             QStringLiteral("EUR 1,08; GBP 1,25"));
}
