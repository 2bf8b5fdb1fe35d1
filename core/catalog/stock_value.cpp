#include "core/catalog/stock_value.h"

#include "core/catalog/group_path.h"
#include "core/catalog/prices.h"
#include "core/store/database.h"

#include <QCoreApplication>

#include <optional>

namespace {

// One article's stock and the breaks read for it so far.
struct StockedArticle {
    qint32 id = 0;
    qint64 stock = 0;
    ArticlePrices prices;
};

void addArticle(StockValue& value, const StockedArticle& article, const CurrencyRates& rates) {
    const std::optional<SupplierChoice> choice = cheapestSupplier(article.prices, 1, rates);
    const std::optional<qint64> worth =
        choice ? multiplyMoney(choice->reached.unitPrice, article.stock) : std::nullopt;
    if (worth) {
        value.sums.add(article.prices.at(std::size_t(choice->slot)).currency, *worth);
    } else {
        ++value.withoutPrice;
    }
}

} // namespace

StockValue groupStockValue(const Database& db, const QStringList& path,
                           const CurrencyRates& rates) {
    StockValue value;
    const Condition condition = PathCondition(path);
    const bool withPrices = hasPriceTables(db);
    // The rows of one article come together, its breaks by slot and quantity.
    const QString sql =
        withPrices
            ? QStringLiteral("SELECT artikel.id, artikel.bestand, p.slot, p.from_quantity, "
                             "p.unit_price, p.currency FROM artikel LEFT JOIN price_breaks p ON "
                             "p.article_id = artikel.id WHERE (%1) AND artikel.bestand > 0 "
                             "ORDER BY artikel.id, p.slot, p.from_quantity")
                  .arg(condition.sql)
            : QStringLiteral("SELECT id, bestand FROM artikel WHERE (%1) AND bestand > 0")
                  .arg(condition.sql);
    std::optional<StockedArticle> article;
    db.forEachRow(sql, condition.values, [&](const RowView& row) {
        const qint32 id = qint32(row.integer(0));
        if (!article || id != article->id) {
            if (article) {
                addArticle(value, *article, rates);
            }
            article = StockedArticle{id, row.integer(1), {}};
        }
        if (!withPrices || row.isNull(2)) {
            return;
        }
        const qint64 slot = row.integer(2);
        if (slot < 0 || slot >= kSupplierSlots) {
            return;
        }
        SupplierPrices& prices = article->prices.at(std::size_t(slot));
        if (prices.isEmpty()) {
            prices.currency = row.text(5);
        }
        prices.breaks.push_back({row.integer(3), row.integer(4)});
    });
    if (article) {
        addArticle(value, *article, rates);
    }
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
