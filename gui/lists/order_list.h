// The order list: every article whose stock lies below its minimum, with the quantity to order
// and the three suppliers' order numbers under the suppliers' names. The main window's
// "Bestellung" commands call it.
#pragma once

class TForm1;

// Opens the list in the main window's result grid and shows the grid.
void ShowOrderList(TForm1& main);
