#include "gui/tree/group_tree.h"

#include "core/catalog/group_query.h"
#include "core/store/database.h"
#include "gui/kit/stock_colors.h"

#include <QBrush>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

constexpr int kArticleIdRole = Qt::UserRole;

// An article's node keeps its label and id itself and answers for them: one node per article,
// thousands at a time, each spared the stored data entries of a general node.
class ArticleNode final : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    ArticleNode(QString label, qint32 id, const QSet<qint32>& belowMinimum)
        : QTreeWidgetItem(kType), label_(std::move(label)), id_(id), belowMinimum_(belowMinimum) {}
    qint32 id() const { return id_; }
    QVariant data(int column, int role) const override {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
            return label_;
        }
        if (column == 0 && role == kArticleIdRole) {
            return id_;
        }
        if (column == 0 && role == Qt::ForegroundRole && belowMinimum_.contains(id_)) {
            return QBrush(belowMinimumColor());
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    QString label_;
    qint32 id_;
    const QSet<qint32>& belowMinimum_; // the tree's, read when the node is drawn
};

// Restores a flag on every way out, exceptions included.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

// Suspends painting of the view while many nodes change.
class UpdatesOff {
public:
    explicit UpdatesOff(QWidget* view) : view_(view), was_(view->updatesEnabled()) {
        view_->setUpdatesEnabled(false);
    }
    ~UpdatesOff() { view_->setUpdatesEnabled(was_); }
    UpdatesOff(const UpdatesOff&) = delete;
    UpdatesOff& operator=(const UpdatesOff&) = delete;

private:
    QWidget* view_;
    bool was_;
};

// Open groups are remembered by their names with letter case folded: the database takes "ABC" and
// "abc" for one group, and the node may carry either spelling after a rebuild.
QString openKey(const QString& name) {
    return name.toCaseFolded();
}

} // namespace

GroupTree::GroupTree(QTreeWidget* view, const Database& db, QObject* parent)
    : QObject(parent), view_(view), db_(db) {}

std::optional<qint32> GroupTree::articleId(const QTreeWidgetItem* node) {
    if (node == nullptr || node->type() != ArticleNode::kType) {
        return std::nullopt;
    }
    return static_cast<const ArticleNode*>(node)->id();
}

int GroupTree::level(const QTreeWidgetItem* node) {
    int depth = 0;
    for (const QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent()) {
        ++depth;
    }
    return depth;
}

QStringList GroupTree::path(const QTreeWidgetItem* node) {
    QStringList texts;
    for (const QTreeWidgetItem* up = node; up != nullptr; up = up->parent()) {
        texts.prepend(up->text(0));
    }
    return texts;
}

QTreeWidgetItem* GroupTree::newGroupNode(const QString& text) const {
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->addChild(new QTreeWidgetItem(QStringList{kPlaceholder}));
    return node;
}

void GroupTree::setBelowMinimum(QSet<qint32> ids) {
    if (ids == belowMinimum_) {
        return;
    }
    belowMinimum_ = std::move(ids);
    view_->viewport()->update();
}

void GroupTree::LoadRootGroups() {
    const QStringList names = rootGroupNames(db_);
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(names.size());
    for (const QString& name : names) {
        nodes << newGroupNode(name);
    }
    view_->addTopLevelItems(nodes);
}

void GroupTree::ExpandGroupNode(QTreeWidgetItem* node) {
    qDeleteAll(node->takeChildren());
    const QStringList nodePath = path(node);

    const QStringList subgroups = subgroupNames(db_, nodePath);
    QList<QTreeWidgetItem*> children;
    children.reserve(subgroups.size());
    for (const QString& name : subgroups) {
        children << newGroupNode(name);
    }
    node->addChildren(children);

    QList<LeafRow> leaves = leafRows(db_, nodePath);
    children.clear();
    children.reserve(leaves.size());
    for (LeafRow& leaf : leaves) {
        children << new ArticleNode(std::move(leaf.label), leaf.id, belowMinimum_);
    }
    node->addChildren(children);
}

QList<CoveredNode> GroupTree::selection() const {
    QList<CoveredNode> nodes;
    for (const QTreeWidgetItem* item : view_->selectedItems()) {
        nodes.append({articleId(item), path(item)});
    }
    return nodes;
}

void GroupTree::RefreshTree() {
    Selection kept;
    for (const QTreeWidgetItem* item : view_->selectedItems()) {
        if (const std::optional<qint32> id = articleId(item)) {
            kept.articles.insert(*id);
        } else {
            kept.groups.insert(groupKey(item));
        }
    }
    if (const QTreeWidgetItem* current = view_->currentItem()) {
        if (const std::optional<qint32> id = articleId(current)) {
            kept.currentArticle = *id;
        } else {
            kept.currentGroup = groupKey(current);
        }
    }
    rebuild(nullptr);
    // Only the nodes change: the focus, the active window and what the commands act on stay.
    for (int i = 0; i < view_->topLevelItemCount(); ++i) {
        reselect(view_->topLevelItem(i), kept);
    }
}

void GroupTree::RefreshTreeAndSelect(qint32 articleId, const QStringList& groups) {
    rebuild(&groups);
    for (int i = 0; i < view_->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* found = findArticle(view_->topLevelItem(i), articleId)) {
            view_->setCurrentItem(found, 0, QItemSelectionModel::ClearAndSelect);
            view_->scrollToItem(found);
            // The user's own jump: the keys go to the article jumped to.
            view_->setFocus(Qt::OtherFocusReason);
            view_->window()->activateWindow();
            return;
        }
    }
}

QString GroupTree::groupKey(const QTreeWidgetItem* node) {
    QStringList texts = path(node);
    for (QString& text : texts) {
        text = openKey(text);
    }
    return texts.join(u'\n');
}

void GroupTree::reselect(QTreeWidgetItem* node, const Selection& kept) {
    const std::optional<qint32> id = articleId(node);
    const QString key =
        id || (kept.groups.isEmpty() && !kept.currentGroup) ? QString() : groupKey(node);
    if (id ? *id == kept.currentArticle : kept.currentGroup == key) {
        // NoUpdate: the selection is the one kept, not the current node alone.
        view_->setCurrentItem(node, 0, QItemSelectionModel::NoUpdate);
    }
    if (id ? kept.articles.contains(*id) : kept.groups.contains(key)) {
        node->setSelected(true);
    }
    if (!id) {
        for (int i = 0; i < node->childCount(); ++i) {
            reselect(node->child(i), kept);
        }
    }
}

void GroupTree::collectOpen(QTreeWidgetItem* node, OpenGroups& open) const {
    // Article nodes have no children and never open; asking the view whether one is open costs
    // a search of its parent's children, which over thousands of articles was a third of a
    // refresh.
    if (articleId(node).has_value()) {
        return;
    }
    const int depth = level(node);
    if (node->isExpanded() && depth < int(open.size())) {
        open[depth].insert(openKey(node->text(0)));
    }
    for (int i = 0; i < node->childCount(); ++i) {
        collectOpen(node->child(i), open);
    }
}

// A node's new children follow it in index order, so visiting them right after expanding it
// restores open paths to any depth, as a walk by index over the growing tree would.
void GroupTree::reopen(QTreeWidgetItem* node, const OpenGroups& open) {
    const int depth = level(node);
    if (node->childCount() > 0 && depth < int(open.size()) &&
        open[depth].contains(openKey(node->text(0)))) {
        ExpandGroupNode(node);
        node->setExpanded(true);
    }
    for (int i = 0; i < node->childCount(); ++i) {
        reopen(node->child(i), open);
    }
}

QTreeWidgetItem* GroupTree::findArticle(QTreeWidgetItem* node, qint32 id) const {
    if (articleId(node) == id) {
        return node;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (QTreeWidgetItem* found = findArticle(node->child(i), id)) {
            return found;
        }
    }
    return nullptr;
}

void GroupTree::rebuild(const QStringList* extraOpen) {
    const FlagScope refreshing(refreshing_);
    const int scrollPosition = view_->verticalScrollBar()->value();
    {
        const UpdatesOff quiet(view_);

        OpenGroups open;
        for (int i = 0; i < view_->topLevelItemCount(); ++i) {
            collectOpen(view_->topLevelItem(i), open);
        }
        if (extraOpen != nullptr) {
            for (qsizetype j = 0; j < extraOpen->size() && j < qsizetype(open.size()); ++j) {
                open[j].insert(openKey(extraOpen->at(j)));
            }
        }

        view_->clear();
        LoadRootGroups();
        for (int i = 0; i < view_->topLevelItemCount(); ++i) {
            reopen(view_->topLevelItem(i), open);
        }
    }
    view_->verticalScrollBar()->setValue(scrollPosition);
}
