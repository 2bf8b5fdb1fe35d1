#include "editing/article_editor.h"

TForm3::TForm3(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Bauteil editieren"));
    resize(424, 398);
}
