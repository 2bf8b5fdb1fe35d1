// Splits one line of a delimited text file into its fields. Used by the CSV import run
// (import/csv_import.h) and the import dialog's preview.
#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>

// n delimiters give n + 1 fields, empty ones included; an empty line is one empty field.
// Quotation marks do not group: a delimiter between them still splits, and every '"' is removed
// from every field afterwards.
QStringList SplitCsvLine(QStringView line, QChar delimiter);
