/*
 * Stores projects in four tables: a parts list's lines, the picks made for its lines, and the
 * records of builds. It also compares a stored list with a new one. Saving finds a project by its
 * path, works out which lines were added, changed or gone, and then replaces all of its lines.
 * Picks are keyed by a normalized value and the footprint, so they still apply after the list is
 * edited or reordered. Lines are read and written with or without the symbol column, depending on
 * whether the table has it, and writes run through Catalog::write or bookBatch.
 */
#include "core/projects/projects.h"

#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/catalog/parts_matching.h"
#include "core/parts/electronic_value.h"
#include "core/store/database.h"
#include "core/store/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// openProjectTables creates any of these that are missing, and hasProjectTables requires all of
// them.
const QStringList kTables = {QStringLiteral("projects"), QStringLiteral("project_lines"),
                             QStringLiteral("project_picks"), QStringLiteral("project_builds")};

// The index of each key is PartsListForm's integer value. formOf maps an unknown stored key to
// BomCsv, so loading a project never fails on its form.
const QString kFormKeys[] = {QStringLiteral("kicad_sch"), QStringLiteral("kicad_bom"),
                             QStringLiteral("bom")};

QString formKey(PartsListForm form) {
    return kFormKeys[int(form)];
}

PartsListForm formOf(const QString& key) {
    for (int form = 0; form < 3; ++form) {
        if (kFormKeys[form] == key) {
            return PartsListForm(form);
        }
    }
    return PartsListForm::BomCsv;
}

// QMap iterates its keys in sorted order, so equal fields always give the same JSON text.
QString fieldsJson(const QMap<QString, QString>& fields) {
    QJsonObject object;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        object.insert(field.key(), field.value());
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON object yields an empty map, and a non-string value becomes an empty
// string.
QMap<QString, QString> fieldsFromJson(const QString& json) {
    QMap<QString, QString> fields;
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    for (auto field = object.begin(); field != object.end(); ++field) {
        fields.insert(field.key(), field.value().toString());
    }
    return fields;
}

const QString kProjectLinesTable = QStringLiteral("project_lines");
const QString kLineSymbolColumn = QStringLiteral("symbol");

QList<PartsLine> storedLines(const Database& db, qint64 projectId) {
    QList<PartsLine> lines;
    // A table of an older copy that could not be completed has no symbols.
    const bool symbols = db.hasColumn(kProjectLinesTable, kLineSymbolColumn);
    // When the column is missing, NULL is selected in its place, so the symbol stays at column 5
    // and the row lambda does not change.
    db.forEachRow(QStringLiteral("SELECT refs, value, footprint, fields, quantity, %1 FROM "
                                 "project_lines WHERE project_id = ? ORDER BY position")
                      .arg(symbols ? kLineSymbolColumn : QStringLiteral("NULL")),
                  {projectId}, [&](const RowView& row) {
                      PartsLine line;
                      // References are stored comma-joined; empty pieces are dropped, so an empty
                      // refs text gives no references.
                      line.references = row.text(0).split(u',', Qt::SkipEmptyParts);
                      line.value = row.text(1);
                      line.footprint = row.text(2);
                      line.fields = fieldsFromJson(row.text(3));
                      line.quantity = int(row.integer(4));
                      line.symbol = row.text(5);
                      lines << line;
                  });
    return lines;
}

// The line as the window's report names it: "R1, R2 (4k7)".
QString described(const PartsLine& line) {
    const QString refs = line.references.join(QStringLiteral(", "));
    return line.value.isEmpty() ? refs : QStringLiteral("%1 (%2)").arg(refs, line.value);
}

// Two lines share an identity when their pick key and their set of normalized part numbers agree,
// in any order. References, quantity and fields are left out, so compareLines can report a
// difference in those as a change rather than as a new line.
QString identity(const PartsLine& line) {
    QStringList numbers = linePartNumbers(line);
    for (QString& number : numbers) {
        number = partNumberKey(number);
    }
    numbers.sort();
    return pickKey(line) + u'\x1f' + numbers.join(u'\x1f');
}

} // namespace

// Inside the caller's transaction.
static SavedProject saveProjectLines(Database& db, const QString& name, const PartsList& list);
static void replacePick(Database& db, qint64 projectId, const QString& key,
                        const ProjectPick& pick);

// Returns an empty string on success, or a message shown to the user when the tables could not be
// created; only DatabaseError is caught.
QString openProjectTables(Catalog& catalog) {
    try {
        catalog.writeStepwise([](Database& db) {
            for (const QString& table : kTables) {
                db.createMissingTable(table);
            }
            // Without the symbols' column (a table of an older copy, owned by another role) the
            // lines are kept without them.
            db.addMissingColumns(kProjectLinesTable);
        });
    } catch (const DatabaseError& error) {
        return QCoreApplication::translate(
                   "Projects", "Projekte werden nicht gespeichert: die Tabellen der Projekte "
                               "konnten nicht angelegt werden (%1). Stücklisten können trotzdem "
                               "geöffnet und geprüft werden.")
            .arg(error.messageWithoutNote());
    }
    return {};
}

bool hasProjectTables(const Database& db) {
    return std::all_of(kTables.begin(), kTables.end(),
                       [&](const QString& table) { return db.hasTable(table); });
}

// The line count comes from a subquery. Sorting by name and then id keeps projects with the same
// name in a fixed order.
QList<StoredProject> storedProjects(const Database& db) {
    QList<StoredProject> projects;
    db.forEachRow(
        QStringLiteral("SELECT p.id, p.name, p.path, (SELECT COUNT(*) FROM project_lines "
                       "l WHERE l.project_id = p.id) FROM projects p ORDER BY p.name, "
                       "p.id"),
        {}, [&](const RowView& row) {
            projects << StoredProject{row.integer(0), row.text(1), row.text(2), row.integer(3)};
        });
    return projects;
}

namespace {

// The value part of a pick's key, with the unit when the value names one.
QString pickValueKey(const std::optional<ElectronicValue>& value, const PartsLine& line,
                     bool withUnit) {
    // A value that does not parse is keyed by its trimmed, case-folded text, as "t:" plus that
    // text. A parsed value is keyed by its number, for example significand 47 and exponent 2 give
    // "v:47e2", and "u" and the unit's number are added only when withUnit is set and the value
    // has a unit.
    if (!value) {
        return QStringLiteral("t:") + line.value.trimmed().toCaseFolded();
    }
    QString key =
        QStringLiteral("v:%1e%2").arg(value->number.significand).arg(value->number.exponent);
    if (withUnit && value->unit != ValueUnit::None) {
        key += u'u' + QString::number(int(value->unit));
    }
    return key;
}

} // namespace

QString pickKey(const PartsLine& line) {
    // The trimmed footprint follows a "|", so a pick applies only to lines with the same value and
    // the same footprint.
    return pickValueKey(parseValue(line.value), line, true) + u'|' + line.footprint.trimmed();
}

ProjectPick pickFor(const QHash<QString, ProjectPick>& picks, const PartsLine& line) {
    // The exact key is tried first. A value that does not parse has no fallback and gets a default
    // pick.
    if (const auto exact = picks.constFind(pickKey(line)); exact != picks.cend()) {
        return *exact;
    }
    const std::optional<ElectronicValue> value = parseValue(line.value);
    if (!value) {
        return {};
    }
    const QString footprint = u'|' + line.footprint.trimmed();
    const QString bare = pickValueKey(value, line, false);
    if (value->unit != ValueUnit::None) {
        // A pick kept for the value written without a unit ("4k7"), or by an earlier version.
        return picks.value(bare + footprint);
    }
    // A value without a unit is any unit's: the first pick of the same number, in key order.
    std::optional<QString> first;
    // Only keys made of bare, "u", a single character and the footprint match, which is what the
    // length check ensures. The smallest such key wins, so the result does not depend on the
    // hash's iteration order.
    for (auto pick = picks.cbegin(); pick != picks.cend(); ++pick) {
        const QString& key = pick.key();
        if (key.startsWith(bare + u'u') && key.endsWith(footprint) &&
            key.size() == bare.size() + footprint.size() + 2 && (!first || key < *first)) {
            first = key;
        }
    }
    return first ? picks.value(*first) : ProjectPick{};
}

// Each non-empty group becomes one line, so nothing changed gives an empty string.
QString LineChanges::text() const {
    QStringList parts;
    if (!added.isEmpty()) {
        parts << QCoreApplication::translate("Projects", "Neu: %1")
                     .arg(added.join(QStringLiteral("; ")));
    }
    if (!changed.isEmpty()) {
        parts << QCoreApplication::translate("Projects", "Geändert: %1")
                     .arg(changed.join(QStringLiteral("; ")));
    }
    if (!gone.isEmpty()) {
        parts << QCoreApplication::translate("Projects", "Entfallen: %1")
                     .arg(gone.join(QStringLiteral("; ")));
    }
    return parts.join(u'\n');
}

// New lines are first paired with old lines of the same identity. A new line left over counts as
// changed when it shares a reference with an old line not yet taken, and as added otherwise; old
// lines never taken are gone. Old "R1 4k7" and new "R1 10k" have different identities, but they
// share R1, so the new line is reported as changed and the old one is not reported as gone.
LineChanges compareLines(const QList<PartsLine>& before, const QList<PartsLine>& after) {
    LineChanges changes;
    QList<bool> oldTaken(before.size(), false);
    // The old lines by identity, each identity's lines in their order; and by reference.
    QHash<QString, QList<qsizetype>> byIdentity;
    QHash<QString, QList<qsizetype>> byReference;
    for (qsizetype j = 0; j < before.size(); ++j) {
        byIdentity[identity(before[j])] << j;
        for (const QString& reference : before[j].references) {
            byReference[reference] << j;
        }
    }
    QList<qsizetype> unmatched;
    for (qsizetype i = 0; i < after.size(); ++i) {
        QList<qsizetype>& same = byIdentity[identity(after[i])];
        if (same.isEmpty()) {
            unmatched << i;
            continue;
        }
        // Several old lines with one identity are paired with the new ones in order, first with
        // first.
        const qsizetype j = same.takeFirst();
        oldTaken[j] = true;
        const PartsLine& old = before[j];
        if (old.references != after[i].references || old.quantity != after[i].quantity ||
            old.fields != after[i].fields) {
            changes.changed << described(after[i]);
        }
    }
    // A line of a new value or footprint on references that an old line had changed that line.
    for (const qsizetype i : std::as_const(unmatched)) {
        bool shares = false;
        for (const QString& reference : after[i].references) {
            // Every old line not yet taken that shares any reference is taken, but the new line is
            // reported only once.
            for (const qsizetype j : byReference.value(reference)) {
                if (!oldTaken[j]) {
                    oldTaken[j] = true;
                    shares = true;
                }
            }
        }
        (shares ? changes.changed : changes.added) << described(after[i]);
    }
    for (qsizetype j = 0; j < before.size(); ++j) {
        if (!oldTaken[j]) {
            changes.gone << described(before[j]);
        }
    }
    return changes;
}

SavedProject saveProject(Catalog& catalog, const QString& name, const PartsList& list) {
    return catalog.write([&](Database& db, Catalog::Write& done) {
        done.change = CatalogChange::ofProjects();
        return saveProjectLines(db, name, list);
    });
}

// The comparison has to read the stored lines before they are deleted below. Lines are always
// replaced as a whole and numbered again from 0, so a project whose path already exists keeps its
// id and its picks.
SavedProject saveProjectLines(Database& db, const QString& name, const PartsList& list) {
    SavedProject saved;
    const QueryResult found =
        db.select(QStringLiteral("SELECT id FROM projects WHERE path = ?"), {textValue(list.path)});
    if (!found.rows.isEmpty()) {
        saved.id = found.rows.first().value(0).toLongLong();
        saved.existed = true;
        saved.changes = compareLines(storedLines(db, saved.id), list.lines);
        db.execute(
            QStringLiteral("UPDATE projects SET name = ?, form = ?, note = ?, updated_at = ? "
                           "WHERE id = ?"),
            {textValue(name), formKey(list.form), textValue(list.note()),
             db.timestampValue(QDateTime::currentDateTimeUtc()), saved.id});
        db.execute(QStringLiteral("DELETE FROM project_lines WHERE project_id = ?"), {saved.id});
    } else {
        saved.id = db.insertReturningId(
            QStringLiteral("INSERT INTO projects (name, path, form, note) VALUES (?, ?, ?, ?)"),
            {textValue(name), textValue(list.path), formKey(list.form), textValue(list.note())});
    }
    // The column is checked again on each save, so the INSERT and its value list always have the
    // same number of columns as the table.
    const bool symbols = db.hasColumn(kProjectLinesTable, kLineSymbolColumn);
    PreparedStatement insert = db.prepare(
        QStringLiteral("INSERT INTO project_lines (project_id, position, refs, value, footprint, "
                       "fields, quantity%1) VALUES (?, ?, ?, ?, ?, ?, ?%2)")
            .arg(symbols ? QStringLiteral(", ") + kLineSymbolColumn : QString(),
                 symbols ? QStringLiteral(", ?") : QString()));
    for (qsizetype i = 0; i < list.lines.size(); ++i) {
        const PartsLine& line = list.lines[i];
        QVariantList values{saved.id,
                            qint64(i),
                            textValue(line.references.join(u',')),
                            textValue(line.value),
                            textValue(line.footprint),
                            textValue(fieldsJson(line.fields)),
                            qint64(line.quantity)};
        if (symbols) {
            values << textValue(line.symbol);
        }
        // One prepared statement is run once per line, with the line's index as its position,
        // which is the order storedLines returns.
        insert.execute(values);
    }
    return saved;
}

LoadedProject loadProject(const Database& db, qint64 id) {
    const QueryResult found =
        db.select(QStringLiteral("SELECT name, path, form, note FROM projects WHERE id = ?"), {id});
    // Throws AppError when the id no longer has a project row.
    if (found.rows.isEmpty()) {
        throw AppError(QCoreApplication::translate("Projects", "Das Projekt gibt es nicht mehr."));
    }
    const QVariantList& row = found.rows.first();
    LoadedProject project;
    project.id = id;
    project.name = row.value(0).toString();
    project.list.path = row.value(1).toString();
    project.list.form = formOf(row.value(2).toString());
    project.list.lines = storedLines(db, id);
    project.note = row.value(3).toString();
    return project;
}

QHash<QString, ProjectPick> projectPicks(const Database& db, qint64 projectId) {
    QHash<QString, ProjectPick> picks;
    db.forEachRow(QStringLiteral("SELECT pick_key, article_id, not_from_stock FROM project_picks "
                                 "WHERE project_id = ?"),
                  {projectId}, [&](const RowView& row) {
                      ProjectPick pick;
                      // A NULL article_id leaves the pick without an article, which is how a
                      // not-from-stock-only pick is kept.
                      if (!row.isNull(1)) {
                          pick.articleId = qint32(row.integer(1));
                      }
                      pick.notFromStock = row.integer(2) != 0;
                      picks.insert(row.text(0), pick);
                  });
    return picks;
}

void storePick(Catalog& catalog, qint64 projectId, const QString& key, const ProjectPick& pick) {
    catalog.write([&](Database& db, Catalog::Write& done) {
        done.change = CatalogChange::ofProjects();
        replacePick(db, projectId, key, pick);
    });
}

// Deleting before inserting keeps at most one pick per project and key. It runs inside the
// caller's write, so no other writer sees the gap between the two statements.
void replacePick(Database& db, qint64 projectId, const QString& key, const ProjectPick& pick) {
    db.execute(QStringLiteral("DELETE FROM project_picks WHERE project_id = ? AND pick_key = ?"),
               {projectId, textValue(key)});
    db.execute(QStringLiteral("INSERT INTO project_picks (project_id, pick_key, article_id, "
                              "not_from_stock) VALUES (?, ?, ?, ?)"),
               {projectId, textValue(key),
                pick.articleId ? QVariant(qint64(*pick.articleId))
                               : QVariant(QMetaType::fromType<qint64>()),
                qint64(pick.notFromStock ? 1 : 0)});
}

BatchOutcome buildProject(Catalog& catalog, const QString& name, std::optional<qint64> projectId,
                          int boards, const std::vector<BatchLine>& lines) {
    // The build is recorded inside the same booking, and only when a project id was given and the
    // batch was actually booked.
    return catalog.bookBatch(JournalKind::Built, name, lines,
                             [&](Database& db, const BatchOutcome& booked) {
                                 if (projectId && booked.booked) {
                                     recordBuild(db, *projectId, boards, booked.head);
                                 }
                             });
}

void recordBuild(Database& db, qint64 projectId, int boards, std::optional<qint64> journalHead) {
    // An empty journal workstation falls back to defaultWorkstation(). A missing journal head is
    // stored as a NULL of type qint64.
    const QString workstation =
        db.journalWorkstation().isEmpty() ? defaultWorkstation() : db.journalWorkstation();
    db.execute(QStringLiteral("INSERT INTO project_builds (project_id, boards, journal_head, "
                              "workstation) VALUES (?, ?, ?, ?)"),
               {projectId, qint64(boards),
                journalHead ? QVariant(*journalHead) : QVariant(QMetaType::fromType<qint64>()),
                textValue(workstation)});
}
