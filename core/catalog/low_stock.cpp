/*
 * Finds the articles whose stock lies below their minimum, either by scanning the whole table or
 * by rereading only the changed ids against an earlier set.
 */
#include "core/catalog/low_stock.h"

#include "core/store/database.h"

#include <QStringList>

QSet<qint32> belowMinimumIds(const Database& db) {
    QSet<qint32> ids;
    // A NULL stock or minimum makes the comparison NULL: such articles are not counted.
    db.forEachRow(QStringLiteral("SELECT id FROM artikel WHERE bestand < minimum"), {},
                  [&ids](const RowView& row) { ids.insert(qint32(row.integer(0))); });
    return ids;
}

// Example: before {1,2}, changed {2,3}: 2 and 3 are removed, then whichever of them now lies below
// its minimum is added back, while 1 stays without being read. An empty changed set returns before
// untouched.
QSet<qint32> belowMinimumAfter(const Database& db, QSet<qint32> before,
                               const QSet<qint32>& changed) {
    if (changed.isEmpty()) {
        return before;
    }
    for (const qint32 id : changed) {
        before.remove(id);
    }
    db.forEachRow(QStringLiteral("SELECT id FROM artikel WHERE %1 AND bestand < minimum")
                      .arg(db.inIdList(QLatin1StringView("id"))),
                  {idListValue(changed)},
                  [&before](const RowView& row) { before.insert(qint32(row.integer(0))); });
    return before;
}
