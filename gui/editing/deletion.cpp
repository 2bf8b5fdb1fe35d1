#include "gui/editing/deletion.h"

#include "core/catalog/catalog.h"
#include "core/catalog/covered_rows.h"
#include "gui/kit/automatic_backup.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QCoreApplication>

namespace {

// "1 Artikel", "14 Artikeln": the count after "mit".
QString withArticles(qsizetype count) {
    return count == 1 ? QCoreApplication::translate("Deletion", "mit 1 Artikel")
                      : QCoreApplication::translate("Deletion", "mit %1 Artikeln").arg(count);
}

// The question names what goes, as the database holds it now; the details panel may show
// another article than the tree's selection.
QString question(const Database& db, const QList<CoveredNode>& nodes) {
    if (nodes.isEmpty()) {
        return QCoreApplication::translate("Deletion",
                                           "Die ausgewählten Artikel wirklich löschen?");
    }
    if (nodes.size() == 1 && nodes.front().articleId) {
        return QCoreApplication::translate("Deletion", "Den Artikel „%1“ wirklich löschen?")
            .arg(nodeName(db, nodes.front()));
    }
    const QString articles = withArticles(coveredIds(db, nodes).size());
    if (nodes.size() == 1) {
        return QCoreApplication::translate("Deletion", "Die Gruppe „%1“ %2 wirklich löschen?")
            .arg(nodeName(db, nodes.front()), articles);
    }
    return QCoreApplication::translate("Deletion",
                                       "Die %1 ausgewählten Einträge %2 wirklich löschen?")
        .arg(nodes.size())
        .arg(articles);
}

} // namespace

void DeleteSelection(Workbench& bench) {
    const QList<CoveredNode> nodes = bench.view.selection();
    const MessageButton answer = bench.dialogs.message(
        bench.view.mainWidget(), QCoreApplication::translate("Deletion", "Frage"),
        question(bench.database, nodes), MessageIcon::Question,
        MessageButton::Yes | MessageButton::No, MessageButton::No);
    if (answer == MessageButton::Yes) {
        bench.backups.beforeDeleting(nodes);
        bench.catalog.deleteCovered(nodes);
    } else {
        // The question counted what is stored now; the windows show it too.
        bench.catalog.refreshAll();
    }
}
