/*
 * Shows a parts list against the stock. openPartsList reads and stores the list, and openProject
 * loads a stored one; both end in rematch, which matches the lines to articles, and then in
 * showPlan, which plans for the board count in the spin box and fills both tables. State flows
 * from list_ and picks_ to matching_, then to plan_, then to the widgets. Every user choice for a
 * line goes through keepPick, which stores the pick and replans. The pick list, the shortage order
 * and Bauen all work from a plan; Bauen plans anew for the count the user types.
 */
#include "gui/projects/project_window.h"

#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/catalog/kicad_parts.h"
#include "core/config/settings.h"
#include "core/projects/project_cost.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/integer_text.h"
#include "core/text/money.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/jump_to_article.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/main_view.h"
#include "gui/kit/order_writing.h"
#include "gui/kit/table_cells.h"
#include "gui/kit/window_listener.h"
#include "gui/kit/workbench.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The most boards one plan counts for: the limit of the Platinen box and of Bauen….
constexpr qint32 kMaxBoards = 100000;

// Column indices of the positionen table; their order must match the titles passed to newTable in
// the constructor, and kColumnCount equals the number of titles.
enum Column {
    ColReferences,
    ColValue,
    ColFootprint,
    ColArticle,
    ColLocation,
    ColPerBoard,
    ColNeeded,
    ColStock,
    ColMissing,
    ColCost,
    kColumnCount
};

// The count in the form for one or for many: each form holds "%1".
QString counted(qint64 count, const QString& one, const QString& many) {
    // Only exactly 1 takes the singular: counted(1, "%1 Teil", "%1 Teile") gives "1 Teil", while 0
    // and 3 give "0 Teile" and "3 Teile".
    return (count == 1 ? one : many).arg(count);
}

QString boardsText(qint64 boards) {
    return counted(boards, ProjectWindow::tr("%1 Platine"), ProjectWindow::tr("%1 Platinen"));
}

QString partsText(qint64 parts) {
    return counted(parts, ProjectWindow::tr("%1 Teil"), ProjectWindow::tr("%1 Teile"));
}

// A number that sorts as a number.
QTableWidgetItem* numberItem(qint64 number) {
    auto* item = new QTableWidgetItem;
    // The value goes in as a qint64 under DisplayRole, so sorting the column compares numbers and
    // 9 comes before 10, where text would put "10" first; the flags leave out ItemIsEditable.
    item->setData(Qt::DisplayRole, number);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The checks run in order: the "nicht aus dem Lager" mark wins even over a chosen article, then
// the article's name, then a request to choose when there are several candidates. Example: no
// article and 3 candidates gives "3 Kandidaten – bitte wählen". A missingKey names an ID that
// matched nothing, and anything else is just "fehlt".
QString articleText(const ProjectRow& row) {
    if (row.notFromStock) {
        return ProjectWindow::tr("nicht aus dem Lager");
    }
    if (row.article) {
        return row.article->name;
    }
    if (row.match.candidates.size() > 1) {
        return ProjectWindow::tr("%1 Kandidaten – bitte wählen").arg(row.match.candidates.size());
    }
    if (!row.match.missingKey.isEmpty()) {
        return ProjectWindow::tr("fehlt (Regalwart-ID %1 gibt es nicht mehr)")
            .arg(row.match.missingKey);
    }
    return ProjectWindow::tr("fehlt");
}

// One column per title; rows are selected whole and one at a time, cells cannot be edited, and the
// row numbers are hidden.
QTableWidget* newTable(const QString& name, const QStringList& titles, QWidget* parent) {
    auto* table = new QTableWidget(0, int(titles.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(titles);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    return table;
}

// The text is escaped, so a name holding "<" or "&" cannot break the table markup; number cells
// are right-aligned.
QString cell(const QString& text, bool number = false) {
    return number ? QStringLiteral("<td align=\"right\">%1</td>").arg(text.toHtmlEscaped())
                  : QStringLiteral("<td>%1</td>").arg(text.toHtmlEscaped());
}

} // namespace

// The position and part counts come from builtRowCount and builtPartCount, and the board count
// from the plan itself.
QString buildQuestion(const ProjectPlan& plan) {
    return ProjectWindow::tr("%1, %2 für %3 abbuchen?")
        .arg(counted(builtRowCount(plan), ProjectWindow::tr("%1 Position"),
                     ProjectWindow::tr("%1 Positionen")),
             partsText(builtPartCount(plan)), boardsText(plan.boards));
}

QString pickListHtml(const ProjectPlan& plan, const QString& projectName) {
    // Only rows taken from stock that need at least one part are kept; the pointers point into
    // plan.rows and are used only while plan is held by the caller.
    QList<const ProjectRow*> rows;
    for (const ProjectRow& row : plan.rows) {
        if (!row.notFromStock && row.needed > 0) {
            rows << &row;
        }
    }
    // Rows without an article last; the others by place, then by name.
    std::stable_sort(rows.begin(), rows.end(), [](const ProjectRow* a, const ProjectRow* b) {
        // A row with an article sorts before one without. Two rows without an article compare as
        // equal, so stable_sort keeps their plan order. Two rows with articles compare by location
        // and then by name, both case-insensitive: "a1" comes before "A2", and on equal locations
        // "LM358" comes before "ne555".
        if (bool(a->article) != bool(b->article)) {
            return bool(a->article);
        }
        if (!a->article) {
            return false;
        }
        const int place =
            QString::compare(a->article->location, b->article->location, Qt::CaseInsensitive);
        return place != 0
                   ? place < 0
                   : QString::compare(a->article->name, b->article->name, Qt::CaseInsensitive) < 0;
    });
    // The whole heading, project name included, is escaped once after the arguments are filled in.
    QString html = QStringLiteral("<h2>%1</h2>")
                       .arg(ProjectWindow::tr("Pickliste %1 für %2")
                                .arg(projectName, boardsText(plan.boards))
                                .toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
    for (const QString& head : {ProjectWindow::tr("Lagerort"), ProjectWindow::tr("Artikel"),
                                ProjectWindow::tr("Menge"), ProjectWindow::tr("Referenzen")}) {
        html += QStringLiteral("<th>%1</th>").arg(head.toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
    for (const ProjectRow* row : rows) {
        // A row without an article leaves the Lagerort cell empty and shows "fehlt: " followed by
        // the line's value in place of a name.
        html += QStringLiteral("<tr>%1%2%3%4</tr>")
                    .arg(cell(row->article ? row->article->location : QString()),
                         cell(row->article ? row->article->name
                                           : ProjectWindow::tr("fehlt: %1").arg(row->line.value)),
                         cell(QString::number(row->needed), true),
                         cell(row->line.references.join(QStringLiteral(", "))));
    }
    return html + QStringLiteral("</table>");
}

ProjectWindow::ProjectWindow(Workbench& bench, QWidget* parent)
    : QDialog(parent, Qt::Tool), bench_(bench) {
    // The stock as it is now, once a parts list is shown.
    listener_ =
        new WindowListener(*this, bench.listeners, bench.dialogs, [this](const CatalogChange&) {
            // Before a list is loaded there is nothing to match, so a catalog change is ignored.
            if (!list_.lines.isEmpty()) {
                rematch();
            }
        });
    setObjectName(QStringLiteral("Projekt"));
    setWindowTitle(tr("Projekt"));
    resize(900, 560);

    baubar = new QLabel(this);
    baubar->setObjectName(QStringLiteral("baubar"));
    QFont heading = baubar->font();
    heading.setBold(true);
    heading.setPixelSize(16);
    baubar->setFont(heading);

    auto* boardsLabel = new QLabel(tr("Platinen"), this);
    platinen = new QSpinBox(this);
    platinen->setObjectName(QStringLiteral("platinen"));
    platinen->setAccessibleName(tr("Platinen"));
    // The lower bound of 1 keeps every plan shown at one board or more; Bauen uses the same upper
    // bound through kMaxBoards.
    platinen->setRange(1, kMaxBoards);
    platinen->setValue(1);
    boardsLabel->setBuddy(platinen);
    nur_fehlende = new QCheckBox(tr("nur fehlende"), this);
    nur_fehlende->setObjectName(QStringLiteral("nur_fehlende"));
    auto* top = new QHBoxLayout;
    top->addWidget(baubar, 1);
    top->addWidget(boardsLabel);
    top->addWidget(platinen);
    top->addWidget(nur_fehlende);

    positionen =
        newTable(QStringLiteral("positionen"),
                 {tr("Referenzen"), tr("Wert"), tr("Footprint"), tr("Artikel"), tr("Lagerort"),
                  tr("Je Platine"), tr("Benötigt"), tr("Bestand"), tr("Fehlt"), tr("Kosten")},
                 this);
    positionen->setAccessibleName(tr("Positionen"));
    // showPlan turns sorting off while it fills the table and back on afterwards; this first
    // setting applies to the empty table.
    positionen->setSortingEnabled(true);
    positionen->horizontalHeader()->setSectionResizeMode(ColReferences, QHeaderView::Stretch);

    auto* candidatesLabel = new QLabel(tr("Kandidaten der Position"), this);
    kandidaten = newTable(QStringLiteral("kandidaten"),
                          {tr("Name"), tr("Bauform"), tr("Lagerort"), tr("Bestand")}, this);
    kandidaten->setAccessibleName(tr("Kandidaten"));
    kandidaten->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    kandidaten->setMaximumHeight(140);
    candidatesLabel->setBuddy(kandidaten);

    btn_uebernehmen =
        dialogButton(tr("Artikel übernehmen"), QStringLiteral("btn_uebernehmen"), this);
    btn_nicht_lager =
        dialogButton(tr("Nicht aus dem Lager"), QStringLiteral("btn_nicht_lager"), this);
    btn_kicad =
        dialogButton(tr("Symbol und Footprint übernehmen"), QStringLiteral("btn_kicad"), this);
    btn_kicad->setToolTip(tr("Symbol und Footprint der Position für den Artikel "
                             "übernehmen, der noch keine hat"));
    btn_pickliste = dialogButton(tr("Pickliste drucken…"), QStringLiteral("btn_pickliste"), this);
    btn_bestellen = dialogButton(tr("Fehlendes bestellen…"), QStringLiteral("btn_bestellen"), this);
    btn_bauen = dialogButton(tr("Bauen…"), QStringLiteral("btn_bauen"), this);
    QHBoxLayout* buttons = buttonStrip(
        {btn_uebernehmen, btn_nicht_lager, btn_kicad, btn_pickliste, btn_bestellen, btn_bauen});

    kosten = new QLabel(this);
    kosten->setObjectName(QStringLiteral("kosten"));
    kosten->setWordWrap(true);
    kosten->setTextFormat(Qt::PlainText);
    kosten->setTextInteractionFlags(Qt::TextSelectableByMouse);

    hinweis = new QLabel(this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setWordWrap(true);
    hinweis->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(positionen, 1);
    layout->addWidget(candidatesLabel);
    layout->addWidget(kandidaten);
    layout->addWidget(kosten);
    layout->addLayout(buttons);
    layout->addWidget(hinweis);

    Dialogs& dialogs = bench_.dialogs;
    connectGuarded(platinen, &QSpinBox::valueChanged, this, dialogs,
                   &ProjectWindow::platinenChange);
    connectGuarded(nur_fehlende, &QCheckBox::toggled, this, dialogs,
                   &ProjectWindow::nur_fehlendeClick);
    connectGuarded(positionen, &QTableWidget::itemDoubleClicked, this, dialogs,
                   &ProjectWindow::positionenDblClick);
    connectGuarded(positionen, &QTableWidget::currentCellChanged, this, dialogs,
                   &ProjectWindow::positionenCurrentChange);
    // A double click on a candidate takes that article for the current line, just as the Artikel
    // übernehmen button does.
    connectGuarded(kandidaten, &QTableWidget::itemDoubleClicked, this, dialogs,
                   &ProjectWindow::btn_uebernehmenClick);
    connectGuarded(btn_uebernehmen, &QPushButton::clicked, this, dialogs,
                   &ProjectWindow::btn_uebernehmenClick);
    connectGuarded(btn_nicht_lager, &QPushButton::clicked, this, dialogs,
                   &ProjectWindow::btn_nicht_lagerClick);
    connectGuarded(btn_kicad, &QPushButton::clicked, this, dialogs, &ProjectWindow::btn_kicadClick);
    connectGuarded(btn_pickliste, &QPushButton::clicked, this, dialogs,
                   &ProjectWindow::btn_picklisteClick);
    connectGuarded(btn_bestellen, &QPushButton::clicked, this, dialogs,
                   &ProjectWindow::btn_bestellenClick);
    connectGuarded(btn_bauen, &QPushButton::clicked, this, dialogs, &ProjectWindow::btn_bauenClick);
    // Escape only hides the window, so the list, the picks and the plan are still there when it is
    // shown again.
    closeOnEscape(this, [this] { guarded(bench_.dialogs, this, [this] { hide(); }); });
    // With no list loaded this shows an empty plan: the table has no rows and the pick list, order
    // and build buttons are disabled.
    showPlan();
}

void ProjectWindow::openPartsList(const QString& path) {
    // Read first: a file that cannot be read changes nothing of what is shown.
    PartsList list = readPartsList(path);
    // The old list, project id and picks are replaced only after the file has been read; clearing
    // the picks keeps choices from an earlier project off this one.
    list_ = std::move(list);
    name_ = QFileInfo(path).completeBaseName();
    projectId_.reset();
    picks_.clear();
    QStringList notes;
    // An empty result means project tables are usable; otherwise the text says why, and it becomes
    // one of the notes.
    QString storage = openProjectTables(bench_.catalog);
    if (storage.isEmpty()) {
        try {
            // The list is saved under the file's base name. If it was stored before, the picks
            // kept for it are loaded again and the changed lines are reported. If saveProject
            // throws, projectId_ stays empty, so later picks live only in memory, because keepPick
            // stores picks only when there is an id.
            const SavedProject saved = saveProject(bench_.catalog, name_, list_);
            projectId_ = saved.id;
            picks_ = projectPicks(bench_.database, saved.id);
            if (saved.existed) {
                notes << (saved.changes.isEmpty()
                              ? tr("Die Stückliste wurde neu gelesen: keine Änderungen.")
                              : tr("Die Stückliste wurde neu gelesen.\n") + saved.changes.text());
            }
        } catch (const DatabaseError& error) {
            storage = tr("Projekte werden nicht gespeichert (%1). Die Stückliste "
                         "kann trotzdem geprüft werden.")
                          .arg(error.messageWithoutNote());
        }
    }
    if (!storage.isEmpty()) {
        notes << storage;
    }
    // The list's own note from reading the file is shown after the storage notes.
    if (const QString left = list_.note(); !left.isEmpty()) {
        notes << left;
    }
    setNotes(notes);
    setWindowTitle(tr("Projekt – %1").arg(name_));
    rematch();
}

// Errors from loadProject are not caught here, so nothing of the window changes before the load
// succeeds.
void ProjectWindow::openProject(qint64 id) {
    const LoadedProject project = loadProject(bench_.database, id);
    projectId_ = project.id;
    name_ = project.name;
    list_ = project.list;
    picks_ = projectPicks(bench_.database, id);
    setNotes(project.note.isEmpty() ? QStringList() : QStringList{project.note});
    setWindowTitle(tr("Projekt – %1").arg(name_));
    rematch();
}

void ProjectWindow::setNotes(const QStringList& notes) {
    hinweis->setText(notes.join(u'\n'));
    hinweis->setVisible(!notes.isEmpty());
}

void ProjectWindow::rematch() {
    // The article ids that picks point at go to matchParts as a set, so a chosen article is read
    // even when it does not match its line.
    QSet<qint32> picked;
    for (const ProjectPick& pick : std::as_const(picks_)) {
        if (pick.articleId) {
            picked.insert(*pick.articleId);
        }
    }
    matching_ = matchParts(bench_.database, list_.lines, picked);
    listener_->clear();
    showPlan();
}

void ProjectWindow::showPlan() {
    // The current plan index is taken before plan_ is replaced, so the same line is selected again
    // afterwards, even if sorting has moved its table row.
    const std::optional<qsizetype> current = currentRow();
    plan_ = planProject(list_.lines, matching_, picks_, platinen->value());
    baubar->setText(tr("Baubar: %1").arg(boardsText(plan_.buildable)));
    // The Benötigt column header names the board count, for example "Für 5 Platinen".
    positionen->horizontalHeaderItem(ColNeeded)->setText(
        tr("Für %1").arg(boardsText(plan_.boards)));

    const CurrencyRates currency = currencyRates(bench_.settings.currency());
    const ProjectCost cost =
        projectCost(plan_, planPrices(bench_.database, plan_), currency.currency, currency.rates);
    // This maps a plan row index to its cost text. A slot is zero-based while supplier names are
    // looked up from 1: slot 0 reads supplierName(1), and if that name is blank the text starts
    // with "1".
    QHash<qsizetype, QString> rowCosts;
    for (const RowCost& priced : cost.rows) {
        const QString supplier = bench_.settings.supplierName(priced.slot + 1).trimmed();
        rowCosts.insert(priced.row,
                        (supplier.isEmpty() ? QString::number(priced.slot + 1) : supplier) + u' ' +
                            displayMoney(priced.cost) + u' ' + priced.currency);
    }
    QString costText = QCoreApplication::translate("ProjectWindow", "Kosten für %1: %2")
                           .arg(boardsText(plan_.boards), oneSumText(cost.sums, currency));
    if (!cost.withoutPrice.isEmpty()) {
        costText += u'\n' + QCoreApplication::translate("ProjectWindow", "Ohne Preis: %1")
                                .arg(cost.withoutPrice.join(QStringLiteral("; ")));
    }
    kosten->setText(costText);

    // Sorting while filling would move rows under the hands of the loop.
    positionen->setSortingEnabled(false);
    // clearContents drops the old items, and the row count then matches the new plan exactly.
    positionen->clearContents();
    positionen->setRowCount(int(plan_.rows.size()));
    for (int i = 0; i < int(plan_.rows.size()); ++i) {
        const ProjectRow& row = plan_.rows[i];
        QTableWidgetItem* first = readOnlyCell(row.line.references.join(QStringLiteral(", ")));
        // The plan index is kept in the first cell, so after sorting a table row can still be
        // traced back to its plan row; currentRow and the hiding loop below depend on this.
        first->setData(Qt::UserRole, i);
        positionen->setItem(i, ColReferences, first);
        positionen->setItem(i, ColValue, readOnlyCell(row.line.value));
        positionen->setItem(i, ColFootprint, readOnlyCell(row.line.footprint));
        positionen->setItem(i, ColArticle, readOnlyCell(articleText(row)));
        positionen->setItem(i, ColLocation,
                            readOnlyCell(row.article ? row.article->location : QString()));
        positionen->setItem(i, ColPerBoard, numberItem(row.line.quantity));
        positionen->setItem(i, ColNeeded, numberItem(row.needed));
        // A line without an article leaves its stock cell empty, and a line marked not from stock
        // leaves its missing cell empty, so neither sorts as a 0.
        positionen->setItem(i, ColStock,
                            row.article ? numberItem(row.article->stock) : readOnlyCell(QString()));
        positionen->setItem(i, ColMissing,
                            row.notFromStock ? readOnlyCell(QString()) : numberItem(row.missing));
        // Rows without a priced entry get an empty string from the hash.
        positionen->setItem(i, ColCost, readOnlyCell(rowCosts.value(i)));
    }
    positionen->setSortingEnabled(true);
    // After sorting, table row r may show plan row i. "nur fehlende" hides the rows whose plan row
    // misses nothing, and the line that was current before is found again by its plan index.
    for (int r = 0; r < positionen->rowCount(); ++r) {
        const int i = positionen->item(r, ColReferences)->data(Qt::UserRole).toInt();
        positionen->setRowHidden(r, nur_fehlende->isChecked() && plan_.rows[i].missing == 0);
        if (current && i == *current) {
            positionen->setCurrentCell(r, ColReferences);
        }
    }
    showCandidates();
    // The pick list, order and build buttons need at least one row in the plan.
    const bool any = !plan_.rows.isEmpty();
    btn_pickliste->setEnabled(any);
    btn_bestellen->setEnabled(any);
    btn_bauen->setEnabled(any);
}

// This returns nothing when no cell is current or the first cell is missing. An index that is not
// below the plan's size also gives nothing, so a stale table position cannot reach past
// plan_.rows.
std::optional<qsizetype> ProjectWindow::currentRow() const {
    const QTableWidgetItem* item =
        positionen->currentRow() < 0 ? nullptr : positionen->item(positionen->currentRow(), 0);
    if (item == nullptr) {
        return std::nullopt;
    }
    const qsizetype i = item->data(Qt::UserRole).toInt();
    return i < plan_.rows.size() ? std::optional<qsizetype>(i) : std::nullopt;
}

void ProjectWindow::showCandidates() {
    kandidaten->clearContents();
    kandidaten->setRowCount(0);
    const std::optional<qsizetype> i = currentRow();
    const bool row = i.has_value();
    btn_nicht_lager->setEnabled(row);
    // Taking an article stays disabled until there are candidates to list; the not-from-stock
    // toggle needs only a current line.
    btn_uebernehmen->setEnabled(false);
    if (!row) {
        return;
    }
    const ProjectRow& shown = plan_.rows[*i];
    // The button offers the reverse of the line's current mark.
    btn_nicht_lager->setText(shown.notFromStock ? tr("Aus dem Lager") : tr("Nicht aus dem Lager"));
    // The chosen article is put first when it is not one of the candidates, so a pick made earlier
    // stays visible and selected. Example: candidates [7, 9] with article 4 give [4, 7, 9].
    QList<qint32> ids = shown.match.candidates;
    if (shown.article && !ids.contains(shown.article->id)) {
        ids.prepend(shown.article->id);
    }
    kandidaten->setRowCount(int(ids.size()));
    for (int r = 0; r < int(ids.size()); ++r) {
        const ArticleCandidate article = matching_.articles.value(ids[r]);
        QTableWidgetItem* name = readOnlyCell(article.name);
        // The article id is kept in the name cell, and btn_uebernehmenClick reads it from there.
        name->setData(Qt::UserRole, article.id);
        kandidaten->setItem(r, 0, name);
        kandidaten->setItem(r, 1, readOnlyCell(article.package));
        kandidaten->setItem(r, 2, readOnlyCell(article.location));
        kandidaten->setItem(r, 3, numberItem(article.stock));
        if (shown.article && shown.article->id == article.id) {
            kandidaten->setCurrentCell(r, 0);
        }
    }
    btn_uebernehmen->setEnabled(!ids.isEmpty());
}

void ProjectWindow::keepPick(const PartsLine& line, const ProjectPick& pick) {
    // A pick for the same key replaces the earlier one. It is stored in the database only when the
    // project has an id, and the plan is always rebuilt so the table shows it at once.
    const QString key = pickKey(line);
    picks_.insert(key, pick);
    if (projectId_) {
        storePick(bench_.catalog, *projectId_, key, pick);
    }
    showPlan();
}

void ProjectWindow::platinenChange() {
    showPlan();
}

void ProjectWindow::nur_fehlendeClick() {
    showPlan();
}

void ProjectWindow::positionenCurrentChange() {
    showCandidates();
}

void ProjectWindow::positionenDblClick() {
    // Only a line that has an article opens the jump to that article.
    if (const std::optional<qsizetype> i = currentRow(); i && plan_.rows[*i].article) {
        jumpToArticle(bench_, plan_.rows[*i].article->id);
    }
}

void ProjectWindow::btn_uebernehmenClick() {
    const std::optional<qsizetype> i = currentRow();
    const QTableWidgetItem* chosen =
        kandidaten->currentRow() < 0 ? nullptr : kandidaten->item(kandidaten->currentRow(), 0);
    // Both a current line and a current candidate are needed; without either, the click does
    // nothing.
    if (!i || chosen == nullptr) {
        return;
    }
    // This starts from the pick pickFor gives for the line, so only the article id changes and the
    // line's other pick fields stay.
    ProjectPick pick = pickFor(picks_, plan_.rows[*i].line);
    pick.articleId = chosen->data(Qt::UserRole).toInt();
    keepPick(plan_.rows[*i].line, pick);
}

void ProjectWindow::btn_nicht_lagerClick() {
    const std::optional<qsizetype> i = currentRow();
    if (!i) {
        return;
    }
    ProjectPick pick = pickFor(picks_, plan_.rows[*i].line);
    // This toggles the mark, so a second press takes the line back into stock.
    pick.notFromStock = !pick.notFromStock;
    keepPick(plan_.rows[*i].line, pick);
}

void ProjectWindow::btn_kicadClick() {
    const QString caption = tr("Symbol und Footprint übernehmen");
    const std::optional<qsizetype> i = currentRow();
    if (!i || !plan_.rows[*i].article) {
        bench_.dialogs.inform(this, caption,
                              tr("Bitte zuerst eine Position mit ihrem Artikel wählen."));
        return;
    }
    const ProjectRow& row = plan_.rows[*i];
    // The symbol is trimmed and the footprints are parsed from the line's footprint field; the
    // result is offered only when at least one of the two is present.
    const KicadAssignment taken{row.line.symbol.trimmed(),
                                KicadAssignment::footprintsFrom(row.line.footprint)};
    if (taken.symbol.isEmpty() && taken.footprints.isEmpty()) {
        bench_.dialogs.inform(this, caption, tr("Die Position hat weder Symbol noch Footprint."));
        return;
    }
    // Only for an article that has none: its own values are the user's choice.
    if (articleKicad(bench_.database, row.article->id)) {
        bench_.dialogs.inform(this, caption,
                              tr("„%1“ hat schon ein KiCad-Symbol und Footprints; "
                                 "sie bleiben, wie sie sind.")
                                  .arg(row.article->name));
        return;
    }
    // The change is announced to this window too, which builds its plan anew: row is gone then.
    const QString name = row.article->name;
    bench_.catalog.setArticleKicad(row.article->id, taken);
    bench_.view.showStatus(tr("Symbol und Footprint für „%1“ übernommen.").arg(name));
}

void ProjectWindow::btn_picklisteClick() {
    QTextDocument document;
    // The document lives on the stack, so it exists only for the print dialog; it prints the plan
    // as shown, for the spin box's board count.
    document.setHtml(pickListHtml(plan_, name_));
    bench_.dialogs.printDocument(this, tr("Pickliste drucken"), document);
}

void ProjectWindow::btn_bestellenClick() {
    // The shortage order is built from the shown plan and priced from the database before checking
    // whether it is empty, so nothing missing means no files are written.
    OrderExport order = shortageOrder(plan_);
    priceOrder(bench_.database, order);
    if (isEmptyOrder(order)) {
        bench_.dialogs.inform(
            this, tr("Fehlendes bestellen"),
            tr("Für %1 fehlt nichts: es gibt nichts zu bestellen.").arg(boardsText(plan_.boards)));
        return;
    }
    writeOrderThroughDialogs(bench_, this, tr("Fehlendes bestellen"), order);
}

void ProjectWindow::btn_bauenClick() {
    const QString caption = tr("Bauen");
    // The field starts with the spin box's count; cancelling returns nothing, and then nothing
    // happens.
    const std::optional<QString> typed = bench_.dialogs.inputText(
        this, caption, tr("Anzahl der Platinen:"), QString::number(platinen->value()));
    if (!typed) {
        return;
    }
    const qint32 boards = toCountInRange(*typed, 1, kMaxBoards, tr("Platinen"));
    // This plan is for the typed count and is used only for this build; plan_ and the spin box
    // stay as they were.
    const ProjectPlan plan = planProject(list_.lines, matching_, picks_, boards);
    const std::vector<BatchLine> lines = buildLines(plan);
    // There is nothing to refuse or book when no line is booked out and no row lacks an article.
    if (lines.empty() && rowsWithoutArticle(plan).isEmpty()) {
        bench_.dialogs.inform(this, caption, tr("Keine Position wird aus dem Lager gebaut."));
        return;
    }
    const QString refusal = tr("Nichts wurde abgebucht. Es fehlen:\n");
    // What is short as the stock stands now, before asking: a build that cannot succeed is not
    // offered. The booking checks again in its transaction.
    QList<RefusedLine> refused = rowsWithoutArticle(plan);
    for (const BatchLine& line : lines) {
        const ArticleCandidate article = matching_.articles.value(line.id);
        // A line's change takes parts out, so stock plus change below zero means a shortage: stock
        // 10 with a change of -12 gives -2, and the line is refused.
        if (article.stock + line.change < 0) {
            refused << RefusedLine{line.id, RefusedLine::Shortage, article.name, article.stock,
                                   line.change};
        }
    }
    if (!refused.isEmpty()) {
        bench_.dialogs.inform(this, caption, refusal + refusedLinesText(refused),
                              MessageIcon::Warning);
        return;
    }
    // No is the default button, so pressing Enter does not book.
    if (bench_.dialogs.message(this, caption, buildQuestion(plan), MessageIcon::Question,
                               MessageButton::Yes | MessageButton::No,
                               MessageButton::No) != MessageButton::Yes) {
        return;
    }
    // The project id goes with the booking only when the database has project tables; otherwise
    // the build is booked without one.
    const std::optional<qint64> project =
        hasProjectTables(bench_.database) ? projectId_ : std::nullopt;
    const BatchOutcome outcome = buildProject(bench_.catalog, name_, project, boards, lines);
    // buildProject can still refuse, and its refused lines are shown with the same lead text as
    // the earlier check.
    if (!outcome.booked) {
        bench_.dialogs.inform(this, caption, refusal + refusedLinesText(outcome.refused),
                              MessageIcon::Warning);
        return;
    }
    bench_.view.showStatus(
        tr("%1 gebaut: %2 abgebucht.").arg(boardsText(boards), partsText(builtPartCount(plan))));
}
