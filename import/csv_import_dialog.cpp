#include "import/csv_import_dialog.h"

TForm6::TForm6(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("CSV-Import"));
    resize(538, 375);
}
