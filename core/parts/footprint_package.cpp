/*
 * Reduces a KiCad footprint name to its package. The library prefix up to the first ':' is dropped
 * and the rest is split at '_'. The first part that is a listed chip size is taken, else the first
 * part that holds a digit, else the whole remaining name.
 */
#include "core/parts/footprint_package.h"

#include <QStringList>

namespace {

// An exact match against the imperial sizes only, so "2012Metric" or "0805A" is no chip size.
bool isChipSize(QStringView part) {
    static const QStringList kSizes = {
        QStringLiteral("01005"), QStringLiteral("0201"), QStringLiteral("0402"),
        QStringLiteral("0603"),  QStringLiteral("0805"), QStringLiteral("1206"),
        QStringLiteral("1210"),  QStringLiteral("1806"), QStringLiteral("1812"),
        QStringLiteral("2010"),  QStringLiteral("2220"), QStringLiteral("2512")};
    return kSizes.contains(part);
}

bool holdsDigit(QStringView part) {
    for (const QChar c : part) {
        if (c.isDigit()) {
            return true;
        }
    }
    return false;
}

} // namespace

QString footprintPackage(QStringView footprint) {
    QStringView name = footprint.trimmed();
    const qsizetype colon = name.indexOf(u':');
    if (colon >= 0) {
        name = name.sliced(colon + 1);
    }
    // "R_0805_2012Metric" splits into R, 0805, 2012Metric; the chip-size pass runs over every part
    // first, so "0805" wins over any earlier part with a digit.
    const auto parts = name.split(u'_', Qt::SkipEmptyParts);
    for (const QStringView part : parts) {
        if (isChipSize(part)) {
            return part.toString();
        }
    }
    for (const QStringView part : parts) {
        if (holdsDigit(part)) {
            return part.toString();
        }
    }
    // No part holds a digit: the trimmed text after the colon, which is empty for an empty
    // footprint.
    return name.toString();
}
