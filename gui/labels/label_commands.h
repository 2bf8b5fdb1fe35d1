// The label commands: "Etikett drucken…" for articles (the shown one, those the tree's selection
// covers, the grid's selected rows) and "Lagerort-Etikett drucken…" for a storage place. Each
// opens the label dialog, which stays open beside the main window until closed. The tree's
// context menu and the details panel's buttons reach them as registered commands.
#pragma once

#include <QList>
#include <QString>

class CommandRegistry;
class LabelDialog;
struct Workbench;

// The tree's "Etikett drucken…" (the articles the selection covers) and, without an entry of
// their own, the shown article's label and its Lagerort's label.
void registerLabelCommands(Workbench& bench, CommandRegistry& commands);

// The dialog for the articles with these ids, in this order; ids of articles that no longer
// exist are left out. With none left, a box says so and no dialog opens (nullptr).
LabelDialog* printArticleLabels(Workbench& bench, const QList<qint32>& ids);
// The dialog for the label of one storage place; an empty place gives a box instead.
LabelDialog* printPlaceLabel(Workbench& bench, const QString& place);
