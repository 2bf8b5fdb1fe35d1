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

void FixMissingTerminators(const Database& db) {
    for (int level = 0; level < kGroupLevels; ++level) {
        const QLatin1StringView column(kGroupColumns[level]);
        db.execute(QStringLiteral("UPDATE artikel SET %1 = ? WHERE %1 IS NULL").arg(column),
                   {textValue(QString::fromUtf16(kTerminator))});
    }
}
