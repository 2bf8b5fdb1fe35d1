// The import run of the CSV import: turns the lines of a delimited text file into rows of
// artikel. The import dialog (import/csv_import_dialog.h) calls it; it uses no widgets.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class Database;

struct ImportSettings {
    QChar delimiter;
    // One entry per preview column: an ImportTargets entry or kUnassigned. Any other text counts
    // as unassigned.
    QStringList mapping;
    // The value of gruppe0 for every imported row.
    QString mainGroup;
};

// Told before each line; the dialog moves its bar and lets pending events run here.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // percent = line index / line count × 100, rounded to the nearest, halves to even.
    virtual void lineStarting(int percent) = 0;
};

// Inserts the lines into artikel. A line without a delimiter, or whose fields are all empty, is
// skipped. A line with exactly one non-empty field starts a subgroup named by its first field
// (gruppe1 of the rows that follow; empty before the first one). Every other line becomes one
// row: gruppe0 = mainGroup, gruppe1 = the subgroup, and each field but the last goes to the
// column its mapping entry names; bestand and minimum must be 32-bit integers from 0 up.
//
// Throws AppError, inserting nothing, when the main group is empty (or "-"), when no column that a line fills (with a field other than
// its last) is assigned; with no lines, when no mapping entry is assigned. A line that fails
// throws its ConversionError or DatabaseError with "Zeile <n>: " (n counted from 1) in front of
// the message; the rows of the lines before it stay committed. No transaction stays open.
// The caller runs FixMissingTerminators afterwards.
void runImport(const Database& db, const QStringList& lines, const ImportSettings& settings,
               ImportProgress& progress);
