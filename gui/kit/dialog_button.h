// The push buttons of the program's windows: never the window's default button, so Enter keeps
// whatever meaning the window gives it (none, saving, searching). Used by every dialog.
#pragma once

#include <QList>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

QPushButton* dialogButton(const QString& text, const QString& objectName, QWidget* parent);

// The row at the foot of a dialog: its buttons at the right, in the order given.
QHBoxLayout* buttonStrip(const QList<QPushButton*>& buttons);
