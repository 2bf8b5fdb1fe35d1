#include "gui/kit/order_writing.h"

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
    const QStringList paths = writeOrderFiles(files, *folder);
    QStringList lines{
        QCoreApplication::translate("OrderWriting", "Die Bestellung wurde in „%1“ geschrieben:")
            .arg(*folder)};
    for (const QString& path : paths) {
        lines << QFileInfo(path).fileName();
    }
    bench.dialogs.inform(owner, caption, lines.join(u'\n'));
}
