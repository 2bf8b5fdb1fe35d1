// The history room's commands: Datei → Verlauf (Strg+H), the details strip's "Verlauf" of the
// shown article, and Bearbeiten → Rückgängig (Strg+Z), whose text names what it would undo.
#pragma once

class CommandRegistry;
struct Workbench;

void registerHistoryCommands(Workbench& bench, CommandRegistry& commands);
