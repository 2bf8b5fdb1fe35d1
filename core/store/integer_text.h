// Reading 32-bit integers from text, shared by the INI file, the editors, bookings and the import.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Decimal with an optional sign, or hexadecimal with the prefix "0x" or "$" (after the sign).
// Blanks around the number are allowed. Anything else, or a value outside the 32-bit range,
// gives nothing.
std::optional<qint32> parseInt32(QStringView text);

// As parseInt32, but throws ConversionError naming the text when it is not an integer.
qint32 toInt32(const QString& text);

// As toInt32, and the value must be at least least: a smaller one throws AppError naming the
// field and the text ("Bestand: „-3“ ist nicht erlaubt; erlaubt sind ganze Zahlen ab 0.").
qint32 toInt32AtLeast(const QString& text, qint32 least, const QString& field);
