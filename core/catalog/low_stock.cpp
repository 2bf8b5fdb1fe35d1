#include "core/catalog/low_stock.h"

#include "core/store/database.h"

int belowMinimumCount(const Database& db) {
    int count = 0;
    // A NULL stock or minimum makes the comparison NULL: such articles are not counted.
    db.forEachRow(QStringLiteral("SELECT count(*) FROM artikel WHERE bestand < minimum"), {},
                  [&count](const RowView& row) { count = int(row.integer(0)); });
    return count;
}
