// The projects room's commands: Datei → "Stückliste öffnen…" (the file box, then the project
// window) and Datei → Projekte (the list of stored projects).
#pragma once

class CommandRegistry;
struct Workbench;

void registerProjectCommands(Workbench& bench, CommandRegistry& commands);
