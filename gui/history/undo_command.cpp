#include "gui/history/undo_command.h"

#include "core/catalog/catalog.h"
#include "core/catalog/undo.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QStringList>

namespace {

const QString kCaption = QStringLiteral("Rückgängig");

} // namespace

QString undoActionText(const Database& db) {
    if (const std::optional<UndoStep> step = nextUndo(db); step && step->refusal.isEmpty()) {
        return kCaption + QStringLiteral(": ") + step->description;
    }
    return kCaption;
}

bool UndoLastChange(Workbench& bench) {
    QWidget* owner = bench.view.mainWidget();
    const std::optional<UndoStep> step = nextUndo(bench.database);
    if (!step) {
        bench.dialogs.inform(owner, kCaption,
                             QStringLiteral("Es gibt keine Änderung dieses Arbeitsplatzes, die "
                                            "rückgängig gemacht werden kann."));
        return false;
    }
    if (!step->refusal.isEmpty()) {
        bench.dialogs.inform(owner, kCaption,
                             QStringLiteral("Rückgängig: ") + step->description + u'\n' +
                                 step->refusal,
                             MessageIcon::Warning);
        return false;
    }
    if (const QList<Namesake> namesakes = namesakesOfDeletion(bench.database, step->head);
        !namesakes.isEmpty()) {
        QStringList lines{QStringLiteral("Rückgängig: ") + step->description,
                          QStringLiteral("In derselben Gruppe gibt es inzwischen einen Artikel "
                                         "gleichen Namens:")};
        for (const Namesake& namesake : namesakes) {
            lines << QStringLiteral("%1 (ID %2)").arg(namesake.name).arg(namesake.namesakeId);
        }
        lines << QStringLiteral("Trotzdem wiederherstellen?");
        if (bench.dialogs.message(owner, kCaption, lines.join(u'\n'), MessageIcon::Question,
                                  MessageButton::Yes | MessageButton::No,
                                  MessageButton::No) != MessageButton::Yes) {
            return false;
        }
    }
    const UndoResult result = bench.catalog.undo(step->head);
    if (result.shortage) {
        bench.dialogs.inform(owner, QStringLiteral("Vorgang abgebrochen"),
                             result.report.isEmpty()
                                 ? QStringLiteral("Nicht genügend Bauteile vorhanden!")
                                 : QStringLiteral("Nicht genügend Bauteile vorhanden!\n") +
                                       result.report,
                             MessageIcon::Warning);
        return false;
    }
    if (!result.report.isEmpty()) {
        bench.dialogs.inform(owner, kCaption,
                             QStringLiteral("Rückgängig: ") + step->description + u'\n' +
                                 result.report,
                             result.complete ? MessageIcon::Information : MessageIcon::Warning);
    }
    return true;
}
