// regalwart-generate: writes a synthetic inventory database and, on request, the import files.
//   regalwart-generate --db FILE [--articles N] [--seed S]
//   regalwart-generate --csv FILE --shell-csv FILE --shell-script FILE [--lines N] [--seed S]
#include "bench/inventory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Returns the argument that follows the first occurrence of name, or fallback when name is
    // absent or is the last argument. For example, a trailing "--seed" with nothing after it
    // yields "1".
    const auto option = [&](const char* name, const QString& fallback = QString()) {
        const qsizetype at = arguments.indexOf(QLatin1StringView(name));
        return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
    };
    try {
        // QString::toULongLong returns 0 for text that is not a number, so "--seed x" runs with
        // seed 0 and raises no error.
        const std::uint64_t seed = option("--seed", QStringLiteral("1")).toULongLong();
        const QString db = option("--db");
        if (!db.isEmpty()) {
            // The database is only ever created fresh. An existing file is left untouched, and the
            // exit code is 1.
            if (QFileInfo::exists(db)) {
                std::fprintf(stderr, "%s exists; not replaced\n", qPrintable(db));
                return 1;
            }
            generateDatabase(db, QStringLiteral(REGALWART_SCHEMA),
                             option("--articles", QStringLiteral("100000")).toLongLong(), seed);
        }
        const QString csv = option("--csv");
        if (!csv.isEmpty()) {
            // The shell file paths default to the CSV path with a suffix added. For example,
            // "--csv in.csv" also writes in.csv.shell and in.csv.sqlite3.
            writeImportFiles(csv, option("--shell-csv", csv + QStringLiteral(".shell")),
                             option("--shell-script", csv + QStringLiteral(".sqlite3")),
                             QStringLiteral("Import"),
                             option("--lines", QStringLiteral("100000")).toInt(), seed);
        }
        // --db and --csv can be used in one call. Usage text and exit code 2 appear only when
        // neither is given.
        if (db.isEmpty() && csv.isEmpty()) {
            std::fprintf(stderr, "usage: regalwart-generate --db FILE [--articles N] [--seed S] "
                                 "| --csv FILE [--shell-csv FILE] [--shell-script FILE] "
                                 "[--lines N]\n");
            return 2;
        }
    } catch (const std::exception& error) {
        // Any std::exception from generation ends the run with exit code 1.
        std::fprintf(stderr, "regalwart-generate: %s\n", error.what());
        return 1;
    }
    return 0;
}
