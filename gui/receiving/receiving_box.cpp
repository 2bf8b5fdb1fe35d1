/*
 * Turns one scanned bag code into a booking. takeScan reads the code, finds its candidates in a
 * freshly read PartIndex, fills the labels and the list, and focuses a button. showCandidate
 * follows the user's selection, and btn_bookClick or btn_createClick act on it. Every key passes
 * through previewKey before any control sees it: scanner characters gather in typed_, and Enter
 * either takes them as the next scan or presses the default action. candidates_, rows_ and the
 * list rows share one order, so a list row index addresses all three. A WindowListener calls
 * showChangedStock on catalog changes, which is muted while btn_bookClick has booking_ set.
 */
#include "gui/receiving/receiving_box.h"

#include "core/catalog/catalog.h"
#include "core/catalog/stock_batch.h"
#include "core/config/settings.h"
#include "core/receiving/delivery.h"
#include "core/receiving/part_index.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/main_view.h"
#include "gui/kit/scan_field.h"
#include "gui/kit/window_listener.h"
#include "gui/kit/workbench.h"

#include <QFormLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The span in which bookAgain asks before the same scanned text is booked again: a repeat after 59
// seconds asks, one after 60 seconds books without asking.
constexpr qint64 kSameBagSeconds = 60;

QString receivingCaption() {
    return ReceivingBox::tr("Wareneingang");
}

QLabel* newLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// One line of the code for the box: control characters shown as blanks, at most 80 characters.
QString shown(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    // simplified turns the runs of blanks left by control characters into single spaces and trims
    // both ends.
    line = line.simplified();
    if (line.size() > 80) {
        // 79 characters plus the ellipsis make 80. If the cut leaves half of a surrogate pair at
        // the end, that half goes too, and the line ends at 79.
        line.truncate(79);
        if (line.back().isHighSurrogate()) {
            line.chop(1);
        }
        line += u'…';
    }
    return line;
}

// An article without a storage place shows as, e.g., "Name – ohne Lagerort – Bestand 5".
QString candidateText(const PartRow& row) {
    return ReceivingBox::tr("%1 – %2 – Bestand %3")
        .arg(row.name, row.lagerort.isEmpty() ? ReceivingBox::tr("ohne Lagerort") : row.lagerort)
        .arg(row.bestand);
}

} // namespace

ReceivingBox::ReceivingBox(Workbench& bench)
    : QDialog(bench.view.mainWidget(), Qt::Tool), bench_(bench) {
    setObjectName(QStringLiteral("Wareneingang"));
    setWindowTitle(receivingCaption());
    resize(460, 320);

    code_text = newLabel(QStringLiteral("code_text"), this);
    code_text->setWordWrap(true);
    kandidaten = new QListWidget(this);
    kandidaten->setObjectName(QStringLiteral("kandidaten"));
    kandidaten->setAccessibleName(tr("Passende Artikel"));
    artikel_name = newLabel(QStringLiteral("artikel_name"), this);
    artikel_lagerort = newLabel(QStringLiteral("artikel_lagerort"), this);
    artikel_bestand = newLabel(QStringLiteral("artikel_bestand"), this);
    geaendert = newLabel(QStringLiteral("geaendert"), this);
    geaendert->setWordWrap(true);
    geaendert->hide();
    menge = new QSpinBox(this);
    menge->setObjectName(QStringLiteral("menge"));
    menge->setAccessibleName(tr("Menge"));
    // The lower bound of 1 keeps a booking from ever carrying zero or a negative quantity.
    menge->setRange(1, std::numeric_limits<qint32>::max());
    // What a scanner types into the quantity is read by previewKey.
    if (auto* edit = menge->findChild<QLineEdit*>()) {
        readsOwnScans(edit);
    }

    auto* form = new QFormLayout;
    form->addRow(tr("Name"), artikel_name);
    form->addRow(tr("Lagerort"), artikel_lagerort);
    form->addRow(tr("Bestand"), artikel_bestand);
    form->addRow(tr("Menge"), menge);

    btn_einbuchen = dialogButton(tr("Einbuchen"), QStringLiteral("btn_einbuchen"), this);
    btn_neu = dialogButton(tr("Neuen Artikel anlegen"), QStringLiteral("btn_neu"), this);
    btn_abbrechen = dialogButton(tr("Abbrechen"), QStringLiteral("btn_abbrechen"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(code_text);
    layout->addWidget(kandidaten, 1);
    layout->addLayout(form);
    layout->addWidget(geaendert);
    layout->addLayout(buttonStrip({btn_einbuchen, btn_neu, btn_abbrechen}));

    connectGuarded(btn_einbuchen, &QPushButton::clicked, this, bench_.dialogs,
                   &ReceivingBox::btn_bookClick);
    connectGuarded(btn_neu, &QPushButton::clicked, this, bench_.dialogs,
                   &ReceivingBox::btn_createClick);
    connectGuarded(btn_abbrechen, &QPushButton::clicked, this, bench_.dialogs,
                   &ReceivingBox::btn_cancelClick);
    // The pick is the selected row: the list makes its first row current (not selected) when it
    // takes the focus, which is no choice of the user's.
    connectGuarded(kandidaten, &QListWidget::itemSelectionChanged, this, bench_.dialogs,
                   &ReceivingBox::showCandidate);
    // The lambda's result tells KeyPreview whether the key was used up, so only unused keys reach
    // the focused control.
    new KeyPreview(this, [this](QKeyEvent* key) { return previewKey(key); });
    new WindowListener(*this, bench.listeners, bench.dialogs,
                       [this](const CatalogChange& change) { showChangedStock(change); });
}

void ReceivingBox::takeScan(const QString& text) {
    // The trimmed raw text, not the parsed code, is what bookAgain compares with the last booked
    // scan.
    scanned_ = text.trimmed();
    code_ = readDistributorCode(text, bench_.settings.scannerControls());
    // Typing left over from before this scan must not be joined to the next one.
    typed_.clear();
    quantityDigits_.clear();
    // The index is read again for each scan, so candidates and stock reflect the database at this
    // moment.
    const PartIndex index = PartIndex::read(bench_.database, code_);
    const QString number = code_.lookupNumber();
    // A code without a lookup number yields no candidates, and then no offer to create an article
    // either.
    candidates_ = number.isEmpty() ? QList<qint32>() : index.find(code_);
    // Proposing a new article counts number shapes over every article: only when it is offered.
    newArticle_ = TArtikel();
    if (!number.isEmpty() && candidates_.isEmpty()) {
        newArticle_ =
            index.newArticle(code_.distributorPartNumber.isEmpty() ? code_.customerPartNumber
                                                                   : code_.distributorPartNumber,
                             code_.manufacturerPartNumber, code_.quantity.value_or(1));
        // The new article goes into the groups of the article currently shown on the workbench.
        newArticle_.groups = bench_.currentArticle.groups;
    }

    QStringList about;
    about << (number.isEmpty() ? tr("Der Code nennt keine Teilenummer.")
                               : tr("Code: %1").arg(shown(number)));
    if (const QString note = deliveryNote(code_, TextUse::Display); !note.isEmpty()) {
        about << shown(note);
    }
    for (const QString& note : std::as_const(code_.notes)) {
        about << shown(note);
    }
    if (!number.isEmpty() && candidates_.isEmpty()) {
        about << tr("Kein Artikel mit dieser Nummer.");
    } else if (candidates_.size() > 1) {
        about << tr("%1 Artikel passen; bitte wählen.").arg(candidates_.size());
    }
    code_text->setText(about.join(u'\n'));

    {
        // Blocking signals keeps showCandidate from running for each row while the list is
        // refilled; it runs once further down.
        const QSignalBlocker blocker(kandidaten);
        kandidaten->clear();
        for (const qint32 id : std::as_const(candidates_)) {
            kandidaten->addItem(candidateText(*index.row(id)));
        }
        // Of several, none is taken before the user picks one.
        kandidaten->setCurrentRow(candidates_.size() == 1 ? 0 : -1);
    }
    // With zero or one candidate the list stays hidden, and the form alone shows the article.
    kandidaten->setVisible(candidates_.size() > 1);
    // rows_ is rebuilt in candidate order, so row i of the list is rows_[i] and candidates_[i].
    rows_.clear();
    for (const qint32 id : std::as_const(candidates_)) {
        rows_ << *index.row(id);
    }
    // A code without a quantity proposes 1; the user may still change it before booking.
    menge->setValue(code_.quantity.value_or(1));
    geaendert->hide();
    // The same condition that built newArticle_ decides whether creating is offered.
    const bool offerNew = !number.isEmpty() && candidates_.isEmpty();
    btn_neu->setVisible(offerNew);
    // Enter presses the default button: the box for an unknown bag offers to create the article.
    btn_neu->setDefault(offerNew);
    btn_einbuchen->setDefault(!offerNew);
    showCandidate();

    if (!isVisible()) {
        show();
    }
    raise();
    activateWindow();
    // Not the quantity: a scan that follows must not type into it.
    QWidget* focus = btn_einbuchen;
    if (candidates_.size() > 1) {
        focus = kandidaten;
    } else if (offerNew) {
        focus = btn_neu;
    }
    focus->setFocus(Qt::OtherFocusReason);
}

int ReceivingBox::chosenRow() const {
    // The pick is read from the selection rather than from currentRow, because the list can hold a
    // current row the user never chose.
    const QList<QListWidgetItem*> picked = kandidaten->selectedItems();
    return picked.isEmpty() ? -1 : kandidaten->row(picked.front());
}

void ReceivingBox::showCandidate() {
    // "Einbuchen" is enabled only while a candidate is picked.
    btn_einbuchen->setEnabled(chosenId() != 0);
    const int row = chosenRow();
    if (row < 0 || row >= rows_.size()) {
        // With no candidates the name shows the proposed new article. That name is empty when the
        // code had no number, because newArticle_ was reset. With several candidates and none
        // picked, the name is empty.
        artikel_name->setText(candidates_.isEmpty() ? newArticle_.name : QString());
        artikel_lagerort->clear();
        artikel_bestand->clear();
        return;
    }
    const PartRow& part = rows_.at(row);
    artikel_name->setText(part.name);
    artikel_lagerort->setText(part.lagerort);
    artikel_bestand->setText(QString::number(part.bestand));
}

qint32 ReceivingBox::chosenId() const {
    const int row = chosenRow();
    // 0 means no pick; the bounds check covers a selection that does not match candidates_.
    return row >= 0 && row < candidates_.size() ? candidates_.at(row) : 0;
}

bool ReceivingBox::bookAgain() {
    // Only the same text, a recorded time and less than 60 seconds lead to the question, whose
    // default answer is No.
    if (scanned_ != lastBooked_ || !lastBookedAt_.isValid() ||
        lastBookedAt_.secsTo(QDateTime::currentDateTimeUtc()) >= kSameBagSeconds) {
        return true;
    }
    return bench_.dialogs.message(this, receivingCaption(),
                                  tr("Dieser Code wurde vor weniger als einer Minute "
                                     "schon eingebucht.\nNoch einmal einbuchen?"),
                                  MessageIcon::Question, MessageButton::Yes | MessageButton::No,
                                  MessageButton::No) == MessageButton::Yes;
}

void ReceivingBox::btn_bookClick() {
    const qint32 id = chosenId();
    // Refused without a pick, while the box is hidden, or when the user declines a repeat.
    if (id == 0 || !isVisible() || !bookAgain()) {
        return;
    }
    const qint32 quantity = menge->value();
    // booking_ stays true for the whole scope and is reset on every return, so the change notice
    // caused by this booking leaves the shown rows untouched.
    const QScopedValueRollback booking(booking_, true);
    const BatchOutcome outcome =
        bookReceivedPart(bench_.catalog, {id, code_.lookupNumber(), quantity}, deliveryNote(code_));
    if (!outcome.booked) {
        bench_.dialogs.inform(this, receivingCaption(),
                              tr("Nicht eingebucht:\n") + refusedLinesText(outcome.refused),
                              MessageIcon::Warning);
        return;
    }
    // The repeat guard is armed only after a booking succeeded; a refused booking can be tried
    // again at once.
    lastBooked_ = scanned_;
    lastBookedAt_ = QDateTime::currentDateTimeUtc();
    // chosenRow is valid here because id was non-zero.
    const PartRow& part = rows_.at(chosenRow());
    bench_.view.showStatus(tr("Eingebucht: %1 × „%2“, Bestand jetzt %3")
                               .arg(quantity)
                               .arg(part.name)
                               .arg(part.bestand + quantity));
    hide();
}

void ReceivingBox::btn_createClick() {
    // The same condition as offerNew in takeScan, checked again because Enter can reach this
    // through pressDefault.
    if (!candidates_.isEmpty() || code_.lookupNumber().isEmpty()) {
        return;
    }
    TArtikel article = newArticle_;
    // The quantity in the box becomes the new article's initial stock.
    article.bestand = menge->value();
    // The box is hidden before the article editor opens.
    hide();
    bench_.view.createArticle(article);
}

void ReceivingBox::pressDefault() {
    // btn_neu is visible exactly when takeScan offered to create, so Enter then creates.
    if (!btn_neu->isHidden()) {
        btn_createClick();
    } else if (candidates_.size() > 1 && chosenId() == 0) {
        bench_.dialogs.inform(this, receivingCaption(),
                              tr("Es passen %1 Artikel. Bitte zuerst in der Liste den "
                                 "Artikel wählen, in den eingebucht wird.")
                                  .arg(candidates_.size()));
    } else {
        btn_bookClick();
    }
}

void ReceivingBox::btn_cancelClick() {
    hide();
}

bool ReceivingBox::previewKey(QKeyEvent* key) {
    const QWidget* focus = focusWidget();
    // The spin box's inner line edit counts as the quantity too, because it is the widget that
    // holds focus while typing.
    const bool inQuantity = focus != nullptr && (focus == menge || menge->isAncestorOf(focus));
    switch (key->key()) {
    case Qt::Key_Escape:
        typed_.clear();
        hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Digits typed by hand before Enter stay in the quantity as the user's value.
        quantityDigits_.clear();
        if (!typed_.isEmpty()) {
            // typed_ is emptied before takeScan runs, so nothing typed during the scan's dialogs
            // joins the old code.
            const QString text = std::exchange(typed_, QString());
            guarded(bench_.dialogs, this, [this, &text] { takeScan(text); });
        } else {
            guarded(bench_.dialogs, this, [this] { pressDefault(); });
        }
        return true;
    default:
        break;
    }
    if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && focus == kandidaten &&
        chosenRow() < 0 && kandidaten->currentRow() >= 0) {
        // The list's frame stands on a row not yet picked: the first arrow picks that one
        // rather than passing over it.
        kandidaten->setCurrentRow(kandidaten->currentRow());
        return true;
    }
    const QString text = key->text();
    // Scanner control characters are collected even though they are not printable. Every other key
    // without printable text goes to the controls.
    if (text.isEmpty() || (!isScannerControl(text) && !text.front().isPrint())) {
        // Editing and moving keys: what the quantity holds is the user's.
        quantityDigits_.clear();
        return false;
    }
    if (typed_.isEmpty()) {
        // While no code is being collected, digits in the quantity reach the spin box but are
        // remembered. The value before the first digit is kept so it can be put back.
        if (inQuantity && text.front().isDigit()) {
            if (quantityDigits_.isEmpty()) {
                quantityBefore_ = menge->value();
            }
            quantityDigits_ += text;
            return false;
        }
        // Space presses the focused button, as the user means it.
        if (text == QStringLiteral(" ") && !inQuantity) {
            return false;
        }
        // A bag code begins with "[)>" or "{": digits before it were the user's quantity.
        // Before anything else they were the start of a plain part number.
        if (!quantityDigits_.isEmpty() && text != QStringLiteral("[") &&
            text != QStringLiteral("{")) {
            menge->setValue(quantityBefore_);
            typed_ = quantityDigits_;
        }
        quantityDigits_.clear();
    }
    // Consumed: once collecting has begun, every character goes to typed_ and none reaches a
    // control.
    typed_ += text;
    return true;
}

void ReceivingBox::showChangedStock(const CatalogChange& change) {
    // The box's own booking leaves the shown stock as it was read; the status line already gives
    // the stock after.
    if (booking_) {
        return;
    }
    // Only a change touching one of the candidates causes a read.
    const auto covered = std::any_of(candidates_.cbegin(), candidates_.cend(),
                                     [&change](qint32 id) { return change.covers(id); });
    if (!covered) {
        return;
    }
    QHash<qint32, PartRow> now;
    for (PartRow& part : readPartRowsOf(bench_.database, candidates_)) {
        now.insert(part.id, std::move(part));
    }
    QStringList notes;
    const QSignalBlocker blocker(kandidaten);
    for (int i = 0; i < rows_.size(); ++i) {
        PartRow& row = rows_[i];
        const auto found = now.constFind(row.id);
        // A deleted article keeps its old row and list text; only the note reports it.
        if (found == now.cend()) {
            notes << tr("„%1“ wurde inzwischen gelöscht.").arg(row.name);
            continue;
        }
        if (found->bestand != row.bestand) {
            // The note compares the stock read now with the stock shown until now.
            notes << stockChangedText(found->name, found->bestand, row.bestand);
        }
        // The row takes the fresh values, so the next change is compared with these.
        row = *found;
        if (QListWidgetItem* item = kandidaten->item(i)) {
            item->setText(candidateText(row));
        }
    }
    // Refreshes the form for the picked row, once after all rows are updated.
    showCandidate();
    // A change without a stock difference keeps the note already shown; only a new scan hides it.
    if (!notes.isEmpty()) {
        geaendert->setText(notes.join(u'\n'));
        geaendert->setAccessibleName(geaendert->text());
        geaendert->show();
    }
}
