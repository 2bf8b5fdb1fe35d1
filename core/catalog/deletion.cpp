#include "core/catalog/deletion.h"

#include "core/store/database.h"

void deleteCovered(const Database& db, const QList<CoveredNode>& nodes) {
    for (const CoveredNode& node : nodes) {
        const Condition condition = coverCondition(node);
        db.execute(QStringLiteral("DELETE FROM artikel WHERE %1").arg(condition.sql),
                   condition.values);
    }
}
