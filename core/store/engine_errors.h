// What the user reads when a database engine refuses a statement or a connection: a German
// sentence for the kind of failure, then the engine's own words. Used by both engines of the
// store; pure, so every text can be checked without a database.
#pragma once

#include "core/store/engine_kind.h"

#include <QString>

class QSqlError;

// The message for a failure with this native code (SQLite's result code in decimal, or
// PostgreSQL's SQLSTATE) and the engine's text. Without a code, the engine's text alone.
QString engineErrorMessage(EngineKind engine, const QString& nativeCode, const QString& engineText);
QString engineErrorMessage(EngineKind engine, const QSqlError& error);

// The engine's own words of a driver error, trimmed.
QString engineText(const QSqlError& error);

// Whether the failure means that another connection holds the lock the statement needs.
bool isLockConflict(EngineKind engine, const QString& nativeCode);
