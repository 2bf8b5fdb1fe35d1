#include "core/catalog/article_record.h"

#include "core/store/article_columns.h"
#include "core/store/database.h"

#include <array>

namespace {

// The seventeen columns a record writes, in the order of articleValues().
constexpr std::array<const char*, 17> kRecordColumns = {
    "gruppe0", "gruppe1",        "gruppe2",        "gruppe3",        "gruppe4",   "gruppe5",
    "gruppe6", "name",           "beschreibung",   "lagerort",       "bauform",   "bestand",
    "minimum", "bestellnummer0", "bestellnummer1", "bestellnummer2", "datenblatt"};

QString terminator() {
    return QString::fromUtf16(kTerminator);
}

QStringList recordColumns() {
    QStringList columns;
    for (const char* column : kRecordColumns) {
        columns << QString::fromLatin1(column);
    }
    return columns;
}

QString insertSql(const QStringList& columns) {
    QStringList placeholders;
    placeholders.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1StringView(kArticleTable), columns.join(QStringLiteral(", ")),
             placeholders.join(QStringLiteral(", ")));
}

QVariantList articleValues(const TArtikel& article) {
    QVariantList values;
    for (const QString& group : article.groups) {
        values << textValue(group);
    }
    values << textValue(terminator()) << textValue(article.name) << textValue(article.beschreibung)
           << textValue(article.lagerort) << textValue(article.bauform) << article.bestand
           << article.minimum;
    for (const QString& number : article.orderNumbers) {
        values << textValue(number);
    }
    values << textValue(article.datenblatt);
    return values;
}

} // namespace

std::optional<TArtikel> loadArticle(const Database& db, qint32 id) {
    const QueryResult result =
        db.select(QStringLiteral("SELECT Name, Minimum, Bestand, bestellnummer0, bestellnummer1, "
                                 "bestellnummer2, Beschreibung, Bauform, Lagerort, Datenblatt, ID, "
                                 "gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5 "
                                 "FROM artikel WHERE ID = ?"),
                  {id});
    if (result.rows.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& row = result.rows.front();
    TArtikel article;
    article.id = id;
    article.name = row.at(0).toString();
    article.minimum = row.at(1).toInt();
    article.bestand = row.at(2).toInt();
    for (int i = 0; i < 3; ++i) {
        article.orderNumbers[std::size_t(i)] = row.at(3 + i).toString();
    }
    article.beschreibung = row.at(6).toString();
    article.bauform = row.at(7).toString();
    article.lagerort = row.at(8).toString();
    article.datenblatt = row.at(9).toString();
    article.hasDatasheet = !article.datenblatt.isEmpty();
    for (int level = 0; level < kGroupLevels; ++level) {
        const QString value = row.at(11 + level).toString();
        if (value == terminator()) {
            break;
        }
        article.groups[std::size_t(level)] = value;
    }
    return article;
}

QStringList storedGroups(const Database& db, qint32 id) {
    const QueryResult row =
        db.select(QStringLiteral("SELECT gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5 "
                                 "FROM artikel WHERE ID = ?"),
                  {id});
    QStringList values;
    for (int level = 0; level < kGroupLevels; ++level) {
        values << (row.rows.isEmpty() ? QString() : row.rows.front().at(level).toString());
    }
    return values;
}

void insertArticle(const Database& db, const TArtikel& article) {
    db.execute(insertSql(recordColumns()), articleValues(article));
}

int updateArticle(const Database& db, const TArtikel& article) {
    return db.execute(QStringLiteral("UPDATE artikel SET %1 = ? WHERE id = ?")
                          .arg(recordColumns().join(QStringLiteral(" = ?, "))),
                      articleValues(article) << article.id);
}

QString articleInsertReturningId(const QList<const char*>& columns) {
    QStringList names;
    for (const char* column : columns) {
        names << QString::fromLatin1(column);
    }
    return insertSql(names) + QStringLiteral(" RETURNING id");
}
