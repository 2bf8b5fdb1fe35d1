#include "gui/editing/deletion.h"

#include "gui/kit/dialogs.h"
#include "gui/frame/main_window.h"
#include "core/store/database.h"
#include "gui/tree/group_tree.h"

void deleteCovered(const Database& db, const QList<CoveredNode>& nodes) {
    for (const CoveredNode& node : nodes) {
        const Condition condition = coverCondition(node);
        db.execute(QStringLiteral("DELETE FROM artikel WHERE %1").arg(condition.sql),
                   condition.values);
    }
}

void DeleteSelection(TForm1& main) {
    const MessageButton answer = main.dialogs().message(
        &main, QStringLiteral("Frage"),
        QStringLiteral("Die ausgewählten Artikel wirklich löschen?"), MessageIcon::Question,
        MessageButton::Yes | MessageButton::No, MessageButton::No);
    if (answer == MessageButton::Yes) {
        deleteCovered(main.database(), main.tree().selection());
    }
    main.tree().RefreshTree();
}
