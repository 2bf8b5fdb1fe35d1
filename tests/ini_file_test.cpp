// Tests of the config.ini access (settings/ini_file.h) and its Windows-1252 codec
// (settings/windows_1252.h), on real files in a temporary folder.
#include "core/config/ini_file.h"

#include "core/config/settings.h"
#include "core/config/windows_1252.h"
#include "core/store/errors.h"
#include "tests/support/file_replacements.h"
#include "tests/support/full_disk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The bytes of a literal, embedded NULs included.
template <std::size_t N> QByteArray raw(const char (&text)[N]) {
    // N - 1 drops only the terminating NUL that every string literal carries, so NUL bytes written
    // inside the literal stay in the array, which strlen-based construction would cut short.
    return QByteArray(text, N - 1);
}

// The fallback passed to reads that must tell a missing key from an empty value; no fixture line
// holds this text, so getting it back means the key was not found.
const QString kMissing = QStringLiteral("<fehlt>");

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// An unopenable file, missing or a folder, reads as an empty array, so comparing with expected
// bytes also fails when the file does not exist.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// The refusal names the file; where the system gave a reason, it follows.
bool isNotWritableMessage(const std::optional<QString>& message, const QString& path) {
    // The head is compared exactly, German wording and typographic quotes included, with the path
    // inserted as given to IniFile.
    const QString head = QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden").arg(path);
    // Two shapes pass: the head followed by a full stop, or the head, a colon, a blank and
    // whatever reason follows; a missing message fails.
    return message && (*message == head + u'.' || message->startsWith(head + QStringLiteral(": ")));
}

// The message of the FileError the call throws; nothing if it throws none.
template <typename Call> std::optional<QString> fileErrorOf(Call call) {
    try {
        call();
    } catch (const FileError& error) {
        return error.message();
    }
    return std::nullopt;
}

// Each way of making config.ini unwritable; unwritableThrowsFileError builds one per data row and
// checks afterwards what is left on disk.
enum class Unwritable {
    ReadOnlyFile,
    FolderInPlace,
    MissingParentFolder,
    ReadOnlyFolder,
    FullDisk
};

} // namespace

// Declaring the metatypes lets QTest::addColumn and QFETCH carry the enum and the entry list as
// row data.
Q_DECLARE_METATYPE(Unwritable)
Q_DECLARE_METATYPE(QList<IniEntry>)

class IniFileTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before each test function, and before each data row of a data-driven one,
    // so every row starts with a fresh, empty temporary folder.
    void init();

    void decodeFollowsCodePage_data();
    void decodeFollowsCodePage();
    void everyByteSurvivesDecodeAndEncode();
    void encodeReplacesAndNamesMissingCharacters_data();
    void encodeReplacesAndNamesMissingCharacters();

    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();

    void writeThenRead_data();
    void writeThenRead();
    void writeIntegerAndBool();
    void writeChangesOnlyTheKeyLine_data();
    void writeChangesOnlyTheKeyLine();
    void severalKeysReplaceTheFileOnce_data();
    void severalKeysReplaceTheFileOnce();
    void missingFileReadsFallbacksAndIsCreatedOnWrite();
    void nothingIsCached();
    void largeFileWithGarbage();
    void unwritableThrowsFileError_data();
    void unwritableThrowsFileError();

    void settingsKeepEveryValueInTheFileAndSayWhenOneChanged();

private:
    // Every test writes to config.ini inside the current temporary folder, so rows never see each
    // other's files.
    QString iniPath() const { return dir_->filePath(QStringLiteral("config.ini")); }

    // Replacing the pointer in init deletes the previous QTemporaryDir, which removes the previous
    // folder and its contents.
    std::unique_ptr<QTemporaryDir> dir_;
};

void IniFileTest::init() {
    // The new folder is created on construction; isValid is false if that failed, and the test
    // stops there.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void IniFileTest::decodeFollowsCodePage_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");

    QTest::newRow("NUL") << 0x00 << 0x0000;
    QTest::newRow("ASCII") << 0x41 << 0x0041;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // Bytes the code page leaves undefined decode to the control character with the same number,
    // so they survive a round trip instead of being lost.
    QTest::newRow("undefined 81") << 0x81 << 0x0081;
    QTest::newRow("low quote") << 0x84 << 0x201E;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("undefined 8D") << 0x8D << 0x008D;
    QTest::newRow("undefined 8F") << 0x8F << 0x008F;
    QTest::newRow("undefined 90") << 0x90 << 0x0090;
    QTest::newRow("left quote") << 0x93 << 0x201C;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("undefined 9D") << 0x9D << 0x009D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("a umlaut") << 0xE4 << 0x00E4;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
}

// Each row checks both directions for one byte: decoding gives exactly one UTF-16 unit with the
// expected code point, and encoding that text gives the same single byte back.
void IniFileTest::decodeFollowsCodePage() {
    QFETCH(int, byte);
    QFETCH(int, codePoint);

    // The cast keeps bytes above 0x7F as their bit pattern; QByteArray stores plain char.
    const QByteArray bytes(1, static_cast<char>(byte));
    const QString text = windows1252::decode(bytes);
    QCOMPARE(text.size(), 1);
    QCOMPARE(int(text.front().unicode()), codePoint);
    QCOMPARE(windows1252::encode(text), bytes);
}

// Together with the rows above this makes the mapping a bijection over all 256 bytes, undefined
// ones included.
void IniFileTest::everyByteSurvivesDecodeAndEncode() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.append(static_cast<char>(i));
    }
    const QString text = windows1252::decode(bytes);
    // A length of 256 shows that no byte is dropped and none decodes to a surrogate pair.
    QCOMPARE(text.size(), 256);
    QCOMPARE(windows1252::encode(text), bytes);
}

void IniFileTest::encodeReplacesAndNamesMissingCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("missing"); // as unencodable() names them

    // Characters outside the code page encode as a single '?' and are listed once by unencodable.
    QTest::newRow("omega") << QStringLiteral("Ω") << QByteArray("?") << QStringList{"Ω"};
    QTest::newRow("A macron") << QStringLiteral("\u0100") << QByteArray("?")
                              << QStringList{"\u0100"};
    // 0x80 and 0x9F are the euro sign and Y diaeresis, so these control characters are missing.
    QTest::newRow("U+0080") << QStringLiteral("\u0080") << QByteArray("?") << QStringList{"\u0080"};
    QTest::newRow("U+009F") << QStringLiteral("\u009F") << QByteArray("?") << QStringList{"\u009F"};
    // U+0081 is not missing, because decoding the undefined byte 0x81 produces it; encoding maps
    // it back to that byte.
    QTest::newRow("undefined byte U+0081")
        << QStringLiteral("\u0081") << QByteArray("\x81") << QStringList();
    QTest::newRow("micro sign is in the code page, Greek mu is not")
        << QStringLiteral("\u00B5\u03BC") << QByteArray("\xB5?") << QStringList{"\u03BC"};
    // The emoji is two UTF-16 units but yields one '?' and one list entry, so encode works on code
    // points rather than units.
    QTest::newRow("emoji is one character")
        << QStringLiteral("a\U0001F600b") << QByteArray("a?b") << QStringList{"\U0001F600"};
    // An unpaired surrogate still counts as one character: one '?' and one entry of that single
    // unit.
    QTest::newRow("lone high surrogate") << (u"a"_s + QChar(0xD800) + u'b') << QByteArray("a?b")
                                         << QStringList{QString(QChar(0xD800))};
    QTest::newRow("lone low surrogate")
        << QString(QChar(0xDC00)) << QByteArray("?") << QStringList{QString(QChar(0xDC00))};
    // A real question mark encodes to itself and is never reported, so '?' in the output alone
    // does not show that something was replaced.
    QTest::newRow("question mark is no missing character")
        << QStringLiteral("a?") << QByteArray("a?") << QStringList();
    // Traced: euro sign to 0x80, a umlaut to 0xE4, blank kept, then Ω, emoji, Ω, emoji give four
    // '?'; the list keeps each missing character once, in order of first appearance.
    QTest::newRow("mixed, each missing one named once")
        << QStringLiteral("€ä Ω\U0001F600Ω\U0001F600") << QByteArray("\x80\xE4 ????")
        << QStringList{"Ω", "\U0001F600"};
}

void IniFileTest::encodeReplacesAndNamesMissingCharacters() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, missing);

    // Both calls are checked on the same text, so the replacement bytes and the list of missing
    // characters must agree.
    QCOMPARE(windows1252::encode(text), bytes);
    QCOMPARE(windows1252::unencodable(text), missing);
}

// All rows read from the single fixture written in readString; each row names a section and key
// and the value expected, or kMissing where the lookup must fail.
void IniFileTest::readString_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << u"Allgemein"_s << u"Name"_s << u"Regal 1"_s;
    // Section and key lookups ignore letter case; the next row shows that this holds for umlauts
    // as well.
    QTest::newRow("names ignore case") << u"aLLGEMEIN"_s << u"nAME"_s << u"Regal 1"_s;
    QTest::newRow("umlaut section in capitals")
        << u"DATENBLÄTTER"_s << u"PFAD"_s << u"C:\\Blätter"_s;
    QTest::newRow("blanks around section and key") << u"Mit Blanks"_s << u"wert"_s << u"lf"_s;
    QTest::newRow("inner blanks kept") << u"Allgemein"_s << u"Blanks"_s << u"innen  bleibt"_s;
    // The key exists with nothing after '=', so the result is an empty string, not the fallback.
    QTest::newRow("empty value is not missing") << u"Allgemein"_s << u"Leer"_s << QString();
    // One pair of matching quotes is removed and the blanks inside them are kept, while unquoted
    // values lose leading and trailing blanks.
    QTest::newRow("double quotes removed") << u"Allgemein"_s << u"Doppelt"_s << u"  mit Blanks  "_s;
    QTest::newRow("single quotes removed") << u"Allgemein"_s << u"Einfach"_s << u"x"_s;
    QTest::newRow("unmatched quotes kept") << u"Allgemein"_s << u"Gemischt"_s << u"\"x'"_s;
    QTest::newRow("lone quote kept") << u"Allgemein"_s << u"Zeichen"_s << u"\""_s;
    QTest::newRow("value holds '='") << u"Allgemein"_s << u"Gleich"_s << u"a=b"_s;
    // The section holds Name twice; the first occurrence is returned.
    QTest::newRow("first duplicate key wins") << u"Allgemein"_s << u"Name"_s << u"Regal 1"_s;
    // A line starting with ';' is a comment, also after leading blanks, and never a key.
    QTest::newRow("comment") << u"Allgemein"_s << u"Kommentar"_s << kMissing;
    QTest::newRow("indented comment") << u"Allgemein"_s << u"Eingerueckt"_s << kMissing;
    // The key stands above the first section header, so it belongs to no section.
    QTest::newRow("key before any section") << u"Allgemein"_s << u"vorne"_s << kMissing;
    QTest::newRow("key of another section") << u"Allgemein"_s << u"pfad"_s << kMissing;
    // A second header whose name matches the first ignoring case is not searched; its key is
    // missing.
    QTest::newRow("only first duplicate section counts")
        << u"Allgemein"_s << u"Spaeter"_s << kMissing;
    QTest::newRow("lines ended by CR alone") << u"Nur CR"_s << u"B"_s << u"2"_s;
    // The NUL byte reaches the value unchanged; reading does not stop at it.
    QTest::newRow("NUL inside value") << u"NUL"_s << u"roh"_s << (u"a"_s + QChar(0) + u'b');
    QTest::newRow("last line without line break") << u"Rest"_s << u"x"_s << u"1"_s;
    QTest::newRow("missing section") << u"Gibt es nicht"_s << u"Name"_s << kMissing;
}

void IniFileTest::readString() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    // Line endings are mixed: CR LF, LF alone and CR alone. The fixture also holds a line of
    // undefined bytes and a NUL without '=', which reading must skip, and a last line without a
    // break.
    writeBytes(iniPath(), raw("vorne=vor jeder Sektion\r\n"
                              "[Allgemein]\r\n"
                              "Name=Regal 1\r\n"
                              "  Leer  =\r\n"
                              "Blanks =   innen  bleibt   \r\n"
                              "Doppelt=\"  mit Blanks  \"\r\n"
                              "Einfach='x'\r\n"
                              "Gemischt=\"x'\r\n"
                              "Zeichen=\"\r\n"
                              "Gleich=a=b\r\n"
                              ";Kommentar=nein\r\n"
                              "  ; Eingerueckt=nein\r\n"
                              "Name=zweiter Eintrag\r\n"
                              "[datenbl\xE4tter]\r\n"
                              "pfad=C:\\Bl\xE4tter\r\n"
                              "  [  Mit Blanks  ]  \n"
                              "\twert = lf\n"
                              "[Nur CR]\rA=1\rB=2\r"
                              "[allgemein]\r\n"
                              "Spaeter=nicht gefunden\r\n"
                              "[NUL]\r\n"
                              "roh=a\0b\r\n"
                              "\x81\x8D\xFF\0 Zeile ohne Gleichheitszeichen\r\n"
                              "[Rest]\r\n"
                              "x=1"));
    // A new IniFile is built for each row; the fallback is returned only when the lookup fails.
    QCOMPARE(IniFile(iniPath()).readString(section, key, kMissing), expected);
}

void IniFileTest::readInteger_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << QByteArray("42") << 42;
    QTest::newRow("negative with blanks") << QByteArray("  -17  ") << -17;
    QTest::newRow("0x") << QByteArray("0x1F") << 31;
    QTest::newRow("$") << QByteArray("$ff") << 255;
    QTest::newRow("negative hex") << QByteArray("-0x10") << -16;
    QTest::newRow("quoted") << QByteArray("\"12\"") << 12;
    // The minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit in int,
    // so writing -2147483648 would negate a wider type.
    QTest::newRow("minimum") << QByteArray("-2147483648") << -2147483647 - 1;
    QTest::newRow("maximum") << QByteArray("2147483647") << 2147483647;
    // A value beyond int is not wrapped or clamped: the whole read falls back to 77.
    QTest::newRow("above maximum") << QByteArray("2147483648") << 77;
    // 0xFFFFFFFF is not taken as -1, since it exceeds the int maximum as an unsigned number.
    QTest::newRow("hex above maximum") << QByteArray("0xFFFFFFFF") << 77;
    QTest::newRow("word") << QByteArray("abc") << 77;
    // The whole value must be a number; digits followed by letters fall back.
    QTest::newRow("trailing garbage") << QByteArray("12abc") << 77;
    QTest::newRow("fraction") << QByteArray("1.5") << 77;
    QTest::newRow("empty") << QByteArray("") << 77;
}

void IniFileTest::readInteger() {
    QFETCH(QByteArray, text);
    QFETCH(int, expected);

    // The value text is spliced between a section header and a CR LF, so each row tests only how
    // the value is parsed.
    writeBytes(iniPath(), "[Zahlen]\r\nn=" + text + "\r\n");
    // 77 is a value no row's text parses to, so getting it back shows that the fallback was used.
    QCOMPARE(IniFile(iniPath()).readInteger(u"Zahlen"_s, u"n"_s, 77), expected);
}

void IniFileTest::readBool_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("expected");

    // readBool follows readInteger: any integer other than zero is true, zero in any notation is
    // false, and text that is no integer gives the fallback.
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("any other integer") << QByteArray("5") << false << true;
    QTest::newRow("negative") << QByteArray("-1") << false << true;
    QTest::newRow("hex zero") << QByteArray("0x0") << true << false;
    QTest::newRow("word, fallback true") << QByteArray("ja") << true << true;
    QTest::newRow("word, fallback false") << QByteArray("ja") << false << false;
    // Words such as true are not understood; they fall back like any other non-number.
    QTest::newRow("'true' is no number") << QByteArray("true") << false << false;
    QTest::newRow("empty") << QByteArray("") << true << true;
}

void IniFileTest::readBool() {
    QFETCH(QByteArray, text);
    QFETCH(bool, fallback);
    QFETCH(bool, expected);

    writeBytes(iniPath(), "[Schalter]\r\nb=" + text + "\r\n");
    QCOMPARE(IniFile(iniPath()).readBool(u"Schalter"_s, u"b"_s, fallback), expected);
}

// Each row writes a value and expects what reading it back returns, which differs from the input
// only where the file format cannot hold it.
void IniFileTest::writeThenRead_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << u"Regal 1"_s << u"Regal 1"_s;
    QTest::newRow("code page letters") << u"Blätter € Š Ÿ"_s << u"Blätter € Š Ÿ"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks at both ends") << u"  a  "_s << u"  a  "_s;
    QTest::newRow("tab at end") << u"a\t"_s << u"a\t"_s;
    // Reading strips one pair of matching quotes, so a value that itself begins and ends with a
    // quote must still come back with its quotes after that stripping.
    QTest::newRow("itself double quoted") << u"\"x\""_s << u"\"x\""_s;
    QTest::newRow("itself single quoted") << u"'y'"_s << u"'y'"_s;
    QTest::newRow("'=' and ';'") << u";a=b"_s << u";a=b"_s;
    // Traced: CR and LF each become one blank, so the CR LF pair gives two blanks and the lone LF
    // one, keeping the value on one line.
    QTest::newRow("line breaks become blanks") << u"a\r\nb\nc"_s << u"a  b c"_s;
    // A character outside the code page is written as '?', so the read returns '?' and not the
    // original.
    QTest::newRow("missing letter") << u"Ω"_s << u"?"_s;
}

void IniFileTest::writeThenRead() {
    QFETCH(QString, value);
    QFETCH(QString, expected);

    // IniFile is const here, so reads and writes both work on a const object.
    const IniFile ini(iniPath());
    ini.writeString(u"datenblätter"_s, u"pfad"_s, value);
    // The section is found again in capitals and the key in other case, so umlaut case folding
    // also holds across a write.
    QCOMPARE(ini.readString(u"DATENBLÄTTER"_s, u"Pfad"_s, kMissing), expected);
    // The second write replaces the line: the value must survive that path as well, and the
    // replaced line must not leave anything behind.
    ini.writeString(u"datenblätter"_s, u"pfad"_s, u"alt"_s);
    ini.writeString(u"datenblätter"_s, u"pfad"_s, value);
    QCOMPARE(ini.readString(u"datenblätter"_s, u"pfad"_s, kMissing), expected);
    // Exactly two line feeds remain, the header's and the key's, so replacing the line added no
    // second key line and no empty line.
    QCOMPARE(readBytes(iniPath()).count('\n'), 2);
}

void IniFileTest::writeIntegerAndBool() {
    const IniFile ini(iniPath());
    // The minimum int is written and read back unchanged, without overflow on either path.
    ini.writeInteger(u"a"_s, u"n"_s, -2147483647 - 1);
    ini.writeBool(u"a"_s, u"ja"_s, true);
    ini.writeBool(u"a"_s, u"nein"_s, false);
    // A new file gets CR LF line endings, no blanks around '=', and booleans are stored as 1 and
    // 0.
    QCOMPARE(readBytes(iniPath()), QByteArray("[a]\r\nn=-2147483648\r\nja=1\r\nnein=0\r\n"));
    QCOMPARE(ini.readInteger(u"a"_s, u"n"_s, 0), -2147483647 - 1);
    QCOMPARE(ini.readBool(u"a"_s, u"ja"_s, false), true);
    QCOMPARE(ini.readBool(u"a"_s, u"nein"_s, true), false);
}

// Each row writes one key into existing bytes and compares the whole file afterwards, so any
// change to another line fails the row.
void IniFileTest::writeChangesOnlyTheKeyLine_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // raw keeps the leading NUL; the line of undefined bytes without '=' must pass through a write
    // unchanged.
    const QByteArray garbage = raw("\0\xFF\x81\x8D Zeile ohne Gleichheitszeichen\n");
    // The key line in the file is rewritten in the file's spelling with its blanks dropped; the
    // foreign section's Pfad, though it matches the key, is left alone.
    QTest::newRow("replace keeps the file's key spelling and every other line")
        << ("; Kopf\n\n[Fremd]\nPfad=fremd\n" + garbage + "[Allgemein]\n  Pfad = alt  \nx=1\n")
        << u"ALLGEMEIN"_s << u"PFAD"_s << u"neu"_s
        << ("; Kopf\n\n[Fremd]\nPfad=fremd\n" + garbage + "[Allgemein]\nPfad=neu\nx=1\n");
    QTest::newRow("replace in last line without line break")
        << QByteArray("[a]\r\nk=1") << u"a"_s << u"k"_s << u"2"_s << QByteArray("[a]\r\nk=2");
    QTest::newRow("replace only the first duplicate key")
        << QByteArray("[a]\nk=1\nk=2\n") << u"a"_s << u"k"_s << u"9"_s
        << QByteArray("[a]\nk=9\nk=2\n");
    // A commented key does not count, so a new key line is inserted instead.
    QTest::newRow("commented key is not the key") << QByteArray("[a]\n;k=alt\n") << u"a"_s << u"k"_s
                                                  << u"v"_s << QByteArray("[a]\n;k=alt\nk=v\n");
    // A comment line counts as content: the new key follows it, while blank and whitespace-only
    // lines stay after the new key.
    QTest::newRow("insert after the section's last non-blank line")
        << QByteArray("[a]\nx=1\n;c\n\n \t\n[b]\ny=2\n") << u"a"_s << u"neu"_s << u"3"_s
        << QByteArray("[a]\nx=1\n;c\nneu=3\n\n \t\n[b]\ny=2\n");
    QTest::newRow("insert into empty section") << QByteArray("[a]\n\n[b]\n") << u"a"_s << u"neu"_s
                                               << u"3"_s << QByteArray("[a]\nneu=3\n\n[b]\n");
    QTest::newRow("insert at end without line break")
        << QByteArray("[a]\nx=1") << u"a"_s << u"neu"_s << u"3"_s
        << QByteArray("[a]\nx=1\nneu=3\n");
    // The first line ends in CR LF, so the inserted line does too, although the line before it
    // ends in LF alone.
    QTest::newRow("new lines take the first line ending")
        << QByteArray("[a]\r\nx=1\n") << u"a"_s << u"neu"_s << u"3"_s
        << QByteArray("[a]\r\nx=1\nneu=3\r\n");
    // [A] matches [a] ignoring case, yet only the first section receives the key, and the later
    // section's neu stays as it was.
    QTest::newRow("insert into the first of duplicate sections")
        << QByteArray("[a]\nx=1\n[b]\n[A]\nneu=0\n") << u"a"_s << u"neu"_s << u"3"_s
        << QByteArray("[a]\nx=1\nneu=3\n[b]\n[A]\nneu=0\n");
    QTest::newRow("key before any section is not the section's")
        << QByteArray("k=alt\n[a]\n") << u"a"_s << u"k"_s << u"v"_s
        << QByteArray("k=alt\n[a]\nk=v\n");
    // A file ending without a break gets one before the new section, and new lines use the file's
    // CR endings.
    QTest::newRow("append section, CR line endings, no final break")
        << QByteArray("[a]\rx=1") << u"Neu"_s << u"k"_s << u"v"_s
        << QByteArray("[a]\rx=1\r[Neu]\rk=v\r");
    QTest::newRow("append section after final break")
        << QByteArray("; nur Kommentar\r\n") << u"Neu"_s << u"k"_s << u"v"_s
        << QByteArray("; nur Kommentar\r\n[Neu]\r\nk=v\r\n");
    // An empty file has no line ending to follow, so CR LF is used.
    QTest::newRow("empty file") << QByteArray("") << u"Neu"_s << u"k"_s << u"v"_s
                                << QByteArray("[Neu]\r\nk=v\r\n");
    // Blanks at either end of the value would be stripped on reading, so the value is written in
    // double quotes.
    QTest::newRow("value with blanks is quoted") << QByteArray("[a]\nk=1\n") << u"a"_s << u"k"_s
                                                 << u" x "_s << QByteArray("[a]\nk=\" x \"\n");
}

void IniFileTest::writeChangesOnlyTheKeyLine() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    writeBytes(iniPath(), before);
    IniFile(iniPath()).writeString(section, key, value);
    QCOMPARE(readBytes(iniPath()), after);
}

// Each row writes a list of entries with one call and must give the same bytes as writing them one
// after another.
void IniFileTest::severalKeysReplaceTheFileOnce_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<IniEntry>>("entries");
    QTest::addColumn<QByteArray>("after");

    // Another program's sections, keys and comments, keys in another letter case, a line of
    // bytes that are no text, LF in one place and CR LF elsewhere.
    const QByteArray foreign = raw("; von Hand\r\n[Fremd]\r\nX=1\r\n\0\xFF kein Schl\xfcssel\n");
    // Traced: key 1 is replaced in place, key 2 is new and goes after 3=drei, the last non-blank
    // line of the section, key 3 already holds drei, and the new section is appended at the end
    // with a quoted value.
    QTest::newRow("foreign lines stay byte for byte")
        << (foreign + "[LIEFERANTEN]\r\n1 = alt\r\n; Notiz\r\n3=drei\r\n\r\n[andere]\r\nk=\xe4\r\n")
        << QList<IniEntry>{{u"lieferanten"_s, u"1"_s, u"Müller"_s},
                           {u"lieferanten"_s, u"2"_s, u"Zwei"_s},
                           {u"Lieferanten"_s, u"3"_s, u"drei"_s},
                           {u"datenblätter"_s, u"pfad"_s, u" Blätter "_s}}
        << (foreign + "[LIEFERANTEN]\r\n1=M\xfcller\r\n; Notiz\r\n3=drei\r\n2=Zwei\r\n\r\n"
                      "[andere]\r\nk=\xe4\r\n[datenbl\xe4tter]\r\npfad=\" Bl\xe4tter \"\r\n");
    // Both entries name the same key ignoring case; the later value wins and only one line
    // results.
    QTest::newRow("one key twice: the later value")
        << QByteArray("[a]\nk=0\n")
        << QList<IniEntry>{{u"a"_s, u"k"_s, u"1"_s}, {u"A"_s, u"K"_s, u"2"_s}}
        << QByteArray("[a]\nk=2\n");
    QTest::newRow("a new section takes all its keys")
        << QByteArray()
        << QList<IniEntry>{{u"fenster"_s, u"width"_s, u"900"_s},
                           {u"fenster"_s, u"height"_s, u"700"_s}}
        << QByteArray("[fenster]\r\nwidth=900\r\nheight=700\r\n");
}

void IniFileTest::severalKeysReplaceTheFileOnce() {
    QFETCH(QByteArray, before);
    QFETCH(QList<IniEntry>, entries);
    QFETCH(QByteArray, after);

    // An empty before means no file at all, not an empty file, so the write has to create it.
    if (!before.isEmpty()) {
        writeBytes(iniPath(), before);
    }
    // The test relies on count reporting the replacements of this path since the previous call, as
    // the later expected values of 1, then 0, show.
    FileReplacements replacements(iniPath());
    IniFile(iniPath()).write(entries);
    QCOMPARE(readBytes(iniPath()), after);
    // All entries together replace the file exactly once.
    QCOMPARE(replacements.count(), 1);

    // The same as writing the keys one after the other.
    const QString oneByOne = dir_->filePath(QStringLiteral("einzeln.ini"));
    if (!before.isEmpty()) {
        writeBytes(oneByOne, before);
    }
    for (const IniEntry& entry : entries) {
        IniFile(oneByOne).writeString(entry.section, entry.key, entry.value);
    }
    QCOMPARE(readBytes(oneByOne), after);

    // Nothing to write leaves the file alone.
    IniFile(iniPath()).write({});
    QCOMPARE(replacements.count(), 0);
}

void IniFileTest::missingFileReadsFallbacksAndIsCreatedOnWrite() {
    const IniFile ini(iniPath());
    QCOMPARE(ini.path(), iniPath());
    // A missing file gives the fallback, and the two-argument form an empty string.
    QCOMPARE(ini.readString(u"a"_s, u"k"_s, kMissing), kMissing);
    QCOMPARE(ini.readString(u"a"_s, u"k"_s), QString());
    QCOMPARE(ini.readInteger(u"a"_s, u"k"_s, 5), 5);
    QCOMPARE(ini.readBool(u"a"_s, u"k"_s, true), true);
    // Reading never creates the file.
    QVERIFY(!QFileInfo::exists(iniPath()));

    ini.writeString(u"datenblätter"_s, u"pfad"_s, u"Blätter"_s);
    // The new file is built from nothing: header and key line, both ending in CR LF, with the
    // umlauts encoded in the code page.
    QCOMPARE(readBytes(iniPath()), QByteArray("[datenbl\xE4tter]\r\npfad=Bl\xE4tter\r\n"));
    QCOMPARE(ini.readString(u"DATENBLÄTTER"_s, u"PFAD"_s), u"Blätter"_s);
}

// Two objects on one path: each read and each write goes to the disk, so neither sees an old copy
// of the file.
void IniFileTest::nothingIsCached() {
    const IniFile writer(iniPath());
    const IniFile reader(iniPath());
    QCOMPARE(reader.readString(u"a"_s, u"k"_s, kMissing), kMissing);
    writer.writeString(u"a"_s, u"k"_s, u"1"_s);
    QCOMPARE(reader.readString(u"a"_s, u"k"_s), u"1"_s);

    // The literal is split because 'e' is a hex digit and would otherwise run into the \x escape,
    // changing the byte.
    writeBytes(iniPath(), "[a]\nk=von au\xDF"
                          "en\n[b]\nm=2\n");
    QCOMPARE(writer.readString(u"a"_s, u"k"_s), u"von außen"_s);
    // A write starts from what is on disk now, not from what the object saw before.
    writer.writeString(u"a"_s, u"k"_s, u"3"_s);
    // The write starts from the file just changed from outside, so section b survives and only the
    // key line changes.
    QCOMPARE(readBytes(iniPath()), QByteArray("[a]\nk=3\n[b]\nm=2\n"));
}

// A file of over 5 MiB full of NULs, undefined bytes, stray CRs and repeated sections must be read
// and rewritten, keeping all of it byte for byte.
void IniFileTest::largeFileWithGarbage() {
    QByteArray filler;
    // Each filler line repeats a [dup] section, so the file holds thousands of sections with the
    // same name.
    const QByteArray line = raw("\0Fremd=\xFF\x81 [keine Sektion\r\r\n[dup]\nk=x\n\n");
    while (filler.size() < 5 * 1024 * 1024) {
        filler += line;
    }
    const QByteArray before = "[oben]\r\nk=1\r\n" + filler + "[unten]\r\nk=2";
    writeBytes(iniPath(), before);

    const IniFile ini(iniPath());
    QCOMPARE(ini.readString(u"unten"_s, u"k"_s), u"2"_s);
    // Only the first [dup] section is searched, and it has k=x.
    QCOMPARE(ini.readString(u"dup"_s, u"k"_s), u"x"_s);
    ini.writeString(u"oben"_s, u"k"_s, u"3"_s);
    ini.writeString(u"unten"_s, u"neu"_s, u"4"_s);
    // The filler is unchanged; the new key in the last section gets a break before it, since the
    // file ended without one, and uses the first line's CR LF.
    QCOMPARE(readBytes(iniPath()), "[oben]\r\nk=3\r\n" + filler + "[unten]\r\nk=2\r\nneu=4\r\n");
}

void IniFileTest::unwritableThrowsFileError_data() {
    QTest::addColumn<Unwritable>("kind");

    QTest::newRow("read-only file") << Unwritable::ReadOnlyFile;
    QTest::newRow("folder in the file's place") << Unwritable::FolderInPlace;
    QTest::newRow("missing parent folder") << Unwritable::MissingParentFolder;
    QTest::newRow("read-only folder") << Unwritable::ReadOnlyFolder;
    QTest::newRow("full disk") << Unwritable::FullDisk;
}

// Each row makes the path unwritable in one way, then checks that all three write paths throw a
// FileError naming the path and that the old state remains.
void IniFileTest::unwritableThrowsFileError() {
    QFETCH(Unwritable, kind);

    QString path = iniPath();
    const QByteArray content("[a]\r\nk=alt\r\n");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The folder keeps its execute bits so it can still be entered and the file read and listed.
    const auto readOnlyFolder =
        readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    switch (kind) {
    case Unwritable::ReadOnlyFile:
        writeBytes(path, content);
        QVERIFY(QFile::setPermissions(path, readOnly));
        break;
    case Unwritable::FolderInPlace:
        QVERIFY(QDir().mkdir(path));
        break;
    case Unwritable::MissingParentFolder:
        path = dir_->filePath(QStringLiteral("fehlt/config.ini"));
        break;
    case Unwritable::ReadOnlyFolder:
        writeBytes(path, content);
        QVERIFY(QFile::setPermissions(dir_->path(), readOnlyFolder));
        // The permissions do not stop this user; write access is restored first so the temporary
        // folder can still be removed.
        if (QFileInfo(dir_->path()).isWritable()) {
            QVERIFY(QFile::setPermissions(dir_->path(), QFileDevice::WriteOwner | readOnlyFolder));
            QSKIP("Folder permissions do not stop this user (root) from writing.");
        }
        break;
    case Unwritable::FullDisk:
        writeBytes(path, content);
        break;
    }

    // The disk object exists only across the three write attempts and is reset before the checks,
    // so reading back is unaffected.
    std::optional<FullDisk> disk;
    if (kind == Unwritable::FullDisk) {
        disk.emplace(content.size() - 4);
    }
    // The same const object is used for all three calls and for the reads afterwards.
    const IniFile ini(path);
    QVERIFY(isNotWritableMessage(fileErrorOf([&] { ini.writeString(u"a"_s, u"k"_s, u"neu"_s); }),
                                 path));
    QVERIFY(isNotWritableMessage(fileErrorOf([&] { ini.writeInteger(u"a"_s, u"n"_s, 1); }), path));
    QVERIFY(
        isNotWritableMessage(fileErrorOf([&] {
                                 // The multi-entry write also throws, even though its second entry
                                 // names a new section.
                                 ini.write({{u"a"_s, u"k"_s, u"neu"_s}, {u"b"_s, u"n"_s, u"1"_s}});
                             }),
                             path));
    disk.reset();

    switch (kind) {
    case Unwritable::ReadOnlyFile:
        // The file still holds its old bytes and still has no write permission for anyone.
        QCOMPARE(readBytes(path), content);
        QVERIFY(!QFile::permissions(path).testAnyFlags(
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
        QCOMPARE(ini.readString(u"a"_s, u"k"_s), u"alt"_s);
        break;
    case Unwritable::FolderInPlace:
        QVERIFY(QFileInfo(path).isDir());
        // A folder at the path reads like a missing file: the fallbacks are returned.
        QCOMPARE(ini.readString(u"a"_s, u"k"_s, kMissing), kMissing);
        QCOMPARE(ini.readInteger(u"a"_s, u"k"_s, 3), 3);
        break;
    case Unwritable::MissingParentFolder:
        // The failed write must not create the missing parent folder or the file.
        QVERIFY(!QFileInfo::exists(path));
        break;
    case Unwritable::ReadOnlyFolder:
        // Write access is restored before listing, so the listing and the later cleanup can work.
        QVERIFY(QFile::setPermissions(dir_->path(), QFileDevice::WriteOwner | readOnlyFolder));
        QCOMPARE(readBytes(path), content);
        // Exactly one file in the folder means the write left no temporary file beside the old
        // one.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        break;
    case Unwritable::FullDisk:
        // The old file whole, and no part of the new one beside it.
        QCOMPARE(readBytes(path), content);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        break;
    }
}

// Loads a hand-edited file into Settings, checks values and change signals, then checks that
// setters and save write the file the expected number of times and keep foreign lines.
void IniFileTest::settingsKeepEveryValueInTheFileAndSayWhenOneChanged() {
    // Foreign lines, keys in another letter case and a Windows-1252 umlaut, as another copy of
    // the program or an editor left them.
    writeBytes(iniPath(), raw("; von Hand\r\n[FENSTER]\r\nLeft=40\r\nfremd=1\r\n"
                              "[datenbank]\r\nserver=host=lager dbname=regalwart\r\n"
                              "[etiketten]\r\nerste_position=-3\r\n"
                              "[lieferanten]\r\n1=M\xfcller\r\n"));
    Settings settings(iniPath());
    // The program folder is the folder of the ini file, given with a trailing slash.
    QCOMPARE(settings.programFolder(), dir_->path() + u'/');
    QSignalSpy changed(&settings, &Settings::changed);
    // Collects the key of each changed signal received so far and clears the spy, so each check
    // sees only the signals since the previous one.
    const auto keys = [&changed] {
        QList<Settings::Key> said;
        for (const QList<QVariant>& signal : std::as_const(changed)) {
            said << signal.at(0).value<Settings::Key>();
        }
        changed.clear();
        return said;
    };
    settings.load();
    // Loading the file emits changed for Supplier1 only.
    QCOMPARE(keys(), QList<Settings::Key>{Settings::Key::Supplier1});
    settings.load();
    // A second load of the same file changes nothing and emits nothing.
    QCOMPARE(keys(), QList<Settings::Key>{});
    QCOMPARE(settings.supplierName(1), u"Müller"_s);
    QCOMPARE(settings.backupCount(), Settings::kDefaultBackupCount);
    // The file's Left of 40 is used; the other three values are missing from the file and come out
    // as 150, 850 and 600.
    QVERIFY(settings.windowGeometry() == (WindowGeometry{40, 150, 850, 600}));
    QVERIFY(settings.firstUse());
    QCOMPARE(settings.labelChoice().symbology, u"qr"_s);
    // The file says -3, yet the value read is 1.
    QCOMPARE(settings.labelChoice().firstPosition, 1);
    QCOMPARE(settings.databaseServer(), u"host=lager dbname=regalwart"_s);

    // Each setter of several keys, and save(), replaces the file once.
    FileReplacements replacements(iniPath());
    // A setter covering several keys replaces the file once.
    settings.setWindowGeometry({10, 20, 900, 700});
    QCOMPARE(replacements.count(), 1);
    settings.setFirstUse(false);
    settings.setLabelChoice({u"a4-3x8"_s, u"datamatrix"_s, 5});
    // setFirstUse and setLabelChoice each replace the file once, bringing the count to two.
    QCOMPARE(replacements.count(), 2);
    QCOMPARE(keys(), (QList<Settings::Key>{Settings::Key::Geometry, Settings::Key::FirstUse,
                                           Settings::Key::Labels}));

    // Values in effect, not yet kept: a signal for each that differs, no write.
    SettingsValues values = settings.values();
    // suppliers is indexed from zero: index 1 is the second supplier, signalled as Supplier2 and
    // saved under key 2, while supplierName counts from one.
    values.suppliers[1] = u"Bürklin"_s;
    values.datasheetFolder = u"/srv/Blätter"_s;
    settings.setValues(values);
    settings.setValues(values); // no change, no signal
    // Supplier 3 is already empty, so setting it to an empty string emits no signal.
    settings.setSupplierName(3, QString());
    QCOMPARE(keys(),
             (QList<Settings::Key>{Settings::Key::Supplier2, Settings::Key::DatasheetFolder}));
    QCOMPARE(replacements.count(), 0);
    // save writes all values kept in effect, in one replacement.
    settings.save({});
    QCOMPARE(replacements.count(), 1);

    Settings again(iniPath());
    again.load();
    QVERIFY(again.windowGeometry() == (WindowGeometry{10, 20, 900, 700}));
    QVERIFY(!again.firstUse());
    QCOMPARE(again.labelChoice().format, u"a4-3x8"_s);
    QCOMPARE(again.labelChoice().symbology, u"datamatrix"_s);
    QCOMPARE(again.labelChoice().firstPosition, 5);
    QVERIFY(again.values() == settings.values());
    // New keys go after the last line of their section, missing sections are appended at the end,
    // foreign lines and spellings stay as they were, and the empty supplier 3 is written as 3=.
    QCOMPARE(readBytes(iniPath()),
             raw("; von Hand\r\n[FENSTER]\r\nLeft=10\r\nfremd=1\r\nwidth=900\r\nheight=700\r\n"
                 "top=20\r\n[datenbank]\r\nserver=host=lager dbname=regalwart\r\n"
                 "[etiketten]\r\nerste_position=5\r\nformat=a4-3x8\r\ncode=datamatrix\r\n"
                 "[lieferanten]\r\n1=M\xfcller\r\n2=B\xfcrklin\r\n3=\r\n[main]\r\nfirst_use=0\r\n"
                 "[datenbl\xe4tter]\r\npfad=/srv/Bl\xe4tter\r\n"));

    // The last import's folder is kept at once, its key alone: the dialog's values in effect
    // stay unsaved.
    settings.setSupplierName(1, u"ungespeichert"_s);
    settings.setImportFolder(u"/srv/import"_s);
    // setImportFolder writes its single key at once, in one replacement.
    QCOMPARE(replacements.count(), 1);
    again.load();
    QCOMPARE(again.importFolder(), u"/srv/import"_s);
    // Supplier 1 was changed only in effect and not saved, so the file still holds the old name.
    QCOMPARE(again.supplierName(1), u"Müller"_s);
}

// A main that runs the tests without a GUI application; the .moc include below is needed because
// Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(IniFileTest)

#include "ini_file_test.moc"
