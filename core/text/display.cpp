/*
 * Keeps one process-wide display locale in a function-local static and formats dates, date-times
 * and whole numbers through it. Each formatter reads it at call time, so output changes as soon as
 * setDisplayLocale replaces it.
 */
#include "core/text/display.h"

namespace {

QLocale& currentLocale() {
    static QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

} // namespace

void setDisplayLocale(const QLocale& locale) {
    currentLocale() = locale;
}

const QLocale& displayLocale() {
    return currentLocale();
}

// The locale's short date form with the year written out: German "dd.MM.yy" becomes "dd.MM.yyyy".
QString displayDateFormat() {
    QString format = currentLocale().dateFormat(QLocale::ShortFormat);
    // Skipped when the form already has "yyyy", because replacing each "yy" in it would give
    // "yyyyyyyy".
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

QString displayDate(QDate day) {
    return currentLocale().toString(day, displayDateFormat());
}

QString displayDateTime(const QDateTime& moment) {
    return currentLocale().toString(moment, displayDateFormat() + QStringLiteral(" HH:mm:ss"));
}

QString displayNumber(qint64 number) {
    return currentLocale().toString(number);
}
