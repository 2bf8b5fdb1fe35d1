#include "lists/order_list.h"

#include "app/main_window.h"
#include "grid/list_query.h"
#include "settings/settings_dialog.h"
#include "store/article_columns.h"

#include <QStringList>

void ShowOrderList(TForm1& main) {
    QList<ListColumn> columns = listColumns({QStringLiteral("Name")});
    const TForm2& settings = main.settingsDialog();
    QStringList titles{QStringLiteral("Name")};
    for (int supplier = 1; supplier <= 3; ++supplier) {
        columns.append({QString::fromLatin1(kOrderNumberColumns[supplier - 1]), QString()});
        // The names in the boxes now, saved or not; they only ever become titles.
        titles << settings.supplierName(supplier);
    }
    columns << listColumns({QStringLiteral("Bestand"), QStringLiteral("Minimum")});
    columns.append({QStringLiteral("Bestellung"), QStringLiteral("minimum - bestand")});
    columns.append({QStringLiteral("ID"), QString()});
    titles << QStringLiteral("Bestand") << QStringLiteral("Minimum") << QStringLiteral("Bestellung")
           << QStringLiteral("ID");
    // A NULL stock or minimum makes the comparison NULL: such articles are never listed.
    main.OpenList({columns, QStringLiteral("FROM artikel WHERE bestand < minimum"), {}, titles});
    main.ShowView(TForm1::ViewGrid);
}
