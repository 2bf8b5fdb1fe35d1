#include "gui/kit/dialog_button.h"

#include <QHBoxLayout>
#include <QPushButton>

QPushButton* dialogButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QHBoxLayout* buttonStrip(const QList<QPushButton*>& buttons) {
    auto* strip = new QHBoxLayout;
    strip->addStretch(1);
    for (QPushButton* button : buttons) {
        strip->addWidget(button);
    }
    return strip;
}
