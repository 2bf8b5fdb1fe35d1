// The statements behind the group tree, without widgets: the top groups, the subgroups of a
// group and the articles filed directly in it. The tree (tree/group_tree.h) builds its nodes
// from these; benchmarks and tests call them directly.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

struct LeafRow {
    qint32 id = 0;
    QString label; // "name (bestand)"; a NULL stock leaves the parentheses empty
};

// The distinct gruppe0 values other than "-", in the order the database returns them.
QStringList rootGroupNames(const Database& db);

// The subgroups of the group whose path (level 0 … L) is given, in the order the database
// returns them. A subgroup comes from a distinct combination of gruppe0 … gruppe<L+1> whose
// first L+1 values equal the path exactly (case-sensitive) and whose last value is neither NULL
// nor "-".
QStringList subgroupNames(const Database& db, const QStringList& path);

// The articles filed directly in the group (their next level is "-"), sorted by name.
QList<LeafRow> leafRows(const Database& db, const QStringList& path);
