#include "core/text/text_file.h"

#include "core/config/windows_1252.h"
#include "core/store/errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

[[noreturn]] void throwUnreadable(const QString& path, const QString& reason) {
    throw FileError(
        QCoreApplication::translate("TextFile", "Die Datei „%1“ kann nicht gelesen werden. %2")
            .arg(path, reason));
}

// True when the bytes are strict UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF, no truncated sequence) and hold at least one multi-byte sequence. Pure ASCII gives
// false: it reads the same in both encodings, and Windows-1252 is the file's default.
bool isUtf8WithMultiByte(QByteArrayView bytes) {
    const qsizetype size = bytes.size();
    bool multiByte = false;
    qsizetype i = 0;
    while (i < size) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        qsizetype length = 0;
        char32_t codePoint = 0;
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            return false; // a continuation byte without a lead, or 0xF8..0xFF
        }
        if (size - i < length) {
            return false;
        }
        for (qsizetype k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < smallest || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        multiByte = true;
        i += length;
    }
    return multiByte;
}

// QString::fromUtf8 would also drop a second byte-order mark after the one decode() removes; here
// it stays the character U+FEFF of the text. Stateless: a sequence cut off at the end becomes a
// replacement character instead of being held back for more input.
QString fromUtf8KeepingBom(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                     QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

QString decode(QByteArrayView bytes) {
    if (bytes.startsWith(kUtf8Bom)) {
        return fromUtf8KeepingBom(bytes.sliced(kUtf8Bom.size()));
    }
    if (isUtf8WithMultiByte(bytes)) {
        return fromUtf8KeepingBom(bytes);
    }
    return windows1252::decode(bytes);
}

QStringList splitLines(QStringView text) {
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') {
            continue;
        }
        lines << text.sliced(start, i - start).toString();
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    // Text after the last break is a line; a break at the very end opens none.
    if (start < size) {
        lines << text.sliced(start).toString();
    }
    return lines;
}

} // namespace

QStringList readTextLines(const QString& path) {
    return decodeTextLines(readFileBytes(path));
}

QByteArray readFileBytes(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        throwUnreadable(path, QCoreApplication::translate("TextFile", "Sie ist nicht vorhanden."));
    }
    // Checked first so that the message says what is wrong instead of the system's wording.
    if (info.isDir()) {
        throwUnreadable(path, QCoreApplication::translate("TextFile", "Es ist ein Ordner."));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throwUnreadable(path, QStringLiteral("(%1)").arg(file.errorString()));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throwUnreadable(path, QStringLiteral("(%1)").arg(file.errorString()));
    }
    return bytes;
}

QStringList decodeTextLines(QByteArrayView bytes) {
    return splitLines(decode(bytes));
}
