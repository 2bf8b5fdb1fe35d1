/*
 * Names the journal's next undo step as a menu text and carries it out with the user's consent.
 * Both functions start from nextUndo. undoActionText only names the step, while UndoLastChange
 * checks, in this order, for no step, a refusal, and articles that now share a deleted article's
 * name. It then calls catalog.undo and reports a shortage or the result's report. Every message is
 * owned by the main widget, and only a catalog.undo without shortage returns true.
 */
#include "gui/history/undo_command.h"

#include "core/catalog/catalog.h"
#include "core/catalog/undo.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Translated on each call, so the text follows the language in effect.
QString caption() {
    return QCoreApplication::translate("UndoCommand", "Rückgängig");
}

// The heading of a report on the step: "Rückgängig: " and its description.
QString undoing(const UndoStep& step) {
    return QCoreApplication::translate("UndoCommand", "Rückgängig: %1").arg(step.description);
}

} // namespace

QString undoActionText(const Database& db) {
    // A step with a refusal gives plain "Rückgängig", as no step does. The refusal itself is shown
    // only when the command runs.
    if (const std::optional<UndoStep> step = nextUndo(db); step && step->refusal.isEmpty()) {
        return undoing(*step);
    }
    return caption();
}

bool UndoLastChange(Workbench& bench) {
    QWidget* owner = bench.view.mainWidget();
    const std::optional<UndoStep> step = nextUndo(bench.database);
    if (!step) {
        bench.dialogs.inform(owner, caption(),
                             QCoreApplication::translate(
                                 "UndoCommand", "Es gibt keine Änderung dieses Arbeitsplatzes, die "
                                                "rückgängig gemacht werden kann."));
        return false;
    }
    if (!step->refusal.isEmpty()) {
        // The refusal follows the step's heading on a line of its own.
        bench.dialogs.inform(owner, caption(), undoing(*step) + u'\n' + step->refusal,
                             MessageIcon::Warning);
        return false;
    }
    // A non-empty list means restoring the step's head would put a second article of that name
    // into the same group.
    if (const QList<Namesake> namesakes = namesakesOfDeletion(bench.database, step->head);
        !namesakes.isEmpty()) {
        QStringList lines{undoing(*step),
                          QCoreApplication::translate(
                              "UndoCommand", "In derselben Gruppe gibt es inzwischen einen Artikel "
                                             "gleichen Namens:")};
        for (const Namesake& namesake : namesakes) {
            lines << QCoreApplication::translate("UndoCommand", "%1 (ID %2)")
                         .arg(namesake.name)
                         .arg(namesake.namesakeId);
        }
        lines << QCoreApplication::translate("UndoCommand", "Trotzdem wiederherstellen?");
        // Any answer but Yes declines; No is the default button.
        if (bench.dialogs.message(owner, caption(), lines.join(u'\n'), MessageIcon::Question,
                                  MessageButton::Yes | MessageButton::No,
                                  MessageButton::No) != MessageButton::Yes) {
            return false;
        }
    }
    const UndoResult result = bench.catalog.undo(step->head);
    // A shortage counts as no change. The box says the run was stopped and adds the result's
    // report when there is one.
    if (result.shortage) {
        bench.dialogs.inform(
            owner, QCoreApplication::translate("UndoCommand", "Vorgang abgebrochen"),
            result.report.isEmpty()
                ? QCoreApplication::translate("UndoCommand", "Nicht genügend Bauteile vorhanden!")
                : QCoreApplication::translate("UndoCommand", "Nicht genügend Bauteile vorhanden!") +
                      u'\n' + result.report,
            MessageIcon::Warning);
        return false;
    }
    // The report is an information when result.complete is true and a warning otherwise. With an
    // empty report, only the caller's status line tells of the success.
    if (!result.report.isEmpty()) {
        bench.dialogs.inform(owner, caption(), undoing(*step) + u'\n' + result.report,
                             result.complete ? MessageIcon::Information : MessageIcon::Warning);
    }
    return true;
}
