// Where the main window comes up: a geometry stored in config.ini, which may stem from another
// monitor or be garbage, brought onto a screen that is there. The main window uses it at start-up.
#pragma once

#include <QRect>
#include <QSize>

// The stored geometry brought onto the free area of the screen that holds most of it (the primary
// screen when none does): no larger than that area, unless the minimum size is larger, and moved
// so that it lies on it, its top-left corner at least.
QRect reachableGeometry(qint64 left, qint64 top, const QSize& size, const QSize& minimum);
