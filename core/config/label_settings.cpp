/*
 * Loads and saves a LabelChoice in the [etiketten] section of the given config file, opening an
 * IniFile for each call; keys that are missing leave the struct's defaults.
 */
#include "core/config/label_settings.h"

#include "core/config/ini_file.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("etiketten");
const QString kFormatKey = QStringLiteral("format");
const QString kCodeKey = QStringLiteral("code");
const QString kFirstKey = QStringLiteral("erste_position");

} // namespace

LabelChoice loadLabelChoice(const QString& configPath) {
    const IniFile ini(configPath);
    LabelChoice choice;
    choice.format = ini.readString(kSection, kFormatKey);
    // The default "qr" is passed as the fallback, so a missing code key keeps it.
    choice.symbology = ini.readString(kSection, kCodeKey, choice.symbology);
    // A stored position of 0 or less, or text that is not a number, gives 1.
    choice.firstPosition = std::max(1, ini.readInteger(kSection, kFirstKey, 1));
    return choice;
}

void saveLabelChoice(const QString& configPath, const LabelChoice& choice) {
    const IniFile ini(configPath);
    // Three separate writes: each replaces the file on its own, so when a later one throws, the
    // earlier keys are already kept.
    ini.writeString(kSection, kFormatKey, choice.format);
    ini.writeString(kSection, kCodeKey, choice.symbology);
    ini.writeInteger(kSection, kFirstKey, choice.firstPosition);
}
