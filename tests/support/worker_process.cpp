/*
 * Starts worker processes and waits for each to print "ready", so a test can release them all
 * together with "go" lines written to their stdin. On any failure the caller gets an empty list,
 * and the message lands in problem.
 */
#include "tests/support/worker_process.h"

QByteArray nextLine(QProcess& worker) {
    // Rechecking the state after each one-second wait ends the loop when a worker exits without a
    // full line; readLine then returns whatever is buffered, possibly nothing.
    while (!worker.canReadLine() && worker.state() == QProcess::Running) {
        worker.waitForReadyRead(1000);
    }
    return worker.readLine();
}

std::vector<std::unique_ptr<QProcess>>
startReadyWorkers(const QString& program, const QList<QStringList>& arguments, QString& problem) {
    std::vector<std::unique_ptr<QProcess>> workers;
    for (const QStringList& args : arguments) {
        auto worker = std::make_unique<QProcess>();
        worker->start(program, args);
        if (!worker->waitForStarted(30000)) {
            problem = worker->errorString();
            return {};
        }
        workers.push_back(std::move(worker));
    }
    // Every worker is started before any "ready" is read, so their startups overlap.
    for (const auto& worker : workers) {
        if (nextLine(*worker) != "ready\n") {
            problem = QStringLiteral("worker not ready: ") +
                      QString::fromLocal8Bit(worker->readAllStandardError());
            return {};
        }
    }
    return workers;
}

bool tellWorkersToGo(const std::vector<std::unique_ptr<QProcess>>& workers) {
    for (const auto& worker : workers) {
        worker->write("go\n");
        if (!worker->waitForBytesWritten(30000)) {
            return false;
        }
    }
    return true;
}
