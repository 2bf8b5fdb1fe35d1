// One article as a record: reading it by id, inserting a new one and updating an existing one.
// The details panel, the article editor, the result grid's jump to an article and the import
// (for its rows) use it.
#pragma once

#include "core/catalog/article.h"

#include <QList>
#include <QStringList>

#include <optional>

class Database;

// Every value of the article with this id; its groups are the path up to the terminator (the
// levels after it empty). Nothing when no row has that id.
std::optional<TArtikel> loadArticle(const Database& db, qint32 id);

// The six stored group values of the article, as they stand (also those after the terminator);
// six empty texts when no row has that id.
QStringList storedGroups(const Database& db, qint32 id);

// Inserts a row with the record's groups (gruppe6 "-") and values; its id is left to the table
// and returned. Journaled as Created, with every value it wrote.
qint32 insertArticle(Database& db, const TArtikel& article);

// Writes the record's groups (gruppe6 "-") and values into the row with article.id. Returns the
// number of rows changed: 0 when no row has that id. Journaled as Changed, with the columns whose
// values differ (no entry when none does).
int updateArticle(Database& db, const TArtikel& article);

// The INSERT of a row that fills these columns of artikel (names from the constant column
// tables), for Database::insertReturningId: the import keeps the ids of its rows so that it can
// remove them again.
QString articleInsert(const QList<const char*>& columns);
