// The label commands: "Etikett drucken…" for articles (the shown one, those the tree's selection
// covers, the grid's selected rows) and "Lagerort-Etikett drucken…" for a storage place. Each
// opens the label dialog, which stays open beside the main window until closed.
#pragma once

#include <QList>
#include <QString>

class LabelDialog;
struct Workbench;

// The dialog for the articles with these ids, in this order; ids of articles that no longer
// exist are left out. With none left, a box says so and no dialog opens (nullptr).
LabelDialog* printArticleLabels(Workbench& bench, const QList<qint32>& ids);
// The dialog for the label of one storage place; an empty place gives a box instead.
LabelDialog* printPlaceLabel(Workbench& bench, const QString& place);
