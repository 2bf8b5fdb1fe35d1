#include "core/store/errors.h"

#include <QCoreApplication>

#include <utility>

AppError::AppError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

void AppError::prefixMessage(const QString& prefix) {
    message_.prepend(prefix);
    utf8_ = message_.toUtf8();
}

namespace {

// Built when needed rather than at start-up, so that it is in the language loaded by then.
QString discardedNote() {
    return QCoreApplication::translate(
        "DatabaseError",
        " Die Änderungen davor, die noch nicht gespeichert waren, wurden ebenfalls verworfen.");
}

} // namespace

DatabaseError::DatabaseError(const QString& message, bool discardedTransaction)
    : AppError(discardedTransaction ? message + discardedNote() : message),
      discardedTransaction_(discardedTransaction) {}

// The note stays the message's end: prefixMessage() only ever adds in front.
QString DatabaseError::messageWithoutNote() const {
    return discardedTransaction_ ? message().chopped(discardedNote().size()) : message();
}

ConversionError::ConversionError(const QString& text)
    : AppError(QStringLiteral("'%1' is not a valid integer value").arg(text)) {}
