/*
 * Builds the order list from the database, supplier names and price cache, then shows it in the
 * result grid.
 */
#include "gui/lists/order_list.h"

#include "core/catalog/article_lists.h"
#include "core/catalog/catalog.h"
#include "core/catalog/open_orders.h"
#include "core/catalog/prices.h"
#include "core/config/settings.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

void ShowOrderList(Workbench& bench) {
    QStringList suppliers;
    // Supplier numbers run from 1 to 3; the names are passed on in that order.
    for (int supplier = 1; supplier <= 3; ++supplier) {
        // The names in effect now, saved or not; they only ever become titles.
        suppliers << bench.settings.supplierName(supplier);
    }
    bench.view.OpenList(orderList(suppliers, onOrderTable(bench.database),
                                  hasPriceTables(bench.database), &bench.catalog.priceCache()));
    bench.view.ShowView(MainView::ViewGrid);
}
