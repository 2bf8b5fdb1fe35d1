// Start-up and close: the first-use greeting, window geometry in config.ini (brought onto a
// screen), and a database or configuration file that is missing or wrong.
#include "gui/frame/main_window.h"
#include "gui/frame/program.h"
#include "gui/kit/window_placement.h"
#include "gui/settings/settings_dialog.h"
#include "tests/support/fixture.h"
#include "tests/support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The exact text of the first start's information box; the first test compares it in full, so any
// change to the greeting must be made here too.
const QString kWelcome = QStringLiteral(
    "Willkommen!\n\nBitte geben Sie im folgenden Fenster die\nwichtigsten Grundeinstellungen "
    "ein.\n\nUm bestehende Daten einzufügen, kann die\nkann die Importfunktion unter 'Datei'\n"
    "verwendet werden.\n\nViel Spaß mit der Software!");

// Inserts a single article, so a tree built from this database has exactly one top-level item; the
// tests expect 1 when the tree was built and 0 when it was not.
const QString kTopGroup = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, name, bestand) VALUES ('Dioden', '-', '1N4148', 10);");

// The offscreen platform's own screen (800×800) is narrower than the window's default size. These
// are a wide primary screen, one to its right, and one below it smaller than the window's minimum.
const QByteArray kScreens =
    R"({"screens": [)"
    R"({"name": "primary", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96},)"
    R"({"name": "right", "x": 1920, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96},)"
    R"({"name": "small", "x": 0, "y": 1080, "width": 640, "height": 480, "logicalDpi": 96}]})";

// True only when the platform reports the three screens of kScreens, judged by their count, the
// primary's geometry and the small screen's free area; on any other setup the expected placements
// would depend on the host's monitors.
bool onOurScreens() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.size() == 3 && screens[0]->geometry() == QRect(0, 0, 1920, 1080) &&
           screens[2]->availableGeometry() == QRect(0, 1080, 640, 480);
}

// Writes the window section in the key order and CRLF line ends that config.ini is compared
// against after close; QRect(2000, 100, 1000, 750) gives width=1000, height=750, left=2000,
// top=100.
QByteArray windowSection(const QRect& geometry) {
    return QStringLiteral("[fenster]\r\nwidth=%1\r\nheight=%2\r\nleft=%3\r\ntop=%4\r\n")
        .arg(geometry.width())
        .arg(geometry.height())
        .arg(geometry.x())
        .arg(geometry.y())
        .toLatin1();
}

// The main window must hold the tree under the object name TreeView1, since the found pointer is
// used directly for the count.
int topLevelCount(const Program& program) {
    return program.mainWindow()
        .findChild<QTreeWidget*>(QStringLiteral("TreeView1"))
        ->topLevelItemCount();
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

public:
    // Runs before the application exists, so that the platform reads the screens.
    static void initMain() {
        if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) {
            return;
        }
        // Static, so the directory and its file outlive initMain and still exist when the platform
        // reads them as the application starts; a local QTemporaryDir would remove them on return.
        static QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("screens.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(kScreens) != kScreens.size()) {
            qFatal("cannot write %s", qPrintable(file.fileName()));
        }
        // The variable becomes offscreen plus a configfile option naming the written file; options
        // already given after offscreen are not kept.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file.fileName()));
    }

private Q_SLOTS:
    void firstStartGreetsThenOpensSettingsThenBuildsTree();
    void secondStartShowsNoWelcome();
    void geometryComesFromConfigAndIsWrittenAtClose();
    void windowNeverSmallerThanItsMinimum();
    void windowIsBroughtOntoAScreen_data();
    void windowIsBroughtOntoAScreen();
    void frameStaysOnTheFreeArea_data();
    void frameStaysOnTheFreeArea();
    void badDatabaseGivesErrorBoxAndEmptyTree_data();
    void badDatabaseGivesErrorBoxAndEmptyTree();
    void unwritableConfigAtFirstStartAbandonsTheGreeting();
    void closeEndsEvenWhenGeometryCannotBeWritten();
    void garbageConfigGivesDefaultsAndKeepsItsLines_data();
    void garbageConfigGivesDefaultsAndKeepsItsLines();
    void readOnlyConfigIsReadAndReportedAtClose();
};

// No config.ini exists, so this is a first start: the greeting first, then the modal settings
// dialog, and only after that the tree and the shown window.
void StartupTest::firstStartGreetsThenOpensSettingsThenBuildsTree() {
    ProgramFolder folder;
    folder.createDatabase(kTopGroup);
    ScriptedDialogs dialogs;
    Program program(folder.path(), dialogs);

    bool settingsWereShown = false;
    // A zero timer fires only once an event loop runs; with the settings dialog as context it runs
    // while start() is inside the dialog, so the checks see the state during the dialog. QVERIFY
    // and QCOMPARE here return from the lambda only, which is why settingsWereShown is set first
    // and checked after start().
    QTimer::singleShot(0, &program.settingsDialog(), [&] {
        settingsWereShown = program.settingsDialog().isVisible();
        QVERIFY(program.settingsDialog().isModal());
        QVERIFY(!program.mainWindow().isVisible());
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(topLevelCount(program), 0);
        // Escape rejects the dialog; the checks after start() show that even a rejected dialog
        // leads to the built tree, the shown window and first_use=0 in config.ini.
        QTest::keyClick(&program.settingsDialog(), Qt::Key_Escape);
    });
    program.start();

    QVERIFY(settingsWereShown);
    const QList<DialogCall> boxes = dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].caption, QStringLiteral("Info"));
    QCOMPARE(boxes[0].text, kWelcome);
    QCOMPARE(boxes[0].icon, MessageIcon::Information);
    QCOMPARE(boxes[0].buttons, MessageButtons(MessageButton::Ok));
    QCOMPARE(boxes[0].owner, &program.mainWindow());
    QVERIFY(program.mainWindow().isVisible());
    QCOMPARE(topLevelCount(program), 1);
    // With no window section stored, the defaults are 150,150 and 850×600.
    QCOMPARE(program.mainWindow().pos(), QPoint(150, 150));
    QCOMPARE(program.mainWindow().size(), QSize(850, 600));
    // first_use=0 is written during the first start, which is what keeps the next start silent.
    QVERIFY(folder.readFile(QStringLiteral("config.ini")).contains("[main]\r\nfirst_use=0"));
    QCOMPARE(program.settingsDialog().supplierName(1), QString());
}

// The first program lives in its own block so it is destroyed before the second opens the same
// folder; rejecting its dialog is enough to get first_use=0 written.
void StartupTest::secondStartShowsNoWelcome() {
    ProgramFolder folder;
    folder.createDatabase(kTopGroup);
    {
        ScriptedDialogs dialogs;
        Program first(folder.path(), dialogs);
        QTimer::singleShot(0, &first.settingsDialog(), [&] { first.settingsDialog().reject(); });
        first.start();
    }
    ScriptedDialogs dialogs;
    Program second(folder.path(), dialogs);
    second.start();
    QVERIFY(dialogs.calls().isEmpty());
    QVERIFY(!second.settingsDialog().isVisible());
    QCOMPARE(topLevelCount(second), 1);
}

// Section and key names match regardless of case, and values may be hexadecimal: 0x2BC gives
// height 700, $20 gives left 32, and the unreadable top=abc falls back to the default 150.
void StartupTest::geometryComesFromConfigAndIsWrittenAtClose() {
    ProgramFolder folder;
    folder.createDatabase();
    folder.writeFile(QStringLiteral("config.ini"),
                     "; kept\r\n[Fenster]\r\nWidth=900\r\nheight=0x2BC\r\nleft=$20\r\ntop=abc\r\n"
                     "[main]\r\nfirst_use=0\r\n[fremd]\r\nx=1\r\n");
    ScriptedDialogs dialogs;
    Program program(folder.path(), dialogs);
    program.start();
    TForm1& window = program.mainWindow();
    QCOMPARE(window.size(), QSize(900, 700));
    QCOMPARE(window.pos(), QPoint(32, 150));

    window.resize(1000, 750);
    window.move(40, 60);
    window.close();
    QVERIFY(dialogs.calls().isEmpty());
    // At close the stored lines keep their spelling and place and only their values change; the
    // comment line and the unknown [fremd] section come back byte for byte.
    QCOMPARE(folder.readFile(QStringLiteral("config.ini")),
             QByteArray("; kept\r\n[Fenster]\r\nWidth=1000\r\nheight=750\r\nleft=40\r\ntop=60\r\n"
                        "[main]\r\nfirst_use=0\r\n[fremd]\r\nx=1\r\n"));
}

// Stored sizes below the minimum are raised to it: 100×50 becomes 800×600, the same minimum the
// free-area rows pass to fittedGeometry.
void StartupTest::windowNeverSmallerThanItsMinimum() {
    ProgramFolder folder;
    folder.createDatabase();
    folder.writeFile(QStringLiteral("config.ini"),
                     "[fenster]\r\nwidth=100\r\nheight=50\r\n[main]\r\nfirst_use=0\r\n");
    ScriptedDialogs dialogs;
    Program program(folder.path(), dialogs);
    program.start();
    QCOMPARE(program.mainWindow().size(), QSize(800, 600));
}

// Each row holds a stored window section and the expected frameless rectangle on the screens of
// kScreens. 99999 lies on no screen, so the window goes to the primary's right edge at 1920 − 850
// = 1070; from 1300,950 it moves to 1070,480 because 1080 − 600 = 480.
void StartupTest::windowIsBroughtOntoAScreen_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QRect>("shown");
    QTest::newRow("fits as it is")
        << windowSection(QRect(2000, 100, 1000, 750)) << QRect(2000, 100, 1000, 750);
    QTest::newRow("right of every screen: onto the primary one")
        << windowSection(QRect(99999, 150, 850, 600)) << QRect(1070, 150, 850, 600);
    QTest::newRow("left of and above every screen")
        << windowSection(QRect(-5000, -300, 850, 600)) << QRect(0, 0, 850, 600);
    QTest::newRow("taller than the screen")
        << windowSection(QRect(150, 150, 850, 99999999)) << QRect(150, 0, 850, 1080);
    QTest::newRow("below the right end of the screen")
        << windowSection(QRect(1300, 950, 850, 600)) << QRect(1070, 480, 850, 600);
    // 1200×900 lies mostly on the right screen, so it is pushed inside that one: 3200 − 1200 =
    // 2000 and 1024 − 900 = 124. Width 5000 is cut to the right screen's 1280 at its left edge
    // 1920.
    QTest::newRow("from a larger monitor, mostly on the right screen")
        << windowSection(QRect(2500, 800, 1200, 900)) << QRect(2000, 124, 1200, 900);
    QTest::newRow("wider than every screen, mostly on the right one")
        << windowSection(QRect(1500, 0, 5000, 700)) << QRect(1920, 0, 1280, 700);
    // The small screen is 640×480, below the 800×600 minimum, so the minimum is kept and the
    // corner goes to the screen's top-left, 0,1080.
    QTest::newRow("screen smaller than the minimum: the minimum wins, top-left on the screen")
        << windowSection(QRect(10, 1100, 850, 600)) << QRect(0, 1080, 800, 600);
    // Values at the int maximum end as the whole primary screen, so adding left and width must not
    // wrap around.
    QTest::newRow("largest stored values")
        << QByteArray("[fenster]\r\nwidth=2147483647\r\nheight=2147483647\r\n"
                      "left=2147483647\r\ntop=2147483647\r\n")
        << QRect(0, 0, 1920, 1080);
}

void StartupTest::windowIsBroughtOntoAScreen() {
    QFETCH(QByteArray, stored);
    QFETCH(QRect, shown);
    if (!onOurScreens()) {
        QSKIP("needs the offscreen platform with the test's screens");
    }
    ProgramFolder folder;
    folder.createDatabase();
    folder.writeFile(QStringLiteral("config.ini"), "[main]\r\nfirst_use=0\r\n" + stored);
    ScriptedDialogs dialogs;
    Program program(folder.path(), dialogs);
    program.start();
    TForm1& window = program.mainWindow();
    // The rows give the place for a window without a frame; the platform's frame, where it draws
    // one, moves the window up and left by its width and takes it from the client area.
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect screen = QGuiApplication::screenAt(frame.center()) != nullptr
                             ? QGuiApplication::screenAt(frame.center())->availableGeometry()
                             : QRect();
    const QRect expected =
        fittedGeometry(shown.x(), shown.y(), shown.size(), window.minimumSize(), margins, screen);
    // The position is the frame's, as move() takes it and config.ini keeps it.
    QCOMPARE(QRect(window.pos(), window.size()), margins.isNull() ? shown : expected);
    // Containment is checked only when the minimum width fits the screen; the small-screen row's
    // 800 pixels cannot fit in 640.
    if (window.minimumSize().width() <= screen.width()) {
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(frame.x())
                                                        .arg(frame.y())
                                                        .arg(frame.width())
                                                        .arg(frame.height())));
    }

    // What was shown is kept, not what was stored.
    const QRect kept(window.pos(), window.size());
    window.close();
    QVERIFY(dialogs.calls().isEmpty());
    QCOMPARE(folder.readFile(QStringLiteral("config.ini")),
             "[main]\r\nfirst_use=0\r\n" + windowSection(kept));
}

// Calls fittedGeometry directly, whatever the platform, with a fixed 800×600 minimum. The 4,30,4,4
// title bar makes the frame 8 wider and 34 taller than the client: from 1300,950 the frame's
// corner goes to 1920 − 858 = 1062 and 1080 − 634 = 446, and an endless height leaves 1080 − 34 =
// 1046.
void StartupTest::frameStaysOnTheFreeArea_data() {
    QTest::addColumn<QRect>("stored"); // the frame's corner and the client size
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("free");
    QTest::addColumn<QRect>("shown");
    const QMargins titleBar(4, 30, 4, 4);
    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("fits, frame included")
        << QRect(100, 100, 850, 600) << titleBar << screen << QRect(100, 100, 850, 600);
    QTest::newRow("below the right end: the frame moves in whole")
        << QRect(1300, 950, 850, 600) << titleBar << screen << QRect(1062, 446, 850, 600);
    QTest::newRow("taller than the screen: the client gives way to the frame")
        << QRect(150, 150, 850, 99999999) << titleBar << screen << QRect(150, 0, 850, 1046);
    // The frame's left edge goes to 0 and the client gets 1920 − 8 = 1912; without margins the
    // same place as the row above gives the frameless 1070,480.
    QTest::newRow("wider than the screen")
        << QRect(-40, 0, 5000, 700) << titleBar << screen << QRect(0, 0, 1912, 700);
    QTest::newRow("no frame") << QRect(1300, 950, 850, 600) << QMargins() << screen
                              << QRect(1070, 480, 850, 600);
    QTest::newRow("free area below a panel")
        << QRect(1300, -50, 850, 600) << titleBar << QRect(0, 32, 1920, 1048)
        << QRect(1062, 32, 850, 600);
    QTest::newRow("screen smaller than the minimum: the corner stays on it")
        << QRect(10, 1100, 850, 600) << titleBar << QRect(0, 1080, 640, 480)
        << QRect(0, 1080, 800, 600);
}

void StartupTest::frameStaysOnTheFreeArea() {
    QFETCH(QRect, stored);
    QFETCH(QMargins, frame);
    QFETCH(QRect, free);
    QFETCH(QRect, shown);
    QCOMPARE(fittedGeometry(stored.x(), stored.y(), stored.size(), QSize(800, 600), frame, free),
             shown);
}

// The missing row uses a null QByteArray so that no file is written at all; the other row is 4096
// bytes, 20 of header and 4076 of filler, that are not the program's database. Each expected text
// is part of the error box's message.
void StartupTest::badDatabaseGivesErrorBoxAndEmptyTree_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing") << QByteArray() << "wurde nicht gefunden";
    QTest::newRow("access file") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) +
                                        QByteArray(4076, '\x01')
                                 << "keine Regalwart-Datenbank";
}

void StartupTest::badDatabaseGivesErrorBoxAndEmptyTree() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    ProgramFolder folder;
    folder.skipWelcome();
    if (!content.isNull()) {
        folder.writeFile(QStringLiteral("artikel.mdb"), content);
    }
    ScriptedDialogs dialogs;
    Program program(folder.path(), dialogs);
    program.start();

    const QList<DialogCall> boxes = dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].caption, QStringLiteral("Startup_test"));
    QCOMPARE(boxes[0].icon, MessageIcon::Error);
    QVERIFY2(boxes[0].text.contains(expected), qPrintable(boxes[0].text));
    // The message names the database's full path, the window still opens with an empty tree, and
    // the file stays as found: not created when missing, not written when foreign.
    QVERIFY(boxes[0].text.contains(folder.file(QStringLiteral("artikel.mdb"))));
    QVERIFY(program.mainWindow().isVisible());
    QCOMPARE(topLevelCount(program), 0);
    QCOMPARE(folder.readFile(QStringLiteral("artikel.mdb")),
             content.isNull() ? QByteArray() : content);
    QCOMPARE(QFile::exists(folder.file(QStringLiteral("artikel.mdb"))), !content.isNull());
}

// A directory in place of config.ini cannot be written as a file, so the first start gets as far
// as the greeting, then reports the path and stops: no settings dialog, no tree, yet the window is
// shown.
void StartupTest::unwritableConfigAtFirstStartAbandonsTheGreeting() {
    ProgramFolder folder;
    folder.createDatabase(kTopGroup);
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("config.ini")));
    ScriptedDialogs dialogs;
    Program program(folder.path(), dialogs);
    program.start();

    const QList<DialogCall> boxes = dialogs.messages();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].caption, QStringLiteral("Info"));
    QCOMPARE(boxes[1].icon, MessageIcon::Error);
    QVERIFY(boxes[1].text.contains(folder.file(QStringLiteral("config.ini"))));
    QVERIFY(!program.settingsDialog().isVisible());
    QCOMPARE(topLevelCount(program), 0);
    QVERIFY(program.mainWindow().isVisible());
}

// config.ini becomes a directory only after start, so reading worked and just the write at close
// fails; close must still return true and hide the window, with one box naming the path.
void StartupTest::closeEndsEvenWhenGeometryCannotBeWritten() {
    ProgramFolder folder;
    folder.createDatabase();
    folder.skipWelcome();
    ScriptedDialogs dialogs;
    Program program(folder.path(), dialogs);
    program.start();
    QFile::remove(folder.file(QStringLiteral("config.ini")));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("config.ini")));

    QVERIFY(program.mainWindow().close());
    QVERIFY(!program.mainWindow().isVisible());
    const QList<DialogCall> boxes = dialogs.messages();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].text.contains(folder.file(QStringLiteral("config.ini"))));
}

// Since 37 is odd it shares no factor with 256, so each run of 256 values of i yields every byte
// value once, including NUL, CR, LF, '[' and '='.
void StartupTest::garbageConfigGivesDefaultsAndKeepsItsLines_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");
    QByteArray binary;
    for (int i = 0; i < 4096; ++i) {
        binary += char((i * 37) % 256);
    }
    QTest::newRow("binary bytes") << binary << QSize(850, 600);
    QTest::newRow("5 MB") << QByteArray(5 * 1024 * 1024, 'z') + "\n" << QSize(850, 600);
    QTest::newRow("lines without equals sign")
        << QByteArray("[fenster]\nwidth\nheight 700\n=900\n") << QSize(850, 600);
    // Only the first [fenster] section and its first width are read: width is 900, and the height
    // under the repeated [FENSTER] is not applied, giving 900×600.
    QTest::newRow("duplicate sections and keys")
        << QByteArray("[fenster]\nwidth=900\nwidth=1000\n[FENSTER]\nheight=700\n")
        << QSize(900, 600);
}

void StartupTest::garbageConfigGivesDefaultsAndKeepsItsLines() {
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    ProgramFolder folder;
    folder.createDatabase(kTopGroup);
    const QByteArray original = content + "\r\n[main]\r\nfirst_use=0\r\n";
    folder.writeFile(QStringLiteral("config.ini"), original);
    ScriptedDialogs dialogs;
    {
        Program program(folder.path(), dialogs);
        program.start();
        QCOMPARE(program.mainWindow().size(), size);
        QCOMPARE(topLevelCount(program), 1);
        program.mainWindow().close();
    }
    QVERIFY(dialogs.calls().isEmpty());
    // Writing the geometry changed or added lines of its own; every other byte is still there.
    const QByteArray after = folder.readFile(QStringLiteral("config.ini"));
    // Rewritten values may make the file slightly shorter, so up to 64 bytes may go; where the
    // content has no [fenster] line, the window section goes after the original bytes, which all
    // stay at the start.
    QVERIFY(after.size() >= original.size() - 64);
    QVERIFY(after.contains("first_use=0"));
    if (!content.contains("[fenster]")) {
        QVERIFY(after.startsWith(original));
    }
}

// With read permission only, the width is still read from the file, close still succeeds, one box
// says the file cannot be written, and the content stays unchanged.
void StartupTest::readOnlyConfigIsReadAndReportedAtClose() {
    ProgramFolder folder;
    folder.createDatabase(kTopGroup);
    folder.writeFile(QStringLiteral("config.ini"),
                     "[main]\r\nfirst_use=0\r\n[fenster]\r\nwidth=900\r\n");
    QFile::setPermissions(folder.file(QStringLiteral("config.ini")),
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray before = folder.readFile(QStringLiteral("config.ini"));
    ScriptedDialogs dialogs;
    Program program(folder.path(), dialogs);
    program.start();
    QCOMPARE(program.mainWindow().width(), 900);
    QVERIFY(program.mainWindow().close());
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages()[0].text.contains(QStringLiteral("kann nicht geschrieben werden")));
    QCOMPARE(folder.readFile(QStringLiteral("config.ini")), before);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
