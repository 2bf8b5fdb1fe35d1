/*
 * Makes enabled, selectable cells without the editable flag; the caller takes the new item.
 */
#include "gui/kit/table_cells.h"

#include <QTableWidgetItem>

QTableWidgetItem* readOnlyCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
