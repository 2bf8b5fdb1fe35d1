#include "core/import/csv_preview.h"

#include "core/text/csv_line.h"

#include <QCryptographicHash>

#include <utility>

namespace {

// How many fields the record splits into, and whether one after the first holds text, without
// building the fields: the same quoting as SplitCsvLine, which makes a field empty exactly when
// it is "" or nothing at all.
struct RecordShape {
    qsizetype fields = 1;
    bool filledAfterFirst = false;
};

RecordShape shapeOf(QStringView line, QChar delimiter) {
    constexpr QChar kQuote = u'"';
    RecordShape shape;
    bool inQuotes = false;
    bool atFieldStart = true;
    bool fieldFilled = false;
    const auto endField = [&] {
        if (shape.fields > 1 && fieldFilled) {
            shape.filledAfterFirst = true;
        }
    };
    const qsizetype size = line.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = line[i];
        if (inQuotes) {
            if (c != kQuote) {
                fieldFilled = true;
            } else if (i + 1 < size && line[i + 1] == kQuote) {
                fieldFilled = true;
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (c == delimiter) {
            endField();
            ++shape.fields;
            atFieldStart = true;
            fieldFilled = false;
            continue;
        }
        if (c == kQuote && atFieldStart) {
            inQuotes = true;
        } else {
            fieldFilled = true;
        }
        atFieldStart = false;
    }
    endField();
    return shape;
}

} // namespace

CsvPreview::CsvPreview(QStringList records, QChar delimiter)
    : delimiter_(delimiter), records_(std::move(records)) {
    for (qsizetype i = 0; i < records_.size(); ++i) {
        const RecordShape shape = shapeOf(records_.at(i), delimiter_);
        if (shape.filledAfterFirst) {
            // Two or more fields here, so a column remains without the last one.
            columnCount_ = int(shape.fields - 1);
            shown_.push_back(i);
        }
    }
}

QStringList CsvPreview::fields(qsizetype row) const {
    QStringList split = SplitCsvLine(records_.at(shown_.at(std::size_t(row))), delimiter_);
    split.removeLast();
    return split;
}

QString CsvPreview::field(qsizetype row, int column) const {
    if (row != splitRow_) {
        splitFields_ = fields(row);
        splitRow_ = row;
    }
    return splitFields_.value(column);
}

QByteArray contentDigest(QByteArrayView bytes) {
    // Not a guard against forgery, only against a changed file; Blake2b is the quickest of the
    // strong digests here.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
}
