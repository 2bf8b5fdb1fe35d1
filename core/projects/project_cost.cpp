#include "core/projects/project_cost.h"

namespace {

// An amount in currency where a rate says how; otherwise as it stands.
qint64 comparable(qint64 cost, const QString& from, const QString& currency,
                  const std::map<QString, qint64>& rates) {
    MoneySums one;
    one.add(from, cost);
    return one.convertedTo(currency, rates).value_or(cost);
}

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
        if (row.notFromStock || row.needed <= 0) {
            continue;
        }
        std::optional<RowCost> best;
        std::optional<qint64> bestValue;
        const auto found = row.article ? prices.constFind(row.article->id) : prices.cend();
        for (int slot = 0; found != prices.cend() && slot < kSupplierSlots; ++slot) {
            const SupplierPrices& supplier = found->at(slot);
            const std::optional<PriceBreak> reached = supplier.breakFor(row.needed);
            const std::optional<qint64> cost = supplier.costFor(row.needed);
            if (!reached || !cost) {
                continue;
            }
            const qint64 value = comparable(*cost, supplier.currency, currency, rates);
            if (!bestValue || value < *bestValue) {
                bestValue = value;
                best = RowCost{i, slot, row.needed, reached->unitPrice, *cost, supplier.currency};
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
