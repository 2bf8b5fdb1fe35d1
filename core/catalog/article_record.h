// One article as a record: reading it by id, inserting a new one and updating an existing one.
// The details panel, the article editor, the result grid's jump to an article and the import
// (for its rows) use it.
#pragma once

#include "core/catalog/article.h"
#include "core/catalog/journal.h"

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
// The same inside the caller's transaction, as an entry of the action journal writes (a
// delivery's); the entry that opens the action names source.
qint32 insertArticle(Database& db, JournalWriter& journal, const TArtikel& article,
                     const QString& source = QString());

// Writes the record's groups (gruppe6 "-") and values into the row with article.id. Returns the
// number of rows changed: 0 when no row has that id. Journaled as Changed, with the columns whose
// values differ (no entry when none does).
int updateArticle(Database& db, const TArtikel& article);

// A field the user changed whose stored value is no longer the one the editor showed.
struct FieldConflict {
    QString column; // a record column of artikel, as "lagerort" or "gruppe1"
    StoredValue stored;
    StoredValue wanted;
};

// How the user answered a conflict: for the stored value he was told of, whether his own value
// is written (true) or the stored one kept.
struct FieldDecision {
    QString column;
    StoredValue stored;
    bool takeWanted = false;
};

struct ChangedFieldsResult {
    bool found = false; // whether a row has that id
    // Not empty: nothing was written; each needs a decision.
    QList<FieldConflict> conflicts;
};

// Writes into the row with this id only the columns whose values differ between shown (what the
// editor was filled with) and wanted (the user's input), in one transaction with the check:
// a changed column whose stored value is no longer the shown one needs a decision taken on that
// very stored value; without one nothing is written and the conflicts are returned. Levels after
// the first terminator count as terminators. Journaled as Changed with the columns written.
ChangedFieldsResult updateChangedFields(Database& db, qint32 id, const TArtikel& shown,
                                        const TArtikel& wanted,
                                        const QList<FieldDecision>& decisions = {});
// The same inside the caller's transaction, with its entry written through journal; the caller
// commits only when the result is found without conflicts.
ChangedFieldsResult updateChangedFields(Database& db, JournalWriter& journal, qint32 id,
                                        const TArtikel& shown, const TArtikel& wanted,
                                        const QList<FieldDecision>& decisions);

// The INSERT of a row that fills these columns of artikel (names from the constant column
// tables), for Database::insertReturningId: the import keeps the ids of its rows so that it can
// remove them again.
QString articleInsert(const QList<const char*>& columns);
