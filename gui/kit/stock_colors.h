// The colour that marks a stock below its minimum, wherever the program shows one: the stock in
// the details panel and the article's node in the tree.
#pragma once

#include <QColor>

inline QColor belowMinimumColor() {
    return QColor(Qt::red);
}
