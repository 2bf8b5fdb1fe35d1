/*
 * Prices each built row of a project plan at its cheapest supplier and sums the costs per
 * currency. planPrices collects the article ids of rows that take parts from stock and loads their
 * prices in one call. projectCost then walks the rows in plan order and asks cheapestSupplier to
 * price each row's needed quantity. It either records a RowCost and adds it to the sums, or lists
 * the row among those without a price.
 */
#include "core/projects/project_cost.h"

namespace {

QString rowName(const ProjectRow& row) {
    return row.line.references.join(QStringLiteral(", ")) + QStringLiteral(" (") + row.line.value +
           u')';
}

} // namespace

QHash<qint32, ArticlePrices> planPrices(const Database& db, const ProjectPlan& plan) {
    QList<qint32> ids;
    for (const ProjectRow& row : plan.rows) {
        if (row.article && !row.notFromStock) {
            ids << row.article->id;
        }
    }
    return pricesOfArticles(db, ids);
}

ProjectCost projectCost(const ProjectPlan& plan, const QHash<qint32, ArticlePrices>& prices,
                        const QString& currency, const std::map<QString, qint64>& rates) {
    ProjectCost result;
    for (qsizetype i = 0; i < plan.rows.size(); ++i) {
        const ProjectRow& row = plan.rows.at(i);
        // Rows needing nothing are neither priced nor listed as without a price.
        if (row.notFromStock || row.needed <= 0) {
            continue;
        }
        std::optional<RowCost> best;
        // A row without an article, or whose article has no entry in prices, ends up in
        // withoutPrice.
        const auto found = row.article ? prices.constFind(row.article->id) : prices.cend();
        if (found != prices.cend()) {
            if (const std::optional<SupplierChoice> choice =
                    cheapestSupplier(*found, row.needed, {currency, rates})) {
                best = RowCost{i,
                               choice->slot,
                               row.needed,
                               choice->reached.unitPrice,
                               choice->cost,
                               found->at(std::size_t(choice->slot)).currency};
            }
        }
        if (best) {
            result.sums.add(best->currency, best->cost);
            result.rows << *best;
        } else {
            result.withoutPrice << rowName(row);
        }
    }
    return result;
}
