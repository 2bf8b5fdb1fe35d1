/*
 * Holds the settings dialog's values, the import folder and the backup count in memory, and reads
 * every other setting from config.ini at each call through a new IniFile. load() fills the
 * in-memory values from the file; save() writes the dialog's values, together with the optional
 * groups that differ, in one IniFile::write; and the other setters write at once. Signals go out
 * through changed(key) after the new values are in place, and takeValues is the one path that
 * replaces the dialog's values, comparing them field by field.
 */
#include "core/config/settings.h"

#include "core/config/ini_file.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

const QString kSupplierSection = QStringLiteral("lieferanten");
const QString kDatasheetSection = QStringLiteral("datenblätter");
const QString kDatasheetKey = QStringLiteral("pfad");
const QString kKicadSection = QStringLiteral("kicad");
const QString kKicadFolderKey = QStringLiteral("ordner");
const QString kKicadHttpKey = QStringLiteral("http");
const QString kKicadPortKey = QStringLiteral("port");
const QString kKicadTokenKey = QStringLiteral("token");
const QString kBackupSection = QStringLiteral("sicherung");
const QString kBackupCountKey = QStringLiteral("anzahl");
const QString kImportSection = QStringLiteral("import");
const QString kImportFolderKey = QStringLiteral("ordner");
const QString kWindowSection = QStringLiteral("fenster");
const QString kMainSection = QStringLiteral("main");
const QString kFirstUseKey = QStringLiteral("first_use");
const QString kSearchSection = QStringLiteral("suche");
const QString kSearchValuesKey = QStringLiteral("werte");
// The same section and keys that loadLabelChoice uses.
const QString kLabelSection = QStringLiteral("etiketten");
const QString kLabelFormatKey = QStringLiteral("format");
const QString kLabelCodeKey = QStringLiteral("code");
const QString kLabelFirstKey = QStringLiteral("erste_position");
const QString kDatabaseSection = QStringLiteral("datenbank");
const QString kServerKey = QStringLiteral("server");
const QString kLanguageSection = QStringLiteral("sprache");
const QString kLanguageKey = QStringLiteral("sprache");
const QString kCurrencySection = QStringLiteral("waehrung");
const QString kCurrencyKey = QStringLiteral("waehrung");
const QString kRatesKey = QStringLiteral("kurse");
const QString kScannerSection = QStringLiteral("scanner");
const QString kRecordSeparatorKey = QStringLiteral("rs");
const QString kGroupSeparatorKey = QStringLiteral("gs");
const QString kEndOfTransmissionKey = QStringLiteral("eot");

// Guards the index number - 1 into the three supplier slots.
bool isSupplier(int number) {
    return number >= 1 && number <= 3;
}

// The same "1" and "0" that writeBool writes, so a group written here reads back through readBool.
QString bitText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Used by save, to compare against the file, and by scannerControls, so both read the same three
// keys.
ScannerControls readScannerControls(const IniFile& ini) {
    return {ini.readString(kScannerSection, kRecordSeparatorKey),
            ini.readString(kScannerSection, kGroupSeparatorKey),
            ini.readString(kScannerSection, kEndOfTransmissionKey)};
}

} // namespace

Settings::Key Settings::supplierKey(int number) {
    constexpr std::array kSuppliers{Key::Supplier1, Key::Supplier2, Key::Supplier3};
    // Number 2 gives index 1, which is Supplier2; for a number outside 1..3, at() throws
    // std::out_of_range, and 0 wraps to a huge index.
    return kSuppliers.at(std::size_t(number - 1));
}

Settings::Settings(QString configPath, QObject* parent)
    : QObject(parent), configPath_(std::move(configPath)) {}

QString Settings::programFolder() const {
    // For "a/b/config.ini", lastIndexOf gives 3 and left(4) gives "a/b/"; without a '/', -1 + 1
    // gives left(0), which is empty.
    return configPath_.left(configPath_.lastIndexOf(u'/') + 1);
}

// Every read finishes before the first signal, so a listener never meets a mix of old and new
// values.
void Settings::load() {
    const IniFile ini(configPath_);
    SettingsValues stored;
    for (int number = 1; number <= 3; ++number) {
        // The suppliers are kept under the keys "1", "2" and "3" of [lieferanten].
        stored.suppliers[std::size_t(number - 1)] =
            ini.readString(kSupplierSection, QString::number(number));
    }
    stored.datasheetFolder = ini.readString(kDatasheetSection, kDatasheetKey);
    const QString importFolder = ini.readString(kImportSection, kImportFolderKey);
    // A negative number keeps none, as 0 does.
    const int backupCount =
        std::max(0, ini.readInteger(kBackupSection, kBackupCountKey, kDefaultBackupCount));

    takeValues(stored);
    // takeValues compares only the suppliers and the datasheet folder, so the import folder and
    // the backup count are compared and signalled here.
    if (importFolder_ != importFolder) {
        importFolder_ = importFolder;
        Q_EMIT changed(Key::ImportFolder);
    }
    if (backupCount_ != backupCount) {
        backupCount_ = backupCount;
        Q_EMIT changed(Key::BackupCount);
    }
}

// Collects every entry first and writes the file once; the signals follow the write, so a write
// that throws emits none.
void Settings::save(const ScannerControls& scanner, const std::optional<KicadHttp>& http,
                    std::optional<Language> language,
                    const std::optional<CurrencySetting>& currency) {
    const IniFile ini(configPath_);
    QList<IniEntry> entries;
    for (int number = 1; number <= 3; ++number) {
        entries.append({kSupplierSection, QString::number(number),
                        values_.suppliers[std::size_t(number - 1)]});
    }
    // The dialog's values are written on every save; the groups below are written only when they
    // differ.
    entries.append({kDatasheetSection, kDatasheetKey, values_.datasheetFolder});
    // Compared against the file, not memory, which costs one extra read of the file before the
    // write.
    const bool newScanner = scanner != readScannerControls(ini);
    if (newScanner) {
        entries.append({kScannerSection, kRecordSeparatorKey, scanner.recordSeparator});
        entries.append({kScannerSection, kGroupSeparatorKey, scanner.groupSeparator});
        entries.append({kScannerSection, kEndOfTransmissionKey, scanner.endOfTransmission});
    }
    // kicadHttp() replaces an out-of-range port with 8042, so the file's value is compared after
    // that correction.
    const bool newHttp = http && *http != kicadHttp();
    if (newHttp) {
        entries.append(kicadHttpEntries(*http));
    }
    // With the key missing, the file reads as German, so choosing German adds no entry. No signal
    // follows a language change, which takes effect at the next start.
    if (language && *language != this->language()) {
        entries.append({kLanguageSection, kLanguageKey, languageKey(*language)});
    }
    const bool newCurrency = currency && *currency != this->currency();
    if (newCurrency) {
        // Stored trimmed and in upper case: " usd" is written as "USD".
        entries.append({kCurrencySection, kCurrencyKey, currency->currency.trimmed().toUpper()});
        entries.append({kCurrencySection, kRatesKey, currency->rates});
    }
    ini.write(entries);
    if (newCurrency) {
        Q_EMIT changed(Key::Currency);
    }
    if (newScanner) {
        Q_EMIT changed(Key::ScannerSubstitutes);
    }
    if (newHttp) {
        Q_EMIT changed(Key::KicadHttp);
    }
}

void Settings::setValues(const SettingsValues& values) {
    takeValues(values);
}

void Settings::takeValues(const SettingsValues& values) {
    // Taken in full before the first signal, so that a listener reads the new values together.
    const SettingsValues before = std::exchange(values_, values);
    // When only supplier 2 differs, a single changed(Supplier2) is emitted.
    for (int number = 1; number <= 3; ++number) {
        if (before.suppliers[std::size_t(number - 1)] !=
            values.suppliers[std::size_t(number - 1)]) {
            Q_EMIT changed(supplierKey(number));
        }
    }
    if (before.datasheetFolder != values.datasheetFolder) {
        Q_EMIT changed(Key::DatasheetFolder);
    }
}

QString Settings::supplierName(int number) const {
    return isSupplier(number) ? values_.suppliers[std::size_t(number - 1)] : QString();
}

void Settings::setSupplierName(int number, const QString& name) {
    // Numbers outside 1..3 are ignored without a signal.
    if (isSupplier(number)) {
        // A copy is changed and passed to takeValues, so the comparison and the signals stay in
        // one place.
        SettingsValues values = values_;
        values.suppliers[std::size_t(number - 1)] = name;
        takeValues(values);
    }
}

void Settings::setDatasheetFolder(const QString& folder) {
    SettingsValues values = values_;
    values.datasheetFolder = folder;
    takeValues(values);
}

void Settings::setImportFolder(const QString& folder) {
    // Written even when the value is unchanged; when the write throws, importFolder_ keeps its old
    // value and no signal is emitted.
    IniFile(configPath_).writeString(kImportSection, kImportFolderKey, folder);
    if (importFolder_ != folder) {
        importFolder_ = folder;
        Q_EMIT changed(Key::ImportFolder);
    }
}

WindowGeometry Settings::windowGeometry() const {
    const IniFile ini(configPath_);
    // These fallbacks equal WindowGeometry's defaults, and they apply to each key that is missing
    // or not a number.
    return {ini.readInteger(kWindowSection, QStringLiteral("left"), 150),
            ini.readInteger(kWindowSection, QStringLiteral("top"), 150),
            ini.readInteger(kWindowSection, QStringLiteral("width"), 850),
            ini.readInteger(kWindowSection, QStringLiteral("height"), 600)};
}

void Settings::setWindowGeometry(const WindowGeometry& geometry) {
    // In this order, so that keys missing from the file are added in it.
    IniFile(configPath_)
        .write({{kWindowSection, QStringLiteral("width"), QString::number(geometry.width)},
                {kWindowSection, QStringLiteral("height"), QString::number(geometry.height)},
                {kWindowSection, QStringLiteral("left"), QString::number(geometry.left)},
                {kWindowSection, QStringLiteral("top"), QString::number(geometry.top)}});
    // Emitted on every call, even when nothing changed; the same holds for the setters below.
    Q_EMIT changed(Key::Geometry);
}

bool Settings::firstUse() const {
    // A missing key counts as first use.
    return IniFile(configPath_).readBool(kMainSection, kFirstUseKey, true);
}

void Settings::setFirstUse(bool firstUse) {
    IniFile(configPath_).write({{kMainSection, kFirstUseKey, bitText(firstUse)}});
    Q_EMIT changed(Key::FirstUse);
}

bool Settings::recognizeValues() const {
    return IniFile(configPath_).readBool(kSearchSection, kSearchValuesKey, false);
}

void Settings::setRecognizeValues(bool on) {
    IniFile(configPath_).write({{kSearchSection, kSearchValuesKey, bitText(on)}});
    Q_EMIT changed(Key::SearchValues);
}

QString Settings::kicadLibraryFolder() const {
    return IniFile(configPath_).readString(kKicadSection, kKicadFolderKey);
}

void Settings::setKicadLibraryFolder(const QString& folder) {
    IniFile(configPath_).write({{kKicadSection, kKicadFolderKey, folder}});
    Q_EMIT changed(Key::KicadLibrary);
}

CurrencySetting Settings::currency() const {
    const IniFile ini(configPath_);
    CurrencySetting currency;
    const QString code = ini.readString(kCurrencySection, kCurrencyKey).trimmed().toUpper();
    // An empty code keeps CurrencySetting's default.
    if (!code.isEmpty()) {
        currency.currency = code;
    }
    currency.rates = ini.readString(kCurrencySection, kRatesKey);
    return currency;
}

Language Settings::language() const {
    return languageFromKey(IniFile(configPath_).readString(kLanguageSection, kLanguageKey));
}

Settings::KicadHttp Settings::kicadHttp() const {
    const IniFile ini(configPath_);
    KicadHttp http;
    http.on = ini.readBool(kKicadSection, kKicadHttpKey, false);
    http.port = ini.readInteger(kKicadSection, kKicadPortKey, http.port);
    // A port such as 0 or 70000 is replaced by the default of a fresh KicadHttp, 8042.
    if (http.port < 1 || http.port > 65535) {
        http.port = KicadHttp().port;
    }
    http.token = ini.readString(kKicadSection, kKicadTokenKey);
    return http;
}

void Settings::setKicadHttp(const KicadHttp& http) {
    IniFile(configPath_).write(kicadHttpEntries(http));
    Q_EMIT changed(Key::KicadHttp);
}

// Shared by setKicadHttp and save, so both write the same three keys.
QList<IniEntry> Settings::kicadHttpEntries(const KicadHttp& http) {
    return {{kKicadSection, kKicadHttpKey, bitText(http.on)},
            {kKicadSection, kKicadPortKey, QString::number(http.port)},
            {kKicadSection, kKicadTokenKey, http.token}};
}

LabelChoice Settings::labelChoice() const {
    const IniFile ini(configPath_);
    LabelChoice choice;
    choice.format = ini.readString(kLabelSection, kLabelFormatKey);
    choice.symbology = ini.readString(kLabelSection, kLabelCodeKey, choice.symbology);
    // A stored position of 0 or less gives 1; text that is not a number gives the fallback 1.
    choice.firstPosition = std::max(1, ini.readInteger(kLabelSection, kLabelFirstKey, 1));
    return choice;
}

void Settings::setLabelChoice(const LabelChoice& choice) {
    IniFile(configPath_)
        .write({{kLabelSection, kLabelFormatKey, choice.format},
                {kLabelSection, kLabelCodeKey, choice.symbology},
                {kLabelSection, kLabelFirstKey, QString::number(choice.firstPosition)}});
    Q_EMIT changed(Key::Labels);
}

QString Settings::databaseServer() const {
    return IniFile(configPath_).readString(kDatabaseSection, kServerKey);
}

ScannerControls Settings::scannerControls() const {
    // The temporary IniFile lives until the call returns.
    return readScannerControls(IniFile(configPath_));
}
