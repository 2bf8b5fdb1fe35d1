// The KiCad database library for the user: Datei → "KiCad-Bibliothek einrichten…" asks for a
// folder, writes the library there (core/kicad/database_library.h) and reports what it holds;
// the folder is kept in the settings, and after every change the catalog announces (of this copy
// or another) the library's data file is brought up to date there. A failing update is told in
// the status bar, not in a box after every change.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
struct CatalogChange;
struct Workbench;

class KicadLibraryCommands : public QObject {
    Q_OBJECT

public:
    KicadLibraryCommands(Workbench& bench, QWidget* window);

    // Adds the command to the menu (the frame's Datei).
    void addTo(QMenu* menu);
    // Asks for the folder and writes the library there.
    void setUp();
    void keepCurrent(const CatalogChange& change);

private:
    Workbench& bench_;
    QWidget* window_;
    QAction* setUp_;
};
