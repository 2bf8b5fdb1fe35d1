#include "core/catalog/article_lists.h"

#include "core/catalog/group_path.h"
#include "core/catalog/like_pattern.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"

#include <array>

namespace {

// The column of each single-column field; the first two fields search several columns.
constexpr std::array<const char*, kSearchFieldCount> kSearchColumns = {
    nullptr, nullptr, "name", "beschreibung", "lagerort", "bauform"};

QList<const char*> columnsOf(int field) {
    if (field == SearchGroups) {
        // All six levels, also those after the terminator.
        return QList<const char*>(kGroupColumns.begin(), kGroupColumns.begin() + kGroupLevels);
    }
    if (field == SearchOrderNumbers) {
        return QList<const char*>(kOrderNumberColumns.begin(), kOrderNumberColumns.end());
    }
    return {kSearchColumns.at(std::size_t(field))};
}

} // namespace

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

ListQuery searchList(const Database& db, const QString& pattern, const QList<int>& fields) {
    const QString like = likePattern(pattern, LikeSigns::Wildcards);
    QStringList terms;
    QVariantList values;
    for (const int field : fields) {
        for (const char* column : columnsOf(field)) {
            terms << db.likeTerm(QLatin1StringView(column));
            values << textValue(like);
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

ListQuery orderList(const QStringList& supplierNames) {
    QList<ListColumn> columns = listColumns({QStringLiteral("Name")});
    QStringList titles{QStringLiteral("Name")};
    for (int supplier = 0; supplier < 3; ++supplier) {
        columns.append(
            {QString::fromLatin1(kOrderNumberColumns[std::size_t(supplier)]), QString()});
        titles << supplierNames.value(supplier);
    }
    columns << listColumns({QStringLiteral("Bestand"), QStringLiteral("Minimum")});
    columns.append({QStringLiteral("Bestellung"), QStringLiteral("minimum - bestand")});
    columns.append({QStringLiteral("ID"), QString()});
    titles << QStringLiteral("Bestand") << QStringLiteral("Minimum") << QStringLiteral("Bestellung")
           << QStringLiteral("ID");
    // A NULL stock or minimum makes the comparison NULL: such articles are never listed.
    return {columns, QStringLiteral("FROM artikel WHERE bestand < minimum"), {}, titles};
}
