// Writing an order's files through the dialog layer: the folder is asked for, the files of
// "Bestellung exportieren…" written into it (one per supplier and the list without order numbers)
// and the user told which. The order list's export and the project window's "Fehlendes
// bestellen…" use it.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
struct OrderExport;
struct Workbench;

// The three supplier names of the settings.
QStringList supplierNames(const Workbench& bench);

// Whether the order has no line at all.
bool isEmptyOrder(const OrderExport& order);

// Asks for the folder and writes the order's files there; nothing when the user cancels.
void writeOrderThroughDialogs(Workbench& bench, QWidget* owner, const QString& caption,
                              const OrderExport& order);
