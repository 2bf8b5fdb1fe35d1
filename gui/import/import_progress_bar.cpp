#include "gui/import/import_progress_bar.h"

#include <QCoreApplication>
#include <QProgressBar>

ImportProgressBar::ImportProgressBar(QProgressBar* bar) : bar_(bar) {}

void ImportProgressBar::lineStarting(int percent) {
    if (percent == shown_) {
        return;
    }
    shown_ = percent;
    bar_->setValue(percent);
    // Painted now, without an event round (events may only run between batches), but not more
    // often than the eye follows: a paint costs as much as hundreds of rows.
    constexpr qint64 kPaintMilliseconds = 40;
    if (!painted_.isValid() || painted_.hasExpired(kPaintMilliseconds)) {
        bar_->repaint();
        painted_.start();
    }
}

void ImportProgressBar::betweenBatches() {
    QCoreApplication::processEvents();
}
