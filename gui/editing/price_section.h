// The editor's section "Preise": for each supplier slot a small table of quantity breaks (from a
// quantity on, a unit price) and the currency. It shows an article's stored prices and gives
// back what the user entered; the editor writes it through the catalog.
#pragma once

#include "core/catalog/prices.h"

#include <QGroupBox>
#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;
class QTableWidget;

class PriceSection : public QGroupBox {
public:
    // supplierNames: the three suppliers of the settings (an empty one is shown by number).
    PriceSection(const std::array<QString, kSupplierSlots>& supplierNames, QWidget* parent);

    void showPrices(const ArticlePrices& prices);
    // The prices as entered, empty rows left out. Throws AppError naming the cell that holds no
    // quantity or no price.
    ArticlePrices enteredPrices() const;
    // Every cell's text, to tell input not yet saved.
    QStringList texts() const;
    // Without the price tables nothing can be recorded: the tables are read-only and note says so.
    void setRecordable(bool recordable, const QString& note);

    // The currency and table of each supplier, in the order Tab reaches them.
    QList<QWidget*> focusOrder() const;

    static constexpr int kBreakRows = 4;

private:
    std::array<QTableWidget*, kSupplierSlots> tables_{};
    std::array<QLineEdit*, kSupplierSlots> currencies_{};
    std::array<QString, kSupplierSlots> names_;
    QLabel* note_ = nullptr;
};
