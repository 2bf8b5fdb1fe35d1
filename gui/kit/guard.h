// The user-interface guard: every handler that the windows call runs inside guarded(), which
// catches the program's failures and shows them in the error box, so that no exception ever
// crosses the Qt event loop. connectGuarded() is the one way a window connects a signal to its
// own code; guard_check_test fails on any other connect() in gui/ that is not marked as
// connecting no handler of the program's.
#pragma once

#include "core/store/errors.h"
#include "gui/kit/dialogs.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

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
        showErrorBox(dialogs, owner, QCoreApplication::translate("Guard", "Unbekannter Fehler"));
    }
}

namespace guard_detail {

// Calls handler with the first k of the signal's arguments, k as large as the handler takes.
template <std::size_t K, typename Handler, typename Arguments>
void invokeWithFirst(Handler& handler, const Arguments& arguments) {
    constexpr bool fits = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<Handler&, std::tuple_element_t<I, Arguments>...>;
    }
    (std::make_index_sequence<K>{});
    if constexpr (fits) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            std::invoke(handler, std::get<I>(arguments)...);
        }
        (std::make_index_sequence<K>{});
    } else {
        static_assert(K > 0, "the handler takes none of the signal's arguments");
        invokeWithFirst<K - 1>(handler, arguments);
    }
}

} // namespace guard_detail

// Connects signal to handler (a callable, or a member function of context) so that it runs in
// the guard, its errors shown in a box owned by owner (by default context, when it is a widget).
// The handler takes the signal's arguments, or as many of the first ones as it needs.
template <typename Sender, typename Signal, typename Context, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Context* context,
                                       Dialogs& dialogs, Handler handler,
                                       QWidget* owner = nullptr) {
    if (owner == nullptr) {
        if constexpr (std::is_base_of_v<QWidget, Context>) {
            owner = context;
        }
    }
    // SFINAE-friendly, so that invokeWithFirst can ask how many arguments it takes.
    auto call = [&] {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            return [context, handler](auto&&... arguments)
                       -> decltype(std::invoke(handler, context,
                                               std::forward<decltype(arguments)>(arguments)...)) {
                return std::invoke(handler, context,
                                   std::forward<decltype(arguments)>(arguments)...);
            };
        } else {
            return [handler](auto&&... arguments) -> decltype(std::invoke(
                                                      handler, std::forward<decltype(arguments)>(
                                                                   arguments)...)) {
                return std::invoke(handler, std::forward<decltype(arguments)>(arguments)...);
            };
        }
    }();
    return QObject::connect(
        sender, signal, context,
        [owner, &dialogs, call = std::move(call)](const auto&... arguments) mutable {
            const auto all = std::forward_as_tuple(arguments...);
            guarded(dialogs, owner,
                    [&] { guard_detail::invokeWithFirst<sizeof...(arguments)>(call, all); });
        });
}
