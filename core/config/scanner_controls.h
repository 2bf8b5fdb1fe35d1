// How a keyboard-wedge scanner types the control characters of a distributor's bag code: the
// substitute texts the user set in the settings, read by the receiving room's code reader.
#pragma once

#include <QString>

// The characters as sent (RS 0x1E, GS 0x1D, EOT 0x04) and the caret notation (^^, ^], ^D) are
// always understood; a substitute text, when set, stands for the character as well. Substitutes
// are matched exactly (letter case included) and only inside a code that begins with the ECIA
// header.
struct ScannerControls {
    QString recordSeparator;
    QString groupSeparator;
    QString endOfTransmission;

    bool operator==(const ScannerControls&) const = default;
};
