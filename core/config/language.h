// The language the program's windows speak: German (the source language of every text), English,
// or the desktop's. Kept in config.ini by Settings; the frame applies it at start-up.
#pragma once

#include <QLocale>
#include <QString>

enum class Language { German, English, System };

// The value in config.ini ("de", "en", "system"); a missing or unknown value is German.
QString languageKey(Language language);
Language languageFromKey(const QString& key);

// The locale the windows then use, for the texts and the display of dates and numbers. The
// system's language counts when it is German or English; any other gives English, the wider
// read of the two, in the conventions of the system's country where Qt knows English for it.
QLocale languageLocale(Language language, const QLocale& system = QLocale::system());
