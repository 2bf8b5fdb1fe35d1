// What a scanned or typed code does: "RW-A n" shows the article and selects its leaf in the tree,
// "RW-L text" lists the articles of that place, any other text shows the one article whose order
// number or name it is exactly, or the list when several are. Every outcome, "nothing found"
// included, is told in the status bar only, so that the next scan can follow at once.
#pragma once

#include <QString>

struct Workbench;

void takeCode(Workbench& bench, const QString& text);
