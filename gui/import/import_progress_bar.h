// The import's progress shown in a progress bar: the bar follows every line, and the windows
// handle their pending events whenever the shown percentage changes and at least every few
// milliseconds, so they repaint and accept input during a long import without an event round
// for each of a hundred thousand lines. Used by the CSV import dialog and the benchmarks.
#pragma once

#include "core/import/csv_import.h"

#include <QElapsedTimer>

class QProgressBar;

class ImportProgressBar : public ImportProgress {
public:
    explicit ImportProgressBar(QProgressBar* bar);

    void lineStarting(int percent) override;

private:
    QProgressBar* bar_;
    QElapsedTimer sinceEvents_;
    int shown_ = -1;
};
