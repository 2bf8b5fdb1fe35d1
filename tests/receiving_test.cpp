// The receiving core: distributors' bag codes as scanners type them (each control notation, the
// QR form, plain numbers, hostile codes), the part number key, and the order files of each
// distributor's column set, an assigned one, Windows-1252 and quoted fields.
#include "core/receiving/distributor_code.h"
#include "core/receiving/order_file.h"
#include "core/receiving/part_index.h"
#include "core/receiving/quantity_text.h"
#include "core/store/errors.h"
#include "core/text/money.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Test codes spell their control characters: {RS}, {GS}, {EOT}, {NUL}, {BEL}, {STX}.
QString spelled(QString text) {
    // Each spelled name maps to the control character it stands for, so "{RS}06{GS}" becomes 0x1E,
    // "06", 0x1D; the table is static and built once for all calls.
    static const std::array<std::pair<QStringView, QChar>, 6> kNames = {{
        {u"{RS}", QChar(0x1E)},
        {u"{GS}", QChar(0x1D)},
        {u"{EOT}", QChar(0x04)},
        {u"{NUL}", QChar(0x00)},
        {u"{BEL}", QChar(0x07)},
        {u"{STX}", QChar(0x02)},
    }};
    // Every occurrence of each name is replaced, and a name that does not occur leaves the text
    // unchanged; the names are distinct braced words, so the order of the table does not change
    // the result.
    for (const auto& [name, control] : kNames) {
        text.replace(name.toString(), QString(control));
    }
    return text;
}

// The literal suffix `_c` hands the whole UTF-16 literal to spelled; adjacent literals such as
// u"[)>{RS}" "06{GS}"_c are joined first, so their names are replaced together.
QString operator""_c(const char16_t* text, std::size_t size) {
    return spelled(QString::fromUtf16(text, qsizetype(size)));
}

// One bag code with every field read, with its separators as sent.
const QString kFullCode = (u"[)>{RS}"
                           "06{GS}"
                           "PCUST-10K{GS}"
                           "1PRC0603FR-0710KL{GS}"
                           "30P311-10.0KHRCT-ND{GS}"
                           "Q250{GS}"
                           "KPO-4711{GS}"
                           "1K84512345{GS}"
                           "10K99887766{GS}"
                           "1TLOT2312A{GS}"
                           "9D2312{GS}"
                           "4LTW{GS}"
                           "11ZPICK{GS}"
                           "13Z123456{RS}{EOT}"_c);

// Turns the three real control characters back into a typed notation, e.g. "^^", "^]", "^D";
// passing QChar(0x04) as eot keeps that character as it is.
QString withNotation(QString code, const QString& rs, const QString& gs, const QString& eot) {
    code.replace(QChar(0x1E), rs);
    code.replace(QChar(0x1D), gs);
    code.replace(QChar(0x04), eot);
    return code;
}

// "part|manufacturer|quantity|row" for each line, the shape the tables below compare.
QStringList linesOf(const DistributorOrder& file) {
    // Multi-argument arg fills %1 and %2 in one pass, so a part number containing "%2" is not
    // substituted again; quantity then fills %3 and the row %4, giving e.g. "C2040|RP2040|10|2",
    // or "595-A||3|2" where the manufacturer number is empty.
    QStringList out;
    for (const DistributorOrderLine& line : file.lines) {
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(line.partNumber, line.manufacturerPartNumber)
                   .arg(line.quantity)
                   .arg(line.row);
    }
    return out;
}

// Each line's price paid per unit as "0.7 USD", "–" where the file gives none.
QStringList pricesOf(const DistributorOrder& file) {
    // The price text is trimmed, so a line without a currency reads "0.01" rather than "0.01 "
    // (the DigiKey rows), while a line without a unit price reads "–".
    QStringList out;
    for (const DistributorOrderLine& line : file.lines) {
        out << (line.unitPrice ? (exactMoneyText(*line.unitPrice) + u' ' + line.currency).trimmed()
                               : u"–"_s);
    }
    return out;
}

// Collects the skipped rows in the order the reader listed them, for comparison with the expected
// lists.
QList<int> skippedRowsOf(const DistributorOrder& file) {
    QList<int> rows;
    for (const SkippedOrderRow& skipped : file.skipped) {
        rows << skipped.row;
    }
    return rows;
}

} // namespace

// Data-driven Qt tests: each `_data` slot fills a table, and the slot of the same name runs once
// for each of its rows.
class ReceivingTest : public QObject {
    Q_OBJECT

private:
    // One temporary directory for the whole test object; every fixture file is written into it,
    // and it is removed together with the object.
    QTemporaryDir folder_;

    // WriteOnly truncates, so the data rows that all write "order.csv" each replace the previous
    // content; the QFile closes when it goes out of scope at return, so the bytes are on disk
    // before the reader opens the path.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            // A fixture that cannot be written aborts the whole run instead of failing a single
            // comparison.
            qFatal("cannot write the fixture");
        }
        return path;
    }

private slots:
    // Each row gives the typed text and the three substitutes configured for the scanner; an empty
    // string means no substitute is set.
    void eciaCodeReadsInEveryNotation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rs");
        QTest::addColumn<QString>("gs");
        QTest::addColumn<QString>("eot");

        // A null QString, used for every substitute that is not configured.
        const QString none;
        QTest::newRow("as sent") << kFullCode << none << none << none;
        // Caret notation is read even though no substitutes are set.
        QTest::newRow("caret notation")
            << withNotation(kFullCode, u"^^"_s, u"^]"_s, u"^D"_s) << none << none << none;
        QTest::newRow("substitutes") << withNotation(kFullCode, u"<RS>"_s, u"<GS>"_s, u"<EOT>"_s)
                                     << u"<RS>"_s << u"<GS>"_s << u"<EOT>"_s;
        QTest::newRow("substitute set, scanner sends the characters")
            << kFullCode << u"[RS]"_s << u"[GS]"_s << u"[EOT]"_s;
        QTest::newRow("mixed notations")
            << withNotation(kFullCode, u"^^"_s, u"|"_s, QString(QChar(0x04))) << none << u"|"_s
            << none;
        QTest::newRow("scanner prefix and Enter suffix")
            << u"  {STX}"_c + kFullCode + u"\r\n"_c << none << none << none;
        QTest::newRow("caret EOT without RS")
            << withNotation(kFullCode.chopped(2) + QChar(0x04), u"^^"_s, u"^]"_s, u"^D"_s) << none
            << none << none;
        // The final RS and EOT are missing altogether, and every field must still be read.
        QTest::newRow("no trailer") << kFullCode.chopped(2) << none << none << none;
    }
    void eciaCodeReadsInEveryNotation() {
        QFETCH(QString, typed);
        QFETCH(QString, rs);
        QFETCH(QString, gs);
        QFETCH(QString, eot);

        // The three columns become ScannerControls in the order RS, GS, EOT.
        const DistributorCode code = readDistributorCode(typed, ScannerControls{rs, gs, eot});
        QCOMPARE(code.form, CodeForm::Ecia);
        QCOMPARE(code.customerPartNumber, u"CUST-10K"_s);
        QCOMPARE(code.manufacturerPartNumber, u"RC0603FR-0710KL"_s);
        QCOMPARE(code.distributorPartNumber, u"311-10.0KHRCT-ND"_s);
        QCOMPARE(code.quantity, std::optional<qint32>(250));
        QCOMPARE(code.purchaseOrder, u"PO-4711"_s);
        QCOMPARE(code.salesOrder, u"84512345"_s);
        QCOMPARE(code.invoice, u"99887766"_s);
        QCOMPARE(code.lot, u"LOT2312A"_s);
        QCOMPARE(code.dateCode, u"2312"_s);
        QCOMPARE(code.country, u"TW"_s);
        // The distributor number is chosen even though customer and manufacturer numbers are
        // present as well; the next test checks the whole order of preference.
        QCOMPARE(code.lookupNumber(), u"311-10.0KHRCT-ND"_s);
        // A complete, well-formed code leaves no notes.
        QCOMPARE(code.notes, QStringList());
    }

    void lookupNumberPrefersDistributorThenCustomerThenManufacturer_data() {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all three") << u"1PMFR{GS}PCUST{GS}30PDIST"_c << u"DIST"_c;
        QTest::newRow("customer and manufacturer") << u"1PMFR{GS}PCUST"_c << u"CUST"_c;
        QTest::newRow("manufacturer only") << u"1PMFR{GS}Q5"_c << u"MFR"_c;
        QTest::newRow("no part number") << u"Q5{GS}1TLOT"_c << QString();
    }
    void lookupNumberPrefersDistributorThenCustomerThenManufacturer() {
        QFETCH(QString, fields);
        QFETCH(QString, expected);
        // The fields are wrapped in the format 06 header and the RS EOT trailer, so only the
        // choice among 30P, P and 1P is tested.
        QCOMPARE(readDistributorCode(u"[)>{RS}"
                                     "06{GS}"_c +
                                     fields + u"{RS}{EOT}"_c)
                     .lookupNumber(),
                 expected);
    }

    // Only 1 through 2147483647 are accepted: "0010" reads as 10, while "2147483648" is one more
    // than the largest qint32 and is refused.
    void quantityOutsideOneToIntMaxIsRefusedWithNote_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<qint32>>("expected");
        QTest::newRow("one") << u"1"_s << std::optional<qint32>(1);
        QTest::newRow("leading zeros") << u"0010"_s << std::optional<qint32>(10);
        QTest::newRow("largest") << u"2147483647"_s << std::optional<qint32>(2147483647);
        QTest::newRow("zero") << u"0"_s << std::optional<qint32>();
        QTest::newRow("negative") << u"-5"_s << std::optional<qint32>();
        QTest::newRow("2^31") << u"2147483648"_s << std::optional<qint32>();
        QTest::newRow("far too large") << QString(30, u'9') << std::optional<qint32>();
        QTest::newRow("text") << u"viele"_s << std::optional<qint32>();
        QTest::newRow("fraction") << u"2.5"_s << std::optional<qint32>();
        QTest::newRow("digit groups") << u"1 000"_s << std::optional<qint32>();
        QTest::newRow("empty") << QString() << std::optional<qint32>();
    }
    void quantityOutsideOneToIntMaxIsRefusedWithNote() {
        QFETCH(QString, value);
        QFETCH(std::optional<qint32>, expected);
        // Each value is tried in both code forms: the ECIA field Q and the QR key qty.
        for (const QString& typed : {u"[)>{RS}"
                                     "06{GS}"
                                     "30PX1{GS}Q"_c +
                                         value + u"{RS}{EOT}"_c,
                                     u"{pc:X1,qty:"_s + value + u"}"_s}) {
            const DistributorCode code = readDistributorCode(typed);
            QCOMPARE(code.quantity, expected);
            // A refused quantity still leaves the part number readable.
            QCOMPARE(code.lookupNumber(), u"X1"_s);
            // There is a note exactly when the quantity was refused.
            QCOMPARE(code.notes.isEmpty(), expected.has_value());
            if (!expected) {
                // front() is reached only after the previous comparison has required a note; the
                // note quotes the value, cut to 40 characters, so thirty nines appear whole.
                QVERIFY2(code.notes.front().startsWith(u"Menge „"_s + value.left(40) + u"“"_s),
                         qPrintable(code.notes.front()));
            }
        }
    }

    // Columns: expected form, lookup number, manufacturer number and the number of notes.
    void hostileCodesAreReadSafely_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<int>("notes");

        const QString head = u"[)>{RS}"
                             "06{GS}"_c;
        // Ten thousand letters are not taken as a plain lookup number; they give an empty lookup
        // and one note.
        QTest::newRow("10,000 characters plain")
            << QString(10000, u'A') << int(CodeForm::Plain) << QString() << QString() << 1;
        // The ten-thousand-digit distributor number is dropped with one note, so the lookup falls
        // back to the manufacturer number "MFR".
        QTest::newRow("10,000 characters in a field")
            << head + u"30P"_c + QString(10000, u'7') +
                   u"{GS}"
                   "1PMFR{RS}{EOT}"_c
            << int(CodeForm::Ecia) << u"MFR"_s << u"MFR"_s << 1;
        // A code of nothing but separators is still ECIA, with no fields and no notes.
        QTest::newRow("10,000 separators") << head + QString(10000, QChar(0x1D))
                                           << int(CodeForm::Ecia) << QString() << QString() << 0;
        // The separator ends the 1P field, so the manufacturer number is only "RC0603"; the rest
        // of the code yields the row's single note.
        QTest::newRow("GS inside a field")
            << head + u"1PRC0603{GS}-0710KL{RS}{EOT}"_c << int(CodeForm::Ecia) << u"RC0603"_c
            << u"RC0603"_s << 1;
        // BEL and NUL inside a value are removed, joining "RC", "0603" and "FR".
        QTest::newRow("controls inside values")
            << head + u"1PRC{BEL}"
                      "0603{NUL}"
                      "FR{RS}{EOT}"_c
            << int(CodeForm::Ecia) << u"RC0603FR"_s << u"RC0603FR"_s << 0;
        // A second 1P field is ignored, and ignoring it leaves no note.
        QTest::newRow("repeated identifier keeps the first")
            << head + u"1PFIRST{GS}"
                      "1PSECOND{RS}{EOT}"_c
            << int(CodeForm::Ecia) << u"FIRST"_s << u"FIRST"_s << 0;
        QTest::newRow("unknown identifiers only")
            << head + u"20ZABC{GS}"
                      "11KX{RS}{EOT}"_c
            << int(CodeForm::Ecia) << QString() << QString() << 0;
        // Reading stops at the end of the first record, so the 30P field of the second record is
        // never used and MFR remains the lookup number.
        QTest::newRow("second record is not read")
            << head + u"1PMFR{RS}"
                      "06{GS}"
                      "30PDIST{RS}{EOT}"_c
            << int(CodeForm::Ecia) << u"MFR"_s << u"MFR"_s << 0;
        // A header with format 05 instead of 06 makes the code unreadable, with a note.
        QTest::newRow("other format") << u"[)>{RS}"
                                         "05{GS}"
                                         "30PDIST{RS}{EOT}"_c
                                      << int(CodeForm::Unreadable) << QString() << QString() << 1;
        QTest::newRow("header alone")
            << u"[)>"_s << int(CodeForm::Unreadable) << QString() << QString() << 1;
        // Outside an ECIA code, caret pairs are kept as part of a plain number.
        QTest::newRow("caret in a plain number stays")
            << u"AB^DC^]"_s << int(CodeForm::Plain) << u"AB^DC^]"_s << QString() << 0;
        // In caret notation, ^^, ^] and ^D become controls, but ^B is not one of them and stays in
        // the value "A^B"; Q2 is read as the quantity.
        QTest::newRow("caret without a known letter in a field")
            << u"[)>^^06^]1PA^B^]Q2^^^D"_s << int(CodeForm::Ecia) << u"A^B"_s << u"A^B"_s << 0;
        // Whitespace and controls alone give the Empty form, not Plain.
        QTest::newRow("only controls")
            << u"\r\n{GS}{EOT} "_c << int(CodeForm::Empty) << QString() << QString() << 0;
        // Braces without known keys do not make a QR code; the whole text is read as a plain
        // number.
        QTest::newRow("braces without known keys")
            << u"{abc}"_s << int(CodeForm::Plain) << u"{abc}"_s << QString() << 0;
    }
    void hostileCodesAreReadSafely() {
        QFETCH(QString, typed);
        QFETCH(int, form);
        QFETCH(QString, lookup);
        QFETCH(QString, manufacturer);
        QFETCH(int, notes);
        const DistributorCode code = readDistributorCode(typed);
        QCOMPARE(int(code.form), form);
        QCOMPARE(code.lookupNumber(), lookup);
        QCOMPARE(code.manufacturerPartNumber, manufacturer);
        QCOMPARE(code.notes.size(), notes);
    }

    // QR keys: pc is the distributor number, pm the manufacturer number, on the sales order and
    // qty the quantity; an empty mc and the trailing CR are accepted.
    void qrCodeReadsItsKeys() {
        const DistributorCode code = readDistributorCode(
            u"{pbn:PICK2312010042,on:SO2312010007,pc:C2040,pm:RP2040,qty:10,mc:,cc:1,"
            "pdi:98765432,hp:0,wc:JS}\r"_s);
        QCOMPARE(code.form, CodeForm::Qr);
        QCOMPARE(code.distributorPartNumber, u"C2040"_s);
        QCOMPARE(code.manufacturerPartNumber, u"RP2040"_s);
        QCOMPARE(code.salesOrder, u"SO2312010007"_s);
        QCOMPARE(code.quantity, std::optional<qint32>(10));
        QCOMPARE(code.lookupNumber(), u"C2040"_s);

        // Upper-case keys and a blank after the comma are read as well.
        const DistributorCode onlyManufacturer = readDistributorCode(u"{PM:LM358, QTY:5}"_s);
        QCOMPARE(onlyManufacturer.form, CodeForm::Qr);
        QCOMPARE(onlyManufacturer.lookupNumber(), u"LM358"_s);
        QCOMPARE(onlyManufacturer.quantity, std::optional<qint32>(5));
    }

    void plainNumberIsTheLookupNumber() {
        // The surrounding blanks and the CR LF are trimmed off the lookup number.
        const DistributorCode code = readDistributorCode(u" 311-10.0KHRCT-ND\r\n"_s);
        QCOMPARE(code.form, CodeForm::Plain);
        QCOMPARE(code.lookupNumber(), u"311-10.0KHRCT-ND"_s);
        QVERIFY(!code.quantity);
    }

    void normalizedPartNumbersIgnoreCaseAndBlanks_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("case and blanks") << u"rc0603 fr-07 10k"_s << u"RC0603FR-0710K"_s << true;
        QTest::newRow("tab and no-break space") << u"\tLM 358\u00a0N"_s << u"lm358n"_s << true;
        QTest::newRow("umlaut case") << u"Ölfilter"_s << u"ÖLFILTER"_s << true;
        QTest::newRow("punctuation counts") << u"RC0603-FR"_s << u"RC0603FR"_s << false;
        // The literal is split after each hex escape because a \x escape would otherwise take the
        // following digits into it; DEL, GS and the blank are dropped and the case is folded,
        // giving "c123".
        QTest::newRow("control characters") << u"C\x7f"
                                               "1 2\x1d"
                                               "3"_s
                                            << u"c123"_s << true;
    }
    void normalizedPartNumbersIgnoreCaseAndBlanks() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(normalizePartNumber(a) == normalizePartNumber(b), same);
        // The look-up's fast key is the same key.
        for (const QString& text : {a, b}) {
            QString key;
            partKey(text, key);
            QCOMPARE(key, normalizePartNumber(text));
        }
    }

    void orderFilesOfEachDistributorAreRecognised_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("skipped");
        QTest::addColumn<QStringList>("prices");

        // CR LF line ends; the head row is row 1, so the two parts are rows 2 and 3. The "($)"
        // price column yields USD, and "Min\\Mult" in C source is a single backslash in the file.
        QTest::newRow("LCSC")
            << QByteArray("LCSC Part Number,Manufacture Part Number,Manufacturer,Customer NO.,"
                          "Package,Description,RoHS,Order Qty.,Min\\Mult Order Qty.,"
                          "Unit Price($),Order Price($)\r\n"
                          "C2040,RP2040,Raspberry Pi,,LQFN-56(7x7),MCU,YES,10,1\\1,0.7,7.00\r\n"
                          "C25804,0603WAF1002T5E,UNI-ROYAL,,0603,10k,YES,100,100\\100,"
                          "0.001,0.10\r\n")
            << u"LCSC"_s << QStringList{u"C2040|RP2040|10|2"_s, u"C25804|0603WAF1002T5E|100|3"_s}
            << QList<int>{} << QStringList{u"0.7 USD"_s, u"0.001 USD"_s};
        // The subtotal on row 4 is skipped. These columns give no currency, and 0.50 is written as
        // "0.5".
        QTest::newRow("DigiKey with subtotal")
            << QByteArray("Index,DigiKey Part #,Manufacturer Part Number,Description,"
                          "Customer Reference,Quantity,Backorder,Unit Price,Extended Price\n"
                          "1,311-10.0KHRCT-ND,RC0603FR-0710KL,RES 10K OHM 1% 1/10W 0603,,100,0,"
                          "0.01,1.00\n"
                          "2,296-1395-1-ND,SN74HC595DR,IC SHIFT REG,,5,0,0.50,2.50\n"
                          ",,,,,,,Subtotal,3.50\n")
            << u"DigiKey"_s
            << QStringList{u"311-10.0KHRCT-ND|RC0603FR-0710KL|100|2"_s,
                           u"296-1395-1-ND|SN74HC595DR|5|3"_s}
            << QList<int>{4} << QStringList{u"0.01"_s, u"0.5"_s};
        // The quoted "1,000" is read as 1000, and the quoted description may contain the
        // delimiter. The layout is named after its columns.
        QTest::newRow("upper case with index column, quoted thousands")
            << QByteArray("#,QUANTITY,PART NUMBER,MANUFACTURER PART NUMBER,DESCRIPTION,"
                          "CUSTOMER REFERENCE,BACKORDER,UNIT PRICE,EXTENDED PRICE\n"
                          "1,\"1,000\",311-10.0KHRCT-ND,RC0603FR-0710KL,\"RES 10K, 1%\",,0,0.0026,"
                          "2.60\n"
                          ",,,,,,,SUBTOTAL,2.60\n")
            << u"PART NUMBER/QUANTITY"_s
            << QStringList{u"311-10.0KHRCT-ND|RC0603FR-0710KL|1000|2"_s} << QList<int>{3}
            << QStringList{u"0.0026"_s};
        // A title row and an empty row precede the head row, so the part is row 4 and the
        // "Warenwert" total row 5 is skipped; the decimal comma in 0,30 gives 0.3 EUR.
        QTest::newRow("Mouser, semicolons, title row above the head row")
            << QByteArray("Bestellung 123456789\n"
                          "\n"
                          "Mouser #;Mfr. #;Manufacturer;Customer #;Description;RoHS;"
                          "Order Qty.;Price (EUR);Ext.: (EUR)\n"
                          "595-SN74HC595DR;SN74HC595DR;Texas Instruments;;Schieberegister;Ja;"
                          "25;0,30;7,50\n"
                          ";;;;;;;Warenwert:;7,50\n")
            << u"Mouser"_s << QStringList{u"595-SN74HC595DR|SN74HC595DR|25|4"_s} << QList<int>{5}
            << QStringList{u"0.3 EUR"_s};
        // Only the line's price: divided by the quantity, to the millionth.
        QTest::newRow("Mouser, price of the line only, grouped thousands")
            << QByteArray("Mouser #;Order Qty.;Ext.: (EUR)\n"
                          "595-A;3;1,00\n"
                          "595-B;2;\"1.234,50 €\"\n")
            << u"Mouser"_s << QStringList{u"595-A||3|2"_s, u"595-B||2|3"_s} << QList<int>{}
            << QStringList{u"0.333333 EUR"_s, u"617.25 EUR"_s};
        // Tab-separated, with no price column, so the price is "–".
        QTest::newRow("Mouser No, tab")
            << QByteArray("Mouser No\tMfr. No\tDesc.\tOrder Qty.\n"
                          "621-1N4148W-F\t1N4148W-7-F\tDiode\t50\n")
            << u"Mouser"_s << QStringList{u"621-1N4148W-F|1N4148W-7-F|50|2"_s} << QList<int>{}
            << QStringList{u"–"_s};
        // Rows 2 to 7 (0, -5, 2^31, text, 1.5, empty) are skipped. "2.000" is read as 2000 with a
        // thousands dot, and row 9 is kept with only its manufacturer number.
        QTest::newRow("refused quantities")
            << QByteArray("LCSC Part Number,Manufacture Part Number,Order Qty.\n"
                          "C1,M1,0\nC2,M2,-5\nC3,M3,2147483648\nC4,M4,viele\nC5,M5,1.5\n"
                          "C6,M6,\nC7,M7,2.000\n,M8,3\n")
            << u"LCSC"_s << QStringList{u"C7|M7|2000|8"_s, u"|M8|3|9"_s}
            << QList<int>{2, 3, 4, 5, 6, 7} << QStringList{u"–"_s, u"–"_s};
    }
    void orderFilesOfEachDistributorAreRecognised() {
        QFETCH(QByteArray, content);
        QFETCH(QString, layout);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, skipped);
        QFETCH(QStringList, prices);
        // Every row writes the same "order.csv", replacing the previous row's content.
        const DistributorOrder file = readOrderFile(writeFile(u"order.csv"_s, content));
        QCOMPARE(pricesOf(file), prices);
        QCOMPARE(file.layout, layout);
        QCOMPARE(linesOf(file), lines);
        QCOMPARE(skippedRowsOf(file), skipped);
        // The file carries a note exactly when at least one row was skipped.
        QCOMPARE(file.note.isEmpty(), skipped.isEmpty());
    }

    void windows1252FileAndQuotedLineBreaks() {
        const DistributorOrder file =
            readOrderFile(writeFile(u"cp1252.csv"_s, "Mouser #;Mfr. #;Description;Order Qty.\n"
                                                     "80-C0603C104K5R;C0603C104K5RACTU;"
                                                     "\"Kondensator 100 nF; \xB5-Geh\xE4use\n"
                                                     "zweite Zeile\";10\n"
                                                     "81-GRM188;GRM188R71H;\"\"\"X7R\"\"\";4\n"));
        QCOMPARE(file.layout, u"Mouser"_s);
        QCOMPARE(linesOf(file), (QStringList{u"80-C0603C104K5R|C0603C104K5RACTU|10|2"_s,
                                             u"81-GRM188|GRM188R71H|4|4"_s}));
        QCOMPARE(file.lines.at(0).description, u"Kondensator 100 nF; µ-Gehäuse\nzweite Zeile"_s);
        QCOMPARE(file.lines.at(1).description, u"\"X7R\""_s);
    }

    void unknownColumnsAreReadThroughAnAssignment() {
        const QString path = writeFile(u"eigene.csv"_s, "Artikel;Herst.-Nr.;Stück;Text\n"
                                                        "AB-1;X100;5;Widerstand\n"
                                                        ";;;\n"
                                                        "AB-2;;7;\n");
        // The table is read once and then read into lines both with and without an assignment; the
        // semicolon is detected as the delimiter.
        const OrderTable table = readOrderTable(path);
        QCOMPARE(table.delimiter, u';');

        // Unknown headings without an assignment give no lines and no layout, only a note that
        // names the file.
        const DistributorOrder unassigned = readOrderLines(table);
        QVERIFY(unassigned.lines.empty());
        QVERIFY(unassigned.layout.isEmpty());
        QVERIFY2(unassigned.note.contains(u"eigene.csv"_s), qPrintable(unassigned.note));

        // The columns are given by index: part, manufacturer, quantity, description. The blank row
        // 3 is dropped without being counted as skipped.
        const DistributorOrder assigned = readOrderLines(table, OrderColumns{0, 1, 2, 3});
        QCOMPARE(assigned.headerRow, 1);
        QCOMPARE(linesOf(assigned), (QStringList{u"AB-1|X100|5|2"_s, u"AB-2||7|4"_s}));
        QCOMPARE(assigned.lines.front().description, u"Widerstand"_s);
        QVERIFY(assigned.skipped.empty());

        const QString headless = writeFile(u"ohne_kopf.csv"_s, "AB-1,5\nAB-2,6\n");
        // -1 marks an absent column. headerRow 0 means there is no head row, so the data starts at
        // row 1.
        const DistributorOrder noHeader = readOrderFile(headless, OrderColumns{0, -1, 1, -1});
        QCOMPARE(noHeader.headerRow, 0);
        QCOMPARE(linesOf(noHeader), (QStringList{u"AB-1||5|1"_s, u"AB-2||6|2"_s}));

        // An assignment without a quantity column throws, and so does one without any part or
        // manufacturer number column.
        QVERIFY_THROWS_EXCEPTION(AppError, readOrderLines(table, OrderColumns{0, 1, -1, -1}));
        QVERIFY_THROWS_EXCEPTION(AppError, readOrderLines(table, OrderColumns{-1, -1, 2, -1}));
    }

    void unreadableOrderFilesThrow() {
        // A missing file throws FileError. A quote left open to the end of the file throws
        // AppError.
        QVERIFY_THROWS_EXCEPTION(FileError, readOrderFile(folder_.filePath(u"fehlt.csv"_s)));
        QVERIFY_THROWS_EXCEPTION(
            AppError, readOrderFile(writeFile(u"offen.csv"_s, "LCSC Part Number,Order Qty.\n"
                                                              "\"C1,5\n")));
    }
};

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(ReceivingTest)
#include "receiving_test.moc"
