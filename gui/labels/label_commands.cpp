/*
 * Builds the label dialog for articles or for one storage place, and registers the three commands
 * that reach it. Each entry point first gathers LabelContent. When there is nothing to label, it
 * shows an information box and returns nullptr; otherwise openDialog shows a new non-modal
 * LabelDialog over the main window and returns it. The handlers capture the Workbench by reference
 * and read the selection or the current article only when they run.
 */
#include "gui/labels/label_commands.h"

#include "core/catalog/article.h"
#include "core/catalog/article_record.h"
#include "gui/kit/command_registry.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"
#include "gui/labels/label_dialog.h"

#include <QCoreApplication>

namespace {

LabelDialog* openDialog(Workbench& bench, const QList<LabelContent>& labels) {
    // A new dialog is made on every call. Because it deletes itself on close, the returned pointer
    // stays valid only while it is open.
    auto* dialog = new LabelDialog(bench, labels, bench.view.mainWidget());
    // show() rather than exec(), so the dialog stays open beside the main window and this function
    // returns at once.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

} // namespace

LabelDialog* printArticleLabels(Workbench& bench, const QList<qint32>& ids) {
    QList<LabelContent> labels;
    for (const qint32 id : ids) {
        // Ids whose article cannot be loaded are skipped without a message; the rest keep the
        // order of ids.
        if (const std::optional<TArtikel> article = loadArticle(bench.database, id)) {
            labels << articleLabel(*article);
        }
    }
    if (labels.isEmpty()) {
        bench.dialogs.inform(
            bench.view.mainWidget(),
            QCoreApplication::translate("LabelCommands", "Etikett drucken"),
            QCoreApplication::translate("LabelCommands", "Es ist kein Artikel ausgewählt."));
        return nullptr;
    }
    return openDialog(bench, labels);
}

LabelDialog* printPlaceLabel(Workbench& bench, const QString& place) {
    // A place made only of spaces counts as none, but a non-blank place is passed on untrimmed.
    if (place.trimmed().isEmpty()) {
        bench.dialogs.inform(
            bench.view.mainWidget(),
            QCoreApplication::translate("LabelCommands", "Lagerort-Etikett drucken"),
            QCoreApplication::translate("LabelCommands", "Der Artikel hat keinen Lagerort."));
        return nullptr;
    }
    return openDialog(bench, {placeLabel(place)});
}

void registerLabelCommands(Workbench& bench, CommandRegistry& commands) {
    // Only this command gets a menu entry; the other two have just an id and a handler.
    commands.add({.id = QStringLiteral("labels.selection"),
                  .where = CommandRegistry::kTreeMenu,
                  .place = 100,
                  .text = QCoreApplication::translate("LabelCommands", "&Etikett drucken…"),
                  .objectName = QStringLiteral("actionKontextEtikett"),
                  .handler = [&bench] {
                      // The tree's selection is turned into article ids at the moment the command
                      // runs.
                      printArticleLabels(bench, coveredIds(bench.database, bench.view.selection()));
                  }});
    commands.add({.id = QStringLiteral("labels.article"), .handler = [&bench] {
                      printArticleLabels(bench, {bench.currentArticle.id});
                  }});
    commands.add({.id = QStringLiteral("labels.place"), .handler = [&bench] {
                      printPlaceLabel(bench, bench.currentArticle.lagerort);
                  }});
}
