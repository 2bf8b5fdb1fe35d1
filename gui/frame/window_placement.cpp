#include "gui/frame/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// The part of a screen covered by a window of this size at left, top; 64 bits, because stored
// values may be anything a 32-bit integer holds.
qint64 coveredArea(const QRect& screen, qint64 left, qint64 top, const QSize& size) {
    const qint64 width = std::min(left + size.width(), qint64(screen.x()) + screen.width()) -
                         std::max(left, qint64(screen.x()));
    const qint64 height = std::min(top + size.height(), qint64(screen.y()) + screen.height()) -
                          std::max(top, qint64(screen.y()));
    return width > 0 && height > 0 ? width * height : 0;
}

// Keeps start within [first, first + room - length]; when length exceeds room, start is first.
qint64 fitted(qint64 start, int length, int first, int room) {
    return std::max(qint64(first), std::min(start, qint64(first) + room - length));
}

} // namespace

QRect reachableGeometry(qint64 left, qint64 top, const QSize& size, const QSize& minimum) {
    QScreen* target = QGuiApplication::primaryScreen();
    qint64 mostCovered = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const qint64 covered = coveredArea(screen->geometry(), left, top, size);
        if (covered > mostCovered) {
            target = screen;
            mostCovered = covered;
        }
    }
    if (target == nullptr) {
        return QRect(QPoint(int(left), int(top)), size.expandedTo(minimum));
    }
    const QRect free = target->availableGeometry();
    const QSize shown = size.boundedTo(free.size()).expandedTo(minimum);
    return QRect(int(fitted(left, shown.width(), free.x(), free.width())),
                 int(fitted(top, shown.height(), free.y(), free.height())), shown.width(),
                 shown.height());
}
