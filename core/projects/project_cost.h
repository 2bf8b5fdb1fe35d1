// What N boards of a project cost: each row's parts for N boards priced at the break that
// quantity reaches, at the cheapest supplier that has a price for the article, summed per
// currency; the rows without a price are named. The project window shows it.
#pragma once

#include "core/catalog/prices.h"
#include "core/projects/project_plan.h"
#include "core/text/money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

struct RowCost {
    qsizetype row = 0; // in the plan
    int slot = -1;     // the supplier chosen, -1 without a price
    qint64 quantity = 0;
    qint64 unitPrice = 0;
    qint64 cost = 0;
    QString currency;
};

struct ProjectCost {
    QList<RowCost> rows; // the rows with a price, in plan order
    MoneySums sums;
    // The rows without a price (or without an article), by references and value.
    QStringList withoutPrice;
};

// The articles' prices for the rows of plan, read in one statement.
QHash<qint32, ArticlePrices> planPrices(const Database& db, const ProjectPlan& plan);

// Rows marked "nicht aus dem Lager" are left out. Suppliers are compared in currency, each other
// currency converted by rates (units of currency per unit, in millionths); one without a rate is
// compared by its amount as it stands.
ProjectCost projectCost(const ProjectPlan& plan, const QHash<qint32, ArticlePrices>& prices,
                        const QString& currency = QStringLiteral("EUR"),
                        const std::map<QString, qint64>& rates = {});
