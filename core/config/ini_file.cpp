#include "core/config/ini_file.h"

#include "core/config/windows_1252.h"
#include "core/store/errors.h"
#include "core/store/file_output.h"
#include "core/store/integer_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringView>

#include <optional>
#include <utility>

namespace {

// One line of the file as a range of its bytes. The content excludes the line break, which is
// CR LF, a lone LF or a lone CR; only the last line of a file can have none.
struct Line {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype breakLength = 0;
};

QList<Line> splitLines(QByteArrayView bytes) {
    QList<Line> lines;
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r') {
            continue;
        }
        const qsizetype breakLength = (c == '\r' && i + 1 < size && bytes[i + 1] == '\n') ? 2 : 1;
        lines.append({start, i - start, breakLength});
        i += breakLength - 1;
        start = i + 1;
    }
    if (start < size) {
        lines.append({start, size - start, 0});
    }
    return lines;
}

// The line break new lines get: the file's first one, CR LF for a file without any.
QByteArray firstLineBreak(QByteArrayView bytes, const QList<Line>& lines) {
    for (const Line& line : lines) {
        if (line.breakLength > 0) {
            return bytes.sliced(line.start + line.length, line.breakLength).toByteArray();
        }
    }
    return QByteArrayLiteral("\r\n");
}

// Only space and tab count as blanks: QString::trimmed would also take a no-break space (0xA0),
// which belongs to the value.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && isBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

bool isBlankLine(QByteArrayView bytes, const Line& line) {
    for (const char c : bytes.sliced(line.start, line.length)) {
        if (c != ' ' && c != '\t') {
            return false;
        }
    }
    return true;
}

bool isQuoted(QStringView text) {
    return text.size() >= 2 && text.front() == text.back() &&
           (text.front() == u'"' || text.front() == u'\'');
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

enum class LineKind { Other, Section, Key };

// Views into the decoded line it was parsed from.
struct ParsedLine {
    LineKind kind = LineKind::Other;
    QStringView name;  // the section name or the key, trimmed
    QStringView value; // the trimmed value of a key line, quotes still on
};

ParsedLine parseLine(QStringView line) {
    const QStringView text = trimBlanks(line);
    if (text.startsWith(u';')) {
        return {};
    }
    if (text.size() >= 2 && text.front() == u'[' && text.back() == u']') {
        return {LineKind::Section, trimBlanks(text.sliced(1, text.size() - 2)), {}};
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) {
        return {};
    }
    return {LineKind::Key, trimBlanks(text.first(equals)), trimBlanks(text.sliced(equals + 1))};
}

// Where a key is, or where it would go. Line numbers index the list from splitLines.
struct Location {
    qsizetype section = -1;    // header of the first matching section
    qsizetype sectionEnd = -1; // one past its last line; set only when the key was not found
    qsizetype key = -1;        // the first matching key line in that section
    QString fileKey;           // that key as the file spells it
    QString value;             // its value, trimmed, quotes still on
};

Location locate(QByteArrayView bytes, const QList<Line>& lines, QStringView section,
                QStringView key) {
    Location found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = windows1252::decode(bytes.sliced(lines[i].start, lines[i].length));
        const ParsedLine line = parseLine(text);
        if (line.kind == LineKind::Section) {
            if (found.section >= 0) {
                found.sectionEnd = i;
                return found;
            }
            if (sameName(line.name, section)) {
                found.section = i;
            }
        } else if (line.kind == LineKind::Key && found.section >= 0 && sameName(line.name, key)) {
            found.key = i;
            found.fileKey = line.name.toString();
            found.value = line.value.toString();
            return found;
        }
    }
    if (found.section >= 0) {
        found.sectionEnd = lines.size();
    }
    return found;
}

std::optional<QString> readValue(const QString& path, const QString& section, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    file.close();
    Location found = locate(bytes, splitLines(bytes), section, key);
    if (found.key < 0) {
        return std::nullopt;
    }
    if (isQuoted(found.value)) {
        return found.value.sliced(1, found.value.size() - 2);
    }
    return std::move(found.value);
}

[[noreturn]] void throwNotWritable(const QString& path) {
    throw FileError(
        QCoreApplication::translate("IniFile", "Die Datei „%1“ kann nicht geschrieben werden.")
            .arg(path));
}

// The current bytes of the file, empty when it does not exist yet. Throws when the file is there
// but must not or cannot be replaced: writing without its old content would lose it.
QByteArray readForWriting(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return {};
    }
    // root passes isWritable() for every file; the write bits keep a file that is marked
    // read-only unchanged for everyone, as on Windows.
    constexpr QFileDevice::Permissions kWriteBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!info.isFile() || !info.isWritable() || !info.permissions().testAnyFlags(kWriteBits)) {
        throwNotWritable(path);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throwNotWritable(path);
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throwNotWritable(path);
    }
    return bytes;
}

// Temp file and rename: a crash or a full disk leaves either the old file or the new one, never
// half of one.
void saveAtomically(const QString& path, const QByteArray& bytes) {
    writeWholeFile(path, bytes);
}

// The value as it goes into the file; see writeString in the header.
QString valueText(const QString& value) {
    QString text = value;
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    const bool needsQuotes =
        !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()) || isQuoted(text));
    return needsQuotes ? u'"' + text + u'"' : text;
}

QByteArray withValue(const QByteArray& bytes, const QString& section, const QString& key,
                     const QString& value) {
    const QList<Line> lines = splitLines(bytes);
    const Location found = locate(bytes, lines, section, key);
    QByteArray result = bytes;
    if (found.key >= 0) {
        const Line& line = lines[found.key];
        result.replace(line.start, line.length, windows1252::encode(found.fileKey + u'=' + value));
        return result;
    }
    const QByteArray lineBreak = firstLineBreak(bytes, lines);
    const QByteArray keyLine = windows1252::encode(key + u'=' + value) + lineBreak;
    if (found.section >= 0) {
        qsizetype last = found.section;
        for (qsizetype i = found.section + 1; i < found.sectionEnd; ++i) {
            if (!isBlankLine(bytes, lines[i])) {
                last = i;
            }
        }
        const Line& line = lines[last];
        const qsizetype at = line.start + line.length + line.breakLength;
        QByteArray inserted = line.breakLength == 0 ? lineBreak + keyLine : keyLine;
        // A lone CR right before the LF of an empty line below would join that LF into one
        // CR LF break, and the empty line would be gone.
        if (inserted.endsWith('\r') && at < result.size() && result[at] == '\n') {
            inserted += '\n';
        }
        result.insert(at, inserted);
        return result;
    }
    if (!result.isEmpty() && !result.endsWith('\n') && !result.endsWith('\r')) {
        result += lineBreak;
    }
    result += windows1252::encode(u'[' + section + u']') + lineBreak + keyLine;
    return result;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& fallback) const {
    return readValue(path_, section, key).value_or(fallback);
}

qint32 IniFile::readInteger(const QString& section, const QString& key, qint32 fallback) const {
    const std::optional<QString> text = readValue(path_, section, key);
    if (!text) {
        return fallback;
    }
    return parseInt32(*text).value_or(fallback);
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const {
    const std::optional<QString> text = readValue(path_, section, key);
    if (!text) {
        return fallback;
    }
    const std::optional<qint32> value = parseInt32(*text);
    return value ? *value != 0 : fallback;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) const {
    write({{section, key, value}});
}

void IniFile::writeInteger(const QString& section, const QString& key, qint32 value) const {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) const {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::write(const QList<IniEntry>& entries) const {
    if (entries.isEmpty()) {
        return;
    }
    QByteArray bytes = readForWriting(path_);
    for (const IniEntry& entry : entries) {
        bytes = withValue(bytes, entry.section, entry.key, valueText(entry.value));
    }
    saveAtomically(path_, bytes);
}
