/*
 * Keeps every amount as a qint64 count of millionths. parseMoney reduces a price text to digits
 * and separators, then decides which separator is the decimal one. displayMoney and
 * displayUnitPrice turn millionths into locale text, and rounding happens only there. MoneySums
 * totals per upper-case currency code and converts with rates in the same millionth units, summing
 * in 128 bits; ratesText and ratesFromText carry rates to and from the settings text.
 */
#include "core/text/money.h"

#include "core/text/display.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr int kMoneyDecimals = 6;

// Products of an amount and a rate can pass 2^63 before they are divided back.
__extension__ using WideMoney = __int128;

// 10^n for n in 0 … 6.
qint64 powerOfTen(int n) {
    qint64 value = 1;
    for (int i = 0; i < n; ++i) {
        value *= 10;
    }
    return value;
}

// Divides half away from zero: the one rounding an amount goes through.
qint64 roundedQuotient(WideMoney value, qint64 divisor) {
    const bool negative = value < 0;
    const WideMoney magnitude = negative ? -value : value;
    // Adding half the divisor before the truncating division rounds halves outward: -15 over 10
    // gives -(15 + 5) / 10 = -2, while 14 gives 1.
    const WideMoney quotient = (magnitude + divisor / 2) / divisor;
    return qint64(negative ? -quotient : quotient);
}

QChar decimalSeparator(QStringView number, DecimalMark mark) {
    if (mark == DecimalMark::Point) {
        return u'.';
    }
    if (mark == DecimalMark::Comma) {
        return u',';
    }
    // With no mark given and both separators present, the later one is the decimal one, so
    // "1.234,56" takes ','. A null QChar means there is no decimal separator, and every separator
    // is then grouping: "1.234.567" gives 1234567.
    const qsizetype point = number.lastIndexOf(u'.');
    const qsizetype comma = number.lastIndexOf(u',');
    if (point >= 0 && comma >= 0) {
        return point > comma ? u'.' : u',';
    }
    const QChar only = point >= 0 ? u'.' : u',';
    // Twice the same separator groups thousands ("1.234.567"); once it is the decimal one.
    return number.count(only) > 1 ? QChar() : only;
}

} // namespace

std::optional<qint64> parseMoney(QStringView text, DecimalMark mark) {
    QString number;
    bool negative = false;
    for (const QChar c : text) {
        // Only ASCII digits count. A separator before the first digit is dropped, and '-' is a
        // sign only before it. Blanks, apostrophes and no-break spaces inside the number are
        // passed over; any other character ends it.
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == u'.' || c == u',') {
            if (!number.isEmpty()) {
                number += c;
            }
        } else if (c == u'-' && number.isEmpty()) {
            negative = true;
        } else if (!number.isEmpty() && c != u' ' && c != u'\'' && c != QChar(0x00a0) &&
                   c != QChar(0x202f)) {
            break; // the number ended ("0,12 € / Stück")
        }
    }
    // Dropping these keeps "12." or a comma after the number from leaving an empty fraction.
    while (number.endsWith(u'.') || number.endsWith(u',')) {
        number.chop(1);
    }
    if (number.isEmpty()) {
        return std::nullopt;
    }
    const QChar decimal = decimalSeparator(number, mark);
    QString whole;
    QString fraction;
    bool inFraction = false;
    for (const QChar c : number) {
        if (c == decimal && !decimal.isNull()) {
            // Reached with an explicit mark, as Point on "1.234.56", or when the later kind
            // repeats, as in "1.234,5,6".
            if (inFraction) {
                return std::nullopt; // a second decimal separator
            }
            inFraction = true;
        } else if (c.isDigit()) {
            (inFraction ? fraction : whole) += c;
        }
    }
    // Zeros past the sixth decimal change nothing, so "0.1234560" is accepted and "0.1234567" is
    // not.
    while (fraction.size() > kMoneyDecimals && fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    if (fraction.size() > kMoneyDecimals) {
        return std::nullopt;
    }
    // The minus one leaves room for the fraction: 9223372036853 units plus 999999 millionths fit,
    // but 9223372036854 units plus 999999 would pass 9223372036854775807.
    constexpr qint64 kMaxWhole = std::numeric_limits<qint64>::max() / kMicrosPerUnit - 1;
    bool ok = true;
    const qint64 units = whole.isEmpty() ? 0 : whole.toLongLong(&ok);
    if (!ok || units > kMaxWhole) {
        return std::nullopt;
    }
    // Scales the fraction to six places: "0,0123" has fraction "0123", and 123 × 10^2 gives 12300
    // millionths.
    const qint64 micros =
        units * kMicrosPerUnit +
        (fraction.isEmpty()
             ? 0
             : fraction.toLongLong() * powerOfTen(kMoneyDecimals - int(fraction.size())));
    return negative ? -micros : micros;
}

QString currencyOfText(QStringView text) {
    // Signs are tried in this order before any code, so a text with both "€" and "USD" gives EUR.
    static const std::array<std::pair<const char16_t*, const char*>, 5> kSigns = {{
        {u"€", "EUR"},
        {u"$", "USD"},
        {u"£", "GBP"},
        {u"¥", "CNY"},
        {u"CHF", "CHF"},
    }};
    for (const auto& [sign, code] : kSigns) {
        if (text.contains(QStringView(sign))) {
            return QString::fromLatin1(code);
        }
    }
    // A code of three capitals standing alone ("EUR 0.12", "0,12 USD"): a run of three ASCII
    // letters, all capitals. Scanned by hand: the import asks this for every price it reads.
    const auto isAsciiLetter = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    qsizetype start = 0;
    while (start < text.size()) {
        if (!isAsciiLetter(text.at(start))) {
            ++start;
            continue;
        }
        qsizetype end = start;
        bool capitals = true;
        while (end < text.size() && isAsciiLetter(text.at(end))) {
            capitals = capitals && text.at(end) <= u'Z';
            ++end;
        }
        // The whole run is judged: "EURO" and "Eur" give nothing. Going on from its end keeps
        // "USDX" from yielding "USD" or "SDX".
        if (end - start == 3 && capitals) {
            return text.sliced(start, 3).toString();
        }
        start = end;
    }
    return {};
}

std::optional<qint64> multiplyMoney(qint64 micros, qint64 quantity) {
    qint64 product = 0;
    if (__builtin_mul_overflow(micros, quantity, &product)) {
        return std::nullopt;
    }
    return product;
}

QString exactMoneyText(qint64 micros) {
    const bool negative = micros < 0;
    // Negating in unsigned arithmetic also covers the lowest qint64. For 12300 the fraction pads
    // to "012300" and trims to "0123", giving "0.0123"; the separator is always a point.
    const quint64 magnitude = negative ? quint64(0) - quint64(micros) : quint64(micros);
    QString text = QString::number(magnitude / kMicrosPerUnit);
    QString fraction =
        QStringLiteral("%1").arg(magnitude % kMicrosPerUnit, kMoneyDecimals, 10, QChar(u'0'));
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    if (!fraction.isEmpty()) {
        text += u'.' + fraction;
    }
    return negative ? u'-' + text : text;
}

QString displayMoney(qint64 micros, int decimals) {
    // With two decimals, 1234567890 millionths and a step of 10^4 round to 123457. A scale of 100
    // splits that into 1234 and 57, giving "1.234,57" in German.
    decimals = qBound(0, decimals, kMoneyDecimals);
    const qint64 step = powerOfTen(kMoneyDecimals - decimals);
    const qint64 rounded = roundedQuotient(micros, step);
    const bool negative = rounded < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(rounded) : quint64(rounded);
    const quint64 scale = quint64(powerOfTen(decimals));
    QString text = displayLocale().toString(qulonglong(magnitude / scale));
    if (decimals > 0) {
        text += displayLocale().decimalPoint() +
                QStringLiteral("%1").arg(magnitude % scale, decimals, 10, QChar(u'0'));
    }
    return negative ? displayLocale().negativeSign() + text : text;
}

QString displayUnitPrice(qint64 micros) {
    int decimals = 2;
    // Stops at the first decimal count whose step divides the amount, so nothing is rounded. For
    // 12300 the remainder is 2300 at two decimals and 300 at three, and nothing at four: "0,0123".
    while (decimals < kMoneyDecimals && micros % powerOfTen(kMoneyDecimals - decimals) != 0) {
        ++decimals;
    }
    return displayMoney(micros, decimals);
}

void MoneySums::add(const QString& currency, qint64 micros) {
    // Upper-casing merges "eur" and "EUR"; the map keeps the codes sorted for text().
    sums_[currency.toUpper()] += micros;
}

QString MoneySums::text() const {
    if (sums_.empty()) {
        return QStringLiteral("–");
    }
    QStringList parts;
    for (const auto& [currency, micros] : sums_) {
        parts << displayMoney(micros) + u' ' + currency;
    }
    return parts.join(QStringLiteral(" + "));
}

std::optional<qint64> MoneySums::convertedTo(const QString& target,
                                             const std::map<QString, qint64>& rates) const {
    WideMoney total = 0;
    for (const auto& [currency, micros] : sums_) {
        if (currency == target.toUpper()) {
            total += micros;
            continue;
        }
        const auto rate = rates.find(currency);
        if (rate == rates.end()) {
            return std::nullopt;
        }
        // Multiplies in 128 bits and divides back once: 3100000 millionths at rate 920000 give
        // 3100000 × 920000 / 10^6 = 2852000. A missing rate above fails the whole conversion.
        total += roundedQuotient(WideMoney(micros) * rate->second, kMicrosPerUnit);
    }
    if (total > std::numeric_limits<qint64>::max() || total < std::numeric_limits<qint64>::min()) {
        return std::nullopt;
    }
    return qint64(total);
}

QString oneSumText(const MoneySums& sums, const CurrencyRates& rates) {
    const QString target = rates.currency.trimmed().toUpper();
    // With no target or nothing summed there is nothing to convert, so this gives the per-currency
    // list or "–".
    if (target.isEmpty() || sums.isEmpty()) {
        return sums.text();
    }
    const std::optional<qint64> total = sums.convertedTo(target, rates.rates);
    if (!total) {
        return sums.text();
    }
    const QString converted = displayMoney(*total) + u' ' + target;
    if (sums.sums().size() == 1 && sums.sums().begin()->first == target) {
        return converted;
    }
    return QStringLiteral("%1 (%2)").arg(converted, sums.text());
}

QString ratesText(const std::map<QString, qint64>& rates) {
    QStringList pairs;
    for (const auto& [currency, micros] : rates) {
        pairs << currency + u'=' + exactMoneyText(micros);
    }
    return pairs.join(u' ');
}

bool isCurrencyCode(QStringView code) {
    return code.size() == 3 &&
           std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

std::optional<std::map<QString, qint64>> ratesFromText(QStringView text) {
    std::map<QString, qint64> rates;
    // A pair is a code and an amount; the amount's own comma is no separator (no blank after it).
    QString spaced = text.toString();
    // Turning ';', '=' and ", " into blanks leaves the amount's own comma in place: "USD 0,92;
    // GBP=1.17" splits into USD, 0,92, GBP and 1.17.
    spaced.replace(u';', u' ')
        .replace(u'=', u' ')
        .replace(QStringLiteral(", "), QStringLiteral(" "));
    const QStringList words = spaced.split(u' ', Qt::SkipEmptyParts);
    if (words.size() % 2 != 0) {
        return std::nullopt;
    }
    for (qsizetype index = 0; index < words.size(); index += 2) {
        const QString code = words.at(index).toUpper();
        const std::optional<qint64> rate = parseMoney(words.at(index + 1));
        // Codes are upper-cased first, so "usd" passes. A zero, negative or unreadable amount
        // rejects the whole text, and a repeated code keeps its last rate.
        if (!isCurrencyCode(code) || !rate || *rate <= 0) {
            return std::nullopt;
        }
        rates[code] = *rate;
    }
    return rates;
}

CurrencyRates currencyRates(const CurrencySetting& setting) {
    // Unreadable rates give an empty map, so oneSumText falls back to per-currency sums whenever
    // another currency is present.
    return {setting.currency, ratesFromText(setting.rates).value_or(std::map<QString, qint64>{})};
}

CurrencySetting currencySetting(const CurrencyRates& rates) {
    return {rates.currency.trimmed().toUpper(), ratesText(rates.rates)};
}
