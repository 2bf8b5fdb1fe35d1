/*
 * A tool window listing stored projects by name, file and number of positions. reload fills the
 * table from the database unless openProjectTables returns a note, which is then shown instead of
 * rows. Öffnen or a double-click reads the project id kept in the first column of the current row
 * and passes it to the open callback. A WindowListener reloads the list on catalog changes that
 * affect everything or projects.
 */
#include "gui/projects/project_list.h"

#include "core/catalog/catalog.h"
#include "core/projects/projects.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/window_listener.h"
#include "gui/kit/workbench.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// open is stored as given and called with a project id; what opening means is left to the caller.
ProjectList::ProjectList(Workbench& bench, std::function<void(qint64)> open, QWidget* parent)
    : QDialog(parent, Qt::Tool), bench_(bench), open_(std::move(open)) {
    setObjectName(QStringLiteral("Projekte"));
    setWindowTitle(tr("Projekte"));
    resize(520, 320);
    // Three columns: name, file and positions; the table starts with no rows until reload.
    projekte = new QTableWidget(0, 3, this);
    projekte->setObjectName(QStringLiteral("projekte"));
    projekte->setAccessibleName(tr("Projekte"));
    projekte->setHorizontalHeaderLabels({tr("Name"), tr("Datei"), tr("Positionen")});
    projekte->setSelectionBehavior(QAbstractItemView::SelectRows);
    projekte->setSelectionMode(QAbstractItemView::SingleSelection);
    projekte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    projekte->verticalHeader()->hide();
    // The file column takes the spare width, since paths are the longest texts.
    projekte->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    hinweis = new QLabel(this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setWordWrap(true);
    btn_oeffnen = dialogButton(tr("Öffnen"), QStringLiteral("btn_oeffnen"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(projekte, 1);
    layout->addWidget(hinweis);
    layout->addLayout(buttonStrip({btn_oeffnen}));

    connectGuarded(btn_oeffnen, &QPushButton::clicked, this, bench_.dialogs,
                   &ProjectList::btn_oeffnenClick);
    // A double-click on any cell does the same as the Öffnen button.
    connectGuarded(projekte, &QTableWidget::itemDoubleClicked, this, bench_.dialogs,
                   &ProjectList::btn_oeffnenClick);
    closeOnEscape(this, [this] { guarded(bench_.dialogs, this, [this] { hide(); }); });
    // A project stored here or by another copy (which tells of it as a change of everything).
    new WindowListener(*this, bench_.listeners, bench_.dialogs,
                       [this](const CatalogChange& change) {
                           // Other changes leave the list as it is.
                           if (change.all || change.projects) {
                               reload();
                           }
                       });
}

void ProjectList::reload() {
    // The rows are cleared first, so when a note is returned the table stays empty rather than
    // keeping old rows.
    projekte->setRowCount(0);
    const QString note = openProjectTables(bench_.catalog);
    hinweis->setText(note);
    hinweis->setVisible(!note.isEmpty());
    // A non-empty note means the projects are not read; only the note is shown.
    if (!note.isEmpty()) {
        return;
    }
    const QList<StoredProject> projects = storedProjects(bench_.database);
    projekte->setRowCount(int(projects.size()));
    for (int row = 0; row < int(projects.size()); ++row) {
        const StoredProject& project = projects[row];
        auto* name = new QTableWidgetItem(project.name);
        // The project id is kept in the first column's UserRole, where btn_oeffnenClick reads it
        // back.
        name->setData(Qt::UserRole, project.id);
        projekte->setItem(row, 0, name);
        projekte->setItem(row, 1, new QTableWidgetItem(project.path));
        auto* lines = new QTableWidgetItem;
        // Stored as a number in DisplayRole rather than as a string.
        lines->setData(Qt::DisplayRole, project.lines);
        projekte->setItem(row, 2, lines);
    }
    // Selecting the first row lets Öffnen work at once without a click in the table.
    if (!projects.isEmpty()) {
        projekte->setCurrentCell(0, 0);
    }
}

void ProjectList::btn_oeffnenClick() {
    // With no current row, or no item in its first column, nothing is opened.
    const QTableWidgetItem* item =
        projekte->currentRow() < 0 ? nullptr : projekte->item(projekte->currentRow(), 0);
    if (item != nullptr) {
        open_(item->data(Qt::UserRole).toLongLong());
    }
}
