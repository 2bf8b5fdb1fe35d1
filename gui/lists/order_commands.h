// The order room's commands: the menu Bestellung (show the order list, export it as the
// suppliers' files, print it) and the tool bar's "Bestellung".
#pragma once

class CommandRegistry;
struct Workbench;

void registerOrderCommands(Workbench& bench, CommandRegistry& commands);
