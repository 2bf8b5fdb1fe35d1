/*
 * Filters key presses application-wide and passes those aimed at a widget of the given window to
 * its handler; closeOnEscape builds one such filter that consumes Escape.
 */
#include "gui/kit/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

KeyPreview::KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    // An application filter sees a key before the focused control, wherever it is in the window.
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    const auto* widget = static_cast<QWidget*>(watched);
    // Keys in other windows, including a dialog that is a window of its own, pass through
    // untouched.
    if (widget->window() != window_) {
        return false;
    }
    return handler_(static_cast<QKeyEvent*>(event));
}

void closeOnEscape(QWidget* window, std::function<void()> close) {
    new KeyPreview(window, [close = std::move(close)](QKeyEvent* key) {
        if (key->key() != Qt::Key_Escape) {
            return false;
        }
        close();
        return true;
    });
}
