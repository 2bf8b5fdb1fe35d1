// The order list as files for the suppliers' cart uploads: per supplier the order numbers and
// quantities of the articles below their minimum ("Bestellnummer;Menge"), and one list of the
// articles below minimum that have no order number at all (name, Lagerort, quantity). The order
// list window writes and prints them, with each line's unit price and each supplier's total; the
// file names come from safeFileName(), so no supplier name can place a file outside the chosen
// folder.
#pragma once

#include "core/catalog/open_orders.h"
#include "core/text/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Database;

struct OrderLine {
    QString orderNumber;
    qint64 quantity = 0;
    qint32 articleId = 0; // 0: no article (a parts list's line)
    // The unit price of the break the quantity reaches at this supplier (priceOrder()), in
    // millionths of currency; nothing when the article has no price there.
    std::optional<qint64> unitPrice;
    QString currency;
};

struct UnnumberedOrderLine {
    QString name;
    QString location;
    qint64 quantity = 0;
};

struct OrderExport {
    // The lines of supplier 1, 2 and 3.
    std::array<QList<OrderLine>, 3> suppliers;
    QList<UnnumberedOrderLine> withoutNumber;
    // The open orders the quantities were reduced by (those of the articles below minimum),
    // with the articles they cover wholly left out; empty for an order that reckons with none.
    QList<OpenOrderLine> onOrder;
};

// The articles whose stock lies below their minimum, sorted by name, each with the quantity to
// order (minimum − bestand − what is on order, open_orders.h): under every supplier whose order
// number it has (an order number of blanks only counts as none), or among those without a
// number. An article whose open orders cover its shortage is left out.
// The lines carry their prices.
OrderExport orderExport(const Database& db);
// Gives each supplier's line the unit price of the break its quantity reaches in that slot;
// leaves the lines without prices when the price tables are missing.
void priceOrder(const Database& db, OrderExport& order);

// What one supplier's lines cost: quantity × unit price summed per currency, and how many lines
// have no price (or one whose product is beyond the range) and are not in the sums.
struct OrderTotal {
    MoneySums sums;
    int withoutPrice = 0;
};
OrderTotal orderTotal(const QList<OrderLine>& lines);
// "Summe: 12,40 EUR + 3,10 USD (ohne Preis: 2)"; "Summe: –" without any price. The sums are one
// in rates' currency where every currency has a rate (oneSumText()).
QString orderTotalText(const OrderTotal& total, const CurrencyRates& rates = {});

// A file name part that names no folder and no device: the characters that file systems refuse
// or read as a path (/ \ : * ? " < > |, control characters, NUL) become '_', leading and
// trailing blanks and dots go, at most 100 characters remain, and a name left empty or one of
// the Windows device names gets fallback (or a '_' in front).
QString safeFileName(const QString& name, const QString& fallback);

// The files' contents, UTF-8 with a head line, fields separated by ';' and quoted where needed,
// lines ended by CR LF. A field that begins like a spreadsheet formula gets a ' in front; in the
// suppliers' files a plain number stays a number.
QByteArray supplierOrderCsv(const QList<OrderLine>& lines);
QByteArray unnumberedOrderCsv(const QList<UnnumberedOrderLine>& lines);

struct OrderFile {
    QString fileName; // without folder
    QByteArray contents;
    int supplier = 0; // 1 to 3; 0 for the list without order numbers
};

// The files of one export on this day: Bestellung-<Lieferant>-<JJJJ-MM-TT>.csv for each
// supplier with at least one line (supplierNames holds the three names; two that come out
// alike get " (2)", " (3)" ...), and Bestellung-ohne-Bestellnummer-<JJJJ-MM-TT>.csv when some
// article has no order number.
QList<OrderFile> orderFiles(const OrderExport& order, const QStringList& supplierNames,
                            const QDate& day);

// The lines of the suppliers' files as they are recorded as ordered (open_orders.h), each with
// its file; lines without an article are not among them.
QList<OrderedLine> orderedLines(const OrderExport& order, const QList<OrderFile>& files,
                                const QStringList& supplierNames);
// The open orders of the order's articles that it did not reckon with: ordered meanwhile (by
// another workstation), or all of them for an order that reckons with none (a project's
// shortage).
QList<OpenOrderLine> orderedMeanwhile(const Database& db, const OrderExport& order);

// Writes the files into the folder, replacing files of the same name, all of them or none;
// returns their paths. Throws FileError naming the file that could not be written.
QStringList writeOrderFiles(const QList<OrderFile>& files, const QString& folder);
