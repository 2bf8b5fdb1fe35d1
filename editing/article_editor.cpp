/*
 * Sets up the editor as a tool-window child of the main window, with its name, title and size.
 */
#include "editing/article_editor.h"

#include "app/main_window.h"

TForm3::TForm3(TForm1& main) : QDialog(&main, Qt::Tool), main_(main) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Bauteil editieren"));
    resize(424, 398);
}
