// What a group's stock is worth: each article's Bestand times its price for 1 at the cheapest
// supplier that has one (the rule the project's costs follow), summed per currency, and how many
// articles in stock have no price. The main window shows it under a group's list.
#pragma once

#include "core/text/money.h"

#include <QString>
#include <QStringList>

class Database;

struct StockValue {
    MoneySums sums;
    qint64 withoutPrice = 0; // articles with stock above 0 and no price at any supplier
};

// The articles whose path begins with the group's path (as groupList() lists them), read in one
// statement, and their breaks in one more; articles without stock (0, negative or empty) add
// nothing. rates decide which supplier is the cheapest where their currencies differ.
StockValue groupStockValue(const Database& db, const QStringList& path, const CurrencyRates& rates);

// "Lagerwert: 1.234,56 EUR", one sum where rates convert every currency (oneSumText()), per
// currency otherwise, with " · ohne Preis: N Artikel" when some have none.
QString stockValueText(const StockValue& value, const CurrencyRates& rates);
