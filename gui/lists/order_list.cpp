#include "gui/lists/order_list.h"

#include "gui/frame/main_window.h"
#include "core/catalog/list_query.h"
#include "gui/settings/settings_dialog.h"
#include "core/store/article_columns.h"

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
