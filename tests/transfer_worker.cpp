// One copy of the program's store that moves stock between the shared articles for the backup
// test: each transfer books one piece out of one article and into another inside one
// transaction, so that the sum of their stocks never changes in any state the database shows.
// Exits non-zero on the first error raised.
//
// Usage: transfer_worker FOLDER SEED
// Prints "ready" once the database is open, starts when a line arrives on stdin and stops when
// stdin closes, then prints "transfers N".
#include "core/catalog/stock_booking.h"
#include "core/config/program_database.h"
#include "core/config/settings.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

int work(const QStringList& args) {
    if (args.size() != 3) {
        std::fputs("usage: transfer_worker FOLDER SEED\n", stderr);
        return 2;
    }
    QRandomGenerator random(args.at(2).toUInt());
    Database db;
    openProgramDatabase(db, Settings(args.at(1) + QStringLiteral("config.ini")));
    QList<qint32> shared;
    for (const QVariantList& row :
         db.select("SELECT id FROM artikel WHERE gruppe0 = 'Geteilt' ORDER BY id").rows) {
        shared << row.at(0).toInt();
    }
    if (shared.size() < 2) {
        std::fputs("no shared articles\n", stderr);
        return 2;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);

    // Stdin closing is the signal to stop. The watcher is never joined: an error ends the
    // process while it still waits.
    static std::atomic<bool> stop = false;
    std::thread([] {
        std::string rest;
        while (std::getline(std::cin, rest)) {
        }
        stop = true;
    }).detach();
    int transfers = 0;
    while (!stop) {
        const qint32 from = shared.at(random.bounded(int(shared.size())));
        qint32 to = from;
        while (to == from) {
            to = shared.at(random.bounded(int(shared.size())));
        }
        Transaction transaction(db);
        if (bookStock(db, from, 1, StockDirection::Out) != BookingOutcome::Booked) {
            continue; // the destructor rolls back; nothing was booked
        }
        if (bookStock(db, to, 1, StockDirection::In) != BookingOutcome::Booked) {
            throw AppError(QStringLiteral("article %1 vanished").arg(to));
        }
        transaction.commit();
        ++transfers;
    }
    std::printf("transfers %d\n", transfers);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return work(QCoreApplication::arguments());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
