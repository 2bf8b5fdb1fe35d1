/*
 * Reads articles from the artikel table, either as whole PartRow values or as borrowed UTF-8
 * texts. Every PartRow reader shares one column list and one row mapper, partRow(), and differs
 * only in its WHERE and ORDER BY tail.
 */
#include "core/catalog/part_rows.h"

#include "core/store/database.h"

namespace {

// The column order (id, name, lagerort, bestand, three order numbers) is the index order partRow()
// reads, so changing one means changing the other.
const QString kPartRowColumns = QStringLiteral(
    "SELECT id, name, lagerort, bestand, bestellnummer0, bestellnummer1, bestellnummer2 "
    "FROM artikel");

PartRow partRow(const RowView& row) {
    return {qint32(row.integer(0)),
            row.text(1),
            row.text(2),
            row.integer(3),
            {row.text(4), row.text(5), row.text(6)}};
}

} // namespace

std::vector<PartRow> readPartRows(const Database& db) {
    std::vector<PartRow> rows;
    db.forEachRow(kPartRowColumns + QStringLiteral(" ORDER BY id"), {},
                  [&rows](const RowView& row) { rows.push_back(partRow(row)); });
    return rows;
}

std::vector<PartRow> readPartRowsOf(const Database& db, const QList<qint32>& ids) {
    // An empty id list returns nothing without querying.
    if (ids.isEmpty()) {
        return {};
    }
    std::vector<PartRow> rows;
    db.forEachRow(
        kPartRowColumns +
            QStringLiteral(" WHERE %1 ORDER BY id").arg(db.inIdList(QLatin1StringView("id"))),
        {idListValue(ids)}, [&rows](const RowView& row) { rows.push_back(partRow(row)); });
    return rows;
}

void forEachPartTexts(const Database& db,
                      const std::function<void(qint32 id, const PartTexts& texts)>& onRow) {
    // There is one scratch buffer per text column, reused on every row, so the views handed to
    // onRow are good only until the next row.
    std::array<QByteArray, 4> scratch;
    db.forEachRow(
        QStringLiteral(
            "SELECT id, name, bestellnummer0, bestellnummer1, bestellnummer2 FROM artikel"),
        {}, [&](const RowView& row) {
            const PartTexts texts{row.utf8(1, scratch[0]), row.utf8(2, scratch[1]),
                                  row.utf8(3, scratch[2]), row.utf8(4, scratch[3])};
            onRow(qint32(row.integer(0)), texts);
        });
}

std::vector<PartRow> readPartRowsWhere(const Database& db, const QString& condition,
                                       const QVariantList& values) {
    std::vector<PartRow> rows;
    // The condition becomes part of the statement text, and only values are bound. Equal names
    // keep id order.
    db.forEachRow(kPartRowColumns + QStringLiteral(" WHERE %1 ORDER BY name, id").arg(condition),
                  values, [&rows](const RowView& row) { rows.push_back(partRow(row)); });
    return rows;
}

std::optional<PartRow> readPartRow(const Database& db, qint32 id) {
    std::optional<PartRow> found;
    // With no matching row, found stays empty.
    db.forEachRow(kPartRowColumns + QStringLiteral(" WHERE id = ?"), {id},
                  [&found](const RowView& row) { found = partRow(row); });
    return found;
}
