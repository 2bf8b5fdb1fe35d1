// The automatic backups of the SQLite file: before an import, a bulk change and the deletion of
// a group, once a day at start-up, and before a restore. Built by the frame, handed to the
// windows in the Workbench. A backup that fails before a change is reported in the status bar
// and never stops the change; on a PostgreSQL server the server's own backups apply, and none
// is made here.
#pragma once

#include "core/catalog/covered_rows.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

class Database;
class Settings;

class AutomaticBackup {
public:
    ~AutomaticBackup();
    AutomaticBackup(const AutomaticBackup&) = delete;
    AutomaticBackup& operator=(const AutomaticBackup&) = delete;

    // report shows a short text in the main window's status bar.
    AutomaticBackup(const Database& db, const Settings& settings,
                    std::function<void(const QString&)> report);

    // Whether backups are made at all: an open SQLite file and a number to keep above 0.
    bool active() const;

    // Backs up and prunes to the number kept; reports the new file or the failure, never
    // throws. Nothing when not active.
    void beforeChange();
    // As beforeChange, when the nodes to be deleted hold a group, not only single articles.
    void beforeDeleting(const QList<CoveredNode>& nodes);
    // As beforeChange, when no backup of today exists yet, but on a thread of its own, so that
    // the start does not wait for the copy; its report follows on the caller's thread.
    void daily();
    // Waits until the backup that daily started is done. Every other backup waits for it first.
    void waitForDaily();
    // A backup for the restore, whatever the number kept (and so also when 0); throws FileError
    // when it cannot be made, so that the restore does not go on without it.
    QString beforeRestore();
    // Removes the backups beyond the number kept (none when it is 0); reports a failure, never
    // throws. The restore calls it once the backup it restored from is no longer needed.
    void prune();

    // The folder the backups go to; empty on a server.
    QString folder() const;

    // The time the next backup is stamped with; tests set their own.
    std::function<QDateTime()> clock = [] {
        return QDateTime::currentDateTime();
    };

private:
    std::optional<QString> backUp();

    const Database& db_;
    const Settings& settings_;
    std::function<void(const QString&)> report_;
    // The reports of the daily backup are queued to this object: gone with it, they are dropped.
    QObject reportContext_;
    std::unique_ptr<QThread> daily_;
};
