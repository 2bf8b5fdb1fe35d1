// The backup room's command: Datei → "Sicherung wiederherstellen…".
#pragma once

class CommandRegistry;
struct Workbench;

void registerBackupCommands(Workbench& bench, CommandRegistry& commands);
