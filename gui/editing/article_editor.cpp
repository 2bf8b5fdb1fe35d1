/*
 * Edits one article in a tool window: mode 1 creates a new article and mode 2 changes a stored
 * one. startEditing sets EditMode and toFill_, and FormShow copies toFill_ into the boxes.
 * FormShow also keeps a snapshot of all box texts, and hasUnsavedInput compares against that
 * snapshot. save checks the input and builds a TArtikel. It then either creates the article or
 * writes only the changed fields, asking about each field that another writer changed meanwhile,
 * until no conflict is left. catalogChanged shows a notice when the edited article changes or
 * vanishes while the editor is open; saving_ keeps the editor's own write from causing that
 * notice.
 */
#include "gui/editing/article_editor.h"

#include "core/catalog/article_record.h"
#include "core/catalog/catalog.h"
#include "core/config/settings.h"
#include "core/store/article_columns.h"
#include "core/store/errors.h"
#include "core/store/integer_text.h"
#include "gui/editing/price_section.h"
#include "gui/kit/catalog_listeners.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A long text shows its beginning, not its end.
void showFromStart(QLineEdit* box, const QString& text) {
    box->setText(text);
    // setText leaves the cursor at the end; moving it to 0 scrolls the box back to the first
    // character.
    box->setCursorPosition(0);
}

// kTerminator is the text that applyTerminators puts into empty group boxes; askAboutConflict
// shows it as an empty value.
bool isTerminator(const QString& text) {
    return text == QString::fromUtf16(kTerminator);
}

} // namespace

TForm3::TForm3(Workbench& bench) : QDialog(bench.view.mainWidget(), Qt::Tool), bench_(bench) {
    // Lives as long as the main window, which owns the listeners.
    bench.listeners.add(this);
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(tr("Bauteil editieren"));
    resize(424, 398);

    bearbeitet = new QLabel(this);
    bearbeitet->setObjectName(QStringLiteral("bearbeitet"));
    bearbeitet->setAccessibleName(tr("Bearbeitet wird"));
    // Article names are the user's own text, never markup.
    bearbeitet->setTextFormat(Qt::PlainText);
    // Stays hidden until catalogChanged reports a change by someone else; FormShow hides it again.
    geaendert = new QLabel(this);
    geaendert->setObjectName(QStringLiteral("geaendert"));
    geaendert->setWordWrap(true);
    geaendert->setTextFormat(Qt::PlainText);
    geaendert->hide();

    auto* box = new QGroupBox(tr("Eigenschaften"), this);
    auto* grid = new QGridLayout(box);
    // Places a caption above its box at a row and column of the three-column layout; the box is
    // named after the caption, or after accessibleName where the caption alone says too little.
    auto place = [&](const QString& caption, const QString& objectName, int row, int column,
                     int span = 1, const QString& accessibleName = QString()) {
        // Each layout row takes two grid rows, the caption above and the box below: Name at row 2
        // gets its caption in grid row 4 and its box in grid row 5.
        auto* edit = new QLineEdit(box);
        edit->setObjectName(objectName);
        edit->setAccessibleName(accessibleName.isEmpty() ? caption : accessibleName);
        auto* label = new QLabel(caption, box);
        label->setBuddy(edit);
        grid->addWidget(label, row * 2, column, 1, span);
        grid->addWidget(edit, row * 2 + 1, column, 1, span);
        return edit;
    };
    // Group levels fill three columns per row: level 4 goes to row 1, column 1, so its box lands
    // in grid row 3.
    for (int level = 0; level < kGroupLevels; ++level) {
        gruppe[level] = place(tr("Gruppe %1").arg(level + 1), QStringLiteral("gruppe%1").arg(level),
                              level / 3, level % 3);
    }
    name = place(tr("Name"), QStringLiteral("name"), 2, 0);
    bestand = place(tr("Bestand"), QStringLiteral("bestand"), 2, 1);
    // The caption is only a digit; the accessible name "Bestellnummer 1" is what screen readers
    // say and what askAboutConflict names the field by.
    bestellnummer[0] = place(QStringLiteral("1"), QStringLiteral("bestellnummer0"), 2, 2, 1,
                             tr("Bestellnummer 1"));
    beschreibung = place(tr("Beschreibung"), QStringLiteral("beschreibung"), 3, 0);
    minimum = place(tr("Minimum"), QStringLiteral("minimum"), 3, 1);
    bestellnummer[1] = place(QStringLiteral("2"), QStringLiteral("bestellnummer1"), 3, 2, 1,
                             tr("Bestellnummer 2"));
    lagerort = place(tr("Lagerort"), QStringLiteral("lagerort"), 4, 0);
    bauform = place(tr("Bauform"), QStringLiteral("bauform"), 4, 1);
    bestellnummer[2] = place(QStringLiteral("3"), QStringLiteral("bestellnummer2"), 4, 2, 1,
                             tr("Bestellnummer 3"));
    // Spans columns 0 and 1 in grid rows 10 and 11, so the browse button in grid row 11, column 2
    // sits beside the box.
    datenblatt = place(tr("Datenblatt"), QStringLiteral("datenblatt"), 5, 0, 2);
    btn_browse = dialogButton(QStringLiteral("…"), QStringLiteral("btn_browse"), box);
    btn_browse->setToolTip(tr("Datenblatt auswählen"));
    btn_browse->setAccessibleName(tr("Datenblatt auswählen"));
    grid->addWidget(btn_browse, 11, 2, Qt::AlignLeft);

    auto* kicad = new QGroupBox(tr("KiCad"), this);
    kicad->setObjectName(QStringLiteral("kicadBox"));
    auto* kicadGrid = new QGridLayout(kicad);
    const auto kicadBox = [&](const QString& caption, const QString& objectName, int column,
                              const QString& placeholder) {
        auto* edit = new QLineEdit(kicad);
        edit->setObjectName(objectName);
        edit->setAccessibleName(tr("KiCad %1").arg(caption));
        edit->setPlaceholderText(placeholder);
        auto* label = new QLabel(caption, kicad);
        label->setBuddy(edit);
        kicadGrid->addWidget(label, 0, column);
        kicadGrid->addWidget(edit, 1, column);
        return edit;
    };
    kicadSymbol = kicadBox(tr("Symbol"), QStringLiteral("kicadSymbol"), 0, tr("Bibliothek:Symbol"));
    kicadFootprints = kicadBox(tr("Footprints"), QStringLiteral("kicadFootprints"), 1,
                               tr("Bibliothek:Footprint; … (der erste gilt)"));

    // Supplier settings are counted from 1, so slot 0 shows supplierName(1).
    std::array<QString, kSupplierSlots> suppliers;
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        suppliers.at(slot) = bench.settings.supplierName(slot + 1);
    }
    prices_ = new PriceSection(suppliers, this);

    btn_ok = dialogButton(tr("OK"), QStringLiteral("btn_ok"), this);
    btn_cancel = dialogButton(tr("Abbrechen"), QStringLiteral("btn_cancel"), this);
    QHBoxLayout* strip = buttonStrip({btn_ok, btn_cancel});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(bearbeitet);
    layout->addWidget(geaendert);
    layout->addWidget(box, 1);
    layout->addWidget(kicad);
    layout->addWidget(prices_);
    layout->addLayout(strip);

    // The first three group levels come before the other fields, and the remaining levels follow
    // the browse button, so the tab order differs from the grid.
    QList<QWidget*> order = {gruppe[0],    gruppe[1],        gruppe[2],        name,
                             beschreibung, lagerort,         bestand,          minimum,
                             bauform,      bestellnummer[0], bestellnummer[1], bestellnummer[2],
                             datenblatt,   btn_browse,       gruppe[3],        gruppe[4],
                             gruppe[5],    kicadSymbol,      kicadFootprints};
    // The prices come after KiCad's boxes, before the buttons.
    order << prices_->focusOrder() << btn_ok << btn_cancel;
    // Linking each widget to the next one gives a single chain; the last pair ends at btn_cancel.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }

    connectGuarded(btn_ok, &QPushButton::clicked, this, bench_.dialogs, &TForm3::btn_okClick);
    connectGuarded(btn_cancel, &QPushButton::clicked, this, bench_.dialogs,
                   &TForm3::btn_cancelClick);
    connectGuarded(btn_browse, &QPushButton::clicked, this, bench_.dialogs,
                   &TForm3::btn_browseClick);

    // Enter saves and Escape closes whatever modifier keys are held; no box receives the key.
    new KeyPreview(this, [this](QKeyEvent* key) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btn_okClick();
            return true;
        case Qt::Key_Escape:
            btn_cancelClick();
            return true;
        default:
            return false;
        }
    });
}

void TForm3::editArticle(qint32 id) {
    // A missing article shows the warning, and the editor is neither filled nor shown.
    std::optional<TArtikel> article = loadArticle(bench_.database, id);
    if (!article) {
        // Gone before the editor opened: the same message as when it goes while open.
        bench_.dialogs.inform(this, tr("Information"),
                              tr("Der Artikel existiert nicht mehr; er wurde an "
                                 "einem anderen Arbeitsplatz gelöscht."),
                              MessageIcon::Warning);
        return;
    }
    startEditing(2, *article);
}

void TForm3::createArticle(const QStringList& groupPath) {
    TArtikel article;
    // Path entries beyond kGroupLevels are ignored; a shorter path leaves the deeper levels as a
    // default TArtikel has them.
    for (int level = 0; level < kGroupLevels && level < groupPath.size(); ++level) {
        article.groups[std::size_t(level)] = groupPath.at(level);
    }
    createArticle(article);
}

void TForm3::createArticle(const TArtikel& article) {
    TArtikel filled = article;
    // With id 0 the copy can never be mistaken for its source; mode 1 saves it as a new article.
    filled.id = 0;
    startEditing(1, filled);
}

void TForm3::startEditing(int mode, const TArtikel& article) {
    // If the user keeps open, unsaved input, that input stays. A request for a new article still
    // switches to mode 1, so a later save creates a new article from the kept input; an edit
    // request changes nothing.
    if (isVisible() && hasUnsavedInput() && !bench_.dialogs.discardEdits(this)) {
        if (mode == 1) {
            EditMode = 1;
            geaendert->hide();
            showWhatIsEdited();
        }
    } else {
        EditMode = mode;
        toFill_ = article;
        FormShow();
    }
    // FormShow has already set filled_, so the showEvent caused by show() does not fill the boxes
    // a second time.
    if (!isVisible()) {
        show();
    }
    raise();
    activateWindow();
}

void TForm3::catalogChanged(const CatalogChange& change) {
    // Reacts only to someone else's change of the article being edited in an open editor; a new
    // article has nothing stored to watch.
    if (saving_ || !isVisible() || EditMode != 2 || !change.covers(editedId_)) {
        return;
    }
    // Reloading tells a changed article from a deleted one; the boxes are never touched here.
    geaendert->setText(loadArticle(bench_.database, editedId_)
                           ? tr("Der Artikel wurde inzwischen geändert (an einem anderen "
                                "Arbeitsplatz oder in einem anderen Fenster). Die Eingaben hier "
                                "bleiben, wie sie sind.")
                           : tr("Der Artikel wurde inzwischen gelöscht."));
    // The notice text becomes its accessible name, so assistive tools read the notice itself.
    geaendert->setAccessibleName(geaendert->text());
    geaendert->show();
}

void TForm3::setVisible(bool visible) {
    QDialog::setVisible(visible);
    // On showing, QDialog hands its focus box a Tab focus, which selects the whole text with the
    // cursor at its end, so that the box shows the end of a long text. The selection stays, its
    // cursor goes to the beginning.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget()); visible && box != nullptr) {
        // A negative length selects backwards from the anchor: for "abc", setSelection(3, -3)
        // selects all three characters with the cursor at 0.
        box->setSelection(int(box->text().size()), -int(box->text().size()));
    }
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show requested by code fills the boxes unless startEditing already filled them; a
    // spontaneous show (the window system restoring the window) keeps the input.
    if (!event->spontaneous() && !filled_) {
        guarded(bench_.dialogs, this, [this] { FormShow(); });
    }
}

void TForm3::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        // The next show requested by code refills from toFill_, so input dropped by Cancel does
        // not come back.
        filled_ = false;
    }
}

void TForm3::FormShow() {
    // Set first, so that the flag already counts as filled if filling throws.
    filled_ = true;
    name->setFocus();
    geaendert->hide();
    // In any other mode the boxes keep their texts.
    if (EditMode == 1 || EditMode == 2) {
        fillBoxes(toFill_);
    }
    // The baseline for hasUnsavedInput: only typing after this point counts as unsaved.
    filledTexts_ = boxTexts();
    showWhatIsEdited();
}

void TForm3::fillBoxes(const TArtikel& article) {
    for (int level = 0; level < kGroupLevels; ++level) {
        showFromStart(gruppe[level], article.groups[level]);
    }
    // A new article starts from the values it was created with (empty ones but for a delivery).
    if (EditMode != 1) {
        editedId_ = article.id;
        editedName_ = article.name;
        shownArticle_ = article;
    }
    showFromStart(name, article.name);
    showFromStart(beschreibung, article.beschreibung);
    showFromStart(lagerort, article.lagerort);
    showFromStart(bauform, article.bauform);
    showFromStart(bestand, QString::number(article.bestand));
    showFromStart(minimum, QString::number(article.minimum));
    for (int i = 0; i < 3; ++i) {
        showFromStart(bestellnummer[i], article.orderNumbers[i]);
    }
    showFromStart(datenblatt, article.datenblatt);
    // KiCad data and prices are loaded only for a stored article; an article created from a
    // template starts with neither.
    shownKicad_ = EditMode == 2
                      ? articleKicad(bench_.database, article.id).value_or(KicadAssignment())
                      : KicadAssignment();
    showFromStart(kicadSymbol, shownKicad_.symbol);
    showFromStart(kicadFootprints, shownKicad_.footprints.join(QStringLiteral("; ")));
    shownPrices_ = EditMode == 2 ? articlePrices(bench_.database, article.id) : ArticlePrices();
    prices_->showPrices(shownPrices_);
    // Whether prices can be recorded depends on whether the database has price tables; otherwise
    // the section shows the note.
    prices_->setRecordable(hasPriceTables(bench_.database), missingPriceTablesNote());
}

bool TForm3::hasUnsavedInput() const {
    // The lists are compared position by position, so a change in any box or price text counts.
    return boxTexts() != filledTexts_;
}

bool TForm3::mayDiscardInput() {
    // True when nothing would be lost or the user agrees; otherwise the editor comes to the front
    // so the user sees the kept input.
    if (!isVisible() || !hasUnsavedInput() || bench_.dialogs.discardEdits(this)) {
        return true;
    }
    raise();
    activateWindow();
    return false;
}

void TForm3::showWhatIsEdited() {
    QString text;
    if (EditMode == 1) {
        text = tr("Neuer Artikel");
    } else if (EditMode == 2) {
        // The name as it was loaded, not what is typed into the name box.
        text = tr("Artikel: %1").arg(editedName_);
    }
    bearbeitet->setText(text);
}

QList<QLineEdit*> TForm3::boxes() const {
    // boxTexts depends on this order staying the same, because filledTexts_ is compared position
    // by position.
    QList<QLineEdit*> all(gruppe.begin(), gruppe.end());
    all << name << beschreibung << lagerort << bauform << bestand << minimum;
    all.append(QList<QLineEdit*>(bestellnummer.begin(), bestellnummer.end()));
    all << datenblatt << kicadSymbol << kicadFootprints;
    return all;
}

QStringList TForm3::boxTexts() const {
    QStringList texts;
    for (const QLineEdit* box : boxes()) {
        texts << box->text();
    }
    return texts + prices_->texts();
}

void TForm3::btn_okClick() {
    guarded(bench_.dialogs, this, [this] {
        // When save returns false or throws, hide is not reached and the input stays open.
        if (save()) {
            hide();
        }
    });
}

void TForm3::btn_cancelClick() {
    // Cancel never asks before dropping unsaved input.
    hide();
}

void TForm3::btn_browseClick() {
    guarded(bench_.dialogs, this, [this] {
        const std::optional<QString> chosen = bench_.dialogs.openFileName(
            this, tr("Datenblatt auswählen"), bench_.settings.datasheetFolder());
        if (chosen) {
            // Datasheets are always looked up in the datasheet folder, by name.
            showFromStart(datenblatt, QFileInfo(*chosen).fileName());
        }
    });
}

bool TForm3::askAboutConflict(const FieldConflict& conflict) {
    const auto shownText = [](const StoredValue& value) {
        // An absent stored value and the terminator both appear as an empty value in the question.
        const QString text = value.value_or(QString());
        return isTerminator(text) ? QString() : text;
    };
    // When a box's object name equals the column name, the question names the field by its
    // accessible name; otherwise it uses the raw column name.
    const auto* box = findChild<QLineEdit*>(conflict.column);
    const QString field = box != nullptr ? box->accessibleName() : conflict.column;
    return bench_.dialogs.message(
               this, tr("Frage"),
               tr("%1 wurde inzwischen geändert (an einem anderen Arbeitsplatz oder "
                  "in einem anderen Fenster).\n\nGespeichert ist jetzt: „%2“\nIhre "
                  "Eingabe: „%3“\n\nIhre Eingabe speichern? Bei Nein bleibt der "
                  "gespeicherte Wert.")
                   .arg(field, shownText(conflict.stored), shownText(conflict.wanted)),
               MessageIcon::Question, MessageButton::Yes | MessageButton::No,
               MessageButton::No) == MessageButton::Yes;
}

void TForm3::applyTerminators() {
    for (QLineEdit* box : gruppe) {
        // The terminator is written into the box itself, so the user sees it and the next boxTexts
        // snapshot includes it.
        if (box->text().isEmpty()) {
            showFromStart(box, QString::fromUtf16(kTerminator));
        }
    }
}

bool TForm3::save() {
    // In any other mode nothing is stored; only empty group boxes are filled.
    if (EditMode != 1 && EditMode != 2) {
        applyTerminators();
        return true;
    }
    // The tree finds articles through their first level; without one it could never be seen.
    if (gruppe[0]->text().isEmpty() || isTerminator(gruppe[0]->text())) {
        throw AppError(tr("Gruppe 1 darf nicht leer sein: ohne sie erscheint der "
                          "Artikel nicht im Baum. Es wurde nichts gespeichert."));
    }
    // Both numbers are checked before anything is stored or changed in the boxes.
    TArtikel article;
    article.bestand = toInt32AtLeast(bestand->text(), 0, tr("Bestand"));
    article.minimum = toInt32AtLeast(minimum->text(), 0, tr("Minimum"));
    // Only runs once both numbers are valid, so a rejected number leaves the group boxes
    // unchanged.
    applyTerminators();
    for (int level = 0; level < kGroupLevels; ++level) {
        article.groups[std::size_t(level)] = gruppe[std::size_t(level)]->text();
    }
    article.name = name->text();
    article.beschreibung = beschreibung->text();
    article.lagerort = lagerort->text();
    article.bauform = bauform->text();
    for (int i = 0; i < 3; ++i) {
        article.orderNumbers[std::size_t(i)] = bestellnummer[std::size_t(i)]->text();
    }
    article.datenblatt = datenblatt->text();

    // The symbol is trimmed; footprintsFrom parses the footprint list that fillBoxes shows joined
    // with "; ".
    const KicadAssignment kicadWanted{kicadSymbol->text().trimmed(),
                                      KicadAssignment::footprintsFrom(kicadFootprints->text())};
    const ArticlePrices pricesWanted = prices_->enteredPrices();

    // saving_ stays true until save returns or throws, so catalogChanged ignores the notifications
    // caused by this write.
    const QScopedValueRollback saving(saving_, true);
    if (EditMode == 1) {
        // A new article has no stored state to clash with, so it is created in a single call.
        bench_.catalog.createArticle(article, kicadWanted, pricesWanted);
        return true;
    }
    article.id = editedId_;
    // Only a changed assignment is written, and only the price slots the user changed: another
    // workstation's meanwhile stays otherwise.
    const std::optional<KicadAssignment> kicadChange =
        kicadWanted != shownKicad_ ? std::optional(kicadWanted) : std::nullopt;
    const PricesEdit pricesEdit{shownPrices_, pricesWanted};
    QList<FieldDecision> decisions;
    // Each pass compares with shownArticle_ and passes in the answers gathered so far; the loop
    // ends only when a pass reports no conflicts or finds the article gone.
    for (;;) {
        const ChangedFieldsResult result = bench_.catalog.updateChangedFields(
            editedId_, shownArticle_, article, decisions, kicadChange, pricesEdit);
        if (!result.found) {
            // The input now exists nowhere else: starting another edit asks before it goes.
            filledTexts_.clear();
            bench_.dialogs.inform(this, tr("Information"),
                                  tr("Der Artikel „%1“ existiert nicht mehr; er "
                                     "wurde an einem anderen Arbeitsplatz gelöscht.")
                                      .arg(editedName_),
                                  MessageIcon::Warning);
            return false;
        }
        if (result.conflicts.isEmpty()) {
            break;
        }
        // Each answer holds for the stored value it was given on; when that changes again
        // before the write, the field is asked about anew.
        for (const FieldConflict& conflict : result.conflicts) {
            // Only the latest answer for a column is kept, given on the stored value that was just
            // reported.
            decisions.removeIf(
                [&](const FieldDecision& decision) { return decision.column == conflict.column; });
            decisions.append({conflict.column, conflict.stored, askAboutConflict(conflict)});
        }
    }
    // After a successful update the main view reloads the article, so the details box shows what
    // was stored.
    bench_.view.ShowArticle(editedId_);
    return true;
}
