// Going to an article from a list (the result grid, the history, a scanned code): its groups
// become the current article's group context, the tree opens its path and selects it, and the
// details panel shows it.
#pragma once

#include <QtGlobal>

struct Workbench;

// Runs inside the caller's guard.
void jumpToArticle(Workbench& bench, qint32 id);
