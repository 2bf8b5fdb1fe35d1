/*
 * Collects commands and menus, then build makes a QAction, child of the window, for each command
 * that has a place or a window key, and fill lays those actions and submenus into the menu bar,
 * menus and tool bar, ordered by place. fill must follow build, since it lists only entries that
 * already have an action. Enabled state and text come from each command's callbacks through
 * refresh, which runs after build, whenever a filled menu opens, and on request.
 */
#include "gui/kit/command_registry.h"

#include "core/store/errors.h"
#include "gui/kit/guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <variant>

void CommandRegistry::add(Command command) {
    // Ids must be unique: entry() returns the first match, so a duplicate could never be reached
    // by id.
    const bool taken = std::any_of(entries_.cbegin(), entries_.cend(), [&](const Entry& entry) {
        return entry.command.id == command.id;
    });
    if (taken) {
        throw AppError(
            QCoreApplication::translate("CommandRegistry", "Befehl „%1“ doppelt angemeldet")
                .arg(command.id));
    }
    entries_.push_back({std::move(command), nullptr});
}

void CommandRegistry::addMenu(CommandMenu menu) {
    menus_.push_back(std::move(menu));
}

void CommandRegistry::build(QWidget& window, Dialogs& dialogs) {
    dialogs_ = &dialogs;
    for (Entry& entry : entries_) {
        const Command& command = entry.command;
        // With neither a place nor a window key there is no action, yet run() still reaches the
        // handler by id.
        if (command.where.isEmpty() && !command.windowKey) {
            continue;
        }
        auto* action = new QAction(command.text, &window);
        action->setObjectName(command.objectName);
        action->setShortcuts(command.shortcuts);
        if (!command.icon.isNull()) {
            action->setIcon(command.icon);
        }
        if (command.handler) {
            connectGuarded(action, &QAction::triggered, &window, dialogs, command.handler);
        }
        if (command.windowKey) {
            window.addAction(action);
        }
        entry.action = action;
        // Sets the action's first enabled state and text.
        refresh(entry);
    }
}

void CommandRegistry::fill(QMenuBar* bar) {
    std::vector<const CommandMenu*> top;
    for (const CommandMenu& menu : menus_) {
        if (menu.where == kMenuBar) {
            top.push_back(&menu);
        }
    }
    // stable_sort keeps registration order among menus with equal places.
    std::stable_sort(top.begin(), top.end(), [](const CommandMenu* a, const CommandMenu* b) {
        return a->place < b->place;
    });
    for (const CommandMenu* menu : top) {
        QMenu* shown = bar->addMenu(menu->title);
        shown->setObjectName(menu->objectName);
        fill(shown, menu->id);
    }
}

void CommandRegistry::fill(QWidget* container, const QString& where) {
    // The entries of where in their order: a command's action or a submenu.
    using Item = std::variant<const Entry*, const CommandMenu*>;
    std::vector<std::pair<int, Item>> items;
    for (const Entry& entry : entries_) {
        if (entry.command.where == where && entry.action != nullptr) {
            items.emplace_back(entry.command.place, &entry);
        }
    }
    for (const CommandMenu& menu : menus_) {
        if (menu.where == where) {
            items.emplace_back(menu.place, &menu);
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Section starts at 0, so places 10, 20, 110 give two items, a separator, then the third; a
    // first place of 100 or more opens with a separator.
    int section = 0;
    for (const auto& [place, item] : items) {
        if (place / 100 != section) {
            section = place / 100;
            auto* separator = new QAction(container);
            separator->setSeparator(true);
            container->addAction(separator);
        }
        if (const auto* entry = std::get_if<const Entry*>(&item)) {
            container->addAction((*entry)->action);
            continue;
        }
        const CommandMenu* menu = std::get<const CommandMenu*>(item);
        auto* sub = new QMenu(menu->title, container);
        sub->setObjectName(menu->objectName);
        container->addAction(sub->menuAction());
        fill(sub, menu->id);
    }
    // Only menus, not the tool bar, refresh on opening, and only once build has set dialogs_; the
    // lambda keeps this, so the registry must outlive its menus.
    if (auto* menu = qobject_cast<QMenu*>(container); menu != nullptr && dialogs_ != nullptr) {
        // A text that names what the command would do is read as the menu opens.
        connectGuarded(menu, &QMenu::aboutToShow, menu, *dialogs_, [this, where] {
            for (const Entry& entry : entries_) {
                if (entry.command.where == where) {
                    refresh(entry);
                }
            }
        });
    }
}

const CommandRegistry::Entry& CommandRegistry::entry(const QString& id) const {
    const auto found = std::find_if(entries_.cbegin(), entries_.cend(),
                                    [&](const Entry& entry) { return entry.command.id == id; });
    // An unknown id throws, for run and action alike.
    if (found == entries_.cend()) {
        throw AppError(
            QCoreApplication::translate("CommandRegistry", "Befehl „%1“ ist nicht angemeldet")
                .arg(id));
    }
    return *found;
}

void CommandRegistry::run(const QString& id) const {
    if (const Command& command = entry(id).command; command.handler) {
        command.handler();
    }
}

QAction* CommandRegistry::action(const QString& id) const {
    return entry(id).action;
}

void CommandRegistry::refresh() const {
    for (const Entry& entry : entries_) {
        refresh(entry);
    }
}

void CommandRegistry::refresh(const Entry& entry) const {
    // Entries never built have no action to update.
    if (entry.action == nullptr) {
        return;
    }
    // An empty callback leaves the action as it stands.
    if (entry.command.enabledWhen) {
        entry.action->setEnabled(entry.command.enabledWhen());
    }
    if (entry.command.currentText) {
        entry.action->setText(entry.command.currentText());
    }
}

QIcon commandIcon(const QStringList& themeNames, const QString& ownName) {
    QIcon icon(QStringLiteral(":/icons/%1.svg").arg(ownName));
    // Walks the names backwards, each falling back to the icon built so far: names a, b give
    // fromTheme(a, fromTheme(b, own)), so the first name the theme has wins and the svg is the
    // last resort.
    for (auto name = themeNames.crbegin(); name != themeNames.crend(); ++name) {
        icon = QIcon::fromTheme(*name, icon);
    }
    return icon;
}
