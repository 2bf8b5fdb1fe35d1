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

// A count typed into a window of the program's own: decimal digits only (blanks around them
// allowed), from least to most. Anything else throws AppError in German naming the field and the
// text ("Platinen: „0x2“ ist keine Anzahl; erlaubt sind ganze Zahlen von 1 bis 100000.").
qint32 toCountInRange(const QString& text, qint32 least, qint32 most, const QString& field);
