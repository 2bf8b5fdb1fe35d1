// Program entry: the application object, the dialog layer and the program's windows.
#include "core/config/command_line.h"
#include "core/config/version.h"
#include "core/store/database.h"
#include "gui/frame/program.h"
#include "gui/kit/qt_dialogs.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

int main(int argc, char* argv[]) {
    configureDatabaseLibrary();
    QApplication application(argc, argv);
    // The window class and the Wayland application id that the installed regalwart.desktop
    // names, so that the desktop shows its entry and icon for our windows.
    QApplication::setApplicationName(QStringLiteral("regalwart"));
    QApplication::setApplicationVersion(kProgramVersion.toString());
    QGuiApplication::setDesktopFileName(QStringLiteral("regalwart"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/regalwart.svg")));
    // Qt's own texts (key names such as "Strg" in the menus, the standard buttons) in German,
    // as the rest of the program; without the translation file they stay English.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTexts);
    }
    // After QApplication, which takes Qt's own options (-platform, -style, …) out of the list.
    const CommandLine commandLine = readCommandLine(QCoreApplication::arguments().mid(1),
                                                    QCoreApplication::applicationDirPath());
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "regalwart: %s\n", qPrintable(commandLine.error));
        return 2;
    }
    QtDialogs dialogs;
    Program program(commandLine.programFolder, dialogs);
    program.start();
    return QApplication::exec();
}
