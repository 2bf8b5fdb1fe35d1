#include "core/catalog/low_stock.h"

#include "core/store/database.h"

QSet<qint32> belowMinimumIds(const Database& db) {
    QSet<qint32> ids;
    // A NULL stock or minimum makes the comparison NULL: such articles are not counted.
    db.forEachRow(QStringLiteral("SELECT id FROM artikel WHERE bestand < minimum"), {},
                  [&ids](const RowView& row) { ids.insert(qint32(row.integer(0))); });
    return ids;
}
