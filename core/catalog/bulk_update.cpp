#include "core/catalog/bulk_update.h"

#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/integer_text.h"
#include "core/store/transaction.h"

#include <algorithm>

namespace {

constexpr qsizetype kIdsPerStatement = 500;

// The tree finds articles through their first level; without one they could never be seen again.
void refuseInvisiblePath(int item, const QString& value) {
    if (item == 0 && (value.isEmpty() || value == QString::fromUtf16(kTerminator))) {
        throw AppError(QStringLiteral("Gruppe 1 darf nicht leer sein: ohne sie erscheinen die "
                                      "Artikel nicht im Baum. Es wurde nichts geändert."));
    }
}

} // namespace

void setField(const Database& db, const QList<CoveredNode>& nodes, int item, const QString& value) {
    refuseInvisiblePath(item, value);
    const EditableField& field = EditableFields.at(std::size_t(item));
    const QVariant bound =
        field.integer ? QVariant(toInt32AtLeast(value, 0, QString::fromUtf16(field.caption)))
                      : textValue(value);
    for (const CoveredNode& node : nodes) {
        const Condition condition = coverCondition(node);
        db.execute(QStringLiteral("UPDATE artikel SET %1 = ? WHERE %2")
                       .arg(QLatin1StringView(field.column), condition.sql),
                   QVariantList{bound} + condition.values);
    }
}

void insertGroupLevel(const Database& db, const QList<CoveredNode>& nodes, int item,
                      const QString& value) {
    refuseInvisiblePath(item, value);
    Transaction transaction(db);
    const QList<qint32> ids = coveredIds(db, nodes);

    // gruppe<level> := value, gruppe<k+1> := old gruppe<k> for k from level to 4; the right-hand
    // sides of one UPDATE all read the old row.
    QStringList assignments;
    for (int k = kGroupLevels - 1; k > item; --k) {
        assignments << QStringLiteral("%1 = %2").arg(QLatin1StringView(kGroupColumns[k]),
                                                     QLatin1StringView(kGroupColumns[k - 1]));
    }
    assignments << QStringLiteral("%1 = ?").arg(QLatin1StringView(kGroupColumns[item]));

    const QString lastLevel = QString::fromLatin1(kGroupColumns[kGroupLevels - 1]);
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
        const QList<qint32> chunk = ids.mid(start, kIdsPerStatement);
        QStringList placeholders;
        placeholders.fill(QStringLiteral("?"), chunk.size());
        QVariantList idValues;
        for (const qint32 id : chunk) {
            idValues << id;
        }
        const QString inChunk = QStringLiteral("id IN (%1)").arg(placeholders.join(u','));
        const QueryResult full = db.select(
            QStringLiteral("SELECT count(*) FROM artikel WHERE %1 AND %2 IS NOT NULL AND %2 <> ?")
                .arg(inChunk, lastLevel),
            idValues + QVariantList{textValue(QString::fromUtf16(kTerminator))});
        if (full.rows.front().at(0).toInt() > 0) {
            throw AppError(QStringLiteral(
                "Die Gruppe kann nicht eingefügt werden: mindestens ein Artikel nutzt schon alle "
                "sechs Gruppenebenen, seine letzte Gruppe ginge verloren. Es wurde nichts "
                "geändert."));
        }
        db.execute(QStringLiteral("UPDATE artikel SET %1 WHERE %2")
                       .arg(assignments.join(QStringLiteral(", ")), inChunk),
                   QVariantList{textValue(value)} + idValues);
    }
    transaction.commit();
}
