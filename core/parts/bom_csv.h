// Reads a bill of materials in CSV: the one KiCad's BOM export writes
// (Refs,Value,Footprint,Qty,DNP) and any other with a column assignment, recognised from its head
// row in English or German or given by the user. Used by readPartsList() and the project window's
// column assignment.
#pragma once

#include "core/parts/parts_list.h"

#include <QChar>
#include <QString>
#include <QStringList>

// Which column (from 0) holds what; -1 for none. The columns not assigned are kept as fields
// under their head-row names.
struct BomColumns {
    int reference = -1;
    int value = -1;
    int footprint = -1;
    int quantity = -1;
    int partNumber = -1;
    int dnp = -1;
    // A parts list needs at least its references or its values.
    bool usable() const { return reference >= 0 || value >= 0; }
};

// The delimiter of a head row: whichever of ',', ';' and tab splits it into the most fields.
QChar detectDelimiter(const QString& headRow);

// The assignment the head row's names give (Refs/Reference/Referenz, Value/Wert,
// Footprint/Bauform, Qty/Menge, MPN/Bestellnummer, DNP), without regard to case.
BomColumns recogniseBomColumns(const QStringList& headFields);

// The references a field lists: split at ',', ';' and blanks, ranges "R1-R4" (or "R1-4") spelt
// out; a range backwards or between two prefixes stays as written. Throws AppError for a range of
// more than 10,000 references.
QStringList expandReferences(QStringView field);

// The parts list of lines (a whole file, the head row first). Throws AppError naming fileName and
// the line: an open quote at the end, a quantity that is not a whole number ≥ 0, a range of more
// than 10,000 references, no usable columns.
PartsList readBomCsv(const QStringList& lines, const QString& fileName, QChar delimiter,
                     const BomColumns& columns);
