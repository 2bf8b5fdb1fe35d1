/*
 * Remembers which files were read for an import or a delivery, by the SHA-256 digest of the file
 * and, optionally, of its lines, so that reading the same file again can be noticed. A reading
 * stores one row for the file digest and, when a lines digest is given, a second row under the
 * purpose key with "-lines"; earlierReading matches either row. Each row carries its action's
 * journal head, so a reading whose action was undone stops counting. rememberReading returns the
 * row ids that updateReadingCount and forgetReading later take.
 */
#include "core/catalog/read_files.h"

#include "core/catalog/journal.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"
#include "core/text/display.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLocale>

namespace {

const QString kReadFilesTable = QStringLiteral("read_files");

// The text stored in the purpose column. The lines row extends it with "-lines".
QString purposeKey(FilePurpose purpose) {
    switch (purpose) {
    case FilePurpose::Import:
        return QStringLiteral("import");
    case FilePurpose::Delivery:
        return QStringLiteral("delivery");
    }
    return {};
}

// The purpose of the row that holds a reading's lines digest.
QString linesPurposeKey(FilePurpose purpose) {
    return purposeKey(purpose) + QStringLiteral("-lines");
}

// Digests are stored and compared as lowercase hex text, so a 32-byte SHA-256 becomes 64
// characters.
QString readingDigestText(const QByteArray& digest) {
    return QString::fromLatin1(digest.toHex());
}

// "id IN (?, ?)" for the rows, bound in values.
QString readingRowList(const QList<qint64>& rows, QVariantList& values) {
    QStringList marks;
    for (const qint64 row : rows) {
        marks << QStringLiteral("?");
        values << row;
    }
    return QStringLiteral("id IN (%1)").arg(marks.join(QStringLiteral(", ")));
}

} // namespace

// The file is hashed as it is read through the QFile. Failing to open it and failing partway both
// throw FileError with the path and Qt's error text.
QByteArray fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(
            QCoreApplication::translate("ReadFiles", "Die Datei „%1“ kann nicht gelesen werden: %2")
                .arg(path, file.errorString()));
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        throw FileError(
            QCoreApplication::translate("ReadFiles", "Die Datei „%1“ kann nicht gelesen werden: %2")
                .arg(path, file.errorString()));
    }
    return hash.result();
}

QByteArray bytesDigest(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Each line is hashed as UTF-8 followed by "\n", so {"a", "b"} hashes "a\nb\n" and differs from
// {"ab"}.
QByteArray linesDigest(const QStringList& lines) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& line : lines) {
        hash.addData(line.toUtf8());
        hash.addData(QByteArrayView("\n"));
    }
    return hash.result();
}

std::optional<EarlierReading> earlierReading(const Database& db, FilePurpose purpose,
                                             const QByteArray& digest, const QByteArray& lines) {
    // A closed database or a missing table means there is no earlier reading, rather than an
    // error.
    if (!db.isOpen() || !db.hasTable(kReadFilesTable)) {
        return std::nullopt;
    }
    // A reading whose action was undone no longer counts; one without a journal always does. An
    // empty lines digest matches no row.
    const QueryResult rows = db.select(
        QStringLiteral("SELECT r.id, r.read_at, r.file_name, r.count, r.workstation FROM "
                       "read_files r WHERE ((r.digest = ? AND r.purpose = ?) OR (r.digest = ? AND "
                       "r.purpose = ?)) AND (r.journal_id IS NULL OR NOT EXISTS (SELECT 1 FROM "
                       "journal u WHERE u.reverses = r.journal_id)) ORDER BY r.id DESC LIMIT 1"),
        {readingDigestText(digest), purposeKey(purpose), readingDigestText(lines),
         linesPurposeKey(purpose)});
    if (rows.rows.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& row = rows.rows.front();
    EarlierReading reading;
    reading.id = row.at(0).toLongLong();
    const QVariant& at = row.at(1);
    // read_at may come back as a date-time or as text, which is parsed as ISO with milliseconds.
    // Either way it is shown in local time.
    reading.time = (at.typeId() == QMetaType::QDateTime
                        ? at.toDateTime()
                        : QDateTime::fromString(at.toString(), Qt::ISODateWithMs))
                       .toLocalTime();
    reading.fileName = row.at(2).toString();
    reading.count = row.at(3).toLongLong();
    reading.workstation = row.at(4).toString();
    return reading;
}

QList<qint64> rememberReading(Database& db, FilePurpose purpose, const QByteArray& digest,
                              const QString& fileName, qint64 count,
                              std::optional<qint64> journalHead, const QByteArray& lines) {
    if (!db.hasTable(kReadFilesTable)) {
        return {};
    }
    // The journal's workstation is used when set; otherwise the default workstation is used.
    const QString workstation =
        db.journalWorkstation().isEmpty() ? defaultWorkstation() : db.journalWorkstation();
    const QString insert =
        QStringLiteral("INSERT INTO read_files (workstation, purpose, digest, file_name, count, "
                       "journal_id) VALUES (?, ?, ?, ?, ?, ?)");
    // Without a head, journal_id is NULL, and earlierReading always counts that reading.
    const QVariant head = journalHead ? QVariant(*journalHead) : QVariant();
    QList<qint64> rows{
        db.insertReturningId(insert, {workstation, purposeKey(purpose), readingDigestText(digest),
                                      fileName, count, head})};
    // The lines row is added only for a non-empty lines digest, with the same file name, count and
    // head as the file row.
    if (!lines.isEmpty()) {
        rows << db.insertReturningId(insert, {workstation, linesPurposeKey(purpose),
                                              readingDigestText(lines), fileName, count, head});
    }
    return rows;
}

void updateReadingCount(Database& db, const QList<qint64>& rows, qint64 count) {
    if (rows.isEmpty()) {
        return;
    }
    // count is bound first, for the SET; readingRowList then appends the row ids for the WHERE.
    QVariantList values{count};
    const QString where = readingRowList(rows, values);
    db.execute(QStringLiteral("UPDATE read_files SET count = ? WHERE ") + where, values);
}

void forgetReading(Database& db, const QList<qint64>& rows) {
    if (rows.isEmpty()) {
        return;
    }
    QVariantList values;
    const QString where = readingRowList(rows, values);
    db.execute(QStringLiteral("DELETE FROM read_files WHERE ") + where, values);
}

// Joins the display date and the locale's short time through the translatable "%1 um %2".
QString readingTimeText(const QDateTime& time) {
    return QCoreApplication::translate("ReadFiles", "%1 um %2")
        .arg(displayDate(time.date()), displayLocale().toString(time.time(), QLocale::ShortFormat));
}
