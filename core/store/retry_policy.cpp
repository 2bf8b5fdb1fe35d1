#include "core/store/retry_policy.h"

#include "core/store/engine_errors.h"

#include <QThread>

bool retryAfterFailure(EngineKind engine, const QString& nativeCode, bool endedTransaction,
                       int attempt) {
    if (endedTransaction || attempt >= kBusyRetries || !isLockConflict(engine, nativeCode)) {
        return false;
    }
    QThread::msleep(50u << attempt);
    return true;
}
