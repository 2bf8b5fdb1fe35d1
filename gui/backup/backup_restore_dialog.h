// The restore window ("Datei → Sicherung wiederherstellen…"): lists the automatic backups of
// the SQLite file with the day they were made and their number of articles, and brings the
// chosen one back after asking, once the current state is backed up itself. A tool window that
// does not block the main window; the list is read again each time it is opened.
#pragma once

#include "core/store/backup.h"

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTableWidget;
struct Workbench;

class BackupRestoreDialog : public QDialog {
    Q_OBJECT

public:
    explicit BackupRestoreDialog(Workbench& bench);

    // Reads the list and shows the window; on a server only says that the server's own backups
    // apply.
    void startRestoring();

    // The backup files as listed, newest first.
    const QList<BackupFile>& backups() const { return backups_; }

private:
    void loadList();
    void btn_wiederherstellenClick();
    void restore();

    Workbench& bench_;
    QList<BackupFile> backups_;
    QList<qint64> counts_; // -1: the backup cannot be read
    QTableWidget* sicherungen = nullptr;
    QPushButton* btn_wiederherstellen = nullptr;
    QPushButton* btn_schliessen = nullptr;
};
