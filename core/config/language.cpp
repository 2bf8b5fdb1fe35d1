/*
 * Maps each Language to and from its config.ini key through a single table, and picks the QLocale
 * the windows use, keeping a German or English system locale and otherwise falling back to
 * English.
 */
#include "core/config/language.h"

#include <array>
#include <utility>

namespace {

// The first entry is German; languageKey falls back to its key.
constexpr std::array<std::pair<Language, const char*>, 3> kKeys{{
    {Language::German, "de"},
    {Language::English, "en"},
    {Language::System, "system"},
}};

// A function-local static, built once on the first call and then returned by reference.
const QLocale& german() {
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

} // namespace

QString languageKey(Language language) {
    for (const auto& [known, key] : kKeys) {
        if (known == language) {
            return QString::fromLatin1(key);
        }
    }
    // The loop covers all three enum values, so this line is reached only for a value outside the
    // enum, and it gives "de".
    return QString::fromLatin1(kKeys.front().second);
}

Language languageFromKey(const QString& key) {
    for (const auto& [known, text] : kKeys) {
        // Blanks around the key and letter case are ignored: " SYSTEM " gives System.
        if (key.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            return known;
        }
    }
    // An empty or unknown key gives German.
    return Language::German;
}

QLocale languageLocale(Language language, const QLocale& system) {
    switch (language) {
    case Language::German:
        return german();
    case Language::English:
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case Language::System:
        break;
    }
    // The system locale is kept whole, country included, so de_AT stays de_AT.
    if (system.language() == QLocale::German || system.language() == QLocale::English) {
        return system;
    }
    // English in the system's country when Qt has that combination (en_CA, en_IN …), else
    // British English.
    const QLocale english(QLocale::English, system.territory());
    // A QLocale built from a pair Qt lacks does not keep both parts, so the language and the
    // territory are both checked before it is used.
    return english.language() == QLocale::English && english.territory() == system.territory()
               ? english
               : QLocale(QLocale::English, QLocale::UnitedKingdom);
}
