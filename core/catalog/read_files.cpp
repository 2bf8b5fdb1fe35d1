#include "core/catalog/read_files.h"

#include "core/catalog/journal.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>

namespace {

const QString kReadFilesTable = QStringLiteral("read_files");

QString purposeKey(FilePurpose purpose) {
    switch (purpose) {
    case FilePurpose::Import:
        return QStringLiteral("import");
    case FilePurpose::Delivery:
        return QStringLiteral("delivery");
    }
    return {};
}

} // namespace

QByteArray fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2")
                            .arg(path, file.errorString()));
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        throw FileError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2")
                            .arg(path, file.errorString()));
    }
    return hash.result();
}

std::optional<EarlierReading> earlierReading(const Database& db, FilePurpose purpose,
                                             const QByteArray& digest) {
    if (!db.isOpen() || !db.hasTable(kReadFilesTable)) {
        return std::nullopt;
    }
    // A reading whose action was undone no longer counts; one without a journal always does.
    const QueryResult rows = db.select(
        QStringLiteral("SELECT r.read_at, r.file_name, r.count, r.workstation FROM read_files r "
                       "WHERE r.digest = ? AND r.purpose = ? AND (r.journal_id IS NULL OR NOT "
                       "EXISTS (SELECT 1 FROM journal u WHERE u.reverses = r.journal_id)) "
                       "ORDER BY r.id DESC LIMIT 1"),
        {QString::fromLatin1(digest.toHex()), purposeKey(purpose)});
    if (rows.rows.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& row = rows.rows.front();
    EarlierReading reading;
    const QVariant& at = row.at(0);
    reading.time = (at.typeId() == QMetaType::QDateTime
                        ? at.toDateTime()
                        : QDateTime::fromString(at.toString(), Qt::ISODateWithMs))
                       .toLocalTime();
    reading.fileName = row.at(1).toString();
    reading.count = row.at(2).toLongLong();
    reading.workstation = row.at(3).toString();
    return reading;
}

void rememberReading(Database& db, FilePurpose purpose, const QByteArray& digest,
                     const QString& fileName, qint64 count, std::optional<qint64> journalHead) {
    if (!db.hasTable(kReadFilesTable)) {
        return;
    }
    const QString workstation =
        db.journalWorkstation().isEmpty() ? defaultWorkstation() : db.journalWorkstation();
    db.execute(QStringLiteral("INSERT INTO read_files (workstation, purpose, digest, file_name, "
                              "count, journal_id) VALUES (?, ?, ?, ?, ?, ?)"),
               {workstation, purposeKey(purpose), QString::fromLatin1(digest.toHex()), fileName,
                count, journalHead ? QVariant(*journalHead) : QVariant()});
}

QString readingTimeText(const QDateTime& time) {
    const QLocale german(QLocale::German);
    return QStringLiteral("%1 um %2")
        .arg(german.toString(time.date(), QStringLiteral("dd.MM.yyyy")),
             german.toString(time.time(), QStringLiteral("HH:mm")));
}
