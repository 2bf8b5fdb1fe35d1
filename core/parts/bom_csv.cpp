/*
 * Turns a CSV bill of materials into a PartsList. detectDelimiter picks the separator from the
 * head row, and recogniseBomColumns maps head names to roles. readBomCsv then joins quoted
 * multi-line records and splits each row. For each row it expands references, reads the quantity,
 * counts DNP rows aside, keeps unassigned columns as fields and hands the line to a PartsMerger
 * over list.lines. Errors are thrown as AppError carrying the file name and, for row errors, the
 * record number.
 */
#include "core/parts/bom_csv.h"

#include "core/store/errors.h"
#include "core/text/csv_line.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// More references than any board has in one range: "R1-R2000000000" is a slip of the pen.
constexpr qlonglong kMaxRange = 10'000;

// Names must match a candidate exactly, ignoring only case.
bool nameIn(const QString& name, std::initializer_list<const char16_t*> names) {
    for (const char16_t* candidate : names) {
        if (name.compare(QStringView(candidate), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// A DNP cell that says the part is not fitted.
bool notFitted(const QString& cell) {
    // An empty cell means fitted. Any other text outside the list, such as "DNP", "x", "1" or
    // "yes", means not fitted.
    const QString text = cell.trimmed();
    return !text.isEmpty() &&
           !nameIn(text, {u"no", u"nein", u"0", u"false", u"n", u"fitted", u"bestückt"});
}

} // namespace

QChar detectDelimiter(const QString& headRow) {
    // Only a strictly larger count replaces the choice, so ties keep the earlier candidate. A row
    // containing none of the delimiters splits into one field for each, so it gets ','. For
    // example, "Ref;Wert;Menge" gives 1, 3 and 1 fields, so ';' is chosen.
    QChar best = u',';
    qsizetype most = 0;
    for (const QChar candidate : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
        const qsizetype fields = SplitCsvLine(headRow, candidate).size();
        if (fields > most) {
            most = fields;
            best = candidate;
        }
    }
    return best;
}

BomColumns recogniseBomColumns(const QStringList& headFields) {
    BomColumns columns;
    // The first column carrying a name wins. A later duplicate stays unassigned and so ends up
    // among the fields.
    auto assign = [](int& column, int index) {
        if (column < 0) {
            column = index;
        }
    };
    for (int i = 0; i < headFields.size(); ++i) {
        const QString name = headFields[i].trimmed();
        if (nameIn(name, {u"Refs", u"Ref", u"Reference", u"References", u"Designator", u"Referenz",
                          u"Referenzen", u"Bezeichner"})) {
            assign(columns.reference, i);
        } else if (nameIn(name, {u"Value", u"Wert"})) {
            assign(columns.value, i);
        } else if (nameIn(name, {u"Footprint", u"Bauform", u"Package", u"Gehäuse"})) {
            assign(columns.footprint, i);
        } else if (nameIn(name, {u"Qty", u"Quantity", u"Menge", u"Anzahl", u"Stückzahl"})) {
            assign(columns.quantity, i);
        } else if (nameIn(name, {u"DNP", u"Do not populate", u"Nicht bestücken"})) {
            assign(columns.dnp, i);
        } else if (isPartNumberField(name)) {
            assign(columns.partNumber, i);
        }
    }
    return columns;
}

QStringList expandReferences(QStringView field) {
    static const QRegularExpression kSeparators(QStringLiteral("[,;\\s]+"));
    static const QRegularExpression kRange(
        QStringLiteral("^([A-Za-z_#]*)(\\d+)-([A-Za-z_#]*)(\\d+)$"));
    QStringList references;
    for (const QString& item : field.toString().split(kSeparators, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch range = kRange.match(item);
        // The second prefix must be empty or equal to the first: "R1-R4" and "R1-4" expand, while
        // "R1-C4" is kept as written.
        if (range.hasMatch() &&
            (range.captured(3).isEmpty() || range.captured(3) == range.captured(1))) {
            bool firstOk = false;
            bool lastOk = false;
            const qlonglong first = range.captured(2).toLongLong(&firstOk);
            const qlonglong last = range.captured(4).toLongLong(&lastOk);
            // A number past 64 bits is past the limit too.
            if (!firstOk || !lastOk || (first <= last && last - first >= kMaxRange)) {
                throw AppError(QCoreApplication::translate(
                                   "BomCsv", "Der Bereich „%1“ umfasst mehr als %2 Referenzen.")
                                   .arg(item)
                                   .arg(kMaxRange));
            }
            // A backwards range such as "R4-R1" skips the expansion, and the limit, and is
            // appended unchanged below.
            if (first <= last) {
                for (qlonglong n = first; n <= last; ++n) {
                    references.append(range.captured(1) + QString::number(n));
                }
                continue;
            }
        }
        references.append(item);
    }
    return references;
}

PartsList readBomCsv(const QStringList& fileLines, const QString& fileName, QChar delimiter,
                     const BomColumns& columns) {
    PartsList list;
    list.path = fileName;
    list.form = PartsListForm::BomCsv;
    // The columns are checked before any line is read, so a file without usable columns fails even
    // when it is empty.
    if (!columns.usable()) {
        throw AppError(QCoreApplication::translate(
                           "BomCsv", "„%1“ ist keine Stückliste: keine Spalte für Referenz "
                                     "oder Wert.")
                           .arg(fileName));
    }
    QStringList records;
    try {
        // The AppError from joining quoted lines gets the file name in front before it is
        // rethrown.
        records = joinQuotedLines(fileLines, delimiter);
    } catch (AppError& error) {
        error.prefixMessage(QStringLiteral("„%1“: ").arg(fileName));
        throw;
    }
    // A file with no records gives an empty list, not an error.
    if (records.isEmpty()) {
        return list;
    }
    const QStringList head = SplitCsvLine(records.front(), delimiter);
    PartsMerger merger(list.lines);
    // Record 0 is the head row. row + 1 is the record's number counting from 1, so a quoted line
    // break earlier in the file makes it differ from the file line.
    for (qsizetype row = 1; row < records.size(); ++row) {
        if (records[row].trimmed().isEmpty()) {
            continue;
        }
        const QStringList cells = SplitCsvLine(records[row], delimiter);
        // A column that is unassigned or beyond a short row reads as empty.
        auto cell = [&cells](int column) {
            return column >= 0 && column < cells.size() ? cells[column].trimmed() : QString();
        };
        PartsLine part;
        try {
            part.references = expandReferences(cell(columns.reference));
        } catch (AppError& error) {
            error.prefixMessage(QCoreApplication::translate("BomCsv", "„%1“, Zeile %2: ")
                                    .arg(fileName)
                                    .arg(row + 1));
            throw;
        }
        part.value = cell(columns.value);
        part.footprint = cell(columns.footprint);
        // The quantity defaults to the number of references: "R1-R4" gives 4. A Qty cell overrides
        // this even when it disagrees, and with neither references nor Qty the quantity is 1.
        part.quantity = int(part.references.size());
        const QString quantity = cell(columns.quantity);
        if (!quantity.isEmpty()) {
            bool ok = false;
            part.quantity = quantity.toInt(&ok);
            // "2.5", "-1" and other non-whole or negative quantities throw an error naming the row
            // and the cell.
            if (!ok || part.quantity < 0) {
                throw AppError(
                    QCoreApplication::translate("BomCsv", "„%1“, Zeile %2: „%3“ ist keine Menge.")
                        .arg(fileName)
                        .arg(row + 1)
                        .arg(quantity));
            }
        } else if (part.references.isEmpty()) {
            part.quantity = 1;
        }
        // Rows with no reference, value or footprint, such as a totals row, are skipped.
        if (part.references.isEmpty() && part.value.isEmpty() && part.footprint.isEmpty()) {
            continue;
        }
        // Parts that are not fitted count toward excludedParts by their quantity and never reach
        // the merger.
        if (notFitted(cell(columns.dnp))) {
            list.excludedParts += part.quantity;
            continue;
        }
        // The part number column is not excluded here, so it is kept as a field under its head
        // name. A column without a head name becomes "Spalte n", counting from 1.
        for (int column = 0; column < cells.size(); ++column) {
            if (column != columns.reference && column != columns.value &&
                column != columns.footprint && column != columns.quantity &&
                column != columns.dnp) {
                const QString name = column < head.size() && !head[column].trimmed().isEmpty()
                                         ? head[column].trimmed()
                                         : QStringLiteral("Spalte %1").arg(column + 1);
                part.fields.insert(name, cells[column].trimmed());
            }
        }
        merger.add(std::move(part));
    }
    return list;
}
