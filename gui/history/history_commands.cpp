/*
 * Registers three commands: one shows the whole journal in the history window, one shows only the
 * workbench's current article, and one undoes this workstation's newest change. Both window
 * commands reach the history window through historyWindow, which asks the workbench's window list
 * for it and passes along a factory for a new one. The undo command takes its menu text from
 * undoActionText. It runs UndoLastChange under a catalog hold, then renews the action's text and
 * reports success in the status line.
 */
#include "gui/history/history_commands.h"

#include "core/catalog/article.h"
#include "core/catalog/catalog.h"
#include "gui/history/history_window.h"
#include "gui/history/undo_command.h"
#include "gui/kit/command_registry.h"
#include "gui/kit/main_view.h"
#include "gui/kit/tool_windows.h"
#include "gui/kit/workbench.h"

#include <QAction>
#include <QCoreApplication>
#include <QScopedValueRollback>

#include <memory>

namespace {

// The factory lambda builds a HistoryWindow parented to the main widget. It is handed to the
// window list and not called here.
HistoryWindow& historyWindow(Workbench& bench) {
    return bench.windows.window<HistoryWindow>(
        [&bench] { return new HistoryWindow(bench, bench.view.mainWidget()); });
}

} // namespace

void registerHistoryCommands(Workbench& bench, CommandRegistry& commands) {
    commands.add({.id = QStringLiteral("history.show"),
                  .where = CommandRegistry::kFileMenu,
                  .place = 60,
                  .text = QCoreApplication::translate("HistoryCommands", "&Verlauf"),
                  .objectName = QStringLiteral("actionVerlauf"),
                  .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_H)},
                  .windowKey = true,
                  .handler = [&bench] {
                      HistoryWindow& window = historyWindow(bench);
                      window.showAll();
                      showToolWindow(&window);
                  }});
    commands.add({.id = QStringLiteral("history.article"), .handler = [&bench] {
                      HistoryWindow& window = historyWindow(bench);
                      window.showArticle(bench.currentArticle.id, bench.currentArticle.name);
                      showToolWindow(&window);
                  }});
    // While an undo runs (its message boxes included), a further Strg+Z does nothing.
    auto undoing = std::make_shared<bool>(false);
    // The flag is held in a shared_ptr that the handler captures by value, so it lives as long as
    // the handler, long after this function returns.
    commands.add(
        {.id = QStringLiteral("history.undo"),
         .where = CommandRegistry::kEditMenu,
         .place = 10,
         .text = QCoreApplication::translate("HistoryCommands", "Rückgängig"),
         .objectName = QStringLiteral("actionRueckgaengig"),
         .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Z)},
         .windowKey = true,
         .currentText = [&bench] { return undoActionText(bench.database); },
         .handler =
             [&bench, &commands, undoing] {
                 if (*undoing) {
                     return;
                 }
                 // The rollback sets the flag for the rest of the handler and restores false on
                 // every exit, including an exception from UndoLastChange.
                 const QScopedValueRollback rollback(*undoing, true);
                 // The text is taken before the undo because afterwards undoActionText names the
                 // next step, while the status line must name the step just undone.
                 const QString text = undoActionText(bench.database);
                 bool changed = false;
                 {
                     // The undo's report comes before the windows show its outcome.
                     const Catalog::Hold hold(bench.catalog);
                     changed = UndoLastChange(bench);
                 }
                 // The lookup is checked for null. After the undo the text names the next step, or
                 // plain Rückgängig when none is left.
                 if (QAction* action = commands.action(QStringLiteral("history.undo"))) {
                     action->setText(undoActionText(bench.database));
                 }
                 // A refusal, a No to the namesake question or a shortage returns false and leaves
                 // the status line as it was.
                 if (changed) {
                     bench.view.showStatus(
                         QCoreApplication::translate("HistoryCommands", "Erledigt – %1").arg(text));
                 }
             }});
}
