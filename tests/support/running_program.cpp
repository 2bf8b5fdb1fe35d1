/*
 * Drives a really started program for GUI tests. The constructors prepare a ProgramFolder: a
 * database, a skipped welcome and, optionally, a stored language. start then brings up Program
 * with the scripted dialogs, a fixed typing clock and the background work already under way. The
 * helpers find the tree and the grid by object name and act on them as a user would, clicking
 * items and titles at their on-screen positions. They also walk the tree by node texts and read
 * back the visible titles, the cells and indented dumps.
 */
#include "tests/support/running_program.h"

#include "core/config/settings.h"
#include "gui/frame/main_window.h"
#include "gui/kit/scan_detector.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <stdexcept>

RunningProgram::RunningProgram(const QString& sql, bool database) {
    if (database) {
        folder.createDatabase(sql);
    }
    folder.skipWelcome();
    start();
}

RunningProgram::RunningProgram(const QString& sql, Language chosen) {
    folder.createDatabase(sql);
    folder.skipWelcome();
    // The language is saved before ProgramLanguage is made and before the program starts, so both
    // read it from config.ini.
    Settings(folder.file(QStringLiteral("config.ini"))).save({}, {}, chosen);
    language = std::make_unique<ProgramLanguage>(folder.file(QStringLiteral("config.ini")));
    start();
}

void RunningProgram::start() {
    // folder, dialogs and language are declared before program, so they are destroyed after it.
    program = std::make_unique<Program>(folder.path(), dialogs);
    program->start();
    // QTest types without a pause, as a scanner does; here keys come at a person's pace unless
    // a test sets a clock of its own.
    program->mainWindow().scanDetector().clock = [now = qint64(0)]() mutable {
        return now += 150;
    };
    // The low-stock count and the day's first backup begin now, not a moment after the start;
    // the backup copies the file on a thread of its own, and a test's writes of its own must not
    // meet the copy's read lock.
    program->mainWindow().startBackgroundWork();
    program->mainWindow().backups().waitForDaily();
}

TForm1& RunningProgram::main() const {
    return program->mainWindow();
}

QTreeWidget* RunningProgram::tree() const {
    return main().findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
}

QTableView* RunningProgram::grid() const {
    return main().findChild<QTableView*>(QStringLiteral("artikel_grid"));
}

void RunningProgram::click(const QStringList& texts, Qt::KeyboardModifiers modifiers) const {
    QTreeWidgetItem* item = node(texts);
    if (item == nullptr) {
        throw std::runtime_error("no such node: " + texts.join(u'/').toStdString());
    }
    // Scrolling first brings the item into the viewport, so its visual rectangle is valid and the
    // click lands on it.
    tree()->scrollToItem(item);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, modifiers,
                      tree()->visualItemRect(item).center());
}

void RunningProgram::clickTitle(const QString& title) const {
    QHeaderView* header = grid()->horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
        if (grid()->model()->headerData(section, Qt::Horizontal).toString() == title) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(header->sectionViewportPosition(section) + 4, 4));
            return;
        }
    }
    throw std::runtime_error("no such title: " + title.toStdString());
}

QStringList RunningProgram::gridTitles() const {
    QStringList titles;
    const QAbstractItemModel* model = grid()->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        // Hidden columns are left out of both titles and rows, so an index into a row matches the
        // same index into gridTitles().
        if (!grid()->isColumnHidden(column)) {
            titles << model->headerData(column, Qt::Horizontal).toString();
        }
    }
    return titles;
}

QList<QStringList> RunningProgram::gridRows() const {
    QList<QStringList> rows;
    const QAbstractItemModel* model = grid()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (!grid()->isColumnHidden(column)) {
                cells << model->index(row, column).data().toString();
            }
        }
        rows << cells;
    }
    return rows;
}

qint32 RunningProgram::idOf(const QString& name) const {
    // No matching row gives an invalid QVariant, which toInt turns into 0.
    return folder.scalar(QStringLiteral("SELECT id FROM artikel WHERE name = '%1'").arg(name))
        .toInt();
}

QTreeWidgetItem* RunningProgram::node(const QStringList& texts) const {
    QTreeWidgetItem* found = nullptr;
    for (const QString& text : texts) {
        // A null found stands for the invisible root. The first text is looked up among the
        // top-level items, and each later text among the children of the node found so far. The
        // first item with a matching text wins, and an empty list returns null.
        const int count = found ? found->childCount() : tree()->topLevelItemCount();
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < count && next == nullptr; ++i) {
            QTreeWidgetItem* candidate = found ? found->child(i) : tree()->topLevelItem(i);
            if (candidate->text(0) == text) {
                next = candidate;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        found = next;
    }
    return found;
}

void RunningProgram::expand(const QStringList& texts) const {
    QTreeWidgetItem* item = node(texts);
    if (item == nullptr) {
        throw std::runtime_error("no such node: " + texts.join(u'/').toStdString());
    }
    item->setExpanded(true);
}

namespace {

void dumpNode(const QTreeWidgetItem* item, int depth, bool marks, QStringList& lines) {
    // Each level indents by two more blanks, so a grandchild's line starts with four.
    lines << QString(depth * 2, u' ') + item->text(0) +
                 (marks && item->isExpanded() ? QStringLiteral(" +") : QString());
    for (int i = 0; i < item->childCount(); ++i) {
        dumpNode(item->child(i), depth + 1, marks, lines);
    }
}

void expandNode(QTreeWidgetItem* item) {
    // Leaves and items that carry UserRole data are left closed, and so are their children.
    if (item->childCount() == 0 || item->data(0, Qt::UserRole).isValid()) {
        return;
    }
    item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i) {
        expandNode(item->child(i));
    }
}

} // namespace

void RunningProgram::expandAll() const {
    for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
        expandNode(tree()->topLevelItem(i));
    }
}

QStringList RunningProgram::dump(bool marks) const {
    QStringList lines;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
        dumpNode(tree()->topLevelItem(i), 0, marks, lines);
    }
    return lines;
}

QStringList column(const QList<QStringList>& rows, int index) {
    QStringList values;
    for (const QStringList& row : rows) {
        // index must be within range for every row.
        values << row.at(index);
    }
    return values;
}
