// The user-interface guard: every handler that the windows call runs inside guarded(), which
// catches the program's failures and shows them in the error box, so that no exception ever
// crosses the Qt event loop.
#pragma once

#include "core/store/errors.h"
#include "gui/kit/dialogs.h"

#include <QString>

#include <exception>

// The executable's file name without folder and extension, its first letter in upper case and
// every letter after it in lower case ("regalwart" gives "Regalwart"): the error box's caption.
QString programTitle();

// The message as the error box shows it: a full stop is added when its last character sorts
// after ".".
QString errorBoxText(const QString& message);

void showErrorBox(Dialogs& dialogs, QWidget* owner, const QString& message);

template <typename Action>
void guarded(Dialogs& dialogs, QWidget* owner, Action&& action) noexcept {
    try {
        action();
    } catch (const AppError& error) {
        showErrorBox(dialogs, owner, error.message());
    } catch (const std::exception& error) {
        showErrorBox(dialogs, owner, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorBox(dialogs, owner, QStringLiteral("Unbekannter Fehler"));
    }
}
