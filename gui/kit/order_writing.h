// Writing an order's files through the dialog layer: the folder is asked for, the files of
// "Bestellung exportieren…" written into it (one per supplier and the list without order numbers)
// and the user told which; the lines are recorded as ordered, after the user was told what of it
// is already on order. The order list's export and the project window's "Fehlendes
// bestellen…" use it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
struct OpenOrderLine;
struct OrderExport;
struct Workbench;

// The three supplier names of the settings.
QStringList supplierNames(const Workbench& bench);

// The head line, then one line per open order (the first twenty, and how many more).
QString onOrderListText(const QString& head, const QList<OpenOrderLine>& lines);

// Whether the order has no line at all.
bool isEmptyOrder(const OrderExport& order);

// Asks for the folder and writes the order's files there, asking before it replaces files of the
// same names (an export earlier that day); nothing when the user cancels or keeps them.
void writeOrderThroughDialogs(Workbench& bench, QWidget* owner, const QString& caption,
                              const OrderExport& order);
