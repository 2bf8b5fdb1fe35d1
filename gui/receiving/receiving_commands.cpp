/*
 * Adds the File menu command that opens the delivery dialog from the tool windows and starts it.
 * It also sends a scanned code to the receiving box when its form is one the box handles.
 */
#include "gui/receiving/receiving_commands.h"

#include "core/config/settings.h"
#include "core/receiving/distributor_code.h"
#include "gui/kit/command_registry.h"
#include "gui/kit/tool_windows.h"
#include "gui/kit/workbench.h"
#include "gui/receiving/delivery_dialog.h"
#include "gui/receiving/receiving_box.h"

#include <QCoreApplication>

void registerReceivingCommands(Workbench& bench, CommandRegistry& commands) {
    commands.add({.id = QStringLiteral("receiving.delivery"),
                  .where = CommandRegistry::kFileMenu,
                  .place = 50,
                  .text = QCoreApplication::translate("ReceivingCommands", "&Lieferung einbuchen…"),
                  .objectName = QStringLiteral("actionLieferung"),
                  .handler = [&bench] {
                      // The lambda builds the dialog for this bench when the tool windows need a
                      // new one; startDelivery then asks for the file.
                      bench.windows
                          .window<DeliveryDialog>([&bench] { return new DeliveryDialog(bench); })
                          .startDelivery();
                  }});
}

bool takeBagCode(Workbench& bench, const QString& code) {
    // A distributor's bag code books a delivery in; any other code shows what it names.
    const CodeForm form = readDistributorCode(code, bench.settings.scannerControls()).form;
    // Unreadable codes go to the box as well, where takeScan shows that no part number was found,
    // along with the code's notes.
    if (form != CodeForm::Ecia && form != CodeForm::Qr && form != CodeForm::Unreadable) {
        return false;
    }
    // The raw code is passed on, and takeScan reads it again with the same scanner controls.
    bench.windows.window<ReceivingBox>([&bench] { return new ReceivingBox(bench); }).takeScan(code);
    return true;
}
