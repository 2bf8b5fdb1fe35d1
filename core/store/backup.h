// Copies of the SQLite database file, made with SQLite's online backup API so that a copy is
// consistent while other copies of the program write, kept in the folder "sicherungen" beside
// the file. The automatic backups before risky changes and the restore window use it; it never
// overwrites a file, and pruning only ever removes files that carry the backups' own names.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

struct BackupFile {
    QString path;
    QDateTime made; // local time, from the file name
};

// The folder "sicherungen" beside the database file.
QString backupFolder(const QString& databasePath);

// The name of a backup made at this time: artikel-JJJJ-MM-TT-hhmmss.mdb.
QString backupFileName(const QDateTime& made);

// Copies the database file into its backup folder (made when missing) under the name for now;
// when a file of that name exists already, the name gets "-2", "-3", ... appended. Returns the
// new file's path. Throws FileError (the message names the file) when the copy cannot be made;
// no half-written backup then remains.
QString backupDatabase(const QString& databasePath, const QDateTime& now);

// The backups in the folder, newest first. Other files are not listed.
QList<BackupFile> listBackups(const QString& folder);

// Removes the oldest backups beyond the newest keep; 0 or less removes none. Returns the
// number removed. Throws FileError when a backup cannot be removed.
int pruneBackups(const QString& folder, int keep);
