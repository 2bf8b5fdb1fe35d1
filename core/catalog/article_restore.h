// Bringing back the articles of a backup file (store/backup.h): how many articles a backup
// holds, and replacing the table's contents by the backup's. The restore window uses them.
// SQLite only: the backup is attached to the program's own connection.
#pragma once

#include <QString>

class Database;

// The number of articles in the backup file; throws DatabaseError when it holds no table
// artikel or cannot be read.
qint64 backupArticleCount(Database& db, const QString& backupPath);

// Replaces every article by the backup's, ids included, in one transaction: another copy of the
// program sees either the old articles or the restored ones, never a mix. The journal keeps it
// as one action of kind Restored, naming the backup, with an entry for each article it changed,
// added or removed, so that undo can put those articles back (undo.h).
void restoreArticles(Database& db, const QString& backupPath);
