// A database that is not what it should be: damaged, on a read-only file system, on a full
// disk. Each gives a German error box where it matters, nothing crashes, and the file stays as
// it was.
#include "gui/editing/article_editor.h"
#include "gui/frame/main_window.h"
#include "gui/frame/program.h"
#include "gui/kit/guard.h"
#include "tests/support/fixture.h"
#include "tests/support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Builds one statement in which a recursive CTE counts i from 1 up to count and inserts one
// article per i. For example, with count 3000 it inserts 3000 rows named "Teil 1" to "Teil 3000",
// spread over 20 groups G0 to G19 by i % 20, with stock i. Each row gets a 200-character
// description, so the file spans many pages.
QString manyRows(int count) {
    QString sql = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < %1) INSERT INTO artikel (gruppe0, gruppe1, name, "
                                 "beschreibung, bestand, minimum) SELECT 'G' || (i % 20), '-', "
                                 "'Teil ' || i, printf('%.200c', 'x'), i, 0 FROM n;")
                      .arg(count);
    return sql;
}

// Counts as success only when the process finishes within 20 seconds, exits normally and returns
// code 0. A timeout, a crash or a nonzero code all give false.
bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A small file system of its own, unmounted on every way out.
class Mount {
public:
    // dir_ is declared before mounted_, so it already exists when the body runs. mounted_ stays
    // false if the temporary directory could not be made or mount failed, and the tests skip on
    // that.
    explicit Mount(const QString& size) {
        mounted_ = dir_.isValid() &&
                   run(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=") + size, QStringLiteral("tmpfs"), dir_.path()});
    }
    // Members are destroyed after this body runs, so the unmount happens before QTemporaryDir
    // removes its directory.
    ~Mount() {
        if (mounted_) {
            run(QStringLiteral("umount"), {dir_.path()});
        }
    }
    // Copying is forbidden so that exactly one object unmounts the directory.
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    bool mounted() const { return mounted_; }
    // The trailing slash lets callers append file names directly.
    QString folder() const { return dir_.path() + u'/'; }
    // Remounts the same tmpfs read-only. Files copied in before stay readable, but every write to
    // them fails from then on.
    bool makeReadOnly() const {
        return run(QStringLiteral("mount"),
                   {QStringLiteral("-o"), QStringLiteral("remount,ro"), dir_.path()});
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Returns an empty array when the file cannot be opened.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void copyDatabase(const ProgramFolder& from, const QString& folder) {
    QVERIFY(QFile::copy(from.file(QStringLiteral("artikel.mdb")),
                        folder + QStringLiteral("artikel.mdb")));
    QFile config(folder + QStringLiteral("config.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // With first_use=0 already set, the program starts as in a folder that has been used before.
    config.write("[main]\r\nfirst_use=0\r\n");
}

// Opens the top group and books stock in for its first article, as the user would.
void bookOnFirstArticle(Program& program) {
    // Assumes the tree has at least one top group and an article with id 1. The group is expanded
    // first, ShowArticle(1) puts that article in the details panel, and the click on btn_add then
    // asks the program to write a booking.
    auto* tree = program.mainWindow().findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QTreeWidgetItem* group = tree->topLevelItem(0);
    group->setExpanded(true);
    program.mainWindow().ShowArticle(1);
    QTest::mouseClick(program.mainWindow().findChild<QPushButton*>(QStringLiteral("btn_add")),
                      Qt::LeftButton);
}

} // namespace

class DamagedDatabaseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void truncatedFileReportsDamage();
    void readOnlyFileSystemRefusesWritesInGerman();
    void fullDiskRefusesWritesAndKeepsTheFile();
};

// The database gets 3000 rows, and its file is then cut to two fifths of its size. For example,
// 1,000,000 bytes become 400,000, so the pages near the end are gone. before is taken after the
// cut, so the final comparison checks only that the program itself wrote nothing.
void DamagedDatabaseTest::truncatedFileReportsDamage() {
    ProgramFolder folder;
    folder.createDatabase(manyRows(3000));
    folder.skipWelcome();
    const QString path = folder.file(QStringLiteral("artikel.mdb"));
    QFile file(path);
    QVERIFY(file.resize(file.size() * 2 / 5));
    const QByteArray before = bytesOf(path);
    {
        ScriptedDialogs dialogs;
        Program program(folder.path(), dialogs);
        program.start();
        auto* tree = program.mainWindow().findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        // Expanding every group also reads damaged pages. The loop below therefore requires that
        // every box raised, not only the one from ShowArticle, is an error that names the damage.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            tree->topLevelItem(i)->setExpanded(true);
        }
        // As the tree's click handler would, inside the guard.
        guarded(dialogs, &program.mainWindow(), [&] { program.mainWindow().ShowArticle(2999); });
        QVERIFY(!dialogs.messages().isEmpty());
        for (const DialogCall& box : dialogs.messages()) {
            QCOMPARE(box.icon, MessageIcon::Error);
            QVERIFY2(box.text.contains(QStringLiteral("beschädigt")), qPrintable(box.text));
        }
        program.mainWindow().close();
    }
    QCOMPARE(bytesOf(path), before);
}

void DamagedDatabaseTest::readOnlyFileSystemRefusesWritesInGerman() {
    ProgramFolder source;
    source.createDatabase(manyRows(10));
    // The source database is built in an ordinary folder and copied into an 8 MB tmpfs. The tmpfs
    // is made read-only before the program opens the copy.
    Mount mount(QStringLiteral("8m"));
    if (!mount.mounted()) {
        QSKIP("this machine does not allow mounting a file system of the test's own");
    }
    copyDatabase(source, mount.folder());
    QVERIFY(mount.makeReadOnly());
    const QByteArray before = bytesOf(mount.folder() + QStringLiteral("artikel.mdb"));
    {
        ScriptedDialogs dialogs;
        Program program(mount.folder(), dialogs);
        program.start();
        QVERIFY(dialogs.messages().isEmpty()); // reading works
        // Said once at the start, for open orders and prices alike: nothing is recorded.
        const QString status = program.mainWindow().statusBar()->currentMessage();
        QVERIFY2(status.contains(QStringLiteral("Offene Bestellungen werden nicht erfasst: die "
                                                "Datenbank ist schreibgeschützt.")) &&
                     status.contains(QStringLiteral("Preise werden angezeigt, aber nicht "
                                                    "gespeichert: die Datenbank ist "
                                                    "schreibgeschützt.")),
                 qPrintable(status));
        bookOnFirstArticle(program);
        // Booking stock in is the first write the user triggers, and it must produce exactly one
        // box.
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY2(dialogs.messages()[0].text.contains(QStringLiteral("schreibgeschützt")),
                 qPrintable(dialogs.messages()[0].text));
        // Closing cannot store the geometry either; it says so and still closes.
        QVERIFY(program.mainWindow().close());
        // close() still returns true, and the failed geometry write adds the second box.
        QCOMPARE(dialogs.messages().size(), 2);
    }
    QCOMPARE(bytesOf(mount.folder() + QStringLiteral("artikel.mdb")), before);
}

void DamagedDatabaseTest::fullDiskRefusesWritesAndKeepsTheFile() {
    ProgramFolder source;
    source.createDatabase(manyRows(100));
    // A 1 MB tmpfs leaves little room beyond the copied database.
    Mount mount(QStringLiteral("1m"));
    if (!mount.mounted()) {
        QSKIP("this machine does not allow mounting a file system of the test's own");
    }
    copyDatabase(source, mount.folder());
    // Fill what is left, so that neither the journal nor new pages fit.
    QFile filler(mount.folder() + QStringLiteral("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    // Writes 4096-byte blocks until a write or flush falls short, which is the point where the
    // file system is full. The loop body is empty on purpose.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    const QString path = mount.folder() + QStringLiteral("artikel.mdb");
    const QByteArray before = bytesOf(path);

    // program and dialogs are declared after mount, so they are destroyed before the tmpfs is
    // unmounted.
    ScriptedDialogs dialogs;
    Program program(mount.folder(), dialogs);
    program.start();
    QVERIFY(dialogs.messages().isEmpty());
    TForm1& main = program.mainWindow();
    // A new article with a long description needs room that is not there.
    main.newArticle();
    QWidget& editor = program.articleEditor();
    editor.findChild<QLineEdit*>(QStringLiteral("gruppe0"))->setText(QStringLiteral("G"));
    editor.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("passt nicht"));
    // 60000 characters of description need new pages that the full disk cannot provide.
    editor.findChild<QLineEdit*>(QStringLiteral("beschreibung"))->setText(QString(60000, u'y'));
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("btn_ok")), Qt::LeftButton);
    QCOMPARE(dialogs.messages().size(), 1);
    const QString text = dialogs.messages()[0].text;
    // Either wording is accepted, depending on whether the failure surfaces as a full disk or as a
    // general read/write error.
    QVERIFY2(text.contains(QStringLiteral("Datenträger ist voll")) ||
                 text.contains(QStringLiteral("nicht gelesen oder geschrieben")),
             qPrintable(text));
    QVERIFY(editor.isVisible()); // nothing is lost: the editor keeps what was typed

    QFile::remove(mount.folder() + QStringLiteral("filler"));
    QCOMPARE(bytesOf(path), before);
    // Reads the original folder's database, which was only copied from, and it must still hold its
    // 100 rows.
    QCOMPARE(source.scalar(QStringLiteral("SELECT count(*) FROM artikel")), QVariant(100LL));
}

QTEST_MAIN(DamagedDatabaseTest)
#include "damaged_database_test.moc"
