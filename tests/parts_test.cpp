// Reading parts lists: flat and hierarchical KiCad schematics of both instance styles, KiCad's BOM
// CSV and a German CSV, the merged lines and what is left out, and hostile files that must end in
// a message naming the file.
#include "core/parts/bom_csv.h"
#include "core/parts/parts_list.h"
#include "core/parts/sexpr_reader.h"
#include "core/store/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Files to write: name and content.
using SheetFiles = QList<QPair<QString, QByteArray>>;

// The footprint most fixtures use; the byte-array builders take it through toUtf8().
const QString kR0805 = "Resistor_SMD:R_0805_2012Metric";

// A placed symbol; instances is the KiCad 7/8 (instances …) block or empty.
QByteArray symbol(const QByteArray& libId, const QByteArray& uuid, const QByteArray& reference,
                  const QByteArray& value, const QByteArray& footprint,
                  const QByteArray& more = QByteArray()) {
    // Every text is spliced in unescaped, so fixture values must not contain a quote; more goes
    // inside the symbol's list after its properties, for extra properties, (dnp yes) or an
    // instances block.
    return "  (symbol (lib_id \"" + libId +
           "\") (at 10 20 0) (unit 1)\n"
           "    (in_bom yes) (on_board yes) (uuid " +
           uuid +
           ")\n"
           "    (property \"Reference\" \"" +
           reference +
           "\" (at 0 0 0) (effects (font (size 1.27 1.27))))\n"
           "    (property \"Value\" \"" +
           value +
           "\" (at 0 0 0))\n"
           "    (property \"Footprint\" \"" +
           footprint + "\" (at 0 0 0))\n" + more + "  )\n";
}

QByteArray instances(const QByteArray& path, const QByteArray& reference) {
    // One project "board" with one path and unit 1; the path is the sheet path the reference
    // belongs to.
    return "    (instances (project \"board\" (path \"" + path + "\" (reference \"" + reference +
           "\") (unit 1))))\n";
}

QByteArray placedSheet(const QByteArray& uuid, const QByteArray& file) {
    // The sheet's name property repeats its uuid; the name comes before the file and neither
    // carries an id, so a reader going by position finds the file second.
    return "  (sheet (at 0 0) (size 10 10) (uuid " + uuid +
           ")\n"
           "    (property \"Sheetname\" \"" +
           uuid +
           "\" (at 0 0 0))\n"
           "    (property \"Sheetfile\" \"" +
           file + "\" (at 0 0 0)))\n";
}

QByteArray schematic(const QByteArray& version, const QByteArray& uuid, const QByteArray& body) {
    return "(kicad_sch (version " + version + ") (generator eeschema)\n  (uuid " + uuid + ")\n" +
           "  (lib_symbols\n    (symbol \"power:GND\" (power) (in_bom yes) (on_board yes))\n"
           "    (symbol \"Custom:VBAT\" (power) (in_bom yes) (on_board yes)))\n" +
           body + ")\n";
}

struct Folder {
    // Writes a fixture below the temporary folder, creating subfolders such as "sub/" first; any
    // failure aborts the whole run through qFatal rather than leaving a half-written fixture.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            qFatal("cannot write the fixture %s", qPrintable(path));
        }
        return path;
    }
    // Removed with all fixtures when the Folder goes out of scope.
    QTemporaryDir dir;
};

// The lines as "refs|value|footprint|qty", for comparing a whole list at once.
QStringList summary(const PartsList& list) {
    QStringList lines;
    for (const PartsLine& line : list.lines) {
        // arg with three strings fills %1 to %3 at once; the integer quantity needs its own arg
        // call for %4.
        lines.append(QStringLiteral("%1|%2|%3|%4")
                         .arg(line.references.join(u','), line.value, line.footprint)
                         .arg(line.quantity));
    }
    return lines;
}

// Returns the message of the AppError that readPartsList throws, or an empty string when reading
// succeeds, so a failure that does not happen fails the contains checks; other exception types
// pass through.
QString failure(const QString& path) {
    try {
        readPartsList(path);
    } catch (const AppError& error) {
        return error.message();
    }
    return QString();
}

} // namespace

// QTest runs each private slot as one test; a slot ending in _data gives the rows for the slot of
// the same name.
class PartsTest : public QObject {
    Q_OBJECT

private slots:
    void flatKicad6TakesReferencesFromTheRootInstances();
    void kicad8ReadsInstancesUnitsDnpAndPowerFlags();
    void hierarchicalSheetUsedTwiceCountsTwice_data();
    void hierarchicalSheetUsedTwiceCountsTwice();
    void brokenHierarchyNamesTheSheet_data();
    void brokenHierarchyNamesTheSheet();
    void sheetFileFoundWhateverTheLanguage_data();
    void sheetFileFoundWhateverTheLanguage();
    void valuesOfDifferentUnitsStayApart();
    void kicadBomCsvExpandsRangesAndMerges();
    void germanCsvMergesBySameValueAndOrderNumber();
    void csvWithBadQuantityNamesTheLine();
    void referencesAreExpanded_data();
    void referencesAreExpanded();
    void absurdRangeIsRefusedNamingTheLine_data();
    void absurdRangeIsRefusedNamingTheLine();
    void hostileFileEndsWithMessage_data();
    void hostileFileEndsWithMessage();
    void hugeFileIsRefusedUnread();
    void sexprReaderKeepsQuotedTextAndPositions();
};

void PartsTest::flatKicad6TakesReferencesFromTheRootInstances() {
    Folder folder;
    // An extra property on two of the resistors, carried into the line's fields.
    const QByteArray mpn = "    (property \"MPN\" \"RC0805FR-0710KL\" (at 0 0 0))\n";
    // Version 20211123 fixtures put R? on every symbol; the real references come from the root's
    // symbol_instances, matched by "/" plus the symbol's uuid.
    const QString path = folder.write(
        "flat.kicad_sch",
        schematic(
            "20211123", "0000-root",
            symbol("Device:R", "s1", "R?", "10k", kR0805.toUtf8(), mpn) +
                symbol("Device:R", "s2", "R?", "10 kΩ", kR0805.toUtf8(), mpn) +
                symbol("Device:R", "s5", "R?", "10k", kR0805.toUtf8()) +
                symbol("Device:C", "s3", "C?", "100n", "Capacitor_SMD:C_0603_1608Metric") +
                symbol("power:GND", "s4", "#PWR?", "GND", "") +
                "  (symbol_instances\n"
                "    (path \"/s1\" (reference \"R2\") (unit 1) (value \"10k\") (footprint \"" +
                kR0805.toUtf8() +
                "\"))\n"
                "    (path \"/s2\" (reference \"R10\") (unit 1) (value \"10 kΩ\") (footprint \"" +
                kR0805.toUtf8() +
                "\"))\n"
                "    (path \"/s5\" (reference \"R1\") (unit 1) (value \"10k\") (footprint \"" +
                kR0805.toUtf8() +
                "\"))\n"
                "    (path \"/s3\" (reference \"C1\") (unit 1) (value \"100n\") (footprint "
                "\"Capacitor_SMD:C_0603_1608Metric\"))\n"
                "    (path \"/s4\" (reference \"#PWR01\") (unit 1) (value \"GND\") (footprint "
                "\"\")))\n"));
    // 10k and 10 kΩ count as one value with the same MPN, so R2 and R10 share a line that keeps
    // the first text, 10k; lines follow their first symbol, so R1 comes after R2,R10.
    const PartsList list = readPartsList(path);
    QCOMPARE(list.form, PartsListForm::KicadSchematic);
    // The part without an MPN is a line of its own.
    QCOMPARE(summary(list), QStringList({"R2,R10|10k|" + kR0805 + "|2", "R1|10k|" + kR0805 + "|1",
                                         "C1|100n|Capacitor_SMD:C_0603_1608Metric|1"}));
    QCOMPARE(list.lines[0].fields.value("MPN"), "RC0805FR-0710KL");
    // The GND symbol, #PWR01, is counted as a power symbol and makes no line.
    QCOMPARE(list.powerSymbols, 1);
    QCOMPARE(list.excludedParts, 0);
    QCOMPARE(list.note(), "Ausgelassen: 1 Versorgungssymbol(e).");
}

void PartsTest::kicad8ReadsInstancesUnitsDnpAndPowerFlags() {
    Folder folder;
    const QByteArray root = "/0000-root";
    const QByteArray lcsc = "    (property \"LCSC\" \"C7950\" (at 0 0 0))\n";
    // Version 20231120 fixtures carry the references in each symbol's instances block under the
    // root path.
    const QString path = folder.write(
        "board.kicad_sch",
        schematic(
            "20231120", "0000-root",
            symbol("Amplifier:LM358", "u1a", "U?", "LM358", "Package_DIP:DIP-8_W7.62mm",
                   lcsc + instances(root, "U1")) +
                symbol("Amplifier:LM358", "u1b", "U?", "LM358", "Package_DIP:DIP-8_W7.62mm",
                       lcsc + instances(root, "U1")) +
                symbol("Device:R", "r1", "R?", "4k7", kR0805.toUtf8(),
                       "    (dnp yes)\n" + instances(root, "R1")) +
                symbol("Device:R", "r2", "R?", "4,7k", kR0805.toUtf8(), instances(root, "R2")) +
                symbol("TestPoint:TP", "tp", "TP?", "TP", "", instances(root, "TP1"))
                    .replace("(in_bom yes)", "(in_bom no)") +
                symbol("Custom:VBAT", "pw", "PW?", "VBAT", "", instances(root, "PW1"))));
    const PartsList list = readPartsList(path);
    // The two units of U1 make one part, quantity 1; R1 with dnp and the test point with in_bom no
    // are left out, so R2's 4,7k stands alone.
    QCOMPARE(summary(list),
             QStringList({"U1|LM358|Package_DIP:DIP-8_W7.62mm|1", "R2|4,7k|" + kR0805 + "|1"}));
    QCOMPARE(list.lines[0].fields.value("LCSC"), "C7950");
    // VBAT counts through the lib_symbols power flag although its reference PW1 has no '#'.
    QCOMPARE(list.powerSymbols, 1);
    QCOMPARE(list.excludedParts, 2);
    QVERIFY(list.note().contains("2 Bauteil(e)"));
}

void PartsTest::hierarchicalSheetUsedTwiceCountsTwice_data() {
    QTest::addColumn<bool>("kicad6");
    QTest::newRow("KiCad 6 root instances") << true;
    QTest::newRow("KiCad 8 symbol instances") << false;
}

void PartsTest::hierarchicalSheetUsedTwiceCountsTwice() {
    QFETCH(bool, kicad6);
    Folder folder;
    // In the newer form the sub-sheet's symbol lists both placements by full path from the root
    // uuid; the older form leaves it without instances.
    const QByteArray amp =
        kicad6 ? symbol("Device:R", "ar", "R?", "4k7", kR0805.toUtf8())
               : symbol("Device:R", "ar", "R?", "4k7", kR0805.toUtf8(),
                        "    (instances (project \"board\"\n"
                        "      (path \"/0000-root/sa\" (reference \"R1\") (unit 1))\n"
                        "      (path \"/0000-root/sb\" (reference \"R101\") (unit 1))))\n");
    folder.write("sub/amp.kicad_sch", schematic(kicad6 ? "20211123" : "20231120", "0000-amp", amp));
    // The older form keeps both placements' references in the root, by sheet uuid, then symbol
    // uuid.
    const QByteArray rootInstances =
        kicad6 ? "  (symbol_instances\n"
                 "    (path \"/sa/ar\" (reference \"R1\") (unit 1) (value \"4k7\") (footprint \"" +
                     kR0805.toUtf8() +
                     "\"))\n"
                     "    (path \"/sb/ar\" (reference \"R101\") (unit 1) (value \"4k7\") "
                     "(footprint \"" +
                     kR0805.toUtf8() + "\")))\n"
               : QByteArray();
    const QString path = folder.write(
        "root.kicad_sch", schematic(kicad6 ? "20211123" : "20231120", "0000-root",
                                    placedSheet("sa", "sub/amp.kicad_sch") +
                                        placedSheet("sb", "sub/amp.kicad_sch") + rootInstances));
    // One symbol placed through two sheets counts as two parts, R1 and R101, on one line.
    const PartsList list = readPartsList(path);
    QCOMPARE(summary(list), QStringList({"R1,R101|4k7|" + kR0805 + "|2"}));
}

void PartsTest::brokenHierarchyNamesTheSheet_data() {
    QTest::addColumn<SheetFiles>("files");
    QTest::addColumn<QStringList>("expected");
    const QByteArray version = "20231120";
    QTest::newRow("sheet includes itself")
        << SheetFiles{{"root.kicad_sch",
                       schematic(version, "r", placedSheet("s", "root.kicad_sch"))}}
        << QStringList{"root.kicad_sch", "enthält sich selbst"};
    // root → a → b → a: the message names a.kicad_sch, the first file reached a second time.
    QTest::newRow("cycle over two sheets")
        << SheetFiles{{"root.kicad_sch", schematic(version, "r", placedSheet("s", "a.kicad_sch"))},
                      {"a.kicad_sch", schematic(version, "a", placedSheet("t", "b.kicad_sch"))},
                      {"b.kicad_sch", schematic(version, "b", placedSheet("u", "a.kicad_sch"))}}
        << QStringList{"a.kicad_sch", "enthält sich selbst"};
    QTest::newRow("missing sheet file")
        << SheetFiles{{"root.kicad_sch",
                       schematic(version, "r", placedSheet("s", "gone.kicad_sch"))}}
        << QStringList{"„gone.kicad_sch“", "fehlt"};
    QTest::newRow("broken sheet file")
        << SheetFiles{{"root.kicad_sch",
                       schematic(version, "r", placedSheet("s", "bad.kicad_sch"))},
                      {"bad.kicad_sch", "(kicad_sch (version 1)\n  (symbol (lib_id \"x\")\n"}}
        << QStringList{"bad.kicad_sch", "Zeile 2, Spalte 3", "nie geschlossen"};
    QTest::newRow("sheet without a file")
        << SheetFiles{{"root.kicad_sch",
                       schematic(version, "r",
                                 "  (sheet (at 0 0) (size 10 10) (uuid s)\n"
                                 "    (property \"Sheetname\" \"s\" (at 0 0 0)))\n")}}
        << QStringList{"root.kicad_sch", "Zeile 6", "keine Blattdatei"};
    // Each level places the next twice: 2^15 placements, past the limit long before the end.
    SheetFiles doubling;
    // Only 16 files exist, so the refusal shows that the limit counts placed sheets, not distinct
    // files; l15 is an empty leaf.
    for (int level = 0; level < 15; ++level) {
        const QByteArray next = "l" + QByteArray::number(level + 1) + ".kicad_sch";
        const QByteArray name =
            level == 0 ? "root.kicad_sch" : "l" + QByteArray::number(level) + ".kicad_sch";
        doubling.append(
            {QString::fromUtf8(name),
             schematic(version, name, placedSheet("a", next) + placedSheet("b", next))});
    }
    doubling.append({"l15.kicad_sch", schematic(version, "leaf", QByteArray())});
    QTest::newRow("sheets doubling at every level")
        << doubling << QStringList{"mehr als 10000 Blätter"};
}

void PartsTest::brokenHierarchyNamesTheSheet() {
    QFETCH(SheetFiles, files);
    QFETCH(QStringList, expected);
    Folder folder;
    for (const auto& [name, content] : files) {
        folder.write(name, content);
    }
    // Every row starts from root.kicad_sch, and the message must contain each expected fragment.
    const QString message = failure(folder.dir.filePath("root.kicad_sch"));
    for (const QString& part : expected) {
        QVERIFY2(message.contains(part), qPrintable(message));
    }
}

void PartsTest::sheetFileFoundWhateverTheLanguage_data() {
    // Sheet properties are named in other languages, so the file must be found by id or by
    // position, not by the property's name.
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("properties");
    // KiCad 6 and 7 mark the name and the file by their ids, KiCad 8 by their order alone.
    QTest::newRow("KiCad 6, by id")
        << QByteArray("20211123")
        << QByteArray("    (property \"Nom feuille\" \"Ampli\" (id 0) (at 0 0 0))\n"
                      "    (property \"Fichier de feuille\" \"sub/amp.kicad_sch\" (id 1) "
                      "(at 0 0 0))\n"
                      "    (property \"Bemerkung\" \"x\" (id 2) (at 0 0 0))\n");
    // The file property comes first but carries id 1, so the id wins over the position.
    QTest::newRow("KiCad 6, id before order")
        << QByteArray("20211123")
        << QByteArray("    (property \"Fichier de feuille\" \"sub/amp.kicad_sch\" (id 1) "
                      "(at 0 0 0))\n"
                      "    (property \"Nom feuille\" \"Ampli\" (id 0) (at 0 0 0))\n");
    // Without ids the second property is the file; the third is ignored.
    QTest::newRow("KiCad 8, by position")
        << QByteArray("20231120")
        << QByteArray("    (property \"Nom feuille\" \"Ampli\" (at 0 0 0))\n"
                      "    (property \"Fichier de feuille\" \"sub/amp.kicad_sch\" (at 0 0 0))\n"
                      "    (property \"Bemerkung\" \"x\" (at 0 0 0))\n");
}

void PartsTest::sheetFileFoundWhateverTheLanguage() {
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, properties);
    Folder folder;
    folder.write("sub/amp.kicad_sch",
                 schematic(version, "0000-amp",
                           symbol("Device:R", "ar", "R?", "4k7", kR0805.toUtf8(),
                                  instances("/0000-root/sa", "R1"))));
    // Only the older version gets this root mapping of /sa/ar to R1; the newer one relies on the
    // instances block in the sub-sheet.
    const QByteArray kicad6Instances =
        "  (symbol_instances (path \"/sa/ar\" (reference \"R1\") (unit 1)))\n";
    const QString path =
        folder.write("root.kicad_sch",
                     schematic(version, "0000-root",
                               "  (sheet (at 0 0) (size 10 10) (uuid sa)\n" + properties + "  )\n" +
                                   (version == "20211123" ? kicad6Instances : QByteArray())));
    // Each row finds sub/amp.kicad_sch and its single resistor R1.
    QCOMPARE(summary(readPartsList(path)), QStringList({"R1|4k7|" + kR0805 + "|1"}));
}

void PartsTest::valuesOfDifferentUnitsStayApart() {
    Folder folder;
    // A CSV with comma separators and quoted fields; quantities of merged lines add up, 1 + 1 + 1
    // = 3 for the capacitors.
    const QString path = folder.write("units-bom.csv", "\"Refs\",\"Value\",\"Footprint\",\"Qty\"\n"
                                                       "\"C1\",\"22uF\",\"Generic:0805\",\"1\"\n"
                                                       "\"L1,L2\",\"22uH\",\"Generic:0805\",\"2\"\n"
                                                       "\"C2\",\"22u\",\"Generic:0805\",\"1\"\n"
                                                       "\"C3\",\"22 µF\",\"Generic:0805\",\"1\"\n"
                                                       "\"R1\",\"22\",\"Generic:0805\",\"1\"\n"
                                                       "\"R2\",\"22R\",\"Generic:0805\",\"1\"\n");
    // A value without a unit joins the first line whose unit agrees, as sameValue() has it.
    QCOMPARE(summary(readPartsList(path)),
             QStringList({"C1,C2,C3|22uF|Generic:0805|3", "L1,L2|22uH|Generic:0805|2",
                          "R1,R2|22|Generic:0805|2"}));
}

void PartsTest::kicadBomCsvExpandsRangesAndMerges() {
    Folder folder;
    // "R1-R4,R7" expands to five references; R6's 10 kΩ joins them as the same value.
    const QString path = folder.write(
        "board-bom.csv", "\"Refs\",\"Value\",\"Footprint\",\"Qty\",\"DNP\"\n"
                         "\"R1-R4,R7\",\"10k\",\"" +
                             kR0805.toUtf8() +
                             "\",\"5\",\"\"\n"
                             "\"C1, C2\",\"100n\",\"Capacitor_SMD:C_0603_1608Metric\",\"2\",\"\"\n"
                             "\"R5\",\"4,7k\",\"" +
                             kR0805.toUtf8() +
                             "\",\"1\",\"DNP\"\n"
                             "\"R6\",\"10 kΩ\",\"" +
                             kR0805.toUtf8() + "\",\"1\",\"\"\n");
    const PartsList list = readPartsList(path);
    QCOMPARE(list.form, PartsListForm::KicadBomCsv);
    // References are sorted by number, so R6 lands between R4 and R7, giving 5 + 1 = 6; "C1, C2"
    // with its blank still gives two.
    QCOMPARE(summary(list), QStringList({"R1,R2,R3,R4,R6,R7|10k|" + kR0805 + "|6",
                                         "C1,C2|100n|Capacitor_SMD:C_0603_1608Metric|2"}));
    // R5, marked DNP, is left out.
    QCOMPARE(list.excludedParts, 1);
}

void PartsTest::germanCsvMergesBySameValueAndOrderNumber() {
    Folder folder;
    // A semicolon CSV with headers in mixed case; the second row's order number differs only in
    // case and its 4k7 equals 4,7k, so it merges; the blank line is skipped; R4 with another
    // number stays apart.
    const QString path =
        folder.write("liste.csv", "MENGE;Wert;Bauform;Bestellnummer;Referenz;Hersteller\n"
                                  "2;4,7k;0805;RC0805-4K7;R1 R2;Yageo\n"
                                  "1;4k7;0805;rc0805-4k7;R3;Yageo\n"
                                  "\n"
                                  "1;4k7;0805;ANDERE;R4;\n");
    const PartsList list = readPartsList(path);
    QCOMPARE(list.form, PartsListForm::BomCsv);
    // 2 + 1 = 3, and the line keeps the first row's texts.
    QCOMPARE(summary(list), QStringList({"R1,R2,R3|4,7k|0805|3", "R4|4k7|0805|1"}));
    QCOMPARE(list.lines[0].fields.value("Hersteller"), "Yageo");
    QCOMPARE(list.lines[0].fields.value("Bestellnummer"), "RC0805-4K7");
    // Nothing was left out, so there is no note.
    QVERIFY(list.note().isEmpty());
}

void PartsTest::csvWithBadQuantityNamesTheLine() {
    Folder folder;
    const QString path = folder.write("liste.csv", "Referenz;Wert;Menge\nR1;10k;1\nR2;10k;zwei\n");
    const QString message = failure(path);
    QVERIFY2(message.contains("liste.csv") && message.contains("Zeile 3") &&
                 message.contains("„zwei“ ist keine Menge"),
             qPrintable(message));
}

void PartsTest::referencesAreExpanded_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("references");
    QTest::newRow("range") << "R1-R4" << QStringList{"R1", "R2", "R3", "R4"};
    // The end of a short range omits the prefix, which is taken from the start.
    QTest::newRow("short range") << "C9-11" << QStringList{"C9", "C10", "C11"};
    QTest::newRow("separators") << "C1, C2;C3  C4" << QStringList{"C1", "C2", "C3", "C4"};
    // A backwards range or one mixing prefixes is not expanded but kept as one reference.
    QTest::newRow("backwards stays") << "R4-R1" << QStringList{"R4-R1"};
    QTest::newRow("two prefixes stay") << "R1-C3" << QStringList{"R1-C3"};
    // Exactly 10000 references are still allowed, one below the refused R1-R10001.
    QTest::newRow("largest range") << "R1-R10000" << [] {
        QStringList all;
        for (int n = 1; n <= 10'000; ++n) {
            all << "R" + QString::number(n);
        }
        return all;
    }();
    QTest::newRow("empty") << "" << QStringList{};
}

void PartsTest::referencesAreExpanded() {
    QFETCH(QString, field);
    QFETCH(QStringList, references);
    QCOMPARE(expandReferences(field), references);
}

void PartsTest::absurdRangeIsRefusedNamingTheLine_data() {
    QTest::addColumn<QByteArray>("range");
    QTest::newRow("two thousand million") << QByteArray("R1-R2000000000");
    QTest::newRow("one past the limit") << QByteArray("R1-R10001");
    QTest::newRow("short form") << QByteArray("C5-20000");
    // A number beyond 64 bits must be refused with the same message as any other too-large range.
    QTest::newRow("past 64 bits") << QByteArray("R1-R99999999999999999999");
}

void PartsTest::absurdRangeIsRefusedNamingTheLine() {
    QFETCH(QByteArray, range);
    Folder folder;
    const QString path = folder.write("board-bom.csv", "\"Refs\",\"Value\",\"Footprint\",\"Qty\"\n"
                                                       "\"R1-R1000\",\"47k\",\"R_0805\",\"\"\n"
                                                       "\"" +
                                                           range + "\",\"47k\",\"R_0805\",\"\"\n");
    const QString message = failure(path);
    QVERIFY2(message.contains(path) && message.contains("Zeile 3") &&
                 message.contains(QString::fromUtf8(range)) &&
                 message.contains("mehr als 10000 Referenzen"),
             qPrintable(message));
}

void PartsTest::hostileFileEndsWithMessage_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("unclosed parenthesis")
        << QByteArray("(kicad_sch (version 1)\n (symbol (lib_id \"x\")")
        << QStringList{"Zeile 2, Spalte 2", "nie geschlossen"};
    // Characters 1 to 22 open and close the version list, 23 closes kicad_sch, so the ")" at
    // column 24 has no partner.
    QTest::newRow("extra closing parenthesis")
        << QByteArray("(kicad_sch (version 1)))")
        << QStringList{"Zeile 1, Spalte 24", "ohne passende"};
    // The opening quote before Value is character 22.
    QTest::newRow("unfinished string") << QByteArray("(kicad_sch (property \"Value")
                                       << QStringList{"Spalte 22", "Anführungszeichen"};
    // 200000 opening parentheses must end in a message about nesting levels.
    QTest::newRow("deeply nested")
        << QByteArray("(kicad_sch ") + QByteArray(200000, '(') << QStringList{"Ebenen"};
    // The length is given because the literal holds a NUL, at which a plain char pointer ends: 22
    // characters, the NUL and ')' make 24.
    QTest::newRow("NUL in schematic")
        << QByteArray("(kicad_sch (version 1)\0)", 24) << QStringList{"NUL"};
    // 10 + 1 + 3 + 2 = 16 bytes, the last two of them NULs.
    QTest::newRow("NUL in CSV") << QByteArray("Refs,Value\nR1,\0\0", 16) << QStringList{"NUL"};
    // A well-formed S-expression with another head is neither a schematic nor a CSV.
    QTest::newRow("another S-expression")
        << QByteArray("(kicad_pcb (version 1))") << QStringList{"weder ein KiCad-Schaltplan"};
    QTest::newRow("binary junk") << QByteArray("\x89PNG\r\n\x1a\n\x01\x02\x03")
                                 << QStringList{"weder ein KiCad-Schaltplan"};
    QTest::newRow("empty file") << QByteArray() << QStringList{"leer"};
    QTest::newRow("open quote in CSV")
        << QByteArray("Refs,Value\n\"R1,10k\n") << QStringList{"Zeile 2"};
}

void PartsTest::hostileFileEndsWithMessage() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    Folder folder;
    // Every row uses the .kicad_sch name, CSV content included, so the form must be told from the
    // content.
    const QString path = folder.write("hostile.kicad_sch", content);
    const QString message = failure(path);
    // The message must name the file it failed on.
    QVERIFY2(message.contains(path), qPrintable(message));
    for (const QString& part : expected) {
        QVERIFY2(message.contains(part), qPrintable(message));
    }
}

void PartsTest::hugeFileIsRefusedUnread() {
    Folder folder;
    const QString path = folder.write("huge.kicad_sch", "(kicad_sch");
    QFile file(path);
    // resize extends the file without writing its data, so the test stays quick; the reader must
    // refuse it by size alone.
    QVERIFY(file.resize(65LL * 1024 * 1024)); // sparse: no time spent writing it
    const QString message = failure(path);
    QVERIFY2(message.contains(path) && message.contains("zu groß"), qPrintable(message));
}

void PartsTest::sexprReaderKeepsQuotedTextAndPositions() {
    // The escaped quotes and the parentheses inside the string stay part of one atom.
    const SexprNode root = readSexpr("(a\n  (property \"Wert \\\"x\\\" (1)\" b) c)", "t");
    QCOMPARE(root.head(), "a");
    const SexprNode* property = root.child(u"property");
    QVERIFY(property != nullptr);
    // atom(1) is the first element after the head, with the backslash escapes removed.
    QCOMPARE(property->atom(1), "Wert \"x\" (1)");
    QVERIFY(property->children[1].quoted);
    QCOMPARE(property->atom(2), "b");
    QCOMPARE(property->line, 2);
    QCOMPARE(property->column, 3);
    QCOMPARE(root.atom(2), "c");
    // atom(1) of root is the property list, which is not an atom, so it reads empty while atom(2)
    // is c.
    QVERIFY(root.atom(1).isEmpty()); // a list, not an atom
    SexprLimits tight;
    tight.maxTokens = 3;
    // "(a b c d)" holds four atoms, past a limit of three tokens, so reading throws AppError.
    QVERIFY_THROWS_EXCEPTION(AppError, readSexpr("(a b c d)", "t", tight));
}

// No widgets are needed here, so QTEST_GUILESS_MAIN with a QCoreApplication is enough.
QTEST_GUILESS_MAIN(PartsTest)
#include "parts_test.moc"
