/*
 * Counts how often one file gets new content by watching its folder through a nonblocking inotify
 * descriptor, which is registered for moves into the folder and for creations. count drains all
 * queued events and matches each event's name against the file's name, so each call reports only
 * what came since the previous one.
 */
#include "tests/support/file_replacements.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

FileReplacements::FileReplacements(const QString& path)
    : name_(QFileInfo(path).fileName()), descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (descriptor_ < 0 ||
        ::inotify_add_watch(descriptor_, folder.constData(), IN_MOVED_TO | IN_CREATE) < 0) {
        throw std::runtime_error("cannot watch the folder");
    }
}

FileReplacements::~FileReplacements() {
    ::close(descriptor_);
}

int FileReplacements::count() {
    // The events of a rename or creation are queued when the call returns: none is read early.
    int found = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // The descriptor is nonblocking, so an empty queue makes read return -1 and ends the count
        // rather than waiting.
        const ssize_t length = ::read(descriptor_, buffer, sizeof buffer);
        if (length <= 0) {
            return found;
        }
        for (ssize_t at = 0; at < length;) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof(inotify_event);
            if (event.len > 0 && QFile::decodeName(name) == name_) {
                ++found;
            }
            at += ssize_t(sizeof(inotify_event) + event.len);
        }
    }
}
