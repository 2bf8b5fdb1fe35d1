// One copy of the program's store on a shared database, for the concurrency test: books stock
// on the shared articles, inserts articles (one by one and through the import), edits and moves
// them and undoes its own bookings and edits with hardly a pause, then reports what it did. Its
// journal names PREFIX as the workstation. Exits non-zero on the first error raised.
//
// Usage: store_worker FOLDER SEED OPERATIONS PREFIX
// FOLDER is a program folder (with its trailing "/"); its database is opened as the program opens
// it: the server named in its config.ini, or its artikel.mdb. Prints "ready" once it is open and
// starts when a line arrives on stdin. At the end it prints one line per fact: "booked ID SUM",
// "bookings N", "shortages N", "inserted NAME", "edited ID VALUE", then "done".
//
// Or: store_worker import FOLDER FILE PREFIX, which imports FILE once as the import dialog does
// when no earlier import of it was found, and prints "imported N" or "refused", then "done".
#include "core/catalog/bulk_update.h"
#include "core/catalog/catalog.h"
#include "core/catalog/group_path.h"
#include "core/catalog/journal.h"
#include "core/catalog/stock_booking.h"
#include "core/catalog/undo.h"
#include "core/config/program_database.h"
#include "core/config/settings.h"
#include "core/import/csv_import.h"
#include "core/text/text_file.h"
#include "core/store/database.h"
#include "core/store/errors.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>

namespace {

class SilentProgress : public ImportProgress {
public:
    void lineStarting(int) override {}
};

int itemOf(const char* column) {
    for (std::size_t i = 0; i < EditableFields.size(); ++i) {
        if (qstrcmp(EditableFields[i].column, column) == 0) {
            return int(i);
        }
    }
    throw AppError(QStringLiteral("no editable field %1").arg(QLatin1StringView(column)));
}

void print(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
}

int work(const QStringList& args) {
    if (args.size() != 5) {
        std::fputs("usage: store_worker FOLDER SEED OPERATIONS PREFIX\n", stderr);
        return 2;
    }
    const QString& prefix = args.at(4);
    QRandomGenerator random(args.at(2).toUInt());
    const int operations = args.at(3).toInt();

    Database db;
    openProgramDatabase(db, Settings(args.at(1) + QStringLiteral("config.ini")));
    if (const QString note = openJournal(db, prefix); !note.isEmpty()) {
        throw AppError(note);
    }
    QList<qint32> shared;
    for (const QVariantList& row :
         db.select("SELECT id FROM artikel WHERE gruppe0 = 'Geteilt' ORDER BY id").rows) {
        shared << row.at(0).toInt();
    }
    if (shared.isEmpty()) {
        std::fputs("no shared articles\n", stderr);
        return 2;
    }

    print("ready");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    std::map<qint32, qint64> booked;
    int bookings = 0;
    int shortages = 0;
    QStringList inserted;
    QStringList edited;
    const int lagerort = itemOf("lagerort");
    // This copy's own group; only this copy moves its levels, so it knows when they are full.
    const CoveredNode own{std::nullopt, {"Neu", prefix}};
    int levelsInserted = 0;
    SilentProgress progress;
    for (int i = 0; i < operations; ++i) {
        // A short pause, as a user's between two actions. Without it the copy that has the lock
        // keeps it: SQLite's busy wait polls, and the others' polls never meet the gap between
        // two of its transactions, so the copies would run one after the other.
        QThread::usleep(random.bounded(200, 1500));
        const qint32 id = shared.at(random.bounded(int(shared.size())));
        const QString mark = QStringLiteral("%1-%2").arg(prefix).arg(i);
        const int kind = random.bounded(11);
        if (kind < 6) {
            // Out slightly more than in, so that the stock runs dry now and then.
            const bool out = kind < 3;
            const qint32 quantity = out ? random.bounded(1, 6) : random.bounded(1, 5);
            const BookingOutcome outcome =
                bookStock(db, id, quantity, out ? StockDirection::Out : StockDirection::In);
            if (outcome == BookingOutcome::Booked) {
                booked[id] += out ? -quantity : quantity;
                ++bookings;
            } else if (outcome == BookingOutcome::Shortage && out) {
                ++shortages;
            } else {
                std::fprintf(stderr, "article %d: unexpected booking outcome\n", id);
                return 1;
            }
        } else if (kind == 6) {
            // As the article editor stores a new article: one statement.
            db.execute("INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, "
                       "gruppe5, gruppe6, name, bestand) VALUES ('Neu', ?, '-', '-', '-', '-', "
                       "'-', ?, 0)",
                       {prefix, mark});
            inserted << mark;
        } else if (kind == 7) {
            // As the import dialog does: one transaction, then the terminators.
            const QStringList names{mark + "a", mark + "b"};
            Catalog catalog(db);
            runImport(catalog, {prefix + ";;", names[0] + ";x;", names[1] + ";y;"},
                      ImportSettings{u';', {"name", "beschreibung"}, "Neu"}, progress);
            FixMissingTerminators(db);
            inserted += names;
        } else if (kind == 10) {
            // Undo, when this copy's newest change is a booking or an edit of a shared article.
            const std::optional<UndoStep> step = nextUndo(db);
            if (!step) {
                continue;
            }
            const QList<StoredEntry> entries = actionEntries(db, step->head);
            const StoredEntry& first = entries.front();
            const bool booking =
                step->kind == JournalKind::BookingOut || step->kind == JournalKind::BookingIn;
            const bool edit = step->kind == JournalKind::BulkChange &&
                              first.values.changes.contains("\"lagerort\"");
            if (!booking && !edit) {
                continue;
            }
            const UndoResult result = undoAction(db, step->head);
            if (booking && result.shortage) {
                ++shortages;
            } else if (booking && result.complete) {
                booked[qint32(*first.values.articleId)] -= *first.values.quantity;
                ++bookings;
            } else if (booking) {
                std::fprintf(stderr, "undo of a booking: %s\n", qPrintable(result.report));
                return 1;
            }
            for (const QVariantList& row :
                 db.select("SELECT article_id, changes FROM journal WHERE reverses = ? AND "
                           "changes IS NOT NULL",
                           {step->head})
                     .rows) {
                for (const ColumnChange& change : changesFromJson(row.at(1).toString())) {
                    edited << QStringLiteral("%1 %2").arg(row.at(0).toInt()).arg(*change.after);
                }
            }
        } else if (kind == 8) {
            setField(db, {CoveredNode{id, {}}}, lagerort, mark);
            edited << QStringLiteral("%1 %2").arg(id).arg(mark);
        } else if (levelsInserted < 3) {
            insertGroupLevel(db, {own}, 2, mark);
            ++levelsInserted;
        } else {
            for (int level = 2; level < kFirstNonGroupField; ++level) {
                setField(db, {own}, level, "-");
            }
            levelsInserted = 0;
        }
    }

    for (const auto& [id, sum] : booked) {
        print(QStringLiteral("booked %1 %2").arg(id).arg(sum));
    }
    print(QStringLiteral("bookings %1").arg(bookings));
    print(QStringLiteral("shortages %1").arg(shortages));
    for (const QString& name : inserted) {
        print(QStringLiteral("inserted ") + name);
    }
    for (const QString& edit : edited) {
        print(QStringLiteral("edited ") + edit);
    }
    print("done");
    return 0;
}

int importOnce(const QStringList& args) {
    Database db;
    openProgramDatabase(db, Settings(args.at(2) + QStringLiteral("config.ini")));
    if (const QString note = openJournal(db, args.at(4)); !note.isEmpty()) {
        throw AppError(note);
    }
    const QByteArray bytes = readFileBytes(args.at(3));
    const QStringList lines = decodeTextLines(bytes);
    ImportSettings settings{u';', {"name", "beschreibung"}, "Eins", args.at(3)};
    settings.digest = bytesDigest(bytes);
    settings.linesDigest = linesDigest(lines);
    print("ready");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    SilentProgress progress;
    Catalog catalog(db);
    try {
        print(QStringLiteral("imported %1").arg(runImport(catalog, lines, settings, progress)));
    } catch (const ImportedBeforeError&) {
        print("refused");
    }
    print("done");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    try {
        const QStringList args = QCoreApplication::arguments();
        if (args.size() == 5 && args.at(1) == "import") {
            return importOnce(args);
        }
        return work(args);
    } catch (const AppError& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
