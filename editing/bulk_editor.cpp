/*
 * Sets up the group editor as a tool-window child of the main window, with its name, title and
 * size.
 */
#include "editing/bulk_editor.h"

#include "app/main_window.h"

TForm5::TForm5(TForm1& main) : QDialog(&main, Qt::Tool), main_(main) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Gruppe editieren"));
    resize(302, 300);
}
