// Counts the articles below their minimum on a thread and connection of its own, for the main
// window's status bar at start-up and whenever the window is activated again: the window then
// shows at once, and the count, which reads the whole table, follows when it is done. The
// program's own changes are counted on the window's own connection, straight after the change.
#pragma once

#include <QObject>
#include <QSet>
#include <QThread>

#include <memory>

class Database;
class Settings;

class LowStockCounter : public QObject {
    Q_OBJECT

public:
    // The program's settings, as openProgramDatabase takes them; they must outlive the counter.
    // The connection opens with the first count.
    explicit LowStockCounter(const Settings& settings);
    ~LowStockCounter() override;

    // Runs on the counter's thread: counts and emits counted or failed, with the request it
    // answers.
    void count(quint64 request);

Q_SIGNALS:
    void counted(const QSet<qint32>& ids, quint64 request);
    void failed(const QString& message, quint64 request);

private:
    const Settings& settings_;
    std::unique_ptr<Database> db_;
};

// The counter and its thread; stops the thread and closes its connection on destruction.
class LowStockThread {
public:
    explicit LowStockThread(const Settings& settings);
    ~LowStockThread();
    LowStockThread(const LowStockThread&) = delete;
    LowStockThread& operator=(const LowStockThread&) = delete;

    LowStockCounter* counter() const { return counter_; }
    // Queues a count that answers the given request.
    void start(quint64 request);

private:
    QThread thread_;
    LowStockCounter* counter_;
};
