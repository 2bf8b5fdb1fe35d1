#include "core/store/backup.h"

#include "core/store/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <unistd.h>

namespace {

const QString kFolderName = QStringLiteral("sicherungen");
const QString kStampFormat = QStringLiteral("yyyy-MM-dd-HHmmss");
constexpr int kBusyWaitMs = 10'000;
constexpr int kBusyStepMs = 5;

// artikel-<stamp>.mdb or artikel-<stamp>-<n>.mdb, n counting the backups of one second.
const QRegularExpression& backupNamePattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^artikel-(\d{4}-\d{2}-\d{2}-\d{6})(?:-([2-9]|[1-9]\d+))?\.mdb$)"));
    return pattern;
}

struct HandleCloser {
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
};
using Handle = std::unique_ptr<sqlite3, HandleCloser>;

Handle openHandle(const QString& path, int flags) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    Handle handle(raw);
    if (code != SQLITE_OK) {
        throw FileError(
            QCoreApplication::translate("Backup", "Die Datei „%1“ kann nicht geöffnet werden: %2")
                .arg(path, QString::fromUtf8(raw != nullptr ? sqlite3_errmsg(raw)
                                                            : sqlite3_errstr(code))));
    }
    return handle;
}

// Copies every page in one step: the source's read lock then covers the whole copy, so the
// copy is the state of one moment even while other connections write. A source that is being
// written is waited for, in short steps, as long as the program waits for a busy database.
void copyPages(sqlite3* source, sqlite3* target, const QString& targetPath) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (backup == nullptr) {
        throw FileError(QCoreApplication::translate(
                            "Backup", "Die Sicherung „%1“ kann nicht angelegt werden: %2")
                            .arg(targetPath, QString::fromUtf8(sqlite3_errmsg(target))));
    }
    int code = SQLITE_OK;
    for (int waited = 0;; waited += kBusyStepMs) {
        code = sqlite3_backup_step(backup, -1);
        if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || waited >= kBusyWaitMs) {
            break;
        }
        QThread::msleep(kBusyStepMs);
    }
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE) {
        throw FileError(
            QCoreApplication::translate("Backup", "Die Sicherung „%1“ ist fehlgeschlagen: %2")
                .arg(targetPath, QString::fromUtf8(sqlite3_errstr(code))));
    }
}

// A file of this name that did not exist before; the caller owns it.
QString claimNewFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw FileError(QCoreApplication::translate(
                            "Backup", "Die Sicherung „%1“ kann nicht angelegt werden: %2")
                            .arg(path, file.errorString()));
    }
    return path;
}

// Removes a file on every way out unless released.
class RemoveOnExit {
public:
    explicit RemoveOnExit(QString path) : path_(std::move(path)) {}
    ~RemoveOnExit() {
        if (!path_.isEmpty()) {
            QFile::remove(path_);
            QFile::remove(path_ + QStringLiteral("-journal"));
        }
    }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;
    void release() { path_.clear(); }

private:
    QString path_;
};

} // namespace

QString backupFolder(const QString& databasePath) {
    return QFileInfo(databasePath).absoluteDir().filePath(kFolderName);
}

QString backupFileName(const QDateTime& made) {
    return QStringLiteral("artikel-%1.mdb").arg(made.toString(kStampFormat));
}

QString backupDatabase(const QString& databasePath, const QDateTime& now) {
    const QString folder = backupFolder(databasePath);
    if (!QDir().mkpath(folder)) {
        throw FileError(
            QCoreApplication::translate(
                "Backup", "Der Ordner „%1“ für die Sicherungen kann nicht angelegt werden.")
                .arg(folder));
    }
    // The copy is written under a name of its own and gets its backup name only when complete,
    // so the list never shows a half-written backup.
    const QDir dir(folder);
    const QString stamp = now.toString(kStampFormat);
    const QString partPath = claimNewFile(
        dir.filePath(QStringLiteral(".artikel-%1-%2.part")
                         .arg(stamp, QString::number(QCoreApplication::applicationPid()))));
    RemoveOnExit removePart(partPath);
    {
        const Handle source = openHandle(databasePath, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        const Handle target = openHandle(partPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        // A failure names the backup the user would have seen, not the temporary name.
        copyPages(source.get(), target.get(), dir.filePath(backupFileName(now)));
    }
    for (int number = 1;; ++number) {
        const QString name = number == 1
                                 ? backupFileName(now)
                                 : QStringLiteral("artikel-%1-%2.mdb").arg(stamp).arg(number);
        const QString path = dir.filePath(name);
        if (QFileInfo::exists(path)) {
            continue;
        }
        // A hard link never replaces an existing file: when another copy took the name in the
        // meantime it fails, and the next number is tried. Where the file system has no hard
        // links, the rename takes the name (Qt's rename does not replace an existing file
        // either).
        if (::link(QFile::encodeName(partPath).constData(), QFile::encodeName(path).constData()) ==
            0) {
            return path;
        }
        if (errno == EEXIST || QFileInfo::exists(path)) {
            continue;
        }
        if (QFile::rename(partPath, path)) {
            removePart.release();
            return path;
        }
        if (!QFileInfo::exists(path)) {
            throw FileError(QCoreApplication::translate(
                                "Backup", "Die Sicherung „%1“ kann nicht angelegt werden.")
                                .arg(path));
        }
    }
}

QList<BackupFile> listBackups(const QString& folder) {
    struct Found {
        BackupFile file;
        QString stamp;
        int number;
    };
    QList<Found> found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QRegularExpressionMatch match = backupNamePattern().match(name);
        if (!match.hasMatch()) {
            continue;
        }
        const QDateTime made = QDateTime::fromString(match.captured(1), kStampFormat);
        if (!made.isValid()) {
            continue;
        }
        const int number = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
        found.append({{dir.filePath(name), made}, match.captured(1), number});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    QList<BackupFile> files;
    files.reserve(found.size());
    for (const Found& entry : found) {
        files << entry.file;
    }
    return files;
}

int pruneBackups(const QString& folder, int keep) {
    if (keep <= 0) {
        return 0;
    }
    const QList<BackupFile> files = listBackups(folder);
    int removed = 0;
    for (qsizetype index = keep; index < files.size(); ++index) {
        if (!QFile::remove(files.at(index).path)) {
            throw FileError(QCoreApplication::translate(
                                "Backup", "Die alte Sicherung „%1“ kann nicht gelöscht werden.")
                                .arg(files.at(index).path));
        }
        ++removed;
    }
    return removed;
}
