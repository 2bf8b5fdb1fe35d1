// KiCad for the user: Bearbeiten → "KiCad-Vorgaben der Gruppe…" sets the symbol and footprints a
// group's articles inherit; Datei → "KiCad-Bibliothek einrichten…" asks for a
// folder, writes the library there (core/kicad/database_library.h) and reports what it holds;
// the folder is kept in the settings, and after every change the catalog announces (of this copy
// or another) the library's data file is brought up to date there. A failing update is told in
// the status bar, not in a box after every change. It also runs the HTTP library's server while
// the settings say so, restarting it when they change, and writes the .kicad_httplib beside the
// library (or into the program folder before one was set up).
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class KicadHttpLibrary;
class CommandRegistry;
class QWidget;
struct CatalogChange;
struct Workbench;

// Datei → "KiCad-Bibliothek einrichten…" and Bearbeiten → "KiCad-Vorgaben der Gruppe…", and the
// library kept current from then on.
void registerKicadCommands(Workbench& bench, CommandRegistry& commands);

class KicadLibraryCommands : public QObject {
    Q_OBJECT

public:
    KicadLibraryCommands(Workbench& bench, QWidget* window);

    // Asks for the symbol and footprints of the group selected in the tree.
    void setGroupDefaults();
    // Asks for the folder and writes the library there.
    void setUp();
    void keepCurrent(const CatalogChange& change);
    // Starts, restarts or stops the HTTP library's server as the settings say.
    void applyHttpSettings();
    ~KicadLibraryCommands() override;

private:
    Workbench& bench_;
    QWidget* window_;
    std::unique_ptr<KicadHttpLibrary> server_;
    QString serving_; // what the running server was started with
    // The library's folder as the settings name it: read once, and again when it changes, so that
    // a change of the catalog does not read config.ini.
    QString folder_;
};
