#include "gui/frame/program_language.h"

#include "core/config/settings.h"
#include "core/text/display.h"

#include <QCoreApplication>
#include <QLibraryInfo>

ProgramLanguage::ProgramLanguage(const QString& configPath)
    : ProgramLanguage(Settings(configPath).language()) {}

ProgramLanguage::ProgramLanguage(Language language, const QLocale& system)
    : displayBefore_(displayLocale()), locale_(languageLocale(language, system)) {
    QLocale::setDefault(locale_);
    setDisplayLocale(locale_);
    // The texts' source language is German: only another language needs the program's file.
    if (locale_.language() != QLocale::German &&
        program_.load(locale_, QStringLiteral("regalwart"), QStringLiteral("_"),
                      QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(&program_);
    }
    // Qt's own texts (key names such as "Strg" in the menus, the standard buttons, the file
    // dialogs); without the file they stay English.
    if (qt_.load(locale_, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt_);
    }
}

ProgramLanguage::~ProgramLanguage() {
    QCoreApplication::removeTranslator(&qt_);
    QCoreApplication::removeTranslator(&program_);
    setDisplayLocale(displayBefore_);
    QLocale::setDefault(before_);
}
