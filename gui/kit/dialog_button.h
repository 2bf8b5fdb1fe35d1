// The push buttons of the program's windows: never the window's default button, so Enter keeps
// whatever meaning the window gives it (none, saving, searching). Used by every dialog.
#pragma once

#include <QList>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

QPushButton* dialogButton(const QString& text, const QString& objectName, QWidget* parent);

// Enter pressed on the button itself (it has the focus) clicks it, as Space does. An Enter that
// a box of the window did not take never reaches it, also when the box's own Enter moved the
// focus to the button.
void clickOnEnter(QPushButton* button);

// The row at the foot of a dialog: its buttons at the right, in the order given.
QHBoxLayout* buttonStrip(const QList<QPushButton*>& buttons);
