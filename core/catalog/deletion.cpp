#include "core/catalog/deletion.h"

#include "core/store/database.h"
#include "core/store/transaction.h"

void deleteCovered(const Database& db, const QList<CoveredNode>& nodes) {
    for (const CoveredNode& node : nodes) {
        const Condition condition = coverCondition(node);
        db.execute(QStringLiteral("DELETE FROM artikel WHERE %1").arg(condition.sql),
                   condition.values);
    }
}

int deleteArticlesById(const Database& db, const std::vector<qint64>& ids) {
    if (ids.empty()) {
        return 0;
    }
    Transaction transaction(db);
    PreparedStatement statement = db.prepare(QStringLiteral("DELETE FROM artikel WHERE id = ?"));
    int deleted = 0;
    for (const qint64 id : ids) {
        deleted += statement.execute({id});
    }
    transaction.commit();
    return deleted;
}
