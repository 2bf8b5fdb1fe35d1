// Exact amounts of money for prices and costs: a count of millionths of a currency's unit in a
// 64-bit integer, never a binary floating-point number, so that sums and products stay exact and
// an amount is rounded once, when it is shown. The price storage (core/catalog/prices.h), the
// order files goods-in reads and the windows that show costs use it.
#pragma once

#include "core/config/currency_setting.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <map>
#include <optional>

// Millionths of a unit: distributors quote small parts to four or five decimals.
inline constexpr qint64 kMicrosPerUnit = 1'000'000;

// How a text writes its decimals: "1.234,56" (comma) or "1,234.56" (point). Unknown takes a lone
// separator for the decimal one (a unit price is rarely a thousand or more).
enum class DecimalMark { Unknown, Point, Comma };

// The amount of a price text such as "0,0123", "1.234,56 €", "$0.45", "EUR 12.5"; currency signs
// and letters around the number are passed over, a sign "-" is kept. Nothing when the text holds
// no number, more than six decimals that are not zero, or an amount beyond the range.
std::optional<qint64> parseMoney(QStringView text, DecimalMark mark = DecimalMark::Unknown);
// The currency a price text names by its sign or code ("€" → "EUR", "$" → "USD"), or empty.
QString currencyOfText(QStringView text);

// amount × quantity; nothing on overflow.
std::optional<qint64> multiplyMoney(qint64 micros, qint64 quantity);

// An amount as a fixed text that reads back exactly: "0.0123", "12", "-3.5".
QString exactMoneyText(qint64 micros);
// An amount rounded half away from zero to decimals (0–6), in the display's locale: "1.234,57".
QString displayMoney(qint64 micros, int decimals = 2);
// A unit price: at least two decimals, more where it has them (up to six), never rounded:
// "0,10", "0,0123".
QString displayUnitPrice(qint64 micros);

// Sums kept per currency (code, upper case), in code order.
class MoneySums {
public:
    void add(const QString& currency, qint64 micros);
    bool isEmpty() const { return sums_.empty(); }
    const std::map<QString, qint64>& sums() const { return sums_; }
    // "12,40 EUR + 3,10 USD"; "–" when empty.
    QString text() const;
    // Everything in target, converting each other currency by its rate (units of target per unit
    // of it, in millionths); nothing when a rate is missing. Each conversion is exact to the
    // millionth; the sum is rounded only when shown.
    std::optional<qint64> convertedTo(const QString& target,
                                      const std::map<QString, qint64>& rates) const;

private:
    std::map<QString, qint64> sums_;
};

// The currency sums are shown in and the rates of the others, units of it per unit, in
// millionths (from Settings::currency() through currencyRates()).
struct CurrencyRates {
    QString currency = QStringLiteral("EUR");
    std::map<QString, qint64> rates;
    bool operator==(const CurrencyRates&) const = default;
};
// Sums as one: "14,50 EUR" when they hold the currency alone, "14,50 EUR (12,40 EUR + 3,10 USD)"
// when every other currency has a rate; per currency otherwise (MoneySums::text()).
QString oneSumText(const MoneySums& sums, const CurrencyRates& rates);
// Whether the text is a currency code: three capital letters A–Z.
bool isCurrencyCode(QStringView code);
// Rates as config.ini keeps them: "GBP=1.17 USD=0.92", exact, in code order.
QString ratesText(const std::map<QString, qint64>& rates);
// The rates of such a text, read also as a user types them ("USD 0,92; GBP=1.17"): pairs of a
// three-letter code and a positive amount, separated by ';', ',' followed by a blank, or blanks
// between pairs. Nothing when a pair is not one.
std::optional<std::map<QString, qint64>> ratesFromText(QStringView text);
// The setting as rates (rates it cannot read count as none) and back.
CurrencyRates currencyRates(const CurrencySetting& setting);
CurrencySetting currencySetting(const CurrencyRates& rates);
