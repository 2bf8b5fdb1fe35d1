// Reads a distributor's order or cart export (CSV) into lines: part number, manufacturer part
// number, quantity, description and the price paid per unit (in either number style). The column
// sets of the large distributors are recognised by their head row; any other file is read through a
// column assignment the caller gives, which the preview window offers over the table's head row. No
// database: matching the lines to articles is the caller's.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Field indexes (from 0) of the columns that make a line; -1 where the file has none. A line
// needs a part number or a manufacturer part number, and a quantity.
struct OrderColumns {
    int partNumber = -1;
    int manufacturerPartNumber = -1;
    int quantity = -1;
    int description = -1;
    // The price per unit, and the price of the line, which gives it divided by the quantity.
    int unitPrice = -1;
    int extendedPrice = -1;

    bool operator==(const OrderColumns&) const = default;
};

// The file as records, before any column is known: what the preview shows for an assignment.
struct OrderTable {
    QString path;
    QChar delimiter = u',';
    // One entry per record, with the file's line number (from 1) it begins on.
    struct Record {
        int row = 0;
        QStringList fields;
    };
    std::vector<Record> records;
};

struct DistributorOrderLine {
    QString partNumber;
    QString manufacturerPartNumber;
    qint32 quantity = 0; // 1 to 2^31 − 1
    QString description;
    int row = 0; // the file's line number, from 1
    // What was paid per unit (money.h), from the unit price or the line's price; nothing when
    // the file gives neither. The currency from the cell or the column's head, else empty.
    std::optional<qint64> unitPrice;
    QString currency;
};

// A record below the head row that gave no line (a subtotal, a note, a line without a quantity).
struct SkippedOrderRow {
    int row = 0;
    QString text;   // the record's fields joined with the delimiter
    QString reason; // German
};

struct DistributorOrder {
    // The distributor whose column set was recognised ("LCSC", "DigiKey", "Mouser"), or empty
    // when the caller's assignment was used or nothing was recognised.
    QString layout;
    OrderColumns columns;
    int headerRow = 0; // the head row's line number, 0 when there is none
    std::vector<DistributorOrderLine> lines;
    std::vector<SkippedOrderRow> skipped;
    // For the user (German): why no line was read, or how many records were skipped. Empty when
    // every record below the head row became a line.
    QString note;
};

// Reads the file's records: encoding as for the import (UTF-8 when the bytes say so, else
// Windows-1252), the delimiter detected among ',', ';' and tab, quoted fields (line breaks
// inside included). Throws FileError when the file cannot be read, AppError when a quoted field
// is still open at its end.
OrderTable readOrderTable(const QString& path);

// The recognised column set of a head row, with the distributor's name; nothing otherwise.
struct RecognisedColumns {
    QString layout;
    OrderColumns columns;
};
std::optional<RecognisedColumns> recogniseOrderHeader(const QStringList& fields);

// The lines of a table. Without an assignment the head row is searched among the first records
// and its column set used; when none is recognised, the result has no lines and a note asking
// for an assignment. With one, a first record whose quantity cell is no number is taken as the
// head row and the rest are read with the given columns.
DistributorOrder readOrderLines(const OrderTable& table,
                                const std::optional<OrderColumns>& assignment = std::nullopt);

// readOrderLines(readOrderTable(path), assignment).
DistributorOrder readOrderFile(const QString& path,
                               const std::optional<OrderColumns>& assignment = std::nullopt);
