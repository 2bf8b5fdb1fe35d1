// The fields of the articles that a delivery's part numbers are matched against: the three
// order numbers, the name, and what the goods-in box shows (Lagerort, Bestand). The receiving
// room matches in one pass over the numbers alone and then reads the rows it found.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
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
// The articles with these ids, in id order.
std::vector<PartRow> readPartRowsOf(const Database& db, const QList<qint32>& ids);

// The texts of an article that part numbers are matched against, as UTF-8 (empty for NULL):
// the name, then the three order numbers. Valid during the call only.
using PartTexts = std::array<QByteArrayView, 4>;
// Hands every article's id and texts to onRow, without making a string of any of them.
void forEachPartTexts(const Database& db,
                      const std::function<void(qint32 id, const PartTexts& texts)>& onRow);
// The articles for which condition (a constant text with ? for the values) holds, by name.
std::vector<PartRow> readPartRowsWhere(const Database& db, const QString& condition,
                                       const QVariantList& values);
// One article; nothing when there is none with that id.
std::optional<PartRow> readPartRow(const Database& db, qint32 id);
