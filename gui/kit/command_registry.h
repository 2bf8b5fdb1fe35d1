// The program's commands, each registered by the room it belongs to: its place in a menu, the
// tool bar or the tree's context menu, its German text and keys, when it is enabled, and the
// handler. The frame declares the menus and builds them, the tool bar and the context menu from
// the registry; it knows no command by its work.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Dialogs;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct Command {
    QString id{};
    // A menu's id (CommandRegistry::kFileMenu …), kToolBar, kTreeMenu, or empty for a command
    // that has no entry of its own (a key of the window, or run by id from a panel's button).
    QString where{};
    // The order within `where`. A separator goes between two entries whose places differ in
    // the hundreds, and before the first entry when its place is 100 or more.
    int place = 0;
    QString text{};
    QString objectName{};
    QList<QKeySequence> shortcuts{};
    // The keys also work while no menu is open: the action is one of the main window's.
    bool windowKey = false;
    QIcon icon{};
    // Asked when the command's menu opens and by refresh(); empty: always enabled.
    std::function<bool()> enabledWhen{};
    // The entry's text as it stands when its menu opens (empty: text).
    std::function<QString()> currentText{};
    // Runs inside the guard; empty for an entry that only shows something.
    std::function<void()> handler{};
};

// A menu of the menu bar (where is kMenuBar) or a submenu of another menu.
struct CommandMenu {
    QString id{};
    QString where{};
    int place = 0;
    QString title{};
    QString objectName{};
};

class CommandRegistry {
public:
    static inline const QString kMenuBar = QStringLiteral("menubar");
    static inline const QString kFileMenu = QStringLiteral("Datei");
    static inline const QString kImportMenu = QStringLiteral("Datei/Import");
    static inline const QString kEditMenu = QStringLiteral("Bearbeiten");
    static inline const QString kOrderMenu = QStringLiteral("Bestellung");
    static inline const QString kHelpMenu = QStringLiteral("?");
    static inline const QString kToolBar = QStringLiteral("toolbar");
    static inline const QString kTreeMenu = QStringLiteral("tree");

    CommandRegistry() = default;
    CommandRegistry(const CommandRegistry&) = delete;
    CommandRegistry& operator=(const CommandRegistry&) = delete;

    // Registered before build(); an id registered twice is a programming error and throws.
    void add(Command command);
    void addMenu(CommandMenu menu);

    // Makes the actions, children of window, their handlers connected through the guard; the
    // window keys are added to window.
    void build(QWidget& window, Dialogs& dialogs);
    // Fills the menu bar with its menus, or a menu or the tool bar with the entries of where.
    void fill(QMenuBar* bar);
    void fill(QWidget* container, const QString& where);

    // The handler of the command, inside the caller's guard.
    void run(const QString& id) const;
    // The command's action once built; null for a command without one.
    QAction* action(const QString& id) const;
    // Enabled state and text of every action read again.
    void refresh() const;

private:
    struct Entry {
        Command command;
        QAction* action = nullptr;
    };
    const Entry& entry(const QString& id) const;
    void refresh(const Entry& entry) const;

    std::vector<Entry> entries_;
    std::vector<CommandMenu> menus_;
    Dialogs* dialogs_ = nullptr;
};

// A picture from the desktop's icon theme (its light or dark variant, whichever the desktop
// uses): the first of themeNames that the theme has, or the program's own (:/icons/ownName.svg),
// drawn in mid tones that stay readable on light and dark palettes.
QIcon commandIcon(const QStringList& themeNames, const QString& ownName);
