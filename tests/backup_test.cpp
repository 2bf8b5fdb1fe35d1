// The automatic backups of artikel.mdb and their restore: names that never replace a file,
// rotation to the number kept, a consistent copy while three other copies of the program book,
// the backups before the risky commands (import, bulk change, group deletion) and at start-up, a
// failing backup that does not stop the change, the restore through the real window, its undo
// (once, and never past it) and an article editor left open across it. On PostgreSQL only the
// restore entry's note runs: the server's own backups apply there.
#include "core/catalog/article_restore.h"
#include "core/catalog/catalog.h"
#include "core/catalog/history_query.h"
#include "core/catalog/journal.h"
#include "core/catalog/stock_booking.h"
#include "core/store/backup.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "gui/backup/backup_restore_dialog.h"
#include "gui/editing/article_editor.h"
#include "gui/editing/bulk_editor.h"
#include "gui/frame/main_window.h"
#include "gui/import/csv_import_dialog.h"
#include "tests/support/full_disk.h"
#include "tests/support/running_program.h"
#include "tests/support/worker_process.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

const QString kFixture =
    QStringLiteral("INSERT INTO artikel (id, gruppe0, gruppe1, name, lagerort, bestand, minimum)"
                   " VALUES (3, 'Bauteile', '-', 'R1', 'A1', 5, 10),"
                   " (7, 'Bauteile', '-', 'R2', 'A2', 20, 10),"
                   " (9, 'Werkzeug', '-', 'Zange', 'B', 1, 0);");

const QDateTime kNoon(QDate(2026, 3, 14), QTime(12, 0, 0));

// The time of the backups a test makes through the program: after the one of the start.
QDateTime tomorrow() {
    return QDateTime(QDate::currentDate().addDays(1), QTime(12, 0, 0));
}

// The backups a test makes through the program, a second apart, after the one of the start.
void backUpFromTomorrow(RunningProgram& run) {
    run.main().backups().waitForDaily();
    run.main().backups().clock = [second = 0]() mutable {
        return tomorrow().addSecs(++second);
    };
}

// Starts the program anew on the same folder, as the user does.
void restart(RunningProgram& run) {
    run.program.reset();
    run.program = std::make_unique<Program>(run.folder.path(), run.dialogs);
    run.program->start();
    run.main().startBackgroundWork();
    run.main().backups().waitForDaily();
}

// A macro, so that QSKIP leaves the test function itself.
#define SKIP_ON_SERVER()                                                                           \
    if (testOnServer()) {                                                                          \
        QSKIP("automatic backups are made of the SQLite file only");                               \
    }

QStringList fileNames(const QList<BackupFile>& files) {
    QStringList names;
    for (const BackupFile& file : files) {
        names << QFileInfo(file.path).fileName();
    }
    return names;
}

// A query on a backup file through SQLite itself: the first column of the first row as text.
QString fileScalar(const QString& path, const char* sql) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(handle, sqlite3_close);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        return QStringLiteral("error: %1").arg(QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    QString value;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return value;
}

QString backupsOf(const RunningProgram& run) {
    return backupFolder(run.folder.file(QStringLiteral("artikel.mdb")));
}

void trigger(const RunningProgram& run, const char* action) {
    run.main().findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

// Renames the clicked group's top level through the bulk editor, as the user does.
void renameGroup(RunningProgram& run, const QString& group, const QString& name) {
    run.click({group});
    trigger(run, "actionBearbeiten");
    TForm5& bulk = run.program->bulkEditor();
    QRadioButton* radio = child<QRadioButton>(bulk, "feld0");
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
    child<QLineEdit>(bulk, "wert")->setText(name);
    child<QCheckBox>(bulk, "CheckBox1")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(bulk, "btn_ok"), Qt::LeftButton);
}

// Imports a file of one line through the CSV import dialog, as the user does.
void importOneLine(RunningProgram& run) {
    // Two fields: a line with a single one would start a subgroup.
    run.folder.writeFile("liste.csv", "Neu;Fach;\r\n");
    trigger(run, "actionCsv");
    TForm6& dialog = run.program->importDialog();
    run.dialogs.answerOpenFile(run.folder.file("liste.csv"));
    run.dialogs.answerInput(QStringLiteral(";"));
    QTest::mouseClick(child<QPushButton>(dialog, "btn_open"), Qt::LeftButton);
    auto* grid = child<QTableView>(dialog, "StringGrid1");
    const QModelIndex cell = grid->model()->index(1, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(cell).center());
    auto* chooser = child<QComboBox>(dialog, "ComboBox1");
    chooser->setCurrentIndex(chooser->findText("name"));
    Q_EMIT chooser->activated(chooser->currentIndex());
    child<QLineEdit>(dialog, "Edit1")->setText("Importiert");
    QTest::mouseClick(child<QPushButton>(dialog, "btn_import"), Qt::LeftButton);
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.front().text.startsWith("1 Artikel nach „Importiert“ importiert."),
             qPrintable(boxes.front().text));
}

BackupRestoreDialog& openRestore(const RunningProgram& run) {
    trigger(run, "actionSicherungWiederherstellen");
    return *child<BackupRestoreDialog>(run.main(), "FormSicherung");
}

// Restores the backup in this row of the list (newest first) through the window, answering its
// question with Ja.
void restoreBackup(RunningProgram& run, int row) {
    BackupRestoreDialog& dialog = openRestore(run);
    child<QTableWidget>(dialog, "sicherungen")->selectRow(row);
    run.dialogs.answerMessage(MessageButton::Yes);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_wiederherstellen"), Qt::LeftButton);
    dialog.hide();
}

QString undoText(const RunningProgram& run) {
    Q_EMIT run.main().findChild<QMenu*>(QStringLiteral("menuBearbeiten"))->aboutToShow();
    return run.main().findChild<QAction*>(QStringLiteral("actionRueckgaengig"))->text();
}

const QString kArticles =
    QStringLiteral("SELECT group_concat(id || ':' || name || ':' || coalesce(lagerort, '') || ':' "
                   "|| coalesce(bestand, '')) FROM (SELECT * FROM artikel ORDER BY id)");

} // namespace

class BackupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void backupNeverReplacesAFile();
    void backupOnAFullDiskLeavesNoFile();
    void pruneKeepsExactlyTheNewest_data();
    void pruneKeepsExactlyTheNewest();
    void backupWhileThreeCopiesBookIsOneMomentsState();
    void failedRestoreLeavesEveryArticle();
    void riskyCommandsBackUpFirst_data();
    void riskyCommandsBackUpFirst();
    void startUpBacksUpOnceADay();
    void failedBackupIsToldAndTheChangeGoesOn();
    void restoreThroughTheWindow_data();
    void restoreThroughTheWindow();
    void serverBackupsApplyOnPostgresql();
    void restoreIsUndoneOnceAndUndoStopsThere();
    void editorLeftOpenAcrossARestoreAsksAboutWhatItReplaced();
};

void BackupTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void BackupTest::backupNeverReplacesAFile() {
    SKIP_ON_SERVER();
    ProgramFolder folder;
    folder.createDatabase(kFixture);
    const QString database = folder.file("artikel.mdb");
    const QString first = backupDatabase(database, kNoon);
    QCOMPARE(first, folder.path() + "sicherungen/artikel-2026-03-14-120000.mdb");
    folder.exec("DELETE FROM artikel WHERE id = 3");
    // The same second again: a name of its own, the first copy untouched.
    const QString second = backupDatabase(database, kNoon);
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("artikel-2026-03-14-120000-2.mdb"));
    QCOMPARE(fileScalar(first, "SELECT count(*) FROM artikel"), QStringLiteral("3"));
    QCOMPARE(fileScalar(second, "SELECT count(*) FROM artikel"), QStringLiteral("2"));
    QCOMPARE(fileNames(listBackups(backupFolder(database))),
             (QStringList{"artikel-2026-03-14-120000-2.mdb", "artikel-2026-03-14-120000.mdb"}));
    // Nothing but the two backups is left in the folder.
    QCOMPARE(QDir(backupFolder(database)).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void BackupTest::backupOnAFullDiskLeavesNoFile() {
    SKIP_ON_SERVER();
    ProgramFolder folder;
    folder.createDatabase(kFixture);
    const QString database = folder.file("artikel.mdb");
    QString message;
    {
        // Room for the first page of the copy only.
        const FullDisk disk(4096);
        try {
            backupDatabase(database, kNoon);
        } catch (const FileError& error) {
            message = error.message();
        }
    }
    QVERIFY2(
        message.startsWith(QStringLiteral("Die Sicherung „%1“ ist fehlgeschlagen: ")
                               .arg(backupFolder(database) + "/artikel-2026-03-14-120000.mdb")),
        qPrintable(message));
    QCOMPARE(QDir(backupFolder(database)).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(listBackups(backupFolder(database)).isEmpty());
}

void BackupTest::pruneKeepsExactlyTheNewest_data() {
    QTest::addColumn<int>("keep");
    QTest::addColumn<QStringList>("left");
    const QStringList all{"artikel-2026-03-15-080000.mdb", "artikel-2026-03-14-120000-3.mdb",
                          "artikel-2026-03-14-120000-2.mdb", "artikel-2026-03-14-120000.mdb",
                          "artikel-2025-12-31-235959.mdb"};
    QTest::newRow("0 keeps all") << 0 << all;
    QTest::newRow("1") << 1 << all.mid(0, 1);
    QTest::newRow("3, inside one second") << 3 << all.mid(0, 3);
    QTest::newRow("more than there are") << 7 << all;
}

void BackupTest::pruneKeepsExactlyTheNewest() {
    QFETCH(int, keep);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    // Made in another order than their times; the foreign files are never touched.
    const QStringList made{"artikel-2026-03-14-120000.mdb", "artikel-2026-03-15-080000.mdb",
                           "artikel-2025-12-31-235959.mdb", "artikel-2026-03-14-120000-2.mdb",
                           "artikel-2026-03-14-120000-3.mdb"};
    const QStringList foreign{"artikel.mdb", "artikel-2026-03-14-120000.mdb.bak", "notiz.txt",
                              "artikel-2026-13-99-999999.mdb", ".artikel-2026-03-16-010000-5.part"};
    for (const QString& name : made + foreign) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(pruneBackups(dir.path(), keep), int(made.size() - left.size()));
    QCOMPARE(fileNames(listBackups(dir.path())), left);
    for (const QString& name : foreign) {
        QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
    }
}

void BackupTest::backupWhileThreeCopiesBookIsOneMomentsState() {
    SKIP_ON_SERVER();
    constexpr int kArticles = 12;
    constexpr int kStock = 50;
    ProgramFolder folder;
    QStringList rows;
    for (int i = 0; i < kArticles; ++i) {
        rows << QStringLiteral("('Geteilt', '-', 'S%1', %2)").arg(i).arg(kStock);
    }
    folder.createDatabase("INSERT INTO artikel (gruppe0, gruppe1, name, bestand) VALUES " +
                          rows.join(", ") + ";");

    QList<QStringList> arguments;
    for (int i = 0; i < 3; ++i) {
        arguments << QStringList{folder.path(), QString::number(7 + i)};
    }
    QString problem;
    const std::vector<std::unique_ptr<QProcess>> workers =
        startReadyWorkers(QStringLiteral(REGALWART_TRANSFER_WORKER), arguments, problem);
    QVERIFY2(!workers.empty(), qPrintable(problem));
    QVERIFY(tellWorkersToGo(workers));

    // Each transfer moves one piece inside one transaction: a copy of one moment holds the
    // same total; a copy that mixed pages of two moments would, sooner or later, not.
    QStringList backups;
    for (int i = 0; i < 8; ++i) {
        QTest::qWait(60);
        backups << backupDatabase(folder.file("artikel.mdb"), kNoon.addSecs(i));
    }
    for (const auto& worker : workers) {
        worker->closeWriteChannel();
    }
    qint64 transfers = 0;
    for (const auto& worker : workers) {
        QVERIFY(worker->waitForFinished(60000));
        const QByteArray errors = worker->readAllStandardError();
        QVERIFY2(worker->exitStatus() == QProcess::NormalExit && worker->exitCode() == 0,
                 errors.constData());
        const QByteArray report = worker->readAllStandardOutput().trimmed();
        QVERIFY2(report.startsWith("transfers "), report.constData());
        transfers += report.mid(10).toLongLong();
    }
    QVERIFY2(transfers > 0, "the copies booked nothing while the backups were made");

    QSet<QString> states;
    for (const QString& backup : backups) {
        QCOMPARE(fileScalar(backup, "PRAGMA integrity_check"), QStringLiteral("ok"));
        QCOMPARE(fileScalar(backup, "SELECT count(*) FROM artikel"), QString::number(kArticles));
        QCOMPARE(fileScalar(backup, "SELECT sum(bestand) FROM artikel"),
                 QString::number(kArticles * kStock));
        states << fileScalar(backup, "SELECT group_concat(bestand) FROM artikel");
    }
    // The copies were taken while the stocks moved, not before or after.
    QVERIFY2(states.size() > 1, "every backup shows the same stocks");
}

void BackupTest::failedRestoreLeavesEveryArticle() {
    SKIP_ON_SERVER();
    ProgramFolder folder;
    folder.createDatabase(kFixture);
    QTemporaryDir dir;
    const QString other = dir.filePath("fremd.mdb");
    {
        // An SQLite file whose table is not strict and holds a text as Bestand: the INSERT
        // fails after the DELETE ran (and after the journal's differences were read).
        sqlite3* handle = nullptr;
        sqlite3_open(QFile::encodeName(other).constData(), &handle);
        sqlite3_exec(handle,
                     "CREATE TABLE artikel (id INTEGER PRIMARY KEY, gruppe0, gruppe1, gruppe2, "
                     "gruppe3, gruppe4, gruppe5, gruppe6, name, beschreibung, lagerort, bauform, "
                     "bestand, minimum, bestellnummer0, bestellnummer1, bestellnummer2, "
                     "datenblatt);"
                     "INSERT INTO artikel (id, gruppe0, name, bestand) VALUES (3, 'B', 'R1', "
                     "'viel');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(handle);
    }
    Database db;
    folder.openDatabase(db);
    openJournal(db);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, restoreArticles(db, other));
    QCOMPARE(folder.scalar("SELECT count(*) FROM artikel"), QVariant(3LL));
    QCOMPARE(folder.scalar("SELECT count(*) FROM journal"), QVariant(0LL));
    // The connection is usable afterwards: nothing stays attached or open.
    restoreArticles(db, backupDatabase(folder.file("artikel.mdb"), kNoon));
    QCOMPARE(folder.scalar("SELECT count(*) FROM artikel"), QVariant(3LL));
    // A restore that changes no article is journaled all the same, as one entry.
    QCOMPARE(folder.scalar("SELECT count(*) FROM journal WHERE kind = 'restored'"), QVariant(1LL));
}

void BackupTest::riskyCommandsBackUpFirst_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("backups"); // made by the command, beside the one of the start
    QTest::addColumn<int>("kept");    // the start's included
    QTest::newRow("bulk change") << "bulk" << QByteArray() << 1 << 2;
    QTest::newRow("import") << "import" << QByteArray() << 1 << 2;
    QTest::newRow("group deletion") << "delete group" << QByteArray() << 1 << 2;
    QTest::newRow("article deletion") << "delete article" << QByteArray() << 0 << 1;
    QTest::newRow("three bulk changes, two kept")
        << "bulk x3" << QByteArray("[sicherung]\r\nanzahl=2\r\n") << 3 << 2;
    QTest::newRow("anzahl=0 turns them off, also at the start")
        << "bulk" << QByteArray("[Sicherung]\r\nANZAHL=0\r\n") << 0 << 0;
}

void BackupTest::riskyCommandsBackUpFirst() {
    SKIP_ON_SERVER();
    QFETCH(QString, command);
    QFETCH(QByteArray, config);
    QFETCH(int, backups);
    QFETCH(int, kept);
    RunningProgram run(kFixture);
    run.main().backups().waitForDaily();
    // Started again with the setting, and without the backup of the first start.
    run.folder.writeFile("config.ini", run.folder.readFile("config.ini") + config);
    QVERIFY(QDir(backupsOf(run)).removeRecursively());
    restart(run);
    int second = 0;
    run.main().backups().clock = [&second] {
        return tomorrow().addSecs(++second);
    };
    if (command.startsWith("bulk")) {
        const int times = command.endsWith("x3") ? 3 : 1;
        for (int i = 0; i < times; ++i) {
            renameGroup(run, i % 2 == 0 ? "Bauteile" : "Teile", i % 2 == 0 ? "Teile" : "Bauteile");
        }
    } else if (command == "import") {
        importOneLine(run);
        QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel"), QVariant(4LL));
    } else {
        run.expand({"Bauteile"});
        run.click(command == "delete group" ? QStringList{"Bauteile"}
                                            : QStringList{"Bauteile", "R1 (5)"});
        run.dialogs.answerMessage(MessageButton::Yes);
        trigger(run, "actionLoeschen");
    }
    QCOMPARE(second, backups);
    const QList<BackupFile> files = listBackups(backupsOf(run));
    QCOMPARE(int(files.size()), kept);
    if (backups > 0) {
        // The newest holds the state before the last change.
        QCOMPARE(files.front().made, tomorrow().addSecs(backups));
        QCOMPARE(fileScalar(files.front().path, "SELECT count(*) FROM artikel"),
                 QStringLiteral("3"));
    }
}

void BackupTest::startUpBacksUpOnceADay() {
    SKIP_ON_SERVER();
    RunningProgram run(kFixture);
    run.main().backups().waitForDaily();
    const QString folder = backupsOf(run);
    QCOMPARE(listBackups(folder).size(), 1);
    QCOMPARE(listBackups(folder).front().made.date(), QDate::currentDate());
    // A second start on the same day makes none.
    restart(run);
    QCOMPARE(listBackups(folder).size(), 1);
    // One of another day does not count for today.
    QVERIFY(QFile::rename(listBackups(folder).front().path,
                          QDir(folder).filePath(backupFileName(kNoon))));
    restart(run);
    QCOMPARE(listBackups(folder).size(), 2);
}

void BackupTest::failedBackupIsToldAndTheChangeGoesOn() {
    SKIP_ON_SERVER();
    RunningProgram run(kFixture);
    run.main().backups().waitForDaily();
    // A file where the folder should be: no backup can be made there.
    QDir(backupsOf(run)).removeRecursively();
    run.folder.writeFile("sicherungen", "kein Ordner");
    renameGroup(run, "Bauteile", "Teile");
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel WHERE gruppe0 = 'Teile'"),
             QVariant(2LL));
    QVERIFY2(run.main().statusBar()->currentMessage().startsWith("Sicherung fehlgeschlagen: "),
             qPrintable(run.main().statusBar()->currentMessage()));
    QVERIFY(run.dialogs.messages().isEmpty());
    QCOMPARE(run.folder.readFile("sicherungen"), QByteArray("kein Ordner"));
}

void BackupTest::restoreThroughTheWindow_data() {
    QTest::addColumn<MessageButton>("answer");
    QTest::newRow("yes") << MessageButton::Yes;
    QTest::newRow("no") << MessageButton::No;
}

void BackupTest::restoreThroughTheWindow() {
    SKIP_ON_SERVER();
    QFETCH(MessageButton, answer);
    RunningProgram run(kFixture);
    backUpFromTomorrow(run);
    // The backup of the start holds the fixture; then one article goes, one is booked and
    // one is added.
    run.folder.exec("DELETE FROM artikel WHERE id = 7;"
                    "UPDATE artikel SET bestand = 99 WHERE id = 3;"
                    "INSERT INTO artikel (gruppe0, gruppe1, name) VALUES ('Neu', '-', 'N');");
    run.main().RefreshTree();
    const QStringList changedTree = run.dump();

    BackupRestoreDialog& dialog = openRestore(run);
    QVERIFY(dialog.isVisible());
    auto* list = child<QTableWidget>(dialog, "sicherungen");
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->item(0, 0)->text(),
             listBackups(backupsOf(run)).front().made.toString("dd.MM.yyyy HH:mm:ss"));
    QCOMPARE(list->item(0, 1)->text(), QStringLiteral("3"));
    QCOMPARE(list->currentRow(), 0);

    run.dialogs.answerMessage(answer);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_wiederherstellen"), Qt::LeftButton);
    const QList<DialogCall> boxes = run.dialogs.messages();
    QVERIFY(!boxes.isEmpty());
    QCOMPARE(boxes.front().icon, MessageIcon::Question);
    QCOMPARE(boxes.front().defaultButton, MessageButton::No);
    QVERIFY2(boxes.front().text.contains("(3 Artikel)"), qPrintable(boxes.front().text));

    const QString ids = "SELECT group_concat(id || ':' || name || ':' || coalesce(bestand, ''))"
                        " FROM (SELECT * FROM artikel ORDER BY id)";
    if (answer == MessageButton::No) {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(run.folder.scalar(ids), QVariant("3:R1:99,9:Zange:1,10:N:"));
        QCOMPARE(listBackups(backupsOf(run)).size(), 1);
        QCOMPARE(run.dump(), changedTree);
        return;
    }
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.back().text.startsWith("Der Stand vom "), qPrintable(boxes.back().text));
    // The ids are the backup's, and the tree shows the restored articles.
    QCOMPARE(run.folder.scalar(ids), QVariant("3:R1:5,7:R2:20,9:Zange:1"));
    QVERIFY(run.dump() != changedTree);
    run.expand({"Bauteile"});
    QVERIFY(run.node({"Bauteile", "R2 (20)"}) != nullptr);
    QVERIFY(run.node({"Neu"}) == nullptr);
    // The state before the restore was backed up first, and the list shows it at the top.
    const QList<BackupFile> files = listBackups(backupsOf(run));
    QCOMPARE(files.size(), 2);
    QCOMPARE(fileScalar(files.front().path,
                        "SELECT group_concat(name) FROM (SELECT name FROM artikel ORDER BY id)"),
             QStringLiteral("R1,Zange,N"));
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(list->item(0, 1)->text(), QStringLiteral("3"));
}

void BackupTest::serverBackupsApplyOnPostgresql() {
    if (!testOnServer()) {
        QSKIP("the note is for a server database");
    }
    RunningProgram run(kFixture);
    run.main().backups().waitForDaily();
    trigger(run, "actionSicherungWiederherstellen");
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.front().text.contains("Sicherungen des Servers"),
             qPrintable(boxes.front().text));
    QVERIFY(!run.main().backups().active());
    renameGroup(run, "Bauteile", "Teile");
    QVERIFY(!QFileInfo::exists(run.folder.file("sicherungen")));
    QVERIFY(run.main().findChild<BackupRestoreDialog*>() == nullptr ||
            !run.main().findChild<BackupRestoreDialog*>()->isVisible());
}

void BackupTest::restoreIsUndoneOnceAndUndoStopsThere() {
    SKIP_ON_SERVER();
    RunningProgram run(kFixture);
    backUpFromTomorrow(run);
    // After the backup of the start: a booking of this workstation's, a change by an older copy
    // (no journal), an article removed and one added.
    QCOMPARE(run.main().catalog().book(3, 3, StockDirection::Out), BookingOutcome::Booked);
    run.folder.exec(
        "UPDATE artikel SET lagerort = 'A9' WHERE id = 7;"
        "DELETE FROM artikel WHERE id = 9;"
        "INSERT INTO artikel (id, gruppe0, gruppe1, name) VALUES (12, 'Neu', '-', 'N');");
    const QString before = QStringLiteral("3:R1:A1:2,7:R2:A9:20,12:N::");
    QCOMPARE(run.folder.scalar(kArticles), QVariant(before));

    restoreBackup(run, 0);
    QCOMPARE(run.folder.scalar(kArticles), QVariant("3:R1:A1:5,7:R2:A2:20,9:Zange:B:1"));
    const QString backupName = QFileInfo(listBackups(backupsOf(run)).back().path).fileName();
    // One action naming the backup, with an entry for each of the four articles it changed.
    QCOMPARE(run.folder.scalar("SELECT group_concat(file_name) FROM journal WHERE kind = "
                               "'restored' AND action_id IS NULL"),
             QVariant(listBackups(backupsOf(run)).back().path));
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM journal WHERE action_id = (SELECT id FROM "
                               "journal WHERE kind = 'restored')"),
             QVariant(4LL));
    QCOMPARE(undoText(run), QStringLiteral("Rückgängig: Wiederherstellung von ") + backupName);
    // The history shows it as one action, newest first: each article with what the backup made
    // of it, then the head naming the backup.
    QStringList shown;
    for (const HistoryRow& row :
         readHistory(run.main().database(), HistoryFilter{{}, JournalKind::Restored, {}, {}, {}},
                     HistorySort{}, 0, 10)) {
        shown << row.article + u'|' + row.change;
    }
    QCOMPARE(shown,
             (QStringList{"Werkzeug/Zange|wiederhergestellt: Bestand 1, Lagerort B, Minimum 0",
                          "Neu/N|gelöscht", "Bauteile/R2|Lagerort: A9 → A2",
                          "Bauteile/R1|Bestand: 2 → 5",
                          QStringLiteral("|Sicherung „%1“").arg(backupName)}));

    // Another workstation books R1 after the restore: R1 keeps that stock, the others go back.
    Database other;
    run.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    QCOMPARE(bookStock(other, 3, 1, StockDirection::In), BookingOutcome::Booked);
    run.dialogs.clear();
    trigger(run, "actionRueckgaengig");
    QCOMPARE(run.folder.scalar(kArticles), QVariant("3:R1:A1:6,7:R2:A9:20,12:N::"));
    QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().icon, MessageIcon::Warning);
    QVERIFY2(boxes.front().text.contains("inzwischen anders geändert (1): R1."),
             qPrintable(boxes.front().text));

    // Neither the restore again nor the booking before it: the box says why.
    const qint64 restoreHead =
        run.folder.scalar("SELECT id FROM journal WHERE kind = 'restored'").toLongLong();
    QVERIFY_THROWS_EXCEPTION(AppError, run.main().catalog().undo(restoreHead));
    QCOMPARE(undoText(run), QStringLiteral("Rückgängig"));
    run.dialogs.clear();
    trigger(run, "actionRueckgaengig");
    boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.front().text.startsWith("Rückgängig: Entnahme 3 × R1\nDanach wurde am "),
             qPrintable(boxes.front().text));
    QVERIFY2(boxes.front().text.contains(
                 QStringLiteral("die Sicherung „%1“ wiederhergestellt").arg(backupName)),
             qPrintable(boxes.front().text));
    const qint64 bookingHead =
        run.folder.scalar("SELECT min(id) FROM journal WHERE kind = 'out'").toLongLong();
    QVERIFY_THROWS_EXCEPTION(AppError, run.main().catalog().undo(bookingHead));
    QCOMPARE(run.folder.scalar(kArticles), QVariant("3:R1:A1:6,7:R2:A9:20,12:N::"));
}

void BackupTest::editorLeftOpenAcrossARestoreAsksAboutWhatItReplaced() {
    SKIP_ON_SERVER();
    RunningProgram run(kFixture);
    backUpFromTomorrow(run);
    run.folder.exec("UPDATE artikel SET lagerort = 'A5', bestand = 8 WHERE id = 3");
    run.main().RefreshTree();
    run.expand({"Bauteile"});
    run.click({"Bauteile", "R1 (8)"});
    trigger(run, "actionBearbeiten");
    TForm3& editor = run.program->articleEditor();
    QCOMPARE(child<QLineEdit>(editor, "lagerort")->text(), QStringLiteral("A5"));

    restoreBackup(run, 0);
    QVERIFY(child<QLabel>(editor, "geaendert")->isVisible());
    // The user's input: Lagerort, which the backup replaced, and Beschreibung, which it did not.
    child<QLineEdit>(editor, "lagerort")->setText("A7");
    child<QLineEdit>(editor, "beschreibung")->setText("neu");
    run.dialogs.clear();
    run.dialogs.answerMessage(MessageButton::No);
    QTest::mouseClick(child<QPushButton>(editor, "btn_ok"), Qt::LeftButton);
    const QList<DialogCall> boxes = run.dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.front().text.contains(
                 QStringLiteral("Gespeichert ist jetzt: „A1“\nIhre Eingabe: „A7“")),
             qPrintable(boxes.front().text));
    // Bestand stays the backup's: the editor's 8 is not written back.
    QCOMPARE(run.folder.scalar("SELECT lagerort || ':' || bestand || ':' || beschreibung FROM "
                               "artikel WHERE id = 3"),
             QVariant("A1:5:neu"));
}

QTEST_MAIN(BackupTest)
#include "backup_test.moc"
