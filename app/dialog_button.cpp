/*
 * Makes a button with the given text, object name and parent that Enter never presses as a
 * dialog's default.
 */
#include "app/dialog_button.h"

#include <QPushButton>

QPushButton* dialogButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}
