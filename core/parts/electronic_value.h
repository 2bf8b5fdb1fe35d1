// Reads electronic values as people write them on parts and in schematics ("4k7", "4,7 kΩ",
// "100nF", "1R0", "10 µH 5%"), so that two spellings of one value compare equal. Used by the parts
// lists (merging and matching lines) and the search's value option.
#pragma once

#include <QString>
#include <QStringView>

#include <QtGlobal>

#include <optional>

// An exact decimal number: significand × 10^exponent, normalised so that the significand has no
// trailing zeros (zero is 0 × 10^0). Equal numbers therefore have equal members.
struct ExactDecimal {
    qint64 significand = 0;
    int exponent = 0;
    friend bool operator==(const ExactDecimal&, const ExactDecimal&) = default;
    double toDouble() const;
};

enum class ValueUnit { None, Ohm, Farad, Henry, Volt, Ampere, Watt };

struct ElectronicValue {
    ExactDecimal number; // in the base unit: 4k7 is 47 × 10^2, 100n is 1 × 10^-7
    ValueUnit unit = ValueUnit::None;
    std::optional<ExactDecimal> tolerancePercent;
    // A text that identifies the value and unit (not the tolerance), for grouping by value.
    QString key() const;
};

// The value the text holds, or nothing when the text is not a value on its own ("BC547", "1N4148",
// "LED rot"). Accepted: digits with '.' or ',' as the decimal mark, or an RKM letter in its place
// (4k7, 1R0, R47, 2M2, 3p3, 1m5); the prefixes p n µ/u m k/K M G; the units Ω/Ohm/R, F, H, V, A, W;
// a tolerance "5%", "±1 %" at the end. "1M" is mega, "1m" milli; a number alone has no unit.
std::optional<ElectronicValue> parseValue(QStringView text);

// Whether two values are the same part value: equal numbers, the same unit or a unit on one side
// only ("4700" is "4k7 Ohm"), and equal tolerances where both give one.
bool sameValue(const ElectronicValue& a, const ElectronicValue& b);

// Both texts are values and the same one.
bool sameValueText(QStringView a, QStringView b);
