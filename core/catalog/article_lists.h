// The lists the result grid shows: a group's articles, the search over chosen columns and the
// order list. Each is a ListQuery that readList() runs; the tree, the search dialog and the
// order list command build them here.
#pragma once

#include "core/catalog/list_query.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class Database;
class PriceCache;
class SearchIndex;
struct ElectronicValue;

// The articles whose path begins with the group's path (level 0 … L).
ListQuery groupList(const QStringList& path);

// The fields the search can look in, in the order the search dialog offers them: the first two
// stand for several columns each (all six group levels, the three order numbers).
enum SearchField {
    SearchGroups,
    SearchOrderNumbers,
    SearchName,
    SearchDescription,
    SearchLocation,
    SearchPackage,
    kSearchFieldCount
};

// The articles whose chosen fields match the pattern, '*' standing for any run of characters
// ('%' and '_' keep their LIKE meaning) and letter case ignored. fields must not be empty. With
// values, a pattern that is a value (parseValue) also finds the articles whose name or
// description, where chosen, hold the same value written another way ("4k7" finds
// "Widerstand 4,7 kΩ"). With an index that is ready, it narrows the rows the terms are matched
// on (search_index.h); the rows are the same.
ListQuery searchList(const Database& db, const QString& pattern, const QList<int>& fields,
                     bool values = false, const SearchIndex* index = nullptr);

// The articles whose name or description (as chosen) hold the value, by id.
QList<qint32> articlesHoldingValue(const Database& db, const ElectronicValue& value, bool inName,
                                   bool inDescription);

// Every article whose stock lies below its minimum, with the three order numbers under the
// suppliers' names (supplierNames holds three) and the quantity to order. With onOrderTable
// (open_orders.h) also what is on order ("bestellt"), the quantity to order reduced by it (never
// below 0) and, for an article it covers, "durch Bestellung gedeckt". withPrices (the price
// tables are there, prices.h) adds per supplier the unit price of the break the quantity to order
// reaches, in the columns orderPriceColumn(0 … 2), as a text orderPriceOfText() reads. What is on
// order and the prices are read in one statement each for the whole list and put into the rows
// by the query's complete(); with cache the breaks of articles read before come from it.
ListQuery orderList(const QStringList& supplierNames, const QString& onOrderTable = QString(),
                    bool withPrices = false, PriceCache* cache = nullptr);
QString orderPriceColumn(int slot);
bool isOrderPriceColumn(const QString& name);
// A price column's value: the unit price in millionths and the currency; nothing for another text.
std::optional<std::pair<qint64, QString>> orderPriceOfText(const QString& text);
