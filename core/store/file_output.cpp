#include "core/store/file_output.h"

#include "core/store/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason() {
    return qt_error_string(errno);
}

bool renameReplacing(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A write or flush that puts out only part of the bytes (the disk fills up on the way) fails
// without a reason: the system refuses only the next attempt. These go on until every byte is
// out or the system says why not.
bool writeAll(QFileDevice& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return true;
}

bool flushAll(QFileDevice& file) {
    return file.flush() || file.flush();
}

// Read, not set and reset: umask() would change it for every thread for a moment.
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) {
                    return mode_t(mask);
                }
            }
        }
    }
    return 022;
}

mode_t modeFor(const QFileInfo& target) {
    struct stat existing {};
    if (::stat(QFile::encodeName(target.filePath()).constData(), &existing) == 0 &&
        S_ISREG(existing.st_mode)) {
        return existing.st_mode & 07777;
    }
    return 0666 & ~currentUmask();
}

// A file of the set on its way: the complete new content under a temporary name, then, while the
// set is moved into place, the file it replaces under a name of its own.
struct Staged {
    QString target;
    std::unique_ptr<QTemporaryFile> file;
    QString replaced; // where the earlier file waits until the set is in place
    bool placed = false;
};

void stage(Staged& staged, const QByteArray& bytes) {
    const QFileInfo target(staged.target);
    staged.file = std::make_unique<QTemporaryFile>(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    QTemporaryFile& file = *staged.file;
    if (!file.open()) {
        throw FileError(fileWriteFailure(staged.target, file.errorString()));
    }
    // A temporary file is private to its owner; the new file gets the rights the one it
    // replaces had, or those of any new file.
    if (::fchmod(file.handle(), modeFor(target)) != 0) {
        throw FileError(fileWriteFailure(staged.target, systemReason()));
    }
    if (!writeAll(file, bytes) || !flushAll(file)) {
        throw FileError(fileWriteFailure(staged.target, file.errorString()));
    }
    if (::fsync(file.handle()) != 0) {
        throw FileError(fileWriteFailure(staged.target, systemReason()));
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        throw FileError(fileWriteFailure(staged.target, file.errorString()));
    }
}

// Puts back what the set replaced and removes what it placed.
void rollBack(std::vector<Staged>& files) {
    for (Staged& staged : files) {
        if (staged.placed) {
            QFile::remove(staged.target);
        }
        if (!staged.replaced.isEmpty()) {
            renameReplacing(staged.replaced, staged.target);
        }
    }
}

void place(std::vector<Staged>& files) {
    // First every earlier file steps aside, then the new ones take the names: a failure in
    // either step is undone completely.
    for (Staged& staged : files) {
        if (!QFileInfo(staged.target).isFile()) {
            if (QFileInfo::exists(staged.target)) {
                throw FileError(fileWriteFailure(
                    staged.target, QCoreApplication::translate(
                                       "FileOutput", "Unter diesem Namen liegt schon ein Ordner "
                                                     "oder etwas anderes als eine Datei.")));
            }
            continue;
        }
        const QString aside = staged.file->fileName() + QStringLiteral(".alt");
        if (!renameReplacing(staged.target, aside)) {
            throw FileError(fileWriteFailure(staged.target, systemReason()));
        }
        staged.replaced = aside;
    }
    for (Staged& staged : files) {
        if (!renameReplacing(staged.file->fileName(), staged.target)) {
            throw FileError(fileWriteFailure(staged.target, systemReason()));
        }
        staged.placed = true;
        staged.file->setAutoRemove(false);
    }
}

} // namespace

QString fileWriteFailure(const QString& path, const QString& reason) {
    return QCoreApplication::translate("FileOutput",
                                       "Die Datei „%1“ kann nicht geschrieben werden: %2")
        .arg(path, reason);
}

OutputFile::OutputFile(const QString& path) : path_(path), file_(path) {
    if (!file_.open(QIODevice::WriteOnly)) {
        throw FileError(fileWriteFailure(path_, file_.errorString()));
    }
}

void OutputFile::write(const QByteArray& bytes) {
    if (!writeAll(file_, bytes)) {
        throw FileError(fileWriteFailure(path_, file_.errorString()));
    }
}

void OutputFile::commit() {
    // QSaveFile::commit() refuses a file when a write failed, but not when the flush of its
    // buffer fails (a disk full when the last bytes go out): it would put a partial file in
    // place. Flushed here, such a failure keeps it from being committed; the destructor then
    // removes the temporary file.
    if (!flushAll(file_)) {
        throw FileError(fileWriteFailure(path_, file_.errorString()));
    }
    if (!file_.commit()) {
        throw FileError(fileWriteFailure(path_, file_.errorString()));
    }
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    OutputFile file(path);
    file.write(bytes);
    file.commit();
}

void writeFileSet(const QList<FileContents>& files) {
    std::vector<Staged> staged(std::size_t(files.size()));
    for (qsizetype index = 0; index < files.size(); ++index) {
        staged[std::size_t(index)].target = files.at(index).path;
        stage(staged[std::size_t(index)], files.at(index).bytes);
    }
    try {
        place(staged);
    } catch (const FileError&) {
        rollBack(staged);
        throw;
    }
    for (const Staged& file : staged) {
        if (!file.replaced.isEmpty()) {
            QFile::remove(file.replaced);
        }
    }
}
