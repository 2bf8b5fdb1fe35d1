// Everything the program keeps in config.ini, read and written only here: the three supplier
// names, the datasheet folder and the number of automatic backups (loaded and saved as the
// settings dialog's values in effect), the main window's geometry, whether the program is used
// for the first time, the label choice and the database server. The frame owns one object; the
// settings dialog, the grid, the order list, the details panel, the article editor, the label
// dialog and the backups read and change it through the workbench.
#pragma once

#include "core/config/label_settings.h"
#include "core/config/scanner_controls.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <array>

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
    explicit Settings(QString configPath, QObject* parent = nullptr);

    const QString& configPath() const { return configPath_; }

    // Reads the values kept in the settings object from config.ini (missing ones are empty).
    void load();
    // Writes suppliers, datasheet folder and the last import's folder to config.ini; throws
    // FileError when it cannot.
    void save();

    // number is 1, 2 or 3; any other number has no name.
    QString supplierName(int number) const;
    void setSupplierName(int number, const QString& name);
    const QString& datasheetFolder() const { return datasheetFolder_; }
    void setDatasheetFolder(const QString& folder);
    // How many automatic backups are kept ([sicherung] anzahl, 20 when missing); 0 turns the
    // automatic backups off. Read by load(), never written.
    int backupCount() const { return backupCount_; }
    // The folder of the last CSV import ([import] ordner); empty before the first.
    const QString& importFolder() const { return importFolder_; }
    void setImportFolder(const QString& folder);

    // The values below are read from the file at every call and written at once, so that what
    // another copy of the program kept meanwhile is seen; the setters throw FileError when the
    // file cannot be written.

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
    // The built-in server of KiCad's HTTP library ([kicad] http, port, token): off by default,
    // port 8042 when missing; the token is empty until it is first switched on.
    struct KicadHttp {
        bool on = false;
        int port = 8042;
        QString token;
    };
    KicadHttp kicadHttp() const;
    void setKicadHttp(const KicadHttp& http);
    // The libpq connection string of the database server ([datenbank] server, without
    // password); empty for the file artikel.mdb.
    QString databaseServer() const;
    // The texts a scanner types for a bag code's control characters ([scanner] rs, gs, eot);
    // none by default.
    ScannerControls scannerControls() const;
    void setScannerControls(const ScannerControls& controls);

    static constexpr int kDefaultBackupCount = 20;

Q_SIGNALS:
    // A value changed: set here, or read anew by load().
    void changed();

private:
    QString configPath_;
    std::array<QString, 3> suppliers_;
    QString datasheetFolder_;
    QString importFolder_;
    int backupCount_ = kDefaultBackupCount;
};
