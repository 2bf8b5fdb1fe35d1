#include "core/store/errors.h"

#include <utility>

AppError::AppError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

void AppError::prefixMessage(const QString& prefix) {
    message_.prepend(prefix);
    utf8_ = message_.toUtf8();
}

ConversionError::ConversionError(const QString& text)
    : AppError(QStringLiteral("'%1' is not a valid integer value").arg(text)) {}
