#pragma once
// How dates, times and numbers are shown to the user: in the conventions of the language the
// program runs in (German unless the settings choose another). Files never use these forms; they
// keep their own fixed ones.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// The locale of the display; set once at start-up, before the first window, German by default.
void setDisplayLocale(const QLocale& locale);
const QLocale& displayLocale();

// The form displayDate writes and reads: the locale's short form with the year written out,
// "dd.MM.yyyy" in German.
QString displayDateFormat();
// A day, four-digit year: "17.12.2026" in German.
QString displayDate(QDate day);
// A moment to the second: "17.12.2026 14:05:09" in German.
QString displayDateTime(const QDateTime& moment);
// A whole number with the locale's group separators: "12.345" in German.
QString displayNumber(qint64 number);
