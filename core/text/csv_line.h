// Splits one record of a delimited text file into its fields, and joins the lines of a file into
// records where a quoted field holds a line break. Used by the CSV import run and its preview, the
// BOM files of parts lists and the distributors' order files.
#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>

// The fields of one record; n delimiters outside quotes give n + 1 fields, empty ones included,
// and an empty record is one empty field. A field that begins with '"' is quoted: it runs to the
// next '"' that is not doubled, "" inside stands for one '"', and delimiters and line breaks
// inside belong to the field. Text between the closing '"' and the next delimiter is appended as
// it stands. A field that does not begin with '"' is taken literally, quotes and all. A quote
// still open at the end of the record takes the rest of the record. With '"' as the delimiter
// nothing is quoted.
QStringList SplitCsvLine(QStringView line, QChar delimiter);

// The records of a file's lines, one entry per line, so that entry i still names line i + 1 of
// the file: a record whose quoted field runs over line breaks stands at the line it begins on,
// its lines joined with '\n', and each line it took in after the first becomes an empty entry
// (which the preview and the import skip like an empty line). Throws AppError naming the line
// when a quoted field is still open at the end of the file.
QStringList joinQuotedLines(const QStringList& lines, QChar delimiter);
