/*
 * Adds two commands to the file menu. One picks a parts-list file and opens it in the project
 * window. The other shows the list of stored projects, reloaded on every show. Both go through
 * bench.windows to get their tool window, and the list's open callback uses the same projectWindow
 * helper as the file command, so both paths lead to the window that bench.windows keeps for
 * ProjectWindow.
 */
#include "gui/projects/project_commands.h"

#include "gui/kit/command_registry.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/main_view.h"
#include "gui/kit/tool_windows.h"
#include "gui/kit/workbench.h"
#include "gui/projects/project_list.h"
#include "gui/projects/project_window.h"

#include <QCoreApplication>

namespace {

// The factory passed here builds the window with the main widget as parent; bench.windows decides
// when it is called.
ProjectWindow& projectWindow(Workbench& bench) {
    return bench.windows.window<ProjectWindow>(
        [&bench] { return new ProjectWindow(bench, bench.view.mainWidget()); });
}

void openPartsList(Workbench& bench) {
    const std::optional<QString> path = bench.dialogs.openFileName(
        bench.view.mainWidget(),
        QCoreApplication::translate("ProjectCommands", "Stückliste öffnen"), QString(),
        QCoreApplication::translate("ProjectCommands",
                                    "Stücklisten (*.kicad_sch *.csv *.txt);;Alle Dateien (*)"));
    // When the file box is cancelled, no window is requested or shown.
    if (!path) {
        return;
    }
    ProjectWindow& window = projectWindow(bench);
    window.openPartsList(*path);
    showToolWindow(&window);
}

void showProjects(Workbench& bench) {
    // The callback given to the list opens the chosen project id in the project window and shows
    // it, as opening a file does.
    ProjectList& list = bench.windows.window<ProjectList>([&bench] {
        return new ProjectList(
            bench,
            [&bench](qint64 id) {
                ProjectWindow& window = projectWindow(bench);
                window.openProject(id);
                showToolWindow(&window);
            },
            bench.view.mainWidget());
    });
    // Reloaded each time the command runs, so the list shows what is stored now even if the window
    // was already open.
    list.reload();
    showToolWindow(&list);
}

} // namespace

void registerProjectCommands(Workbench& bench, CommandRegistry& commands) {
    // Places 30 and 40 set these entries' order within the file menu.
    commands.add({.id = QStringLiteral("projects.openPartsList"),
                  .where = CommandRegistry::kFileMenu,
                  .place = 30,
                  .text = QCoreApplication::translate("ProjectCommands", "&Stückliste öffnen…"),
                  .objectName = QStringLiteral("actionStuecklisteOeffnen"),
                  .handler = [&bench] {
                      openPartsList(bench);
                  }});
    commands.add({.id = QStringLiteral("projects.list"),
                  .where = CommandRegistry::kFileMenu,
                  .place = 40,
                  .text = QCoreApplication::translate("ProjectCommands", "&Projekte"),
                  .objectName = QStringLiteral("actionProjekte"),
                  .handler = [&bench] {
                      showProjects(bench);
                  }});
}
