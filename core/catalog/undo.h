// Undoing this workstation's changes from the journal, newest first, each as a new change with
// entries of kind Undone. Safe between workstations: a booking is undone by the inverse booking;
// an edit, bulk change or level insertion only where the article still holds the values it
// wrote; a creation only where the article is unchanged; a deletion by restoring the rows with
// their ids unless an id is taken; an import by deleting its rows that nobody changed since (as
// far as the journal knows); a build, a delivery or a stocktake by the inverse bookings of all
// its lines at once (and the articles a delivery created removed, each only while unchanged); a
// restored backup by putting back the articles it replaced, where they still hold what the backup
// brought. No undo reaches past a restore. The main window's Bearbeiten → Rückgängig uses it.
#pragma once

#include "core/catalog/journal.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Database;

struct UndoStep {
    qint64 head = 0;
    JournalKind kind = JournalKind::Changed;
    // What it undoes, e.g. "Entnahme 3 × R 4k7".
    QString description;
    // Why it cannot be undone (a backup was restored after it); empty when it can.
    QString refusal;
};

// This workstation's newest action that was not undone yet; nothing when there is none or db
// writes no journal. An action older than a restored backup comes with its refusal.
std::optional<UndoStep> nextUndo(const Database& db);

// A deleted article that an undo would restore beside a newer one of the same name in the same
// group.
struct Namesake {
    QString name;
    qint64 restoredId = 0;
    qint64 namesakeId = 0;
};

// For a deletion step: its articles that now have a namesake (same group path and name, compared
// as the engine compares text) under another id. Empty for every other kind.
QList<Namesake> namesakesOfDeletion(const Database& db, qint64 head);

struct UndoResult {
    // A booking out could not be undone: taking the stock back in is fine, but undoing a booking
    // in would leave less than nothing. Nothing changed; the step stays. For a build, a delivery
    // or a stocktake the report then names the short articles.
    bool shortage = false;
    // Whether everything was undone.
    bool complete = true;
    // What was and what was not undone, for the user; empty when everything was.
    QString report;
};

// What a room above the catalog keeps beside an action (the days a stocktake counted), taken back
// inside the transaction that undoes it: called with the undone action's kind and head once its
// articles were dealt with. What it throws undoes nothing.
using UndoCompanion = std::function<void(Database&, JournalKind, qint64 head)>;

// Undoes the action with this head in one transaction. An action that was undone already is
// refused (AppError). When no part can be undone (all articles changed or gone), the step is
// still closed with an entry, so that the next undo reaches the older ones.
UndoResult undoAction(Database& db, qint64 head, const UndoCompanion& alsoInTransaction = {});
