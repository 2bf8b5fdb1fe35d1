#include "gui/kit/order_writing.h"

#include "core/catalog/open_orders.h"
#include "core/catalog/order_export.h"
#include "core/config/settings.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/workbench.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

QStringList supplierNames(const Workbench& bench) {
    QStringList names;
    for (int supplier = 1; supplier <= 3; ++supplier) {
        names << bench.settings.supplierName(supplier);
    }
    return names;
}

QString onOrderListText(const QString& head, const QList<OpenOrderLine>& lines) {
    constexpr qsizetype kShown = 20;
    QStringList text{head};
    for (qsizetype index = 0; index < lines.size() && index < kShown; ++index) {
        text << onOrderText(lines.at(index));
    }
    if (lines.size() > kShown) {
        text << QCoreApplication::translate("OrderWriting", "… und %1 weitere")
                    .arg(lines.size() - kShown);
    }
    return text.join(u'\n');
}

bool isEmptyOrder(const OrderExport& order) {
    for (const QList<OrderLine>& lines : order.suppliers) {
        if (!lines.isEmpty()) {
            return false;
        }
    }
    return order.withoutNumber.isEmpty();
}

void writeOrderThroughDialogs(Workbench& bench, QWidget* owner, const QString& caption,
                              const OrderExport& order) {
    const std::optional<QString> folder = bench.dialogs.folder(
        owner, QCoreApplication::translate("OrderWriting", "Ordner für die Bestelldateien wählen"));
    if (!folder) {
        return;
    }
    const QList<OrderFile> files = orderFiles(order, supplierNames(bench), QDate::currentDate());
    // The day's files carry the date, not the order: a second export on one day (the missing
    // parts of a project after the whole order) would replace the first one's files.
    QStringList existing;
    for (const OrderFile& file : files) {
        if (QFileInfo::exists(QDir(*folder).filePath(file.fileName))) {
            existing << file.fileName;
        }
    }
    if (!existing.isEmpty() &&
        bench.dialogs.message(
            owner, caption,
            QCoreApplication::translate("OrderWriting", "In „%1“ gibt es schon:\n%2\nErsetzen?")
                .arg(*folder, existing.join(u'\n')),
            MessageIcon::Question, MessageButton::Yes | MessageButton::No,
            MessageButton::No) != MessageButton::Yes) {
        return;
    }
    // Checked as late as can be: another workstation may have exported the same shortage since
    // the order was made.
    if (const QList<OpenOrderLine> meanwhile = orderedMeanwhile(bench.database, order);
        !meanwhile.isEmpty() &&
        bench.dialogs.message(
            owner, caption,
            onOrderListText(QCoreApplication::translate("OrderWriting", "Schon bestellt ist:"),
                            meanwhile) +
                QCoreApplication::translate("OrderWriting", "\n\nTrotzdem noch einmal bestellen?"),
            MessageIcon::Question, MessageButton::Yes | MessageButton::No,
            MessageButton::No) != MessageButton::Yes) {
        return;
    }
    const QStringList paths = writeOrderFiles(files, *folder);
    QStringList lines{
        QCoreApplication::translate("OrderWriting", "Die Bestellung wurde in „%1“ geschrieben:")
            .arg(*folder)};
    const CurrencyRates currency = currencyRates(bench.settings.currency());
    for (qsizetype index = 0; index < paths.size(); ++index) {
        // Each supplier's file with what its lines cost, so the total can be checked against
        // the cart before it is sent.
        const int supplier = files.at(index).supplier;
        lines << (supplier >= 1 && supplier <= 3
                      ? QStringLiteral("%1 — %2").arg(
                            QFileInfo(paths.at(index)).fileName(),
                            orderTotalText(orderTotal(order.suppliers[std::size_t(supplier - 1)]),
                                           currency))
                      : QFileInfo(paths.at(index)).fileName());
    }
    const QList<OrderedLine> ordered = orderedLines(order, files, supplierNames(bench));
    if (!ordered.isEmpty()) {
        // The files are written either way; on a database that records nothing the user is told
        // so instead of meeting a write error after the files are out.
        if (const QString note = orderRecordingNote(bench.database); note.isEmpty()) {
            recordOrder(bench.catalog, ordered, QDate::currentDate());
            lines << QString()
                  << QCoreApplication::translate("OrderWriting",
                                                 "Als bestellt vermerkt: %1 Zeilen.")
                         .arg(ordered.size());
        } else {
            lines << QString() << note;
        }
    }
    bench.dialogs.inform(owner, caption, lines.join(u'\n'));
}
