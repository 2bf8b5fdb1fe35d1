// Deleting every article the tree's selection covers, after the user confirmed it. Started from
// the tool bar, the tree's context menu and Delete key, and the details panel.
#pragma once

#include "core/catalog/covered_rows.h"

class Database;
class TForm1;

// One delete per node, in the given order. A group and one of its own articles together are no
// error: the second delete simply finds nothing.
void deleteCovered(const Database& db, const QList<CoveredNode>& nodes);

// Asks, deletes what the selection covers when the answer is Yes, and rebuilds the tree
// whatever the answer (not after a failed delete).
void DeleteSelection(TForm1& main);
