#include "gui/kit/automatic_backup.h"

#include "core/config/settings.h"
#include "core/store/backup.h"
#include "core/store/database.h"
#include "core/store/errors.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

AutomaticBackup::AutomaticBackup(const Database& db, const Settings& settings,
                                 std::function<void(const QString&)> report)
    : db_(db), settings_(settings), report_(std::move(report)) {}

bool AutomaticBackup::active() const {
    return db_.isOpen() && db_.engine() == EngineKind::SQLite && settings_.backupCount() > 0;
}

QString AutomaticBackup::folder() const {
    return db_.engine() == EngineKind::SQLite ? backupFolder(db_.path()) : QString();
}

std::optional<QString> AutomaticBackup::backUp() {
    // The change goes on whatever happens here: the failure is told, not thrown.
    try {
        const QString path = backupDatabase(db_.path(), clock());
        pruneBackups(folder(), settings_.backupCount());
        report_(QStringLiteral("Sicherung angelegt: %1").arg(QFileInfo(path).fileName()));
        return path;
    } catch (const AppError& error) {
        report_(QStringLiteral("Sicherung fehlgeschlagen: %1").arg(error.message()));
    } catch (const std::exception& error) {
        report_(
            QStringLiteral("Sicherung fehlgeschlagen: %1").arg(QString::fromUtf8(error.what())));
    }
    return std::nullopt;
}

void AutomaticBackup::beforeChange() {
    if (active()) {
        backUp();
    }
}

void AutomaticBackup::beforeDeleting(const QList<CoveredNode>& nodes) {
    if (std::any_of(nodes.begin(), nodes.end(),
                    [](const CoveredNode& node) { return !node.articleId.has_value(); })) {
        beforeChange();
    }
}

void AutomaticBackup::daily() {
    if (!active()) {
        return;
    }
    const QList<BackupFile> backups = listBackups(folder());
    if (!backups.isEmpty() && backups.front().made.date() == clock().date()) {
        return;
    }
    backUp();
}

QString AutomaticBackup::beforeRestore() {
    // Not pruned here: the backup about to be restored may be the oldest one kept.
    return backupDatabase(db_.path(), clock());
}

void AutomaticBackup::prune() {
    try {
        pruneBackups(folder(), settings_.backupCount());
    } catch (const AppError& error) {
        report_(error.message());
    }
}
