// The label choice the print command starts from: the format's key, the kind of code and the
// first free position on a half-used sheet. Settings keeps it in config.ini, section [etiketten].
#pragma once

#include <QString>

struct LabelChoice {
    QString format;                           // a format's key; empty or unknown: the first format
    QString symbology = QStringLiteral("qr"); // "qr" or "datamatrix"
    int firstPosition = 1;                    // 1 = the sheet's top left label
};
