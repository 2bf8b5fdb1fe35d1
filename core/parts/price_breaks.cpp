/*
 * Looks up, tidies and converts quantity-break prices. normalisedPrices() puts breaks into the
 * order that breakFor() relies on: ascending, each quantity once, none below 1. costFor() prices a
 * quantity at the break it reaches. pricesText() and pricesFromText() convert prices to and from
 * the journal's text.
 */
#include "core/parts/price_breaks.h"

#include "core/text/money.h"

#include <QStringList>

#include <algorithm>
#include <map>

std::optional<PriceBreak> SupplierPrices::breakFor(qint64 quantity) const {
    if (breaks.empty() || quantity < 1) {
        return std::nullopt;
    }
    // The first break whose quantity lies above; the one before it is reached.
    const auto above = std::upper_bound(
        breaks.begin(), breaks.end(), quantity,
        [](qint64 wanted, const PriceBreak& step) { return wanted < step.fromQuantity; });
    return above == breaks.begin() ? breaks.front() : *(above - 1);
}

std::optional<qint64> SupplierPrices::costFor(qint64 quantity) const {
    const std::optional<PriceBreak> reached = breakFor(quantity);
    if (!reached) {
        return std::nullopt;
    }
    // multiplyMoney()'s result is returned as it is.
    return multiplyMoney(reached->unitPrice, quantity);
}

SupplierPrices normalisedPrices(SupplierPrices prices) {
    // std::map sorts the quantities, and a later break overwrites an earlier one of the same
    // quantity: {10:5, 1:9, 10:4} becomes {1:9, 10:4}.
    std::map<qint64, qint64> byQuantity;
    for (const PriceBreak& step : prices.breaks) {
        if (step.fromQuantity >= 1) {
            byQuantity[step.fromQuantity] = step.unitPrice;
        }
    }
    prices.breaks.clear();
    for (const auto& [quantity, price] : byQuantity) {
        prices.breaks.push_back({quantity, price});
    }
    prices.currency = prices.currency.trimmed().toUpper();
    // Prices without breaks carry no currency, so all empty prices compare equal.
    if (prices.breaks.empty()) {
        prices.currency.clear();
    } else if (prices.currency.isEmpty()) {
        prices.currency = QStringLiteral("EUR");
    }
    return prices;
}

QString pricesText(const SupplierPrices& prices) {
    if (prices.breaks.empty()) {
        return {};
    }
    QStringList parts{prices.currency};
    for (const PriceBreak& step : prices.breaks) {
        // Each break becomes quantity=price, as in "EUR 1=0.1 10=0.085".
        parts << QString::number(step.fromQuantity) + u'=' + exactMoneyText(step.unitPrice);
    }
    return parts.join(u' ');
}

std::optional<SupplierPrices> pricesFromText(QStringView text) {
    const QList<QStringView> parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    SupplierPrices prices;
    if (parts.isEmpty()) {
        return prices;
    }
    prices.currency = parts.front().toString();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts.at(i).indexOf(u'=');
        bool ok = false;
        // '=' must follow at least one character, so "=0.1" is refused.
        const qint64 quantity = equals > 0 ? parts.at(i).left(equals).toLongLong(&ok) : 0;
        const std::optional<qint64> price =
            ok ? parseMoney(parts.at(i).mid(equals + 1), DecimalMark::Point) : std::nullopt;
        // One bad break refuses the whole text. The breaks are kept in their written order,
        // neither sorted nor deduplicated.
        if (!price || quantity < 1) {
            return std::nullopt;
        }
        prices.breaks.push_back({quantity, *price});
    }
    return prices;
}
