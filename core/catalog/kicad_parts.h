// What KiCad needs of the articles: a symbol ("Bibliothek:Symbol") and footprints (the first the
// default) per article and per group, kept in the program's own tables kicad_articles and
// kicad_groups (created when missing, like the journal). What an article leaves empty (the
// symbol, the footprints) it takes from the deepest group above it that has it. Changes are
// journaled (kind KicadAssigned) and undone by undo.cpp; the catalog calls the write functions, the
// KiCad library writer (core/kicad) reads the articles with what applies to them.
#pragma once

#include "core/catalog/article_record.h"
#include "core/catalog/journal.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class Database;

struct KicadAssignment {
    QString symbol;
    QStringList footprints; // the first is the default

    bool isEmpty() const { return symbol.isEmpty() && footprints.isEmpty(); }
    // The footprints as KiCad's database library keeps them: separated by ";".
    QString footprintText() const { return footprints.join(u';'); }
    static QStringList footprintsFrom(const QString& text);
    friend bool operator==(const KicadAssignment&, const KicadAssignment&) = default;
};

// Creates the two tables when missing; false when they cannot be made (a read-only database),
// which leaves the rest of the program working without KiCad's data.
bool openKicadTables(Database& db);

// The article's own assignment, or nothing.
std::optional<KicadAssignment> articleKicad(const Database& db, qint32 id);
// The group's own defaults (path from level 0), or nothing.
std::optional<KicadAssignment> groupKicad(const Database& db, const QStringList& path);

// Writes the article's assignment (an empty one removes it) in one transaction with its journal
// entry; false when nothing changed. Throws AppError when the article does not exist.
bool setArticleKicad(Database& db, qint32 id, const KicadAssignment& assignment);
// The same for a group's defaults.
bool setGroupKicad(Database& db, const QStringList& path, const KicadAssignment& assignment);
// The article's assignment inside the caller's transaction, its entry (kind KicadAssigned) one of
// journal's action; false when nothing changed.
bool assignArticleKicad(Database& db, JournalWriter& journal, qint32 id, const QString& name,
                        const KicadAssignment& assignment);

// Inside undo's transaction: reverses one entry of kind KicadAssigned where the stored values
// still hold what it wrote, writing the reversing entry; false when they were changed since.
bool undoKicadEntry(Database& db, const StoredEntry& entry, JournalWriter& journal);

// One article as the KiCad library shows it, with the assignment that applies to it.
struct KicadArticle {
    qint32 id = 0;
    QString topGroup; // empty for an article outside every group
    QString name;
    QString description;
    QString place;
    QString package;
    qint64 stock = 0;
    std::array<QString, 3> orderNumbers;
    QString datasheet;
    // Its own symbol and footprints; what it leaves empty, the deepest group's that has it.
    KicadAssignment assignment;
};

// The group path of an article from its columns gruppe0 … gruppe5: up to the first empty one or
// the terminator.
QStringList kicadGroupPath(const QStringList& groupColumns);

// The groups' defaults, read once, and what they give an article of a group path.
class KicadGroupDefaults {
public:
    explicit KicadGroupDefaults(const Database& db);
    // own, with what it leaves empty (the symbol, the footprints) from the deepest group of path
    // that has it.
    KicadAssignment applied(KicadAssignment own, QStringList path) const;

private:
    QHash<QString, KicadAssignment> groups_; // by folded path
};

// The articles' own assignments, by article id (ids: only those).
QHash<qint32, KicadAssignment>
kicadOwnAssignments(const Database& db, const std::optional<QSet<qint32>>& ids = std::nullopt);

// Every article (ids empty: all of them; otherwise those of the ids that still exist), by id.
std::vector<KicadArticle> kicadArticles(const Database& db,
                                        const std::optional<QSet<qint32>>& ids = std::nullopt);
