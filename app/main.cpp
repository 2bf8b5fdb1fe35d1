// Program entry: the application object, the dialog layer and the program's windows.
#include "app/program.h"
#include "app/qt_dialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QtDialogs dialogs;
    Program program(QCoreApplication::applicationDirPath() + u'/', dialogs);
    program.start();
    return QApplication::exec();
}
