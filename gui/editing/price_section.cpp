/*
 * Builds, for each supplier slot, a caption, a currency box and a two-column table of quantity
 * breaks, and moves prices between these widgets and ArticlePrices. showPrices fills the tables
 * from stored prices, and enteredPrices parses them back, throwing on the first bad row. texts
 * gives a flat snapshot so that input not yet saved can be detected, and setRecordable locks or
 * unlocks the widgets. The constructor fills tables_, currencies_ and names_ for every slot, and
 * all other methods index them by slot.
 */
#include "gui/editing/price_section.h"

#include "core/store/errors.h"
#include "core/text/money.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// A cell that was never typed in has no item and reads as empty; surrounding blanks are dropped,
// so a cell holding only spaces also counts as empty.
QString cellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item == nullptr ? QString() : item->text().trimmed();
}

// Each call creates a fresh item; setItem takes ownership and replaces any item already in the
// cell.
void setCell(QTableWidget* table, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

} // namespace

PriceSection::PriceSection(const std::array<QString, kSupplierSlots>& supplierNames,
                           QWidget* parent)
    : QGroupBox(QCoreApplication::translate("PriceSection", "Preise"), parent) {
    setObjectName(QStringLiteral("priceBox"));
    auto* grid = new QGridLayout(this);
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        // names_ keeps the caption for the error messages and accessible names; slot + 1 is the
        // number shown for a supplier without a name.
        names_.at(slot) = supplierCaption(supplierNames.at(slot), slot + 1);
        auto* caption = new QLabel(names_.at(slot), this);
        caption->setTextFormat(Qt::PlainText);
        auto* currency = new QLineEdit(this);
        currency->setObjectName(QStringLiteral("priceCurrency%1").arg(slot + 1));
        currency->setAccessibleName(
            QCoreApplication::translate("PriceSection", "Währung bei %1").arg(names_.at(slot)));
        currency->setPlaceholderText(QStringLiteral("EUR"));
        currency->setMaxLength(3);
        // About four 'M' widths, enough for a three-letter code at most.
        currency->setMaximumWidth(fontMetrics().horizontalAdvance(u'M') * 4);
        auto* table = new QTableWidget(kBreakRows, 2, this);
        table->setObjectName(QStringLiteral("priceTable%1").arg(slot + 1));
        table->setAccessibleName(
            QCoreApplication::translate("PriceSection", "Preise bei %1").arg(names_.at(slot)));
        table->setHorizontalHeaderLabels(
            {QCoreApplication::translate("PriceSection", "ab Menge"),
             QCoreApplication::translate("PriceSection", "Stückpreis")});
        table->verticalHeader()->hide();
        // Tab leaves the table for the next control; the arrow keys move between its cells.
        table->setTabKeyNavigation(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // The table is sized for the header and kBreakRows default-height rows plus a small
        // margin, so it does not stretch beyond its four rows.
        table->setMaximumHeight(table->horizontalHeader()->sizeHint().height() +
                                kBreakRows * table->verticalHeader()->defaultSectionSize() + 4);
        // Slot s takes grid columns 2s and 2s+1: the caption and the currency on row 0, and the
        // table across both columns on row 1.
        grid->addWidget(caption, 0, slot * 2);
        grid->addWidget(currency, 0, slot * 2 + 1, Qt::AlignRight);
        grid->addWidget(table, 1, slot * 2, 1, 2);
        tables_.at(slot) = table;
        currencies_.at(slot) = currency;
    }
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("priceNote"));
    note_->setWordWrap(true);
    note_->hide();
    grid->addWidget(note_, 2, 0, 1, kSupplierSlots * 2);
}

void PriceSection::showPrices(const ArticlePrices& prices) {
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        QTableWidget* table = tables_.at(slot);
        const SupplierPrices& shown = prices.at(slot);
        // More breaks than rows: the table grows; an empty one has its rows for input.
        table->clearContents();
        // One empty row always follows the stored breaks once they fill the table: 5 breaks give 6
        // rows, while 2 breaks keep the 4 rows.
        table->setRowCount(qMax<int>(kBreakRows, int(shown.breaks.size()) + 1));
        for (int row = 0; row < int(shown.breaks.size()); ++row) {
            setCell(table, row, 0, QString::number(shown.breaks.at(row).fromQuantity));
            setCell(table, row, 1, displayUnitPrice(shown.breaks.at(row).unitPrice));
        }
        currencies_.at(slot)->setText(shown.currency);
    }
}

ArticlePrices PriceSection::enteredPrices() const {
    ArticlePrices entered;
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        const QTableWidget* table = tables_.at(slot);
        SupplierPrices& prices = entered.at(slot);
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString quantityText = cellText(table, row, 0);
            const QString priceCell = cellText(table, row, 1);
            if (quantityText.isEmpty() && priceCell.isEmpty()) {
                continue;
            }
            bool ok = false;
            // A price without a quantity counts as "from 1". In that case ok stays false, which
            // the check below allows because the quantity text is empty. For example, "" and
            // "0,50" give a break from 1, while "10" and "" throw, because the price does not
            // parse.
            const qint64 quantity = quantityText.isEmpty() ? 1 : quantityText.toLongLong(&ok);
            const std::optional<qint64> price = parseMoney(priceCell, DecimalMark::Comma);
            // The first bad row throws before any later row or slot is read, so the caller gets no
            // prices at all.
            if ((!quantityText.isEmpty() && !ok) || quantity < 1 || !price || *price < 0) {
                throw AppError(QCoreApplication::translate(
                                   "PriceSection",
                                   "Preise bei %1, Zeile %2: „ab Menge“ muss eine ganze "
                                   "Zahl ab 1 sein und der Stückpreis ein Betrag wie "
                                   "0,0125. Es wurde nichts gespeichert.")
                                   .arg(names_.at(slot))
                                   .arg(row + 1));
            }
            // Breaks are collected in table order; normalisedPrices then gets the whole slot,
            // currency included.
            prices.breaks.push_back({quantity, *price});
        }
        // The currency is taken as typed, even when it is empty.
        prices.currency = currencies_.at(slot)->text();
        prices = normalisedPrices(prices);
    }
    return entered;
}

QList<QWidget*> PriceSection::focusOrder() const {
    QList<QWidget*> order;
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        // Within each slot the currency comes before its table, the same order the grid shows them
        // in.
        order << currencies_.at(slot) << tables_.at(slot);
    }
    return order;
}

QStringList PriceSection::texts() const {
    QStringList all;
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        // Each slot adds its currency and then a quantity and price pair per row, so a change in
        // row count also changes the list.
        all << currencies_.at(slot)->text();
        for (int row = 0; row < tables_.at(slot)->rowCount(); ++row) {
            all << cellText(tables_.at(slot), row, 0) << cellText(tables_.at(slot), row, 1);
        }
    }
    return all;
}

void PriceSection::setRecordable(bool recordable, const QString& note) {
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        // NoEditTriggers blocks editing in the cells, but the tables can still take focus and be
        // scrolled.
        tables_.at(slot)->setEditTriggers(recordable ? QAbstractItemView::AllEditTriggers
                                                     : QAbstractItemView::NoEditTriggers);
        currencies_.at(slot)->setReadOnly(!recordable);
    }
    note_->setText(note);
    note_->setVisible(!recordable);
}
