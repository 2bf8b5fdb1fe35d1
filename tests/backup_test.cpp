// The automatic backups of artikel.mdb and their restore: names that never replace a file,
// rotation to the number kept, a consistent copy while three other copies of the program book,
// the backups before the risky commands (import, bulk change, group deletion) and at start-up, a
// failing backup that does not stop the change, and the restore through the real window. On
// PostgreSQL only the restore entry's note runs: the server's own backups apply there.
#include "core/catalog/article_restore.h"
#include "core/store/backup.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "gui/backup/backup_restore_dialog.h"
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
#include <QLineEdit>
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
    QVERIFY2(run.dialogs.messages().isEmpty(), qPrintable(run.dialogs.messages().value(0).text));
}

BackupRestoreDialog& openRestore(const RunningProgram& run) {
    trigger(run, "actionSicherungWiederherstellen");
    return *child<BackupRestoreDialog>(run.main(), "FormSicherung");
}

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
        // An SQLite file, but with another table: the INSERT fails after the DELETE ran.
        sqlite3* handle = nullptr;
        sqlite3_open(QFile::encodeName(other).constData(), &handle);
        sqlite3_exec(handle, "CREATE TABLE artikel (id INTEGER PRIMARY KEY)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(handle);
    }
    Database db;
    folder.openDatabase(db);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, restoreArticles(db, other));
    QCOMPARE(folder.scalar("SELECT count(*) FROM artikel"), QVariant(3LL));
    // The connection is usable afterwards: nothing stays attached or open.
    restoreArticles(db, backupDatabase(folder.file("artikel.mdb"), kNoon));
    QCOMPARE(folder.scalar("SELECT count(*) FROM artikel"), QVariant(3LL));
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
    run.main().backups().waitForDaily();
    int second = 0;
    run.main().backups().clock = [&second] {
        return tomorrow().addSecs(++second);
    };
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

QTEST_MAIN(BackupTest)
#include "backup_test.moc"
