// Everything the program keeps in config.ini, read and written only here: the three supplier
// names and the datasheet folder (the settings dialog's values in effect), the scanner's
// substitutes, the last import's folder, the number of automatic backups, the main window's
// geometry, whether the program is used for the first time, the label choice, the search's value
// recognition, the database server, the language and the currency sums are shown in with the
// hand-entered exchange rates. The frame owns the one object of the program;
// the windows read and change it through the workbench, the program database is opened from it, and
// changed(key) tells who shows a value that it changed.
#pragma once

#include "core/config/currency_setting.h"
#include "core/config/ini_file.h"
#include "core/config/label_settings.h"
#include "core/config/language.h"
#include "core/config/scanner_controls.h"
#include "core/config/settings_values.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

// The main window's place and size as kept: plain numbers that may lie anywhere, even where a
// QRect of them would overflow.
struct WindowGeometry {
    int left = 150;
    int top = 150;
    int width = 850;
    int height = 600;
    bool operator==(const WindowGeometry&) const = default;
};

class Settings : public QObject {
    Q_OBJECT

public:
    // What changed names the setting: one key of config.ini, or a group written together.
    enum class Key {
        Supplier1,
        Supplier2,
        Supplier3,
        DatasheetFolder,
        ScannerSubstitutes,
        ImportFolder,
        BackupCount,
        Geometry,
        FirstUse,
        Labels,
        SearchValues,
        KicadLibrary,
        KicadHttp,
        Currency,
    };
    Q_ENUM(Key)

    // number is 1, 2 or 3.
    static Key supplierKey(int number);

    explicit Settings(QString configPath, QObject* parent = nullptr);

    // configPath() and programFolder() never change and databaseServer() reads the file; these
    // three may be called from any thread.
    const QString& configPath() const { return configPath_; }
    // The folder config.ini lies in, with its trailing "/" (empty for a bare file name): the
    // program folder, where artikel.mdb lies as well.
    QString programFolder() const;

    // Reads the values held in memory (the dialog's values, the last import's folder and the
    // number of backups) from config.ini, missing texts as empty; changed for each that differs.
    void load();
    // Keeps the dialog's values in effect and the scanner's substitutes in config.ini, in one
    // replacement of the file; throws FileError when it cannot, and nothing is kept. The
    // substitutes are written only where they differ from the file's, so that a config.ini of
    // the other settings alone stays as it was.
    // The built-in server of KiCad's HTTP library ([kicad] http, port, token): off by default,
    // port 8042 when missing; the token is empty until it is first switched on.
    struct KicadHttp {
        bool on = false;
        int port = 8042;
        QString token;
        bool operator==(const KicadHttp&) const = default;
    };
    // With http, the KiCad HTTP library's setting goes into the same write where it differs;
    // so does the language with language.
    // With currency, the currency and its rates as well.
    void save(const ScannerControls& scanner, const std::optional<KicadHttp>& http = {},
              std::optional<Language> language = {},
              const std::optional<CurrencySetting>& currency = {});

    // The dialog's values in effect for the run, saved or not.
    const SettingsValues& values() const { return values_; }
    // In effect at once, not saved; changed for each value that differs.
    void setValues(const SettingsValues& values);

    // number is 1, 2 or 3; any other number has no name.
    QString supplierName(int number) const;
    void setSupplierName(int number, const QString& name);
    const QString& datasheetFolder() const { return values_.datasheetFolder; }
    void setDatasheetFolder(const QString& folder);
    // How many automatic backups are kept ([sicherung] anzahl, 20 when missing); 0 turns the
    // automatic backups off. Read by load(), never written.
    int backupCount() const { return backupCount_; }
    // The folder of the last CSV import ([import] ordner); empty before the first. Kept in
    // config.ini at once, its key alone; throws FileError when it cannot.
    const QString& importFolder() const { return importFolder_; }
    void setImportFolder(const QString& folder);

    // The values below are read from the file at every call and written at once, each setter in
    // one replacement of the file, so that what another copy of the program kept meanwhile is
    // seen; the setters throw FileError when the file cannot be written.

    // The main window's place and size as last kept ([fenster]; 150, 150, 850 × 600 when
    // missing).
    WindowGeometry windowGeometry() const;
    void setWindowGeometry(const WindowGeometry& geometry);
    // True until the program was started once ([main] first_use).
    bool firstUse() const;
    void setFirstUse(bool firstUse);
    // The label choice the print command starts from ([etiketten]; missing values give
    // LabelChoice's defaults, a first position below 1 gives 1).
    LabelChoice labelChoice() const;
    void setLabelChoice(const LabelChoice& choice);
    // Whether the search recognises values ([suche] werte, off when missing): "4k7" then also
    // finds "4,7 kΩ".
    bool recognizeValues() const;
    void setRecognizeValues(bool on);
    // The folder the KiCad database library was set up in ([kicad] ordner), kept current after
    // every change; empty before it was set up.
    QString kicadLibraryFolder() const;
    void setKicadLibraryFolder(const QString& folder);
    KicadHttp kicadHttp() const;
    void setKicadHttp(const KicadHttp& http);
    // The language of the windows ([sprache] sprache; German when missing). Written by save(),
    // read at start-up: a change takes effect at the next start.
    Language language() const;
    // The currency one sum is shown in ([waehrung] waehrung; EUR when missing) and the rates of
    // the others ([waehrung] kurse, as ratesText() writes them, read by currencyRates()). Written
    // by save(); read at every call, so a sum shown next follows what was saved.
    CurrencySetting currency() const;
    // The libpq connection string of the database server ([datenbank] server, without
    // password); empty for the file artikel.mdb. Never written by the program.
    QString databaseServer() const;
    // The texts a scanner types for a bag code's control characters ([scanner] rs, gs, eot);
    // none by default. Written by save().
    ScannerControls scannerControls() const;

    static constexpr int kDefaultBackupCount = 20;

Q_SIGNALS:
    // A value changed: set here, or read anew by load(). Not emitted for what another copy of
    // the program writes into the file.
    void changed(Settings::Key key);

private:
    static QList<IniEntry> kicadHttpEntries(const KicadHttp& http);
    void takeValues(const SettingsValues& values);

    QString configPath_;
    SettingsValues values_;
    QString importFolder_;
    int backupCount_ = kDefaultBackupCount;
};
