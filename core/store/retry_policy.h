// When a refused statement runs again: only after a lock conflict, at most kBusyRetries times,
// with a back-off that doubles. Both engines' statement paths ask this one policy.
#pragma once

#include "core/store/engine_kind.h"

#include <QString>

// How long a connection waits for another's lock before its statement fails, on either engine.
inline constexpr int kBusyTimeoutMs = 10000;
inline constexpr int kBusyRetries = 5;

// Whether the statement that failed with this native code on its attempt-th run (counted from
// 0) should run again; waits the back-off first when so. Never when the failure ended the
// transaction around it: the transaction's earlier changes are gone, and the caller's
// transaction object has to roll back.
bool retryAfterFailure(EngineKind engine, const QString& nativeCode, bool endedTransaction,
                       int attempt);
