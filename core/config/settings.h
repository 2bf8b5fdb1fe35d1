// The settings in effect: the three supplier names, the datasheet folder and the number of
// automatic backups, loaded from and saved to config.ini. The settings dialog edits them; the
// grid, the order list, the details panel, the article editor and the backups read them here.
#pragma once

#include <QString>

#include <array>

class Settings {
public:
    explicit Settings(QString configPath);

    const QString& configPath() const { return configPath_; }

    // Reads the values from config.ini (missing ones are empty).
    void load();
    // Writes the values to config.ini; throws FileError when it cannot.
    void save() const;

    // number is 1, 2 or 3; any other number has no name.
    QString supplierName(int number) const;
    void setSupplierName(int number, const QString& name);
    const QString& datasheetFolder() const { return datasheetFolder_; }
    // How many automatic backups are kept ([sicherung] anzahl, 20 when missing); 0 turns the
    // automatic backups off. Read by load(), never written.
    int backupCount() const { return backupCount_; }
    void setDatasheetFolder(const QString& folder) { datasheetFolder_ = folder; }
    // The folder of the last CSV import ([import] ordner); empty before the first.
    const QString& importFolder() const { return importFolder_; }
    void setImportFolder(const QString& folder) { importFolder_ = folder; }

private:
    QString configPath_;
    std::array<QString, 3> suppliers_;
    QString datasheetFolder_;
    QString importFolder_;
    int backupCount_ = kDefaultBackupCount;

public:
    static constexpr int kDefaultBackupCount = 20;
};
