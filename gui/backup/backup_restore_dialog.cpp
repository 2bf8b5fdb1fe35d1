/*
 * Builds the restore window and runs a restore from it. startRestoring turns away any engine other
 * than SQLite with a message; otherwise it reloads the list and brings the window to the front.
 * loadList keeps backups_ and counts_ in step with the table, one entry per row, with -1 in
 * counts_ when a backup's article count cannot be read. Both the button and activating a row lead
 * to restore, which checks the row, asks, backs up the current state, hides the main view,
 * restores, prunes and lists the backups again.
 */
#include "gui/backup/backup_restore_dialog.h"

#include "core/catalog/article_restore.h"
#include "core/catalog/catalog.h"
#include "core/store/backup.h"
#include "core/store/database.h"
#include "core/text/display.h"
#include "gui/kit/automatic_backup.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Qt::Tool makes this a tool window over the main widget. It is opened with show(), not exec(), so
// it does not block the main window.
BackupRestoreDialog::BackupRestoreDialog(Workbench& bench)
    : QDialog(bench.view.mainWidget(), Qt::Tool), bench_(bench) {
    setObjectName(QStringLiteral("FormSicherung"));
    setWindowTitle(tr("Sicherung wiederherstellen"));
    resize(420, 360);

    auto* label = new QLabel(tr("&Sicherungen (die neueste oben):"), this);
    sicherungen = new QTableWidget(0, 2, this);
    sicherungen->setObjectName(QStringLiteral("sicherungen"));
    sicherungen->setAccessibleName(tr("Sicherungen"));
    sicherungen->setHorizontalHeaderLabels({tr("Datum"), tr("Artikel")});
    sicherungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    sicherungen->setSelectionMode(QAbstractItemView::SingleSelection);
    sicherungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With tab navigation off, Tab leaves the table for the buttons instead of stepping through
    // its cells.
    sicherungen->setTabKeyNavigation(false);
    sicherungen->verticalHeader()->hide();
    sicherungen->horizontalHeader()->setStretchLastSection(true);
    // The buddy lets the label's "&S" shortcut move the focus to the table.
    label->setBuddy(sicherungen);

    btn_wiederherstellen =
        dialogButton(tr("&Wiederherstellen"), QStringLiteral("btn_wiederherstellen"), this);
    btn_schliessen = dialogButton(tr("S&chließen"), QStringLiteral("btn_schliessen"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(sicherungen, 1);
    layout->addLayout(buttonStrip({btn_wiederherstellen, btn_schliessen}));

    connectGuarded(btn_wiederherstellen, &QPushButton::clicked, this, bench_.dialogs,
                   &BackupRestoreDialog::btn_wiederherstellenClick);
    // not a handler: Qt's own slot
    connect(btn_schliessen, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on a listed backup restores it, as the button does.
    connectGuarded(sicherungen, &QTableWidget::itemActivated, this, bench_.dialogs,
                   &BackupRestoreDialog::btn_wiederherstellenClick);
}

void BackupRestoreDialog::startRestoring() {
    // Only SQLite gets these backups. On any other engine, only a message appears and the window
    // is neither filled nor shown.
    if (bench_.database.engine() != EngineKind::SQLite) {
        bench_.dialogs.inform(
            bench_.view.mainWidget(), tr("Sicherung wiederherstellen"),
            tr("Die Artikel liegen auf einem PostgreSQL-Server. Für ihn gelten die "
               "Sicherungen des Servers; das Programm legt selbst keine an."));
        return;
    }
    // The list is read on every call, so backups made since the window was last shown appear.
    loadList();
    if (!isVisible()) {
        show();
    }
    raise();
    activateWindow();
    // With the focus on the list, the arrow keys and Enter act on it at once.
    sicherungen->setFocus();
}

void BackupRestoreDialog::loadList() {
    // Row r of the table, backups_[r] and counts_[r] describe the same backup. This is why counts_
    // is emptied and refilled alongside backups_.
    backups_ = listBackups(bench_.backups.folder());
    counts_.clear();
    sicherungen->setRowCount(int(backups_.size()));
    for (int row = 0; row < int(backups_.size()); ++row) {
        const BackupFile& file = backups_.at(row);
        // This stays -1 when backupArticleCount throws an AppError; restore later refuses such a
        // row.
        qint64 count = -1;
        try {
            count = bench_.catalog.backupArticleCount(file.path);
        } catch (const AppError&) {
            // Listed all the same, as unreadable: the user sees that it cannot help.
        }
        counts_ << count;
        // setItem hands the item to the table, and it replaces the item a row held after an
        // earlier load.
        auto* time = new QTableWidgetItem(displayDateTime(file.made));
        time->setToolTip(QFileInfo(file.path).fileName());
        sicherungen->setItem(row, 0, time);
        auto* articles =
            new QTableWidgetItem(count < 0 ? tr("nicht lesbar") : QString::number(count));
        articles->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sicherungen->setItem(row, 1, articles);
    }
    sicherungen->resizeColumnToContents(0);
    // The first row is the newest backup. It is preselected so Enter or the button works at once;
    // with no backups, the button is disabled.
    if (!backups_.isEmpty()) {
        sicherungen->selectRow(0);
    }
    btn_wiederherstellen->setEnabled(!backups_.isEmpty());
}

void BackupRestoreDialog::btn_wiederherstellenClick() {
    guarded(bench_.dialogs, this, [this] { restore(); });
}

void BackupRestoreDialog::restore() {
    const int row = sicherungen->currentRow();
    // currentRow can still be set while the selection is empty, so both conditions are checked
    // before backups_ is indexed.
    if (row < 0 || row >= int(backups_.size()) || sicherungen->selectedItems().isEmpty()) {
        bench_.dialogs.inform(this, tr("Sicherung wiederherstellen"),
                              tr("Bitte wählen Sie eine Sicherung."));
        return;
    }
    const BackupFile chosen = backups_.at(row);
    // A count of -1 marks a backup that could not be read when the list was loaded.
    if (counts_.at(row) < 0) {
        bench_.dialogs.inform(
            this, tr("Sicherung wiederherstellen"),
            tr("Die Sicherung vom %1 kann nicht gelesen werden.").arg(displayDateTime(chosen.made)),
            MessageIcon::Warning);
        return;
    }
    const QString question =
        QStringList{
            tr("Den Stand vom %1 (%n Artikel) wiederherstellen?", nullptr, int(counts_.at(row)))
                .arg(displayDateTime(chosen.made)),
            QString(),
            tr("Alle Artikel werden durch die der Sicherung ersetzt. Der "
               "jetzige Stand wird vorher selbst gesichert.")}
            .join(u'\n');
    // No is the default button, so a hasty Enter cancels; any answer other than Yes, including
    // closing the box, ends here.
    if (bench_.dialogs.message(this, tr("Frage"), question, MessageIcon::Question,
                               MessageButton::Yes | MessageButton::No,
                               MessageButton::No) != MessageButton::Yes) {
        return;
    }
    // Without the backup of the current state the restore does not go on: the error says why.
    const QString current = bench_.backups.beforeRestore();
    // Hidden first: the article shown may not exist in the backup, or be another one there.
    bench_.view.ShowView(MainView::ViewNone);
    // The restore starts only after beforeRestore has returned the path of the current state's
    // backup.
    bench_.catalog.restore(chosen.path);
    bench_.backups.prune();
    // The list is reread so that the backup just made by beforeRestore shows up, and so that
    // pruned files drop out.
    loadList();
    bench_.dialogs.inform(
        this, tr("Sicherung wiederherstellen"),
        QStringList{
            tr("Der Stand vom %1 wurde wiederhergestellt.").arg(displayDateTime(chosen.made)),
            tr("Der vorige Stand liegt in „%1“.").arg(QFileInfo(current).fileName())}
            .join(u'\n'));
}
