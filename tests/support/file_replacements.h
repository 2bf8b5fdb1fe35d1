// Counts how often a file takes a new content under its name: each atomic replacement (a rename
// onto the name) and each creation. For the tests that a change of several values writes a file
// once; it watches the folder through inotify and needs no hook in the program.
#pragma once

#include <QString>

class FileReplacements {
public:
    // Watches the file at path from now on.
    explicit FileReplacements(const QString& path);
    ~FileReplacements();
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    // The replacements and creations since the watch began or since the last count.
    int count();

private:
    QString name_;
    int descriptor_ = -1;
};
