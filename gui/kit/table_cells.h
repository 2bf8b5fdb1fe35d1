// The cells of the program's table widgets that show a value and take no input.
#pragma once

class QString;
class QTableWidgetItem;

// A cell with the text that can be selected but not edited.
QTableWidgetItem* readOnlyCell(const QString& text);
