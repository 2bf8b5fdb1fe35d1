// The language the program's windows speak, applied once at start-up before the first window:
// the program's translation (built into the program, German needs none) and Qt's own texts in
// the same language, and the locale that dates and numbers are shown in.
#pragma once

#include "core/config/language.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

class ProgramLanguage {
public:
    // The choice kept in config.ini at configPath; the translators and the locale stay in effect
    // as long as this object lives.
    explicit ProgramLanguage(const QString& configPath);
    explicit ProgramLanguage(Language language, const QLocale& system = QLocale::system());
    ~ProgramLanguage();
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

    const QLocale& locale() const { return locale_; }

private:
    QLocale before_;
    QLocale displayBefore_;
    QLocale locale_;
    QTranslator program_;
    QTranslator qt_;
};
