#include "core/config/settings.h"

#include "core/config/ini_file.h"

#include <algorithm>
#include <utility>

namespace {

const QString kSupplierSection = QStringLiteral("lieferanten");
const QString kDatasheetSection = QStringLiteral("datenblätter");
const QString kDatasheetKey = QStringLiteral("pfad");
const QString kBackupSection = QStringLiteral("sicherung");
const QString kBackupCountKey = QStringLiteral("anzahl");
const QString kImportSection = QStringLiteral("import");
const QString kImportFolderKey = QStringLiteral("ordner");

bool isSupplier(int number) {
    return number >= 1 && number <= 3;
}

} // namespace

Settings::Settings(QString configPath) : configPath_(std::move(configPath)) {}

void Settings::load() {
    const IniFile ini(configPath_);
    for (int number = 1; number <= 3; ++number) {
        suppliers_[std::size_t(number - 1)] =
            ini.readString(kSupplierSection, QString::number(number));
    }
    datasheetFolder_ = ini.readString(kDatasheetSection, kDatasheetKey);
    importFolder_ = ini.readString(kImportSection, kImportFolderKey);
    // A negative number keeps none, as 0 does.
    backupCount_ =
        std::max(0, ini.readInteger(kBackupSection, kBackupCountKey, kDefaultBackupCount));
}

void Settings::save() const {
    const IniFile ini(configPath_);
    for (int number = 1; number <= 3; ++number) {
        ini.writeString(kSupplierSection, QString::number(number),
                        suppliers_[std::size_t(number - 1)]);
    }
    ini.writeString(kDatasheetSection, kDatasheetKey, datasheetFolder_);
    // Only once there is one, so that a config.ini of the settings alone stays as it was.
    if (!importFolder_.isEmpty()) {
        ini.writeString(kImportSection, kImportFolderKey, importFolder_);
    }
}

QString Settings::supplierName(int number) const {
    return isSupplier(number) ? suppliers_[std::size_t(number - 1)] : QString();
}

void Settings::setSupplierName(int number, const QString& name) {
    if (isSupplier(number)) {
        suppliers_[std::size_t(number - 1)] = name;
    }
}
