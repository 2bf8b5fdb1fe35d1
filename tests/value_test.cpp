// Electronic values as people write them: the spellings that mean one value, the ones that do not,
// and texts that are no value at all.
#include "core/parts/electronic_value.h"
#include "core/parts/footprint_package.h"

#include <QTest>

// Every function reads text through sameValueText, parseValue or footprintPackage alone; no
// database or window is involved.
class ValueTest : public QObject {
    Q_OBJECT

private slots:
    void spellingsOfOneValueCompareEqual_data();
    void spellingsOfOneValueCompareEqual();
    void differentValuesDoNotCompareEqual_data();
    void differentValuesDoNotCompareEqual();
    void valueReadsNumberUnitAndTolerance_data();
    void valueReadsNumberUnitAndTolerance();
    void textsThatAreNoValue_data();
    void textsThatAreNoValue();
    void footprintGivesItsPackage_data();
    void footprintGivesItsPackage();
};

void ValueTest::spellingsOfOneValueCompareEqual_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // Each spelling is paired with "4k7": a letter in place of the decimal point, a decimal comma,
    // blanks, "K" in place of "k", a written-out 4700, and the unit as Ω, "Ohm", "ohm" or a
    // trailing R.
    const QStringList resistor = {"4k7",     "4.7k", "4,7k",     "4,7 kΩ",  "4700",
                                  "4K7 Ohm", "4k7R", "4700 ohm", "4.7 kOhm"};
    for (const QString& other : resistor) {
        QTest::addRow("4k7 = %s", qPrintable(other)) << "4k7" << other;
    }
    // "µ" (micro sign), "μ" (Greek mu) and a plain "u" all stand for micro, and 0.1 micro equals
    // 100 nano.
    const QStringList capacitor = {"100n", "100nF", "0.1µ", "0,1 uF", "100 nF", "0.1μF"};
    for (const QString& other : capacitor) {
        QTest::addRow("100n = %s", qPrintable(other)) << "100n" << other;
    }
    // In these codes the letter stands where the decimal point goes and gives the multiplier, R
    // meaning 1: "1R0" is 1.0 Ω and "R47" is 0.47 Ω.
    QTest::newRow("RKM ohm") << "1R0"
                             << "1 Ω";
    QTest::newRow("RKM leading R") << "R47"
                                   << "0,47Ω";
    QTest::newRow("RKM mega") << "2M2"
                              << "2.2 MΩ";
    QTest::newRow("RKM pico") << "3p3"
                              << "3.3pF";
    // "1m5" has no unit, yet it matches a value in henry, so a missing unit does not tell values
    // apart.
    QTest::newRow("RKM milli") << "1m5"
                               << "1.5mH";
    QTest::newRow("zero ohm") << "0R"
                              << "0";
    QTest::newRow("ten alone") << "10"
                               << "10R";
    QTest::newRow("giga") << "1G"
                          << "1000M";
    QTest::newRow("same tolerance") << "10k 1%"
                                    << "10 kΩ ±1 %";
    // A tolerance given on only one side does not block a match; only two different tolerances do,
    // as the next data set shows.
    QTest::newRow("tolerance on one side") << "10k 1%"
                                           << "10k";
    QTest::newRow("volts and amperes") << "16V"
                                       << "16 V";
    QTest::newRow("blanks around") << "  4k7  "
                                   << "4k7";
}

void ValueTest::spellingsOfOneValueCompareEqual() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QVERIFY2(sameValueText(a, b), qPrintable(a + " / " + b));
    // Both orders are tested, so the comparison must come out the same either way round.
    QVERIFY(sameValueText(b, a));
}

void ValueTest::differentValuesDoNotCompareEqual_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // Case matters for the mega/milli prefix, though "4K7" and "4k7" above both read as kilo.
    QTest::newRow("mega is not milli") << "1M"
                                       << "1m";
    QTest::newRow("RKM mega is not milli") << "2M2"
                                           << "2m2";
    QTest::newRow("zero ohm is not one") << "0R"
                                         << "1R";
    QTest::newRow("ten is not ten kilo") << "10"
                                         << "10k";
    QTest::newRow("ohm is not farad") << "100R"
                                      << "100F";
    QTest::newRow("volts are not watts") << "5V"
                                         << "5W";
    QTest::newRow("tolerances differ") << "10k 1%"
                                       << "10k 5%";
    QTest::newRow("4k7 is not 47k") << "4k7"
                                    << "47k";
    // The comma is a decimal mark, so "1,5k" is 1500, not 15000.
    QTest::newRow("decimal comma is not thousands") << "1,5k"
                                                    << "15k";
}

void ValueTest::differentValuesDoNotCompareEqual() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QVERIFY2(!sameValueText(a, b), qPrintable(a + " / " + b));
}

// A value is read as significand × 10^exponent, plus a unit and an optional tolerance in percent.
void ValueTest::valueReadsNumberUnitAndTolerance_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("significand");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("tolerance");
    // "4k7" becomes 47 × 10^2 = 4700.
    QTest::newRow("4k7") << "4k7" << 47LL << 2 << int(ValueUnit::None) << QString();
    // 100 nF is 1 × 10^-7 F: trailing zeros move into the exponent, so the significand is 1, not
    // 100.
    QTest::newRow("100nF") << "100nF" << 1LL << -7 << int(ValueUnit::Farad) << QString();
    QTest::newRow("1R0") << "1R0" << 1LL << 0 << int(ValueUnit::Ohm) << QString();
    QTest::newRow("0R") << "0R" << 0LL << 0 << int(ValueUnit::Ohm) << QString();
    QTest::newRow("1M") << "1M" << 1LL << 6 << int(ValueUnit::None) << QString();
    QTest::newRow("1m") << "1m" << 1LL << -3 << int(ValueUnit::None) << QString();
    // "10" likewise becomes 1 × 10^1.
    QTest::newRow("10") << "10" << 1LL << 1 << int(ValueUnit::None) << QString();
    QTest::newRow("10µH 5%") << "10µH 5%" << 1LL << -5 << int(ValueUnit::Henry) << "5";
    // Both the value and the tolerance read a decimal comma: 2,2 is 22 × 10^-1 and 0,5 % is 0.5.
    QTest::newRow("2,2A ±0,5%") << "2,2A ±0,5%" << 22LL << -1 << int(ValueUnit::Ampere) << "0.5";
    QTest::newRow("0,25 W") << "0,25 W" << 25LL << -2 << int(ValueUnit::Watt) << QString();
}

void ValueTest::valueReadsNumberUnitAndTolerance() {
    QFETCH(QString, text);
    QFETCH(qlonglong, significand);
    QFETCH(int, exponent);
    QFETCH(int, unit);
    QFETCH(QString, tolerance);
    const auto value = parseValue(text);
    QVERIFY(value);
    QCOMPARE(value->number.significand, significand);
    QCOMPARE(value->number.exponent, exponent);
    QCOMPARE(int(value->unit), unit);
    // The test expects a tolerance exactly when the row gives one; an empty column means none.
    QCOMPARE(value->tolerancePercent.has_value(), !tolerance.isEmpty());
    if (value->tolerancePercent) {
        // The tolerance is compared as a double, so "5" and 5.0 match.
        QCOMPARE(value->tolerancePercent->toDouble(), tolerance.toDouble());
    }
}

void ValueTest::textsThatAreNoValue_data() {
    QTest::addColumn<QString>("text");
    for (const char* text :
         {"", "   ", "BC547", "1N4148", "LED rot", "NE555", "k7", "R", "5%", "10k5k", "4k7 Ohm Ohm",
          "100nF/50V", "1.2.3", "1234567890123456789012k"}) {
        // The text itself is the row name, so the first row's name is empty.
        QTest::newRow(text) << QString::fromUtf8(text);
    }
}

void ValueTest::textsThatAreNoValue() {
    QFETCH(QString, text);
    QVERIFY2(!parseValue(text), qPrintable(text));
}

void ValueTest::footprintGivesItsPackage_data() {
    QTest::addColumn<QString>("footprint");
    QTest::addColumn<QString>("package");
    // The package is the size code taken from the part after the library prefix, e.g. "0805" from
    // "R_0805_2012Metric".
    QTest::newRow("chip resistor") << "Resistor_SMD:R_0805_2012Metric"
                                   << "0805";
    QTest::newRow("chip capacitor") << "Capacitor_SMD:C_0603_1608Metric"
                                    << "0603";
    // For these the package is the text before the first underscore, e.g. "DIP-8" from
    // "DIP-8_W7.62mm".
    QTest::newRow("DIP") << "Package_DIP:DIP-8_W7.62mm"
                         << "DIP-8";
    QTest::newRow("SOIC") << "Package_SO:SOIC-8_3.9x4.9mm_P1.27mm"
                          << "SOIC-8";
    QTest::newRow("SOT") << "Package_TO_SOT_SMD:SOT-23"
                         << "SOT-23";
    QTest::newRow("TO-220") << "Package_TO_SOT_THT:TO-220-3_Vertical"
                            << "TO-220-3";
    // Without a "library:" prefix the name is read the same way.
    QTest::newRow("no library") << "R_1206_3216Metric"
                                << "1206";
    // With no digit anywhere, the whole name after the prefix comes back, underscore included.
    QTest::newRow("no digit") << "Connector:Banana_Jack"
                              << "Banana_Jack";
    QTest::newRow("empty") << ""
                           << "";
}

void ValueTest::footprintGivesItsPackage() {
    QFETCH(QString, footprint);
    QFETCH(QString, package);
    QCOMPARE(footprintPackage(footprint), package);
}

// Only text is parsed here, so no widget application is created.
QTEST_GUILESS_MAIN(ValueTest)
#include "value_test.moc"
