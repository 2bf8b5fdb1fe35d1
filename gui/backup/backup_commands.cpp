#include "gui/backup/backup_commands.h"

#include "gui/backup/backup_restore_dialog.h"
#include "gui/kit/command_registry.h"
#include "gui/kit/workbench.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

void registerBackupCommands(Workbench& bench, CommandRegistry& commands) {
    // Made once, at the first use; not a tool window: it shares no keys with the main window, so
    // that no Strg+Z undoes anything while a restore is chosen.
    auto dialog = std::make_shared<QPointer<BackupRestoreDialog>>();
    commands.add(
        {.id = QStringLiteral("backup.restore"),
         .where = CommandRegistry::kFileMenu,
         .place = 70,
         .text = QCoreApplication::translate("BackupCommands", "&Sicherung wiederherstellen…"),
         .objectName = QStringLiteral("actionSicherungWiederherstellen"),
         .handler = [&bench, dialog] {
             if (*dialog == nullptr) {
                 *dialog = new BackupRestoreDialog(bench);
             }
             (*dialog)->startRestoring();
         }});
}
