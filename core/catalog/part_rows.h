// The fields of the articles that a delivery's part numbers are matched against: the three
// order numbers, the name, and what the goods-in box shows (Lagerort, Bestand). Read in one pass
// for the receiving room, which builds its look-up from them.
#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

class Database;

struct PartRow {
    qint32 id = 0;
    QString name;
    QString lagerort;
    qint64 bestand = 0; // NULL as 0
    std::array<QString, 3> orderNumbers;
};

// Every article, in id order.
std::vector<PartRow> readPartRows(const Database& db);
// The articles for which condition (a constant text with ? for the values) holds, by name.
std::vector<PartRow> readPartRowsWhere(const Database& db, const QString& condition,
                                       const QVariantList& values);
// One article; nothing when there is none with that id.
std::optional<PartRow> readPartRow(const Database& db, qint32 id);
