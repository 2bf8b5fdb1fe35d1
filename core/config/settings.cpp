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
const QString kWindowSection = QStringLiteral("fenster");
const QString kMainSection = QStringLiteral("main");
const QString kFirstUseKey = QStringLiteral("first_use");
const QString kSearchSection = QStringLiteral("suche");
const QString kSearchValuesKey = QStringLiteral("werte");
const QString kLabelSection = QStringLiteral("etiketten");
const QString kLabelFormatKey = QStringLiteral("format");
const QString kLabelCodeKey = QStringLiteral("code");
const QString kLabelFirstKey = QStringLiteral("erste_position");
const QString kDatabaseSection = QStringLiteral("datenbank");
const QString kServerKey = QStringLiteral("server");
const QString kScannerSection = QStringLiteral("scanner");
const QString kRecordSeparatorKey = QStringLiteral("rs");
const QString kGroupSeparatorKey = QStringLiteral("gs");
const QString kEndOfTransmissionKey = QStringLiteral("eot");

bool isSupplier(int number) {
    return number >= 1 && number <= 3;
}

} // namespace

Settings::Settings(QString configPath, QObject* parent)
    : QObject(parent), configPath_(std::move(configPath)) {}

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
    Q_EMIT changed();
}

void Settings::save() {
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
    if (isSupplier(number) && suppliers_[std::size_t(number - 1)] != name) {
        suppliers_[std::size_t(number - 1)] = name;
        Q_EMIT changed();
    }
}

void Settings::setDatasheetFolder(const QString& folder) {
    if (datasheetFolder_ != folder) {
        datasheetFolder_ = folder;
        Q_EMIT changed();
    }
}

void Settings::setImportFolder(const QString& folder) {
    if (importFolder_ != folder) {
        importFolder_ = folder;
        Q_EMIT changed();
    }
}

WindowGeometry Settings::windowGeometry() const {
    const IniFile ini(configPath_);
    return {ini.readInteger(kWindowSection, QStringLiteral("left"), 150),
            ini.readInteger(kWindowSection, QStringLiteral("top"), 150),
            ini.readInteger(kWindowSection, QStringLiteral("width"), 850),
            ini.readInteger(kWindowSection, QStringLiteral("height"), 600)};
}

void Settings::setWindowGeometry(const WindowGeometry& geometry) {
    const IniFile ini(configPath_);
    ini.writeInteger(kWindowSection, QStringLiteral("width"), geometry.width);
    ini.writeInteger(kWindowSection, QStringLiteral("height"), geometry.height);
    ini.writeInteger(kWindowSection, QStringLiteral("left"), geometry.left);
    ini.writeInteger(kWindowSection, QStringLiteral("top"), geometry.top);
    Q_EMIT changed();
}

bool Settings::firstUse() const {
    return IniFile(configPath_).readBool(kMainSection, kFirstUseKey, true);
}

void Settings::setFirstUse(bool firstUse) {
    IniFile(configPath_).writeBool(kMainSection, kFirstUseKey, firstUse);
    Q_EMIT changed();
}

bool Settings::recognizeValues() const {
    return IniFile(configPath_).readBool(kSearchSection, kSearchValuesKey, false);
}

void Settings::setRecognizeValues(bool on) {
    IniFile(configPath_).writeBool(kSearchSection, kSearchValuesKey, on);
    Q_EMIT changed();
}

QString Settings::kicadLibraryFolder() const {
    return IniFile(configPath_).readString(QStringLiteral("kicad"), QStringLiteral("ordner"));
}

void Settings::setKicadLibraryFolder(const QString& folder) {
    IniFile(configPath_).writeString(QStringLiteral("kicad"), QStringLiteral("ordner"), folder);
    Q_EMIT changed();
}

Settings::KicadHttp Settings::kicadHttp() const {
    const IniFile ini(configPath_);
    KicadHttp http;
    http.on = ini.readBool(QStringLiteral("kicad"), QStringLiteral("http"), false);
    http.port = ini.readInteger(QStringLiteral("kicad"), QStringLiteral("port"), http.port);
    if (http.port < 1 || http.port > 65535) {
        http.port = KicadHttp().port;
    }
    http.token = ini.readString(QStringLiteral("kicad"), QStringLiteral("token"));
    return http;
}

void Settings::setKicadHttp(const KicadHttp& http) {
    const IniFile ini(configPath_);
    ini.writeBool(QStringLiteral("kicad"), QStringLiteral("http"), http.on);
    ini.writeInteger(QStringLiteral("kicad"), QStringLiteral("port"), http.port);
    ini.writeString(QStringLiteral("kicad"), QStringLiteral("token"), http.token);
    Q_EMIT changed();
}

LabelChoice Settings::labelChoice() const {
    const IniFile ini(configPath_);
    LabelChoice choice;
    choice.format = ini.readString(kLabelSection, kLabelFormatKey);
    choice.symbology = ini.readString(kLabelSection, kLabelCodeKey, choice.symbology);
    choice.firstPosition = std::max(1, ini.readInteger(kLabelSection, kLabelFirstKey, 1));
    return choice;
}

void Settings::setLabelChoice(const LabelChoice& choice) {
    const IniFile ini(configPath_);
    ini.writeString(kLabelSection, kLabelFormatKey, choice.format);
    ini.writeString(kLabelSection, kLabelCodeKey, choice.symbology);
    ini.writeInteger(kLabelSection, kLabelFirstKey, choice.firstPosition);
    Q_EMIT changed();
}

QString Settings::databaseServer() const {
    return IniFile(configPath_).readString(kDatabaseSection, kServerKey);
}

ScannerControls Settings::scannerControls() const {
    const IniFile ini(configPath_);
    return {ini.readString(kScannerSection, kRecordSeparatorKey),
            ini.readString(kScannerSection, kGroupSeparatorKey),
            ini.readString(kScannerSection, kEndOfTransmissionKey)};
}

void Settings::setScannerControls(const ScannerControls& controls) {
    const IniFile ini(configPath_);
    ini.writeString(kScannerSection, kRecordSeparatorKey, controls.recordSeparator);
    ini.writeString(kScannerSection, kGroupSeparatorKey, controls.groupSeparator);
    ini.writeString(kScannerSection, kEndOfTransmissionKey, controls.endOfTransmission);
    Q_EMIT changed();
}
