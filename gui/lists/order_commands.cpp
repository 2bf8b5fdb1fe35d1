/*
 * Registers the order commands with the registry. Three entries go into the order menu in the
 * order given by place (10, 20, 30): showing the order list, exporting it and printing it. The
 * tool-bar button at 300 runs the same handler as the list entry. Each handler keeps a reference
 * to bench, so bench must outlive the registry's commands.
 */
#include "gui/lists/order_commands.h"

#include "gui/kit/command_registry.h"
#include "gui/kit/workbench.h"
#include "gui/lists/order_list.h"
#include "gui/lists/order_output.h"

#include <QCoreApplication>

void registerOrderCommands(Workbench& bench, CommandRegistry& commands) {
    // The place values sort the entries within the order menu; their gaps of ten leave room for
    // other entries between them.
    commands.add({.id = QStringLiteral("order.list"),
                  .where = CommandRegistry::kOrderMenu,
                  .place = 10,
                  .text = QCoreApplication::translate("OrderCommands", "Bestell&liste anzeigen"),
                  .objectName = QStringLiteral("actionBestellung"),
                  .handler = [&bench] {
                      ShowOrderList(bench);
                  }});
    commands.add({.id = QStringLiteral("order.export"),
                  .where = CommandRegistry::kOrderMenu,
                  .place = 20,
                  .text = QCoreApplication::translate("OrderCommands", "Bestellung &exportieren…"),
                  .objectName = QStringLiteral("actionBestellungExportieren"),
                  .handler = [&bench] {
                      ExportOrder(bench);
                  }});
    commands.add({.id = QStringLiteral("order.print"),
                  .where = CommandRegistry::kOrderMenu,
                  .place = 30,
                  .text = QCoreApplication::translate("OrderCommands", "Bestellung &drucken…"),
                  .objectName = QStringLiteral("actionBestellungDrucken"),
                  .handler = [&bench] {
                      PrintOrder(bench);
                  }});
    // This tool-bar entry calls ShowOrderList, the same handler as "order.list" above.
    commands.add(
        {.id = QStringLiteral("order.tool"),
         .where = CommandRegistry::kToolBar,
         .place = 300,
         .text = QCoreApplication::translate("OrderCommands", "Bestellung"),
         .objectName = QStringLiteral("actionBestellungTool"),
         .windowKey = true,
         .icon = commandIcon({QStringLiteral("view-list-details"), QStringLiteral("shopping-cart")},
                             QStringLiteral("bestellung")),
         .handler = [&bench] {
             ShowOrderList(bench);
         }});
}
