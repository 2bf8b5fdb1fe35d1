#include "gui/frame/program.h"

#include "core/store/database.h"
#include "gui/backup/backup_commands.h"
#include "gui/editing/article_editor.h"
#include "gui/editing/bulk_editor.h"
#include "gui/frame/main_window.h"
#include "gui/history/history_commands.h"
#include "gui/import/csv_import_dialog.h"
#include "gui/import/unfinished_import.h"
#include "gui/kicad/kicad_library_commands.h"
#include "gui/kit/guard.h"
#include "gui/labels/label_commands.h"
#include "gui/lists/order_commands.h"
#include "gui/lists/search_dialog.h"
#include "gui/projects/project_commands.h"
#include "gui/receiving/receiving_commands.h"
#include "gui/settings/settings_dialog.h"
#include "gui/stocktake/stocktake_commands.h"

Program::Program(const QString& programFolder, Dialogs& dialogs) : dialogs_(dialogs) {
    // The order matters: the main window opens the connection, the settings dialog then loads
    // the settings, and the other dialogs may read both.
    main_ = std::make_unique<TForm1>(programFolder, dialogs);
    Workbench& bench = main_->workbench();
    settings_ = new TForm2(bench);
    editor_ = new TForm3(bench);
    search_ = new TForm4(bench);
    bulk_ = new TForm5(bench);
    import_ = new TForm6(bench);
    // Each room brings its commands; the main window builds its menus from them.
    CommandRegistry& commands = main_->commands();
    registerProjectCommands(bench, commands);
    registerReceivingCommands(bench, commands);
    registerHistoryCommands(bench, commands);
    registerBackupCommands(bench, commands);
    registerStocktakeCommands(bench, commands);
    registerOrderCommands(bench, commands);
    registerLabelCommands(bench, commands);
    registerKicadCommands(bench, commands);
    main_->setWindows(settings_, editor_, search_, bulk_, import_);
}

Program::~Program() = default;

void Program::start() {
    guarded(dialogs_, main_.get(), [this] { main_->FormShow(); });
    main_->show();
    // With the window up, so that the question has the program behind it.
    if (main_->database().isOpen()) {
        guarded(dialogs_, main_.get(),
                [this] { offerToRemoveUnfinishedImports(main_->workbench()); });
    }
}
