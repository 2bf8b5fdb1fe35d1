// fuzz_replay: runs every file of fuzz/corpus/<target>/ and fuzz/regressions/<target>/ through
// its fuzz entry point once, so that the normal test run repeats each stored input.
#include "fuzz/fuzz_targets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace {

// Runs the files of one folder; returns how many, or -1 when one cannot be read.
int replayFolder(const FuzzTarget& target, const QDir& folder) {
    int count = 0;
    // Hidden files (.gitkeep) keep empty folders in the repository and are no inputs.
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(info.filePath()));
            return -1;
        }
        const QByteArray bytes = file.readAll();
        // Named before it runs: a failing input aborts the process.
        std::printf("%s: %s\n", target.name, qPrintable(info.filePath()));
        std::fflush(stdout);
        target.run(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                   std::size_t(bytes.size()));
        ++count;
    }
    return count;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_replay <the fuzz folder of the sources>\n");
        return 2;
    }
    const QDir fuzzFolder(QString::fromLocal8Bit(argv[1]));
    int status = 0;
    for (const FuzzTarget& target : kFuzzTargets) {
        const QString name = QString::fromLatin1(target.name);
        const int seeds =
            replayFolder(target, QDir(fuzzFolder.filePath(QStringLiteral("corpus/") + name)));
        const int regressions =
            replayFolder(target, QDir(fuzzFolder.filePath(QStringLiteral("regressions/") + name)));
        // An empty corpus means a wrong folder, not a passing test.
        if (seeds <= 0 || regressions < 0) {
            std::fprintf(stderr, "%s: no seed inputs found under %s\n", target.name, argv[1]);
            status = 1;
            continue;
        }
        std::printf("%s: %d seed and %d regression inputs passed\n", target.name, seeds,
                    regressions);
    }
    return status;
}
