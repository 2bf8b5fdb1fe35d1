/*
 * Exports, prints and cancels orders. ExportOrder and PrintOrder both build an OrderExport from
 * the database and stop with a message when isEmptyOrder says there is nothing to order. Export
 * hands the order to writeOrderThroughDialogs. Printing renders orderDocumentHtml into a
 * QTextDocument and passes it to the print dialog. CancelOrders merges duplicate open order lines,
 * then asks about each one, cancelling on Yes and stopping everything on Cancel.
 */
#include "gui/lists/order_output.h"

#include "core/catalog/open_orders.h"
#include "core/catalog/order_export.h"
#include "core/catalog/prices.h"
#include "core/config/settings.h"
#include "core/text/display.h"
#include "core/text/money.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/main_view.h"
#include "gui/kit/order_writing.h"
#include "gui/kit/workbench.h"

#include <QCoreApplication>
#include <QTextDocument>

#include <algorithm>

namespace {

QString nothingToOrder() {
    return QCoreApplication::translate(
        "OrderOutput", "Kein Artikel liegt unter seinem Minimum: es gibt nichts zu bestellen.");
}

// Every text is HTML-escaped before it goes into a cell, so a name containing "<" or "&" shows as
// written; number cells are right-aligned.
QString cell(const QString& text, bool number = false) {
    return number ? QStringLiteral("<td align=\"right\">%1</td>").arg(text.toHtmlEscaped())
                  : QStringLiteral("<td>%1</td>").arg(text.toHtmlEscaped());
}

QString page(const QString& title, const QDate& day, const QStringList& heads,
             const QStringList& rows, bool first, const QString& foot = QString()) {
    // Only the first page has no page break before it, so the printout never starts with a blank
    // page.
    QString html =
        first ? QStringLiteral("<h2>") : QStringLiteral("<h2 style=\"page-break-before: always\">");
    html += QStringLiteral("%1</h2><p>%2</p>").arg(title.toHtmlEscaped(), displayDate(day));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
    for (const QString& head : heads) {
        html += QStringLiteral("<th>%1</th>").arg(head.toHtmlEscaped());
    }
    html += QStringLiteral("</tr>") + rows.join(QString()) + QStringLiteral("</table>");
    if (!foot.isEmpty()) {
        html += QStringLiteral("<p>%1</p>").arg(foot.toHtmlEscaped());
    }
    return html;
}

} // namespace

// Suppliers are indexed 0 to 2 here, and a supplier with no lines gets no page.
QString orderDocumentHtml(const OrderExport& order, const QStringList& names, const QDate& day,
                          const CurrencyRates& rates) {
    QString html;
    for (int supplier = 0; supplier < 3; ++supplier) {
        const QList<OrderLine>& lines = order.suppliers[std::size_t(supplier)];
        if (lines.isEmpty()) {
            continue;
        }
        QStringList rows;
        for (const OrderLine& line : lines) {
            QString unit;
            QString amount;
            // Without a unit price, both the unit-price and amount cells stay empty; when
            // multiplyMoney gives no value, only the amount cell is left empty.
            if (line.unitPrice) {
                unit = displayUnitPrice(*line.unitPrice) + u' ' + line.currency;
                if (const std::optional<qint64> cost =
                        multiplyMoney(*line.unitPrice, line.quantity)) {
                    amount = displayMoney(*cost) + u' ' + line.currency;
                }
            }
            rows << QStringLiteral("<tr>%1%2%3%4</tr>")
                        .arg(cell(line.orderNumber), cell(QString::number(line.quantity), true),
                             cell(unit, true), cell(amount, true));
        }
        // names.value gives an empty string when names has fewer entries than this index;
        // supplierCaption also receives the 1-based supplier number.
        const QString name = supplierCaption(names.value(supplier), supplier + 1);
        // html.isEmpty() is true only while no page has been written yet, so the first supplier
        // that has lines, whichever it is, gets no page break.
        html += page(QCoreApplication::translate("OrderOutput", "Bestellung bei %1").arg(name), day,
                     {QCoreApplication::translate("OrderOutput", "Bestellnummer"),
                      QCoreApplication::translate("OrderOutput", "Menge"),
                      QCoreApplication::translate("OrderOutput", "Stückpreis"),
                      QCoreApplication::translate("OrderOutput", "Betrag")},
                     rows, html.isEmpty(), orderTotalText(orderTotal(lines), rates));
    }
    // The page for articles without an order number comes last and has no total line.
    if (!order.withoutNumber.isEmpty()) {
        QStringList rows;
        for (const UnnumberedOrderLine& line : order.withoutNumber) {
            rows << QStringLiteral("<tr>%1%2%3</tr>")
                        .arg(cell(line.name), cell(line.location),
                             cell(QString::number(line.quantity), true));
        }
        html += page(QCoreApplication::translate("OrderOutput", "Ohne Bestellnummer"), day,
                     {QCoreApplication::translate("OrderOutput", "Name"),
                      QCoreApplication::translate("OrderOutput", "Lagerort"),
                      QCoreApplication::translate("OrderOutput", "Menge")},
                     rows, html.isEmpty());
    }
    return html;
}

void ExportOrder(Workbench& bench) {
    QWidget* owner = bench.view.mainWidget();
    const OrderExport order = orderExport(bench.database);
    // When nothing is left to order, the message tells the two cases apart: nothing below minimum
    // at all, or everything below minimum is already on order, which is then listed.
    if (isEmptyOrder(order)) {
        bench.dialogs.inform(
            owner, QCoreApplication::translate("OrderOutput", "Bestellung exportieren"),
            order.onOrder.isEmpty()
                ? nothingToOrder()
                : onOrderListText(QCoreApplication::translate(
                                      "OrderOutput", "Was unter seinem Minimum liegt, ist schon "
                                                     "bestellt; es gibt nichts zu bestellen:"),
                                  order.onOrder));
        return;
    }
    // The folder choice and file writing are done by writeOrderThroughDialogs.
    writeOrderThroughDialogs(
        bench, owner, QCoreApplication::translate("OrderOutput", "Bestellung exportieren"), order);
}

void PrintOrder(Workbench& bench) {
    QWidget* owner = bench.view.mainWidget();
    const OrderExport order = orderExport(bench.database);
    // Unlike export, printing does not list articles that are already on order; it gives the same
    // short message in both cases.
    if (isEmptyOrder(order)) {
        bench.dialogs.inform(owner,
                             QCoreApplication::translate("OrderOutput", "Bestellung drucken"),
                             nothingToOrder());
        return;
    }
    QTextDocument document;
    // Totals are converted to the currency in the current settings, and the page date is today's.
    document.setHtml(orderDocumentHtml(order, supplierNames(bench), QDate::currentDate(),
                                       currencyRates(bench.settings.currency())));
    bench.dialogs.printDocument(
        owner, QCoreApplication::translate("OrderOutput", "Bestellung drucken"), document);
}

void CancelOrders(Workbench& bench, const QList<qint32>& ids) {
    QWidget* owner = bench.view.mainWidget();
    const QString caption = QCoreApplication::translate("OrderOutput", "Bestellung stornieren");
    // One question per export: an article's lines in the files of several suppliers are one
    // order, cancelled together.
    QList<OpenOrderLine> orders;
    // An article's line is merged only with an earlier line of the same article and the same
    // journalId; a line whose journalId tests false is never merged and gets its own question.
    for (const OpenOrderLine& line : openOrderLines(bench.database, ids)) {
        const bool known = std::any_of(orders.cbegin(), orders.cend(), [&](const OpenOrderLine& o) {
            return o.articleId == line.articleId && line.journalId && o.journalId == line.journalId;
        });
        if (!known) {
            orders << line;
        }
    }
    // When none of the chosen articles has an open order line, the user is told so and nothing is
    // asked.
    if (orders.isEmpty()) {
        bench.dialogs.inform(owner, caption,
                             QCoreApplication::translate(
                                 "OrderOutput", "Für die gewählten Artikel ist nichts bestellt."));
        return;
    }
    for (const OpenOrderLine& line : std::as_const(orders)) {
        const MessageButton answer = bench.dialogs.message(
            owner, caption,
            QCoreApplication::translate("OrderOutput", "Diese Bestellung stornieren?\n%1")
                .arg(onOrderText(line)),
            MessageIcon::Question, MessageButton::Yes | MessageButton::No | MessageButton::Cancel,
            MessageButton::No);
        // Cancel ends the whole run; orders already confirmed with Yes stay cancelled.
        if (answer == MessageButton::Cancel) {
            return;
        }
        if (answer == MessageButton::Yes) {
            cancelOrderLine(bench.catalog, line.id);
        }
    }
}
