// The group tree: where the group-path rules put an article, what opening a group shows, and how
// a refresh keeps open groups and the selected article.
#include "core/catalog/group_path.h"
#include "gui/frame/main_window.h"
#include "gui/tree/group_tree.h"
#include "tests/support/running_program.h"

#include <QTest>
#include <QTreeWidget>

namespace {

// Rows of (gruppe0 … gruppe6, name, bestand) as SQL values.
QString articles(const QString& values) {
    // Splices the caller's text unescaped after VALUES, so it may hold several comma-separated
    // tuples of nine values each, in the column order above; a NULL written here stays an SQL NULL
    // in the row.
    return QStringLiteral("INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, "
                          "gruppe5, gruppe6, name, bestand) VALUES %1;")
        .arg(values);
}

// The name is quoted into the SQL, so it must not contain a quote; each fixture below gives its
// articles distinct names, so the lookup meets one row.
qint32 idOf(const RunningProgram& run, const QString& name) {
    return run.folder.scalar(QStringLiteral("SELECT id FROM artikel WHERE name = '%1'").arg(name))
        .toInt();
}

} // namespace

// Each test function builds its own RunningProgram from its own rows, so no state carries over
// from one function to the next.
class TreeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void groupPathRulesPlaceArticles_data();
    void groupPathRulesPlaceArticles();
    void repairMakesNullLevelArticlesVisible();
    void groupShowsSubgroupsThenArticlesByName();
    void groupsDifferingInLetterCaseAreOneNode();
    void movingTheSelectionWithKeysShowsTheNode();
    void groupEmptiedElsewhereLosesItsChildren();
    void expansionErrorIsShownInErrorBox();
    void refreshKeepsOpenGroupsAndSelection();
    void refreshOpensSameNamedGroupsUnderOpenParents();
    void collapsedGroupComesBackCollapsed();
    void refreshKeepsWhatIsSelected();
    void refreshTreeAndSelectOpensThePath();
    void refreshTreeAndSelectWithoutLeafSelectsNothing();
};

// initTestCase runs once before every other slot, so a skip here skips the whole class.
void TreeTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

// "row" is one VALUES tuple for articles(); "tree" is the expected dump after every group is
// opened, indented two blanks per level, with leaves shown as "name (bestand)".
void TreeTest::groupPathRulesPlaceArticles_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("tree");
    // The first "-" closes the path: x sits under A, and the "B" in gruppe2 after it is never
    // read.
    QTest::newRow("terminator ends the path")
        << "('A','-','B','-','-','-','-','x',1)" << QStringList{"A", "  x (1)"};
    // A NULL level before any "-" leaves the path unclosed: group A still appears, but article x
    // has no place in it.
    QTest::newRow("null level hides the article")
        << "('A',NULL,NULL,NULL,NULL,NULL,NULL,'x',1)" << QStringList{"A"};
    // A "-" in gruppe0 closes the path at once, so neither a group nor the article shows, even
    // with "A" in gruppe1.
    QTest::newRow("top level terminator is no group")
        << "('-','A','-','-','-','-','-','x',1)" << QStringList{};
    // With six groups the only place left for the terminator is gruppe6, which puts x at the
    // seventh level, 12 blanks in.
    QTest::newRow("six levels closed by gruppe6")
        << "('A','B','C','D','E','F','-','x',1)"
        << QStringList{
               "A", "  B", "    C", "      D", "        E", "          F", "            x (1)"};
    QTest::newRow("six levels without gruppe6 has no leaf")
        << "('A','B','C','D','E','F',NULL,'x',1)"
        << QStringList{"A", "  B", "    C", "      D", "        E", "          F"};
    // The empty string names a group like any other text, so its node is all indentation and x
    // hangs below it.
    QTest::newRow("empty text is a group name")
        << "('A','','-','-','-','-','-','x',1)" << QStringList{"A", "  ", "    x (1)"};
    // A NULL bestand is shown as nothing between the parentheses, not as 0.
    QTest::newRow("null stock leaves the parentheses empty")
        << "('A','-',NULL,NULL,NULL,NULL,NULL,'x',NULL)" << QStringList{"A", "  x ()"};
}

void TreeTest::groupPathRulesPlaceArticles() {
    QFETCH(QString, row);
    QFETCH(QStringList, tree);
    RunningProgram run(articles(row));
    // Every group is opened so the dump holds the whole placed tree, compared without the marks
    // that dump() adds.
    run.expandAll();
    QCOMPARE(run.dump(false), tree);
}

void TreeTest::repairMakesNullLevelArticlesVisible() {
    RunningProgram run(articles(QStringLiteral("('A',NULL,NULL,NULL,NULL,NULL,NULL,'x',1)")));
    // Same row as the "null level" case above, whose tree holds only A.
    FixMissingTerminators(run.program->mainWindow().database());
    // The tree is refreshed so it rereads the repaired rows before they are checked.
    run.program->mainWindow().tree().RefreshTree();
    run.expandAll();
    QCOMPARE(run.dump(false), (QStringList{"A", "  x (1)"}));
}

void TreeTest::groupShowsSubgroupsThenArticlesByName() {
    RunningProgram run(articles(QStringLiteral(
        "('A','-','-','-','-','-','-','Zeta',3), ('A','B','-','-','-','-','-','in B',1),"
        "('A','-','-','-','-','-','-','alpha',12), ('C','-','-','-','-','-','-','other',0)")));
    // Unopened groups carry one "#" child, so they look openable before their contents are read.
    QCOMPARE(run.dump(), (QStringList{"A", "  #", "C", "  #"}));
    run.expand({"A"});
    // Subgroup B comes before the articles, and "alpha" sorts before "Zeta" although 'Z' comes
    // before 'a' in code points, so articles are ordered by name without regard to case.
    QCOMPARE(run.dump(),
             (QStringList{"A +", "  B", "    #", "  alpha (12)", "  Zeta (3)", "C", "  #"}));
    // A group node carries no article id; only leaves map back to a row.
    QVERIFY(!GroupTree::articleId(run.node({"A", "B"})).has_value());
    QCOMPARE(GroupTree::articleId(run.node({"A", "alpha (12)"})), idOf(run, "alpha"));
}

void TreeTest::groupsDifferingInLetterCaseAreOneNode() {
    // The database takes "ABC" and "abc" for one group (which spelling it reports is its
    // choice); every article filed under either spelling is reachable below that one node.
    RunningProgram run(articles(QStringLiteral(
        "('ABC','Sub','-','-','-','-','-','x',1), ('abc','Neu','-','-','-','-','-','y',2),"
        "('abc','-','-','-','-','-','-','z',3)")));
    // The two spellings give one top-level node, so its text is read from the tree rather than
    // assumed.
    QCOMPARE(run.tree()->topLevelItemCount(), 1);
    const QString top = run.tree()->topLevelItem(0)->text(0);
    run.expand({top});
    // "Neu" comes only from rows spelled "abc" and "Sub" only from the row spelled "ABC", yet both
    // open below the same node.
    run.expand({top, "Neu"});
    run.expand({top, "Sub"});
    QCOMPARE(run.dump(),
             (QStringList{top + " +", "  Neu +", "    y (2)", "  Sub +", "    x (1)", "  z (3)"}));

    // A jump to an article opens its groups as its row spells them, whatever the nodes say.
    run.tree()->collapseItem(run.tree()->topLevelItem(0));
    // Neither "abc" nor "NEU" needs to match the node texts' case for the path to reach y.
    run.main().RefreshTreeAndSelect(idOf(run, QStringLiteral("y")),
                                    {"abc", "NEU", "-", "-", "-", "-"});
    QVERIFY(run.tree()->currentItem() != nullptr);
    QCOMPARE(run.tree()->currentItem()->text(0), QStringLiteral("y (2)"));
    QVERIFY(run.tree()->currentItem()->isSelected());
}

void TreeTest::movingTheSelectionWithKeysShowsTheNode() {
    RunningProgram run(articles(QStringLiteral(
        "('A','-','-','-','-','-','-','x',1), ('A','-','-','-','-','-','-','y',2)")));
    run.expand({"A"});
    // Clicking an article makes it the current article and switches the main window to its
    // details.
    run.click({"A", "x (1)"});
    QCOMPARE(run.main().currentArticle().name, QStringLiteral("x"));
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));

    // Moving the current node with the arrow key also moves the shown article, without a click.
    QTest::keyClick(run.tree(), Qt::Key_Down);
    QCOMPARE(run.main().currentArticle().name, QStringLiteral("y"));
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewDetails));

    // Up twice reaches the group: its list is shown, not the article last clicked.
    QTest::keyClick(run.tree(), Qt::Key_Up);
    QTest::keyClick(run.tree(), Qt::Key_Up);
    QCOMPARE(run.tree()->currentItem()->text(0), QStringLiteral("A"));
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
    // The group's grid lists both articles filed directly under A.
    QCOMPARE(run.gridRows().size(), 2);

    // Ctrl moves the current node without selecting it: the shown node stays.
    QTest::keyClick(run.tree(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(run.tree()->currentItem()->text(0), QStringLiteral("x (1)"));
    QCOMPARE(run.main().viewKind(), int(TForm1::ViewGrid));
}

void TreeTest::groupEmptiedElsewhereLosesItsChildren() {
    RunningProgram run(articles(QStringLiteral("('A','-','-','-','-','-','-','x',1)")));
    // The rows vanish after the tree was built, so A still shows its "#" child until it is opened.
    run.folder.exec(QStringLiteral("DELETE FROM artikel"));
    run.expand({"A"});
    // Opening A rereads the database, finds nothing, and leaves A with no children at all rather
    // than the old placeholder.
    QCOMPARE(run.dump(false), QStringList{"A"});
}

void TreeTest::expansionErrorIsShownInErrorBox() {
    RunningProgram run(articles(QStringLiteral("('A','-','-','-','-','-','-','x',1)")));
    // Dropping the table makes the query run on expansion fail.
    run.folder.exec(QStringLiteral("DROP TABLE artikel"));
    run.expand({"A"});
    const QList<DialogCall> boxes = run.dialogs.messages();
    // The failure reaches the user as exactly one message box, captioned "Tree_test" with the
    // error icon, whose text names the failing table.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().caption, QStringLiteral("Tree_test"));
    QCOMPARE(boxes.front().icon, MessageIcon::Error);
    QVERIFY2(boxes.front().text.contains(QStringLiteral("artikel")),
             qPrintable(boxes.front().text));
}

void TreeTest::refreshKeepsOpenGroupsAndSelection() {
    RunningProgram run(articles(
        QStringLiteral("('A','B','-','-','-','-','-','X',5), ('A','B','-','-','-','-','-','Y',1),"
                       "('C','-','-','-','-','-','-','Z',1)")));
    run.expand({"A"});
    run.expand({"A", "B"});
    run.tree()->setCurrentItem(run.node({"A", "B", "X (5)"}));
    // Changing the stock changes the leaf's text, so the refresh must find the selected article
    // again by something other than its old label "X (5)".
    run.folder.exec(QStringLiteral("UPDATE artikel SET bestand = 2 WHERE name = 'X'"));

    run.program->mainWindow().tree().RefreshTree();

    // Both open levels come back open, the leaf shows the new stock, and C stays closed with its
    // "#" child.
    QCOMPARE(run.dump(), (QStringList{"A +", "  B +", "    X (2)", "    Y (1)", "C", "  #"}));
    QCOMPARE(run.tree()->currentItem(), run.node({"A", "B", "X (2)"}));
    // Only the one node is selected afterwards; the refresh adds no other selection.
    QCOMPARE(run.tree()->selectedItems(), QList<QTreeWidgetItem*>{run.node({"A", "B", "X (2)"})});
}

// Both top groups hold a subgroup named B, but only A's B is opened by hand.
void TreeTest::refreshOpensSameNamedGroupsUnderOpenParents() {
    RunningProgram run(articles(QStringLiteral(
        "('A','B','-','-','-','-','-','x',1), ('C','B','-','-','-','-','-','y',1)")));
    run.expand({"A"});
    run.expand({"C"});
    run.expand({"A", "B"});
    run.program->mainWindow().tree().RefreshTree();
    // After the refresh, C's B is open as well: an open group name is reopened under every open
    // parent, not only under the one it was opened in.
    QCOMPARE(run.dump(), (QStringList{"A +", "  B +", "    x (1)", "C +", "  B +", "    y (1)"}));
}

void TreeTest::collapsedGroupComesBackCollapsed() {
    RunningProgram run(articles(QStringLiteral("('A','B','-','-','-','-','-','x',1)")));
    run.expand({"A"});
    run.expand({"A", "B"});
    // A is closed while its child B is still open.
    run.node({"A"})->setExpanded(false);
    run.program->mainWindow().tree().RefreshTree();
    // The refresh brings back A closed, with its "#" child in place of its contents.
    QCOMPARE(run.dump(), (QStringList{"A", "  #"}));
    run.expand({"A"});
    // Reopening A shows B closed, so B's open state was not kept below a closed parent.
    QCOMPARE(run.dump(), (QStringList{"A +", "  B", "    #"}));
}

void TreeTest::refreshKeepsWhatIsSelected() {
    // A refresh comes at any time, also from another workstation's change: the commands on the
    // selection act on the same nodes after it as before.
    RunningProgram run(articles(QStringLiteral(
        "('A','-','-','-','-','-','-','x',1), ('A','-','-','-','-','-','-','y',2), "
        "('A','-','-','-','-','-','-','z',3), ('B','-','-','-','-','-','-','w',4)")));
    run.expand({"A"});
    // The texts are sorted so the check does not depend on the order selectedItems() returns them
    // in.
    const auto selectedTexts = [&run] {
        QStringList texts;
        for (const QTreeWidgetItem* item : run.tree()->selectedItems()) {
            texts << item->text(0);
        }
        texts.sort();
        return texts;
    };

    // Here a group, not an article, is current before the refresh.
    run.tree()->setCurrentItem(run.node({"B"}));
    run.program->mainWindow().tree().RefreshTree();
    QCOMPARE(selectedTexts(), QStringList{"B"});
    QCOMPARE(run.tree()->currentItem()->text(0), QStringLiteral("B"));
    // The refresh keeps A open and leaves B closed, though B was the selected node.
    QCOMPARE(run.dump(), (QStringList{"A +", "  x (1)", "  y (2)", "  z (3)", "B", "  #"}));

    run.click({"A", "x (1)"});
    // A Ctrl click adds z to the selection, giving two selected nodes with z current.
    run.click({"A", "z (3)"}, Qt::ControlModifier);
    run.program->mainWindow().tree().RefreshTree();
    QCOMPARE(selectedTexts(), (QStringList{"x (1)", "z (3)"}));
    QCOMPARE(run.tree()->currentItem()->text(0), QStringLiteral("z (3)"));
    // The current article follows the restored current node, so z is still shown after the
    // refresh.
    QCOMPARE(run.main().currentArticle().name, QStringLiteral("z"));

    // An empty selection must stay empty; the refresh does not select anything on its own.
    run.tree()->clearSelection();
    run.program->mainWindow().tree().RefreshTree();
    QVERIFY(run.tree()->selectedItems().isEmpty());
}

void TreeTest::refreshTreeAndSelectOpensThePath() {
    RunningProgram run(articles(QStringLiteral(
        "('A','B','C','-','-','-','-','deep',4), ('D','-','-','-','-','-','-','other',1)")));
    // D is current first, so the check on size below shows that selecting "deep" replaced D.
    run.tree()->setCurrentItem(run.node({"D"}));
    run.program->mainWindow().tree().RefreshTreeAndSelect(idOf(run, "deep"),
                                                          {"A", "B", "C", "-", "-", "-"});
    // A, B and C were never opened by hand, yet each one on the path comes back open.
    QCOMPARE(run.dump(), (QStringList{"A +", "  B +", "    C +", "      deep (4)", "D", "  #"}));
    QCOMPARE(run.tree()->currentItem(), run.node({"A", "B", "C", "deep (4)"}));
    QCOMPARE(run.tree()->selectedItems().size(), 1);
}

void TreeTest::refreshTreeAndSelectWithoutLeafSelectsNothing() {
    RunningProgram run(articles(QStringLiteral(
        "('-','B','-','-','-','-','-','hidden',1), ('A','B','-','-','-','-','-','x',1)")));
    run.expand({"A"});
    // A value after "-" still opens same-named groups of its level.
    run.program->mainWindow().tree().RefreshTreeAndSelect(idOf(run, "hidden"),
                                                          {"-", "B", "-", "-", "-", "-"});
    // B under A is opened from the path's second value, but with no leaf to find, nothing is
    // selected.
    QCOMPARE(run.dump(), (QStringList{"A +", "  B +", "    x (1)"}));
    QVERIFY(run.tree()->selectedItems().isEmpty());
}

// QTEST_MAIN creates a full application object, which the tree's widgets need.
QTEST_MAIN(TreeTest)
#include "tree_test.moc"
