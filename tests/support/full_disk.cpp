#include "tests/support/full_disk.h"

#include <QtGlobal>

FullDisk::FullDisk(qint64 room) {
    // Without this the process would be killed by SIGXFSZ instead of seeing the write fail.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (sigaction(SIGXFSZ, &ignore, &signalBefore_) != 0 ||
        getrlimit(RLIMIT_FSIZE, &before_) != 0) {
        qFatal("FullDisk: cannot prepare the file size limit");
    }
    rlimit limit = before_;
    limit.rlim_cur = rlim_t(room);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        qFatal("FullDisk: cannot set the file size limit");
    }
}

FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    sigaction(SIGXFSZ, &signalBefore_, nullptr);
}
