/*
 * Builds the ListQuery values behind the result grid: a group's articles, a search over chosen
 * fields and the order list. Each value carries a column list, a FROM/WHERE text and the values
 * bound to its placeholders. When asked, the search adds to its LIKE terms the ids of articles
 * found by a parsed value, read at once through articlesHoldingValue. The order list leaves its
 * on-order, state and price columns NULL and attaches OrderRows, which fills them after the
 * statement has run. The price columns are named by orderPriceColumn and hold a "currency amount"
 * text that orderPriceOfText reads back.
 */
#include "core/catalog/article_lists.h"

#include "core/catalog/group_path.h"
#include "core/catalog/like_pattern.h"
#include "core/catalog/parts_matching.h"
#include "core/catalog/prices.h"
#include "core/catalog/search_index.h"
#include "core/parts/electronic_value.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

// The condition's SQL goes into the WHERE text and its values are bound in the same order; path
// itself is handed on with the query.
ListQuery groupList(const QStringList& path) {
    const Condition condition = PathCondition(path);
    return {
        listColumns({QStringLiteral("Name"), QStringLiteral("Minimum"), QStringLiteral("Bestand"),
                     QStringLiteral("Beschreibung"), QStringLiteral("Bauform"),
                     QStringLiteral("Lagerort"), QStringLiteral("ID")}),
        QStringLiteral("FROM artikel WHERE %1").arg(condition.sql),
        condition.values,
        {},
        nullptr,
        path};
}

QList<qint32> articlesHoldingValue(const Database& db, const ElectronicValue& value, bool inName,
                                   bool inDescription) {
    // With neither field chosen there is no term to join and the WHERE would be empty, so nothing
    // is read.
    if (!inName && !inDescription) {
        return {};
    }
    // Every way of writing the value holds the digits of its significand in order ("4k7",
    // "4,7 kΩ", "4700"): the engine passes over the rest, the program reads what remains.
    QString digits = QStringLiteral("%");
    // For a significand of 47 this builds "%4%7%": one wildcard before each digit and one after
    // the last, matching "4k7", "4,7 kΩ" and "4700" alike.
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
                      // The LIKE only gathers candidates, since "%4%7%" matches any text holding
                      // those digits in order. textHoldsValue decides on each stored text, and
                      // only for the fields that were chosen.
                      if ((inName && textHoldsValue(row.text(1), value)) ||
                          (inDescription && textHoldsValue(row.text(2), value))) {
                          ids << qint32(row.integer(0));
                      }
                  });
    return ids;
}

ListQuery searchList(const Database& db, const QString& pattern, const QList<int>& fields,
                     bool recognizeValues, const SearchIndex* index) {
    // Every column of every chosen field gets its own term with the same bound pattern, so
    // SearchGroups alone brings several terms; all are joined with OR.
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
        // The narrowing's SQL stands first in the text, so its values must go before the LIKE
        // values, because the placeholders bind by position.
        terms = QStringList{
            QStringLiteral("%1 AND (%2)").arg(narrowing->sql, terms.join(QStringLiteral(" OR ")))};
        values = narrowing->values + values;
    }
    // The id list is ORed onto the whole term, narrowing included, so an article found by its
    // value is listed even when the index did not name it.
    if (const std::optional<ElectronicValue> value =
            recognizeValues ? parseValue(pattern) : std::nullopt) {
        const QList<qint32> ids = articlesHoldingValue(db, *value, fields.contains(SearchName),
                                                       fields.contains(SearchDescription));
        // When no article holds the value nothing is added, and the search stays the plain pattern
        // search.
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

// What the order list works out in the program rather than per row in the statement: what is on
// order and so the quantity left to order, read for all articles in one statement, and each
// supplier's unit price for that quantity, from the breaks of all listed articles read in one
// more.
struct OrderRows {
    // Empty when the list has no Bestellt and Stand columns; addOnOrder is then skipped.
    QString onOrderTable;
    bool withPrices = false;
    // Optional; without it the breaks are read through forEachSupplierPrices.
    PriceCache* cache = nullptr;
    // The list's column names, copied from the query when it was built; every column is found in a
    // row by looking up its name here.
    QStringList names;

    void operator()(const Database& db, QueryResult& result) const {
        const qsizetype id = names.indexOf(QStringLiteral("ID"));
        const qsizetype quantity = names.indexOf(QStringLiteral("Bestellung"));
        // This runs before the prices so that a break is chosen for the quantity already reduced
        // by what is on order; a row brought to 0 is then left out of the price reading.
        if (!onOrderTable.isEmpty()) {
            addOnOrder(db, result, quantity, names.indexOf(QStringLiteral("Bestellt")),
                       names.indexOf(QStringLiteral("Stand")));
        }
        if (!withPrices || result.rows.isEmpty()) {
            return;
        }
        // orderList adds every price column whenever withPrices is set, so each slot finds its
        // column here.
        std::array<qsizetype, kSupplierSlots> priced{};
        for (int slot = 0; slot < kSupplierSlots; ++slot) {
            priced.at(std::size_t(slot)) = names.indexOf(orderPriceColumn(slot));
        }
        // A quantity of 0 (covered by what is on order) reaches no break: nothing to read.
        QHash<qint32, qsizetype> rowOf;
        rowOf.reserve(result.rows.size());
        for (qsizetype row = 0; row < result.rows.size(); ++row) {
            if (result.rows.at(row).at(quantity).toLongLong() > 0) {
                // Only rows with something left to order are keyed by article id, and only those
                // ids are passed on to read breaks for.
                rowOf.insert(result.rows.at(row).at(id).toInt(), row);
            }
        }
        if (rowOf.isEmpty()) {
            return;
        }
        const auto take = [&](qint32 article, int slot, const SupplierPrices& prices) {
            // article comes from rowOf.keys(), so the lookup always finds a row.
            QVariantList& row = result.rows[rowOf.value(article)];
            const std::optional<PriceBreak> reached =
                prices.breakFor(row.at(quantity).toLongLong());
            if (reached) {
                // Written as currency, a blank and the unit price, for example "EUR 1500000", the
                // form orderPriceOfText splits again.
                row[priced.at(std::size_t(slot))] =
                    prices.currency + u' ' + QString::number(reached->unitPrice);
            }
        };
        if (cache != nullptr) {
            cache->forEach(db, rowOf.keys(), take);
        } else {
            forEachSupplierPrices(db, rowOf.keys(), take);
        }
    }

    // The statement gives the shortage; what is on order goes off it, never below 0.
    void addOnOrder(const Database& db, QueryResult& result, qsizetype quantity, qsizetype onOrder,
                    qsizetype state) const {
        // One statement for the whole table; an article without a row here reads as 0 on order
        // through QHash::value's default.
        QHash<qint32, qint64> ordered;
        db.forEachRow(QStringLiteral("SELECT article_id, on_order FROM %1 bestellt_je_artikel")
                          .arg(onOrderTable),
                      {}, [&ordered](const RowView& row) {
                          ordered.insert(qint32(row.integer(0)), row.integer(1));
                      });
        const qsizetype id = names.indexOf(QStringLiteral("ID"));
        const QVariant open = textValue(QString());
        const QVariant covered =
            textValue(QCoreApplication::translate("OrderList", "durch Bestellung gedeckt"));
        for (QVariantList& row : result.rows) {
            const qint64 awaited = ordered.value(row.at(id).toInt());
            // Minimum 10 and stock 4 give 6 to order. With 8 on order, left is -2, so 0 is shown
            // with the covered text; with 2 on order, 4 remain and the state is the empty text.
            const qint64 left = row.at(quantity).toLongLong() - awaited;
            row[quantity] = std::max<qint64>(left, 0);
            row[onOrder] = awaited;
            // Covered articles stay in the list, saying so, rather than vanishing from it.
            row[state] = left > 0 ? open : covered;
        }
    }
};

} // namespace

ListQuery orderList(const QStringList& supplierNames, const QString& onOrderTable, bool withPrices,
                    PriceCache* cache) {
    // For each column appended, titles gets one entry in the same place.
    QList<ListColumn> columns = listColumns({QStringLiteral("Name")});
    QStringList titles{QStringLiteral("Name")};
    // Three order-number columns, titled with supplierNames; a missing name gives an empty title
    // through QStringList::value.
    for (int supplier = 0; supplier < 3; ++supplier) {
        columns.append(
            {QString::fromLatin1(kOrderNumberColumns[std::size_t(supplier)]), QString()});
        titles << supplierNames.value(supplier);
    }
    columns << listColumns({QStringLiteral("Bestand"), QStringLiteral("Minimum")});
    titles << QStringLiteral("Bestand") << QStringLiteral("Minimum");
    // The statement reads the shortage and leaves the rest empty for OrderRows to fill in.
    const QString empty = QStringLiteral("NULL");
    // The statement computes minimum - bestand; OrderRows later lowers it by what is on order.
    columns.append({QStringLiteral("Bestellung"), QStringLiteral("minimum - bestand")});
    titles << QStringLiteral("Bestellung");
    if (!onOrderTable.isEmpty()) {
        columns.append({QStringLiteral("Bestellt"), empty});
        columns.append({QStringLiteral("Stand"), empty});
        titles << QStringLiteral("bestellt") << QStringLiteral("Stand");
    }
    for (int slot = 0; withPrices && slot < kSupplierSlots; ++slot) {
        columns.append({orderPriceColumn(slot), empty});
        // A blank name falls back to the slot's number, so slot 1 without a name is titled "Preis
        // 2" before translation.
        const QString name = supplierNames.value(slot).trimmed();
        titles << QCoreApplication::translate("OrderList", "Preis %1")
                      .arg(name.isEmpty() ? QString::number(slot + 1) : name);
    }
    columns.append({QStringLiteral("ID"), QString()});
    titles << QStringLiteral("ID");
    // A NULL stock or minimum makes the comparison NULL: such articles are never listed.
    ListQuery list{columns, QStringLiteral("FROM artikel WHERE bestand < minimum"), {}, titles};
    // Without either extra, the rows come complete from the statement and no completion is
    // attached.
    if (!onOrderTable.isEmpty() || withPrices) {
        // The names are taken from the finished column list, so OrderRows finds exactly the
        // columns added above.
        list.complete = OrderRows{onOrderTable, withPrices, cache, list.columnNames()};
    }
    return list;
}

QString orderPriceColumn(int slot) {
    // Slot 0 gives "Preis1": the names count the slots from 1.
    return QStringLiteral("Preis%1").arg(slot + 1);
}

bool isOrderPriceColumn(const QString& name) {
    return name == orderPriceColumn(0) || name == orderPriceColumn(1) ||
           name == orderPriceColumn(2);
}

std::optional<std::pair<qint64, QString>> orderPriceOfText(const QString& text) {
    // For "EUR 1500000", blank is 3 and the result is 1500000 with "EUR". With no blank (-1) or a
    // blank in front (0) there is no currency, so nothing is returned.
    const qsizetype blank = text.indexOf(u' ');
    if (blank <= 0) {
        return std::nullopt;
    }
    bool ok = false;
    // A rest that is not a whole number, such as one with a decimal point, gives nothing.
    const qint64 micros = QStringView(text).mid(blank + 1).toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return std::pair{micros, text.left(blank)};
}
