// Fuzz entry point for the CSV text reading: the decoding and line splitting of
// decodeTextLines, the joining of lines into records, and SplitCsvLine on every line and record.
#include "fuzz/fuzz_targets.h"

#include "core/config/windows_1252.h"
#include "core/store/errors.h"
#include "core/text/csv_line.h"
#include "core/text/text_file.h"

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
        // Quoting only ever joins what the delimiter would split.
        FUZZ_CHECK(fields.size() >= 1 && fields.size() <= line.count(delimiter) + 1);
        if (delimiter == u'"' || !line.contains(u'"')) {
            FUZZ_CHECK(fields.join(delimiter) == line);
        }
        // Every field, quoted as a spreadsheet writes it, comes back as it was.
        if (delimiter != u'"') {
            QStringList quoted;
            for (const QString& field : fields) {
                quoted << QStringLiteral("\"") +
                              QString(field).replace(u'"', QStringLiteral("\"\"")) +
                              QStringLiteral("\"");
            }
            FUZZ_CHECK(SplitCsvLine(quoted.join(delimiter), delimiter) == fields);
        }
    }

    // One entry per line: a record of several lines stands at its first, joined with '\n', and
    // the lines it took in after the first are empty entries.
    QStringList records;
    try {
        records = joinQuotedLines(lines, delimiter);
    } catch (const AppError&) {
        FUZZ_CHECK(delimiter != u'"');
        return 0;
    }
    FUZZ_CHECK(records.size() == lines.size());
    for (qsizetype i = 0; i < records.size();) {
        const qsizetype parts = records.at(i).count(u'\n') + 1;
        FUZZ_CHECK(i + parts <= lines.size());
        FUZZ_CHECK(records.at(i) == lines.mid(i, parts).join(u'\n'));
        for (qsizetype k = i + 1; k < i + parts; ++k) {
            FUZZ_CHECK(records.at(k).isEmpty());
        }
        FUZZ_CHECK(delimiter != u'"' || parts == 1);
        i += parts;
    }
    return 0;
}
