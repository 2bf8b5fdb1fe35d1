// What the import dialog's preview shows of a file below its head row, and the digest of the
// lines it was built from, so that the import takes the file only while it still holds exactly
// those lines. No widgets: the dialog's model shows it, tests and benchmarks build it directly.
//
// The preview keeps each shown record as its text and splits it again when a cell is asked for:
// a file of 100,000 lines would otherwise hold millions of field strings for the few rows a
// window shows at a time.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class CsvPreview {
public:
    explicit CsvPreview(QChar delimiter = u';') : delimiter_(delimiter) {}

    // The rule for one record: a record none of whose fields after the first is filled is left
    // out (subgroup lines, lines without the delimiter). Otherwise the visible column count
    // becomes the record's field count − 1, so the count follows the record added last, and the
    // record becomes a row holding its fields but the last one, which the import never takes
    // either. Returns whether the record was added.
    bool AddPreviewLine(QStringView line);

    // 1 before any line was added, as the grid starts with one column.
    int columnCount() const { return columnCount_; }
    qsizetype rowCount() const { return qsizetype(rows_.size()); }
    // The row's fields as the import splits them, without the last one. A row may hold more
    // fields than columnCount() (a later, shorter line narrowed the preview) or fewer; only the
    // first columnCount() are shown.
    QStringList fields(qsizetype row) const;
    // One field of a row, empty past its end; the last row asked for is kept split, as a view
    // asks for the cells of one row after another.
    QString field(qsizetype row, int column) const;

private:
    QChar delimiter_;
    int columnCount_ = 1;
    std::vector<QString> rows_;
    mutable qsizetype splitRow_ = -1;
    mutable QStringList splitFields_;
};

// A digest of the lines; lines and their ends both count, so a line split in two changes it.
QByteArray linesDigest(const QStringList& lines);
