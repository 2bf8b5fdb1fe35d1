/*
 * Sets one chosen column to a typed value for every article that the target nodes cover, through
 * the catalog. startEditing stores the nodes and then either shows the window, whose
 * non-spontaneous showEvent calls showTarget, or calls showTarget directly when the window is
 * already open. showTarget labels the selection and records the current value as shown. OK runs
 * apply, which takes a backup, writes an inserted group level or the value, and hides the window.
 * mayDiscardInput compares the box with shownValue_ to decide whether to ask.
 */
#include "gui/editing/bulk_editor.h"

#include "core/catalog/bulk_update.h"
#include "core/catalog/catalog.h"
#include "core/catalog/group_path.h"
#include "core/catalog/journal.h"
#include "core/store/article_columns.h"
#include "gui/kit/automatic_backup.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

TForm5::TForm5(Workbench& bench) : QDialog(bench.view.mainWidget(), Qt::Tool), bench_(bench) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(tr("Gruppe editieren"));
    resize(302, 300);

    auswahl = new QLabel(this);
    auswahl->setObjectName(QStringLiteral("auswahl"));
    auswahl->setAccessibleName(tr("Auswahl"));
    // Group and article names are the user's own text, never markup.
    auswahl->setTextFormat(Qt::PlainText);
    auswahl->setWordWrap(true);

    auto* fields = new QGroupBox(tr("Feldauswahl"), this);
    fields->setObjectName(QStringLiteral("RadioGroup1"));
    auto* fieldLayout = new QGridLayout(fields);
    felder = new QButtonGroup(this);
    felder->setObjectName(QStringLiteral("felder"));
    // Half the fields per column, rounded up: with 7 fields kRows is 4, so items 0–3 fill column 0
    // and items 4–6 fill column 1, placed at row item % 4 and column item / 4.
    constexpr int kRows = int(EditableFields.size() + 1) / 2;
    for (int item = 0; item < int(EditableFields.size()); ++item) {
        auto* radio = new QRadioButton(
            journalColumnCaption(QString::fromLatin1(EditableFields[std::size_t(item)].column)),
            fields);
        radio->setObjectName(QStringLiteral("feld%1").arg(item));
        // The button id is the index into EditableFields, which chosenItem hands to apply through
        // checkedId.
        felder->addButton(radio, item);
        fieldLayout->addWidget(radio, item % kRows, item / kRows);
    }
    // The group is exclusive, so once one button is checked a field stays chosen and chosenItem
    // does not return -1.
    felder->button(0)->setChecked(true);

    auto* valueLabel = new QLabel(tr("Neuer Wert"), this);
    wert = new QLineEdit(this);
    wert->setObjectName(QStringLiteral("wert"));
    wert->setAccessibleName(tr("Neuer Wert"));
    valueLabel->setBuddy(wert);
    CheckBox1 = new QCheckBox(tr("Einfügen"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(tr("Fügt den Wert als neue Gruppenebene ein; die Ebenen "
                             "darunter rücken eine Stufe tiefer."));
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(wert, 1);
    valueRow->addWidget(CheckBox1);

    btn_ok = dialogButton(tr("OK"), QStringLiteral("btn_ok"), this);
    btn_cancel = dialogButton(tr("Abbrechen"), QStringLiteral("btn_cancel"), this);
    QHBoxLayout* strip = buttonStrip({btn_ok, btn_cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(auswahl);
    layout->addWidget(fields, 1);
    layout->addWidget(valueLabel);
    layout->addLayout(valueRow);
    layout->addLayout(strip);

    // idToggled fires for the button that is unchecked as well; felderClick reads only the checked
    // id, so both calls give the same result.
    connectGuarded(felder, &QButtonGroup::idToggled, this, bench_.dialogs, &TForm5::felderClick);
    connectGuarded(btn_ok, &QPushButton::clicked, this, bench_.dialogs, &TForm5::btn_okClick);
    connectGuarded(btn_cancel, &QPushButton::clicked, this, bench_.dialogs,
                   &TForm5::btn_cancelClick);

    // Escape only hides the window, so the target, the field and the value stay for the next use.
    closeOnEscape(this, [this] { btn_cancelClick(); });
}

void TForm5::startEditing(const QList<CoveredNode>& nodes) {
    target_ = nodes;
    // Showing a hidden window shows the target in showEvent.
    if (isVisible()) {
        showTarget();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void TForm5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; only the program's own show() refreshes the label and the shown value.
    if (!event->spontaneous()) {
        guarded(bench_.dialogs, this, [this] { showTarget(); });
    }
}

void TForm5::showTarget() {
    if (target_.isEmpty()) {
        auswahl->setText(tr("Auswahl: nichts"));
    } else {
        const auto articles = int(coveredIds(bench_.database, target_).size());
        auswahl->setText(
            target_.size() == 1
                ? tr("Auswahl: %1 — %n Artikel", nullptr, articles)
                      .arg(nodeName(bench_.database, target_.front()))
                : tr("Auswahl: %1 Einträge — %n Artikel", nullptr, articles).arg(target_.size()));
    }
    // The value kept from the last use counts as shown, so only typing after this point makes
    // mayDiscardInput ask.
    shownValue_ = wert->text();
}

bool TForm5::mayDiscardInput() {
    // A hidden window or an unchanged value never asks; otherwise discardEdits asks, and its
    // answer decides.
    if (!isVisible() || wert->text() == shownValue_ || bench_.dialogs.discardEdits(this)) {
        return true;
    }
    raise();
    activateWindow();
    return false;
}

int TForm5::chosenItem() const {
    return felder->checkedId();
}

void TForm5::felderClick() {
    // Inserting applies to group levels only; for later fields the box is hidden, and apply
    // ignores its checked state because it tests groupLevel first.
    CheckBox1->setVisible(chosenItem() < kFirstNonGroupField);
}

void TForm5::btn_okClick() {
    guarded(bench_.dialogs, this, [this] { apply(); });
}

void TForm5::btn_cancelClick() {
    hide();
}

void TForm5::apply() {
    const int item = chosenItem();
    const bool groupLevel = item < kFirstNonGroupField;
    const QList<CoveredNode>& nodes = target_;
    // The backup is taken before either branch, also when the empty-name check below returns
    // without a change.
    bench_.backups.beforeChange();
    if (groupLevel && CheckBox1->isChecked()) {
        if (wert->text().isEmpty()) {
            bench_.dialogs.inform(this, tr("Information"),
                                  tr("Zum Einfügen einer Gruppenebene bitte einen "
                                     "Namen eingeben. Es wurde nichts geändert."));
            return;
        }
        bench_.catalog.setField(nodes, item, wert->text(), true);
    } else {
        // An empty group level is written as the terminator.
        const QString value =
            groupLevel && wert->text().isEmpty() ? QString::fromUtf16(kTerminator) : wert->text();
        bench_.catalog.setField(nodes, item, value, false);
        // The written value, the terminator in place of an empty group level, goes back into the
        // box and becomes the shown value, so the window holds no unapplied input afterwards; the
        // cursor at 0 shows the start of a long value.
        wert->setText(value);
        wert->setCursorPosition(0);
        shownValue_ = value;
    }
    hide();
}
