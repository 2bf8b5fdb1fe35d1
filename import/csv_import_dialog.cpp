/*
 * Sets up the CSV import window as a tool window of the main window.
 */
#include "import/csv_import_dialog.h"

#include "app/main_window.h"

TForm6::TForm6(TForm1& main) : QDialog(&main, Qt::Tool), main_(main) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("CSV-Import"));
    resize(538, 375);
}
