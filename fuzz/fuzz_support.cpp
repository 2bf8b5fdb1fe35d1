// What the fuzz entry points share: the failure report of FUZZ_CHECK and the application object.
#include "fuzz/fuzz_targets.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

void fuzzCheckFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

void ensureCoreApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static int argc = 1;
    static char name[] = "regalwart_fuzz";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends; libFuzzer never returns from its main loop normally.
    static QCoreApplication application(argc, argv);
}
