#include "core/catalog/group_path.h"

#include "core/store/article_columns.h"
#include "core/store/database.h"

Condition PathCondition(const QStringList& path) {
    Condition condition;
    QStringList terms;
    for (qsizetype level = path.size() - 1; level >= 0; --level) {
        terms << QStringLiteral("%1 = ?").arg(QLatin1StringView(kGroupColumns[level]));
        condition.values << textValue(path.at(level));
    }
    condition.sql = terms.join(QStringLiteral(" AND "));
    return condition;
}

int FixMissingTerminators(Database& db) {
    // One pass over the table for all levels: the conditions on gruppe1 … gruppe5 cannot use the
    // group index, so a statement per level would read the whole table six times.
    QStringList assignments;
    QStringList missing;
    QVariantList values;
    const QVariant terminator = textValue(QString::fromUtf16(kTerminator));
    for (int level = 0; level < kGroupLevels; ++level) {
        const QLatin1StringView column(kGroupColumns[level]);
        assignments << QStringLiteral("%1 = coalesce(%1, ?)").arg(column);
        missing << QStringLiteral("%1 IS NULL").arg(column);
        values << terminator;
    }
    return db.execute(
        QStringLiteral("UPDATE artikel SET %1 WHERE %2")
            .arg(assignments.join(QStringLiteral(", ")), missing.join(QStringLiteral(" OR "))),
        values);
}
