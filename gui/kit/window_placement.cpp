#include "gui/kit/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The part of a screen covered by a rectangle of this size at left, top; 64 bits, because stored
// values may be anything a 32-bit integer holds.
qint64 coveredArea(const QRect& screen, qint64 left, qint64 top, qint64 width, qint64 height) {
    const qint64 across = std::min(left + width, qint64(screen.x()) + screen.width()) -
                          std::max(left, qint64(screen.x()));
    const qint64 down = std::min(top + height, qint64(screen.y()) + screen.height()) -
                        std::max(top, qint64(screen.y()));
    return across > 0 && down > 0 ? across * down : 0;
}

// Keeps start within [first, first + room - length]; when length exceeds room, start is first.
qint64 fitted(qint64 start, qint64 length, int first, int room) {
    return std::max(qint64(first), std::min(start, qint64(first) + room - length));
}

QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

// Places the window again once its frame is known: at the first show, or, when the window manager
// adds its decoration only later, as the frame's margins change. Then it leaves the window alone,
// so that later changes of the frame (maximised, full screen) keep the user's choice.
class FramePlacement : public QObject {
public:
    FramePlacement(QWidget& window, qint64 left, qint64 top, const QSize& size)
        : QObject(&window), window_(window), left_(left), top_(top), size_(size) {
        window.installEventFilter(this);
        place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == &window_ && window_.isVisible() &&
                (event->type() == QEvent::Show || frameMargins(window_) != placedWith_)) {
                place();
                if (!placedWith_.isNull()) {
                    done();
                }
            }
            break;
        case QEvent::Close:
            done();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void done() {
        window_.removeEventFilter(this);
        deleteLater();
    }

    void place() {
        placedWith_ = frameMargins(window_);
        const QRect shown =
            reachableGeometry(left_, top_, size_, window_.minimumSize(), placedWith_);
        window_.resize(shown.size());
        window_.move(shown.topLeft());
    }

    QWidget& window_;
    qint64 left_;
    qint64 top_;
    QSize size_;
    QMargins placedWith_;
};

} // namespace

QRect fittedGeometry(qint64 left, qint64 top, const QSize& size, const QSize& minimum,
                     const QMargins& frame, const QRect& free) {
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const QSize room(std::max(0, free.width() - frameWidth),
                     std::max(0, free.height() - frameHeight));
    const QSize shown = size.boundedTo(room).expandedTo(minimum);
    return QRect(int(fitted(left, qint64(shown.width()) + frameWidth, free.x(), free.width())),
                 int(fitted(top, qint64(shown.height()) + frameHeight, free.y(), free.height())),
                 shown.width(), shown.height());
}

QRect reachableGeometry(qint64 left, qint64 top, const QSize& size, const QSize& minimum,
                        const QMargins& frame) {
    const qint64 outerWidth = qint64(size.width()) + frame.left() + frame.right();
    const qint64 outerHeight = qint64(size.height()) + frame.top() + frame.bottom();
    QScreen* target = QGuiApplication::primaryScreen();
    qint64 mostCovered = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const qint64 covered = coveredArea(screen->geometry(), left, top, outerWidth, outerHeight);
        if (covered > mostCovered) {
            target = screen;
            mostCovered = covered;
        }
    }
    if (target == nullptr) {
        return QRect(QPoint(int(left), int(top)), size.expandedTo(minimum));
    }
    return fittedGeometry(left, top, size, minimum, frame, target->availableGeometry());
}

void placeWindow(QWidget& window, qint64 left, qint64 top, const QSize& size) {
    new FramePlacement(window, left, top, size);
}
