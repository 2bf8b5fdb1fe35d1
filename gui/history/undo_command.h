// Bearbeiten → Rückgängig: the menu entry's text and the command that undoes this workstation's
// newest change and tells the user what was and what was not undone. The main window calls it.
#pragma once

#include <QString>

class Database;
struct Workbench;

// "Rückgängig: Entnahme 3 × R 4k7", or "Rückgängig" when there is nothing to undo.
QString undoActionText(const Database& db);

// Undoes the newest change of this workstation that is not undone yet. Runs inside the caller's
// guard. Returns whether anything in the database changed.
bool UndoLastChange(Workbench& bench);
