#include "core/text/display.h"

namespace {

QLocale& currentLocale() {
    static QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

// The locale's short date form with the year written out: German "dd.MM.yy" becomes "dd.MM.yyyy".
QString dateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

} // namespace

void setDisplayLocale(const QLocale& locale) {
    currentLocale() = locale;
}

const QLocale& displayLocale() {
    return currentLocale();
}

QString displayDate(QDate day) {
    const QLocale& locale = currentLocale();
    return locale.toString(day, dateFormat(locale));
}

QString displayDateTime(const QDateTime& moment) {
    const QLocale& locale = currentLocale();
    return locale.toString(moment, dateFormat(locale) + QStringLiteral(" HH:mm:ss"));
}

QString displayNumber(qint64 number) {
    return currentLocale().toString(number);
}
