// At start-up: an import that ended before its last batch (the program was killed or the power
// went) left the rows of the batches it committed. Importing the file again would hold them
// twice, so the user is asked whether to remove them. Only this workstation's imports are
// offered; another workstation's may still be running.
#pragma once

struct Workbench;

// Asks for each unfinished import of this workstation; "Ja" removes its rows that nobody changed
// since, "Nein" keeps them and asks no more. Runs inside the caller's guard.
void offerToRemoveUnfinishedImports(Workbench& bench);
