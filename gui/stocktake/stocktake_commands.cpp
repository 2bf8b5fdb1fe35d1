/*
 * Registers the two stocktake commands in the edit menu. One shows the counting window through
 * bench.windows and starts a stocktake; the other asks for a day and shows the articles not
 * counted since then in the main grid. Both handlers hold bench by reference, so the Workbench
 * must outlive the registered commands.
 */
#include "gui/stocktake/stocktake_commands.h"

#include "core/stocktake/stocktake.h"
#include "core/store/errors.h"
#include "core/text/display.h"
#include "gui/kit/command_registry.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/main_view.h"
#include "gui/kit/tool_windows.h"
#include "gui/kit/workbench.h"
#include "gui/stocktake/stocktake_window.h"

#include <QCoreApplication>
#include <QDate>

namespace {

// The form as the user is asked for it: German "TT.MM.JJJJ".
QString dayFormatHint(const QString& format) {
    //: The letter that stands for a digit of the day in a date form such as TT.MM.JJJJ.
    const QString day = QCoreApplication::translate("StocktakeCommands", "T");
    //: The letter that stands for a digit of the year in a date form such as TT.MM.JJJJ.
    const QString year = QCoreApplication::translate("StocktakeCommands", "J");
    // Maps each format letter d to the day letter and each y to the year letter, and keeps every
    // other character: "dd.MM.yyyy" gives "TT.MM.JJJJ" with the German texts, while M stays M.
    QString hint;
    for (const QChar c : format) {
        hint += c == u'd' ? day : c == u'y' ? year : QString(c);
    }
    return hint;
}

void showNotCounted(Workbench& bench) {
    const QString format = displayDateFormat();
    const QString hint = dayFormatHint(format);
    // Proposes the day one year back, written in the display format, so accepting it at once lists
    // articles not counted for a year. A cancelled input returns and leaves the view as it was.
    const std::optional<QString> text = bench.dialogs.inputText(
        bench.view.mainWidget(),
        QCoreApplication::translate("StocktakeCommands", "Nicht gezählt seit…"),
        QCoreApplication::translate("StocktakeCommands", "Datum (%1):").arg(hint),
        displayDate(QDate::currentDate().addYears(-1)));
    if (!text) {
        return;
    }
    // Read after trimming, with the same locale and format the hint shows; an invalid day throws
    // AppError naming the text and the expected form.
    const QDate day = displayLocale().toDate(text->trimmed(), format);
    if (!day.isValid()) {
        throw AppError(QCoreApplication::translate("StocktakeCommands", "„%1“ ist kein Datum (%2)")
                           .arg(*text, hint));
    }
    // The grid is left while the new list is opened, then shown again holding the result for that
    // day.
    bench.view.ShowView(MainView::ViewNone);
    bench.view.OpenList(notCountedSinceList(bench.database, day));
    bench.view.ShowView(MainView::ViewGrid);
}

} // namespace

void registerStocktakeCommands(Workbench& bench, CommandRegistry& commands) {
    commands.add({.id = QStringLiteral("stocktake.start"),
                  .where = CommandRegistry::kEditMenu,
                  .place = 100,
                  .text = QCoreApplication::translate("StocktakeCommands", "&Inventur…"),
                  .objectName = QStringLiteral("actionInventur"),
                  .handler = [&bench] {
                      // Each run refills the place list and focuses the scan field, even when the
                      // window is already open.
                      bench.windows
                          .window<StocktakeWindow>([&bench] { return new StocktakeWindow(bench); })
                          .startStocktake();
                  }});
    commands.add({.id = QStringLiteral("stocktake.notCounted"),
                  .where = CommandRegistry::kEditMenu,
                  .place = 110,
                  .text = QCoreApplication::translate("StocktakeCommands", "&Nicht gezählt seit…"),
                  .objectName = QStringLiteral("actionNichtGezaehlt"),
                  .handler = [&bench] {
                      showNotCounted(bench);
                  }});
}
