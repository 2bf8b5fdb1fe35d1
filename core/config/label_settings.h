// The label choice the print command starts from, kept in config.ini section [etiketten]: the
// format's key, the kind of code and the first free position on a half-used sheet.
#pragma once

#include <QString>

struct LabelChoice {
    QString format;                           // a format's key; empty or unknown: the first format
    QString symbology = QStringLiteral("qr"); // "qr" or "datamatrix"
    int firstPosition = 1;                    // 1 = the sheet's top left label
};

// Reads the choice from the file (missing values give the defaults above; a first position
// below 1 gives 1).
LabelChoice loadLabelChoice(const QString& configPath);
// Writes the three values; throws FileError when the file cannot be written.
void saveLabelChoice(const QString& configPath, const LabelChoice& choice);
