/*
 * Builds push buttons that never act as a window's default, and can make Enter click a button only
 * while that button has the focus, through an event filter installed on that button alone.
 */
#include "gui/kit/dialog_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Watches one button only: the keys a window sees on their way up from a box never pass here.
class EnterClicks : public QObject {
public:
    // Parented to the button, so the filter is destroyed with it.
    explicit EnterClicks(QPushButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            return false;
        }
        if (button_->isEnabled()) {
            button_->click();
        }
        // Enter on the button is consumed even when it is disabled, so it never goes on to the
        // window.
        return true;
    }

private:
    QPushButton* button_;
};

} // namespace

QPushButton* dialogButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // Without autoDefault, a button never becomes the default when it takes the focus in a dialog.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void clickOnEnter(QPushButton* button) {
    new EnterClicks(button);
}

QHBoxLayout* buttonStrip(const QList<QPushButton*>& buttons) {
    auto* strip = new QHBoxLayout;
    strip->addStretch(1);
    for (QPushButton* button : buttons) {
        strip->addWidget(button);
    }
    return strip;
}
