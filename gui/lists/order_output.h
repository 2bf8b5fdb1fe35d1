// The order list taken out of the program: "Bestellung exportieren…" writes the files for the
// suppliers' cart uploads into a folder the user picks, "Bestellung drucken…" shows the same
// lists as pages in a print preview, one page per supplier. The main window's "Bestellung"
// menu calls them; the lists come from catalog/order_export.h.
#pragma once

#include "core/text/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct OrderExport;
struct Workbench;

// Asks for the folder and writes the files; tells which files were written.
void ExportOrder(Workbench& bench);
// Prints the lists through the dialog layer's print preview.
void PrintOrder(Workbench& bench);
// "Bestellung stornieren…" on the order list's rows: each open order of these articles is asked
// about and, when the user says so, marked cancelled.
void CancelOrders(Workbench& bench, const QList<qint32>& ids);

// The printed lists as HTML: a page for each supplier with lines, then one for the articles
// without an order number, each headed by its title and the day; each supplier's total in
// rates' currency where it can be.
QString orderDocumentHtml(const OrderExport& order, const QStringList& supplierNames,
                          const QDate& day, const CurrencyRates& rates = {});
