// Reads the quantity of a scanned code or of an order file's line; used by the receiving room.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A whole number from 1 to 2^31 − 1, blanks around it allowed. With thousandsGroups, groups of
// three digits may be separated by ',', '.', '\'' or a blank ("1,000", "12.500"), as order files
// print them. Anything else (0, a sign, a fraction, text, a larger number) gives nothing.
std::optional<qint32> parseQuantity(QStringView text, bool thousandsGroups = false);

// The German note for a refused quantity, naming the text as it stood.
QString refusedQuantityNote(QStringView text);
