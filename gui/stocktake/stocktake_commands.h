// The stocktake room's commands: Bearbeiten → Inventur… (the counting window) and → "Nicht
// gezählt seit…" (the articles not counted since a day, in the result grid).
#pragma once

class CommandRegistry;
struct Workbench;

void registerStocktakeCommands(Workbench& bench, CommandRegistry& commands);
