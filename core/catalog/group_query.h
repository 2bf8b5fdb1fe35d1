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
// returns them: the distinct values of gruppe<L+1> other than NULL and "-" in the rows whose
// first L+1 values equal the path as the database compares them (letter case ignored, as
// PathCondition selects the group's rows everywhere else).
QStringList subgroupNames(const Database& db, const QStringList& path);

// The articles filed directly in the group (their next level is "-"), sorted by name.
QList<LeafRow> leafRows(const Database& db, const QStringList& path);
