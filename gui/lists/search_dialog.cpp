/*
 * Implements a tool window for searching articles, attached to the main widget. The check list's
 * row numbers follow SearchField's order, and Search passes the indices of the checked rows, the
 * search text and the value-recognition flag to searchList, then shows the result in the grid. The
 * value-recognition box reads its state from the settings and writes it back on each click. Button
 * clicks, Escape and Enter in the search box run through guarded, under the bench's dialogs.
 */
#include "gui/lists/search_dialog.h"

#include "core/catalog/article_lists.h"
#include "core/catalog/catalog.h"
#include "core/config/settings.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <array>

namespace {

// The entries of the list "Suchen in", in the order of SearchField.
constexpr std::array<const char*, kSearchFieldCount> kFieldTitles = {
    QT_TRANSLATE_NOOP("TForm4", "Gruppen"),  QT_TRANSLATE_NOOP("TForm4", "Bestellnummern"),
    QT_TRANSLATE_NOOP("TForm4", "Name"),     QT_TRANSLATE_NOOP("TForm4", "Beschreibung"),
    QT_TRANSLATE_NOOP("TForm4", "Lagerort"), QT_TRANSLATE_NOOP("TForm4", "Bauform")};

} // namespace

// Because the dialog is a tool window on the main widget, it stays with the main window rather
// than showing as a separate top-level window.
TForm4::TForm4(Workbench& bench) : QDialog(bench.view.mainWidget(), Qt::Tool), bench_(bench) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(tr("Suche"));
    resize(227, 272);

    auto* termLabel = new QLabel(tr("Suchbegriff"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(tr("Suchbegriff"));
    termLabel->setBuddy(Edit1);
    btn_help = dialogButton(QStringLiteral("?"), QStringLiteral("btn_help"), this);
    btn_help->setAccessibleName(tr("Hilfe"));
    btn_help->setFixedWidth(btn_help->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 12);
    auto* termRow = new QHBoxLayout;
    termRow->addWidget(Edit1, 1);
    termRow->addWidget(btn_help);

    auto* fieldLabel = new QLabel(tr("Suchen in"), this);
    felder = new QListWidget(this);
    felder->setObjectName(QStringLiteral("felder"));
    felder->setAccessibleName(tr("Suchen in"));
    fieldLabel->setBuddy(felder);
    // Items are added in kFieldTitles order, so a row's index is its SearchField value, which
    // Search relies on.
    for (const char* title : kFieldTitles) {
        auto* item = new QListWidgetItem(tr(title), felder);
        // Each column starts unchecked; Search refuses to run until at least one is checked.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    // On two lines, so that the box keeps its width.
    werte = new QCheckBox(tr("Werte erkennen\n(4k7 = 4,7 kΩ)"), this);
    werte->setObjectName(QStringLiteral("werte"));
    werte->setAccessibleName(tr("Werte erkennen (4k7 = 4,7 kΩ)"));
    // Taken from the settings each time the dialog is built; werteClick writes changes back
    // straight away.
    werte->setChecked(bench_.settings.recognizeValues());

    btn_ok = dialogButton(tr("Suchen"), QStringLiteral("btn_ok"), this);
    btn_cancel = dialogButton(tr("Abbrechen"), QStringLiteral("btn_cancel"), this);
    QHBoxLayout* buttons = buttonStrip({btn_ok, btn_cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(termLabel);
    layout->addLayout(termRow);
    layout->addWidget(fieldLabel);
    layout->addWidget(felder, 1);
    layout->addWidget(werte);
    layout->addLayout(buttons);

    // Each handler runs under bench_.dialogs through connectGuarded.
    connectGuarded(btn_ok, &QPushButton::clicked, this, bench_.dialogs, &TForm4::btn_okClick);
    connectGuarded(btn_cancel, &QPushButton::clicked, this, bench_.dialogs,
                   &TForm4::btn_cancelClick);
    connectGuarded(btn_help, &QPushButton::clicked, this, bench_.dialogs, &TForm4::btn_helpClick);
    connectGuarded(werte, &QCheckBox::clicked, this, bench_.dialogs, &TForm4::werteClick);

    // The application filter of KeyPreview runs before the box's own filter below, so Escape
    // closes from every control, the search box included.
    closeOnEscape(this, [this] { guarded(bench_.dialogs, this, [this] { hide(); }); });
    // Lets eventFilter see the search box's key presses before the box itself does.
    Edit1->installEventFilter(this);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the search box are handled here; every other event goes on to QDialog.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btn_okClick();
            // Returning true consumes Enter, so the line edit never receives it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm4::btn_okClick() {
    guarded(bench_.dialogs, this, [this] { Search(); });
}

void TForm4::btn_cancelClick() {
    guarded(bench_.dialogs, this, [this] { hide(); });
}

void TForm4::btn_helpClick() {
    guarded(bench_.dialogs, this,
            [this] { bench_.dialogs.inform(this, tr("Hilfe"), tr("* = Wildcard")); });
}

void TForm4::werteClick() {
    // Stored when clicked, before any search, so the choice is kept even if the dialog is then
    // closed.
    bench_.settings.setRecognizeValues(werte->isChecked());
}

void TForm4::Search() {
    QList<int> fields;
    // Collects the row indices of the checked columns, in list order.
    for (int item = 0; item < felder->count(); ++item) {
        if (felder->item(item)->checkState() == Qt::Checked) {
            fields << item;
        }
    }
    if (fields.isEmpty()) {
        bench_.dialogs.inform(this, tr("Information"),
                              tr("Es muss mindestens eine Spalte ausgewählt werden."));
        return;
    }
    // The text is passed as typed, with '*' as the wildcard, along with the catalog's search
    // index.
    bench_.view.OpenList(searchList(bench_.database, Edit1->text(), fields, werte->isChecked(),
                                    &bench_.catalog.searchIndex()));
    bench_.view.ShowView(MainView::ViewGrid);
}
