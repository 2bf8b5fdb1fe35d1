/*
 * Parses component value texts such as "4k7", "100nF" or "1R0 Ohm ±5%" into an exact decimal with
 * a unit and an optional tolerance, and compares them. A Scanner walks the trimmed text.
 * parseValue reads a number with a decimal mark or an RKM letter, then an optional prefix, unit
 * and tolerance, and rejects anything left over. makeDecimal stores the digits as an integer
 * significand and a power of ten with leading and trailing zeros removed, so "4k7", "4.7k" and
 * "4700" all become 47×10^2 and compare equal.
 */
#include "core/parts/electronic_value.h"

#include <cmath>
#include <limits>

namespace {

// More digits than this do not fit a 64-bit significand; nobody writes a part value that long.
constexpr int kMaxDigits = 18;

// The power of ten of a metric prefix, or nothing.
std::optional<int> prefixExponent(QChar c) {
    // Case matters for 'm' (milli) against 'M' (mega), while 'k' and 'K' both mean kilo.
    switch (c.unicode()) {
    case u'p':
        return -12;
    case u'n':
        return -9;
    case u'u':
    case u'\u00B5': // micro sign
    case u'\u03BC': // Greek mu
        return -6;
    case u'm':
        return -3;
    case u'k':
    case u'K':
        return 3;
    case u'M':
        return 6;
    case u'G':
        return 9;
    default:
        return std::nullopt;
    }
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

class Scanner {
public:
    // text_ is only a view of the trimmed input, so the text passed in must outlive the Scanner.
    explicit Scanner(QStringView text) : text_(text.trimmed()) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    QChar peek(qsizetype ahead = 0) const {
        // Past the end, peek returns a null QChar. That matches no digit, prefix, unit or mark, so
        // callers need no bounds check of their own.
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : QChar();
    }
    void advance(qsizetype n = 1) { pos_ += n; }
    void skipSpaces() {
        while (!atEnd() && peek().isSpace()) {
            advance();
        }
    }
    QString digits() {
        QString run;
        while (!atEnd() && isDigit(peek())) {
            run += peek();
            advance();
        }
        return run;
    }
    bool takeWord(QStringView word) {
        // The comparison ignores case, so "ohm" and "OHM" both count as Ohm.
        if (text_.sliced(pos_).startsWith(word, Qt::CaseInsensitive)) {
            advance(word.size());
            return true;
        }
        return false;
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// The digits integerPart.fractionPart × 10^exponent, normalised; nothing when too long.
std::optional<ExactDecimal> makeDecimal(const QString& integerPart, const QString& fractionPart,
                                        int exponent) {
    // For example, "4" and "7" with exponent 3 give "47" with exponent 2, and "100" with exponent
    // -9 gives "1" with exponent -7. A text of only zeros returns the default ExactDecimal, so
    // every spelling of zero is the same value.
    QString all = integerPart + fractionPart;
    exponent -= int(fractionPart.size());
    while (all.startsWith(u'0')) {
        all.remove(0, 1);
    }
    if (all.isEmpty()) {
        return ExactDecimal{};
    }
    while (all.endsWith(u'0')) {
        all.chop(1);
        ++exponent;
    }
    // Up to 18 digits always fit in a qlonglong; longer ones give nothing rather than losing
    // precision.
    if (all.size() > kMaxDigits) {
        return std::nullopt;
    }
    return ExactDecimal{all.toLongLong(), exponent};
}

// A number with '.' or ',' as its decimal mark, at the scanner; nothing when there are no digits.
std::optional<std::pair<QString, QString>> plainNumber(Scanner& in) {
    const QString integerPart = in.digits();
    QString fractionPart;
    // The mark is taken only when a digit follows, so in "5." the dot stays unread and fails the
    // parse later as leftover text.
    if ((in.peek() == u'.' || in.peek() == u',') && isDigit(in.peek(1))) {
        in.advance();
        fractionPart = in.digits();
    }
    if (integerPart.isEmpty() && fractionPart.isEmpty()) {
        return std::nullopt;
    }
    return std::pair{integerPart, fractionPart};
}

std::optional<ValueUnit> takeUnit(Scanner& in) {
    // The word forms are tried first: "Ohm", Greek capital omega and the ohm sign. Single letters
    // are matched case-sensitively, so 'r' is no unit.
    if (in.takeWord(u"Ohm") || in.takeWord(u"\u03A9") || in.takeWord(u"\u2126")) {
        return ValueUnit::Ohm;
    }
    static constexpr std::pair<char16_t, ValueUnit> kLetters[] = {
        {u'R', ValueUnit::Ohm},  {u'F', ValueUnit::Farad},  {u'H', ValueUnit::Henry},
        {u'V', ValueUnit::Volt}, {u'A', ValueUnit::Ampere}, {u'W', ValueUnit::Watt}};
    for (const auto& [letter, unit] : kLetters) {
        if (in.peek() == letter) {
            in.advance();
            return unit;
        }
    }
    return std::nullopt;
}

std::optional<ExactDecimal> takeTolerance(Scanner& in) {
    // The ± or +/- sign is optional, so "5%" alone is accepted too. The percentage keeps its own
    // digits: "0.5%" gives 5×10^-1.
    if (!in.takeWord(u"\u00B1")) {
        in.takeWord(u"+/-");
    }
    in.skipSpaces();
    const auto number = plainNumber(in);
    in.skipSpaces();
    if (!number || in.peek() != u'%') {
        return std::nullopt;
    }
    in.advance();
    return makeDecimal(number->first, number->second, 0);
}

} // namespace

double ExactDecimal::toDouble() const {
    // The result is only an approximation of the exact pair, computed through std::pow.
    return double(significand) * std::pow(10.0, exponent);
}

QString ElectronicValue::key() const {
    // Tolerance is not part of the key, so values differing only in tolerance share it.
    return QStringLiteral("%1e%2/%3").arg(number.significand).arg(number.exponent).arg(int(unit));
}

std::optional<ElectronicValue> parseValue(QStringView text) {
    Scanner in(text);
    ElectronicValue value;
    QString integerPart = in.digits();
    QString fractionPart;
    std::optional<int> exponent;
    // An RKM letter stands where the decimal mark would be: 4k7, 1R0, R47, 3p3.
    const QChar mark = in.peek();
    const std::optional<int> markPrefix = prefixExponent(mark);
    if (((markPrefix && !integerPart.isEmpty()) || mark == u'R') && isDigit(in.peek(1))) {
        in.advance();
        fractionPart = in.digits();
        exponent = markPrefix.value_or(0);
        if (mark == u'R') {
            value.unit = ValueUnit::Ohm;
        }
    } else if (integerPart.isEmpty() && !isDigit(in.peek())) {
        return std::nullopt;
    } else if ((mark == u'.' || mark == u',') && isDigit(in.peek(1))) {
        in.advance();
        fractionPart = in.digits();
    }
    if (integerPart.isEmpty() && fractionPart.isEmpty()) {
        return std::nullopt;
    }
    in.skipSpaces();
    // After an RKM letter the prefix is already known, so a second one, as in "4k7k", stays unread
    // and fails the parse as leftover text.
    if (!exponent) {
        exponent = prefixExponent(in.peek());
        if (exponent) {
            in.advance();
        }
    }
    // An R mark has already set Ohm; otherwise a unit is read if one follows, so "10F" and "100
    // nF" both get Farad.
    if (value.unit == ValueUnit::None) {
        if (const auto unit = takeUnit(in)) {
            value.unit = *unit;
        }
    } else {
        takeUnit(in); // "1R0 Ohm" says the unit twice
    }
    in.skipSpaces();
    // Anything after the number and unit must be a tolerance that ends the text: "10k 5%" parses,
    // while "100nF 50V" gives nothing.
    if (!in.atEnd()) {
        value.tolerancePercent = takeTolerance(in);
        in.skipSpaces();
        if (!value.tolerancePercent || !in.atEnd()) {
            return std::nullopt;
        }
    }
    const auto number = makeDecimal(integerPart, fractionPart, exponent.value_or(0));
    if (!number) {
        return std::nullopt;
    }
    value.number = *number;
    return value;
}

bool sameValue(const ElectronicValue& a, const ElectronicValue& b) {
    // A missing unit or tolerance agrees with any, so "4k7" matches "4.7kΩ ±1%". Equality of the
    // numbers relies on makeDecimal's normalisation.
    const bool unitsAgree =
        a.unit == b.unit || a.unit == ValueUnit::None || b.unit == ValueUnit::None;
    const bool tolerancesAgree =
        !a.tolerancePercent || !b.tolerancePercent || a.tolerancePercent == b.tolerancePercent;
    return a.number == b.number && unitsAgree && tolerancesAgree;
}

bool sameValueText(QStringView a, QStringView b) {
    const auto first = parseValue(a);
    const auto second = parseValue(b);
    // Text that does not parse matches nothing, not even itself.
    return first && second && sameValue(*first, *second);
}
