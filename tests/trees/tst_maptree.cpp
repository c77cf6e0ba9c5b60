/*
 * Each case builds its own tree over the shared configuration singleton, acts on it through drops
 * or the delete action, then checks three places: the tree's rows, the in-memory records and the
 * database file, read by separate queries. initTestCase must have set up the hub first, and init
 * rebuilds the same small set of groups and maps before every case, so cases do not depend on each
 * other. Names are unique in that set, which lets rows be looked up by their text. Drops are given
 * as viewport points, so the cases that use them show and expand the tree beforehand.
 */
#include "TreesTestHub.h"

#include "Sqlite3Query.h"
#include "Trees/MapTreeView.h"

#include <QSet>
#include <QSignalSpy>

using namespace UI;

// The map section over a real configuration database: rows and count as stored, the move rules of
// a drag inside the tree, the arrangement stored in one transaction (and put back when refused),
// deletions and their count.
class tst_MapTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rowsFollowTheStoredNesting();
    void movesFollowTheRules();
    void acceptedMoveStoresOrdersAndRelations();
    void refusedStorePutsTheArrangementBack();
    void deletingLowersTheCount();

private:
    // The whole database as SQL text. Two equal dumps mean that no table, row or trigger differs,
    // which is stronger than querying single values.
    QString dump() const { return Sqlite3Query(TreesTest::databasePath(), QStringLiteral(".dump")); }
    QString query(const QString &sql) const { return Sqlite3Query(TreesTest::databasePath(), sql).trimmed(); }
    tySpMapGroup group(const QString &name, const tySpMapGroup &parent = {});
    tySpMap map(const QString &name, const tySpMapGroup &in = {});
    QStandardItem *row(PxMapTreeView &tree, const QString &text) const;
    QPoint centre(PxMapTreeView &tree, QStandardItem *item) const;

    TestContainer m_container;
    QStringList m_messages;
};

// Returns a null pointer when the hub refuses the record, so callers can test the result directly.
// The parent must have been created before, because its key is copied here; without a parent the
// key stays empty and the group is top-level.
tySpMapGroup tst_MapTree::group(const QString &name, const tySpMapGroup &parent)
{
    tySpMapGroup g(new _st_map_group);
    g->_name = name;
    g->_parent_key = parent ? parent->_key : QString();
    return QGlobalConfig::GetInstance()->UpsertMapGroup(g, true) ? g : tySpMapGroup();
}

// Only the map's own list of group keys is filled in; the group record passed in is not touched.
// Null means the hub refused the map.
tySpMap tst_MapTree::map(const QString &name, const tySpMapGroup &in)
{
    tySpMap m(new _st_map);
    m->_name = name;
    if (in)
        m->_map_group_keys << in->_key;
    return QGlobalConfig::GetInstance()->UpsertMap(m, true) ? m : tySpMap();
}

// Gives an item of the source model, not of the proxy the view shows. The search starts at the
// first top-level row and descends into children, stopping at the first exact match; null when
// there is none.
QStandardItem *tst_MapTree::row(PxMapTreeView &tree, const QString &text) const
{
    QStandardItemModel *model = tree.GetModel();
    const QModelIndexList found
        = model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model->itemFromIndex(found.first());
}

// The view lays out proxy indexes, so the source item is mapped first. The row has to be visible:
// an item under a collapsed parent has no rectangle to take a centre from.
QPoint tst_MapTree::centre(PxMapTreeView &tree, QStandardItem *item) const
{
    return tree.visualRect(tree.proxyModel()->mapFromSource(item->index())).center();
}

void tst_MapTree::initTestCase()
{
    QString failure;
    QVERIFY2(TreesTest::setUpHub(m_container, &failure), qPrintable(failure));
    PxSideContentView::setMessageHook([this](int, const QString &text) {
        m_messages << text;
        return true;
    });
}

void tst_MapTree::init()
{
    // Every case starts from G1 (G2 (C), B), A, Plant.
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    for (const tySpMapGroup &g : hub->GetAllMapGroup())
        hub->DeleteMapGroup(g, true);
    // The map list is read only after the group loop has finished, so it holds just what is still
    // there.
    for (const tySpMap &m : hub->GetAllMap())
        hub->DeleteMap(m, true);
    const tySpMapGroup g1 = group(QStringLiteral("G1"));
    const tySpMapGroup g2 = group(QStringLiteral("G2"), g1);
    QVERIFY(g1 && g2);
    QVERIFY(map(QStringLiteral("C"), g2));
    QVERIFY(map(QStringLiteral("B"), g1));
    QVERIFY(map(QStringLiteral("A")));
    QVERIFY(map(QStringLiteral("Plant")));
    // Cleared last, so that a case counts only the messages it causes itself.
    m_messages.clear();
}

void tst_MapTree::rowsFollowTheStoredNesting()
{
    PxMapTreeView tree(nullptr, nullptr);
    // The count covers maps only: C, B, A and Plant make 4, and the two groups are left out.
    QCOMPARE(tree.getGroupCount(), 4);
    QStandardItemModel *model = tree.GetModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->item(0)->text(), QStringLiteral("G1"));
    // New records share the order -1 until they are read back: the two top-level maps in either order.
    QCOMPARE(QSet<QString>({model->item(1)->text(), model->item(2)->text()}), QSet<QString>({"A", "Plant"}));
    QStandardItem *g1 = model->item(0);
    // Inside a group, subgroups come before maps: G2 is child 0 and B child 1.
    QCOMPARE(g1->rowCount(), 2);
    QCOMPARE(g1->child(0)->text(), QStringLiteral("G2"));
    QCOMPARE(g1->child(1)->text(), QStringLiteral("B"));
    QCOMPARE(g1->child(0)->child(0)->text(), QStringLiteral("C"));
    QCOMPARE(g1->data(kTreeKindRole).toInt(), int(TREE_DATA_MAP_GROUP));
    QCOMPARE(g1->child(1)->data(kTreeKindRole).toInt(), int(TREE_DATA_MAP));
    const tySpMap b = PxMapTreeView::getMap(g1->child(1));
    QVERIFY(b);
    QCOMPARE(tree.findItem(b->_key), g1->child(1));
    QVERIFY(!tree.findItem(QStringLiteral("no such key")));
}

void tst_MapTree::movesFollowTheRules()
{
    PxMapTreeView tree(nullptr, nullptr);
    tree.resize(300, 400);
    tree.show();
    tree.expandAll();
    QStandardItem *g1 = row(tree, QStringLiteral("G1"));
    QStandardItem *g2 = row(tree, QStringLiteral("G2"));
    QStandardItem *a = row(tree, QStringLiteral("A"));
    QStandardItem *b = row(tree, QStringLiteral("B"));
    QStandardItem *c = row(tree, QStringLiteral("C"));
    // Taken before the first drop, so the comparison at the end covers both refused drops.
    const QString before = dump();
    QVERIFY(!tree.dropRows({a}, centre(tree, g2))); // not in edit mode
    tree.slotlEditBtnSelChange(true);
    const QRect bRect = tree.visualRect(tree.proxyModel()->mapFromSource(b->index()));
    const QRect g2Rect = tree.visualRect(tree.proxyModel()->mapFromSource(g2->index()));
    QStandardItem *parent = nullptr;
    int at = 0;
    // The point decides what a drop means: a row's centre is "onto" it, a point one pixel inside
    // its top or bottom edge is "beside" it. A at G2's top edge would land among the groups and is
    // refused, while A at B's bottom edge lands among maps and is accepted.
    const struct
    {
        const char *what;
        QList<QStandardItem *> rows;
        QPoint pos;
        bool accepted;
    } cases[] = {
        {"group into its own child", {g1}, centre(tree, g2), false},
        {"group onto itself", {g2}, centre(tree, g2), false},
        {"group onto a map", {g2}, centre(tree, a), false},
        {"group beside a map", {g2}, QPoint(bRect.center().x(), bRect.bottom() - 1), true},
        {"map between groups", {a}, QPoint(g2Rect.center().x(), g2Rect.top() + 1), false},
        {"map onto a map", {a}, centre(tree, b), false},
        {"map onto a group", {a}, centre(tree, g2), true},
        {"map beside a map", {a}, QPoint(bRect.center().x(), bRect.bottom() - 1), true},
        {"map beside itself", {b}, QPoint(bRect.center().x(), bRect.bottom() - 1), false},
        {"both kinds", {a, g2}, centre(tree, g1), false},
        {"map to the empty area", {c}, tree.viewport()->rect().bottomLeft() + QPoint(5, -5), true},
    };
    // All points were computed before the first call, so the loop relies on acceptsMove leaving
    // the rows where they are.
    for (const auto &entry : cases)
        QVERIFY2(tree.acceptsMove(entry.rows, entry.pos, &parent, &at) == entry.accepted, entry.what);
    QVERIFY(!tree.dropRows({g1}, centre(tree, g2)));
    QCOMPARE(dump(), before);
}

void tst_MapTree::acceptedMoveStoresOrdersAndRelations()
{
    PxMapTreeView tree(nullptr, nullptr);
    tree.resize(300, 400);
    tree.show();
    tree.expandAll();
    tree.slotlEditBtnSelChange(true);
    // The spy has to exist before the drop, or an early signal would be missed.
    QSignalSpy stored(QGlobalConfig::GetInstance(), &QGlobalConfig::sigUpsertMap);
    const tySpMap a = PxMapTreeView::getMap(row(tree, QStringLiteral("A")));
    const tySpMapGroup g2 = PxMapTreeView::getMapGroup(row(tree, QStringLiteral("G2")));
    QVERIFY(tree.dropRows({row(tree, QStringLiteral("A"))}, centre(tree, row(tree, QStringLiteral("G2")))));
    // A true result from dropRows only means the move was accepted; the store is confirmed later,
    // so the event loop must run before the database is read.
    QTRY_VERIFY(!stored.isEmpty());
    QCOMPARE(query(QStringLiteral("SELECT _map_key || ',' || _group_key FROM tbl_relation_map_to_group "
                                  "WHERE _map_key = '%1';")
                       .arg(a->_key)),
             a->_key + QLatin1Char(',') + g2->_key);
    // Tree order: G1, G2, C, A, B, Plant.
    QCOMPARE(query(QStringLiteral("SELECT group_concat(_name, ' ') FROM (SELECT _name FROM tbl_map_group ORDER BY "
                                  "_order);")),
             QStringLiteral("G1 G2"));
    // Maps have a numbering of their own, in which groups do not count: C is 1 although G1 and G2
    // stand above it, A follows it inside G2 as 2, then B is 3 and Plant 4.
    QCOMPARE(query(QStringLiteral("SELECT group_concat(_name || _order, ' ') FROM (SELECT _name, _order FROM tbl_map "
                                  "ORDER BY _order);")),
             QStringLiteral("C1 A2 B3 Plant4"));
    // The records already held in memory must follow the move too: G2 now lists C and A.
    QCOMPARE(g2->_map_keys.size(), 2);
    QVERIFY(a->_map_group_keys == QStringList({g2->_key}));
    QVERIFY(m_messages.isEmpty());
}

void tst_MapTree::refusedStorePutsTheArrangementBack()
{
    PxMapTreeView tree(nullptr, nullptr);
    tree.resize(300, 400);
    tree.show();
    tree.expandAll();
    tree.slotlEditBtnSelChange(true);
    const tySpMap a = PxMapTreeView::getMap(row(tree, QStringLiteral("A")));
    const QString before = dump();
    // Every update of tbl_map now fails, while the group and relation tables stay writable. An
    // equal dump afterwards therefore also shows that no part of the move was left behind in
    // those.
    Sqlite3Query(TreesTest::databasePath(),
                 QStringLiteral("CREATE TRIGGER refuse_order BEFORE UPDATE ON tbl_map "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const QString refusing = dump();
    // Still true: the move itself is allowed, and the refusal only shows up afterwards as a single
    // message.
    QVERIFY(tree.dropRows({row(tree, QStringLiteral("A"))}, centre(tree, row(tree, QStringLiteral("G2")))));
    QTRY_COMPARE(m_messages.size(), 1);
    // The trigger is part of the dump, so it has to go before the comparison with the earlier
    // state.
    Sqlite3Query(TreesTest::databasePath(), QStringLiteral("DROP TRIGGER refuse_order;"));
    QCOMPARE(dump(), before);
    // Confirms that the trigger really was in place.
    QVERIFY(refusing != before);
    QVERIFY(a->_map_group_keys.isEmpty());
    // A top-level item has no parent item, so null means A is back outside G2.
    QCOMPARE(row(tree, QStringLiteral("A"))->parent(), nullptr);
    QCOMPARE(tree.getGroupCount(), 4);
}

void tst_MapTree::deletingLowersTheCount()
{
    PxMapTreeView tree(nullptr, nullptr);
    tree.resize(300, 400);
    tree.show();
    tree.expandAll();
    // The record is fetched while the row exists; its key is needed after the row is gone.
    const tySpMap c = PxMapTreeView::getMap(row(tree, QStringLiteral("C")));
    // The delete action takes no argument and works on the current row, which must be set as a
    // proxy index. Edit mode is not needed for it.
    tree.setCurrentIndex(tree.proxyModel()->mapFromSource(row(tree, QStringLiteral("C"))->index()));
    tree.sltActDelete();
    QCOMPARE(tree.getGroupCount(), 3);
    QVERIFY(!row(tree, QStringLiteral("C")));
    QCOMPARE(query(QStringLiteral("SELECT COUNT(*) FROM tbl_map WHERE _key = '%1';").arg(c->_key)),
             QStringLiteral("0"));
    // G1 holds B and, through G2, nothing now: the count falls by one.
    tree.setCurrentIndex(tree.proxyModel()->mapFromSource(row(tree, QStringLiteral("G1"))->index()));
    tree.sltActDelete();
    // Deleting G1 takes G2 and B along: 3 maps become 2, A and Plant, and no group remains.
    QCOMPARE(tree.getGroupCount(), 2);
    QCOMPARE(query(QStringLiteral("SELECT COUNT(*) FROM tbl_map_group;")), QStringLiteral("0"));
    QCOMPARE(query(QStringLiteral("SELECT COUNT(*) FROM tbl_map;")), QStringLiteral("2"));
}

int main(int argc, char *argv[])
{
    return TreesTest::run<tst_MapTree>(argc, argv, "tst_maptree");
}
#include "tst_maptree.moc"
