// Stocktaking by place: the places there are, the articles at one, the counts turned into the
// lines of one batch booking, and the date each article was last counted, kept in the program's
// own table stocktake_counts (created when missing, like the journal), one row per count. The
// stocktake window and the details panel use it; the result grid shows the list of articles not
// counted since a day.
#pragma once

#include "core/catalog/journal.h"
#include "core/catalog/list_query.h"
#include "core/catalog/part_rows.h"
#include "core/catalog/stock_batch.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

class Catalog;
class Database;

// Creates stocktake_counts when it is missing, taking over the dates of the earlier table
// counted_articles; false when it cannot be made (a read-only database), which leaves
// stocktaking working without the dates.
bool openCountedDates(Database& db);

// Every Lagerort that some article has, sorted, without the empty one.
QStringList storagePlaces(const Database& db);
// The articles whose Lagerort is the place (letter case as the engine compares), zero and NULL
// stock included, by name.
std::vector<PartRow> articlesAtPlace(const Database& db, const QString& place);

struct CountedArticle {
    qint32 id = 0;
    qint64 shownStock = 0; // the stock the count was made against
    qint64 counted = 0;
};
// One line per count: the difference as the change, the stock shown as the expected one, so
// that a booking made meanwhile elsewhere refuses the line instead of being counted over.
std::vector<BatchLine> stocktakeLines(const std::vector<CountedArticle>& counts);
// Books the counts as one action of kind Counted named after the places, all or none
// (Catalog::bookBatch), and remembers in the same transaction that the articles were counted.
BatchOutcome bookStocktake(Catalog& catalog, const QString& places,
                           const std::vector<CountedArticle>& counts);

// Inside the caller's transaction: these articles were counted now, by the journal action head.
// Each count is a row of its own; an article's day is that of its newest. Does nothing when the
// table is missing.
void rememberCounted(Database& db, const QList<qint32>& ids, std::optional<qint64> head);
// Inside the transaction that undoes the action with this head (an UndoCompanion): when it is a
// stocktake, its counts are taken back, so that each article shows the day it was counted before
// (none if never), and a count made later stays as it is.
void forgetCounted(Database& db, JournalKind kind, qint64 head);
// When the article was last counted (local time); nothing when never or without the table.
std::optional<QDateTime> lastCounted(const Database& db, qint32 id);
// The articles not counted since the start of day (never counted ones included).
ListQuery notCountedSinceList(const Database& db, const QDate& day);
