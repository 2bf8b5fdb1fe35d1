// Files written for the user (exports, PDF files, config.ini): each is written under a temporary
// name beside its target, every write, the flush and the sync to disk are checked, and only a
// complete file takes the target's name. A failure throws FileError naming the file and the
// reason and leaves no partial file behind. The exports, the label PDFs and the INI file use it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSaveFile>
#include <QString>

// The message of a file that could not be written: "Die Datei „…“ kann nicht geschrieben
// werden: <reason>".
QString fileWriteFailure(const QString& path, const QString& reason);

// One file written piece by piece (a long export, a PDF painted onto device()). Nothing appears
// under the target's name before commit(); destroyed without commit(), it leaves nothing.
class OutputFile {
public:
    // Throws FileError when the temporary file cannot be made.
    explicit OutputFile(const QString& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    QIODevice& device() { return file_; }
    // Throws FileError when the bytes cannot all be written.
    void write(const QByteArray& bytes);
    // Flushes, syncs and moves the file into place; throws FileError when any of it fails.
    void commit();

private:
    QString path_;
    QSaveFile file_;
};

// Writes bytes to path as one complete file, or throws FileError and leaves the old file as it
// was.
void writeWholeFile(const QString& path, const QByteArray& bytes);

struct FileContents {
    QString path;
    QByteArray bytes;
};

// Writes several files as one: all of them take their names, or none does. Each is first written
// and synced in full under a temporary name; only then are they moved into place, files of the
// same names being replaced. When anything fails, the new files are removed, the replaced ones
// are back, and FileError names the file that failed.
void writeFileSet(const QList<FileContents>& files);
