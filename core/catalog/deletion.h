// Deleting the articles that nodes of the tree's selection cover. The deletion command of the
// editing windows calls it after the user confirmed.
#pragma once

#include "core/catalog/covered_rows.h"

#include <QtGlobal>

#include <optional>
#include <vector>

class Database;

// One delete per node, in the given order, in one transaction. A group and one of its own
// articles together are no error: the second delete simply finds nothing. Journaled as Deleted,
// one entry per row with the whole row.
void deleteCovered(Database& db, const QList<CoveredNode>& nodes);

// Deletes the rows with these ids in one transaction; an id without a row is no error. Returns
// the number of rows deleted, and their price breaks with them. The import removes its own rows
// this way when a line fails, and with them its journal entry withdrawnEntry, in the same
// transaction; no entry is written.
int deleteArticlesById(Database& db, const std::vector<qint64>& ids,
                       std::optional<qint64> withdrawnEntry = std::nullopt);
