// The settings dialog (TForm2): the three supplier names, the datasheet folder, the scanner's
// substitutes for control characters, the KiCad HTTP library (on, port, the token to copy) and
// the language, which takes effect at the next start, and the currency one sum is shown in with the
// exchange rates of the others.
// The supplier and folder boxes hold the values in effect: what they hold is at once the
// workbench's Settings in memory, which the other windows read, saved or not; nothing is written
// while typing. OK keeps them, the substitutes, the HTTP library's setting and the language in
// config.ini in one write, unless a box holds characters that config.ini cannot store; Abbrechen
// loads the stored values; Escape and the close box keep what was typed in effect for the run,
// unsaved.
#pragma once

#include "core/config/scanner_controls.h"
#include "core/config/settings_values.h"
#include "core/text/money.h"

#include <QDialog>
#include <QString>

#include <optional>

class Dialogs;
class Settings;
struct Workbench;
class QCheckBox;
class QComboBox;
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

protected:
    // Shows the values in effect and the stored substitutes.
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void btn_okClick();
    void btn_cancelClick();
    void btn_browseClick();

    // The stored values into the settings and the boxes.
    void load();
    void showValues(const SettingsValues& values, const ScannerControls& scanner);
    SettingsValues edited() const;
    // config.ini is Windows-1252: a value with characters outside it would be stored with '?'
    // in their place. False, after telling the user which characters of which boxes, if so.
    bool storable();
    // The currency and rates typed; nothing, after telling the user, when they cannot be read.
    std::optional<CurrencyRates> editedCurrency();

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
    QComboBox* sprache = nullptr;
    QLineEdit* waehrung = nullptr;
    QLineEdit* kurse = nullptr;
    QPushButton* btn_browse = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
};
