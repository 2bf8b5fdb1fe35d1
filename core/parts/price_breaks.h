// The prices of an article at one supplier: quantity breaks (from a quantity on, a unit price)
// in one currency, which break a quantity reaches, and the text the journal keeps them as. No
// database: the storage is core/catalog/prices.h; the editor, the order list and the project's
// costs use these.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

struct PriceBreak {
    qint64 fromQuantity = 1; // 1 or more
    qint64 unitPrice = 0;    // millionths (money.h)
    friend bool operator==(const PriceBreak&, const PriceBreak&) = default;
};

struct SupplierPrices {
    QString currency;               // "EUR"; empty when there is no break
    std::vector<PriceBreak> breaks; // by fromQuantity, each quantity once

    bool isEmpty() const { return breaks.empty(); }
    // The break a quantity reaches: the one with the largest fromQuantity not above it. Below the
    // first break it is the first (a distributor sells no fewer, so that is what they cost);
    // nothing without breaks or for a quantity below 1.
    std::optional<PriceBreak> breakFor(qint64 quantity) const;
    // quantity × the unit price of the break it reaches; nothing without one or on overflow.
    std::optional<qint64> costFor(qint64 quantity) const;
    friend bool operator==(const SupplierPrices&, const SupplierPrices&) = default;
};

// The breaks sorted by quantity, a quantity given twice kept once (the later), quantities below
// 1 left out; the currency in capitals, EUR when none is given.
SupplierPrices normalisedPrices(SupplierPrices prices);

// The text the journal keeps: "EUR 1=0.1 10=0.085"; empty without breaks. Reads back exactly.
QString pricesText(const SupplierPrices& prices);
// The prices of such a text; nothing when it is not one (an empty text gives empty prices).
std::optional<SupplierPrices> pricesFromText(QStringView text);
