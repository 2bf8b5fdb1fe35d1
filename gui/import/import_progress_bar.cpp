#include "gui/import/import_progress_bar.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace {

// Often enough for the windows to feel live (a screen refresh), rare enough to cost nothing.
constexpr qint64 kEventIntervalMs = 15;

} // namespace

ImportProgressBar::ImportProgressBar(QProgressBar* bar) : bar_(bar) {
    sinceEvents_.start();
}

void ImportProgressBar::lineStarting(int percent) {
    if (percent == shown_ && !sinceEvents_.hasExpired(kEventIntervalMs)) {
        return;
    }
    shown_ = percent;
    bar_->setValue(percent);
    QCoreApplication::processEvents();
    sinceEvents_.restart();
}
