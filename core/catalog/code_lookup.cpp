/*
 * Makes the label codes and reads them back: articleCode and placeCode put a prefix before an id
 * or a place, and parseCode strips the same prefixes off again. The query helpers turn what was
 * scanned into artikel lists. matchCondition builds one OR over the order-number columns and name,
 * shared by codeMatchList for the shown list and by codeMatches for a limited list of ids.
 * countList reuses a list's FROM clause to count its rows.
 */
#include "core/catalog/code_lookup.h"

#include "core/store/article_columns.h"
#include "core/store/database.h"

#include <algorithm>

namespace {

// Both prefixes end with a blank, so its size counts the blank and mid() starts right at the
// number or the place.
const QString kArticlePrefix = QStringLiteral("RW-A ");
const QString kPlacePrefix = QStringLiteral("RW-L ");

QList<ListColumn> shownColumns() {
    return listColumns({QStringLiteral("Name"), QStringLiteral("Beschreibung"),
                        QStringLiteral("Bauform"), QStringLiteral("Lagerort"),
                        QStringLiteral("Bestand"), QStringLiteral("Minimum"),
                        QStringLiteral("ID")});
}

// "(bestellnummer0 = ? OR … OR name = ?)" with the text bound once per column.
std::pair<QString, QVariantList> matchCondition(const QString& text) {
    QStringList terms;
    QVariantList values;
    // Each column gets its own placeholder and its own copy of the text, so values stays in
    // placeholder order, with name last.
    for (const char* column : kOrderNumberColumns) {
        terms << QStringLiteral("%1 = ?").arg(QLatin1StringView(column));
        values << textValue(text);
    }
    terms << QStringLiteral("name = ?");
    values << textValue(text);
    return {QStringLiteral("(%1)").arg(terms.join(QStringLiteral(" OR "))), values};
}

} // namespace

QString articleCode(qint32 id) {
    return kArticlePrefix + QString::number(id);
}

QString placeCode(const QString& place) {
    return kPlacePrefix + place;
}

ScannedCode parseCode(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(kArticlePrefix, Qt::CaseInsensitive)) {
        // For example, " rw-a 1234 " trims to "rw-a 1234", matches the prefix without regard to
        // case and leaves "1234".
        const QString number = trimmed.mid(kArticlePrefix.size());
        bool ok = false;
        // A number too big for qint32, such as "99999999999", is all digits but leaves ok false,
        // so it ends as Other.
        const qint32 id = number.toInt(&ok);
        // Only plain digits: "+5" or " 5" are not what a label holds.
        const bool digits = !number.isEmpty() && std::all_of(number.begin(), number.end(),
                                                             [](QChar c) { return c.isDigit(); });
        // An id of 0, or any failed check, drops through to Other with the whole trimmed text.
        if (ok && digits && id > 0) {
            return {ScannedCode::Article, id, QString()};
        }
    } else if (trimmed.startsWith(kPlacePrefix, Qt::CaseInsensitive) &&
               trimmed.size() > kPlacePrefix.size()) {
        // The place keeps its spelling as typed after the prefix, because placeList compares it
        // with "=".
        return {ScannedCode::Place, 0, trimmed.mid(kPlacePrefix.size())};
    }
    return {ScannedCode::Other, 0, trimmed};
}

bool articleExists(const Database& db, qint32 id) {
    return !db.select(QStringLiteral("SELECT id FROM artikel WHERE id = ?"), {id}).rows.isEmpty();
}

ListQuery placeList(const QString& place) {
    return {
        shownColumns(), QStringLiteral("FROM artikel WHERE lagerort = ?"), {textValue(place)}, {}};
}

ListQuery codeMatchList(const QString& text) {
    const auto [condition, values] = matchCondition(text);
    return {shownColumns(), QStringLiteral("FROM artikel WHERE %1").arg(condition), values, {}};
}

QList<qint32> codeMatches(const Database& db, const QString& text, int limit) {
    auto [condition, values] = matchCondition(text);
    // The limit is bound last because its placeholder follows every match term in the statement.
    values << limit;
    QList<qint32> ids;
    db.forEachRow(
        QStringLiteral("SELECT id FROM artikel WHERE %1 ORDER BY id LIMIT ?").arg(condition),
        values, [&ids](const RowView& row) { ids << qint32(row.integer(0)); });
    return ids;
}

int countList(const Database& db, const ListQuery& query) {
    const QueryResult result =
        db.select(QStringLiteral("SELECT COUNT(*) ") + query.from, query.values);
    return result.rows.isEmpty() ? 0 : result.rows.front().value(0).toInt();
}
