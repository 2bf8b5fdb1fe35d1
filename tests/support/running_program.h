// A started program on a temporary folder with the scripted dialog layer: the windows as a user
// meets them, for tests that drive the real widgets.
#pragma once

#include "gui/frame/program.h"
#include "gui/frame/program_language.h"
#include "tests/support/fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/widget_lookup.h"

#include <QString>

#include <memory>

class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class TForm1;

class RunningProgram {
public:
    // Creates the database from sql (unless database is false), skips the welcome and starts.
    explicit RunningProgram(const QString& sql = QString(), bool database = true);
    // The same, with this language kept in config.ini and applied as the program's start does.
    RunningProgram(const QString& sql, Language language);

    ProgramFolder folder;
    ScriptedDialogs dialogs;
    // Outlives the program's windows; none unless a language was given.
    std::unique_ptr<ProgramLanguage> language;
    std::unique_ptr<Program> program;

    TForm1& main() const;
    QTreeWidget* tree() const;
    QTableView* grid() const;
    // Clicks the node as the user would, with the given modifier keys.
    void click(const QStringList& texts, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Clicks the grid's column title with this text, as the user would.
    void clickTitle(const QString& title) const;
    // The grid's visible titles and the display texts of its visible cells, row by row.
    QStringList gridTitles() const;
    QList<QStringList> gridRows() const;
    // The id of the article with this name, through a separate connection.
    qint32 idOf(const QString& name) const;
    // The node reached by following the texts from the top level; null when there is none.
    QTreeWidgetItem* node(const QStringList& texts) const;
    // Opens the node as a click on its expand mark would.
    void expand(const QStringList& texts) const;
    // Opens every group node, to any depth.
    void expandAll() const;
    // The loaded tree, one line per node, indented by two blanks per level; with marks, open
    // groups end in " +".
    QStringList dump(bool marks = true) const;

private:
    void start();
};

// The values of one column of rows such as gridRows() gives.
QStringList column(const QList<QStringList>& rows, int index);
