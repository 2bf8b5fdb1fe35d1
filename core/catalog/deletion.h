// Deleting the articles that nodes of the tree's selection cover. The deletion command of the
// editing windows calls it after the user confirmed.
#pragma once

#include "core/catalog/covered_rows.h"

class Database;

// One delete per node, in the given order. A group and one of its own articles together are no
// error: the second delete simply finds nothing.
void deleteCovered(const Database& db, const QList<CoveredNode>& nodes);
