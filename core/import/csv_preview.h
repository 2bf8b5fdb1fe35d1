// What the import dialog's preview shows of a file below its head row, the records the import
// then takes, and the digest of the file's content, so that the import takes the file only while
// it still holds exactly what the preview showed. No widgets: the dialog's model shows it, tests
// and benchmarks build it directly.
//
// The preview keeps each record as its text and splits it again when a cell is asked for: a file
// of 100,000 lines would otherwise hold millions of field strings for the few rows a window
// shows at a time.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class CsvPreview {
public:
    CsvPreview() = default;
    // The rule for each record: a record none of whose fields after the first is filled is not
    // shown (subgroup lines, lines without the delimiter). Otherwise the visible column count
    // becomes the record's field count − 1, so the count follows the record shown last, and the
    // record becomes a row holding its fields but the last one, which the import never takes
    // either.
    CsvPreview(QStringList records, QChar delimiter);

    // 1 without a row, as the grid starts with one column.
    int columnCount() const { return columnCount_; }
    qsizetype rowCount() const { return qsizetype(shown_.size()); }
    // The row's fields as the import splits them, without the last one. A row may hold more
    // fields than columnCount() (a later, shorter line narrowed the preview) or fewer; only the
    // first columnCount() are shown.
    QStringList fields(qsizetype row) const;
    // One field of a row, empty past its end; the last row asked for is kept split, as a view
    // asks for the cells of one row after another.
    QString field(qsizetype row, int column) const;
    // Every record the preview was built from, shown or not: what the import takes.
    const QStringList& records() const { return records_; }

private:
    QChar delimiter_ = u';';
    int columnCount_ = 1;
    QStringList records_;
    // The index in records_ of each row.
    std::vector<qsizetype> shown_;
    mutable qsizetype splitRow_ = -1;
    mutable QStringList splitFields_;
};

// A digest of a file's content, so that the import can tell that the file still holds what the
// preview showed.
QByteArray contentDigest(QByteArrayView bytes);
