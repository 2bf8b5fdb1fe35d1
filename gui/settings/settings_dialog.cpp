/*
 * Builds and runs the settings dialog. The constructor lays out the groups and wires each control.
 * FormCreate loads the stored settings once, and every later show refills the boxes from the
 * Settings object in memory. Supplier and folder edits go straight into settings_ through
 * setValues as they are typed. The scanner substitutes, KiCad server, language and currency are
 * only read from the widgets when OK passes storable and editedCurrency and calls save. Cancel
 * re-reads the stored file, which undoes the in-memory edits; settings_ and dialogs_ are
 * references into the Workbench, which must outlive the dialog.
 */
#include "gui/settings/settings_dialog.h"

#include "core/text/money.h"

#include "core/config/settings.h"
#include "core/config/windows_1252.h"
#include "core/kicad/http_library.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Every text box of the dialog is made here, so each carries its object name and belongs to the
// group box given as parent, which its layout then places.
QLineEdit* newBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// Builds the groups in the order the final layout adds them, except that the currency group is
// added before the language group. The window is a Qt::Tool child of the main widget.
TForm2::TForm2(Workbench& bench)
    : QDialog(bench.view.mainWidget(), Qt::Tool), settings_(bench.settings),
      dialogs_(bench.dialogs) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Einstellungen"));
    resize(427, 250);

    auto* suppliers = new QGroupBox(tr("Lieferanten"), this);
    auto* supplierLayout = new QGridLayout(suppliers);
    liefer_1 = newBox(QStringLiteral("liefer_1"), suppliers);
    liefer_2 = newBox(QStringLiteral("liefer_2"), suppliers);
    liefer_3 = newBox(QStringLiteral("liefer_3"), suppliers);
    const QList<QLineEdit*> boxes{liefer_1, liefer_2, liefer_3};
    // Labels 1 to 3 sit in row 0 above their boxes in row 1, one column each; the number i + 1
    // matches the numbering supplierName takes.
    for (int i = 0; i < boxes.size(); ++i) {
        auto* label = new QLabel(QString::number(i + 1), suppliers);
        label->setBuddy(boxes[i]);
        boxes[i]->setAccessibleName(tr("Lieferant %1").arg(i + 1));
        supplierLayout->addWidget(label, 0, i);
        supplierLayout->addWidget(boxes[i], 1, i);
    }

    auto* datasheets = new QGroupBox(tr("Datenblätter"), this);
    auto* datasheetLayout = new QGridLayout(datasheets);
    daten_pfad = newBox(QStringLiteral("daten_pfad"), datasheets);
    auto* pathLabel = new QLabel(tr("Pfad"), datasheets);
    pathLabel->setBuddy(daten_pfad);
    daten_pfad->setAccessibleName(tr("Pfad"));
    btn_browse = dialogButton(QStringLiteral("…"), QStringLiteral("btn_browse"), datasheets);
    btn_browse->setToolTip(tr("Ordner auswählen"));
    btn_browse->setAccessibleName(tr("Ordner auswählen"));
    datasheetLayout->addWidget(pathLabel, 0, 0);
    datasheetLayout->addWidget(daten_pfad, 1, 0);
    datasheetLayout->addWidget(btn_browse, 1, 1);

    // What a keyboard-wedge scanner types for a bag code's control characters, where its
    // keyboard layout cannot type them as they are.
    auto* scanner = new QGroupBox(tr("Scanner: Ersatztext für Steuerzeichen"), this);
    auto* scannerLayout = new QGridLayout(scanner);
    scanner_rs = newBox(QStringLiteral("scanner_rs"), scanner);
    scanner_gs = newBox(QStringLiteral("scanner_gs"), scanner);
    scanner_eot = newBox(QStringLiteral("scanner_eot"), scanner);
    // Each pair gives a box and the control character's short name, used both as its label and in
    // its accessible name, which storable later lists in its warning.
    const QList<std::pair<QLineEdit*, QString>> controls{{scanner_rs, QStringLiteral("RS")},
                                                         {scanner_gs, QStringLiteral("GS")},
                                                         {scanner_eot, QStringLiteral("EOT")}};
    for (int i = 0; i < controls.size(); ++i) {
        auto* label = new QLabel(controls[i].second, scanner);
        label->setBuddy(controls[i].first);
        controls[i].first->setAccessibleName(tr("Ersatz für %1").arg(controls[i].second));
        scannerLayout->addWidget(label, 0, i);
        scannerLayout->addWidget(controls[i].first, 1, i);
    }

    // KiCad's HTTP library, served on 127.0.0.1 only; KiCad needs the token to ask.
    auto* kicad = new QGroupBox(tr("KiCad-HTTP-Bibliothek"), this);
    auto* kicadLayout = new QGridLayout(kicad);
    kicad_http = new QCheckBox(tr("Server an (nur 127.0.0.1)"), kicad);
    kicad_http->setObjectName(QStringLiteral("kicad_http"));
    kicad_port = new QSpinBox(kicad);
    kicad_port->setObjectName(QStringLiteral("kicad_port"));
    // QSpinBox clamps setValue to this range, so a stored port below 1024 is shown as 1024 and
    // saved that way by OK.
    kicad_port->setRange(1024, 65535);
    kicad_port->setAccessibleName(tr("Port"));
    auto* portLabel = new QLabel(tr("Port"), kicad);
    portLabel->setBuddy(kicad_port);
    kicad_token = newBox(QStringLiteral("kicad_token"), kicad);
    // Read-only: the text comes only from showValues or from the toggle handler that makes a
    // token.
    kicad_token->setReadOnly(true);
    kicad_token->setAccessibleName(tr("Token"));
    auto* tokenLabel = new QLabel(tr("Token"), kicad);
    tokenLabel->setBuddy(kicad_token);
    btn_copyToken = dialogButton(tr("Kopieren"), QStringLiteral("btn_copyToken"), kicad);
    kicadLayout->addWidget(kicad_http, 0, 0, 1, 2);
    kicadLayout->addWidget(portLabel, 1, 0);
    kicadLayout->addWidget(kicad_port, 1, 1);
    kicadLayout->addWidget(tokenLabel, 2, 0);
    kicadLayout->addWidget(kicad_token, 2, 1);
    kicadLayout->addWidget(btn_copyToken, 2, 2);

    // Each language named in its own words, so that a user finds the one they read.
    auto* language = new QGroupBox(tr("Sprache"), this);
    auto* languageLayout = new QVBoxLayout(language);
    sprache = new QComboBox(language);
    sprache->setObjectName(QStringLiteral("sprache"));
    sprache->setAccessibleName(tr("Sprache"));
    // The Language value is the item data: showValues finds the item by it and OK saves
    // currentData, so the shown texts can be translated freely.
    sprache->addItem(tr("Deutsch"), QVariant::fromValue(Language::German));
    sprache->addItem(tr("English"), QVariant::fromValue(Language::English));
    sprache->addItem(tr("Sprache des Systems (sonst Englisch)"),
                     QVariant::fromValue(Language::System));
    auto* languageNote = new QLabel(tr("Gilt ab dem nächsten Start des Programms."), language);
    languageLayout->addWidget(sprache);
    languageLayout->addWidget(languageNote);

    // Sums of several currencies become one where each has a rate.
    auto* money = new QGroupBox(tr("Währung"), this);
    auto* moneyLayout = new QGridLayout(money);
    waehrung = newBox(QStringLiteral("waehrung"), money);
    waehrung->setAccessibleName(tr("Währung"));
    // Three characters at most, matching the three-letter code the warning in editedCurrency
    // describes.
    waehrung->setMaxLength(3);
    auto* currencyLabel = new QLabel(tr("Währung"), money);
    currencyLabel->setBuddy(waehrung);
    kurse = newBox(QStringLiteral("kurse"), money);
    kurse->setAccessibleName(tr("Kurse"));
    auto* ratesLabel = new QLabel(tr("Kurse"), money);
    ratesLabel->setBuddy(kurse);
    auto* ratesNote = new QLabel(
        tr("Je Einheit einer anderen Währung, z. B. „USD 0,92; GBP 1,17“. Eine Summe mehrerer "
           "Währungen wird umgerechnet, wenn jede einen Kurs hat."),
        money);
    ratesNote->setWordWrap(true);
    moneyLayout->addWidget(currencyLabel, 0, 0);
    moneyLayout->addWidget(waehrung, 0, 1);
    moneyLayout->addWidget(ratesLabel, 1, 0);
    moneyLayout->addWidget(kurse, 1, 1);
    moneyLayout->addWidget(ratesNote, 2, 0, 1, 2);

    btn_ok = dialogButton(tr("OK"), QStringLiteral("btn_ok"), this);
    btn_cancel = dialogButton(tr("Abbrechen"), QStringLiteral("btn_cancel"), this);
    QHBoxLayout* buttons = buttonStrip({btn_ok, btn_cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(suppliers);
    layout->addWidget(datasheets);
    layout->addWidget(scanner);
    layout->addWidget(kicad);
    layout->addWidget(money);
    layout->addWidget(language);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connectGuarded(btn_ok, &QPushButton::clicked, this, dialogs_, &TForm2::btn_okClick);
    connectGuarded(btn_cancel, &QPushButton::clicked, this, dialogs_, &TForm2::btn_cancelClick);
    connectGuarded(btn_browse, &QPushButton::clicked, this, dialogs_, &TForm2::btn_browseClick);
    // Copies whatever the token box holds, which is an empty text if the server was never switched
    // on.
    connectGuarded(btn_copyToken, &QPushButton::clicked, this, dialogs_,
                   [this] { QGuiApplication::clipboard()->setText(kicad_token->text()); });
    // The token is made when the server is first switched on, and shown at once for copying.
    connectGuarded(kicad_http, &QCheckBox::toggled, this, dialogs_, [this](bool on) {
        // Switching off keeps the token, and switching on again reuses it; only an empty box gets
        // a new one. This also runs when showValues checks the box.
        if (on && kicad_token->text().isEmpty()) {
            kicad_token->setText(KicadHttpLibrary::newToken());
        }
    });
    // The boxes hold the values in effect, saved or not: every change goes to the settings,
    // in memory only.
    for (QLineEdit* box : {liefer_1, liefer_2, liefer_3, daten_pfad}) {
        // Only these four boxes are wired this way: the scanner substitutes, the KiCad group, the
        // language and the currency reach the settings only through OK.
        connectGuarded(box, &QLineEdit::textChanged, this, dialogs_,
                       [this] { settings_.setValues(edited()); });
    }
    // Escape closes without loading or saving, before any box sees the key.
    closeOnEscape(this, [this] { reject(); });

    // Runs last, once every widget exists, because load fills them all.
    guarded(dialogs_, this, [this] { FormCreate(); });
}

QString TForm2::supplierName(int number) const {
    // Any number other than 1, 2 or 3 gives an empty text rather than failing.
    switch (number) {
    case 1:
        return liefer_1->text();
    case 2:
        return liefer_2->text();
    case 3:
        return liefer_3->text();
    default:
        return {};
    }
}

QString TForm2::datasheetFolder() const {
    return daten_pfad->text();
}

void TForm2::FormCreate() {
    load();
}

void TForm2::load() {
    // Re-reading the stored settings first replaces whatever was set in memory, so the boxes then
    // show the file's values.
    settings_.load();
    showValues(settings_.values(), settings_.scannerControls());
}

void TForm2::showValues(const SettingsValues& values, const ScannerControls& scanner) {
    // They come from the settings: filling the boxes one by one must not hand the others' old
    // texts back.
    const QSignalBlocker block1(liefer_1);
    // Only the four boxes whose textChanged writes settings are blocked; the scanner boxes have no
    // handlers.
    const QSignalBlocker block2(liefer_2);
    const QSignalBlocker block3(liefer_3);
    const QSignalBlocker blockFolder(daten_pfad);
    liefer_1->setText(values.suppliers[0]);
    liefer_2->setText(values.suppliers[1]);
    liefer_3->setText(values.suppliers[2]);
    daten_pfad->setText(values.datasheetFolder);
    scanner_rs->setText(scanner.recordSeparator);
    scanner_gs->setText(scanner.groupSeparator);
    scanner_eot->setText(scanner.endOfTransmission);
    const Settings::KicadHttp http = settings_.kicadHttp();
    // The token is set before the check box. Checking the box for a stored server then finds the
    // stored token and keeps it; an empty stored token with the server on gets a new one from the
    // toggle handler.
    kicad_token->setText(http.token);
    kicad_port->setValue(http.port);
    kicad_http->setChecked(http.on);
    // findData gives -1 for a language that no item carries; max turns that into index 0, Deutsch.
    sprache->setCurrentIndex(
        std::max(0, sprache->findData(QVariant::fromValue(settings_.language()))));
    // The stored currency setting is parsed back. Each rate becomes its code, a space and the rate
    // in displayUnitPrice form, and the entries are joined with "; ".
    const CurrencyRates currency = currencyRates(settings_.currency());
    waehrung->setText(currency.currency);
    QStringList rates;
    for (const auto& [code, micros] : currency.rates) {
        rates << code + u' ' + displayUnitPrice(micros);
    }
    kurse->setText(rates.join(QStringLiteral("; ")));
}

std::optional<CurrencyRates> TForm2::editedCurrency() {
    // Trimmed and upper-cased, so " usd " is read as USD; an empty code is accepted and leaves the
    // currency field at its default.
    const QString code = waehrung->text().trimmed().toUpper();
    const bool codeRead = code.isEmpty() || isCurrencyCode(code);
    const std::optional<std::map<QString, qint64>> rates = ratesFromText(kurse->text());
    // One warning covers both failures; when the code and the rates are both bad, only the code's
    // message is shown.
    if (!codeRead || !rates) {
        dialogs_.inform(this, tr("Einstellungen"),
                        !codeRead ? tr("Die Währung ist ein Code aus drei Buchstaben, z. B. EUR.")
                                  : tr("Die Kurse sind nicht zu lesen. Schreiben Sie je Währung "
                                       "ihren Code und ihren Kurs, z. B. „USD 0,92; GBP 1,17“."),
                        MessageIcon::Warning);
        return std::nullopt;
    }
    CurrencyRates currency;
    if (!code.isEmpty()) {
        currency.currency = code;
    }
    currency.rates = *rates;
    return currency;
}

SettingsValues TForm2::edited() const {
    // Only suppliers and folder: these are the values setValues takes while typing.
    return {{liefer_1->text(), liefer_2->text(), liefer_3->text()}, daten_pfad->text()};
}

void TForm2::showEvent(QShowEvent* event) {
    // Not when the window system shows it again (a minimised window restored): what was typed
    // stays.
    if (!event->spontaneous()) {
        showValues(settings_.values(), settings_.scannerControls());
    }
    QDialog::showEvent(event);
}

void TForm2::btn_okClick() {
    guarded(dialogs_, this, [this] {
        // Checked in this order, each with its own warning; if either fails, the dialog stays open
        // and nothing is saved.
        if (!storable()) {
            return;
        }
        const std::optional<CurrencyRates> currency = editedCurrency();
        if (!currency) {
            return;
        }
        // Supplier and folder texts are not passed here: they already reached settings_ through
        // textChanged.
        settings_.save(
            {scanner_rs->text(), scanner_gs->text(), scanner_eot->text()},
            Settings::KicadHttp{kicad_http->isChecked(), kicad_port->value(), kicad_token->text()},
            sprache->currentData().value<Language>(), currencySetting(*currency));
        accept();
    });
}

bool TForm2::storable() {
    QStringList characters;
    QStringList fields;
    // Seven boxes are checked; the token, port, language and currency boxes are not.
    for (const QLineEdit* box :
         {liefer_1, liefer_2, liefer_3, daten_pfad, scanner_rs, scanner_gs, scanner_eot}) {
        // A character missing from two boxes is quoted once in the list, while both boxes'
        // accessible names are listed, e.g. (Lieferant 1, Pfad).
        const QStringList missing = windows1252::unencodable(box->text());
        if (missing.isEmpty()) {
            continue;
        }
        fields << box->accessibleName();
        for (const QString& character : missing) {
            const QString quoted = u'„' + character + u'“';
            if (!characters.contains(quoted)) {
                characters << quoted;
            }
        }
    }
    if (characters.isEmpty()) {
        return true;
    }
    dialogs_.inform(
        this, tr("Einstellungen"),
        tr("Diese Zeichen kann config.ini nicht speichern: %1 (%2). "
           "Bitte ersetzen Sie sie.")
            .arg(characters.join(QStringLiteral(", ")), fields.join(QStringLiteral(", "))),
        MessageIcon::Warning);
    return false;
}

void TForm2::btn_cancelClick() {
    guarded(dialogs_, this, [this] {
        // load re-reads the file before the dialog closes, which undoes the supplier and folder
        // texts that went to settings_ while typing.
        load();
        reject();
    });
}

void TForm2::btn_browseClick() {
    guarded(dialogs_, this, [this] {
        // Cancelling the folder chooser leaves the box untouched.
        const std::optional<QString> chosen = dialogs_.folder(this, tr("Ordner auswählen"));
        if (chosen) {
            daten_pfad->setText(QDir::cleanPath(QDir::fromNativeSeparators(*chosen)));
        }
    });
}
