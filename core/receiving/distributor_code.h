// Reads what a scanner types from a distributor's bag code: the ECIA form with data identifiers,
// the QR form of braced key:value pairs, or a plain part number. Pure text work, for the scan
// box's goods-in and anything else that turns a scanned code into a part number to look up.
#pragma once

#include "core/config/scanner_controls.h"
#include "core/text/text_use.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

enum class CodeForm {
    Empty,      // nothing but blanks and control characters
    Ecia,       // [)> RS 06 GS fields … RS EOT
    Qr,         // {pc:…,pm:…,qty:…}
    Plain,      // the text as a part number
    Unreadable, // an ECIA header of a format other than 06; no field is taken
};

struct DistributorCode {
    CodeForm form = CodeForm::Empty;
    // A plain code's text stands here.
    QString distributorPartNumber;
    QString customerPartNumber;
    QString manufacturerPartNumber;
    // A whole number from 1 to 2^31 − 1; any other quantity in the code leaves it empty and adds
    // a note.
    std::optional<qint32> quantity;
    QString purchaseOrder;
    QString salesOrder;
    QString invoice;
    QString lot;
    QString dateCode;
    QString country;
    // What the user should read about the code: a refused quantity, dropped fields (German).
    QStringList notes;

    // The number to look the article up by: the distributor's, else the customer's, else the
    // manufacturer's. Empty when the code names no part.
    QString lookupNumber() const;
};

// Values longer than this are dropped with a note: no part number is that long, and a field that
// ran into the rest of a code would otherwise look up garbage.
inline constexpr qsizetype kMaxCodeFieldLength = 200;

// Reads one scanned code. Blanks around the code and control characters other than the ECIA
// separators (a scanner's CR/LF suffix, stray controls) are ignored; never throws.
DistributorCode readDistributorCode(QStringView text, const ScannerControls& controls = {});

// What a booking of the code keeps beside its journal entry: the order (the customer's, else the
// distributor's sales order) and the lot, "Bestellung PO-4711, Charge LOT2312A"; empty when the
// code names neither. Kept beside the entry in its fixed German form; shown, in the display's
// language.
QString deliveryNote(const DistributorCode& code, TextUse use = TextUse::File);

// A part number as compared for look-ups: blanks removed, letter case folded. "rc0603 fr-07 10k"
// and "RC0603FR-0710K" give the same key.
QString normalizePartNumber(QStringView number);
