/*
 * Turns a distributor's CSV order export into order lines. readOrderTable reads the file's lines
 * and picks the delimiter by trying to recognise a head row under each candidate. It then joins
 * quoted fields that span lines and splits every non-empty record into fields. readOrderLines
 * takes its columns from the caller's assignment, or else from the first leading record that
 * recogniseOrderHeader matches against the fixed layouts. It hands the records below that head to
 * readRecords, which makes each non-blank record a line or a skipped row, prices it through
 * readPrice and leaves a note for the user.
 */
#include "core/receiving/order_file.h"

#include "core/receiving/quantity_text.h"
#include "core/store/errors.h"
#include "core/text/csv_line.h"
#include "core/text/money.h"
#include "core/text/text_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringView>

#include <array>

namespace {

// How far down a file the head row is looked for: some exports put a title or an order number
// above it.
constexpr qsizetype kHeaderSearchRows = 30;

// Up to four names of one column; unused places stay empty.
using Names = std::array<QStringView, 4>;

// One column set holds the head names tried for each column, in order. needsIndexColumn also
// requires a "#" head, so the generic set with bare "PART NUMBER" and "QUANTITY" heads only
// matches a file that numbers its lines.
struct Layout {
    QStringView name;
    bool needsIndexColumn; // a column headed "#"
    Names partNumber;
    Names manufacturerPartNumber;
    Names quantity;
    Names description;
};

// The price columns head with these and name the currency after them ("Unit Price($)",
// "Price (EUR)", "Ext.: (EUR)"), so they are found by the start of their head.
constexpr Names kUnitPriceHeads = {u"Unit Price", u"Price", u"Stückpreis", u"Preis"};
constexpr Names kExtendedPriceHeads = {u"Ext.Price", u"Extended Price", u"Ext.", u"Order Price"};

// Checked in this order; the first whose part number and quantity columns are both present wins.
// Names compare without regard to letter case and runs of blanks.
const std::array<Layout, 4>& layouts() {
    static const std::array<Layout, 4> kLayouts = {{
        {u"LCSC",
         false,
         {u"LCSC Part Number", u"LCSC Part #"},
         {u"Manufacture Part Number", u"Manufacturer Part Number", u"MFR.Part #"},
         {u"Order Qty.", u"Quantity"},
         {u"Description"}},
        {u"DigiKey",
         false,
         {u"DigiKey Part #", u"Digi-Key Part #", u"DigiKey Part Number", u"Digi-Key Part Number"},
         {u"Manufacturer Part Number"},
         {u"Quantity"},
         {u"Description"}},
        {u"Mouser",
         false,
         {u"Mouser #", u"Mouser No", u"Mouser No.", u"Mouser Part #"},
         {u"Mfr. #", u"Mfr. No", u"Mfr. No.", u"Mfr Part #"},
         {u"Order Qty.", u"Qty.", u"Quantity"},
         {u"Desc.", u"Description"}},
        {u"PART NUMBER/QUANTITY",
         true,
         {u"PART NUMBER"},
         {u"MANUFACTURER PART NUMBER"},
         {u"QUANTITY"},
         {u"DESCRIPTION"}},
    }};
    return kLayouts;
}

// simplified() trims and turns each run of whitespace into one space, then the text is case
// folded. So "  Order   QTY. " and "Order Qty." both give "order qty.".
QString headerKey(QStringView cell) {
    return cell.toString().simplified().toCaseFolded();
}

// The names are tried in their order and the first one present wins, whatever its column's
// position; a repeated head gives its leftmost column. Unused places are skipped because an empty
// name would match an empty head cell.
int columnOf(const QStringList& keys, Names names) {
    for (const QStringView name : names) {
        if (name.isEmpty()) {
            continue;
        }
        const qsizetype index = keys.indexOf(headerKey(name));
        if (index >= 0) {
            return int(index);
        }
    }
    return -1;
}

// Matching is by prefix and the outer loop runs over names, so an earlier name beats an earlier
// column: "Ext.Price" is looked for in every column before "Ext.". The column given as besides is
// never returned, so one column is not taken as both prices.
int columnStartingWith(const QStringList& keys, Names names, int besides) {
    for (const QStringView name : names) {
        const QString key = headerKey(name);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (int(i) != besides && keys.at(i).startsWith(key)) {
                return int(i);
            }
        }
    }
    return -1;
}

// A column of -1, or one beyond a short record, reads as an empty cell rather than failing.
QString cell(const QStringList& fields, int column) {
    return column >= 0 && column < fields.size() ? fields.at(column).trimmed() : QString();
}

bool isBlank(const QStringList& fields) {
    for (const QString& field : fields) {
        if (!field.trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

// The delimiter under which one of the first lines is a recognised head row; otherwise the one
// that splits the first non-empty line into the most fields (',' on a tie).
QChar detectDelimiter(const QStringList& lines) {
    static constexpr std::array<QChar, 3> kCandidates = {u',', u';', u'\t'};
    for (qsizetype i = 0; i < lines.size() && i < kHeaderSearchRows; ++i) {
        for (const QChar candidate : kCandidates) {
            if (recogniseOrderHeader(SplitCsvLine(lines.at(i), candidate))) {
                return candidate;
            }
        }
    }
    // Only the first non-empty line is counted here. Only a strictly larger count replaces the
    // best, so ',' wins ties and ';' beats tab. A line "a;b;c" gives ',' one field and ';' three,
    // so ';' is chosen.
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        QChar best = kCandidates.front();
        qsizetype most = 0;
        for (const QChar candidate : kCandidates) {
            const qsizetype count = SplitCsvLine(line, candidate).size();
            if (count > most) {
                most = count;
                best = candidate;
            }
        }
        return best;
    }
    return kCandidates.front();
}

QString rowsSkippedNote(std::size_t count) {
    return count == 1
               ? QCoreApplication::translate(
                     "OrderFile", "1 Zeile ohne Bestellnummer oder Menge wurde übersprungen.")
               : QCoreApplication::translate(
                     "OrderFile", "%1 Zeilen ohne Bestellnummer oder Menge wurden übersprungen.")
                     .arg(count);
}

// The price per unit of a line: its unit price, else the line's price by its quantity (to the
// millionth); the currency from the cell, else the head's.
void readPrice(const QStringList& fields, const OrderColumns& columns, const QString& headCurrency,
               DistributorOrderLine& line) {
    const QString unitText = cell(fields, columns.unitPrice);
    const QString lineText = cell(fields, columns.extendedPrice);
    // A unit price that parses and is not negative is taken as it stands; only otherwise is the
    // line's price divided. The division needs line.quantity already set, as readRecords does
    // before calling.
    if (const std::optional<qint64> unit = parseMoney(unitText); unit && *unit >= 0) {
        line.unitPrice = unit;
        line.currency = currencyOfText(unitText);
    } else if (const std::optional<qint64> total = parseMoney(lineText);
               total && *total >= 0 && line.quantity > 0) {
        // This rounds half up. A line price of 10 over 4 units gives (10 + 2) / 4 = 3, and 10 over
        // 3 gives (10 + 1) / 3 = 3.
        line.unitPrice = (*total + line.quantity / 2) / line.quantity;
        line.currency = currencyOfText(lineText);
    }
    if (line.unitPrice && line.currency.isEmpty()) {
        line.currency = headCurrency;
    }
}

// records[first - 1] is the record just above the first data record, which is the head row in both
// paths of readOrderLines. With first 0 there is no head row and so no currency from it.
QString headCurrency(const OrderTable& table, std::size_t first, const OrderColumns& columns) {
    if (first == 0) {
        return {};
    }
    const QStringList& head = table.records[first - 1].fields;
    const QString unit = currencyOfText(cell(head, columns.unitPrice));
    return unit.isEmpty() ? currencyOfText(cell(head, columns.extendedPrice)) : unit;
}

void readRecords(const OrderTable& table, std::size_t first, const OrderColumns& columns,
                 DistributorOrder& file) {
    const QString currency = headCurrency(table, first, columns);
    for (std::size_t i = first; i < table.records.size(); ++i) {
        const OrderTable::Record& record = table.records[i];
        // Blank records become neither lines nor skipped rows, so they do not count towards the
        // skipped note.
        if (isBlank(record.fields)) {
            continue;
        }
        DistributorOrderLine line;
        line.row = record.row;
        line.partNumber = cell(record.fields, columns.partNumber);
        line.manufacturerPartNumber = cell(record.fields, columns.manufacturerPartNumber);
        line.description = cell(record.fields, columns.description);
        const QString quantityText = cell(record.fields, columns.quantity);
        const std::optional<qint32> quantity = parseQuantity(quantityText, true);
        QString reason;
        // Reasons are checked in this order: no number at all, then an empty quantity cell, then a
        // quantity parseQuantity refuses (zero, a sign, "1,5", more than 2147483647). With groups
        // allowed, "1.000" is read as 1000.
        if (line.partNumber.isEmpty() && line.manufacturerPartNumber.isEmpty()) {
            reason = QCoreApplication::translate("OrderFile", "keine Bestellnummer");
        } else if (quantityText.isEmpty()) {
            reason = QCoreApplication::translate("OrderFile", "keine Menge");
        } else if (!quantity) {
            reason = refusedQuantityNote(quantityText);
        }
        if (!reason.isEmpty()) {
            file.skipped.push_back({record.row, record.fields.join(table.delimiter), reason});
            continue;
        }
        line.quantity = *quantity;
        readPrice(record.fields, columns, currency, line);
        file.lines.push_back(std::move(line));
    }
    // The skipped-rows note takes precedence. The no-lines note appears only when nothing was
    // skipped either, e.g. a head row followed only by blank records.
    if (!file.skipped.empty()) {
        file.note = rowsSkippedNote(file.skipped.size());
    } else if (file.lines.empty()) {
        file.note =
            QCoreApplication::translate("OrderFile", "Die Datei enthält keine Bestellzeilen.");
    }
}

} // namespace

OrderTable readOrderTable(const QString& path) {
    OrderTable table;
    table.path = path;
    const QStringList lines = readTextLines(path);
    table.delimiter = detectDelimiter(lines);
    QStringList records;
    try {
        records = joinQuotedLines(lines, table.delimiter);
    } catch (AppError& error) {
        error.prefixMessage(QStringLiteral("„%1“: ").arg(QFileInfo(path).fileName()));
        throw;
    }
    // Each record's row is its index plus one. Empty entries are dropped but still counted, so the
    // records after them keep their numbers.
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!records.at(i).isEmpty()) {
            table.records.push_back({int(i + 1), SplitCsvLine(records.at(i), table.delimiter)});
        }
    }
    return table;
}

std::optional<RecognisedColumns> recogniseOrderHeader(const QStringList& fields) {
    QStringList keys;
    keys.reserve(fields.size());
    for (const QString& field : fields) {
        keys << headerKey(field);
    }
    for (const Layout& layout : layouts()) {
        OrderColumns columns;
        columns.partNumber = columnOf(keys, layout.partNumber);
        columns.quantity = columnOf(keys, layout.quantity);
        // Only the part number and quantity columns, plus "#" for the generic set, decide a
        // layout; the other columns may be missing and stay -1. The first layout to pass wins.
        if (columns.partNumber < 0 || columns.quantity < 0 ||
            (layout.needsIndexColumn && !keys.contains(QStringLiteral("#")))) {
            continue;
        }
        columns.manufacturerPartNumber = columnOf(keys, layout.manufacturerPartNumber);
        columns.description = columnOf(keys, layout.description);
        columns.extendedPrice = columnStartingWith(keys, kExtendedPriceHeads, -1);
        columns.unitPrice = columnStartingWith(keys, kUnitPriceHeads, columns.extendedPrice);
        return RecognisedColumns{layout.name.toString(), columns};
    }
    return std::nullopt;
}

DistributorOrder readOrderLines(const OrderTable& table,
                                const std::optional<OrderColumns>& assignment) {
    DistributorOrder file;
    if (assignment) {
        if (assignment->quantity < 0 ||
            (assignment->partNumber < 0 && assignment->manufacturerPartNumber < 0)) {
            throw AppError(QCoreApplication::translate(
                "OrderFile", "Bitte die Spalte „Menge“ und eine der Spalten "
                             "„Bestellnummer“ oder „Herstellernummer“ zuordnen."));
        }
        file.columns = *assignment;
        std::size_t first = 0;
        // Under an assignment the head row is judged from the first record alone: if its quantity
        // cell does not parse, that record is the head row and reading starts below it. A first
        // record with an empty or zero quantity is treated the same way.
        if (!table.records.empty() &&
            !parseQuantity(cell(table.records.front().fields, assignment->quantity), true)) {
            file.headerRow = table.records.front().row;
            first = 1;
        }
        readRecords(table, first, file.columns, file);
        return file;
    }
    // Only the first 30 records are searched. Records above a recognised head row, such as a
    // title, are neither read nor skipped.
    for (std::size_t i = 0; i < table.records.size() && i < std::size_t(kHeaderSearchRows); ++i) {
        if (const std::optional<RecognisedColumns> recognised =
                recogniseOrderHeader(table.records[i].fields)) {
            file.layout = recognised->layout;
            file.columns = recognised->columns;
            file.headerRow = table.records[i].row;
            readRecords(table, i + 1, file.columns, file);
            return file;
        }
    }
    file.note = QCoreApplication::translate(
                    "OrderFile", "Die Spalten der Datei „%1“ sind nicht bekannt. Bitte die Spalten "
                                 "für Bestellnummer, Herstellernummer und Menge zuordnen.")
                    .arg(QFileInfo(table.path).fileName());
    return file;
}

DistributorOrder readOrderFile(const QString& path, const std::optional<OrderColumns>& assignment) {
    return readOrderLines(readOrderTable(path), assignment);
}
