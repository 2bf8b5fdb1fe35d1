#include "lists/search_dialog.h"

TForm4::TForm4(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Suche"));
    resize(227, 272);
}
