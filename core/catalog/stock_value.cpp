/*
 * Works out what a group's stock is worth. One query collects the ids and positive stock of the
 * group's articles. forEachSupplierPrices then streams their price breaks, which are buffered per
 * supplier slot until the article id changes. At that point addArticle prices the buffered article
 * at the cheapest supplier for a quantity of 1 and adds the result to the per-currency sums. The
 * grouping relies on each article's breaks arriving one after another.
 */
#include "core/catalog/stock_value.h"

#include "core/catalog/group_path.h"
#include "core/catalog/prices.h"
#include "core/store/database.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>

StockValue groupStockValue(const Database& db, const QStringList& path,
                           const CurrencyRates& rates) {
    StockValue value;
    const Condition condition = PathCondition(path);
    // The articles in stock from the group index, then their breaks by id: read in id order,
    // the breaks lie together in the table, where the group's order would jump about in it.
    QHash<qint32, qint64> stock;
    QList<qint32> ids;
    db.forEachRow(QStringLiteral("SELECT id, bestand FROM artikel WHERE (%1) AND bestand > 0")
                      .arg(condition.sql),
                  condition.values, [&](const RowView& row) {
                      const qint32 id = qint32(row.integer(0));
                      ids << id;
                      stock.insert(id, row.integer(1));
                  });
    if (ids.isEmpty()) {
        return value;
    }
    qint64 priced = 0;
    qint32 article = 0;
    bool any = false;
    ArticlePrices prices;
    // Closes the article held in article and prices; any article without a usable price is not
    // counted in priced.
    const auto addArticle = [&] {
        const std::optional<SupplierChoice> choice = cheapestSupplier(prices, 1, rates);
        const std::optional<qint64> worth =
            choice ? multiplyMoney(choice->reached.unitPrice, stock.value(article)) : std::nullopt;
        if (worth) {
            value.sums.add(prices.at(std::size_t(choice->slot)).currency, *worth);
            ++priced;
        }
        // Cleared, not replaced: the buffers serve the next article.
        for (SupplierPrices& slot : prices) {
            slot.breaks.clear();
        }
    };
    forEachSupplierPrices(db, ids, [&](qint32 id, int slot, const SupplierPrices& breaks) {
        // A new id closes the previous article; the last article is closed after the loop.
        if (any && id != article) {
            addArticle();
        }
        any = true;
        article = id;
        // Only the slots sent for this article are overwritten, and the others stay cleared from
        // the previous article.
        prices.at(std::size_t(slot)) = breaks;
    });
    if (any) {
        addArticle();
    }
    // Every id in stock that was not priced counts here, whether it had no breaks at all or no
    // usable worth. Example: 10 ids with 7 priced gives 3.
    value.withoutPrice = ids.size() - priced;
    return value;
}

QString stockValueText(const StockValue& value, const CurrencyRates& rates) {
    QString text = QCoreApplication::translate("StockValue", "Lagerwert: %1")
                       .arg(oneSumText(value.sums, rates));
    if (value.withoutPrice > 0) {
        text += QStringLiteral(" · ") +
                QCoreApplication::translate("StockValue", "ohne Preis: %Ln Artikel", nullptr,
                                            int(value.withoutPrice));
    }
    return text;
}
