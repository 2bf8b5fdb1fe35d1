// What every window is built with: the database to read, the catalog that every change goes
// through, the dialog layer, the settings in effect, the current article, the main view it
// reports to, the automatic backups, the listeners it joins to follow the articles and the tool
// windows. The frame owns all of them and hands one Workbench to each window; a window never
// sees the main window itself.
#pragma once

class AutomaticBackup;
class Catalog;
class CatalogListeners;
class Database;
class Dialogs;
class MainView;
class Settings;
class ToolWindows;
struct TArtikel;

struct Workbench {
    const Database& database;
    // Every change to the articles goes through it; the frame hears what it says and tells the
    // listeners.
    Catalog& catalog;
    Dialogs& dialogs;
    Settings& settings;
    // The article shown in the details panel and the group context of the tree's node. Only the
    // tree and the details panel write it; a window reads it at most once, when the user starts
    // a command from it, and is then given what it works on.
    TArtikel& currentArticle;
    MainView& view;
    // The backup made before a change that is hard to take back.
    AutomaticBackup& backups;
    // A window that shows articles joins them to hear of every change (CatalogListener).
    CatalogListeners& listeners;
    // The tool windows, each made once by the room that owns it.
    ToolWindows& windows;
};
