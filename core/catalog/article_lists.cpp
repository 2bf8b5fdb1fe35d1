#include "core/catalog/article_lists.h"

#include "core/catalog/group_path.h"
#include "core/catalog/like_pattern.h"
#include "core/catalog/parts_matching.h"
#include "core/catalog/search_index.h"
#include "core/parts/electronic_value.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"

#include <QCoreApplication>

#include <array>

ListQuery groupList(const QStringList& path) {
    const Condition condition = PathCondition(path);
    return {
        listColumns({QStringLiteral("Name"), QStringLiteral("Minimum"), QStringLiteral("Bestand"),
                     QStringLiteral("Beschreibung"), QStringLiteral("Bauform"),
                     QStringLiteral("Lagerort"), QStringLiteral("ID")}),
        QStringLiteral("FROM artikel WHERE %1").arg(condition.sql),
        condition.values,
        {}};
}

QList<qint32> articlesHoldingValue(const Database& db, const ElectronicValue& value, bool inName,
                                   bool inDescription) {
    if (!inName && !inDescription) {
        return {};
    }
    // Every way of writing the value holds the digits of its significand in order ("4k7",
    // "4,7 kΩ", "4700"): the engine passes over the rest, the program reads what remains.
    QString digits = QStringLiteral("%");
    for (const QChar digit : QString::number(value.number.significand)) {
        digits += digit + u'%';
    }
    QStringList terms;
    QVariantList values;
    if (inName) {
        terms << db.likeTerm(QLatin1StringView("name"));
        values << textValue(digits);
    }
    if (inDescription) {
        terms << db.likeTerm(QLatin1StringView("beschreibung"));
        values << textValue(digits);
    }
    QList<qint32> ids;
    db.forEachRow(QStringLiteral("SELECT id, name, beschreibung FROM artikel WHERE %1")
                      .arg(terms.join(QStringLiteral(" OR "))),
                  values, [&](const RowView& row) {
                      if ((inName && textHoldsValue(row.text(1), value)) ||
                          (inDescription && textHoldsValue(row.text(2), value))) {
                          ids << qint32(row.integer(0));
                      }
                  });
    return ids;
}

ListQuery searchList(const Database& db, const QString& pattern, const QList<int>& fields,
                     bool recognizeValues, const SearchIndex* index) {
    const QString like = likePattern(pattern, LikeSigns::Wildcards);
    QStringList terms;
    QVariantList values;
    for (const int field : fields) {
        for (const char* column : searchFieldColumns(field)) {
            terms << db.likeTerm(QLatin1StringView(column));
            values << textValue(like);
        }
    }
    // The index names the candidates; the LIKE terms still decide on each of them.
    if (const std::optional<Condition> narrowing =
            index != nullptr ? index->narrowing(like, fields) : std::nullopt) {
        terms = QStringList{
            QStringLiteral("%1 AND (%2)").arg(narrowing->sql, terms.join(QStringLiteral(" OR ")))};
        values = narrowing->values + values;
    }
    if (const std::optional<ElectronicValue> value =
            recognizeValues ? parseValue(pattern) : std::nullopt) {
        const QList<qint32> ids = articlesHoldingValue(db, *value, fields.contains(SearchName),
                                                       fields.contains(SearchDescription));
        if (!ids.isEmpty()) {
            // One bound value however many articles hold it (a plain "1" finds thousands).
            terms << db.inIdList(QLatin1StringView("id"));
            values << idListValue(ids);
        }
    }
    return {
        listColumns({QStringLiteral("Name"), QStringLiteral("Beschreibung"),
                     QStringLiteral("Bauform"), QStringLiteral("Lagerort"),
                     QStringLiteral("Bestand"), QStringLiteral("Minimum"), QStringLiteral("ID")}),
        QStringLiteral("FROM artikel WHERE (%1)").arg(terms.join(QStringLiteral(" OR "))),
        values,
        {}};
}

namespace {

// The unit price the quantity reaches at one supplier slot, as "<currency> <millionths>" for the
// grid to show (orderPriceText()); the first break below it, nothing for a quantity of 0.
QString orderPriceExpression(int slot, const QString& quantity) {
    const QString reached = QStringLiteral(
        "(SELECT p.currency || ' ' || CAST(p.unit_price AS TEXT) FROM price_breaks p WHERE "
        "p.article_id = artikel.id AND p.slot = %1%2 ORDER BY p.from_quantity %3 LIMIT 1)");
    return QStringLiteral("CASE WHEN %1 > 0 THEN COALESCE(%2, %3) END")
        .arg(quantity,
             reached.arg(slot).arg(QStringLiteral(" AND p.from_quantity <= %1").arg(quantity),
                                   QStringLiteral("DESC")),
             reached.arg(slot).arg(QString(), QStringLiteral("ASC")));
}

} // namespace

ListQuery orderList(const QStringList& supplierNames, const QString& onOrderTable,
                    bool withPrices) {
    QList<ListColumn> columns = listColumns({QStringLiteral("Name")});
    QStringList titles{QStringLiteral("Name")};
    for (int supplier = 0; supplier < 3; ++supplier) {
        columns.append(
            {QString::fromLatin1(kOrderNumberColumns[std::size_t(supplier)]), QString()});
        titles << supplierNames.value(supplier);
    }
    columns << listColumns({QStringLiteral("Bestand"), QStringLiteral("Minimum")});
    titles << QStringLiteral("Bestand") << QStringLiteral("Minimum");
    const auto addPrices = [&](const QString& quantity) {
        if (!withPrices) {
            return;
        }
        for (int slot = 0; slot < 3; ++slot) {
            columns.append({orderPriceColumn(slot), orderPriceExpression(slot, quantity)});
            const QString name = supplierNames.value(slot).trimmed();
            titles << QCoreApplication::translate("OrderList", "Preis %1")
                          .arg(name.isEmpty() ? QString::number(slot + 1) : name);
        }
    };
    // A NULL stock or minimum makes the comparison NULL: such articles are never listed.
    if (onOrderTable.isEmpty()) {
        const QString quantity = QStringLiteral("minimum - bestand");
        columns.append({QStringLiteral("Bestellung"), quantity});
        titles << QStringLiteral("Bestellung");
        addPrices(quantity);
        columns.append({QStringLiteral("ID"), QString()});
        titles << QStringLiteral("ID");
        return {columns, QStringLiteral("FROM artikel WHERE bestand < minimum"), {}, titles};
    }
    const QString onOrder = QStringLiteral("COALESCE(bestellt_je_artikel.on_order, 0)");
    const QString left = QStringLiteral("minimum - bestand - %1").arg(onOrder);
    const QString quantity = QStringLiteral("CASE WHEN %1 > 0 THEN %1 ELSE 0 END").arg(left);
    columns.append({QStringLiteral("Bestellung"), quantity});
    columns.append({QStringLiteral("Bestellt"), onOrder});
    // Covered articles stay in the list, saying so, rather than vanishing from it.
    columns.append(
        {QStringLiteral("Stand"), QStringLiteral("CASE WHEN %1 > 0 THEN ? ELSE ? END").arg(left)});
    titles << QStringLiteral("Bestellung") << QStringLiteral("bestellt") << QStringLiteral("Stand");
    addPrices(quantity);
    columns.append({QStringLiteral("ID"), QString()});
    titles << QStringLiteral("ID");
    return {columns,
            QStringLiteral("FROM artikel LEFT JOIN %1 bestellt_je_artikel ON "
                           "bestellt_je_artikel.article_id = artikel.id WHERE bestand < minimum")
                .arg(onOrderTable),
            {textValue(QString()),
             textValue(QCoreApplication::translate("OrderList", "durch Bestellung gedeckt"))},
            titles};
}

QString orderPriceColumn(int slot) {
    return QStringLiteral("Preis%1").arg(slot + 1);
}

bool isOrderPriceColumn(const QString& name) {
    return name == orderPriceColumn(0) || name == orderPriceColumn(1) ||
           name == orderPriceColumn(2);
}

std::optional<std::pair<qint64, QString>> orderPriceOfText(const QString& text) {
    const qsizetype blank = text.indexOf(u' ');
    if (blank <= 0) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 micros = QStringView(text).mid(blank + 1).toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return std::pair{micros, text.left(blank)};
}
