/*
 * Splits a line at each delimiter found by indexOf, strips every '"' from each slice, and ends
 * after the field without a following delimiter.
 */
#include "core/import/csv_line.h"

QStringList SplitCsvLine(QStringView line, QChar delimiter) {
    QStringList fields;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = line.indexOf(delimiter, start);
        // Without a further delimiter the field runs to the line's end, so "a;" gives "a" and an
        // empty field.
        const qsizetype stop = end < 0 ? line.size() : end;
        QString field = line.sliced(start, stop - start).toString();
        field.remove(u'"');
        fields << field;
        if (end < 0) {
            return fields;
        }
        start = end + 1;
    }
}
