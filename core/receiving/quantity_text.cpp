/*
 * Reads a quantity from text as a whole number from 1 to 2147483647, and words the note shown when
 * one is refused. digitsOf checks the text's form and strips group separators; parseQuantity trims
 * the text, then adds up the digits, refusing overflow and zero.
 */
#include "core/receiving/quantity_text.h"

#include <QChar>
#include <QCoreApplication>

#include <limits>

namespace {

bool isGroupSeparator(QChar c) {
    return c == u',' || c == u'.' || c == u'\'' || c == u' ' || c == QChar(0x00A0) ||
           c == QChar(0x202F);
}

// The digits of text when it is one run of digits, or, with groups, one to three digits followed
// by groups of exactly three after one separator each (the same separator throughout).
std::optional<QString> digitsOf(QStringView text, bool groups) {
    QString digits;
    QChar separator;
    qsizetype sinceSeparator = 0;
    bool grouped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits += c;
            ++sinceSeparator;
            continue;
        }
        // sinceSeparator counts digits since the last separator: the first group may have one to
        // three, each later one exactly three, and every separator must match the first.
        // "1.234.567" gives "1234567"; "1,234.567", "1234,567", "1,5" and "-5" are refused.
        if (!groups || !isGroupSeparator(c) || sinceSeparator == 0 ||
            (grouped && (c != separator || sinceSeparator != 3)) ||
            (!grouped && sinceSeparator > 3)) {
            return std::nullopt;
        }
        grouped = true;
        separator = c;
        sinceSeparator = 0;
    }
    if (digits.isEmpty() || (grouped && sinceSeparator != 3)) {
        return std::nullopt;
    }
    return digits;
}

} // namespace

std::optional<qint32> parseQuantity(QStringView text, bool thousandsGroups) {
    const std::optional<QString> digits = digitsOf(text.trimmed(), thousandsGroups);
    if (!digits) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : *digits) {
        // The value is checked after each digit, so qint64 never overflows. Leading zeros are
        // allowed: "007" gives 7, while "000" is refused below.
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<qint32>::max()) {
            return std::nullopt;
        }
    }
    if (value < 1) {
        return std::nullopt;
    }
    return qint32(value);
}

QString refusedQuantityNote(QStringView text) {
    return QCoreApplication::translate(
               "QuantityText", "Menge „%1“ nicht übernommen: erlaubt sind ganze Zahlen von 1 bis "
                               "2147483647.")
        .arg(text.trimmed().left(40));
}
