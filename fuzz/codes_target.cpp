// Fuzz entry point for reading scanned distributor codes: readDistributorCode on any typed text,
// with the invariants every reader of its result relies on.
#include "fuzz/fuzz_targets.h"

#include "core/receiving/distributor_code.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace {

bool hasControl(QStringView text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            return true;
        }
    }
    return false;
}

QString fieldsOf(const DistributorCode& code) {
    return QStringList{code.distributorPartNumber,
                       code.customerPartNumber,
                       code.manufacturerPartNumber,
                       code.purchaseOrder,
                       code.salesOrder,
                       code.invoice,
                       code.lot,
                       code.dateCode,
                       code.country,
                       code.quantity ? QString::number(*code.quantity) : QString()}
        .join(QChar(0x1F));
}

} // namespace

// A first byte 0x01 sets the substitutes <RS>, <GS> and <EOT>; the rest is the typed text as
// UTF-8.
int fuzzDistributorCode(const std::uint8_t* data, std::size_t size) {
    ScannerControls controls;
    if (size > 0 && data[0] == 0x01) {
        controls = {QStringLiteral("<RS>"), QStringLiteral("<GS>"), QStringLiteral("<EOT>")};
        ++data;
        --size;
    }
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const DistributorCode code = readDistributorCode(typed, controls);

    for (const QString* field :
         {&code.distributorPartNumber, &code.customerPartNumber, &code.manufacturerPartNumber,
          &code.purchaseOrder, &code.salesOrder, &code.invoice, &code.lot, &code.dateCode,
          &code.country}) {
        FUZZ_CHECK(field->size() <= kMaxCodeFieldLength);
        FUZZ_CHECK(!hasControl(*field));
        FUZZ_CHECK(*field == field->trimmed());
    }
    FUZZ_CHECK(!code.quantity || *code.quantity >= 1);
    const QString lookup = code.lookupNumber();
    FUZZ_CHECK(lookup.isEmpty() || lookup == code.distributorPartNumber ||
               lookup == code.customerPartNumber || lookup == code.manufacturerPartNumber);
    FUZZ_CHECK(code.form != CodeForm::Empty || (lookup.isEmpty() && !code.quantity));

    const QString key = normalizePartNumber(lookup);
    FUZZ_CHECK(normalizePartNumber(key) == key);

    // The caret notation reads as the characters themselves, as long as nothing else in the
    // text could be taken for it. (Controls before the header make the caret text a plain
    // number, so only two ECIA readings are compared.)
    if (controls.groupSeparator.isEmpty() && !typed.contains(u'^')) {
        QString caret = typed;
        caret.replace(QChar(0x1E), QStringLiteral("^^"))
            .replace(QChar(0x1D), QStringLiteral("^]"))
            .replace(QChar(0x04), QStringLiteral("^D"));
        const DistributorCode again = readDistributorCode(caret);
        if (code.form == CodeForm::Ecia && again.form == CodeForm::Ecia) {
            FUZZ_CHECK(fieldsOf(again) == fieldsOf(code));
        }
    }
    return 0;
}
