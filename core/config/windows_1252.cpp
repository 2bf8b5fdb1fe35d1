#include "core/config/windows_1252.h"

#include <array>

namespace {

// The characters of the bytes 0x80 to 0x9F. All other bytes equal their Latin-1 code point.
constexpr std::array<char16_t, 32> kHighControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char kReplacement = '?';

// The byte for one UTF-16 code unit that is not a surrogate, or kReplacement.
char encodeUnit(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    // U+0080..U+009F other than the five undefined bytes are not in the code page; the table
    // search rejects them because only those five appear in it as themselves.
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == unit) {
            return static_cast<char>(0x80 + i);
        }
    }
    return kReplacement;
}

} // namespace

namespace windows1252 {

QString decode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = (value >= 0x80 && value < 0xA0) ? QChar(kHighControlRange[value - 0x80])
                                                 : QChar(static_cast<char16_t>(value));
    }
    return text;
}

QByteArray encode(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // one character outside the code page, one replacement
            bytes.append(kReplacement);
        } else if (c.isSurrogate()) {
            bytes.append(kReplacement);
        } else {
            bytes.append(encodeUnit(c.unicode()));
        }
    }
    return bytes;
}

QStringList unencodable(QStringView text) {
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QString character(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character += text[++i];
        } else if (!c.isSurrogate() && encodeUnit(c.unicode()) != kReplacement) {
            continue;
        }
        if (c != QLatin1Char(kReplacement) && !found.contains(character)) {
            found << character;
        }
    }
    return found;
}

} // namespace windows1252
