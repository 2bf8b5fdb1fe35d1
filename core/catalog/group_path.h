// Group paths: the condition that selects the articles of one group, and the repair of missing
// terminators. Used by the tree, the editors, deletion and the import.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// A WHERE condition with the values it binds, in the order of its placeholders.
struct Condition {
    QString sql;
    QVariantList values;
};

// The rows whose group values at levels L, L−1, …, 0 equal path[L], …, path[0], where L is the
// last index of path (the node's own level). Terms run from level L down to 0, joined with AND.
Condition PathCondition(const QStringList& path);

// Sets gruppe0 … gruppe5 to "-" wherever they are NULL; gruppe6 is left alone. Returns the number
// of rows changed.
int FixMissingTerminators(Database& db);
