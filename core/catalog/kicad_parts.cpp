/*
 * Keeps KiCad symbol and footprint assignments for single articles (kicad_articles) and for group
 * paths (kicad_groups), and records each change as a KicadAssigned journal entry that
 * undoKicadEntry can later reverse. Group rows are stored under a compact JSON key of the path but
 * matched in memory by a case-folded key, so one group has one row however its letters are
 * spelled. An article's effective assignment is its own row, with any empty symbol or footprint
 * list filled from the nearest group default up its path. Writes throw AppError when either table
 * is missing, while reads then return nothing. setArticleKicad and setGroupKicad open their own
 * transaction and journal action, whereas assignArticleKicad and undoKicadEntry write inside the
 * caller's transaction and JournalWriter.
 */
#include "core/catalog/kicad_parts.h"

#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The names checked with hasTable and created by openKicadTables.
const QString kKicadArticleTable = QStringLiteral("kicad_articles");
const QString kKicadGroupTable = QStringLiteral("kicad_groups");

// The row of a group's defaults is keyed by its path as a compact JSON array.
QString groupKey(const QStringList& path) {
    // For example the path {"R","SMD"} is stored as ["R","SMD"].
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(path)).toJson(QJsonDocument::Compact));
}

// The inverse of groupKey. A key that does not parse as a JSON array gives an empty path.
QStringList pathOfKey(const QString& key) {
    QStringList path;
    for (const QJsonValue& level : QJsonDocument::fromJson(key.toUtf8()).array()) {
        path << level.toString();
    }
    return path;
}

// Groups compare as the articles' group columns do: without regard to letter case. The key is
// only looked up in memory, once per level of every article read: no JSON.
QString foldedKey(const QStringList& path) {
    // The unit separator keeps the levels apart, so {"ab","c"} and {"a","bc"} give different keys.
    // Case folding makes "SMD" and "smd" the same key.
    return path.join(u'\x1f').toCaseFolded();
}

// The stored key is kept so that a write reaches the existing row instead of adding one under
// another spelling.
struct GroupRow {
    QString key; // as stored
    KicadAssignment assignment;
};

// Keyed by foldedKey. The hash is empty when the table is missing. If two stored keys fold alike,
// the row read later replaces the earlier one in the hash.
QHash<QString, GroupRow> groupRows(const Database& db) {
    QHash<QString, GroupRow> rows;
    if (!db.hasTable(kKicadGroupTable)) {
        return rows;
    }
    db.forEachRow(QStringLiteral("SELECT group_path, symbol, footprints FROM kicad_groups"), {},
                  [&rows](const RowView& row) {
                      const QString key = row.text(0);
                      rows.insert(
                          foldedKey(pathOfKey(key)),
                          {key, {row.text(1), KicadAssignment::footprintsFrom(row.text(2))}});
                  });
    return rows;
}

// Which stored row an entry is about: an article's, or a group's by its stored key.
struct KicadTarget {
    // When set, the entry is about kicad_articles; otherwise groupKey names the kicad_groups row.
    std::optional<qint64> articleId;
    QString groupKey;
};

// Nothing when no row exists. This function does not check that the table exists, so callers check
// that first.
std::optional<KicadAssignment> storedAssignment(const Database& db, const KicadTarget& target) {
    const QueryResult result =
        target.articleId
            ? db.select(QStringLiteral(
                            "SELECT symbol, footprints FROM kicad_articles WHERE article_id = ?"),
                        {*target.articleId})
            : db.select(QStringLiteral(
                            "SELECT symbol, footprints FROM kicad_groups WHERE group_path = ?"),
                        {textValue(target.groupKey)});
    if (result.rows.isEmpty()) {
        return std::nullopt;
    }
    return KicadAssignment{
        result.rows.front().value(0).toString(),
        KicadAssignment::footprintsFrom(result.rows.front().value(1).toString())};
}

// The old row is deleted and a new one inserted, so a nullopt assignment simply leaves no row.
void writeAssignment(Database& db, const KicadTarget& target,
                     const std::optional<KicadAssignment>& assignment) {
    if (target.articleId) {
        db.execute(QStringLiteral("DELETE FROM kicad_articles WHERE article_id = ?"),
                   {*target.articleId});
        if (assignment) {
            db.execute(QStringLiteral("INSERT INTO kicad_articles (article_id, symbol, footprints) "
                                      "VALUES (?, ?, ?)"),
                       {*target.articleId, textValue(assignment->symbol),
                        textValue(assignment->footprintText())});
        }
        return;
    }
    db.execute(QStringLiteral("DELETE FROM kicad_groups WHERE group_path = ?"),
               {textValue(target.groupKey)});
    if (assignment) {
        db.execute(
            QStringLiteral(
                "INSERT INTO kicad_groups (group_path, symbol, footprints) VALUES (?, ?, ?)"),
            {textValue(target.groupKey), textValue(assignment->symbol),
             textValue(assignment->footprintText())});
    }
}

// No row is journalled as NULL, which differs from an empty symbol text.
StoredValue symbolValue(const std::optional<KicadAssignment>& a) {
    return a ? StoredValue(a->symbol) : std::nullopt;
}

StoredValue footprintValue(const std::optional<KicadAssignment>& a) {
    return a ? StoredValue(a->footprintText()) : std::nullopt;
}

// Rebuilds a row from journalled values. NULL in both columns means no row at all.
std::optional<KicadAssignment> assignmentOf(const StoredValue& symbol,
                                            const StoredValue& footprints) {
    if (!symbol && !footprints) {
        return std::nullopt;
    }
    return KicadAssignment{symbol.value_or(QString()),
                           KicadAssignment::footprintsFrom(footprints.value_or(QString()))};
}

// Writes wanted over what is stored for target, with its journal entry; false when equal.
bool assign(Database& db, JournalWriter& journal, const KicadTarget& target, const QString& name,
            const KicadAssignment& wanted) {
    const std::optional<KicadAssignment> before = storedAssignment(db, target);
    // An assignment that isEmpty judges empty removes the row instead of storing an empty one.
    const std::optional<KicadAssignment> after =
        wanted.isEmpty() ? std::nullopt : std::optional<KicadAssignment>(wanted);
    // An unchanged assignment writes nothing and adds no journal entry.
    if (before == after) {
        return false;
    }
    writeAssignment(db, target, after);
    JournalEntry entry;
    entry.articleId = target.articleId;
    entry.articleName = name;
    // For a group, fileName carries the stored group key, and undo reads it back as the target.
    // For an article, it stays empty.
    entry.fileName = target.groupKey;
    entry.changes = changesJson(
        {{QStringLiteral("symbol"), symbolValue(before), symbolValue(after)},
         {QStringLiteral("footprints"), footprintValue(before), footprintValue(after)}});
    // The kind is given explicitly so the entry stays KicadAssigned even when the action's head
    // has another kind, such as an article saved with its KiCad values.
    journal.add(entry, JournalKind::KicadAssigned);
    return true;
}

void requireTables(const Database& db) {
    if (!db.hasTable(kKicadArticleTable) || !db.hasTable(kKicadGroupTable)) {
        throw AppError(QCoreApplication::translate(
            "KicadParts", "Die Datenbank hat keine Tabellen für KiCad; sie konnten "
                          "nicht angelegt werden."));
    }
}

} // namespace

// Splits on semicolons and trims each part, so "A; ;B;" gives {"A","B"}.
QStringList KicadAssignment::footprintsFrom(const QString& text) {
    QStringList footprints;
    for (const QString& footprint : text.split(u';', Qt::SkipEmptyParts)) {
        if (const QString trimmed = footprint.trimmed(); !trimmed.isEmpty()) {
            footprints << trimmed;
        }
    }
    return footprints;
}

// Returns false on the first DatabaseError, which may come after the article table was already
// created.
bool openKicadTables(Database& db) {
    try {
        db.createMissingTable(kKicadArticleTable);
        db.createMissingTable(kKicadGroupTable);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

std::optional<KicadAssignment> articleKicad(const Database& db, qint32 id) {
    if (!db.hasTable(kKicadArticleTable)) {
        return std::nullopt;
    }
    // No group key is given, so the article table is read.
    return storedAssignment(db, {id, {}});
}

std::optional<KicadAssignment> groupKicad(const Database& db, const QStringList& path) {
    // Reads every group row on each call, so lookups are case-insensitive like the group columns.
    const QHash<QString, GroupRow> rows = groupRows(db);
    const auto found = rows.constFind(foldedKey(path));
    if (found == rows.cend()) {
        return std::nullopt;
    }
    return found->assignment;
}

// The article is looked up inside the transaction, which throws when the article was deleted and
// supplies the name for the journal entry. The transaction is committed only after the assignment
// and its entry are written.
bool setArticleKicad(Database& db, qint32 id, const KicadAssignment& assignment) {
    requireTables(db);
    Transaction transaction(db);
    const QueryResult article =
        db.select(QStringLiteral("SELECT name FROM artikel WHERE id = ?"), {id});
    if (article.rows.isEmpty()) {
        throw AppError(QCoreApplication::translate(
            "KicadParts", "Der Artikel existiert nicht mehr; er wurde inzwischen "
                          "gelöscht."));
    }
    JournalWriter journal(db, JournalKind::KicadAssigned);
    const bool changed =
        assign(db, journal, {id, {}}, article.rows.front().value(0).toString(), assignment);
    transaction.commit();
    return changed;
}

// Writes into the caller's action and transaction, for example while an article is being saved.
// The entry still gets the KicadAssigned kind.
bool assignArticleKicad(Database& db, JournalWriter& journal, qint32 id, const QString& name,
                        const KicadAssignment& assignment) {
    requireTables(db);
    return assign(db, journal, {id, {}}, name, assignment);
}

bool setGroupKicad(Database& db, const QStringList& path, const KicadAssignment& assignment) {
    requireTables(db);
    Transaction transaction(db);
    // A row of the group under another spelling of its letters is the group's own.
    const QHash<QString, GroupRow> rows = groupRows(db);
    const auto found = rows.constFind(foldedKey(path));
    // When a row for this group already exists under another spelling, its stored key is reused so
    // that row is replaced. Otherwise the key is built from the path as given.
    const QString key = found == rows.cend() ? groupKey(path) : found->key;
    JournalWriter journal(db, JournalKind::KicadAssigned);
    const bool changed =
        assign(db, journal, {std::nullopt, key}, path.join(QStringLiteral(" / ")), assignment);
    transaction.commit();
    return changed;
}

// Restores the before values of a KicadAssigned entry, as found in its symbol and footprints
// changes, and writes the reverse entry under the journal's own kind. It returns false without
// writing when the stored state no longer matches the entry's after values, so a later change is
// not overwritten.
bool undoKicadEntry(Database& db, const StoredEntry& entry, JournalWriter& journal) {
    StoredValue symbolBefore;
    StoredValue symbolAfter;
    StoredValue footprintsBefore;
    StoredValue footprintsAfter;
    for (const ColumnChange& change : changesFromJson(entry.values.changes)) {
        if (change.column == u"symbol") {
            symbolBefore = change.before;
            symbolAfter = change.after;
        } else if (change.column == u"footprints") {
            footprintsBefore = change.before;
            footprintsAfter = change.after;
        }
    }
    requireTables(db);
    const KicadTarget target{entry.values.articleId, entry.values.fileName};
    const std::optional<KicadAssignment> current = storedAssignment(db, target);
    // Both sides are compared as rows, so a missing row equals NULL symbol and NULL footprints in
    // the entry.
    if (current != assignmentOf(symbolAfter, footprintsAfter)) {
        return false;
    }
    const std::optional<KicadAssignment> restored = assignmentOf(symbolBefore, footprintsBefore);
    writeAssignment(db, target, restored);
    JournalEntry reversed;
    reversed.articleId = entry.values.articleId;
    reversed.articleName = entry.values.articleName;
    reversed.fileName = entry.values.fileName;
    reversed.changes =
        changesJson({{QStringLiteral("symbol"), symbolAfter, symbolBefore},
                     {QStringLiteral("footprints"), footprintsAfter, footprintsBefore}});
    journal.add(reversed);
    return true;
}

QStringList kicadGroupPath(const QStringList& groupColumns) {
    QStringList path;
    for (const QString& group : groupColumns) {
        // The path ends at the first empty level or the terminator, and any later levels are
        // ignored. For example {"R","SMD","",…} gives {"R","SMD"}.
        if (group.isEmpty() || group == QString::fromUtf16(kTerminator)) {
            break;
        }
        path << group;
    }
    return path;
}

// Keeps the folded keys, so applied can look up paths built from the article's group columns.
KicadGroupDefaults::KicadGroupDefaults(const Database& db) {
    const QHash<QString, GroupRow> rows = groupRows(db);
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        groups_.insert(row.key(), row->assignment);
    }
}

// Walks from the deepest level to the top and fills only the fields that are still empty. For path
// {"R","SMD"}, the group "R/SMD" is consulted first, then "R". The walk stops once both fields are
// set, the path runs out, or there are no groups.
KicadAssignment KicadGroupDefaults::applied(KicadAssignment own, QStringList path) const {
    while (!groups_.isEmpty() && !path.isEmpty() &&
           (own.symbol.isEmpty() || own.footprints.isEmpty())) {
        // A group whose own symbol is empty leaves the field empty, so a higher level can still
        // supply it.
        if (const auto group = groups_.constFind(foldedKey(path)); group != groups_.cend()) {
            if (own.symbol.isEmpty()) {
                own.symbol = group->symbol;
            }
            if (own.footprints.isEmpty()) {
                own.footprints = group->footprints;
            }
        }
        path.removeLast();
    }
    return own;
}

// When ids is nullopt every row is read. Otherwise only the listed articles are read. The result
// is empty when the table is missing.
QHash<qint32, KicadAssignment> kicadOwnAssignments(const Database& db,
                                                   const std::optional<QSet<qint32>>& ids) {
    QHash<qint32, KicadAssignment> own;
    if (!db.hasTable(kKicadArticleTable)) {
        return own;
    }
    QVariantList values;
    QString where;
    if (ids) {
        where = QStringLiteral(" WHERE ") + db.inIdList(QLatin1StringView("article_id"));
        values << idListValue(*ids);
    }
    db.forEachRow(QStringLiteral("SELECT article_id, symbol, footprints FROM kicad_articles") +
                      where,
                  values, [&own](const RowView& row) {
                      own.insert(qint32(row.integer(0)),
                                 {row.text(1), KicadAssignment::footprintsFrom(row.text(2))});
                  });
    return own;
}

std::vector<KicadArticle> kicadArticles(const Database& db,
                                        const std::optional<QSet<qint32>>& ids) {
    QString where;
    QVariantList values;
    if (ids) {
        where = QStringLiteral(" WHERE ") + db.inIdList(QLatin1StringView("id"));
        values << idListValue(*ids);
    }
    // Articles without their own row get a default KicadAssignment from own.value, so their values
    // come wholly from the group defaults.
    const QHash<qint32, KicadAssignment> own = kicadOwnAssignments(db, ids);
    const KicadGroupDefaults groups(db);
    std::vector<KicadArticle> articles;
    db.forEachRow(
        QStringLiteral("SELECT id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, name, "
                       "beschreibung, lagerort, bauform, bestand, bestellnummer0, bestellnummer1, "
                       "bestellnummer2, datenblatt FROM artikel%1 ORDER BY id")
            .arg(where),
        values, [&](const RowView& row) {
            KicadArticle article;
            article.id = qint32(row.integer(0));
            QStringList columns;
            // The groups start at column 1, and the fixed indexes below follow the select list of
            // the query.
            for (int level = 0; level < kGroupLevels; ++level) {
                columns << row.text(1 + level);
            }
            const QStringList path = kicadGroupPath(columns);
            // The top group is empty for an article with no group.
            article.topGroup = path.value(0);
            article.name = row.text(7);
            article.description = row.text(8);
            article.place = row.text(9);
            article.package = row.text(10);
            article.stock = row.integer(11);
            for (int i = 0; i < 3; ++i) {
                article.orderNumbers[size_t(i)] = row.text(12 + i);
            }
            article.datasheet = row.text(15);
            article.assignment = groups.applied(own.value(article.id), path);
            articles.push_back(std::move(article));
        });
    return articles;
}
