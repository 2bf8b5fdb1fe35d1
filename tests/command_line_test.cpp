// The command line: the program folder from --ordner or beside the executable, the arguments
// the program refuses, and the refusal in the language of the folder's config.ini.
#include "core/config/command_line.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void programFolder_data();
    void programFolder();
    void refusedArguments_data();
    void refusedArguments();
    void refusalSpeaksTheLanguageOfTheFolder_data();
    void refusalSpeaksTheLanguageOfTheFolder();
};

void CommandLineTest::programFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    const QString here = QDir::currentPath();
    // With no arguments, the folder passed as the executable's folder is used, with a trailing
    // slash added.
    QTest::newRow("beside the executable") << QStringList() << "/opt/regalwart/";
    QTest::newRow("given") << QStringList{"--ordner", "/home/a/Lager"} << "/home/a/Lager/";
    QTest::newRow("with equals sign") << QStringList{"--ordner=/home/a/Lager"} << "/home/a/Lager/";
    QTest::newRow("blanks and a trailing slash")
        << QStringList{"--ordner", "/home/a/Mein Lager/"} << "/home/a/Mein Lager/";
    // The "." and ".." parts are resolved away.
    QTest::newRow("cleaned") << QStringList{"--ordner", "/home/a/./x/../Lager"} << "/home/a/Lager/";
    // A relative folder is resolved against the working folder, which is why `here` is read when
    // the data is built.
    QTest::newRow("relative, from the working folder")
        << QStringList{"--ordner", "Lager"} << here + "/Lager/";
    // The root keeps its single slash; no second one is appended.
    QTest::newRow("the root") << QStringList{"--ordner", "/"} << "/";
    QTest::newRow("a value that looks like an option")
        << QStringList{"--ordner", "--ordner"} << here + "/--ordner/";
}

void CommandLineTest::programFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    const CommandLine line = readCommandLine(arguments, QStringLiteral("/opt/regalwart"));
    QCOMPARE(commandLineError(line), QString());
    QCOMPARE(line.programFolder, folder);
    // On success, the language is read from the program folder itself.
    QCOMPARE(line.languageFolder, folder);
}

void CommandLineTest::refusedArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    // Whose config.ini chooses the language of the refusal.
    QTest::addColumn<QString>("languageFolder");
    // On refusal, programFolder stays empty. languageFolder is the folder named with --ordner if
    // there is one, otherwise the executable's folder.
    QTest::newRow("unknown option") << QStringList{"--hilfe"} << "Unbekannte Angabe „--hilfe“."
                                    << "/opt/regalwart/";
    QTest::newRow("a file name") << QStringList{"liste.csv"} << "Unbekannte Angabe „liste.csv“."
                                 << "/opt/regalwart/";
    QTest::newRow("after a folder")
        << QStringList{"--ordner", "/a", "x"} << "Unbekannte Angabe „x“."
        << "/a/";
    // The first unknown argument "x" is reported, but the whole line is still read, so the later
    // --ordner /a decides the language.
    QTest::newRow("before a folder")
        << QStringList{"x", "--ordner", "/a", "y"} << "Unbekannte Angabe „x“."
        << "/a/";
    // A missing value, an empty value and an empty value after '=' all give the same message.
    QTest::newRow("no folder") << QStringList{"--ordner"}
                               << "Nach --ordner fehlt der Programmordner."
                               << "/opt/regalwart/";
    QTest::newRow("empty folder") << QStringList{"--ordner", ""}
                                  << "Nach --ordner fehlt der Programmordner."
                                  << "/opt/regalwart/";
    QTest::newRow("empty after equals sign")
        << QStringList{"--ordner="} << "Nach --ordner fehlt der Programmordner."
        << "/opt/regalwart/";
    // When --ordner appears twice, the first value, /a, chooses the language.
    QTest::newRow("twice") << QStringList{"--ordner", "/a", "--ordner=/b"}
                           << "--ordner ist mehrfach angegeben."
                           << "/a/";
}

void CommandLineTest::refusedArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QString, languageFolder);
    const CommandLine line = readCommandLine(arguments, QStringLiteral("/opt/regalwart"));
    QCOMPARE(line.programFolder, QString());
    // The usage line follows the message after a newline.
    QCOMPARE(commandLineError(line), error + "\nAufruf: regalwart [--ordner ORDNER]");
    QCOMPARE(line.languageFolder, languageFolder);
}

void CommandLineTest::refusalSpeaksTheLanguageOfTheFolder_data() {
    QTest::addColumn<QByteArray>("config"); // config.ini's content; none when empty
    QTest::addColumn<QString>("desktop");   // LC_ALL of the desktop
    QTest::addColumn<bool>("folderFirst");
    QTest::addColumn<QString>("refusal");
    const QString german = "regalwart: Unbekannte Angabe „--hilfe“.\n"
                           "Aufruf: regalwart [--ordner ORDNER]\n";
    const QString english = "regalwart: Unknown argument “--hilfe”.\n"
                            "Usage: regalwart [--ordner FOLDER]\n";
    // config.ini uses CRLF line endings here, and sprache=en wins over a German desktop.
    QTest::newRow("English") << QByteArray("[sprache]\r\nsprache=en\r\n") << "de_DE.UTF-8" << true
                             << english;
    // --ordner comes after the unknown argument, yet its config.ini still chooses English.
    QTest::newRow("English, the folder after the fault")
        << QByteArray("[sprache]\r\nsprache=en\r\n") << "de_DE.UTF-8" << false << english;
    // Without config.ini the refusal is German, even on an English desktop.
    QTest::newRow("no config.ini, an English desktop")
        << QByteArray() << "en_GB.UTF-8" << true << german;
    QTest::newRow("the system's, a German desktop")
        << QByteArray("[sprache]\r\nsprache=system\r\n") << "de_AT.UTF-8" << true << german;
    // With sprache=system, a German locale gives German and the French locale gives English.
    QTest::newRow("the system's, a French desktop")
        << QByteArray("[sprache]\r\nsprache=system\r\n") << "fr_FR.UTF-8" << true << english;
}

// The program itself, started with an unknown argument: nothing of it is built yet when it says
// so, and it says so in the language its folder's config.ini chooses.
void CommandLineTest::refusalSpeaksTheLanguageOfTheFolder() {
    QFETCH(QByteArray, config);
    QFETCH(QString, desktop);
    QFETCH(bool, folderFirst);
    QFETCH(QString, refusal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!config.isEmpty()) {
        QFile file(folder.filePath("config.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program start without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // LC_ALL and LANG are both set so that the desktop locale is exactly the one given in the
    // data.
    environment.insert("LC_ALL", desktop);
    environment.insert("LANG", desktop);
    QProcess program;
    program.setProcessEnvironment(environment);
    // REGALWART_PROGRAM names the built program. Which of the two orders is used depends on
    // folderFirst.
    program.start(QStringLiteral(REGALWART_PROGRAM),
                  folderFirst ? QStringList{"--ordner", folder.path(), "--hilfe"}
                              : QStringList{"--hilfe", "--ordner", folder.path()});
    QVERIFY(program.waitForFinished(60'000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // A refused command line ends normally with exit code 2.
    QCOMPARE(program.exitCode(), 2);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    // Only the refusal: whatever else Qt writes (a missing locale of the desktop) comes before.
    QVERIFY2(errors.endsWith(refusal), qPrintable(errors));
    // The folder holds nothing beyond what the test wrote: the program created no file in it
    // before refusing.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             config.isEmpty() ? QStringList() : QStringList{"config.ini"});
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
