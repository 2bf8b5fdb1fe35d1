// The files whose contents were taken into the database (an import, a delivery), by the digest
// of their bytes and, for an import, of their lines as read, so that taking the same file a second
// time can be asked about first. Kept in the program's own table read_files, created when missing
// as the journal is; without it (a read-only database) nothing is remembered and nothing is asked.
// A lines digest is a row of its own, under a purpose of its own ("import-lines"): older copies of
// the program, which look up the bytes, read the table as they always did.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;

enum class FilePurpose { Import, Delivery };

// The SHA-256 of the file's bytes. Throws FileError when it cannot be read.
QByteArray fileDigest(const QString& path);
// The SHA-256 of bytes already read, as fileDigest() gives it for a file holding them.
QByteArray bytesDigest(QByteArrayView bytes);

// The SHA-256 of lines as a file's text was read (decoded, without the byte-order mark and the
// line breaks): the same list saved with other line ends or in another encoding has the same.
QByteArray linesDigest(const QStringList& lines);

struct EarlierReading {
    qint64 id = 0;  // of the newest row that matched: a later reading has a larger one
    QDateTime time; // local time
    QString fileName;
    qint64 count = 0; // articles imported, lines of a delivery booked or created
    QString workstation;
};

// The newest earlier reading of a file with these bytes, or (when lines is not empty) with this
// lines digest, for purpose whose journal action was not undone since; nothing when there is none
// or the table is missing.
std::optional<EarlierReading> earlierReading(const Database& db, FilePurpose purpose,
                                             const QByteArray& digest,
                                             const QByteArray& lines = {});

// Remembers a reading inside the caller's transaction, naming the journal action that took the
// file (when there is a journal), with its lines digest when lines is not empty. Returns the ids
// of the rows written; none when the table is missing and cannot be created.
QList<qint64> rememberReading(Database& db, FilePurpose purpose, const QByteArray& digest,
                              const QString& fileName, qint64 count,
                              std::optional<qint64> journalHead, const QByteArray& lines = {});

// Brings the count of a reading remembered earlier in the same run up to date, or removes the
// reading again (an import that took its rows away); inside the caller's transaction.
void updateReadingCount(Database& db, const QList<qint64>& rows, qint64 count);
void forgetReading(Database& db, const QList<qint64>& rows);

// "17.12.2026 um 08:15", for a message about an earlier reading ("… am %1 …").
QString readingTimeText(const QDateTime& time);
