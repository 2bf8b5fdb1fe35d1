#include "gui/kit/tool_windows.h"

#include "gui/kit/input_keeper.h"
#include "gui/kit/window_placement.h"

#include <QAction>
#include <QDialog>
#include <QEvent>

namespace {

// Keeps where the window was when it was hidden and puts it there again when it shows, within
// the screens there are then (one may have been unplugged meanwhile).
class PlacementKeeper : public QObject {
public:
    explicit PlacementKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->spontaneous()) {
            return false;
        }
        if (event->type() == QEvent::Hide) {
            corner_ = window_.frameGeometry().topLeft();
            size_ = window_.size();
            margins_ = QMargins(window_.geometry().left() - window_.frameGeometry().left(),
                                window_.geometry().top() - window_.frameGeometry().top(),
                                window_.frameGeometry().right() - window_.geometry().right(),
                                window_.frameGeometry().bottom() - window_.geometry().bottom());
        } else if (event->type() == QEvent::Show && size_.isValid()) {
            const QRect shown =
                reachableGeometry(corner_.x(), corner_.y(), size_, window_.minimumSize(), margins_);
            if (shown.size() != window_.size()) {
                window_.resize(shown.size());
            }
            if (shown.topLeft() != window_.frameGeometry().topLeft()) {
                window_.move(shown.topLeft());
            }
        }
        return false;
    }

private:
    QWidget& window_;
    QPoint corner_;
    QSize size_;
    QMargins margins_;
};

} // namespace

ToolWindows::~ToolWindows() {
    for (const QPointer<QWidget>& window : std::as_const(windows_)) {
        delete window.data();
    }
}

void ToolWindows::setSharedActions(const QList<QAction*>& actions) {
    shared_ = actions;
    for (const QPointer<QWidget>& window : std::as_const(windows_)) {
        if (window != nullptr) {
            window->addActions(shared_);
        }
    }
}

void ToolWindows::adopt(const QString& key, QWidget* window) {
    windows_.insert(key, window);
    // A window shortcut works in every window its action was added to: Strg+Z stays the main
    // window's one action, and a text box with the focus keeps its own Strg+Z.
    window->addActions(shared_);
    new PlacementKeeper(*window);
}

void showToolWindow(QDialog* window) {
    if (!window->isVisible()) {
        window->show();
    }
    window->raise();
    window->activateWindow();
}

bool ToolWindows::mayDiscardAllInput() const {
    for (const QPointer<QWidget>& window : windows_) {
        if (auto* keeper = dynamic_cast<InputKeeper*>(window.data());
            keeper != nullptr && !keeper->mayDiscardInput()) {
            return false;
        }
    }
    return true;
}
