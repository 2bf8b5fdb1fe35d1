// Worker programs that tests start beside themselves (other copies of the program on the same
// database): their next line of output, and the hand-shake that has all of them ready before any
// of them starts its work.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The worker's next line of output, waiting for it while the worker runs; empty when it ended
// first.
QByteArray nextLine(QProcess& worker);

// Starts program once for each list of arguments and waits until every worker has said "ready"
// (it has opened the database). Empty, with what went wrong in problem, when one did not.
std::vector<std::unique_ptr<QProcess>>
startReadyWorkers(const QString& program, const QList<QStringList>& arguments, QString& problem);
// Tells every worker "go"; false when one could not be told.
bool tellWorkersToGo(const std::vector<std::unique_ptr<QProcess>>& workers);
