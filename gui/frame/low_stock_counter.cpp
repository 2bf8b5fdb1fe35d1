#include "gui/frame/low_stock_counter.h"

#include "core/catalog/low_stock.h"
#include "core/config/program_database.h"
#include "core/store/database.h"
#include "core/store/errors.h"

LowStockCounter::LowStockCounter(const Settings& settings) : settings_(settings) {}

LowStockCounter::~LowStockCounter() = default;

void LowStockCounter::count(quint64 request) {
    try {
        if (db_ == nullptr || !db_->isOpen()) {
            db_ = std::make_unique<Database>();
            openProgramDatabase(*db_, settings_);
        }
        Q_EMIT counted(belowMinimumIds(*db_), request);
    } catch (const AppError& error) {
        // A connection that failed is opened anew by the next count.
        db_.reset();
        Q_EMIT failed(error.message(), request);
    }
}

LowStockThread::LowStockThread(const Settings& settings) : counter_(new LowStockCounter(settings)) {
    thread_.setObjectName(QStringLiteral("LowStockCounter"));
    counter_->moveToThread(&thread_);
    // The counter, and with it its connection, is destroyed on its own thread.
    // not a handler: Qt's own slot
    QObject::connect(&thread_, &QThread::finished, counter_, &QObject::deleteLater);
    thread_.start();
}

LowStockThread::~LowStockThread() {
    thread_.quit();
    thread_.wait();
}

void LowStockThread::start(quint64 request) {
    LowStockCounter* counter = counter_;
    QMetaObject::invokeMethod(
        counter_, [counter, request] { counter->count(request); }, Qt::QueuedConnection);
}
