#include "core/import/csv_preview.h"

#include "core/import/csv_line.h"

#include <QCryptographicHash>

#include <algorithm>
#include <utility>

bool CsvPreview::AddPreviewLine(QStringView line, QChar delimiter) {
    QStringList fields = SplitCsvLine(line, delimiter);
    if (std::all_of(fields.cbegin() + 1, fields.cend(),
                    [](const QString& field) { return field.isEmpty(); })) {
        return false;
    }
    // SplitCsvLine gives at least one field; here there are two or more, so a column remains.
    fields.removeLast();
    columnCount_ = int(fields.size());
    rows_ << std::move(fields);
    return true;
}

QByteArray linesDigest(const QStringList& lines) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& line : lines) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(line.constData()),
                                    line.size() * qsizetype(sizeof(QChar))));
        hash.addData(QByteArrayView("\0\n", 4));
    }
    return hash.result();
}
