#include "gui/editing/deletion.h"

#include "core/catalog/deletion.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

void DeleteSelection(Workbench& bench) {
    const MessageButton answer = bench.dialogs.message(
        bench.view.mainWidget(), QStringLiteral("Frage"),
        QStringLiteral("Die ausgewählten Artikel wirklich löschen?"), MessageIcon::Question,
        MessageButton::Yes | MessageButton::No, MessageButton::No);
    if (answer == MessageButton::Yes) {
        deleteCovered(bench.database, bench.view.selection());
    }
    bench.view.RefreshTree();
}
