/*
 * Sets up the search window as a tool window of the main window.
 */
#include "lists/search_dialog.h"

#include "app/main_window.h"

TForm4::TForm4(TForm1& main) : QDialog(&main, Qt::Tool), main_(main) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Suche"));
    resize(227, 272);
}
