// Fuzz entry point for the CSV text reading: the decoding and line splitting of
// decodeTextLines, then SplitCsvLine on every line.
#include "fuzz/fuzz_targets.h"

#include "core/import/csv_line.h"
#include "core/import/text_file.h"
#include "core/config/windows_1252.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace {

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

// The number of lines the content must split into, counted on the bytes: CR and LF bytes are
// line breaks in both encodings and never part of a multi-byte UTF-8 sequence.
qsizetype expectedLineCount(QByteArrayView bytes) {
    if (bytes.startsWith(kUtf8Bom)) {
        bytes = bytes.sliced(kUtf8Bom.size());
    }
    qsizetype lines = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            continue;
        }
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        ++lines;
        start = i + 1;
    }
    return start < bytes.size() ? lines + 1 : lines;
}

} // namespace

// The first byte is the delimiter (read as Windows-1252), the rest is the file's content.
int fuzzTextLines(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QString delimiterText = windows1252::decode(QByteArrayView(data, 1));
    FUZZ_CHECK(delimiterText.size() == 1);
    const QChar delimiter = delimiterText.front();
    const QByteArrayView content(data + 1, qsizetype(size - 1));

    const QStringList lines = decodeTextLines(content);
    FUZZ_CHECK(lines.size() == expectedLineCount(content));
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));

        const QStringList fields = SplitCsvLine(line, delimiter);
        FUZZ_CHECK(fields.size() == line.count(delimiter) + 1);
        // Quotes are removed after splitting, so a '"' delimiter still splits.
        QString unquoted = line;
        if (delimiter != u'"') {
            unquoted.remove(u'"');
        }
        FUZZ_CHECK(fields.join(delimiter) == unquoted);
        for (const QString& field : fields) {
            FUZZ_CHECK(!field.contains(u'"') && !field.contains(delimiter));
        }
    }
    return 0;
}
