#include "gui/kit/automatic_backup.h"

#include "core/config/settings.h"
#include "core/store/backup.h"
#include "core/store/database.h"
#include "core/store/errors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>

#include <algorithm>
#include <utility>

AutomaticBackup::AutomaticBackup(const Database& db, const Settings& settings,
                                 std::function<void(const QString&)> report)
    : db_(db), settings_(settings), report_(std::move(report)) {}

AutomaticBackup::~AutomaticBackup() {
    waitForDaily();
}

void AutomaticBackup::waitForDaily() {
    if (daily_ != nullptr) {
        daily_->wait();
        daily_.reset();
        // Its report comes before that of any backup after it.
        QCoreApplication::sendPostedEvents(&reportContext_, QEvent::MetaCall);
    }
}

bool AutomaticBackup::active() const {
    return db_.isOpen() && db_.engine() == EngineKind::SQLite && settings_.backupCount() > 0;
}

QString AutomaticBackup::folder() const {
    return db_.engine() == EngineKind::SQLite ? backupFolder(db_.path()) : QString();
}

namespace {

// The backup and the pruning, on any thread: the text for the status bar and the new file, if
// one was made.
std::pair<QString, std::optional<QString>>
makeBackup(const QString& databasePath, const QString& folder, const QDateTime& now, int kept) {
    // The change goes on whatever happens here: the failure is told, not thrown.
    try {
        const QString path = backupDatabase(databasePath, now);
        pruneBackups(folder, kept);
        return {QCoreApplication::translate("AutomaticBackup", "Sicherung angelegt: %1")
                    .arg(QFileInfo(path).fileName()),
                path};
    } catch (const AppError& error) {
        return {QCoreApplication::translate("AutomaticBackup", "Sicherung fehlgeschlagen: %1")
                    .arg(error.message()),
                std::nullopt};
    } catch (const std::exception& error) {
        return {QCoreApplication::translate("AutomaticBackup", "Sicherung fehlgeschlagen: %1")
                    .arg(QString::fromUtf8(error.what())),
                std::nullopt};
    }
}

} // namespace

std::optional<QString> AutomaticBackup::backUp() {
    // Two backups at once would prune each other's files.
    waitForDaily();
    auto [text, path] = makeBackup(db_.path(), folder(), clock(), settings_.backupCount());
    report_(text);
    return path;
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
    if (!active() || daily_ != nullptr) {
        return;
    }
    const QDateTime now = clock();
    const QList<BackupFile> backups = listBackups(folder());
    if (!backups.isEmpty() && backups.front().made.date() == now.date()) {
        return;
    }
    // The copy opens connections of its own; everything it needs is taken along by value.
    daily_.reset(QThread::create(
        [this, databasePath = db_.path(), folder = folder(), now, kept = settings_.backupCount()] {
            const QString text = makeBackup(databasePath, folder, now, kept).first;
            QMetaObject::invokeMethod(
                &reportContext_, [this, text] { report_(text); }, Qt::QueuedConnection);
        }));
    daily_->setObjectName(QStringLiteral("DailyBackup"));
    daily_->start();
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
