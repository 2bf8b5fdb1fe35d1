// The files whose contents were taken into the database (an import, a delivery), by the digest
// of their bytes, so that taking the same file a second time can be asked about first. Kept in
// the program's own table read_files, created when missing as the journal is; without it (a
// read-only database) nothing is remembered and nothing is asked.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class Database;

enum class FilePurpose { Import, Delivery };

// The SHA-256 of the file's bytes. Throws FileError when it cannot be read.
QByteArray fileDigest(const QString& path);

struct EarlierReading {
    QDateTime time; // local time
    QString fileName;
    qint64 count = 0; // articles imported, lines of a delivery booked or created
    QString workstation;
};

// The newest earlier reading of a file with this digest for purpose whose journal action was
// not undone since; nothing when there is none or the table is missing.
std::optional<EarlierReading> earlierReading(const Database& db, FilePurpose purpose,
                                             const QByteArray& digest);

// Remembers a reading inside the caller's transaction, naming the journal action that took the
// file (when there is a journal). Does nothing when the table is missing and cannot be created.
void rememberReading(Database& db, FilePurpose purpose, const QByteArray& digest,
                     const QString& fileName, qint64 count, std::optional<qint64> journalHead);

// "17.12.2026 um 08:15", for a message about an earlier reading ("… am %1 …").
QString readingTimeText(const QDateTime& time);
