// The command line: the program folder from --ordner or beside the executable, and the arguments
// the program refuses.
#include "core/config/command_line.h"

#include <QDir>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void programFolder_data();
    void programFolder();
    void refusedArguments_data();
    void refusedArguments();
};

void CommandLineTest::programFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    const QString here = QDir::currentPath();
    QTest::newRow("beside the executable") << QStringList() << "/opt/regalwart/";
    QTest::newRow("given") << QStringList{"--ordner", "/home/a/Lager"} << "/home/a/Lager/";
    QTest::newRow("with equals sign") << QStringList{"--ordner=/home/a/Lager"} << "/home/a/Lager/";
    QTest::newRow("blanks and a trailing slash")
        << QStringList{"--ordner", "/home/a/Mein Lager/"} << "/home/a/Mein Lager/";
    QTest::newRow("cleaned") << QStringList{"--ordner", "/home/a/./x/../Lager"} << "/home/a/Lager/";
    QTest::newRow("relative, from the working folder")
        << QStringList{"--ordner", "Lager"} << here + "/Lager/";
    QTest::newRow("the root") << QStringList{"--ordner", "/"} << "/";
    QTest::newRow("a value that looks like an option")
        << QStringList{"--ordner", "--ordner"} << here + "/--ordner/";
}

void CommandLineTest::programFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    const CommandLine line = readCommandLine(arguments, QStringLiteral("/opt/regalwart"));
    QCOMPARE(line.error, QString());
    QCOMPARE(line.programFolder, folder);
}

void CommandLineTest::refusedArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << QStringList{"--hilfe"} << "Unbekannte Angabe „--hilfe“.";
    QTest::newRow("a file name") << QStringList{"liste.csv"} << "Unbekannte Angabe „liste.csv“.";
    QTest::newRow("after a folder")
        << QStringList{"--ordner", "/a", "x"} << "Unbekannte Angabe „x“.";
    QTest::newRow("no folder") << QStringList{"--ordner"}
                               << "Nach --ordner fehlt der Programmordner.";
    QTest::newRow("empty folder") << QStringList{"--ordner", ""}
                                  << "Nach --ordner fehlt der Programmordner.";
    QTest::newRow("empty after equals sign")
        << QStringList{"--ordner="} << "Nach --ordner fehlt der Programmordner.";
    QTest::newRow("twice") << QStringList{"--ordner", "/a", "--ordner=/b"}
                           << "--ordner ist mehrfach angegeben.";
}

void CommandLineTest::refusedArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const CommandLine line = readCommandLine(arguments, QStringLiteral("/opt/regalwart"));
    QCOMPARE(line.programFolder, QString());
    QCOMPARE(line.error, error + "\nAufruf: regalwart [--ordner ORDNER]");
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
