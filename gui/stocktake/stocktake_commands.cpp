#include "gui/stocktake/stocktake_commands.h"

#include "core/stocktake/stocktake.h"
#include "core/store/errors.h"
#include "gui/kit/command_registry.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/main_view.h"
#include "gui/kit/tool_windows.h"
#include "gui/kit/workbench.h"
#include "gui/stocktake/stocktake_window.h"

#include <QDate>
#include <QLocale>

namespace {

void showNotCounted(Workbench& bench) {
    const QLocale german(QLocale::German);
    const QString format = QStringLiteral("dd.MM.yyyy");
    const std::optional<QString> text =
        bench.dialogs.inputText(bench.view.mainWidget(), QStringLiteral("Nicht gezählt seit…"),
                                QStringLiteral("Datum (TT.MM.JJJJ):"),
                                german.toString(QDate::currentDate().addYears(-1), format));
    if (!text) {
        return;
    }
    const QDate day = german.toDate(text->trimmed(), format);
    if (!day.isValid()) {
        throw AppError(QStringLiteral("„%1“ ist kein Datum (TT.MM.JJJJ)").arg(*text));
    }
    bench.view.ShowView(MainView::ViewNone);
    bench.view.OpenList(notCountedSinceList(bench.database, day));
    bench.view.ShowView(MainView::ViewGrid);
}

} // namespace

void registerStocktakeCommands(Workbench& bench, CommandRegistry& commands) {
    commands.add({.id = QStringLiteral("stocktake.start"),
                  .where = CommandRegistry::kEditMenu,
                  .place = 100,
                  .text = QStringLiteral("&Inventur…"),
                  .objectName = QStringLiteral("actionInventur"),
                  .handler = [&bench] {
                      bench.windows
                          .window<StocktakeWindow>([&bench] { return new StocktakeWindow(bench); })
                          .startStocktake();
                  }});
    commands.add({.id = QStringLiteral("stocktake.notCounted"),
                  .where = CommandRegistry::kEditMenu,
                  .place = 110,
                  .text = QStringLiteral("&Nicht gezählt seit…"),
                  .objectName = QStringLiteral("actionNichtGezaehlt"),
                  .handler = [&bench] {
                      showNotCounted(bench);
                  }});
}
