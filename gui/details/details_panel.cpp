/*
 * Builds the "Eigenschaften" group box that shows one article: value labels, the description, a
 * price summary, a quantity field and a strip of buttons. ShowArticle loads the article into the
 * shared bench_.currentArticle, fills every value and then refreshes the accessible names through
 * announceValues. Booking and opening the datasheet run their work under guarded, while edit,
 * delete, label and history only forward signals. An event filter on the quantity field records
 * what was typed since it gained focus, so Return can tell a hand-typed quantity from a scanned
 * code; a code is emitted as codeEntered, and the earlier quantity is put back.
 */
#include "gui/details/details_panel.h"

#include "core/catalog/article_record.h"
#include "core/catalog/catalog.h"
#include "core/catalog/code_lookup.h"
#include "core/catalog/open_orders.h"
#include "core/catalog/prices.h"
#include "core/catalog/stock_booking.h"
#include "core/config/settings.h"
#include "core/stocktake/stocktake.h"
#include "core/store/integer_text.h"
#include "core/text/display.h"
#include "core/text/money.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/main_view.h"
#include "gui/kit/stock_colors.h"
#include "gui/kit/workbench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Sizes the default font in pixels, not points: 13 for captions and 15, bold, for values.
QFont pixelFont(int pixels, bool bold) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Per supplier with a price: the unit price for one and the last price paid, with its day.
QString priceSummary(const Database& db, qint32 id, const Settings& settings) {
    // Both lists are indexed by supplier slot, 0 to kSupplierSlots - 1. A slot with neither a
    // price for one piece nor a paid price is left out.
    const ArticlePrices prices = articlePrices(db, id);
    const auto paid = lastPaidPrices(db, id);
    QStringList parts;
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        const std::optional<PriceBreak> one = prices.at(slot).breakFor(1);
        if (!one && !paid.at(slot)) {
            continue;
        }
        // supplierName counts from 1 while slots count from 0. A blank name falls back to the
        // number, so an unnamed second supplier's line begins "2 ".
        QString name = settings.supplierName(slot + 1).trimmed();
        QString text = (name.isEmpty() ? QString::number(slot + 1) : name) + QStringLiteral(" ");
        if (one) {
            text += displayUnitPrice(one->unitPrice) + u' ' + prices.at(slot).currency;
        }
        if (const std::optional<PaidPrice>& last = paid.at(slot)) {
            // The comma appears only when a unit price stands before the paid price.
            text +=
                (one ? QStringLiteral(", ") : QString()) +
                QCoreApplication::translate("DetailsPanel", "bezahlt %1 %2 (%3)")
                    .arg(displayUnitPrice(last->unitPrice), last->currency, displayDate(last->day));
        }
        parts << text;
    }
    // "-" is the same placeholder the value labels show for no value.
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(u'\n');
}

// Captions are right-aligned so that they sit against their values in the next column.
QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(pixelFont(13, false));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

DetailsPanel::DetailsPanel(Workbench& bench, QWidget* parent)
    : QGroupBox(tr("Eigenschaften"), parent), bench_(bench) {
    setObjectName(QStringLiteral("artikel_box"));

    // valueLabel also records each label with its caption in captions_, which announceValues uses.
    wert_name = valueLabel(QStringLiteral("wert_name"), tr("Name"));
    wert_lagerort = valueLabel(QStringLiteral("wert_lagerort"), tr("Lagerort"));
    wert_bestand = valueLabel(QStringLiteral("wert_bestand"), tr("Bestand"));
    wert_minimum = valueLabel(QStringLiteral("wert_minimum"), tr("Minimum"));
    wert_bauform = valueLabel(QStringLiteral("wert_bauform"), tr("Bauform"));
    wert_liefer1 = valueLabel(QStringLiteral("wert_liefer1"), tr("Bestellnummer 1"));
    wert_liefer2 = valueLabel(QStringLiteral("wert_liefer2"), tr("Bestellnummer 2"));
    wert_liefer3 = valueLabel(QStringLiteral("wert_liefer3"), tr("Bestellnummer 3"));
    wert_gezaehlt = valueLabel(QStringLiteral("wert_gezaehlt"), tr("Gezählt"));
    wert_bestellt = valueLabel(QStringLiteral("wert_bestellt"), tr("bestellt"));
    wert_preis = valueLabel(QStringLiteral("wert_preis"), tr("Preis"));
    // Word wrap is needed because the price summary has one line per supplier.
    wert_preis->setWordWrap(true);

    wert_beschreibung = new QPlainTextEdit(this);
    wert_beschreibung->setObjectName(QStringLiteral("wert_beschreibung"));
    wert_beschreibung->setFrameShape(QFrame::NoFrame);
    // With the window background role and no viewport fill, the editor looks like the labels
    // instead of like an input field.
    wert_beschreibung->setBackgroundRole(QPalette::Window);
    wert_beschreibung->viewport()->setAutoFillBackground(false);
    wert_beschreibung->setFont(pixelFont(15, true));
    wert_beschreibung->setPlainText(QStringLiteral("-"));
    // Right alignment matches the value labels.
    wert_beschreibung->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
    // Tab goes on to the next control instead of into the text.
    wert_beschreibung->setTabChangesFocus(true);

    auto* left = new QGridLayout;
    left->addWidget(captionLabel(tr("Name:"), this), 0, 0);
    left->addWidget(wert_name, 0, 1);
    left->addWidget(captionLabel(tr("Lagerort:"), this), 1, 0);
    left->addWidget(wert_lagerort, 1, 1);
    left->addWidget(captionLabel(tr("Beschreibung:"), this), 2, 0, Qt::AlignTop);
    // The description spans both columns in the row below its caption, and that row takes the
    // extra height.
    left->addWidget(wert_beschreibung, 3, 0, 1, 2);
    left->setColumnStretch(1, 1);
    left->setRowStretch(3, 1);

    auto* right = new QGridLayout;
    const QList<std::pair<QString, QLabel*>> rightRows = {
        {tr("Bestand:"), wert_bestand},       {tr("Minimum:"), wert_minimum},
        {tr("Bauform:"), wert_bauform},       {QStringLiteral("1:"), wert_liefer1},
        {QStringLiteral("2:"), wert_liefer2}, {QStringLiteral("3:"), wert_liefer3},
        {tr("Gezählt:"), wert_gezaehlt},      {tr("bestellt:"), wert_bestellt}};
    for (int row = 0; row < rightRows.size(); ++row) {
        right->addWidget(captionLabel(rightRows[row].first, this), row, 0);
        right->addWidget(rightRows[row].second, row, 1);
    }
    right->setColumnStretch(1, 1);
    right->setRowStretch(int(rightRows.size()), 1);
    // The prices below the rest: several suppliers take several lines.
    const int priceRow = int(rightRows.size());
    right->addWidget(captionLabel(QCoreApplication::translate("DetailsPanel", "Preis:"), this),
                     priceRow, 0, Qt::AlignTop);
    right->addWidget(wert_preis, priceRow, 1);
    right->setRowStretch(priceRow, 0);
    // The empty row below the prices takes the spare height, so the rows above stay packed at the
    // top.
    right->setRowStretch(priceRow + 1, 1);

    auto* columns = new QHBoxLayout;
    // The left column gets three parts of the width and the right column two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    // Quantity starts at 1, so entnehmen and hinzufügen move one piece unless something else is
    // typed.
    menge = new QLineEdit(QStringLiteral("1"), this);
    menge->setObjectName(QStringLiteral("menge"));
    menge->setAccessibleName(tr("Menge"));
    menge->setMaximumWidth(70);
    btn_drop = dialogButton(tr("entnehmen"), QStringLiteral("btn_drop"), this);
    btn_add = dialogButton(tr("hinzufügen"), QStringLiteral("btn_add"), this);
    btn_edit = dialogButton(tr("Bearbeiten"), QStringLiteral("btn_edit"), this);
    btn_delete = dialogButton(tr("Löschen"), QStringLiteral("btn_delete"), this);
    btn_sheet = dialogButton(tr("Datenblatt"), QStringLiteral("btn_sheet"), this);
    btn_label = dialogButton(tr("Etikett"), QStringLiteral("btn_label"), this);
    // Parented to the button and set as its menu, so a click on Etikett opens the two label
    // actions.
    auto* labelMenu = new QMenu(btn_label);
    labelMenu->setObjectName(QStringLiteral("etikettMenue"));
    labelMenu->setAccessibleName(tr("Etikett"));
    QAction* articleLabel = labelMenu->addAction(tr("&Etikett drucken…"));
    articleLabel->setObjectName(QStringLiteral("actionDetailsEtikett"));
    QAction* placeLabel = labelMenu->addAction(tr("&Lagerort-Etikett drucken…"));
    placeLabel->setObjectName(QStringLiteral("actionDetailsLagerortEtikett"));
    btn_label->setMenu(labelMenu);
    btn_verlauf = dialogButton(tr("Verlauf"), QStringLiteral("btn_verlauf"), this);
    auto* strip = new QHBoxLayout;
    strip->addWidget(menge);
    strip->addWidget(btn_drop);
    strip->addWidget(btn_add);
    strip->addWidget(btn_edit);
    strip->addWidget(btn_delete);
    strip->addStretch(1);
    strip->addWidget(btn_label);
    strip->addWidget(btn_verlauf);
    strip->addWidget(btn_sheet);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(strip);

    connectGuarded(btn_drop, &QPushButton::clicked, this, bench_.dialogs,
                   &DetailsPanel::btn_dropClick);
    connectGuarded(btn_add, &QPushButton::clicked, this, bench_.dialogs,
                   &DetailsPanel::btn_addClick);
    connectGuarded(btn_sheet, &QPushButton::clicked, this, bench_.dialogs,
                   &DetailsPanel::btn_sheetClick);
    // not a handler: forwards a signal
    connect(btn_edit, &QPushButton::clicked, this, &DetailsPanel::editRequested);
    // not a handler: forwards a signal
    connect(btn_delete, &QPushButton::clicked, this, &DetailsPanel::deleteRequested);
    // not a handler: forwards a signal
    connect(articleLabel, &QAction::triggered, this, &DetailsPanel::labelRequested);
    // not a handler: forwards a signal
    connect(placeLabel, &QAction::triggered, this, &DetailsPanel::placeLabelRequested);
    // See eventFilter: focus and key presses in the quantity field are watched to tell typed
    // quantities from scanned codes.
    menge->installEventFilter(this);
    // not a handler: forwards a signal
    connect(btn_verlauf, &QPushButton::clicked, this, &DetailsPanel::historyRequested);
    // At first, the accessible names carry the "-" placeholders.
    announceValues();
}

QLabel* DetailsPanel::valueLabel(const QString& name, const QString& caption) {
    auto* label = new QLabel(QStringLiteral("-"), this);
    label->setObjectName(name);
    // Every value label except the description goes through here, so announceValues covers each of
    // them.
    captions_.append({label, caption});
    label->setFont(pixelFont(15, true));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Plain text shows article values literally, even when they contain markup, and mouse
    // selection lets them be copied.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void DetailsPanel::ShowArticle(qint32 id) {
    // The shown article read again (after a change, also another workstation's) stays on the
    // screen: hiding the box would hand the focus of the quantity box to the next control.
    if (isHidden() || bench_.currentArticle.id != id) {
        // Hiding and then showing again happens only for a hidden panel or a different article.
        bench_.view.ShowView(MainView::ViewNone);
    }
    // The groups stay those of the node the article was reached from; an article that no longer
    // exists shows empty values.
    TArtikel& article = bench_.currentArticle;
    // loadArticle replaces the whole struct, so the groups are saved first and put back
    // afterwards.
    const std::array<QString, kGroupLevels> groups = article.groups;
    // A missing article becomes an empty TArtikel, but it keeps the requested id, so later
    // bookings still name that id.
    article = loadArticle(bench_.database, id).value_or(TArtikel{});
    article.id = id;
    article.groups = groups;

    wert_name->setText(article.name);
    wert_bauform->setText(article.bauform);
    wert_lagerort->setText(article.lagerort);
    wert_beschreibung->clear();
    wert_beschreibung->setPlainText(article.beschreibung);
    wert_bestand->setText(QString::number(article.bestand));
    wert_minimum->setText(QString::number(article.minimum));
    wert_liefer1->setText(article.orderNumbers[0]);
    wert_liefer2->setText(article.orderNumbers[1]);
    wert_liefer3->setText(article.orderNumbers[2]);
    const std::optional<QDateTime> counted = lastCounted(bench_.database, id);
    // Only the date of the last count is shown; "nie" means the article was never counted.
    wert_gezaehlt->setText(counted ? displayDate(counted->date()) : tr("nie"));
    const QString onOrder = onOrderSummary(openOrderLines(bench_.database, {id}));
    // An empty on-order summary shows as "-".
    wert_bestellt->setText(onOrder.isEmpty() ? QStringLiteral("-") : onOrder);
    wert_preis->setText(priceSummary(bench_.database, id, bench_.settings));
    // This comes after every label is filled, so screen readers hear the new values and not the
    // previous article's.
    announceValues();
    // The normal colour is the palette's own, so that the stock stays readable on dark palettes.
    QPalette palette = wert_bestand->palette();
    // Only a stock strictly below the minimum is coloured: stock 3 with minimum 5 is marked, while
    // 5 with 5 keeps the palette's text colour.
    palette.setColor(QPalette::WindowText, article.bestand < article.minimum
                                               ? belowMinimumColor()
                                               : this->palette().color(QPalette::WindowText));
    wert_bestand->setPalette(palette);
    btn_sheet->setEnabled(article.hasDatasheet);

    // The details view is shown only after every value is filled.
    bench_.view.ShowView(MainView::ViewDetails);
}

void DetailsPanel::announceValues() {
    const auto announced = [](const QString& caption, const QString& value) {
        return caption + QStringLiteral(": ") + value;
    };
    for (const auto& [label, caption] : captions_) {
        label->setAccessibleName(announced(caption, label->text()));
    }
    wert_beschreibung->setAccessibleName(
        announced(tr("Beschreibung"), wert_beschreibung->toPlainText()));
}

void DetailsPanel::btn_dropClick() {
    // Messages from the guarded work are parented to the main widget, not to this panel.
    guarded(bench_.dialogs, bench_.view.mainWidget(), [this] { book(StockDirection::Out); });
}

void DetailsPanel::btn_addClick() {
    guarded(bench_.dialogs, bench_.view.mainWidget(), [this] { book(StockDirection::In); });
}

void DetailsPanel::book(StockDirection direction) {
    // The direction is the button's; a negative quantity would book the other way round the
    // shortage check.
    const qint32 quantity = toInt32AtLeast(menge->text(), 1, tr("Menge"));
    const qint32 id = bench_.currentArticle.id;
    // The quantity is read from the field when the button is pressed, and the id is the article
    // shown at that moment.
    const BookingOutcome outcome = bench_.catalog.book(id, quantity, direction);
    switch (outcome) {
    case BookingOutcome::Shortage:
        bench_.dialogs.inform(bench_.view.mainWidget(), tr("Vorgang abgebrochen"),
                              tr("Nicht genügend Bauteile vorhanden!"), MessageIcon::Warning);
        return;
    // NoArticle means the article was deleted in the meantime.
    case BookingOutcome::NoArticle:
        articleVanished();
        return;
    case BookingOutcome::Booked:
        // The frame shows the new stock: the catalog told it.
        return;
    }
}

void DetailsPanel::articleVanished() {
    // The frame has hidden the panel and rebuilt the tree, as the catalog told it.
    const QString name = bench_.currentArticle.name;
    bench_.dialogs.inform(bench_.view.mainWidget(), tr("Vorgang abgebrochen"),
                          tr("Der Artikel „%1“ existiert nicht mehr; er wurde an "
                             "einem anderen Arbeitsplatz gelöscht.")
                              .arg(name),
                          MessageIcon::Warning);
}

void DetailsPanel::btn_sheetClick() {
    guarded(bench_.dialogs, bench_.view.mainWidget(), [this] {
        // An empty datenblatt gives the folder itself plus '/'. isFile rejects that, so the "nicht
        // gefunden" message appears.
        const QString path =
            bench_.settings.datasheetFolder() + u'/' + bench_.currentArticle.datenblatt;
        // Native separators are used only in the text shown; the check and the opening use path as
        // built.
        const QString shown = QDir::toNativeSeparators(path);
        if (!QFileInfo(path).isFile()) {
            sheetMessage(tr("Das Datenblatt „%1“ wurde nicht gefunden.").arg(shown));
        } else if (!bench_.dialogs.openWithDesktop(path)) {
            sheetMessage(tr("Das Datenblatt „%1“ konnte nicht geöffnet werden: kein "
                            "Programm zum Öffnen gefunden.")
                             .arg(shown));
        }
    });
}

void DetailsPanel::sheetMessage(const QString& text) {
    bench_.dialogs.inform(bench_.view.mainWidget(), tr("Datenblatt"), text, MessageIcon::Warning);
}

bool DetailsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != menge) {
        // Events of other objects go straight to the base class.
        return QGroupBox::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // On focus, the quantity present is kept as the one to restore, and the record of typed
        // text starts empty.
        quantityBefore_ = menge->text();
        typed_.clear();
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            guarded(bench_.dialogs, bench_.view.mainWidget(), [this] { quantityReturn(); });
            // Returning true consumes Return and Enter, so the line edit never sees them.
            return true;
        }
        // Only printable text is recorded. Backspace and cursor keys leave typed_ untouched, so it
        // holds what was typed, not the field's text.
        if (!key->text().isEmpty() && key->text().front().isPrint()) {
            typed_ += key->text();
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void DetailsPanel::quantityReturn() {
    // exchange empties typed_, so the next entry starts fresh even though the field keeps its
    // focus.
    const QString typed = std::exchange(typed_, QString());
    const QString code = typed.trimmed();
    // A Return with nothing typed just takes the field's current text as the new quantity to
    // restore.
    if (code.isEmpty()) {
        quantityBefore_ = menge->text();
        return;
    }
    // A run of digits counts as a quantity only when no article code matches it. For example, "5"
    // with no code "5" stays in the field, while "ABC" or a matching digit run becomes a code.
    const bool digits =
        std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits && codeMatches(bench_.database, code, 1).isEmpty()) {
        // A quantity typed by hand, confirmed with Return.
        quantityBefore_ = menge->text();
        return;
    }
    // The scanned characters also reached the field, so the earlier quantity is restored before
    // the code is passed on.
    menge->setText(quantityBefore_);
    Q_EMIT codeEntered(code);
}
