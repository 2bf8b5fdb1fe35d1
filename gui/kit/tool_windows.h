// The tool windows beside the main window (history, projects, goods in, stocktake …): each is
// made once, when first asked for, by the room's own factory; it gets the main window's shared
// keys (Strg+Z undoes in every window alike), and when shown again it comes up where it was,
// brought onto a screen that is there. The frame owns one; the rooms open their windows
// through it.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QDialog;

class ToolWindows {
public:
    ToolWindows() = default;
    // Destroys the windows made: before the listeners they joined, which their owner keeps
    // longer.
    ~ToolWindows();
    ToolWindows(const ToolWindows&) = delete;
    ToolWindows& operator=(const ToolWindows&) = delete;

    // The main window's actions that every tool window shares (Strg+Z), also added to those
    // made already.
    void setSharedActions(const QList<QAction*>& actions);

    // The window of this class, made by make the first time.
    template <class Window> Window& window(const std::function<Window*()>& make) {
        const QString key = QString::fromLatin1(Window::staticMetaObject.className());
        if (Window* made = existing<Window>()) {
            return *made;
        }
        Window* made = make();
        adopt(key, made);
        return *made;
    }
    // The window of this class when it was made; null before.
    template <class Window> Window* existing() const {
        return qobject_cast<Window*>(
            windows_.value(QString::fromLatin1(Window::staticMetaObject.className())));
    }

    // Whether every window made that keeps typed input may drop it (each asks its user).
    bool mayDiscardAllInput() const;

private:
    void adopt(const QString& key, QWidget* window);

    QHash<QString, QPointer<QWidget>> windows_;
    QList<QAction*> shared_;
};

// Shows a window that does not block the others; one that is open already only comes to the
// front.
void showToolWindow(QDialog* window);
