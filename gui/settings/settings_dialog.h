// The settings dialog (TForm2): the three supplier names, the datasheet folder, the scanner's
// substitutes for control characters and the KiCad HTTP library (on, port, the token to copy). The
// supplier and folder boxes hold the values in effect: every change is passed on to the workbench's
// Settings, which the other windows read, saved or not. OK saves them, and the substitutes, unless
// a box holds characters that config.ini cannot store.
#pragma once

#include <QDialog>
#include <QString>

class Dialogs;
class Settings;
struct Workbench;
class QCheckBox;
class QLineEdit;
class QSpinBox;
class QPushButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(Workbench& bench);

    // number is 1, 2 or 3.
    QString supplierName(int number) const;
    QString datasheetFolder() const;

private:
    void FormCreate();
    void btn_okClick();
    void btn_cancelClick();
    void btn_browseClick();

    void load();
    void save();
    // config.ini is Windows-1252: a value with characters outside it would be stored with '?'
    // in their place. False, after telling the user which characters of which boxes, if so.
    bool storable();

    Settings& settings_;
    Dialogs& dialogs_;

    QLineEdit* liefer_1 = nullptr;
    QLineEdit* liefer_2 = nullptr;
    QLineEdit* liefer_3 = nullptr;
    QLineEdit* daten_pfad = nullptr;
    QLineEdit* scanner_rs = nullptr;
    QLineEdit* scanner_gs = nullptr;
    QLineEdit* scanner_eot = nullptr;
    QCheckBox* kicad_http = nullptr;
    QSpinBox* kicad_port = nullptr;
    QLineEdit* kicad_token = nullptr;
    QPushButton* btn_copyToken = nullptr;
    QPushButton* btn_browse = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
};
