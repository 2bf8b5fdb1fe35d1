// The rows that a node of the tree's selection covers: an article leaf its one article, a group
// node every article whose path begins with the group's path. Used by the bulk field editor and
// by deletion; GroupTree::selection() turns the tree's selection into these.
#pragma once

#include "core/catalog/group_path.h"

#include <QList>
#include <QStringList>

#include <optional>

class Database;

struct CoveredNode {
    std::optional<qint32> articleId; // set for an article leaf
    QStringList path;                // a group node's texts from level 0 to its own level
};

// "ID = ?" for a leaf, the group's PathCondition at its own level for a group node.
Condition coverCondition(const CoveredNode& node);

// What names the node for the user: an article leaf's name as stored (its text in the tree when
// the row is gone), a group's path joined with "/".
QString nodeName(const Database& db, const CoveredNode& node);

// The ids the nodes cover, each once, in the order first met: a group and one of its own
// articles count that article once.
QList<qint32> coveredIds(const Database& db, const QList<CoveredNode>& nodes);
