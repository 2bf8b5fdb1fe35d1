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
    // Painted now, without an event round: events may only run between batches.
    bar_->repaint();
}

void ImportProgressBar::betweenBatches() {
    QCoreApplication::processEvents();
}
