/*
 * For each unfinished import the database lists, this asks the user in a Yes/No box whether to
 * remove its rows. "Nein" (or closing the box) marks the import as kept through
 * keepUnfinishedImport. "Ja" undoes the import's journal entry and warns with the undo's report
 * when the undo was not complete. One Catalog::Hold spans all the questions.
 */
#include "gui/import/unfinished_import.h"

#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/catalog/undo.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QCoreApplication>
#include <QFileInfo>

void offerToRemoveUnfinishedImports(Workbench& bench) {
    // The windows show the outcome once, after the last question.
    const Catalog::Hold hold(bench.catalog);
    for (const UnfinishedImport& import : unfinishedImports(bench.database)) {
        const QString text =
            QCoreApplication::translate(
                "UnfinishedImport",
                "Der Import aus „%1“ wurde nicht zu Ende geführt: das Programm wurde "
                "währenddessen beendet. %n Artikel dieses Imports stehen in der "
                "Datenbank.\n\nSollen sie wieder entfernt werden? Wenn Sie die Datei "
                "danach erneut importieren, ist jede Zeile genau einmal da. Mit „Nein“ "
                "bleiben sie, und diese Frage kommt nicht wieder.",
                nullptr, int(import.rows))
                .arg(QFileInfo(import.fileName).fileName());
        const MessageButton answer = bench.dialogs.message(
            bench.view.mainWidget(),
            QCoreApplication::translate("UnfinishedImport", "Unvollständiger Import"), text,
            MessageIcon::Question, MessageButton::Yes | MessageButton::No, MessageButton::Yes);
        // Any answer other than Yes counts as "Nein", although Yes is the default button.
        if (answer != MessageButton::Yes) {
            bench.catalog.keepUnfinishedImport(import.entry);
            continue;
        }
        const UndoResult result = bench.catalog.undo(import.entry);
        // After a partial undo the report is shown and the loop goes on with the next import.
        if (!result.complete) {
            bench.dialogs.inform(
                bench.view.mainWidget(),
                QCoreApplication::translate("UnfinishedImport", "Unvollständiger Import"),
                result.report, MessageIcon::Warning);
        }
    }
}
