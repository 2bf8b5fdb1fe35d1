/*
 * Builds the Verlauf dialog: a row of filter controls, a table over a HistoryModel, and a foot
 * with the one-article box, the count, export and close. Every filter action and sort click ends
 * in model_->setQuery. applyFilter reads the controls, while showNewEntries and sortClicked reuse
 * the filter the model already holds, so text typed but not applied is left out. articleId_ is set
 * by showArticle and cleared by showAll. It narrows the query only while filter_nur_artikel is
 * checked. The button, combo, checkbox, header and grid handlers run inside guarded with
 * bench_.dialogs.
 */
#include "gui/history/history_window.h"

#include "core/catalog/article.h"
#include "core/catalog/article_record.h"
#include "core/catalog/journal.h"
#include "core/store/database.h"
#include "core/text/display.h"
#include "gui/history/history_model.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/jump_to_article.h"
#include "gui/kit/main_view.h"
#include "gui/kit/window_listener.h"
#include "gui/kit/workbench.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A date box writes its days as the rest of the display does, whatever Qt's default locale is.
void showsDisplayDates(QDateEdit* box) {
    box->setLocale(displayLocale());
    box->setDisplayFormat(displayDateFormat());
}

} // namespace

// Without a parent the main widget is used. The model is a child of this window and goes with it.
HistoryWindow::HistoryWindow(Workbench& bench, QWidget* parent)
    : QDialog(parent != nullptr ? parent : bench.view.mainWidget()), bench_(bench),
      model_(new HistoryModel(bench.database, this)) {
    // Every change writes entries: they show as they are made, or when the window shows again.
    new WindowListener(*this, bench.listeners, bench.dialogs,
                       [this](const CatalogChange&) { showNewEntries(); });
    setObjectName(QStringLiteral("Verlauf"));
    setWindowTitle(tr("Verlauf"));
    setWindowFlag(Qt::Tool);
    resize(900, 520);

    filter_artikel = new QLineEdit(this);
    filter_artikel->setObjectName(QStringLiteral("filter_artikel"));
    filter_artikel->setAccessibleName(tr("Artikelname enthält"));
    filter_artikel->setPlaceholderText(tr("Teil des Namens"));
    filter_art = new QComboBox(this);
    filter_art->setObjectName(QStringLiteral("filter_art"));
    filter_art->setAccessibleName(tr("Art"));
    filter_art->addItem(tr("Alle Arten"));
    for (const JournalKindName& kind : JournalKinds) {
        // Each kind's key is stored as item data and turned back by journalKindFromKey in
        // applyFilter. Item 0, "Alle Arten", carries none.
        filter_art->addItem(journalKindCaption(kind.kind), QString::fromLatin1(kind.key));
    }
    filter_zeitraum = new QCheckBox(tr("&Zeitraum von"), this);
    filter_zeitraum->setObjectName(QStringLiteral("filter_zeitraum"));
    // The range starts one month back and ends today. It is applied only while filter_zeitraum is
    // checked.
    filter_von = new QDateEdit(QDate::currentDate().addMonths(-1), this);
    filter_von->setObjectName(QStringLiteral("filter_von"));
    filter_von->setAccessibleName(tr("Zeitraum von"));
    filter_von->setCalendarPopup(true);
    showsDisplayDates(filter_von);
    filter_bis = new QDateEdit(QDate::currentDate(), this);
    filter_bis->setObjectName(QStringLiteral("filter_bis"));
    filter_bis->setAccessibleName(tr("Zeitraum bis"));
    filter_bis->setCalendarPopup(true);
    showsDisplayDates(filter_bis);
    // The text names the article once one is shown; until then the box is hidden, but a screen
    // reader that lists the window's controls still reads a name.
    filter_nur_artikel = new QCheckBox(tr("&Nur dieser Artikel"), this);
    filter_nur_artikel->setObjectName(QStringLiteral("filter_nur_artikel"));
    filter_nur_artikel->hide();
    btn_filter = dialogButton(tr("&Filtern"), QStringLiteral("btn_filter"), this);
    // The default button: Enter in any filter field applies the filter.
    btn_filter->setDefault(true);

    auto* filters = new QHBoxLayout;
    auto* nameLabel = new QLabel(tr("&Artikel:"), this);
    nameLabel->setBuddy(filter_artikel);
    auto* kindLabel = new QLabel(tr("A&rt:"), this);
    kindLabel->setBuddy(filter_art);
    auto* toLabel = new QLabel(tr("bis"), this);
    toLabel->setBuddy(filter_bis);
    filters->addWidget(nameLabel);
    filters->addWidget(filter_artikel, 1);
    filters->addWidget(kindLabel);
    filters->addWidget(filter_art);
    filters->addWidget(filter_zeitraum);
    filters->addWidget(filter_von);
    filters->addWidget(toLabel);
    filters->addWidget(filter_bis);
    filters->addWidget(btn_filter);

    verlauf_grid = new QTableView(this);
    verlauf_grid->setObjectName(QStringLiteral("verlauf_grid"));
    verlauf_grid->setAccessibleName(tr("Verlauf"));
    verlauf_grid->setModel(model_);
    verlauf_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    verlauf_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    verlauf_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    verlauf_grid->setTabKeyNavigation(false);
    verlauf_grid->setWordWrap(false);
    verlauf_grid->verticalHeader()->hide();
    // Rows of one height, so that the view never measures rows it does not show.
    verlauf_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One text line plus 6 pixels of padding per row.
    verlauf_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* titles = verlauf_grid->horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setSortIndicatorShown(true);
    // The indicator starts on column 0, descending, matching the model's newest-first default. It
    // is set before the sortIndicatorChanged connection below, so it starts no query.
    titles->setSortIndicator(0, Qt::DescendingOrder);
    titles->setStretchLastSection(true);
    // Pixel widths for the first four columns; the fifth, Änderung, stretches over the rest.
    verlauf_grid->setColumnWidth(0, 140);
    verlauf_grid->setColumnWidth(1, 150);
    verlauf_grid->setColumnWidth(2, 110);
    verlauf_grid->setColumnWidth(3, 250);

    anzahl = new QLabel(this);
    anzahl->setObjectName(QStringLiteral("anzahl"));
    btn_export = dialogButton(tr("&Exportieren …"), QStringLiteral("btn_export"), this);
    btn_close = dialogButton(tr("Schließen"), QStringLiteral("btn_close"), this);
    auto* foot = new QHBoxLayout;
    foot->addWidget(filter_nur_artikel);
    foot->addWidget(anzahl, 1);
    foot->addWidget(btn_export);
    foot->addWidget(btn_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(verlauf_grid, 1);
    layout->addLayout(foot);

    // A chosen kind or a toggled box applies at once. The name box and the date boxes apply only
    // through Filtern or Enter.
    connectGuarded(btn_filter, &QPushButton::clicked, this, bench_.dialogs,
                   &HistoryWindow::btn_filterClick);
    connectGuarded(filter_art, &QComboBox::activated, this, bench_.dialogs,
                   &HistoryWindow::btn_filterClick);
    connectGuarded(filter_zeitraum, &QCheckBox::toggled, this, bench_.dialogs,
                   &HistoryWindow::btn_filterClick);
    connectGuarded(filter_nur_artikel, &QCheckBox::toggled, this, bench_.dialogs,
                   &HistoryWindow::btn_filterClick);
    connectGuarded(btn_export, &QPushButton::clicked, this, bench_.dialogs,
                   &HistoryWindow::btn_exportClick);
    // not a handler: Qt's own slot
    connect(btn_close, &QPushButton::clicked, this, &QDialog::close);
    connectGuarded(verlauf_grid, &QTableView::doubleClicked, this, bench_.dialogs,
                   &HistoryWindow::verlauf_gridDblClick);
    connectGuarded(titles, &QHeaderView::sortIndicatorChanged, this, bench_.dialogs,
                   &HistoryWindow::sortClicked);
}

void HistoryWindow::showAll() {
    articleId_.reset();
    // Signals are blocked around setChecked so the toggled connection does not run
    // btn_filterClick. applyFilter below then runs once.
    filter_nur_artikel->blockSignals(true);
    filter_nur_artikel->setChecked(false);
    filter_nur_artikel->blockSignals(false);
    filter_nur_artikel->hide();
    applyFilter();
}

void HistoryWindow::showArticle(qint64 id, const QString& name) {
    articleId_ = id;
    filter_nur_artikel->blockSignals(true);
    filter_nur_artikel->setText(tr("&Nur „%1“").arg(name));
    filter_nur_artikel->setChecked(true);
    filter_nur_artikel->blockSignals(false);
    filter_nur_artikel->show();
    applyFilter();
}

void HistoryWindow::applyFilter() {
    HistoryFilter filter;
    filter.articleName = filter_artikel->text().trimmed();
    // Index 0 is "Alle Arten", so only a real kind sets filter.kind.
    if (filter_art->currentIndex() > 0) {
        filter.kind = journalKindFromKey(filter_art->currentData().toString());
    }
    if (filter_zeitraum->isChecked()) {
        filter.from = filter_von->date();
        filter.to = filter_bis->date();
    }
    // Both are needed: unchecking the box shows every article again, while the id stays for
    // checking it again.
    if (articleId_ && filter_nur_artikel->isChecked()) {
        filter.articleId = articleId_;
    }
    // The model's sort is kept, so filtering does not undo the order chosen in the header.
    model_->setQuery(filter, model_->sortOrder());
    showCount();
}

void HistoryWindow::showCount() {
    // %Ln uses the plural form for the row count, which rowCount clamps to int.
    const QString count = tr("%Ln Einträge", nullptr, model_->rowCount());
    // An empty journal workstation is read as journaling being off, and the count then says so.
    if (bench_.database.journalWorkstation().isEmpty()) {
        anzahl->setText(tr("%1 – ohne Verlauf: Änderungen werden nicht aufgezeichnet").arg(count));
    } else {
        anzahl->setText(count);
    }
}

void HistoryWindow::showNewEntries() {
    // The filter in effect, not what may be typed into its boxes but not applied yet; the rows
    // are counted anew and read as they come into sight, the view kept where it was.
    const int current = verlauf_grid->currentIndex().row();
    const int scrolled = verlauf_grid->verticalScrollBar()->value();
    model_->setQuery(model_->filter(), model_->sortOrder());
    showCount();
    if (current >= 0 && current < model_->rowCount()) {
        verlauf_grid->setCurrentIndex(model_->index(current, 0));
    }
    verlauf_grid->verticalScrollBar()->setValue(scrolled);
}

void HistoryWindow::btn_filterClick() {
    guarded(bench_.dialogs, this, [this] { applyFilter(); });
}

void HistoryWindow::sortClicked(int column, Qt::SortOrder order) {
    guarded(bench_.dialogs, this, [this, column, order] {
        constexpr HistoryColumn kColumns[] = {HistoryColumn::Time, HistoryColumn::Workstation,
                                              HistoryColumn::Kind, HistoryColumn::Article,
                                              HistoryColumn::Change};
        // The header's column is mapped in kTitles' order; an index outside the five is ignored.
        if (column < 0 || column >= int(std::size(kColumns))) {
            return;
        }
        HistorySort sort;
        sort.column = kColumns[column];
        // Every order other than ascending sorts descending.
        sort.ascending = order == Qt::AscendingOrder;
        // Only the sort changes; the filter the model holds is kept.
        model_->setQuery(model_->filter(), sort);
    });
}

void HistoryWindow::btn_exportClick() {
    guarded(bench_.dialogs, this, [this] {
        const std::optional<QString> path = bench_.dialogs.saveFileName(
            this, tr("Verlauf exportieren"), QStringLiteral("verlauf.csv"));
        if (!path) {
            return;
        }
        // The export passes the model's filter and sort, so it covers every matching entry, not
        // only the pages read, and none of the text not yet applied.
        const qint64 written =
            exportHistoryCsv(bench_.database, model_->filter(), model_->sortOrder(), *path);
        bench_.dialogs.inform(
            this, tr("Verlauf exportieren"),
            tr("%Ln Einträge wurden nach „%1“ exportiert.", nullptr, int(written)).arg(*path));
    });
}

void HistoryWindow::verlauf_gridDblClick() {
    guarded(bench_.dialogs, this, [this] {
        // The current index is used. entry gives null for row −1 or for a page that cannot be
        // read.
        const HistoryRow* row = model_->entry(verlauf_grid->currentIndex().row());
        if (row == nullptr || !row->articleId) {
            return;
        }
        // The journal's qint64 id is narrowed to qint32 for the lookup and the jump.
        const qint32 id = qint32(*row->articleId);
        // An entry can name an article that has since gone; then a warning is shown instead of a
        // jump.
        if (!loadArticle(bench_.database, id)) {
            bench_.dialogs.inform(this, tr("Verlauf"),
                                  tr("Der Artikel „%1“ existiert nicht mehr.").arg(row->article),
                                  MessageIcon::Warning);
            return;
        }
        jumpToArticle(bench_, id);
    });
}
