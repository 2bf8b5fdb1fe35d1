// Where a window comes up: a geometry stored in config.ini, which may stem from another
// monitor or be garbage, brought onto a screen that is there, the window's frame (title bar and
// borders) included. The main window uses it at start-up, the tool windows when shown again.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The client size (as resize() takes it) and the frame's top-left corner (as move() takes it)
// for a window stored with that frame corner and client size, frame being the width of the
// borders and the title bar around the client area: the whole frame lies on free, no larger than
// free unless the minimum client size is larger, and then at least its top-left corner does.
QRect fittedGeometry(qint64 left, qint64 top, const QSize& size, const QSize& minimum,
                     const QMargins& frame, const QRect& free);

// fittedGeometry on the free area of the screen that holds most of the frame (the primary screen
// when none does).
QRect reachableGeometry(qint64 left, qint64 top, const QSize& size, const QSize& minimum,
                        const QMargins& frame = QMargins());

// Places the window by reachableGeometry, with the frame it has. The frame is often known only
// once the window is shown (the window manager adds it), so the placement is repeated at the
// first show and once more when the frame's margins first change after it.
void placeWindow(QWidget& window, qint64 left, qint64 top, const QSize& size);
