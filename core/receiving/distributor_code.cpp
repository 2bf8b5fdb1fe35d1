/*
 * Reads the text a barcode scanner delivers into a DistributorCode, trying an ECIA record that
 * starts with "[)>", then a brace-delimited QR form, then the whole text as a plain distributor
 * part number. The scanner's written forms of RS, GS and EOT are first turned back into those
 * characters, so an ECIA record can be split into fields at them. Fields that are too long,
 * quantities that cannot be read and fields without a data identifier leave translated notes on
 * the code instead of failing. normalizePartNumber() and deliveryNote() serve callers that compare
 * part numbers and describe a booking.
 */
#include "core/receiving/distributor_code.h"

#include "core/receiving/quantity_text.h"

#include <QChar>
#include <QCoreApplication>

#include <array>

namespace {

constexpr QChar kRecordSeparator(0x1E);
constexpr QChar kGroupSeparator(0x1D);
constexpr QChar kEndOfTransmission(0x04);

bool isControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

// The text without control characters and without blanks around it.
QString withoutControls(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!isControl(c)) {
            out += c;
        }
    }
    return out.trimmed();
}

// Blanks and control characters at the start are a scanner's prefix, not part of the code.
QStringView skipLeadingNoise(QStringView text) {
    qsizetype i = 0;
    // Only the start is skipped, so controls inside the code remain for the ECIA parser to split
    // on.
    while (i < text.size() && (text[i].isSpace() || isControl(text[i]))) {
        ++i;
    }
    return text.sliced(i);
}

// The code with every notation of RS, GS and EOT turned into the character itself. Read left to
// right in one pass, so that a substitute's output is never read again as caret notation.
QString withControlCharacters(QStringView text, const ScannerControls& controls) {
    const std::array<std::pair<const QString*, QChar>, 3> substitutes = {{
        {&controls.recordSeparator, kRecordSeparator},
        {&controls.groupSeparator, kGroupSeparator},
        {&controls.endOfTransmission, kEndOfTransmission},
    }};
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QStringView rest = text.sliced(i);
        qsizetype longest = 0;
        QChar replacement;
        for (const auto& [substitute, control] : substitutes) {
            // Among configured substitutes that match here, the longest wins, so one that is a
            // prefix of another never cuts it short; an empty substitute never matches.
            if (substitute->size() > longest && rest.startsWith(*substitute)) {
                longest = substitute->size();
                replacement = control;
            }
        }
        if (longest > 0) {
            out += replacement;
            i += longest;
            continue;
        }
        // Caret notation is tried only when no configured substitute matched at this position:
        // "^^" gives RS, "^]" GS and "^D" EOT; any other caret stays as text.
        if (rest.size() >= 2 && rest[0] == u'^') {
            const QChar next = rest[1];
            if (next == u'^' || next == u']' || next == u'D') {
                out += next == u'^' ? kRecordSeparator
                                    : (next == u']' ? kGroupSeparator : kEndOfTransmission);
                i += 2;
                continue;
            }
        }
        out += rest[0];
        ++i;
    }
    return out;
}

// Stores value in slot unless it is too long (then a note says so) or the slot was filled by an
// earlier field of the same kind, which wins.
void store(DistributorCode& code, QString& slot, const QString& value) {
    // A refused value leaves the slot as it was, so a later field of the same kind can still fill
    // it.
    if (value.size() > kMaxCodeFieldLength) {
        code.notes << QCoreApplication::translate("DistributorCode",
                                                  "Ein Feld mit %1 Zeichen wurde nicht übernommen.")
                          .arg(value.size());
        return;
    }
    if (slot.isEmpty()) {
        slot = value;
    }
}

void storeQuantity(DistributorCode& code, const QString& value) {
    // The first quantity read wins, as with the text slots; an unreadable one is noted and leaves
    // the quantity empty for a later field.
    if (code.quantity) {
        return;
    }
    code.quantity = parseQuantity(value);
    if (!code.quantity) {
        code.notes << refusedQuantityNote(value);
    }
}

// One ECIA field: a data identifier of up to three digits and one letter, then the value.
void readEciaField(DistributorCode& code, QStringView rawField) {
    const QString field = withoutControls(rawField);
    if (field.isEmpty()) {
        return;
    }
    qsizetype digits = 0;
    // Counts at most three leading digits, then needs an upper-case letter: "1P ABC" gives
    // identifier "1P" and value "ABC", "30P12345" gives "30P" and "12345".
    while (digits < field.size() && digits < 3 && field[digits].isDigit()) {
        ++digits;
    }
    if (digits >= field.size() || field[digits] < u'A' || field[digits] > u'Z') {
        code.notes << QCoreApplication::translate("DistributorCode",
                                                  "Ein Feld ohne Kennung wurde übersprungen: „%1“.")
                          .arg(field.left(40));
        return;
    }
    const QStringView identifier = QStringView(field).first(digits + 1);
    const QString value = field.sliced(digits + 1).trimmed();
    struct Slot {
        QStringView identifier;
        QString DistributorCode::*member;
    };
    static const std::array<Slot, 9> kSlots = {{
        {u"P", &DistributorCode::customerPartNumber},
        {u"1P", &DistributorCode::manufacturerPartNumber},
        {u"30P", &DistributorCode::distributorPartNumber},
        {u"K", &DistributorCode::purchaseOrder},
        {u"1K", &DistributorCode::salesOrder},
        {u"10K", &DistributorCode::invoice},
        {u"1T", &DistributorCode::lot},
        {u"9D", &DistributorCode::dateCode},
        {u"4L", &DistributorCode::country},
    }};
    // Q is kept apart because its value becomes a number, not a text slot.
    if (identifier == u"Q") {
        storeQuantity(code, value);
        return;
    }
    for (const Slot& slot : kSlots) {
        if (slot.identifier == identifier) {
            store(code, code.*slot.member, value);
            return;
        }
    }
    // Other identifiers (serial numbers, packing lists, …) are not needed for booking in.
}

DistributorCode readEcia(QStringView text, const ScannerControls& controls) {
    DistributorCode code;
    const QString full = withControlCharacters(text, controls);
    // The caller only comes here when the text starts with "[)>", so the three characters are
    // always there to skip.
    QStringView body = QStringView(full).sliced(3); // after "[)>"
    if (!body.startsWith(kRecordSeparator)) {
        code.form = CodeForm::Unreadable;
        code.notes << QCoreApplication::translate(
            "DistributorCode", "Der Code beginnt mit „[)>“, aber ohne Trennzeichen danach.");
        return code;
    }
    body = body.sliced(1);
    // The record ends at the next RS; a second record or anything after EOT is not read.
    const qsizetype end = body.indexOf(kRecordSeparator);
    if (end >= 0) {
        body = body.first(end);
    }
    // The first field is the format header; only format "06" is read.
    const QList<QStringView> fields = body.split(kGroupSeparator);
    if (withoutControls(fields.front()) != u"06") {
        code.form = CodeForm::Unreadable;
        code.notes << QCoreApplication::translate("DistributorCode",
                                                  "Das Code-Format „%1“ wird nicht gelesen.")
                          .arg(withoutControls(fields.front()).left(10));
        return code;
    }
    code.form = CodeForm::Ecia;
    // The fields after the header are read in order, so for a repeated identifier the earlier
    // field wins through store().
    for (qsizetype i = 1; i < fields.size(); ++i) {
        readEciaField(code, fields[i]);
    }
    return code;
}

// {pbn:…,on:…,pc:…,pm:…,qty:…}; keys in any letter case, unknown keys ignored. Gives nothing
// unless at least one part number key is present, so that a plain number in braces stays plain.
std::optional<DistributorCode> readQr(const QString& text) {
    // Must start and end in braces; anything else falls through to the plain form.
    if (!text.startsWith(u'{') || !text.endsWith(u'}')) {
        return std::nullopt;
    }
    DistributorCode code;
    code.form = CodeForm::Qr;
    bool partNumber = false;
    const QStringView inner = QStringView(text).sliced(1, text.size() - 2);
    for (const QStringView entry : inner.split(u',')) {
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0) {
            continue;
        }
        const QString key = entry.first(colon).trimmed().toString().toLower();
        const QString value = entry.sliced(colon + 1).trimmed().toString();
        // Only pc, pm, on and qty are read; any other key, or an entry without a colon, is
        // skipped.
        if (key == u"pc") {
            store(code, code.distributorPartNumber, value);
            partNumber = true;
        } else if (key == u"pm") {
            store(code, code.manufacturerPartNumber, value);
            partNumber = true;
        } else if (key == u"on") {
            store(code, code.salesOrder, value);
        } else if (key == u"qty") {
            storeQuantity(code, value);
        }
    }
    if (!partNumber) {
        return std::nullopt;
    }
    return code;
}

} // namespace

QString DistributorCode::lookupNumber() const {
    // The distributor's number comes before the customer's and the manufacturer's, so a code
    // holding all three looks up by the distributor's.
    for (const QString* number :
         {&distributorPartNumber, &customerPartNumber, &manufacturerPartNumber}) {
        if (!number->isEmpty()) {
            return *number;
        }
    }
    return {};
}

DistributorCode readDistributorCode(QStringView text, const ScannerControls& controls) {
    const QStringView start = skipLeadingNoise(text);
    if (start.startsWith(u"[)>")) {
        return readEcia(start, controls);
    }
    const QString plain = withoutControls(start);
    // A braced text without a part number key is not QR and is kept whole as a plain part number
    // below.
    if (std::optional<DistributorCode> qr = readQr(plain)) {
        return *qr;
    }
    DistributorCode code;
    // Text that is blank or only controls gives a code with no form set and no numbers.
    if (plain.isEmpty()) {
        return code;
    }
    code.form = CodeForm::Plain;
    // Too long a plain code is refused with a note, leaving no part number.
    store(code, code.distributorPartNumber, plain);
    return code;
}

QString normalizePartNumber(QStringView number) {
    QString out;
    out.reserve(number.size());
    for (const QChar c : number) {
        if (!c.isSpace() && !isControl(c)) {
            out += c;
        }
    }
    // Spaces and controls are dropped and case folded, so "ab 12" and "AB12" compare equal.
    return out.toCaseFolded();
}

QString deliveryNote(const DistributorCode& code, TextUse use) {
    const auto said = [use](const char* german) {
        // Text for a file keeps the German source untranslated; other uses are translated.
        return use == TextUse::File ? QString::fromUtf8(german)
                                    : QCoreApplication::translate("DistributorCode", german);
    };
    QStringList parts;
    // The purchase order is preferred; the sales order stands in only when there is none.
    const QString order = code.purchaseOrder.isEmpty() ? code.salesOrder : code.purchaseOrder;
    if (!order.isEmpty()) {
        parts << said(QT_TRANSLATE_NOOP("DistributorCode", "Bestellung %1")).arg(order);
    }
    if (!code.lot.isEmpty()) {
        parts << said(QT_TRANSLATE_NOOP("DistributorCode", "Charge %1")).arg(code.lot);
    }
    return parts.join(QStringLiteral(", "));
}
