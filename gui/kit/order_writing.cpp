#include "gui/kit/order_writing.h"

#include "core/catalog/order_export.h"
#include "core/config/settings.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/workbench.h"

#include <QDate>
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
    const std::optional<QString> folder =
        bench.dialogs.folder(owner, QStringLiteral("Ordner für die Bestelldateien wählen"));
    if (!folder) {
        return;
    }
    const QStringList paths =
        writeOrderFiles(orderFiles(order, supplierNames(bench), QDate::currentDate()), *folder);
    QStringList lines{QStringLiteral("Die Bestellung wurde in „%1“ geschrieben:").arg(*folder)};
    for (const QString& path : paths) {
        lines << QFileInfo(path).fileName();
    }
    bench.dialogs.inform(owner, caption, lines.join(u'\n'));
}
