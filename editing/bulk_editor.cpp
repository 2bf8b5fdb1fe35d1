#include "editing/bulk_editor.h"

TForm5::TForm5(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Gruppe editieren"));
    resize(302, 300);
}
