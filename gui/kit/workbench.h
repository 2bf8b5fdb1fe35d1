// What every window is built with: the database, the dialog layer, the settings in effect, the
// current article, the main view it reports to and the automatic backups. The frame owns all of
// them and hands one Workbench to each window; a window never sees the main window itself.
#pragma once

class AutomaticBackup;
class Database;
class Dialogs;
class MainView;
class Settings;
struct TArtikel;

struct Workbench {
    Database& database;
    Dialogs& dialogs;
    Settings& settings;
    // The article shown in the details panel and the group context of a new article.
    TArtikel& currentArticle;
    MainView& view;
    // The backup made before a change that is hard to take back.
    AutomaticBackup& backups;
};
