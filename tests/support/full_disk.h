// A disk that is about to be full, for the tests of what the program does when a write fails:
// while a FullDisk lives, no file this process writes can grow beyond the given size, and a write
// past it fails (EFBIG) as it would with no space left. It works for root as well, where
// read-only folders stop nothing.
#pragma once

#include <QtGlobal>

#include <csignal>

#include <sys/resource.h>

class FullDisk {
public:
    explicit FullDisk(qint64 room);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
    struct sigaction signalBefore_ {};
};
