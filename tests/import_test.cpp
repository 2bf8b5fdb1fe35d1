// The CSV import core: splitting lines, reading files of either encoding, the assignable
// columns, and the import run on a real database (groups, NULLs, errors, batches, progress).
#include "core/catalog/catalog.h"
#include "core/catalog/group_path.h"
#include "core/catalog/journal.h"
#include "core/catalog/prices.h"
#include "core/catalog/read_files.h"
#include "core/catalog/stock_booking.h"
#include "core/catalog/undo.h"
#include "core/import/csv_import.h"
#include "core/import/csv_preview.h"
#include "core/import/import_targets.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"
#include "core/text/csv_line.h"
#include "core/text/text_file.h"
#include "tests/support/fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// A temporary database, open through the program's connection.
struct ImportFixture {
    // Creates the database first, running the optional SQL with it (the tests use this for
    // triggers and seed rows), and only then opens the program's connection on it, so that
    // connection starts with those triggers and rows in place.
    explicit ImportFixture(const QString& sql = QString()) {
        folder.createDatabase(sql);
        folder.openDatabase(db);
    }
    // Counts through the folder rather than through db. The tests rely on this to see only rows
    // another connection can see, that is, committed ones.
    qlonglong count() const {
        return folder.scalar(QStringLiteral("SELECT count(*) FROM artikel")).toLongLong();
    }
    // Declared before db and catalog, so the folder exists before the connection opens on it.
    ProgramFolder folder;
    Database db;
    // Built from db, which is declared just above. Member order is what makes db exist before the
    // Catalog is constructed.
    Catalog catalog{db};
};

// Keeps every percent the import reports. It also lets a test run code at two points of the run:
// as each line starts, and in each pause between batches.
class RecordingProgress : public ImportProgress {
public:
    // The hook runs before the percent is appended, so it gets the zero-based index of the line
    // about to start. For the third line, two percents are already stored and onLine(2) is called.
    void lineStarting(int percent) override {
        if (onLine) {
            onLine(int(percents.size()));
        }
        percents << percent;
    }
    // Passes on how many lines have started. A call with 0 comes before any line, and the tests
    // that write here skip that case.
    void betweenBatches() override {
        if (onBetween) {
            onBetween(int(percents.size()));
        }
    }
    QList<int> percents;
    // Told the zero-based index of the line that is starting.
    std::function<void(int index)> onLine;
    // Told the number of lines started so far.
    std::function<void(int started)> onBetween;
};

// Runs an import through a fresh Catalog on the given connection, with a progress object nobody
// reads. The defaults are main group "Bauteile" and the ';' delimiter.
void import(Database& db, const QStringList& lines, const QStringList& mapping,
            const QString& mainGroup = QStringLiteral("Bauteile"), QChar delimiter = u';') {
    RecordingProgress progress;
    Catalog catalog(db);
    runImport(catalog, lines, ImportSettings{delimiter, mapping, mainGroup}, progress);
}

// Another copy of the program on the fixture's database, with its journal as the program opens it.
struct OtherCopy {
    // Opens a second connection on the same database and opens a journal under its own workstation
    // name. Readings and undo steps can then tell the two copies apart.
    explicit OtherCopy(const ProgramFolder& folder, const QString& workstation) {
        folder.openDatabase(db);
        openJournal(db, workstation);
    }
    Database db;
    // Built from db, which is declared just above, as in the fixture.
    Catalog catalog{db};
};

// The rows in insertion order, values joined by '|', NULL written as "NULL".
QStringList rows(const Database& db,
                 const QString& columns = QStringLiteral(
                     "gruppe0, gruppe1, name, beschreibung, bestand, minimum, datenblatt")) {
    // Writes NULL as the word "NULL" and empty text as nothing. "B||R1||NULL" therefore means an
    // empty gruppe1, an empty beschreibung and a NULL bestand.
    QStringList result;
    for (const QVariantList& row :
         db.select(QStringLiteral("SELECT %1 FROM artikel ORDER BY id").arg(columns)).rows) {
        QStringList values;
        for (const QVariant& value : row) {
            values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        result << values.join(u'|');
    }
    return result;
}

// Maps the first three fields of a line to name, beschreibung and bestand. Any further field is
// not assigned.
const QStringList kNameDescriptionStock{"name", "beschreibung", "bestand"};

// The price breaks as name|slot|from quantity|unit price|currency, by article and slot.
QStringList joinedPrices(const Database& db) {
    // Writes NULL as empty text here, unlike rows(). The price columns compared by the tests are
    // always filled.
    QStringList prices;
    // Sorts by article id, then slot, then quantity, so the expected lists follow import order and
    // each article's slots rise.
    for (const QVariantList& row :
         db.select("SELECT a.name, p.slot, p.from_quantity, p.unit_price, p.currency FROM "
                   "price_breaks p JOIN artikel a ON a.id = p.article_id ORDER BY a.id, p.slot, "
                   "p.from_quantity")
             .rows) {
        QStringList values;
        for (const QVariant& value : row) {
            values << value.toString();
        }
        prices << values.join(u'|');
    }
    return prices;
}

} // namespace

class ImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void splitsLines_data();
    void splitsLines();
    void readsLinesInEitherEncoding_data();
    void readsLinesInEitherEncoding();
    void readsNulBytesAndVeryLongLines();
    void unreadableFileThrowsFileErrorNamingIt_data();
    void unreadableFileThrowsFileErrorNamingIt();
    void previewShowsTheFieldsTheImportTakes();
    void digestChangesWithEveryByte();
    void targetsAreArticleColumnsOutsideThePath();
    void recognisesOnlyExactTargets_data();
    void recognisesOnlyExactTargets();

    void importsAFileEndToEnd();
    void importsLines_data();
    void importsLines();
    void everyTargetFillsItsOwnColumn();
    void importingTwiceInsertsTwice();
    void failingLineImportsNothingAndNamesTheLine_data();
    void failingLineImportsNothingAndNamesTheLine();
    void importsPricesAsTheBreakFromOne_data();
    void importsPricesAsTheBreakFromOne();
    void undoOfAnImportTakesItsPricesAlong();
    void priceColumnNeedsThePriceTables();
    void refusesWhatTheTreeCouldNeverShow_data();
    void refusesWhatTheTreeCouldNeverShow();
    void refusesWhenNoFilledColumnIsAssigned_data();
    void refusesWhenNoFilledColumnIsAssigned();
    void reportsProgressBeforeEachLine_data();
    void reportsProgressBeforeEachLine();
    void commitsInBatchesOfRows();
    void commitsAfterAQuarterSecond();
    void splitsQuotedFields_data();
    void splitsQuotedFields();
    void joinsLinesOfAQuotedField_data();
    void joinsLinesOfAQuotedField();
    void openQuoteAtTheEndNamesItsLine();
    void writesBetweenBatchesAreCommittedOnTheirOwn_data();
    void writesBetweenBatchesAreCommittedOnTheirOwn();
    void secondCopyImportingTheSameFileMeanwhileIsRefused();
    void linesDigestIgnoresLineEndsAndEncoding();
};

void ImportTest::initTestCase() {
    // initTestCase runs once before every other test slot, so what this macro decides applies to
    // the whole class.
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void ImportTest::splitsLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QStringList>("fields");
    // A final delimiter yields a trailing empty field: "a;b;c;" splits into four fields.
    QTest::newRow("final delimiter") << "a;b;c;" << QChar(u';') << QStringList{"a", "b", "c", ""};
    QTest::newRow("no final delimiter") << "a;b;c" << QChar(u';') << QStringList{"a", "b", "c"};
    // A subgroup line keeps its empty fields, so it splits into the same number of fields as it
    // has delimiters plus one.
    QTest::newRow("subgroup line") << "Dioden;;" << QChar(u';') << QStringList{"Dioden", "", ""};
    QTest::newRow("only delimiters") << ";;" << QChar(u';') << QStringList{"", "", ""};
    // An empty line gives one empty field, not an empty list.
    QTest::newRow("empty line") << "" << QChar(u';') << QStringList{""};
    // A doubled quote inside a quoted field becomes one quote, and the surrounding quotes are
    // dropped.
    QTest::newRow("quoted fields")
        << "\"R1\";\"a \"\"b\"\"\";" << QChar(u';') << QStringList{"R1", "a \"b\"", ""};
    QTest::newRow("quotes group") << "\"x;y\";z" << QChar(u';') << QStringList{"x;y", "z"};
    // With ',' as the delimiter, ';' is ordinary text and stays inside the field.
    QTest::newRow("other delimiter") << "a;b,c," << QChar(u',') << QStringList{"a;b", "c", ""};
    QTest::newRow("tab") << "a\tb c\t" << QChar(u'\t') << QStringList{"a", "b c", ""};
}

void ImportTest::splitsLines() {
    QFETCH(QString, line);
    QFETCH(QChar, delimiter);
    QFETCH(QStringList, fields);
    QCOMPARE(SplitCsvLine(line, delimiter), fields);
}

void ImportTest::readsLinesInEitherEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // Each encoding row below must decode to these same two lines. The CR LF between them is no
    // part of either line.
    const QStringList umlauts{"Widerstände;Größe;", "µ€"};
    QTest::newRow("windows-1252") << QByteArray("Widerst\xe4nde;Gr\xf6\xdf"
                                                "e;\r\n\xb5\x80")
                                  << umlauts;
    QTest::newRow("utf-8") << QByteArray("Widerst\xc3\xa4nde;Gr\xc3\xb6\xc3\x9f"
                                         "e;\r\n"
                                         "\xc2\xb5\xe2\x82\xac")
                           << umlauts;
    QTest::newRow("utf-8 with bom") << QByteArray("\xef\xbb\xbfWiderst\xc3\xa4nde;"
                                                  "Gr\xc3\xb6\xc3\x9f"
                                                  "e;\r\n\xc2\xb5\xe2\x82\xac")
                                    << umlauts;
    // The byte-order mark is removed even when the rest of the file is plain ASCII.
    QTest::newRow("bom dropped from ascii") << QByteArray("\xef\xbb\xbf"
                                                          "abc")
                                            << QStringList{"abc"};
    QTest::newRow("ascii") << QByteArray("R1;10k;\n") << QStringList{"R1;10k;"};
    // Four-byte sequences are valid UTF-8 up to U+10FFFF, as the expected string shows.
    QTest::newRow("four-byte utf-8") << QByteArray("\xf0\x9f\x94\x8c;\xf4\x8f\xbf\xbf")
                                     << QStringList{QString::fromUcs4(U"\U0001F50C;\U0010FFFF")};
    // One bad sequence makes the whole file Windows-1252, valid sequences included.
    QTest::newRow("invalid utf-8 falls back") << QByteArray("\xc3\xa4 \xfc") << QStringList{"Ã¤ ü"};
    // An overlong form counts as a bad sequence. The expected text shows the whole file, including
    // the valid first character, read byte by byte as Windows-1252.
    QTest::newRow("overlong") << QByteArray("\xc3\xa4\xc0\xaf") << QStringList{"Ã¤À¯"};
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << QStringList{"à€¯"};
    // Encoded surrogates and code points above U+10FFFF are bad sequences too, and so is a
    // sequence cut short at the end of the file or before an ASCII byte.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QStringList{"í\u00a0€"};
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QStringList{"ô\u0090€€"};
    QTest::newRow("truncated at the end") << QByteArray("\xc3\xa4\xe2\x82") << QStringList{"Ã¤â‚"};
    QTest::newRow("truncated before ascii") << QByteArray("\xe2\x82x") << QStringList{"â‚x"};
    // A continuation byte with no lead byte is enough to read the whole file as Windows-1252.
    QTest::newRow("lone continuation") << QByteArray("\x80") << QStringList{"€"};
    // LF, CR LF and a lone CR each end one line, and they can be mixed in one file.
    QTest::newRow("lf") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("cr lf") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("lone cr") << QByteArray("a\rb") << QStringList{"a", "b"};
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    // LF followed by CR is two breaks, not one, so an empty line lies between "a" and "b". CR CR
    // LF likewise gives one empty line.
    QTest::newRow("lf then cr is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("cr cr lf is two breaks") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    // A break at the very end adds no empty line. A second break does, so "a\n\n" gives "a" and
    // "".
    QTest::newRow("final lf") << QByteArray("a\n") << QStringList{"a"};
    QTest::newRow("final cr lf") << QByteArray("a\r\n") << QStringList{"a"};
    QTest::newRow("final cr") << QByteArray("a\r") << QStringList{"a"};
    QTest::newRow("empty last line kept") << QByteArray("a\n\n") << QStringList{"a", ""};
    QTest::newRow("only a break") << QByteArray("\r\n") << QStringList{""};
    // An empty file has no lines at all, unlike an empty line, which SplitCsvLine turns into one
    // field.
    QTest::newRow("empty file") << QByteArray("") << QStringList{};
}

void ImportTest::readsLinesInEitherEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    ProgramFolder folder;
    // The bytes go through a real file, so the test covers reading from disk as well as decoding.
    folder.writeFile(QStringLiteral("teile.csv"), bytes);
    QCOMPARE(readTextLines(folder.file(QStringLiteral("teile.csv"))), lines);
}

void ImportTest::readsNulBytesAndVeryLongLines() {
    ProgramFolder folder;
    // A single 10 MiB line with a NUL byte at index 5. The NUL must neither end the line nor cut
    // the text.
    QByteArray bytes(10 * 1024 * 1024, 'x');
    bytes[5] = '\0';
    // Appended with an explicit length of 5, because a C string would stop at the embedded NUL.
    bytes.append("\n\xc3\xa4\0z", 5);
    folder.writeFile(QStringLiteral("lang.csv"), bytes);
    const QStringList lines = readTextLines(folder.file(QStringLiteral("lang.csv")));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).size(), 10 * 1024 * 1024);
    QCOMPARE(lines.at(0).at(5), QChar(u'\0'));
    // The whole file is valid UTF-8, so the second line decodes to three characters. The length is
    // given explicitly because of the NUL.
    QCOMPARE(lines.at(1), QString::fromUtf16(u"ä\0z", 3));
}

void ImportTest::unreadableFileThrowsFileErrorNamingIt_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("no permission") << "no permission";
}

void ImportTest::unreadableFileThrowsFileErrorNamingIt() {
    QFETCH(QString, kind);
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("teile.csv"));
    if (kind == "folder") {
        // A directory where the file should be, so opening it for reading fails.
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "no permission") {
        folder.writeFile(QStringLiteral("teile.csv"), "a;b;\n");
        // Leaves the owner only the write permission, so reading should fail.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // Some users can read the file anyway, for example one running with full rights. The row
        // is then skipped rather than failed.
        if (QFile file(path); file.open(QIODevice::ReadOnly)) {
            QSKIP("permissions do not apply to this user");
        }
    }
    try {
        readTextLines(path);
        // Reached only if nothing was thrown. Exceptions other than FileError are not caught and
        // fail the test themselves.
        QFAIL("read");
    } catch (const FileError& error) {
        // The message must quote the full path between German quotation marks.
        QVERIFY2(error.message().contains(QStringLiteral("„%1“").arg(path)),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains("kann nicht gelesen werden"),
                 qPrintable(error.message()));
    }
}

void ImportTest::previewShowsTheFieldsTheImportTakes() {
    // A preview with no records still reports one column.
    QCOMPARE(CsvPreview().columnCount(), 1);
    const QStringList records{
        "R 1k;Metall;10;",
        // Subgroup lines, lines without the delimiter and empty lines are not shown; nor are
        // lines whose later fields are empty quotes.
        "Widerstände;;;",
        "kein Trennzeichen",
        "",
        "\"Gruppe; mit Semikolon\";\"\";",
        // Quoted fields come out as the import splits them, also when only a doubled quote or
        // text after the closing quote fills them.
        "\"R 1k\";\"Metall; 1%\";\"\"\"\";\"\"x;",
        // The count follows the line shown last; the last field is never shown, as never
        // imported.
        "C 1n;X7R;",
    };
    const CsvPreview preview(records, u';');
    // The records are kept unchanged, skipped lines included. Only rows and fields are filtered.
    QCOMPARE(preview.records(), records);
    // Traced: "C 1n;X7R;" splits into "C 1n", "X7R" and "", and the last field is dropped, so two
    // columns. The four fields of the row before it do not count.
    QCOMPARE(preview.columnCount(), 2);
    // Only the two "R 1k" lines and the "C 1n" line are shown. The other four records are skipped.
    QCOMPARE(preview.rowCount(), 3);
    QCOMPARE(preview.fields(0), (QStringList{"R 1k", "Metall", "10"}));
    // Traced: a field of four quotes holds one doubled quote and becomes one quote, and a field of
    // two quotes followed by x becomes "x".
    QCOMPARE(preview.fields(1), (QStringList{"R 1k", "Metall; 1%", "\"", "x"}));
    QCOMPARE(preview.fields(2), (QStringList{"C 1n", "X7R"}));
    // Cells are asked for row by row and also out of order.
    QCOMPARE(preview.field(1, 1), QStringLiteral("Metall; 1%"));
    QCOMPARE(preview.field(0, 2), QStringLiteral("10"));
    QCOMPARE(preview.field(1, 3), QStringLiteral("x"));
    // Asking for a column beyond a row's fields returns an empty string instead of failing.
    QCOMPARE(preview.field(2, 5), QString());
}

// This digest covers the raw bytes. Unlike linesDigest, it changes with the line endings and with
// an extra empty line.
void ImportTest::digestChangesWithEveryByte() {
    const QByteArray digest = contentDigest("a;b;\r\nc;d;\r\n");
    QCOMPARE(contentDigest("a;b;\r\nc;d;\r\n"), digest);
    QVERIFY(contentDigest("a;b;c;d;\r\n") != digest);
    QVERIFY(contentDigest("a;b;\nc;d;\n") != digest);
    QVERIFY(contentDigest("a;b;\r\nc;d;\r\n\r\n") != digest);
    QVERIFY(contentDigest("a;b;\r\nc;e;\r\n") != digest);
}

void ImportTest::targetsAreArticleColumnsOutsideThePath() {
    // Column names go into the INSERT unquoted; every target must be a real column, and the
    // import's own columns (gruppe0, gruppe1) and the key must not be assignable.
    QCOMPARE(ImportTargets.size(), 13u);
    for (const char* target : ImportTargets) {
        // Compares by content through string_view, not by pointer, so equal names in different
        // arrays still match.
        QVERIFY2(std::find_if(kArticleColumns.begin(), kArticleColumns.end(),
                              [&](const char* column) {
                                  return std::string_view(column) == target;
                              }) != kArticleColumns.end(),
                 target);
        // Each target must also be accepted when given as a Latin-1 QString, the form the mapping
        // uses.
        QVERIFY(isImportTarget(QString::fromLatin1(target)));
    }
}

void ImportTest::recognisesOnlyExactTargets_data() {
    QTest::addColumn<QString>("entry");
    // The marker for an unassigned column is no target.
    QTest::newRow("unassigned") << QString::fromUtf16(kUnassigned);
    QTest::newRow("main group") << "gruppe0";
    QTest::newRow("subgroup") << "gruppe1";
    QTest::newRow("key") << "id";
    // datenblatt is an article column but no import target. The importsLines rows show a field
    // mapped to it being left NULL.
    QTest::newRow("datasheet") << "datenblatt";
    // Matching is exact: a different case, surrounding blanks or an empty entry all fail.
    QTest::newRow("other case") << "Name";
    QTest::newRow("blank around") << " name";
    QTest::newRow("empty") << "";
    QTest::newRow("sql") << "name) VALUES (1); DROP TABLE artikel; --";
}

void ImportTest::recognisesOnlyExactTargets() {
    QFETCH(QString, entry);
    QVERIFY(!isImportTarget(entry));
}

void ImportTest::importsAFileEndToEnd() {
    ImportFixture fixture;
    // Windows-1252 bytes with CR LF line endings. The first line is a subgroup line, and the two
    // lines after it are articles.
    fixture.folder.writeFile(QStringLiteral("teile.csv"),
                             "Widerst\xe4nde;;\r\nR1;10k;100;\r\nR2;4k7;50;\r\n");
    const QStringList lines = readTextLines(fixture.folder.file(QStringLiteral("teile.csv")));
    import(fixture.db, lines, kNameDescriptionStock);
    // After this call the query below expects gruppe2 to gruppe5 to hold '-' and gruppe6 to be
    // NULL for both articles.
    FixMissingTerminators(fixture.db);

    // An alias, so the checks below read through the folder rather than through the import's
    // connection.
    const ProgramFolder& other = fixture.folder;
    QCOMPARE(fixture.count(), 2);
    // The file's encoding is decoded ("Widerstände"), beschreibung keeps "10k" as text, and the
    // columns no field reaches stay NULL.
    QCOMPARE(rows(fixture.db), (QStringList{"Bauteile|Widerstände|R1|10k|100|NULL|NULL",
                                            "Bauteile|Widerstände|R2|4k7|50|NULL|NULL"}));
    QCOMPARE(other.scalar("SELECT count(*) FROM artikel WHERE gruppe0 = 'Bauteile' AND "
                          "gruppe1 = 'Widerstände' AND gruppe2 = '-' AND gruppe3 = '-' AND "
                          "gruppe4 = '-' AND gruppe5 = '-' AND gruppe6 IS NULL"),
             QVariant(2LL));
    // Stored as numbers, not as the file's text.
    if (testOnServer()) {
        // The server reports PostgreSQL type names through pg_typeof, joined by joinedValues.
        // SQLite reports typeof per row through group_concat.
        QCOMPARE(
            other.scalar("SELECT " + joinedValues("pg_typeof(bestand)", ",") + " FROM artikel"),
            QVariant("bigint,bigint"));
    } else {
        QCOMPARE(other.scalar("SELECT group_concat(typeof(bestand)) FROM artikel"),
                 QVariant("integer,integer"));
    }
}

void ImportTest::importsLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("mapping");
    QTest::addColumn<QString>("mainGroup");
    QTest::addColumn<QChar>("delimiter");
    // gruppe0|gruppe1|name|beschreibung|bestand|minimum|datenblatt
    QTest::addColumn<QStringList>("expected");
    // The marker that leaves a column unassigned, as the mapping receives it.
    const QString leer = QString::fromUtf16(kUnassigned);
    const QChar semicolon(u';');

    // Articles before any subgroup line get an empty subgroup, not NULL.
    QTest::newRow("rows before the first subgroup")
        << QStringList{"R1;a;1;", "Sub;;", "R2;b;2;"} << kNameDescriptionStock << "Bauteile"
        << semicolon << QStringList{"Bauteile||R1|a|1|NULL|NULL", "Bauteile|Sub|R2|b|2|NULL|NULL"};
    // The subgroup comes from the first field alone. ";Neu;" leaves R2 with an empty subgroup, and
    // ";;Y" replaces "X" with an empty one for R3.
    QTest::newRow("subgroup named by the first field")
        << QStringList{"Alt;;", "R1;a;1;", ";Neu;", "R2;b;2;", "X;;", ";;Y", "R3;c;3;"}
        << kNameDescriptionStock << "B" << semicolon
        << QStringList{"B|Alt|R1|a|1|NULL|NULL", "B||R2|b|2|NULL|NULL", "B||R3|c|3|NULL|NULL"};
    // Empty lines, lines of delimiters only and lines without a delimiter are skipped, and "Sub"
    // still applies to R1.
    QTest::newRow("skipped lines keep the subgroup")
        << QStringList{"Sub;;", "", ";;", "Kopfzeile", "R1;a;1;"} << kNameDescriptionStock << "B"
        << semicolon << QStringList{"B|Sub|R1|a|1|NULL|NULL"};
    // The last field of a line is never imported. "R1;a" fills only name, and in "R2;b;7" the 7 is
    // dropped, so bestand stays NULL.
    QTest::newRow("short line leaves columns null")
        << QStringList{"R1;a", "R2;b;7"} << kNameDescriptionStock << "B" << semicolon
        << QStringList{"B||R1|NULL|NULL|NULL|NULL", "B||R2|b|NULL|NULL|NULL"};
    // An empty text field is stored as empty text, not NULL. The third field, "x", goes nowhere
    // because its column is unassigned.
    QTest::newRow("empty field stored as empty text")
        << QStringList{"R1;;x;"} << QStringList{"name", "beschreibung", leer} << "B" << semicolon
        << QStringList{"B||R1||NULL|NULL|NULL"};
    QTest::newRow("fields beyond the mapping ignored")
        << QStringList{"R1;a;5;6;7;"} << QStringList{"name"} << "B" << semicolon
        << QStringList{"B||R1|NULL|NULL|NULL|NULL"};
    // datenblatt, gruppe1 and the SQL text are all ignored entries. "d.pdf" is dropped and
    // datenblatt stays NULL.
    QTest::newRow("unassigned and unknown entries ignored")
        << QStringList{"d.pdf;R1;x;y;z;"}
        << QStringList{"datenblatt", "name", leer, "gruppe1", "name) VALUES (1); --"} << "B"
        << semicolon << QStringList{"B||R1|NULL|NULL|NULL|NULL"};
    // "a;b;c" with name assigned twice stores "b". The "c" is the last field and is never read.
    QTest::newRow("target assigned twice takes the later column")
        << QStringList{"a;b;c"} << QStringList{"name", "name"} << "B" << semicolon
        << QStringList{"B||b|NULL|NULL|NULL|NULL"};
    // Empty and blank counts become NULL, as in R1 and in R2's " ". A written "0" stays 0.
    QTest::newRow("empty counts stored as NULL, as spreadsheets write empty cells")
        << QStringList{"R1;a;;;", "R2;b; ;4;", "R3;c;0;;"}
        << QStringList{"name", "beschreibung", "bestand", "minimum"} << "B" << semicolon
        << QStringList{"B||R1|a|NULL|NULL|NULL", "B||R2|b|NULL|4|NULL", "B||R3|c|0|NULL|NULL"};
    // Counts are trimmed and may carry a sign or a hex prefix. " 7 " gives 7, "0x10" gives 16,
    // "+3" gives 3 and "$ff" gives 255.
    QTest::newRow("integer forms")
        << QStringList{"R1; 7 ;0x10;", "R2;+3;$ff;"} << QStringList{"name", "bestand", "minimum"}
        << "B" << semicolon << QStringList{"B||R1|NULL|7|16|NULL", "B||R2|NULL|3|255|NULL"};
    // A tab delimiter lets the semicolons of the SQL reach the fields.
    QTest::newRow("hostile text stored literally")
        << QStringList{"x'); DROP TABLE artikel; --\t100% _\\?\"\t", "%\t_\t"}
        << QStringList{"name", "beschreibung"} << "'; DELETE FROM artikel; --" << QChar(u'\t')
        << QStringList{"'; DELETE FROM artikel; --||x'); DROP TABLE artikel; --|100% _\\?\"|NULL|"
                       "NULL|NULL",
                       "'; DELETE FROM artikel; --||%|_|NULL|NULL|NULL"};
    // With the tab as delimiter, "a;b" stays one field.
    QTest::newRow("tab delimiter")
        << QStringList{"Sub\t\t", "R1\ta;b\t3\t"} << kNameDescriptionStock << "B" << QChar(u'\t')
        << QStringList{"B|Sub|R1|a;b|3|NULL|NULL"};
}

void ImportTest::importsLines() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, mapping);
    QFETCH(QString, mainGroup);
    QFETCH(QChar, delimiter);
    QFETCH(QStringList, expected);
    ImportFixture fixture;
    import(fixture.db, lines, mapping, mainGroup, delimiter);
    QCOMPARE(rows(fixture.db), expected);
}

void ImportTest::everyTargetFillsItsOwnColumn() {
    ImportFixture fixture;
    // Assigned in reverse order, so that a column taken by position instead of by name shows.
    QStringList mapping;
    QStringList fields;
    // Walks the targets from last to first, so each column's field position differs from its place
    // in ImportTargets.
    for (auto target = ImportTargets.rbegin(); target != ImportTargets.rend(); ++target) {
        const QString name = QLatin1StringView(*target);
        mapping << name;
        // The two count columns need numbers. They get their 1-based position in the mapping, and
        // the other columns get "v-" plus their name.
        const bool integer = name == "bestand" || name == "minimum";
        fields << (integer ? QString::number(mapping.size()) : "v-" + name);
    }
    import(fixture.db, {fields.join(u';') + u';'}, mapping);

    QStringList columns{"gruppe0", "gruppe1"};
    // No subgroup line precedes the article, so gruppe1 is empty text.
    QStringList expected{"Bauteile", ""};
    for (const char* target : ImportTargets) {
        const QString name = QLatin1StringView(target);
        columns << name;
        // The value expected in each column is the field at the position where its name was
        // mapped.
        expected << fields.at(mapping.indexOf(name));
    }
    columns << "gruppe6"
            << "datenblatt";
    expected << "NULL"
             << "NULL";
    QCOMPARE(rows(fixture.db, columns.join(u',')), QStringList{expected.join(u'|')});
}

void ImportTest::importingTwiceInsertsTwice() {
    ImportFixture fixture;
    const QStringList lines{"Sub;;", "R1;a;1;"};
    import(fixture.db, lines, kNameDescriptionStock);
    import(fixture.db, lines, kNameDescriptionStock);
    // Nothing compares a line with rows already present: the same lines give two identical rows.
    QCOMPARE(rows(fixture.db),
             (QStringList{"Bauteile|Sub|R1|a|1|NULL|NULL", "Bauteile|Sub|R1|a|1|NULL|NULL"}));
}

void ImportTest::failingLineImportsNothingAndNamesTheLine_data() {
    QTest::addColumn<QString>("badLine");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("committedBefore");
    QTest::addColumn<QString>("message");
    // Every refusal ends with this note, so the test also checks that nothing was kept.
    const QString nothing = QStringLiteral(". Es wurde nichts importiert.");
    QTest::newRow("not a number") << "R3;c;x;" << false << false
                                  << "Zeile 4, Bestand: 'x' is not a valid integer value" + nothing;
    // Here a batch was committed before the failure, and it must be undone as well.
    QTest::newRow("not a number, after a commit")
        << "R3;c;sechs;" << false << true
        << "Zeile 4, Bestand: 'sechs' is not a valid integer value" + nothing;
    QTest::newRow("blanks around no number")
        << "R3;c; - ;" << false << false
        << "Zeile 4, Bestand: ' - ' is not a valid integer value" + nothing;
    // 2147483648 is one past the largest signed 32-bit value, so it is refused like text.
    QTest::newRow("beyond 32 bits")
        << "R3;c;2147483648;" << false << true
        << "Zeile 4, Bestand: '2147483648' is not a valid integer value" + nothing;
    // "%1%2" must appear literally in the message, not be filled in as placeholders.
    QTest::newRow("placeholders in the text")
        << "R3;c;%1%2;" << false << false
        << "Zeile 4, Bestand: '%1%2' is not a valid integer value" + nothing;
    const QString priceRefused = QStringLiteral(
        "; erlaubt sind Beträge ab 0 wie 1,23, 1.234,56 € oder EUR 1.23. Es wurde nichts "
        "importiert.");
    QTest::newRow("not a price") << "R3;c;3;ab;" << false << false
                                 << "Zeile 4, Preis: „ab“ ist kein Betrag" + priceRefused;
    QTest::newRow("negative price, after a commit")
        << "R3;c;3;-1,50 €;" << false << true
        << "Zeile 4, Preis: „-1,50 €“ ist kein Betrag" + priceRefused;
    // Prices are kept in millionths, so a ten-millionth cannot be stored and is refused.
    QTest::newRow("price finer than a millionth")
        << "R3;c;3;0,0000001;" << false << false
        << "Zeile 4, Preis: „0,0000001“ ist kein Betrag" + priceRefused;
    // A name of "boom" makes the trigger below refuse the insert. That failure must come out as
    // DatabaseError.
    QTest::newRow("refused by the database")
        << "boom;c;3;" << true << false
        << "Zeile 4: Die Datenbank hat die Anweisung abgelehnt (SQLite: boom refused)" + nothing;
    QTest::newRow("refused by the database, after a commit")
        << "boom;c;3;" << true << true
        << "Zeile 4: Die Datenbank hat die Anweisung abgelehnt (SQLite: boom refused)" + nothing;
}

void ImportTest::failingLineImportsNothingAndNamesTheLine() {
    QFETCH(QString, badLine);
    QFETCH(bool, refused);
    QFETCH(bool, committedBefore);
    QFETCH(QString, message);
    const bool server = testOnServer();
    // The same trigger on both backends: inserting an article named 'boom' raises the error "boom
    // refused".
    ImportFixture fixture(
        server ? "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF NEW.name = 'boom' THEN RAISE EXCEPTION 'boom refused'; END IF; "
                 "RETURN NEW; END $$; CREATE TRIGGER refuse BEFORE INSERT ON artikel "
                 "FOR EACH ROW EXECUTE FUNCTION refuse();"
               : "CREATE TRIGGER refuse BEFORE INSERT ON artikel WHEN NEW.name = 'boom' "
                 "BEGIN SELECT RAISE(ABORT, 'boom refused'); END;");
    if (server && refused) {
        // The PostgreSQL text differs from SQLite's, so the expected message is rebuilt. It keeps
        // the shared tail that starts at " Es wurde".
        message = "Zeile 4: Die Datenbank hat die Anweisung abgelehnt (PostgreSQL: ERROR:  boom "
                  "refused\nCONTEXT:  PL/pgSQL function refuse() line 1 at RAISE\n(P0001))." +
                  message.sliced(message.indexOf(" Es wurde"));
    }
    RecordingProgress progress;
    if (committedBefore) {
        // R1 waits past the batch time, so its batch commits with R2; another copy writes in
        // the pause after that commit.
        progress.onLine = [](int index) {
            // Index 2 is the third line, R2, so this pause falls after R1 is inserted.
            if (index == 2) {
                QThread::msleep(300);
            }
        };
        progress.onBetween = [&](int started) {
            if (started > 0) {
                // Written through the folder's separate connection, outside the import's
                // transaction, so this row must survive the import's failure.
                fixture.folder.exec("INSERT INTO artikel (name) VALUES ('andere Kopie')");
            }
        };
    }
    // The rows before the bad line have prices, which must go with them.
    const QStringList lines{"Sub;;", "R1;a;1;0,10;", "R2;b;2;0,20;", badLine, "R4;d;4;"};
    try {
        runImport(fixture.catalog, lines,
                  ImportSettings{u';', kNameDescriptionStock + QStringList{"Preis"}, "Bauteile"},
                  progress);
        QFAIL("imported");
    } catch (const DatabaseError& error) {
        QVERIFY2(refused, qPrintable(error.message()));
        QCOMPARE(error.message(), message);
        QVERIFY(!error.discardedTransaction());
    } catch (const AppError& error) {
        QVERIFY2(!refused, qPrintable(error.message()));
        QCOMPARE(error.message(), message);
    }
    // Nothing of the import is left, seen from a separate connection; the other copy's row is.
    QCOMPARE(
        fixture.folder.scalar("SELECT " + joinedValues("name", ",") + " FROM artikel").toString(),
        committedBefore ? QStringLiteral("andere Kopie") : QString());
    // The prices of R1 and R2 are gone as well, even after a commit.
    QCOMPARE(fixture.folder.scalar("SELECT count(*) FROM price_breaks").toInt(), 0);
    // No transaction open: this connection can begin one, and the other one can write.
    fixture.db.beginTransaction();
    fixture.db.rollback();
    fixture.folder.exec("INSERT INTO artikel (name) VALUES ('danach')");
    // The new row, plus the other copy's row when there was a commit.
    QCOMPARE(fixture.count(), committedBefore ? 2 : 1);
}

void ImportTest::importsPricesAsTheBreakFromOne_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("mapping");
    QTest::addColumn<QString>("currency"); // the setting "Währung"
    // name|slot|from quantity|unit price in millionths|currency, by article and slot
    QTest::addColumn<QStringList>("expected");
    const QStringList namePrice{"name", "Preis"};
    // Traced in millionths: "1,23" gives 1230000, "1.234,56 €" gives 1234560000, "EUR 0.0125"
    // gives 12500, "$0.45" gives 450000 in USD, and " 7 " gives 7000000. R9's blank price adds no
    // break, but R9 is still imported.
    QTest::newRow("both number styles, thousands, signs and codes")
        << QStringList{"R1;1,23;",       "R2;1.23;",  "R3;1.234,56 €;", "R4;1,234.56;",
                       "R5;EUR 0.0125;", "R6;$0.45;", "R7;0,10 CHF;",   "R8; 7 ;",
                       "R9; ;",          "R10;0,00;"}
        << namePrice << "EUR"
        << QStringList{"R1|0|1|1230000|EUR",    "R2|0|1|1230000|EUR", "R3|0|1|1234560000|EUR",
                       "R4|0|1|1234560000|EUR", "R5|0|1|12500|EUR",   "R6|0|1|450000|USD",
                       "R7|0|1|100000|CHF",     "R8|0|1|7000000|EUR", "R10|0|1|0|EUR"};
    // The setting is given as "usd" and stored as "USD". A "€" in the text overrides the setting.
    QTest::newRow("currency of the setting where the text names none")
        << QStringList{"R1;2,50;", "R2;2,50 €;"} << namePrice << "usd"
        << QStringList{"R1|0|1|2500000|USD", "R2|0|1|2500000|EUR"};
    // The supplier of the first Bestellnummer the line fills; a line without one takes the
    // file's first Bestellnummer column.
    QTest::newRow("slot of the line's Bestellnummer")
        << QStringList{"R1;;B-1;C-1;1;", "R2;A-2;;C-2;2;", "R3;;;;3;", "R4;;;C-4;4;"}
        << QStringList{"name", "bestellnummer0", "bestellnummer1", "bestellnummer2", "Preis"}
        << "EUR"
        << QStringList{"R1|1|1|1000000|EUR", "R2|0|1|2000000|EUR", "R3|0|1|3000000|EUR",
                       "R4|2|1|4000000|EUR"};
    // R1 fills no Bestellnummer and the file maps only bestellnummer2, so both articles get slot
    // 2.
    QTest::newRow("file naming only a later Bestellnummer")
        << QStringList{"R1;5;;", "R2;6;D-2;"} << QStringList{"name", "Preis", "bestellnummer2"}
        << "EUR" << QStringList{"R1|2|1|5000000|EUR", "R2|2|1|6000000|EUR"};
    // "R1;1;2;" with Preis assigned twice takes 2, giving 2000000.
    QTest::newRow("price column assigned twice takes the later")
        << QStringList{"R1;1;2;"} << QStringList{"name", "Preis", "Preis"} << "EUR"
        << QStringList{"R1|0|1|2000000|EUR"};
}

void ImportTest::importsPricesAsTheBreakFromOne() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, mapping);
    QFETCH(QString, currency);
    QFETCH(QStringList, expected);
    ImportFixture fixture;
    ImportSettings settings{u';', mapping, "Bauteile"};
    // Set after construction. It applies only to prices whose text names no currency.
    settings.currency = currency;
    RecordingProgress progress;
    runImport(fixture.catalog, lines, settings, progress);
    // Each line gives an article, whether or not its price was stored.
    QCOMPARE(rows(fixture.db, "name").size(), lines.size());
    QCOMPARE(joinedPrices(fixture.db), expected);
}

void ImportTest::undoOfAnImportTakesItsPricesAlong() {
    ImportFixture fixture;
    // With a journal open, the import becomes an undo step tied to this workstation.
    openJournal(fixture.db, QStringLiteral("werkstatt@platz1"));
    RecordingProgress progress;
    runImport(fixture.catalog, {"R1;0,10;", "R2;0,20;"},
              ImportSettings{u';', {"name", "Preis"}, "Bauteile"}, progress);
    // Another workstation gives R2 a second supplier's price: R2 is no longer only the import's.
    OtherCopy other(fixture.folder, QStringLiteral("lager@platz2"));
    const qint32 second = fixture.folder.scalar("SELECT id FROM artikel WHERE name = 'R2'").toInt();
    // Reads R2's prices through the other copy and adds slot 1 from quantity 1 at 150000
    // millionths, in EUR.
    ArticlePrices entered = articlePrices(other.db, second);
    entered.at(1) = SupplierPrices{QStringLiteral("EUR"), {{1, 150'000}}};
    QVERIFY(setArticlePrices(other.catalog, second, entered));

    // The next undo step for this connection must be the import itself.
    const std::optional<UndoStep> step = nextUndo(fixture.db);
    QCOMPARE(step->kind, JournalKind::Imported);
    fixture.catalog.undo(step->head);
    // Undo removes R1, but R2 stays because the other copy changed it after the import.
    QCOMPARE(rows(fixture.db, "name"), QStringList{"R2"});
    // R2 keeps both its imported price in slot 0 and the other copy's price in slot 1.
    QCOMPARE(joinedPrices(fixture.db), (QStringList{"R2|0|1|200000|EUR", "R2|1|1|150000|EUR"}));
    // Nothing of R1 is left behind for the id.
    QCOMPARE(fixture.folder.scalar("SELECT count(*) FROM price_breaks").toInt(), 2);
}

void ImportTest::priceColumnNeedsThePriceTables() {
    ImportFixture fixture;
    // Without the price table, a file whose mapping includes Preis is refused as a whole.
    fixture.folder.exec("DROP TABLE price_breaks");
    RecordingProgress progress;
    try {
        runImport(fixture.catalog, {"R1;0,10;"},
                  ImportSettings{u';', {"name", "Preis"}, "Bauteile"}, progress);
        QFAIL("imported without its prices");
    } catch (const AppError& error) {
        QCOMPARE(error.message(), missingPriceTablesNote() + " Es wurde nichts importiert.");
    }
    QCOMPARE(fixture.count(), 0);
    // A file without prices needs no price tables.
    runImport(fixture.catalog, {"R1;0,10;"},
              ImportSettings{u';', {"name", "beschreibung"}, "Bauteile"}, progress);
    QCOMPARE(fixture.count(), 1);
}

void ImportTest::refusesWhatTheTreeCouldNeverShow_data() {
    QTest::addColumn<QString>("mainGroup");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored");
    const QString noMainGroup = QStringLiteral("Bitte geben Sie eine Hauptgruppe ein");
    // An empty, blank or "-" main group is refused. "-" is the value the group columns below the
    // path hold.
    QTest::newRow("empty main group") << "" << QStringList{"R1;a;1;"} << noMainGroup << 0;
    QTest::newRow("blank main group") << "  " << QStringList{"R1;a;1;"} << noMainGroup << 0;
    QTest::newRow("terminator as main group") << "-" << QStringList{"R1;a;1;"} << noMainGroup << 0;
    QTest::newRow("negative stock")
        << "B" << QStringList{"R1;a;1;", "R2;b;-3;"}
        << QStringLiteral(
               "Zeile 2, Bestand: „-3“ ist nicht erlaubt; erlaubt sind ganze Zahlen ab 0. Es "
               "wurde nichts importiert.")
        << 0;
}

void ImportTest::refusesWhatTheTreeCouldNeverShow() {
    QFETCH(QString, mainGroup);
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    QFETCH(int, stored);
    ImportFixture f;
    try {
        import(f.db, lines, kNameDescriptionStock, mainGroup);
        QFAIL("imported");
    } catch (const AppError& error) {
        // Only the start is compared, because the message may go on after it.
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    }
    QCOMPARE(f.count(), stored);
    // No negative count is ever left behind.
    QCOMPARE(f.folder.scalar("SELECT count(*) FROM artikel WHERE bestand < 0").toInt(), 0);
}

void ImportTest::refusesWhenNoFilledColumnIsAssigned_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("mapping");
    QTest::addColumn<bool>("refused");
    const QString leer = QString::fromUtf16(kUnassigned);
    const QStringList data{"Sub;;", "R1;a;"};
    // An empty mapping assigns nothing.
    QTest::newRow("no mapping") << data << QStringList{} << true;
    QTest::newRow("all unassigned") << data << QStringList{leer, leer, leer} << true;
    // "gruppe0" and "Name" are no targets, so they count as unassigned.
    QTest::newRow("only unknown entries") << data << QStringList{"gruppe0", "Name", leer} << true;
    // No line has more than three fields, so the third column never carries data.
    QTest::newRow("only the last column") << data << QStringList{leer, leer, "name"} << true;
    // With no lines, only the mapping itself decides. An unassigned column is refused, while
    // "name" in the next row is accepted and imports nothing.
    QTest::newRow("no lines, nothing assigned") << QStringList{} << QStringList{leer} << true;
    QTest::newRow("no lines, a column assigned") << QStringList{} << QStringList{"name"} << false;
    // A delimiter inside quotes does not make the line wider.
    QTest::newRow("only the last column, quoted delimiter")
        << QStringList{"Sub;;", "\"R;1\";a;"} << QStringList{leer, leer, "name"} << true;
    // "R1;a;1;;" has five fields, so the third column is not the last one and carries "1".
    QTest::newRow("one wide line")
        << QStringList{"Sub;;", "R1;a;1;;"} << QStringList{leer, leer, "bestand"} << false;
}

void ImportTest::refusesWhenNoFilledColumnIsAssigned() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, mapping);
    QFETCH(bool, refused);
    ImportFixture fixture;
    RecordingProgress progress;
    try {
        runImport(fixture.catalog, lines, ImportSettings{u';', mapping, "B"}, progress);
        QVERIFY(!refused);
    } catch (const AppError& error) {
        QVERIFY2(refused, qPrintable(error.message()));
        QVERIFY(error.message().contains("Keiner Spalte ist ein Inhalt zugeordnet"));
        // The refusal comes before any line, so no progress was reported.
        QVERIFY(progress.percents.isEmpty());
    }
    // One article, R1, when accepted with lines, since "Sub;;" is a subgroup line.
    QCOMPARE(fixture.count(), refused || lines.isEmpty() ? 0 : 1);
}

void ImportTest::reportsProgressBeforeEachLine_data() {
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<int>>("percents");
    QTest::newRow("one") << 1 << QList<int>{0};
    QTest::newRow("two") << 2 << QList<int>{0, 50};
    // Each percent is the share of lines before the current one, rounded. For three lines, 100/3
    // gives 33 and 200/3 gives 67. The first is always 0, and 100 never appears.
    QTest::newRow("three") << 3 << QList<int>{0, 33, 67};
    QTest::newRow("six") << 6 << QList<int>{0, 17, 33, 50, 67, 83};
    // 12.5 → 12, 37.5 → 38, 62.5 → 62, 87.5 → 88.
    QTest::newRow("halves to even") << 8 << QList<int>{0, 12, 25, 38, 50, 62, 75, 88};
}

void ImportTest::reportsProgressBeforeEachLine() {
    QFETCH(int, lineCount);
    QFETCH(QList<int>, percents);
    ImportFixture fixture;
    // Skipped lines count as well; each call comes before its line is inserted.
    const QStringList kinds{"Sub;;", "R;a;1;", "", "Kopf", ";;"};
    QStringList lines;
    QList<qlonglong> rowsBefore;
    for (int i = 0; i < lineCount; ++i) {
        lines << kinds.at(i % kinds.size());
    }
    RecordingProgress progress;
    // Counts through the import's own connection, so rows not yet committed are seen as well.
    progress.onLine = [&](int) {
        rowsBefore
            << fixture.db.select("SELECT count(*) FROM artikel").rows.at(0).at(0).toLongLong();
    };
    runImport(fixture.catalog, lines, ImportSettings{u';', kNameDescriptionStock, "B"}, progress);
    QCOMPARE(progress.percents, percents);
    if (lineCount >= 3) {
        // Before line index 1, the article, there are no rows, and before index 2 there is one:
        // the insert happens between two reports.
        QCOMPARE(rowsBefore.at(1), 0);
        QCOMPARE(rowsBefore.at(2), 1);
    }
}

void ImportTest::commitsInBatchesOfRows() {
    ImportFixture fixture;
    // A batch and a quarter of lines, so at least one batch commit happens during the run.
    constexpr int kLines = kImportBatchRows + kImportBatchRows / 4;
    // An index 100 lines past the first full batch, where committed rows must already show.
    constexpr int kLater = kImportBatchRows + 100;
    QStringList lines;
    qlonglong stock = 0;
    int shortLines = 0;
    for (int i = 0; i < kLines; ++i) {
        // The one subgroup line, halfway through. It adds no article, which is why kLines - 1
        // articles are expected.
        if (i == kLines / 2) {
            lines << "Zweite;;";
        } else if (i % 3 == 0) {
            // A second column set, so that prepared statements alternate.
            lines << QStringLiteral("R%1;x").arg(i);
            ++shortLines;
        } else {
            lines << QStringLiteral("R%1;b;%1;").arg(i);
            stock += i;
        }
    }
    RecordingProgress progress;
    QList<qlonglong> visible;
    progress.onLine = [&](int index) {
        if (index == kLater || index == kLines - 1) {
            // fixture.count reads through the folder, so it sees only rows already committed.
            visible << fixture.count();
        }
    };
    runImport(fixture.catalog, lines, ImportSettings{u';', kNameDescriptionStock, "B"}, progress);

    // Fewer than a batch's rows wait for their commit at any time.
    QVERIFY2(visible.at(0) >= kLater - kImportBatchRows,
             qPrintable(QString::number(visible.at(0))));
    QVERIFY2(visible.at(1) >= kLines - 1 - kImportBatchRows,
             qPrintable(QString::number(visible.at(1))));
    QCOMPARE(fixture.count(), kLines - 1);
    QCOMPARE(fixture.folder.scalar("SELECT sum(bestand) FROM artikel"), QVariant(stock));
    QCOMPARE(fixture.folder.scalar("SELECT count(*) FROM artikel WHERE beschreibung IS NULL"),
             QVariant(qlonglong(shortLines)));
    QCOMPARE(fixture.folder.scalar("SELECT count(*) FROM artikel WHERE gruppe1 = 'Zweite'"),
             QVariant(qlonglong(kLines - kLines / 2 - 1)));
}

void ImportTest::commitsAfterAQuarterSecond() {
    ImportFixture fixture;
    RecordingProgress progress;
    qlonglong visibleAtThirdLine = -1;
    progress.onLine = [&](int index) {
        if (index == 1) {
            // Index 1 is R2's start. The pause falls after R1 and before R2.
            QThread::msleep(300);
        } else if (index == 2) {
            visibleAtThirdLine = fixture.count();
        }
    };
    runImport(fixture.catalog, {"R1;a;1;", "R2;b;2;", "R3;c;3;"},
              ImportSettings{u';', kNameDescriptionStock, "B"}, progress);
    // When R3 starts, R1 and R2 are already visible from outside, far fewer than a batch, so a
    // commit came from elapsed time.
    QCOMPARE(visibleAtThirdLine, 2);
    QCOMPARE(fixture.count(), 3);
}

void ImportTest::splitsQuotedFields_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("quoted delimiter")
        << "\"R 1k\";\"Metall; 1%\";10;" << QStringList{"R 1k", "Metall; 1%", "10", ""};
    // Inside quotes, six quotes hold two doubled quotes and become two literal quotes.
    QTest::newRow("doubled quotes")
        << "\"5\"\" Display\";\"\"\"\"\"\";" << QStringList{"5\" Display", "\"\"", ""};
    // A quote that does not open a field is literal, and the typographic quotes are plain text.
    QTest::newRow("literal quotes in unquoted fields")
        << "5\" Display;„Standard“-IC;a\"b\";"
        << QStringList{"5\" Display", "„Standard“-IC", "a\"b\"", ""};
    // Only a quote at the very start of a field opens it. After a blank, the ';' splits.
    QTest::newRow("quote after a blank is literal")
        << " \"a;b\";" << QStringList{" \"a", "b\"", ""};
    QTest::newRow("empty quoted fields") << "\"\";\"\";x" << QStringList{"", "", "x"};
    // Text after the closing quote is appended to the field, and quotes in it are literal.
    QTest::newRow("text after the closing quote")
        << "\"a;b\"c \"d\";e" << QStringList{"a;bc \"d\"", "e"};
    QTest::newRow("quoted last field") << "a;\"b;c\"" << QStringList{"a", "b;c"};
    QTest::newRow("line break inside")
        << "\"zwei\nZeilen\";1;" << QStringList{"zwei\nZeilen", "1", ""};
    // A quote never closed takes the rest of the line, delimiters included.
    QTest::newRow("open quote takes the rest") << "a;\"b;c" << QStringList{"a", "b;c"};
}

void ImportTest::splitsQuotedFields() {
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(SplitCsvLine(line, u';'), fields);
    // A quote as the delimiter groups nothing: every '"' splits.
    QCOMPARE(SplitCsvLine(line, u'"').size(), line.count(u'"') + 1);
}

void ImportTest::joinsLinesOfAQuotedField_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("records"); // one entry per line of the file
    using Records = QList<QStringList>;
    QTest::newRow("LF inside quotes")
        << QByteArray("R1;\"a\nb\";1;\nR2;c;2;\n")
        << Records{{"R1", "a\nb", "1", ""}, {""}, {"R2", "c", "2", ""}};
    QTest::newRow("CRLF and an empty line inside quotes")
        << QByteArray("R1;\"a\r\n\r\n\"\"b\"\"\";1;\r\nR2;c;2;\r\n")
        << Records{{"R1", "a\n\n\"b\"", "1", ""}, {""}, {""}, {"R2", "c", "2", ""}};
    QTest::newRow("delimiter on the next line stays in the field")
        << QByteArray("\"x\ny;z\";w;\n") << Records{{"x\ny;z", "w", ""}, {""}};
    QTest::newRow("quote at the end of a line closes")
        << QByteArray("a;\"b\"\n\"c\";d;\n") << Records{{"a", "b"}, {"c", "d", ""}};
    QTest::newRow("quote inside an unquoted field opens nothing")
        << QByteArray("5\" Display;1;\nR2;2;\n")
        << Records{{"5\" Display", "1", ""}, {"R2", "2", ""}};
}

void ImportTest::joinsLinesOfAQuotedField() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, records);
    QList<QStringList> split;
    // Decodes the bytes into lines, joins the lines a quoted field spans, then splits each record
    // as the import does.
    for (const QString& record : joinQuotedLines(decodeTextLines(bytes), u';')) {
        split << SplitCsvLine(record, u';');
    }
    QCOMPARE(split, records);
}

void ImportTest::openQuoteAtTheEndNamesItsLine() {
    try {
        joinQuotedLines({"R1;a;1;", "R2;\"b;2;", "R3;c;3;"}, u';');
        QFAIL("no error");
    } catch (const AppError& error) {
        QVERIFY2(error.message().startsWith("Zeile 2: "), qPrintable(error.message()));
        QVERIFY2(error.message().contains("Anführungszeichen"), qPrintable(error.message()));
    }
    // The same line with a quote as the delimiter is no quoted field.
    QCOMPARE(joinQuotedLines({"R2;\"b;2;"}, u'"'), QStringList{"R2;\"b;2;"});
}

void ImportTest::writesBetweenBatchesAreCommittedOnTheirOwn_data() {
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<qlonglong>("imported");
    QTest::newRow("import succeeds") << "R4;d;4;" << 4LL;
    // The fourth line fails on its count, or the trigger refuses it. Either way no imported row
    // may stay.
    QTest::newRow("a count fails") << "R4;d;x;" << 0LL;
    QTest::newRow("the database refuses") << "boom;d;4;" << 0LL;
}

void ImportTest::writesBetweenBatchesAreCommittedOnTheirOwn() {
    QFETCH(QString, lastLine);
    QFETCH(qlonglong, imported);
    // Seeds 'Vorrat' with a count of 10 in group 'Lager', outside the imported "Bauteile", so it
    // is never counted as imported.
    ImportFixture fixture(
        testOnServer()
            ? "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "IF NEW.name = 'boom' THEN RAISE EXCEPTION 'boom refused'; END IF; "
              "RETURN NEW; END $$; CREATE TRIGGER refuse BEFORE INSERT ON artikel "
              "FOR EACH ROW EXECUTE FUNCTION refuse(); "
              "INSERT INTO artikel (gruppe0, name, bestand) VALUES ('Lager', 'Vorrat', 10);"
            : "CREATE TRIGGER refuse BEFORE INSERT ON artikel WHEN NEW.name = 'boom' "
              "BEGIN SELECT RAISE(ABORT, 'boom refused'); END; "
              "INSERT INTO artikel (gruppe0, name, bestand) VALUES ('Lager', 'Vorrat', 10);");
    const qint32 stocked =
        fixture.folder.scalar("SELECT id FROM artikel WHERE name = 'Vorrat'").toInt();
    RecordingProgress progress;
    progress.onLine = [](int index) {
        if (index == 1) {
            // The pause before R2 passes the commit time, so a pause between batches follows with
            // lines already started.
            QThread::msleep(300);
        }
    };
    // What the windows do while events run, through the same connection as the import: a
    // booking, and an edit in a transaction of its own, as the editors save.
    int writes = 0;
    progress.onBetween = [&](int started) {
        if (started == 0) {
            return;
        }
        ++writes;
        // Books 5 on the import's own connection, raising the count from 10 to 15.
        QCOMPARE(bookStock(fixture.db, stocked, 5, StockDirection::In), BookingOutcome::Booked);
        // Opened, written and committed on the same connection while the import is in progress.
        Transaction edit(fixture.db);
        fixture.db.execute("UPDATE artikel SET beschreibung = 'bearbeitet' WHERE id = ?",
                           {stocked});
        edit.commit();
        // Committed at once: a separate connection sees the change.
        QCOMPARE(fixture.folder.scalar("SELECT bestand FROM artikel WHERE name = 'Vorrat'").toInt(),
                 15);
    };
    try {
        runImport(fixture.catalog, {"R1;a;1;", "R2;b;2;", "R3;c;3;", lastLine},
                  ImportSettings{u';', kNameDescriptionStock, "Bauteile"}, progress);
        QCOMPARE(imported, 4LL);
    } catch (const AppError& error) {
        QVERIFY2(imported == 0, qPrintable(error.message()));
        QVERIFY2(error.message().startsWith("Zeile 4"), qPrintable(error.message()));
    }
    // Exactly one pause between batches came after lines had started.
    QCOMPARE(writes, 1);
    // On failure no "Bauteile" row remains, including those already committed in a batch.
    QCOMPARE(fixture.folder.scalar("SELECT count(*) FROM artikel WHERE gruppe0 = 'Bauteile'")
                 .toLongLong(),
             imported);
    // The booking and the edit survive even a failed import.
    QCOMPARE(fixture.folder.scalar("SELECT bestand || ' ' || beschreibung FROM artikel WHERE "
                                   "name = 'Vorrat'"),
             QVariant("15 bearbeitet"));
}

void ImportTest::secondCopyImportingTheSameFileMeanwhileIsRefused() {
    ImportFixture fixture;
    OtherCopy first(fixture.folder, QStringLiteral("eins@labor"));
    OtherCopy second(fixture.folder, QStringLiteral("zwei@labor"));
    const QStringList lines{"R1;a;1;", "R2;b;2;", "R3;c;3;"};
    ImportSettings settings{u';', kNameDescriptionStock, "Eins", "liste.csv"};
    // The raw digest is taken from CR LF bytes. The lines digest comes from the decoded lines the
    // import receives.
    settings.digest = bytesDigest("R1;a;1;\r\nR2;b;2;\r\nR3;c;3;\r\n");
    settings.linesDigest = linesDigest(lines);
    // Both copies found no earlier reading before they began.
    QVERIFY(!earlierReading(first.db, FilePurpose::Import, settings.digest, settings.linesDigest));

    // The second copy starts while the first has committed its first batch and goes on.
    RecordingProgress progress;
    progress.onLine = [](int index) {
        if (index == 1) {
            // A pause before R2, so R1 and R2 are committed together and a pause between batches
            // follows.
            QThread::msleep(300);
        }
    };
    std::optional<EarlierReading> refusedFor;
    qlonglong rowsWhenRefused = -1;
    progress.onBetween = [&](int started) {
        // The second copy tries only once, and only after lines have started.
        if (started == 0 || refusedFor) {
            return;
        }
        RecordingProgress quiet;
        try {
            runImport(second.catalog, lines, settings, quiet);
        } catch (const ImportedBeforeError& error) {
            refusedFor = error.reading();
            rowsWhenRefused = fixture.count();
        }
    };
    // runImport returns the number of rows it inserted, here all three.
    QCOMPARE(runImport(first.catalog, lines, settings, progress), 3);
    QVERIFY(refusedFor);
    // When refused, two rows had been committed: the batch of R1 and R2.
    QCOMPARE(rowsWhenRefused, 2);
    QCOMPARE(refusedFor->workstation, QStringLiteral("eins@labor"));
    QCOMPARE(fixture.count(), 3);
    // The reading counts every row once the first copy is done.
    const std::optional<EarlierReading> done =
        earlierReading(second.db, FilePurpose::Import, settings.digest, settings.linesDigest);
    QVERIFY(done);
    QCOMPARE(done->id, refusedFor->id);
    // The same reading, now counting all three rows of the finished import.
    QCOMPARE(done->count, 3);

    // Told about the reading it was refused for, the second copy imports once more.
    settings.importAgainAfter = done->id;
    RecordingProgress quiet;
    QCOMPARE(runImport(second.catalog, lines, settings, quiet), 3);
    QCOMPARE(fixture.count(), 6);
    // A copy that knew only of the first reading is refused the third time.
    QVERIFY_THROWS_EXCEPTION(ImportedBeforeError, runImport(first.catalog, lines, settings, quiet));
    QCOMPARE(fixture.count(), 6);

    // A failing import takes its reading away with its rows, also once a batch held them.
    const QStringList failing{"R4;d;4;", "R5;e;5;", "R6;f;sechs;"};
    ImportSettings other = settings;
    other.digest = bytesDigest("R4;d;4;\nR5;e;5;\nR6;f;sechs;\n");
    other.linesDigest = linesDigest(failing);
    // A different file, so no earlier reading is named.
    other.importAgainAfter.reset();
    qlonglong rememberedMeanwhile = -1;
    RecordingProgress slow;
    slow.onLine = progress.onLine;
    slow.onBetween = [&](int started) {
        // After two lines, a batch is committed and the reading is visible to the other
        // connection.
        if (started == 2) {
            rememberedMeanwhile =
                earlierReading(second.db, FilePurpose::Import, other.digest, other.linesDigest) ? 1
                                                                                                : 0;
        }
    };
    QVERIFY_THROWS_EXCEPTION(AppError, runImport(first.catalog, failing, other, slow));
    QCOMPARE(rememberedMeanwhile, 1);
    // After the failure, the reading is gone again.
    QVERIFY(!earlierReading(first.db, FilePurpose::Import, other.digest, other.linesDigest));
    QCOMPARE(fixture.count(), 6);
}

void ImportTest::linesDigestIgnoresLineEndsAndEncoding() {
    const QByteArray crlf = "Widerst\xC3\xA4nde;;\r\nR1;10k;100;\r\n";
    const QByteArray digest = linesDigest(decodeTextLines(crlf));
    // Line endings (LF, CR, or none at the end), a byte-order mark and Windows-1252 encoding all
    // give the same digest as the CR LF file.
    QCOMPARE(linesDigest(decodeTextLines("Widerst\xC3\xA4nde;;\nR1;10k;100;\n")), digest);
    QCOMPARE(linesDigest(decodeTextLines("Widerst\xC3\xA4nde;;\rR1;10k;100;")), digest);
    QCOMPARE(linesDigest(decodeTextLines("\xEF\xBB\xBFWiderst\xC3\xA4nde;;\nR1;10k;100;\n")),
             digest);
    QCOMPARE(linesDigest(decodeTextLines("Widerst\xE4nde;;\r\nR1;10k;100;\r\n")), digest);
    // What the lines say still counts: a field, a line more or less, a line split in two.
    QVERIFY(linesDigest(decodeTextLines("Widerst\xC3\xA4nde;;\nR1;10k;101;\n")) != digest);
    // An added empty line changes the digest, and so does one line made from two.
    QVERIFY(linesDigest(decodeTextLines("Widerst\xC3\xA4nde;;\n\nR1;10k;100;\n")) != digest);
    QVERIFY(linesDigest(decodeTextLines("Widerst\xC3\xA4nde;;R1;10k;100;\n")) != digest);
    // Line boundaries count: "a" and "b" differ from "ab".
    QVERIFY(linesDigest({"a", "b"}) != linesDigest({"ab"}));
}

// Runs the tests under a QCoreApplication, without widgets.
QTEST_GUILESS_MAIN(ImportTest)
#include "import_test.moc"
