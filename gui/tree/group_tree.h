// The group tree on the left of the main window: builds its nodes from the table, loads a
// group's children each time it opens, and rebuilds the whole tree after a change while keeping
// open groups open and the selected article selected. The main window owns the widget and
// forwards the widget's signals here; the editors and deletion read the selection through it.
#pragma once

#include "core/catalog/covered_rows.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Database;
class QTreeWidget;
class QTreeWidgetItem;

class GroupTree : public QObject {
    Q_OBJECT

public:
    GroupTree(QTreeWidget* view, const Database& db, QObject* parent = nullptr);

    // Appends the top groups, each with a placeholder child; existing nodes stay.
    void LoadRootGroups();
    // Replaces the node's children by its subgroups, then its articles sorted by name.
    void ExpandGroupNode(QTreeWidgetItem* node);
    // Rebuilds the nodes and selects again what was selected. It never takes the focus or
    // activates a window: another workstation's change arrives while the user types elsewhere.
    void RefreshTree();
    // The user's own jump: as RefreshTree, and also opens the given path (groups[j] at level j),
    // selects the article, whatever is selected now, and takes the focus to it.
    void RefreshTreeAndSelect(qint32 articleId, const QStringList& groups);

    // The articles drawn in red, as below their minimum; the nodes read the set when drawn, so
    // a new set shows at once, also on nodes made before it.
    void setBelowMinimum(QSet<qint32> ids);

    // The selected nodes in the tree's selection order.
    QList<CoveredNode> selection() const;

    // True while a refresh expands nodes itself; the view's expansion signal is then not
    // another request to load.
    bool isRefreshing() const { return refreshing_; }

    static std::optional<qint32> articleId(const QTreeWidgetItem* node);
    static int level(const QTreeWidgetItem* node);
    // The texts of the node's ancestors and the node itself, from level 0.
    static QStringList path(const QTreeWidgetItem* node);

    static inline const QString kPlaceholder = QStringLiteral("#");

private:
    using OpenGroups = std::array<QSet<QString>, 7>;

    // The selected nodes by what they show: articles by id, groups by their folded path.
    struct Selection {
        QSet<qint32> articles;
        QSet<QString> groups;
        qint32 currentArticle = 0;
        std::optional<QString> currentGroup;
    };

    void rebuild(const QStringList* extraOpen);
    static QString groupKey(const QTreeWidgetItem* node);
    void reselect(QTreeWidgetItem* node, const Selection& kept);
    void collectOpen(QTreeWidgetItem* node, OpenGroups& open) const;
    void reopen(QTreeWidgetItem* node, const OpenGroups& open);
    QTreeWidgetItem* findArticle(QTreeWidgetItem* node, qint32 id) const;
    QTreeWidgetItem* newGroupNode(const QString& text) const;

    QTreeWidget* view_;
    const Database& db_;
    bool refreshing_ = false;
    QSet<qint32> belowMinimum_;
};
