/*
 * Books a distributor's delivery file into stock. startDelivery asks for a file, and loadFile
 * reads it as a table, matches its lines against the stored parts kept in index_, and fills
 * delivery_. Each preview row gets a combo box that chooses a candidate article, leaving the line
 * out, or creating a new article; every choice updates delivery_ and recomputes the stock after
 * booking. When no column layout is recognized, the user assigns columns and btn_assignClick reads
 * the file again. btn_bookClick warns about a file already booked and books everything in one
 * bookDelivery call, and catalog changes refresh the held stock except while booking_ is set.
 */
#include "gui/receiving/delivery_dialog.h"

#include "core/catalog/article.h"
#include "core/catalog/catalog.h"
#include "core/catalog/read_files.h"
#include "core/catalog/stock_batch.h"
#include "core/config/settings.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/main_view.h"
#include "gui/kit/table_cells.h"
#include "gui/kit/window_listener.h"
#include "gui/kit/workbench.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString deliveryCaption() {
    return DeliveryDialog::tr("Lieferung einbuchen");
}

// Column indices of the vorschau table, in the order of the header labels set in the constructor.
enum PreviewColumn {
    ColumnRow,
    ColumnPart,
    ColumnManufacturer,
    ColumnQuantity,
    ColumnArticle,
    ColumnStockAfter,
    kPreviewColumns
};

// The entries of a line's choice after its candidates.
QString leaveOut() {
    return DeliveryDialog::tr("auslassen");
}
// lineChoiceChanged tells these entries apart from the candidates only by their text, so each must
// differ from the others and from any "name (lagerort)" entry.
QString newLeaveOut() {
    return DeliveryDialog::tr("neu – auslassen");
}
QString newCreate() {
    return DeliveryDialog::tr("neu – anlegen");
}
QString pickPrompt() {
    return DeliveryDialog::tr("– bitte wählen –");
}

QComboBox* columnChoice(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

DeliveryDialog::DeliveryDialog(Workbench& bench)
    : QDialog(bench.view.mainWidget(), Qt::Tool), bench_(bench) {
    setObjectName(QStringLiteral("Lieferung"));
    setWindowTitle(deliveryCaption());
    resize(820, 480);

    hinweis = new QLabel(this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setWordWrap(true);
    // Catalog changes refresh the stock held for the shown lines through showChangedStock.
    new WindowListener(*this, bench.listeners, bench.dialogs,
                       [this](const CatalogChange& change) { showChangedStock(change); });
    zuordnung_text = new QLabel(tr("Spalten zuordnen:"), this);
    spalte_teilenummer =
        columnChoice(QStringLiteral("spalte_teilenummer"), tr("Spalte der Teilenummer"), this);
    spalte_hersteller =
        columnChoice(QStringLiteral("spalte_hersteller"), tr("Spalte der Herstellernummer"), this);
    spalte_menge = columnChoice(QStringLiteral("spalte_menge"), tr("Spalte der Menge"), this);
    btn_zuordnen = dialogButton(tr("Zuordnen"), QStringLiteral("btn_zuordnen"), this);
    auto* assignment = new QHBoxLayout;
    assignment->addWidget(zuordnung_text);
    for (QComboBox* box : {spalte_teilenummer, spalte_hersteller, spalte_menge}) {
        assignment->addWidget(box, 1);
    }
    assignment->addWidget(btn_zuordnen);

    vorschau = new QTableWidget(0, kPreviewColumns, this);
    vorschau->setObjectName(QStringLiteral("vorschau"));
    vorschau->setAccessibleName(tr("Vorschau"));
    vorschau->setHorizontalHeaderLabels({tr("Zeile"), tr("Teilenummer"), tr("Herstellernummer"),
                                         tr("Menge"), tr("Artikel"), tr("Bestand danach")});
    vorschau->horizontalHeader()->setSectionResizeMode(ColumnArticle, QHeaderView::Stretch);
    vorschau->verticalHeader()->hide();

    btn_einbuchen = dialogButton(tr("Einbuchen"), QStringLiteral("btn_einbuchen"), this);
    btn_abbrechen = dialogButton(tr("Abbrechen"), QStringLiteral("btn_abbrechen"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hinweis);
    layout->addLayout(assignment);
    layout->addWidget(vorschau, 1);
    layout->addLayout(buttonStrip({btn_einbuchen, btn_abbrechen}));

    connectGuarded(btn_zuordnen, &QPushButton::clicked, this, bench_.dialogs,
                   &DeliveryDialog::btn_assignClick);
    connectGuarded(btn_einbuchen, &QPushButton::clicked, this, bench_.dialogs,
                   &DeliveryDialog::btn_bookClick);
    connectGuarded(btn_abbrechen, &QPushButton::clicked, this, bench_.dialogs,
                   &DeliveryDialog::btn_cancelClick);
    closeOnEscape(this, [this] { hide(); });
    // The column assignment stays hidden until a file is loaded whose layout was not recognized.
    showAssignment(false);
}

void DeliveryDialog::startDelivery() {
    const std::optional<QString> path = bench_.dialogs.openFileName(
        bench_.view.mainWidget(), deliveryCaption(), bench_.settings.importFolder(),
        tr("CSV-Dateien (*.csv *.txt);;Alle Dateien (*)"));
    if (!path) {
        return;
    }
    // The current article's group path is captured when the file is chosen and is used for any
    // article the delivery creates.
    groupPath_ =
        QStringList(bench_.currentArticle.groups.begin(), bench_.currentArticle.groups.end());
    loadFile(*path);
}

void DeliveryDialog::loadFile(const QString& path) {
    table_ = readOrderTable(path);
    path_ = path;
    DistributorOrder file = readOrderLines(table_);
    // The part index is built for this file's lines, and matching runs against it; the same two
    // steps repeat when columns are assigned by hand.
    index_.emplace(PartIndex::read(bench_.database, file));
    delivery_ = matchDelivery(*index_, std::move(file));
    // The head row's fields name the columns to assign; without one, their numbers do.
    const QStringList heads =
        table_.records.empty() ? QStringList() : table_.records.front().fields;
    for (QComboBox* box : {spalte_teilenummer, spalte_hersteller, spalte_menge}) {
        box->clear();
        // "–" carries -1 for no column. Each field of the head row carries its zero-based index
        // and shows its one-based number with up to 40 characters of text: field i = 2 named
        // "Quantity" shows "3: Quantity" and carries 2.
        box->addItem(QStringLiteral("–"), -1);
        for (int i = 0; i < heads.size(); ++i) {
            box->addItem(QStringLiteral("%1: %2").arg(i + 1).arg(heads.at(i).left(40)), i);
        }
    }
    // A recognized layout hides the assignment, and an empty layout shows it.
    showAssignment(delivery_.file.layout.isEmpty());
    showDelivery();
    if (!isVisible()) {
        show();
    }
    raise();
    activateWindow();
}

void DeliveryDialog::showAssignment(bool shown) {
    for (QWidget* widget : std::initializer_list<QWidget*>{
             zuordnung_text, spalte_teilenummer, spalte_hersteller, spalte_menge, btn_zuordnen}) {
        widget->setVisible(shown);
    }
}

void DeliveryDialog::btn_assignClick() {
    OrderColumns columns;
    columns.partNumber = spalte_teilenummer->currentData().toInt();
    columns.manufacturerPartNumber = spalte_hersteller->currentData().toInt();
    columns.quantity = spalte_menge->currentData().toInt();
    // Quantity is required, along with at least one of part number and manufacturer number; -1
    // from "–" counts as not chosen.
    if ((columns.partNumber < 0 && columns.manufacturerPartNumber < 0) || columns.quantity < 0) {
        bench_.dialogs.inform(this, deliveryCaption(),
                              tr("Bitte die Spalte der Menge und die der Teilenummer "
                                 "oder der Herstellernummer wählen."),
                              MessageIcon::Warning);
        return;
    }
    DistributorOrder file = readOrderLines(table_, columns);
    index_.emplace(PartIndex::read(bench_.database, file));
    delivery_ = matchDelivery(*index_, std::move(file));
    showDelivery();
}

void DeliveryDialog::showDelivery() {
    QStringList about;
    about << tr("Datei: %1").arg(QFileInfo(path_).fileName());
    if (!delivery_.file.layout.isEmpty()) {
        about << tr("Spalten von %1 erkannt.").arg(delivery_.file.layout);
    }
    if (!delivery_.file.note.isEmpty()) {
        about << delivery_.file.note;
    }
    hinweis->setText(about.join(u'\n'));

    // Setting the count to 0 first drops the old rows with their combo boxes before the new rows
    // are created.
    vorschau->setRowCount(0);
    vorschau->setRowCount(int(delivery_.lines.size()));
    for (int i = 0; i < int(delivery_.lines.size()); ++i) {
        const DeliveryLine& line = delivery_.lines[std::size_t(i)];
        vorschau->setItem(i, ColumnRow, readOnlyCell(QString::number(line.order.row)));
        vorschau->setItem(i, ColumnPart, readOnlyCell(line.order.partNumber));
        vorschau->setItem(i, ColumnManufacturer, readOnlyCell(line.order.manufacturerPartNumber));
        vorschau->setItem(i, ColumnQuantity, readOnlyCell(QString::number(line.order.quantity)));
        // An empty item is placed here so that showStockAfter has an item to set text on.
        vorschau->setItem(i, ColumnStockAfter, readOnlyCell(QString()));
        auto* choice = new QComboBox(vorschau);
        choice->setObjectName(QStringLiteral("artikel_%1").arg(i));
        choice->setAccessibleName(tr("Artikel für Zeile %1").arg(line.order.row));
        // With several candidates the prompt comes first, so none is picked by itself; a single
        // candidate is the first entry and is selected from the start.
        if (line.candidates.size() > 1) {
            choice->addItem(pickPrompt());
        }
        for (const qint32 id : line.candidates) {
            const PartRow* row = index_->row(id);
            choice->addItem(QStringLiteral("%1 (%2)").arg(row->name, row->lagerort), id);
        }
        // With no candidates, "neu – auslassen" is first and so is the default; creating has to be
        // chosen.
        if (line.candidates.isEmpty()) {
            choice->addItems({newLeaveOut(), newCreate()});
        } else {
            choice->addItem(leaveOut());
        }
        vorschau->setCellWidget(i, ColumnArticle, choice);
        // The lambda captures the row index i, which is also the index into delivery_.lines.
        connectGuarded(choice, &QComboBox::currentIndexChanged, this, bench_.dialogs,
                       [this, i](int index) { lineChoiceChanged(i, index); });
    }
    showStockAfter();
    btn_einbuchen->setEnabled(!delivery_.lines.empty());
}

void DeliveryDialog::lineChoiceChanged(int line, int choice) {
    DeliveryLine& entry = delivery_.lines.at(std::size_t(line));
    const auto* box = static_cast<QComboBox*>(vorschau->cellWidget(line, ColumnArticle));
    const QString text = box->itemText(choice);
    // Entries without data (the prompt, leave out, create) set chosen to 0, and a candidate sets
    // its id. The action is decided by text: create, leave for either leave entry, and Book for
    // everything else, the prompt included.
    entry.chosen = box->itemData(choice).isValid() ? qint32(box->itemData(choice).toInt()) : 0;
    entry.action = text == newCreate()                           ? DeliveryLine::Create
                   : text == leaveOut() || text == newLeaveOut() ? DeliveryLine::Leave
                                                                 : DeliveryLine::Book;
    showStockAfter();
}

void DeliveryDialog::showStockAfter() {
    // There is one entry per line; a line without a stock figure gets an empty cell.
    const std::vector<std::optional<qint64>> after = stockAfter(*index_, delivery_);
    for (int i = 0; i < int(after.size()); ++i) {
        const std::optional<qint64>& stock = after[std::size_t(i)];
        vorschau->item(i, ColumnStockAfter)->setText(stock ? QString::number(*stock) : QString());
    }
}

void DeliveryDialog::btn_bookClick() {
    const DeliveryCounts counts = deliveryCounts(delivery_);
    if (counts.booked == 0 && counts.created == 0) {
        bench_.dialogs.inform(this, deliveryCaption(), tr("Keine Zeile zum Einbuchen."));
        return;
    }
    // The file's digest identifies a delivery already booked; if one exists, the user is asked,
    // with No as the default.
    const QByteArray digest = fileDigest(path_);
    if (const std::optional<EarlierReading> earlier =
            earlierReading(bench_.database, FilePurpose::Delivery, digest)) {
        const QString question = tr("Diese Datei wurde schon am %1 eingebucht (%n Zeilen, %2).\n"
                                    "Noch einmal einbuchen?",
                                    nullptr, int(earlier->count))
                                     .arg(readingTimeText(earlier->time), earlier->workstation);
        if (bench_.dialogs.message(this, deliveryCaption(), question, MessageIcon::Question,
                                   MessageButton::Yes | MessageButton::No,
                                   MessageButton::No) != MessageButton::Yes) {
            return;
        }
    }
    // booking_ stays true until the end of this method, so showChangedStock ignores the changes
    // this booking itself announces.
    const QScopedValueRollback booking(booking_, true);
    const QString fileName = QFileInfo(path_).fileName();
    const QDate today = QDate::currentDate();
    // Every booked and created line goes into one bookDelivery call, together with the digest and
    // the count of booked plus created lines, so the file is recorded along with its lines.
    const BookedDelivery booked = bookDelivery(
        bench_.catalog, fileName, bookingLines(delivery_),
        articlesToCreate(*index_, delivery_, groupPath_), digest, counts.booked + counts.created,
        receivedParts(delivery_), paidPrices(*index_, delivery_, today, fileName),
        paidPricesOfCreated(*index_, delivery_, today, fileName));
    // When the booking is refused, the window stays open with its choices intact.
    if (!booked.booking.booked) {
        bench_.dialogs.inform(this, deliveryCaption(),
                              tr("Nichts eingebucht:\n") + refusedLinesText(booked.booking.refused),
                              MessageIcon::Warning);
        return;
    }
    hide();
    bench_.dialogs.inform(bench_.view.mainWidget(), deliveryCaption(), deliveryCountsText(counts));
}

void DeliveryDialog::btn_cancelClick() {
    hide();
}

void DeliveryDialog::showChangedStock(const CatalogChange& change) {
    // Changes are ignored while booking or before any file is loaded, since there is no index to
    // update.
    if (booking_ || !index_) {
        return;
    }
    QList<qint32> ids;
    for (const DeliveryLine& line : delivery_.lines) {
        for (const qint32 id : line.candidates) {
            // Only candidates the change covers are collected, each id once, so the database is
            // read once per article.
            if (change.covers(id) && !ids.contains(id)) {
                ids << id;
            }
        }
    }
    if (ids.isEmpty()) {
        return;
    }
    const std::vector<PartRow> rows = readPartRowsOf(bench_.database, ids);
    QStringList notes;
    for (const PartRow& now : rows) {
        // A note is made only for an article whose stored stock differs from the stock held in the
        // index; the held stock is then replaced with the current one.
        if (const PartRow* held = index_->row(now.id);
            held != nullptr && held->bestand != now.bestand) {
            notes << stockChangedText(now.name, now.bestand, held->bestand);
        }
    }
    index_->updateStock(rows);
    showStockAfter();
    if (!notes.isEmpty()) {
        // The notes are added below any existing text instead of replacing the file information.
        hinweis->setText(hinweis->text().isEmpty() ? notes.join(u'\n')
                                                   : hinweis->text() + u'\n' + notes.join(u'\n'));
        hinweis->setAccessibleName(hinweis->text());
        hinweis->show();
    }
}
