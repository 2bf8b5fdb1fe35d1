// A copy of the program's writing code that the crash test kills at random moments: a CSV import
// of a file, or bulk edits, group-level insertions and deletions in an endless loop, or (with the
// journal) bulk edits, bookings and deletions in an endless loop, or the search index emptied and
// mended range by range in an endless loop.
//
// Usage: crash_worker import FILE DB | crash_worker bulk DB | crash_worker journal DB |
//        crash_worker index DB
// Prints "started" once the database is open and the work begins, the journal loop "looping"
// after its first round. The import prints "done" at its end; the loops never end. Exits non-zero
// on the first error the program raises.
#include "core/catalog/bulk_update.h"
#include "core/catalog/catalog.h"
#include "core/catalog/deletion.h"
#include "core/catalog/journal.h"
#include "core/catalog/search_index.h"
#include "core/catalog/stock_booking.h"
#include "core/import/csv_import.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/text/text_file.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdio>

namespace {

class SilentProgress : public ImportProgress {
public:
    void lineStarting(int) override {}
};

void announce(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

int itemOf(const char* column) {
    for (std::size_t i = 0; i < EditableFields.size(); ++i) {
        if (qstrcmp(EditableFields[i].column, column) == 0) {
            return int(i);
        }
    }
    throw AppError(QStringLiteral("no editable field %1").arg(QLatin1StringView(column)));
}

int runImportMode(const QString& file, const QString& path) {
    const QStringList lines = readTextLines(file);
    Database db;
    db.open(path);
    // As the program does: the journal of this workstation, so that its next start sees an import
    // cut off here.
    if (const QString note = openJournal(db); !note.isEmpty()) {
        throw AppError(note);
    }
    SilentProgress progress;
    announce("started");
    Catalog catalog(db);
    runImport(catalog, lines,
              ImportSettings{u';', {"name", "beschreibung", "bestand"}, "Import", file}, progress);
    announce("done");
    return 0;
}

// Every article of group "Bulk" starts with the same levels, and each step here changes them
// for all of them at once: a single statement, or insertGroupLevel, which must be all or
// nothing. So after any crash they still all share one path.
[[noreturn]] void runBulkMode(const QString& path) {
    Database db;
    db.open(path);
    const CoveredNode bulk{std::nullopt, {"Bulk"}};
    const CoveredNode temp{std::nullopt, {"Temp"}};
    const int lagerort = itemOf("lagerort");
    const int bestand = itemOf("bestand");
    const int lastId =
        db.select("SELECT max(id) FROM artikel WHERE gruppe0 = 'Bulk'").rows.at(0).at(0).toInt();
    QRandomGenerator random(QRandomGenerator::system()->generate());
    announce("started");
    for (quint64 step = 0;; ++step) {
        const QString mark = QString::number(step);
        setField(db, {bulk}, lagerort, "R" + mark);

        const QVariant last =
            db.select("SELECT gruppe5 FROM artikel WHERE gruppe0 = 'Bulk' LIMIT 1")
                .rows.at(0)
                .at(0);
        if (last.toString() == "-") {
            insertGroupLevel(db, {bulk}, random.bounded(1, 4), "L" + mark);
        } else {
            // All six levels in use: back to the start, in one statement.
            db.execute("UPDATE artikel SET gruppe1 = 'A', gruppe2 = '-', gruppe3 = '-', "
                       "gruppe4 = '-', gruppe5 = '-' WHERE gruppe0 = 'Bulk'");
        }

        // Node by node, so partial; the stock of these articles is checked by nobody.
        QList<CoveredNode> some;
        for (int i = 0; i < 2; ++i) {
            some << CoveredNode{qint32(random.bounded(1, lastId + 1)), {}};
        }
        setField(db, some, bestand, mark);

        db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                   "INSERT INTO artikel (gruppe0, gruppe1, name) SELECT 'Temp', '-', 'tmp' || i "
                   "FROM n");
        deleteCovered(db, {temp});
    }
}

// Each step journals a bulk edit of every "Bulk" article, a booking of one of them and the
// deletion of 50 temporary rows, each in its own transaction.
[[noreturn]] void runJournalMode(const QString& path) {
    Database db;
    db.open(path);
    if (const QString note = openJournal(db, "crash@worker"); !note.isEmpty()) {
        throw AppError(note);
    }
    const CoveredNode bulk{std::nullopt, {"Bulk"}};
    const CoveredNode temp{std::nullopt, {"Temp"}};
    const int lagerort = itemOf("lagerort");
    const int lastId =
        db.select("SELECT max(id) FROM artikel WHERE gruppe0 = 'Bulk'").rows.at(0).at(0).toInt();
    QRandomGenerator random(QRandomGenerator::system()->generate());
    announce("started");
    for (quint64 step = 0;; ++step) {
        setField(db, {bulk}, lagerort, "R" + QString::number(step));
        bookStock(db, qint32(random.bounded(1, lastId + 1)), qint32(random.bounded(1, 4)),
                  random.bounded(2) == 0 ? StockDirection::In : StockDirection::Out);
        db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                   "INSERT INTO artikel (gruppe0, gruppe1, name) SELECT 'Temp', '-', 'tmp' || i "
                   "FROM n");
        deleteCovered(db, {temp});
        if (step == 0) {
            announce("looping");
        }
    }
}

// As the pass after a change that nothing names: every range of the index differs and is
// mended, one transaction each.
[[noreturn]] void runIndexMode(const QString& path) {
    Database db;
    db.open(path);
    const std::atomic<bool> stop = false;
    announce("started");
    for (;;) {
        db.execute("DELETE FROM article_search");
        SearchIndex::checkAndMend(db, stop);
    }
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    try {
        if (args.size() == 4 && args.at(1) == "import") {
            return runImportMode(args.at(2), args.at(3));
        }
        if (args.size() == 3 && args.at(1) == "bulk") {
            runBulkMode(args.at(2));
        }
        if (args.size() == 3 && args.at(1) == "journal") {
            runJournalMode(args.at(2));
        }
        if (args.size() == 3 && args.at(1) == "index") {
            runIndexMode(args.at(2));
        }
    } catch (const AppError& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    std::fputs(
        "usage: crash_worker import FILE DB | crash_worker bulk DB | crash_worker journal DB | "
        "crash_worker index DB\n",
        stderr);
    return 2;
}
