// Fuzz entry point for config.ini access: the input is the file's content; reads a few keys,
// writes one key with a value taken from the input and checks what the file holds afterwards.
#include "fuzz/fuzz_targets.h"

#include "core/config/ini_file.h"
#include "core/config/windows_1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

namespace {

struct Key {
    QString section;
    QString key;
};

// The program's own sections, one spelled in another case, and one no seed file has.
const std::array<Key, 4>& writableKeys() {
    static const std::array<Key, 4> keys = {{
        {QStringLiteral("fenster"), QStringLiteral("width")},
        {QStringLiteral("datenblätter"), QStringLiteral("pfad")},
        {QStringLiteral("LIEFERANTEN"), QStringLiteral("1")},
        {QStringLiteral("neu"), QStringLiteral("wert")},
    }};
    return keys;
}

// The file of this process, in a folder of its own that is removed at exit.
const QString& iniPath() {
    static const QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    static const QString path = dir.filePath(QStringLiteral("config.ini"));
    return path;
}

void writeBytes(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes.data(), bytes.size()) == bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Line contents without their breaks (CR LF, LF or a lone CR), written independently of the
// program's own splitting.
QList<QByteArray> lineContents(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            continue;
        }
        lines << bytes.sliced(start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < bytes.size()) {
        lines << bytes.sliced(start);
    }
    return lines;
}

QStringView trimBlanks(QStringView text) {
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t')) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t')) {
        text.chop(1);
    }
    return text;
}

// True for a line that sets this key in some section: the line writeString may replace.
bool isLineOfKey(const QByteArray& line, const QString& key) {
    const QString text = windows1252::decode(line);
    const qsizetype equals = text.indexOf(u'=');
    return equals >= 0 &&
           trimBlanks(QStringView(text).first(equals)).compare(key, Qt::CaseInsensitive) == 0;
}

// True when lines, leaving out the one at index skip (if any), appear in after in this order.
bool isSubsequence(const QList<QByteArray>& lines, qsizetype skip, const QList<QByteArray>& after) {
    qsizetype next = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == skip) {
            continue;
        }
        while (next < after.size() && after[next] != lines[i]) {
            ++next;
        }
        if (next == after.size()) {
            return false;
        }
        ++next;
    }
    return true;
}

// Every line of before is in after, in the same order, except at most one line of the key.
bool keepsOtherLines(const QByteArray& before, const QByteArray& after, const QString& key) {
    const QList<QByteArray> oldLines = lineContents(before);
    const QList<QByteArray> newLines = lineContents(after);
    if (isSubsequence(oldLines, -1, newLines)) {
        return true;
    }
    for (qsizetype i = 0; i < oldLines.size(); ++i) {
        if (isLineOfKey(oldLines[i], key) && isSubsequence(oldLines, i, newLines)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The first byte chooses the key to write (bits 0-1), the length of the value (bits 2-6: the
// last 0 to 31 bytes of the input) and how those bytes are read (bit 7: Windows-1252, else UTF-8,
// which also gives characters the code page lacks).
int fuzzIni(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    const QString& path = iniPath();
    writeBytes(path, bytes);
    const IniFile ini(path);

    // Reading never fails and never gives a line break.
    for (const char* key : {"width", "height", "left", "top"}) {
        ini.readInteger(QStringLiteral("fenster"), QString::fromLatin1(key), 150);
    }
    ini.readBool(QStringLiteral("main"), QStringLiteral("first_use"), true);
    for (const Key& key : writableKeys()) {
        const QString text = ini.readString(key.section, key.key, QStringLiteral("-"));
        FUZZ_CHECK(!text.contains(u'\r') && !text.contains(u'\n'));
    }
    if (size == 0) {
        return 0;
    }

    const std::uint8_t selector = data[0];
    const Key& target = writableKeys()[selector & 0x3];
    const qsizetype valueLength = std::min(qsizetype((selector >> 2) & 0x1F), bytes.size());
    const QByteArrayView valueBytes = bytes.last(valueLength);
    const QString value =
        (selector & 0x80) != 0 ? windows1252::decode(valueBytes) : QString::fromUtf8(valueBytes);

    ini.writeString(target.section, target.key, value);
    const QByteArray written = readBytes(path);

    // A value without line breaks and with only Windows-1252 characters comes back unchanged;
    // otherwise line breaks read as blanks and missing characters as '?'.
    QString expected = value;
    expected.replace(u'\r', u' ').replace(u'\n', u' ');
    expected = windows1252::decode(windows1252::encode(expected));
    FUZZ_CHECK(ini.readString(target.section, target.key) == expected);
    FUZZ_CHECK(keepsOtherLines(bytes.toByteArray(), written, target.key));

    // Writing the same value again changes nothing.
    ini.writeString(target.section, target.key, value);
    FUZZ_CHECK(readBytes(path) == written);
    return 0;
}
