// The order list command: every article whose stock lies below its minimum, with the quantity
// to order and the three suppliers' order numbers under the suppliers' names, in the result grid.
// The main window's "Bestellung" commands call it.
#pragma once

struct Workbench;

// Opens the list in the result grid and shows the grid.
void ShowOrderList(Workbench& bench);
