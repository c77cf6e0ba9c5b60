// The users page's user-group tree and user table, offscreen with the real skin: numbering in tree
// order, look-ups, the current group, one model per group, the search and the column widths.
#include "SkinLoader.h"
#include "TestContainer.h"
#include "UserEditor/UserGroupTreeView.h"
#include "UserEditor/UserTblView.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Both builders below share this counter, so two records built from the same name still get
// different guids: group("A") twice would give keys ending in 1 and 2.
int serial = 0;

TySpUserGroupInfo group(const QString &name)
{
    TySpUserGroupInfo record(new tagUserGroupStruct);
    record->user_group_name = name;
    record->guid = QStringLiteral("{ugroup-%1-%2}").arg(name).arg(++serial);
    return record;
}

TySpUserInfo user(const QString &id, const QString &name)
{
    TySpUserInfo record(new _PX_USER_INFO);
    record->id = id;
    record->user_name = name;
    record->guid = QStringLiteral("{user-%1-%2}").arg(id).arg(++serial);
    return record;
}

QStringList ids(const QList<TySpUserInfo> &users)
{
    QStringList list;
    for (const TySpUserInfo &one : users)
        list << one->id;
    return list;
}
} // namespace

class TestUserViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void groupAllListNumbersInTreeOrder();
    void groupLookUpsAndCurrent();
    void oneModelPerGroup();
    void searchMatchesAnyColumnLiterally();
    void columnsShareTheWidth();

private:
    // The views hold a pointer to this container; they are locals of the tests, so it outlives
    // them.
    TestContainer m_container;
};

// Qt Test runs this before the other slots and skips them if it fails, so no view is built without
// the skin.
void TestUserViews::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
}

void TestUserViews::groupAllListNumbersInTreeOrder()
{
    QUserGroupTreeView tree(nullptr, &m_container);
    const TySpUserGroupInfo a = group("A"), a1 = group("A1"), a1a = group("A1a"), a2 = group("A2"), b = group("B");
    tree.insertItem({}, a);
    tree.insertItem(a, a1);
    tree.insertItem(a1, a1a);
    tree.insertItem(a, a2);
    tree.insertItem({}, b);

    QList<TySpUserGroupInfo> list;
    // The result of the second call is kept, so the checks see a tree that has already been walked
    // once.
    for (int call = 0; call < 2; ++call)
        list = tree.getGroupAllList(false);
    QCOMPARE(list, (QList<TySpUserGroupInfo> {a, a1, a1a, a2, b}));
    QList<int> indexes, parents;
    for (const TySpUserGroupInfo &one : list) {
        indexes << one->user_group_index;
        // A root's parent index is 0; the others carry their parent's number, so a1a has 2 (a1)
        // and a2 has 1 (a).
        parents << one->parent_user_group_index;
    }
    QCOMPARE(indexes, (QList<int> {1, 2, 3, 4, 5}));
    QCOMPARE(parents, (QList<int> {0, 1, 2, 1, 0}));
    // A second walk rebuilds the child lists rather than appending to them.
    QCOMPARE(a->child_groups, (QList<TySpUserGroupInfo> {a1, a2}));
    QCOMPARE(a1->child_groups, (QList<TySpUserGroupInfo> {a1a}));

    // 42 is a number that no walk over five groups gives out: it survives only if getGroupList
    // collects the subtree without renumbering it.
    a1->user_group_index = 42;
    QCOMPARE(tree.getGroupList(a1), (QList<TySpUserGroupInfo> {a1, a1a}));
    QCOMPARE(a1->user_group_index, 42);

    // With true the list leaves out a and everything below it, even the childless a1a and a2.
    // Numbering starts again at 1 for what is listed, so b goes from 5 to 1.
    QCOMPARE(tree.getGroupAllList(true), (QList<TySpUserGroupInfo> {b}));
    QCOMPARE(b->user_group_index, 1);
}

void TestUserViews::groupLookUpsAndCurrent()
{
    QUserGroupTreeView tree(nullptr, &m_container);
    const TySpUserGroupInfo a = group("A"), a1 = group("A1"), a1a = group("A1a"), orphan = group("O");
    tree.insertItem({}, a);
    tree.insertItem(a, a1);
    tree.insertItem(a1, a1a);
    tree.insertItem(group("missing"), orphan); // a parent without an item: a root group
    QCOMPARE(tree.sourceModel()->rowCount(), 2);

    // The spy comes after the insertions, so signals sent while the tree is filled are not
    // counted.
    QSignalSpy current(&tree, &QUserGroupTreeView::signalCurrentChanged);
    tree.setCurrentItem(a1a);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.first().first().toString(), a1a->guid);
    QCOMPARE(tree.getSelectIndexInfo(), a1a);
    // A record without an item clears the current index, and does so without a signal: the count
    // stays at 1.
    tree.setCurrentItem(group("none"));
    QCOMPARE(current.count(), 1);
    QVERIFY(!tree.currentIndex().isValid());

    // A record renamed before its item is found by key alone.
    a1->user_group_name = QStringLiteral("Renamed");
    QVERIFY(tree.sourceModel()->findItemEx(a1));
    QVERIFY(!tree.sourceModel()->findItem(a1));
    // findItem needs the item's text to match the record's name, so it fails until this call
    // writes the new name into the item.
    tree.updateItem({}, a1);
    QCOMPARE(tree.sourceModel()->findItem(a1)->text(), QStringLiteral("Renamed"));

    tree.setCurrentItem(a1);
    // removeItem takes no argument and works on the current item, hence the call before it. The
    // child a1a goes with a1.
    tree.removeItem();
    QVERIFY(!tree.sourceModel()->findItemEx(a1a));
    QCOMPARE(tree.sourceModel()->item(0)->rowCount(), 0);
}

void TestUserViews::oneModelPerGroup()
{
    QUserTblView table(nullptr, &m_container);
    QVERIFY(table.AddModel("g1", false));
    QVERIFY(!table.AddModel("g1", false));
    const TySpUserInfo one = user("one", "One"), two = user("two", "Two");
    // Row -1 appends, so "one" is row 0 and "two" row 1, as the checks below expect.
    table.insertItem(-1, one);
    table.insertItem(-1, two);
    // Adding a model also makes it the current one: the table now shows the empty g2 while g1
    // keeps its two rows.
    QVERIFY(table.AddModel("g2", false));
    QCOMPARE(table.model()->rowCount(), 0);
    QVERIFY(table.ChangeModel("g1"));
    // False also means that the group is already current, not just that it is unknown.
    QVERIFY(!table.ChangeModel("g1"));
    QVERIFY(!table.ChangeModel("nope"));
    QCOMPARE(table.model()->rowCount(), 2);

    // An update takes the copy with the same key and rewrites only its row.
    TySpUserInfo copy(new _PX_USER_INFO(*two));
    copy->user_name = QStringLiteral("Deux");
    table.updateItem(copy);
    QCOMPARE(table.model()->index(1, 1).data().toString(), QStringLiteral("Deux"));
    QCOMPARE(table.model()->index(0, 1).data().toString(), QStringLiteral("One"));
    QCOMPARE(table.getSelectUserInfo(two->guid), copy);

    QList<TySpUserInfo> list {user("pre", "Pre")};
    // The filter would hide "two", yet SelectModelList still returns it, and appends to the list
    // it is given, so "pre" stays in front.
    table.slotKeyboardSearch("one");
    QVERIFY(table.SelectModelList("g1", list));
    QCOMPARE(ids(list), (QStringList {"pre", "one", "two"}));

    QVERIFY(table.RemoveModel("g1"));
    QVERIFY(!table.currentModel());
    // With g1 removed no model is current, even though g2 exists: the record goes nowhere, and g2
    // is still empty when chosen.
    table.insertItem(-1, user("lost", "Lost"));
    QVERIFY(table.ChangeModel("g2"));
    QCOMPARE(table.model()->rowCount(), 0);
}

void TestUserViews::searchMatchesAnyColumnLiterally()
{
    QUserTblView table(nullptr, &m_container);
    QVERIFY(table.AddModel("g", false));
    for (const TySpUserInfo &one : {user("Bob", "Robert"), user("al", "Alice"), user("jb", "Jimbo"), user("x[1", "X")})
        table.insertItem(-1, one);
    QSignalSpy current(&table, &QUserTblView::signalCurrentChanged);

    const struct
    {
        // "bo" finds Bob by id and jb by the name Jimbo; "ALI" finds al whatever the case; "["
        // would be an unfinished pattern if read as a regular expression; the empty text brings
        // every row back.
        QString text;
        QStringList shown;
    } cases[] = {{"bo", {"Bob", "jb"}}, {"[", {"x[1"}}, {"ALI", {"al"}}, {"", {"Bob", "al", "jb", "x[1"}}};
    for (const auto &c : cases) {
        table.slotKeyboardSearch(c.text);
        QStringList shown;
        for (int row = 0; row < table.model()->rowCount(); ++row)
            shown << table.model()->index(row, 0).data().toString();
        QCOMPARE(shown, c.shown);
    }

    // Under a filter the current row's own user goes, not the one at that position unfiltered.
    table.slotKeyboardSearch("bo");
    // Filtered, row 1 is jb; unfiltered, row 1 is al, so a row number used without mapping would
    // remove al.
    table.setCurrentIndex(table.model()->index(1, 0));
    QCOMPARE(current.count(), 1);
    const TySpUserInfo shown = table.getSelectUserInfo(table.currentIndex());
    QCOMPARE(shown->id, QStringLiteral("jb"));
    QCOMPARE(current.first().first().toString(), shown->guid);
    table.removeItem(table.currentIndex());
    QList<TySpUserInfo> left;
    table.SelectModelList("g", left);
    QCOMPARE(ids(left), (QStringList {"Bob", "al", "x[1"}));
}

void TestUserViews::columnsShareTheWidth()
{
    QUserTblView table(nullptr, &m_container);
    table.resize(400, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Two columns share 400 pixels, 200 each. The check retries because the layout may settle
    // after the window is exposed.
    QTRY_COMPARE(table.columnWidth(0), 200);
    QCOMPARE(table.columnWidth(1), 200);

    QUserGroupTreeView tree(nullptr, &m_container);
    tree.resize(304, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // The tree's single column takes the full 304.
    QTRY_COMPARE(tree.columnWidth(0), 304);
}

QTEST_MAIN(TestUserViews)
#include "tst_userviews.moc"
