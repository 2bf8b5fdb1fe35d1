// The import's progress shown in a progress bar: the bar follows every line and repaints itself
// when the shown percentage changes, at most 25 times a second; the windows handle their pending
// events between the import's batches only, when no transaction of the import is open, so that a
// booking or an edit made during a long import is committed on its own. Used by the CSV import
// dialog and the benchmarks.
#pragma once

#include <QElapsedTimer>

#include "core/import/csv_import.h"

class QProgressBar;

class ImportProgressBar : public ImportProgress {
public:
    explicit ImportProgressBar(QProgressBar* bar);

    void lineStarting(int percent) override;
    void betweenBatches() override;

private:
    QProgressBar* bar_;
    int shown_ = -1;
    QElapsedTimer painted_;
};
