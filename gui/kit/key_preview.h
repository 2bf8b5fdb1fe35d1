// Lets a window see the keys typed in any of its controls before the control does, so that a
// dialog can close on Escape (or save on Enter) without the key reaching the focused box.
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject {
public:
    // handler returns true when it used the key; the control then never receives it.
    KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<bool(QKeyEvent*)> handler_;
};

// Escape, with or without modifier keys, runs close before any control of the window sees it.
void closeOnEscape(QWidget* window, std::function<void()> close);
