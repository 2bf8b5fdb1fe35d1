/*
 * Lets the user count stock by storage place. A place is added from the combo box or from a
 * scanned place label, which adds one row per article there with a count box, and Übernehmen books
 * the filled boxes as one stocktake. rows_ and places_ are the shared state: rows_ holds each
 * article's place, the stock it is counted against and its box, and places_ lists the places in
 * the order added. A WindowListener feeds catalog changes to showChangedStock, which updates the
 * shown stock and notes conflicts unless a booking is running. After a booking, readPlaces rereads
 * every place.
 */
#include "gui/stocktake/stocktake_window.h"

#include "core/catalog/catalog.h"
#include "core/catalog/code_lookup.h"
#include "core/catalog/stock_batch.h"
#include "core/stocktake/stocktake.h"
#include "core/store/errors.h"
#include "core/store/integer_text.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/main_view.h"
#include "gui/kit/scan_field.h"
#include "gui/kit/table_cells.h"
#include "gui/kit/window_listener.h"
#include "gui/kit/workbench.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// Column order of zaehlliste; kCountColumns is the number of columns, four, passed when the table
// is made.
enum CountColumn { ColumnPlace, ColumnName, ColumnStock, ColumnCounted, kCountColumns };

} // namespace

StocktakeWindow::StocktakeWindow(Workbench& bench)
    : QDialog(bench.view.mainWidget(), Qt::Tool), bench_(bench) {
    setObjectName(QStringLiteral("Inventur"));
    setWindowTitle(tr("Inventur"));
    resize(640, 520);

    lagerort_wahl = new QComboBox(this);
    lagerort_wahl->setObjectName(QStringLiteral("lagerort_wahl"));
    lagerort_wahl->setAccessibleName(tr("Lagerort"));
    btn_hinzufuegen = dialogButton(tr("Hinzufügen"), QStringLiteral("btn_hinzufuegen"), this);
    lagerort_code = new QLineEdit(this);
    lagerort_code->setObjectName(QStringLiteral("lagerort_code"));
    lagerort_code->setAccessibleName(tr("Lagerort-Etikett scannen"));
    lagerort_code->setPlaceholderText(tr("Lagerort-Etikett scannen"));
    keepScannerControls(lagerort_code);
    auto* choose = new QHBoxLayout;
    auto* placeLabel = new QLabel(tr("Lagerort:"), this);
    placeLabel->setBuddy(lagerort_wahl);
    choose->addWidget(placeLabel);
    choose->addWidget(lagerort_wahl, 2);
    choose->addWidget(btn_hinzufuegen);
    choose->addWidget(lagerort_code, 1);

    // Starts with no rows; showRows sets the count each time rows_ changes.
    zaehlliste = new QTableWidget(0, kCountColumns, this);
    zaehlliste->setObjectName(QStringLiteral("zaehlliste"));
    zaehlliste->setAccessibleName(tr("Artikel am Lagerort"));
    zaehlliste->setHorizontalHeaderLabels(
        {tr("Lagerort"), tr("Name"), tr("Bestand"), tr("gezählt")});
    zaehlliste->horizontalHeader()->setSectionResizeMode(ColumnName, QHeaderView::Stretch);
    zaehlliste->verticalHeader()->hide();
    // Tab and Enter go from box to box, not through the table's cells.
    zaehlliste->setTabKeyNavigation(false);

    // Hidden until showChangedStock has a note, and hidden again after a booking.
    geaendert = new QLabel(this);
    geaendert->setObjectName(QStringLiteral("geaendert"));
    geaendert->setWordWrap(true);
    geaendert->hide();
    btn_uebernehmen = dialogButton(tr("Übernehmen"), QStringLiteral("btn_uebernehmen"), this);
    btn_schliessen = dialogButton(tr("Schließen"), QStringLiteral("btn_schliessen"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choose);
    layout->addWidget(zaehlliste, 1);
    layout->addWidget(geaendert);
    layout->addLayout(buttonStrip({btn_uebernehmen, btn_schliessen}));

    connectGuarded(btn_hinzufuegen, &QPushButton::clicked, this, bench_.dialogs,
                   &StocktakeWindow::btn_addClick);
    connectGuarded(lagerort_code, &QLineEdit::returnPressed, this, bench_.dialogs,
                   &StocktakeWindow::lagerort_codeReturn);
    connectGuarded(btn_uebernehmen, &QPushButton::clicked, this, bench_.dialogs,
                   &StocktakeWindow::btn_applyClick);
    connectGuarded(btn_schliessen, &QPushButton::clicked, this, bench_.dialogs,
                   &StocktakeWindow::btn_closeClick);
    // Escape goes through btn_closeClick, so it asks about unapplied counts just as the Schließen
    // button does.
    closeOnEscape(this, [this] { guarded(bench_.dialogs, this, [this] { btn_closeClick(); }); });
    // The counts end with Enter on "Übernehmen", where the last count's Enter takes the focus.
    clickOnEnter(btn_uebernehmen);
    clickOnEnter(btn_schliessen);
    // Every catalog change reported to the window reaches showChangedStock.
    new WindowListener(*this, bench.listeners, bench.dialogs,
                       [this](const CatalogChange& change) { showChangedStock(change); });
}

// A box holding only spaces counts as empty, and a row without a box is skipped.
bool StocktakeWindow::hasUnappliedCounts() const {
    return std::any_of(rows_.cbegin(), rows_.cend(), [](const Row& row) {
        return row.box != nullptr && !row.box->text().trimmed().isEmpty();
    });
}

bool StocktakeWindow::mayDiscardInput() {
    // A hidden window, or one without typed counts, is let go without asking.
    if (!isVisible() || !hasUnappliedCounts()) {
        return true;
    }
    // Anything but Yes, including closing the message, keeps the window and its counts.
    if (bench_.dialogs.message(this, tr("Frage"),
                               tr("Die eingetragenen Zählungen sind noch nicht "
                                  "übernommen.\nZählungen verwerfen und schließen?"),
                               MessageIcon::Question, MessageButton::Yes | MessageButton::No,
                               MessageButton::No) != MessageButton::Yes) {
        return false;
    }
    // What was discarded does not come back with the next stocktake.
    for (const Row& row : std::as_const(rows_)) {
        row.box->clear();
    }
    return true;
}

void StocktakeWindow::closeEvent(QCloseEvent* event) {
    // Ignored first, so the window stays open when the user declines or the guarded code fails;
    // only an approved discard passes the event on to QDialog.
    event->ignore();
    guarded(bench_.dialogs, this, [this, event] {
        if (mayDiscardInput()) {
            QDialog::closeEvent(event);
        }
    });
}

void StocktakeWindow::startStocktake() {
    // The chosen place is remembered across the refill; if it is gone, findText gives -1 and max
    // selects the first entry.
    const QString chosen = lagerort_wahl->currentText();
    lagerort_wahl->clear();
    lagerort_wahl->addItems(storagePlaces(bench_.database));
    lagerort_wahl->setCurrentIndex(std::max(0, lagerort_wahl->findText(chosen)));
    if (!isVisible()) {
        show();
    }
    raise();
    activateWindow();
    // Focus goes to the scan field so that a place label can be scanned at once.
    lagerort_code->setFocus(Qt::OtherFocusReason);
}

void StocktakeWindow::addPlace(const QString& place) {
    // An empty name, as from an empty combo box, adds nothing.
    if (place.isEmpty()) {
        return;
    }
    // Compared without case, so "Regal A" and "regal a" are the same place; focus then goes to the
    // first row of the place already listed.
    if (places_.contains(place, Qt::CaseInsensitive)) {
        bench_.view.showStatus(tr("Lagerort „%1“ wird schon gezählt.").arg(place));
        const auto first = std::find_if(rows_.cbegin(), rows_.cend(), [&](const Row& row) {
            return row.place.compare(place, Qt::CaseInsensitive) == 0;
        });
        focusAfter(int(first - rows_.cbegin()) - 1);
        return;
    }
    const std::vector<PartRow> parts = articlesAtPlace(bench_.database, place);
    // A place without articles is not added to places_, so it is neither booked nor reread.
    if (parts.empty()) {
        bench_.view.showStatus(tr("Kein Artikel am Lagerort „%1“.").arg(place));
        return;
    }
    // Example: with 5 rows listed and 3 articles found, rows_ grows to 8, and focusAfter(8 - 3 - 1
    // = 4) focuses the box of row index 5, the first new one.
    places_ << place;
    for (const PartRow& part : parts) {
        rows_.append({part, place, nullptr});
    }
    showRows();
    // Counting starts at the first box of the place just added.
    focusAfter(int(rows_.size() - parts.size()) - 1);
}

void StocktakeWindow::showRows() {
    // The counts typed so far stay with their articles.
    QHash<qint32, QString> typed;
    // Counts are keyed by article id, because every box is about to be replaced.
    for (const Row& row : std::as_const(rows_)) {
        if (row.box != nullptr) {
            typed.insert(row.part.id, row.box->text());
        }
    }
    // Emptying the table first drops the old rows and their cell widgets, so no box of the
    // previous layout stays.
    zaehlliste->setRowCount(0);
    zaehlliste->setRowCount(int(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        zaehlliste->setItem(i, ColumnPlace, readOnlyCell(row.place));
        zaehlliste->setItem(i, ColumnName, readOnlyCell(row.part.name));
        zaehlliste->setItem(i, ColumnStock, readOnlyCell(QString::number(row.part.bestand)));
        // Each box is new, filled with the count typed before for that article, or empty.
        row.box = new QLineEdit(typed.value(row.part.id), zaehlliste);
        // The row index i is built into the box's name and its Enter handler; both stay valid only
        // because every change to rows_ is followed by showRows.
        row.box->setObjectName(QStringLiteral("gezaehlt_%1").arg(i));
        row.box->setAccessibleName(tr("gezählt: %1").arg(row.part.name));
        zaehlliste->setCellWidget(i, ColumnCounted, row.box);
        // Also from an empty box: an article left uncounted.
        connectGuarded(row.box, &QLineEdit::returnPressed, this, bench_.dialogs,
                       [this, i] { focusAfter(i); });
    }
}

void StocktakeWindow::focusAfter(int row) {
    // A row of -1 reaches the first box; after the last row, focus moves to Übernehmen, where
    // Enter clicks it.
    if (row + 1 < rows_.size()) {
        QLineEdit* next = rows_[row + 1].box;
        zaehlliste->scrollToItem(zaehlliste->item(row + 1, ColumnName));
        // selectAll lets a newly typed count replace one entered before.
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    } else {
        btn_uebernehmen->setFocus(Qt::TabFocusReason);
    }
}

void StocktakeWindow::btn_addClick() {
    addPlace(lagerort_wahl->currentText());
}

void StocktakeWindow::lagerort_codeReturn() {
    // The field is cleared before the place is added, so the next scan starts empty even when
    // adding fails. For other codes the status bar shows only the first 60 characters, and an
    // empty entry shows nothing.
    const ScannedCode code = parseCode(lagerort_code->text());
    lagerort_code->clear();
    if (code.kind == ScannedCode::Place) {
        addPlace(code.text);
    } else if (!code.text.isEmpty()) {
        bench_.view.showStatus(tr("Kein Lagerort-Etikett: „%1“").arg(code.text.left(60)));
    }
}

void StocktakeWindow::btn_applyClick() {
    std::vector<CountedArticle> counts;
    // Empty boxes are left out as uncounted; each filled box is read by toCountInRange with the
    // range 0 to the qint32 maximum and the article's label.
    for (const Row& row : std::as_const(rows_)) {
        if (row.box != nullptr && !row.box->text().isEmpty()) {
            const qint32 counted =
                toCountInRange(row.box->text(), 0, std::numeric_limits<qint32>::max(),
                               tr("gezählt: %1").arg(row.part.name));
            counts.push_back({row.part.id, row.part.bestand, counted});
        }
    }
    if (counts.empty()) {
        bench_.dialogs.inform(this, tr("Inventur"), tr("Es wurde nichts gezählt."));
        return;
    }
    // While booking, showChangedStock ignores catalog changes; the rollback resets the flag on
    // every exit, including a throw.
    const QScopedValueRollback applying(applying_, true);
    // Each round books the counts that remain. A refused Moved line either keeps its count with
    // the new stock as basis or is dropped; every other refused line is dropped after a warning.
    for (;;) {
        const BatchOutcome outcome =
            bookStocktake(bench_.catalog, places_.join(QStringLiteral(", ")), counts);
        if (outcome.booked) {
            break;
        }
        bool handled = false;
        for (const RefusedLine& refused : outcome.refused) {
            const auto count =
                std::find_if(counts.begin(), counts.end(),
                             [&](const CountedArticle& c) { return c.id == refused.id; });
            const auto row = std::find_if(rows_.begin(), rows_.end(),
                                          [&](const Row& r) { return r.part.id == refused.id; });
            // Refused ids that match no count or row are skipped; if none matched, the whole
            // refusal is thrown.
            if (count == counts.end() || row == rows_.end()) {
                continue;
            }
            handled = true;
            bool countOver = false;
            if (refused.reason == RefusedLine::Moved) {
                // The row and its cell take the stock now in the catalog, so the window shows it
                // even when the count is dropped.
                row->part.bestand = refused.stock;
                zaehlliste->item(int(row - rows_.begin()), ColumnStock)
                    ->setText(QString::number(refused.stock));
                countOver = bench_.dialogs.message(
                                this, tr("Inventur"),
                                tr("Der Bestand von „%1“ wurde inzwischen an einem anderen "
                                   "Arbeitsplatz geändert: jetzt %2 statt %3.\n"
                                   "Trotzdem den gezählten Bestand %4 übernehmen?")
                                    .arg(row->part.name)
                                    .arg(refused.stock)
                                    .arg(count->shownStock)
                                    .arg(count->counted),
                                MessageIcon::Question, MessageButton::Yes | MessageButton::No,
                                MessageButton::No) == MessageButton::Yes;
            } else {
                bench_.dialogs.inform(this, tr("Inventur"),
                                      tr("Nicht übernommen:") + u'\n' + refusedLinesText({refused}),
                                      MessageIcon::Warning);
            }
            if (countOver) {
                // Yes books the same count again against the new stock: e.g. shown 10, now 12 and
                // counted 11 retries with 12 as the basis.
                count->shownStock = refused.stock;
            } else {
                counts.erase(count);
            }
        }
        if (!handled) {
            throw AppError(tr("Nicht übernommen:") + u'\n' + refusedLinesText(outcome.refused));
        }
        // Every count was dropped: nothing was booked, and the boxes keep what was typed.
        if (counts.empty()) {
            return;
        }
    }
    // Counts the articles booked, which can be fewer than the filled boxes after refusals.
    bench_.view.showStatus(tr("Inventur: %n Artikel gezählt.", nullptr, int(counts.size())));
    // The boxes are emptied and readPlaces rereads every place, so the table shows the booked
    // stock.
    for (const Row& row : std::as_const(rows_)) {
        row.box->clear();
    }
    geaendert->hide();
    readPlaces();
}

void StocktakeWindow::readPlaces() {
    // Rows are rebuilt in places_ order with no boxes; showRows then makes empty ones, since no
    // old box is left to copy from.
    QList<Row> rows;
    for (const QString& place : std::as_const(places_)) {
        for (const PartRow& part : articlesAtPlace(bench_.database, place)) {
            rows.append({part, place, nullptr});
        }
    }
    rows_ = rows;
    showRows();
}

void StocktakeWindow::btn_closeClick() {
    // Hides rather than closes, so the rows, places and counts stay for the next Inventur command.
    if (mayDiscardInput()) {
        hide();
    }
}

void StocktakeWindow::showChangedStock(const CatalogChange& change) {
    // Skipped during a booking, whose own changes readPlaces shows afterwards, and when nothing is
    // listed.
    if (applying_ || rows_.isEmpty()) {
        return;
    }
    QList<qint32> ids;
    for (const Row& row : std::as_const(rows_)) {
        if (change.covers(row.part.id)) {
            ids << row.part.id;
        }
    }
    if (ids.isEmpty()) {
        return;
    }
    QHash<qint32, qint64> stock;
    // One read covers all affected articles; an id missing from the result means the article was
    // deleted.
    for (const PartRow& part : readPartRowsOf(bench_.database, ids)) {
        stock.insert(part.id, part.bestand);
    }
    QStringList notes;
    for (int i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (!ids.contains(row.part.id)) {
            continue;
        }
        const auto now = stock.constFind(row.part.id);
        // Here a box counts as counted if it holds any text, even spaces.
        const bool counted = row.box != nullptr && !row.box->text().isEmpty();
        if (now == stock.cend()) {
            notes << tr("„%1“ wurde inzwischen gelöscht.").arg(row.part.name);
            continue;
        }
        zaehlliste->item(i, ColumnStock)->setText(QString::number(*now));
        if (!counted) {
            // An uncounted row simply takes the new stock as its basis.
            row.part.bestand = *now;
        } else if (*now != row.part.bestand) {
            // The stock it was counted against stays: "Übernehmen" asks before counting over it.
            notes << stockChangedText(row.part.name, *now, row.part.bestand);
        }
    }
    if (!notes.isEmpty()) {
        // The note replaces any earlier one, and with no notes the label stays as it was; the
        // accessible name carries the same text for assistive tools.
        geaendert->setText(notes.join(u'\n'));
        geaendert->setAccessibleName(geaendert->text());
        geaendert->show();
    }
}
