// The projects: each parts list opened is kept as the project of its file, with its lines, the
// user's picks (the article chosen for a value and footprint, or "nicht aus dem Lager") and the
// builds booked from it, in the program's own tables, created when missing as the journal is.
// Without them (a read-only database) a parts list is still read and matched, only not kept.
// The project window reads through here and stores through the catalog (Catalog::write), which
// announces every change of them as CatalogChange::Projects.
#pragma once

#include "core/catalog/stock_batch.h"
#include "core/parts/parts_list.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Catalog;
class Database;

// Creates the project tables where missing. Empty when they are there; otherwise the German
// text the project window shows (projects are then not kept).
QString openProjectTables(Catalog& catalog);
// Whether all project tables exist.
bool hasProjectTables(const Database& db);

struct StoredProject {
    qint64 id = 0;
    QString name;
    QString path;
    qint64 lines = 0;
};
// The stored projects, by name.
QList<StoredProject> storedProjects(const Database& db);

// What the user chose for the lines of one value and footprint in a project.
struct ProjectPick {
    std::optional<qint32> articleId;
    bool notFromStock = false;
    bool operator==(const ProjectPick&) const = default;
};
// The key a pick is kept under: the value as parseValue() reads it (so "4k7" and "4,7k" share
// it) with its unit, or its text, and the footprint.
QString pickKey(const PartsLine& line);
// The pick that applies to a line: the one kept under its key; for a value with a unit also one
// kept for the same number without a unit ("4k7" for "4,7 kΩ"), and for a value without a unit
// one kept for the same number with any unit. 22 µF and 22 µH never share a pick.
ProjectPick pickFor(const QHash<QString, ProjectPick>& picks, const PartsLine& line);

// How a list read again differs from the one kept: lines described as "R1, R2 (4k7)".
struct LineChanges {
    QStringList added;
    QStringList changed;
    QStringList gone;
    bool isEmpty() const { return added.isEmpty() && changed.isEmpty() && gone.isEmpty(); }
    // "Neu: …\nGeändert: …\nEntfallen: …", the parts that are empty left out.
    QString text() const;
};
// A line is the same when its value, footprint and part numbers are; it changed when its
// references or count did, or when it shares a reference with a line of the old list that is
// no longer there.
LineChanges compareLines(const QList<PartsLine>& before, const QList<PartsLine>& after);

struct SavedProject {
    qint64 id = 0;
    bool existed = false; // the file's project was there before and is now updated
    LineChanges changes;
};
// Keeps the list as the project of its file (by path), named name, replacing the lines an earlier
// reading kept; the picks stay. One transaction. Throws DatabaseError.
SavedProject saveProject(Catalog& catalog, const QString& name, const PartsList& list);

struct LoadedProject {
    qint64 id = 0;
    QString name;
    PartsList list;
    QString note; // what the reading left out (PartsList::note), as it was kept
};
// The project as last kept; throws AppError when there is none with this id.
LoadedProject loadProject(const Database& db, qint64 id);

QHash<QString, ProjectPick> projectPicks(const Database& db, qint64 projectId);
// Keeps the pick (replacing the one for the same key). Throws DatabaseError.
void storePick(Catalog& catalog, qint64 projectId, const QString& key, const ProjectPick& pick);

// Notes a build of boards inside the caller's transaction, naming its journal action.
void recordBuild(Database& db, qint64 projectId, int boards, std::optional<qint64> journalHead);
// Books a build of boards out as one action of kind Built named after the project, all lines or
// none (Catalog::bookBatch), and notes it with the stored project, when there is one.
BatchOutcome buildProject(Catalog& catalog, const QString& name, std::optional<qint64> projectId,
                          int boards, const std::vector<BatchLine>& lines);
