// What the import dialog's preview shows of a file below its head row, and the digest of the
// lines it was built from, so that the import takes the file only while it still holds exactly
// those lines. No widgets: the dialog shows it, tests and benchmarks build it directly.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QStringList>
#include <QStringView>

class CsvPreview {
public:
    // The rule for one line: a line none of whose fields after the first is filled is left out
    // (subgroup lines, lines without the delimiter). Otherwise the visible column count becomes
    // the line's field count − 1, so the count follows the line added last, and the line becomes
    // a row holding its fields but the last one, which the import never takes either.
    // Returns whether the line was added.
    bool AddPreviewLine(QStringView line, QChar delimiter);

    // 1 before any line was added, as the grid starts with one column.
    int columnCount() const { return columnCount_; }
    // One entry per added line. A row may hold more fields than columnCount() (a later, shorter
    // line narrowed the preview) or fewer; only the first columnCount() are shown.
    const QList<QStringList>& rows() const { return rows_; }

private:
    int columnCount_ = 1;
    QList<QStringList> rows_;
};

// A digest of the lines; lines and their ends both count, so a line split in two changes it.
QByteArray linesDigest(const QStringList& lines);
