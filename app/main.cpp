// Program entry: the application object, the dialog layer and the program's windows.
#include "core/config/command_line.h"
#include "core/config/version.h"
#include "core/store/database.h"
#include "gui/frame/program.h"
#include "gui/frame/program_language.h"
#include "gui/kit/qt_dialogs.h"

#include <QApplication>
#include <QIcon>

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
    // After QApplication, which takes Qt's own options (-platform, -style, …) out of the list.
    const CommandLine commandLine = readCommandLine(QCoreApplication::arguments().mid(1),
                                                    QCoreApplication::applicationDirPath());
    // Before the first window and before a refusal, which take their texts from the
    // translators.
    const ProgramLanguage language(commandLine.languageFolder + QStringLiteral("config.ini"));
    if (commandLine.fault != CommandLine::Fault::None) {
        std::fprintf(stderr, "regalwart: %s\n", qPrintable(commandLineError(commandLine)));
        return 2;
    }
    QtDialogs dialogs;
    Program program(commandLine.programFolder, dialogs);
    program.start();
    return QApplication::exec();
}
