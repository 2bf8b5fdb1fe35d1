/*
 * Splits delimited text into records, then records into fields, with double-quote quoting.
 * joinQuotedLines uses QuoteScan to find lines whose quoted field runs on, and glues them with
 * '\n'. SplitCsvLine then cuts each record into unquoted values. Both follow one rule: a quote
 * opens a field only at its start, and a doubled quote inside one is a single quote.
 */
#include "core/text/csv_line.h"

#include "core/store/errors.h"

#include <QCoreApplication>
#include <QString>

namespace {

constexpr QChar kQuote = u'"';

// Follows the quoting of one line of a record, starting in the state the previous line left.
// A '"' at the end of a line closes the field: a doubled quote never spans a line break.
struct QuoteScan {
    // Carried from line to line of one record; each record starts a fresh scan.
    bool inQuotes = false;
    bool atFieldStart = true;

    void advance(QStringView line, QChar delimiter) {
        const qsizetype size = line.size();
        for (qsizetype i = 0; i < size; ++i) {
            const QChar c = line[i];
            if (inQuotes) {
                if (c == kQuote) {
                    if (i + 1 < size && line[i + 1] == kQuote) {
                        ++i;
                    } else {
                        inQuotes = false;
                    }
                }
                continue;
            }
            if (c == delimiter) {
                atFieldStart = true;
                continue;
            }
            // Elsewhere a quote is plain text: in 5"2 it opens nothing.
            inQuotes = c == kQuote && atFieldStart;
            atFieldStart = false;
        }
    }
};

} // namespace

// Text after a closing quote is kept, so "ab"c,d gives abc and d. An empty line gives one empty
// field, and a trailing delimiter gives a trailing empty field.
QStringList SplitCsvLine(QStringView line, QChar delimiter) {
    QStringList fields;
    QString field;
    bool inQuotes = false;
    bool atFieldStart = true;
    const qsizetype size = line.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = line[i];
        if (inQuotes) {
            // The run up to the next quote in one piece: a quoted field may be megabytes long.
            const qsizetype quote = line.indexOf(kQuote, i);
            const qsizetype stop = quote < 0 ? size : quote;
            field += line.sliced(i, stop - i);
            i = stop;
            // With no closing quote, the rest of the line belongs to the field, and no error is
            // raised.
            if (quote < 0) {
                break;
            }
            if (quote + 1 < size && line[quote + 1] == kQuote) {
                field += kQuote;
                i = quote + 2;
            } else {
                inQuotes = false;
                i = quote + 1;
            }
            continue;
        }
        if (c == delimiter) {
            fields << field;
            field.clear();
            atFieldStart = true;
            ++i;
            continue;
        }
        if (c == kQuote && atFieldStart) {
            inQuotes = true;
            atFieldStart = false;
            ++i;
            continue;
        }
        atFieldStart = false;
        // Copied up to the next delimiter in one piece; any quotes in between stay literal.
        const qsizetype next = line.indexOf(delimiter, i);
        const qsizetype stop = next < 0 ? size : next;
        field += line.sliced(i, stop - i);
        i = stop;
    }
    fields << field;
    return fields;
}

// The result has one entry per line. A record built from several lines sits at its first line's
// index, followed by an empty entry for each line it took. For example, the lines a,"x and y",b
// and c give a,"x\ny",b, then an empty entry, then c.
QStringList joinQuotedLines(const QStringList& lines, QChar delimiter) {
    QStringList records;
    records.reserve(lines.size());
    const qsizetype count = lines.size();
    qsizetype i = 0;
    while (i < count) {
        QuoteScan scan;
        scan.advance(lines.at(i), delimiter);
        if (!scan.inQuotes) {
            records << lines.at(i);
            ++i;
            continue;
        }
        const qsizetype first = i;
        QString record = lines.at(i);
        while (scan.inQuotes && ++i < count) {
            record += u'\n';
            record += lines.at(i);
            scan.advance(lines.at(i), delimiter);
        }
        if (scan.inQuotes) {
            // Counted from one, this is the record's first line.
            throw AppError(QCoreApplication::translate(
                               "CsvLine",
                               "Zeile %1: Ein Feld beginnt mit einem Anführungszeichen, das bis "
                               "zum Ende der Datei nicht geschlossen wird. Bitte ergänzen Sie "
                               "das schließende \" in der Datei und öffnen Sie sie erneut.")
                               .arg(first + 1));
        }
        records << record;
        for (qsizetype taken = first + 1; taken <= i; ++taken) {
            records << QString();
        }
        ++i;
    }
    return records;
}
