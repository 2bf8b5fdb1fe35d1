// The goods-in room's commands: Datei → "Lieferung einbuchen…" (a distributor's order file), and
// the goods-in box for a bag code scanned into one of the program's windows.
#pragma once

#include <QString>

class CommandRegistry;
struct Workbench;

void registerReceivingCommands(Workbench& bench, CommandRegistry& commands);

// Opens the goods-in box for a distributor's bag code; false for any other code.
bool takeBagCode(Workbench& bench, const QString& code);
