// The order list as files for the suppliers' cart uploads: per supplier the order numbers and
// quantities of the articles below their minimum ("Bestellnummer;Menge"), and one list of the
// articles below minimum that have no order number at all (name, Lagerort, quantity). The order
// list window writes and prints them; the file names come from safeFileName(), so no supplier
// name can place a file outside the chosen folder.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class Database;

struct OrderLine {
    QString orderNumber;
    qint64 quantity = 0;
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
};

// The articles whose stock lies below their minimum, sorted by name, each with the quantity to
// order (minimum − bestand, at least 1): under every supplier whose order number it has (an
// order number of blanks only counts as none), or among those without a number.
OrderExport orderExport(const Database& db);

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
};

// The files of one export on this day: Bestellung-<Lieferant>-<JJJJ-MM-TT>.csv for each
// supplier with at least one line (supplierNames holds the three names; two that come out
// alike get " (2)", " (3)" ...), and Bestellung-ohne-Bestellnummer-<JJJJ-MM-TT>.csv when some
// article has no order number.
QList<OrderFile> orderFiles(const OrderExport& order, const QStringList& supplierNames,
                            const QDate& day);

// Writes the files into the folder, replacing files of the same name, all of them or none;
// returns their paths. Throws FileError naming the file that could not be written.
QStringList writeOrderFiles(const QList<OrderFile>& files, const QString& folder);
