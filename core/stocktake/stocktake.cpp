/*
 * Keeps the count dates of a stocktake in the program's own table and turns counts into one batch
 * booking. Every function but openCountedDates checks for stocktake_counts and does nothing, or
 * returns nothing, while it is missing. bookStocktake hands Catalog::bookBatch the lines from
 * stocktakeLines and a callback that calls rememberCounted with the booked action's head, so the
 * count rows are written with the booking. forgetCounted removes them again by that head.
 * rememberCounted never sets counted_at, so lastCounted and notCountedSinceList read the time the
 * table itself gives each row.
 */
#include "core/stocktake/stocktake.h"

#include "core/catalog/catalog.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"

namespace {

const QString kCountedTable = QStringLiteral("stocktake_counts");
// The table of the first copies that kept the dates: one row per article, its last count only.
const QString kEarlierCountedTable = QStringLiteral("counted_articles");

} // namespace

bool openCountedDates(Database& db) {
    try {
        // Once the table exists the takeover is skipped, so the earlier dates are copied only on
        // the call that creates it.
        if (db.hasTable(kCountedTable)) {
            return true;
        }
        db.createMissingTable(kCountedTable);
        // The dates an earlier copy kept are taken over once; its table stays for that copy.
        if (db.hasTable(kEarlierCountedTable)) {
            // counted_at is copied as it stood, so each article keeps the day of its last count
            // from the earlier table.
            db.execute(
                QStringLiteral("INSERT INTO stocktake_counts (article_id, counted_at, journal_id) "
                               "SELECT article_id, counted_at, journal_id FROM counted_articles"));
        }
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

QStringList storagePlaces(const Database& db) {
    QStringList places;
    // lagerort <> '' also drops NULL places, because NULL <> '' is not true.
    db.forEachRow(QStringLiteral("SELECT DISTINCT lagerort FROM artikel WHERE lagerort <> '' "
                                 "ORDER BY lagerort"),
                  {}, [&places](const RowView& row) { places << row.text(0); });
    return places;
}

std::vector<PartRow> articlesAtPlace(const Database& db, const QString& place) {
    // textValue binds an empty place as '' rather than NULL; lagerort = NULL would match no row.
    return readPartRowsWhere(db, QStringLiteral("lagerort = ?"), {textValue(place)});
}

std::vector<BatchLine> stocktakeLines(const std::vector<CountedArticle>& counts) {
    std::vector<BatchLine> lines;
    lines.reserve(counts.size());
    for (const CountedArticle& count : counts) {
        // Example: shown stock 12, counted 9 gives the change -3 with 12 as the expected stock.
        lines.push_back({count.id, count.counted - count.shownStock, count.shownStock, {}});
    }
    return lines;
}

BatchOutcome bookStocktake(Catalog& catalog, const QString& places,
                           const std::vector<CountedArticle>& counts) {
    // Every counted article gets a count row later, also one whose count matched its stock (change
    // 0).
    QList<qint32> ids;
    for (const CountedArticle& count : counts) {
        ids << count.id;
    }
    return catalog.bookBatch(JournalKind::Counted, places, stocktakeLines(counts),
                             [&ids](Database& db, const BatchOutcome& booked) {
                                 // The booked action's head becomes each count row's journal_id.
                                 rememberCounted(db, ids, booked.head);
                             });
}

void rememberCounted(Database& db, const QList<qint32>& ids, std::optional<qint64> head) {
    // Without the table the booking still goes through, only without dates.
    if (ids.isEmpty() || !db.hasTable(kCountedTable)) {
        return;
    }
    PreparedStatement insert = db.prepare(
        QStringLiteral("INSERT INTO stocktake_counts (article_id, journal_id) VALUES (?, ?)"));
    // Without a head, journal_id is stored as a NULL of integer type; forgetCounted then has no
    // head that matches these rows.
    const QVariant journal = head ? QVariant(*head) : QVariant(QMetaType::fromType<qint64>());
    for (const qint32 id : ids) {
        insert.execute({id, journal});
    }
}

void forgetCounted(Database& db, JournalKind kind, qint64 head) {
    if (kind == JournalKind::Counted && db.hasTable(kCountedTable)) {
        // Only this action's rows go, so max(counted_at) falls back to the article's earlier
        // counts.
        db.execute(QStringLiteral("DELETE FROM stocktake_counts WHERE journal_id = ?"), {head});
    }
}

std::optional<QDateTime> lastCounted(const Database& db, qint32 id) {
    if (!db.hasTable(kCountedTable)) {
        return std::nullopt;
    }
    const QueryResult result = db.select(
        QStringLiteral("SELECT max(counted_at) FROM stocktake_counts WHERE article_id = ?"), {id});
    if (result.rows.isEmpty() || isNullValue(result.rows.front().value(0))) {
        return std::nullopt;
    }
    const QVariant value = result.rows.front().value(0);
    // Depending on the engine, the value is a QDateTime or a text; text is parsed as ISO 8601 with
    // milliseconds, and unreadable text gives nothing.
    const QDateTime time = value.metaType().id() == QMetaType::QDateTime
                               ? value.toDateTime()
                               : QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid()) {
        return std::nullopt;
    }
    return time.toLocalTime();
}

ListQuery notCountedSinceList(const Database& db, const QDate& day) {
    const QList<ListColumn> columns = listColumns(
        {QStringLiteral("Name"), QStringLiteral("Beschreibung"), QStringLiteral("Bauform"),
         QStringLiteral("Lagerort"), QStringLiteral("Bestand"), QStringLiteral("ID")});
    if (!db.hasTable(kCountedTable)) {
        // Without the table no article has a count, so every article is listed.
        return {columns, QStringLiteral("FROM artikel"), {}, {}};
    }
    return {columns,
            QStringLiteral("FROM artikel WHERE NOT EXISTS (SELECT 1 FROM stocktake_counts c "
                           "WHERE c.article_id = artikel.id AND c.counted_at >= ?)"),
            {db.timestampValue(day.startOfDay())},
            {}};
}
