// The map tables of the configuration database: entity rows with their display order and the
// relation rows that link their keys.
#include "EMap/MapRecords.h"
#include "TableTestTools.h"

#include <QTemporaryDir>
#include <QTest>

using Database::QConfigDatabase;

namespace {

tySpMap makeMap(const QString &key, const QString &parent = QString())
{
    tySpMap map(new _st_map());
    map->_key = key;
    map->_parent_key = parent;
    map->_name = QStringLiteral("Map ") + key;
    map->_filepath = QStringLiteral("/maps");
    map->_filename = key + QStringLiteral(".png");
    // The data holds a zero byte, so the length 6 has to be given: without it QByteArray would
    // stop at the zero and keep four bytes. The read-back test thereby covers binary data.
    map->_filedata = QByteArray("\x89PNG\0\1", 6);
    return map;
}

tySpMapGroup makeGroup(const QString &key, const QString &parent = QString())
{
    tySpMapGroup group(new _st_map_group());
    group->_key = key;
    group->_parent_key = parent;
    group->_name = QStringLiteral("Group ") + key;
    return group;
}

tySpMapItem makeItem(const QString &key, const QString &mapKey, const QString &groupKey = QString())
{
    tySpMapItem item(new _st_map_item());
    item->_key = key;
    item->_map_key = mapKey;
    item->_group_key = groupKey;
    item->_type = 2;
    item->_name = QStringLiteral("Item ") + key;
    item->_ext_info = QStringLiteral("<ext/>");
    return item;
}

tySpMapItemGroup makeItemGroup(const QString &key, const QString &mapKey, const QStringList &items)
{
    tySpMapItemGroup group(new _st_map_item_group());
    group->_key = key;
    group->_map_key = mapKey;
    group->_name = QStringLiteral("Items ") + key;
    // The top bit is set, so the value is larger than a signed 32-bit integer can hold. It has to
    // come back from the table unchanged and unsigned.
    group->_rgba = 0xFF8000C0u;
    group->_item_keys = items;
    return group;
}

// Every row of a relation table as "first>second", sorted.
const char *const kRelations = "SELECT 'child ' || _key || '>' || _child_key FROM tbl_relation_map_child "
                               "UNION ALL SELECT 'groupchild ' || _key || '>' || _child_key FROM "
                               "tbl_relation_map_group_child UNION ALL SELECT 'mapgroup ' || _map_key || '>' || "
                               "_group_key FROM tbl_relation_map_to_group UNION ALL SELECT 'mapitem ' || _map_key || "
                               "'>' || _item_key FROM tbl_relation_map_to_map_item UNION ALL SELECT 'itemgroup ' || "
                               "_item_key || '>' || _group_key FROM tbl_relation_map_item_to_group UNION ALL SELECT "
                               "'mapitemgroup ' || _map_key || '>' || _map_item_group_key FROM "
                               "tbl_relation_map_to_map_item_group ORDER BY 1;";

} // namespace

// Entities refer to each other through six relation tables, and some of those are written from
// both ends: a map and a map group both rewrite the rows that link them. The keys need no entity
// row behind them, so tests link to names such as g2 that are never stored. init gives each test a
// new database, on which the expected order numbers depend.
class tst_ConfigMapTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseTestSettings(m_settingsDir, "tst_configmaptables"); }
    void init()
    {
        m_fixture.reset(new CTableFixture());
        QVERIFY(m_fixture->open());
    }

    void upsertKeepsAnExistingOrderAndAppendsNewKeys();
    void mapsAreReadBackWithTheirRelations();
    void upsertRewritesTheRelationsTheRecordLists();
    void itemMovedToAnotherMapLeavesTheOldMap();
    void failingRelationStatementKeepsNothingOfTheUpsert();
    void relationOperationsRunInTheirOwnOrTheCallersTransaction();
    void reverseLookUpsFindTheHolders();
    void deletingAMapRemovesItsItemsAndRelations();
    void deletingGroupsItemsAndItemGroupsLeavesWhatTheyHeld();
    void failingStepOfADeleteKeepsNothing();

private:
    QString file() const { return m_fixture->file; }
    QConfigDatabase &db() { return *m_fixture->db; }
    QString relations();

    QTemporaryDir m_settingsDir;
    QScopedPointer<CTableFixture> m_fixture;
};

// Runs the query through the sqlite3 program, so it sees committed rows only. A failure returns
// its message rather than an empty text; otherwise the checks that expect no relations at all
// would pass when the query had not run. Each line starts with a word for its table, and lines are
// sorted as text, so mapitem comes before mapitemgroup whatever was written first.
QString tst_ConfigMapTables::relations()
{
    const CSqliteCliResult result = RunSqliteCli(file(), QLatin1String(kRelations));
    return result.ran && result.exitCode == 0 ? result.output : QStringLiteral("sqlite3 failed: ") + result.error;
}

void tst_ConfigMapTables::upsertKeepsAnExistingOrderAndAppendsNewKeys()
{
    for (const char *key : {"a", "b", "c"})
        QVERIFY(db().upsertTblMap(makeMap(key)));
    tySpMap renamed = makeMap("a");
    renamed->_name = QStringLiteral("Renamed");
    renamed->_order = 99; // the database decides the order
    QVERIFY(db().upsertTblMap(renamed));
    QVERIFY(db().deleteTblMap(QStringLiteral("b"), true));
    // A new key gets the number of rows plus one. Deleting b leaves a and c, so d gets 2 + 1 = 3,
    // the same as c: orders can repeat after a delete.
    QVERIFY(db().upsertTblMap(makeMap("d")));
    SQL_OUTPUT(rows, file(), "SELECT _key || ':' || _name || ':' || _order FROM tbl_map ORDER BY _key;");
    QCOMPARE(rows, QStringLiteral("a:Renamed:1\nc:Map c:3\nd:Map d:3"));

    // The items are counted in their own table: i1 keeps 1 when written again, i2 gets 2, and the
    // first group and the first item group start at 1 too.
    QVERIFY(db().upsertTblMapItem(makeItem("i1", "a")));
    QVERIFY(db().upsertTblMapItem(makeItem("i2", "a")));
    QVERIFY(db().upsertTblMapItem(makeItem("i1", "a")));
    QVERIFY(db().upsertTblMapGroup(makeGroup("g1")));
    QVERIFY(db().upsertTblMapItemGroup(makeItemGroup("ig1", "a", {})));
    SQLITE_CLI(file(),
               "SELECT group_concat(_key || ':' || _order) FROM (SELECT _key, _order FROM tbl_map_item UNION ALL "
               "SELECT _key, _order FROM tbl_map_group UNION ALL SELECT _key, _order FROM tbl_map_item_group ORDER "
               "BY _key);",
               &rows);
    QCOMPARE(rows, QStringLiteral("g1:1,i1:1,i2:2,ig1:1"));
    QVERIFY(!db().upsertTblMap(tySpMap()));
}

void tst_ConfigMapTables::mapsAreReadBackWithTheirRelations()
{
    tySpMap map = makeMap("m", "top");
    map->_child_keys = QStringList {"c1", "c2"};
    map->_item_keys = QStringList {"i1"};
    map->_map_group_keys = QStringList {"g1"};
    map->_item_group_keys = QStringList {"ig1"};
    // Written first so that m gets order 2 and is expected at position 1 of the list read below.
    QVERIFY(db().upsertTblMap(makeMap("first")));
    QVERIFY(db().upsertTblMap(map));
    tySpMapGroup group = makeGroup("g1", "gp");
    group->_child_keys = QStringList {"g2"};
    group->_map_keys = QStringList {"m", "first"};
    QVERIFY(db().upsertTblMapGroup(group));
    QVERIFY(db().upsertTblMapItem(makeItem("i1", "m", "ig1")));
    QVERIFY(db().upsertTblMapItemGroup(makeItemGroup("ig1", "m", {"i1"})));
    QString ignored;
    // The row names its map in _map_key but gets no row in the relation table. The item select for
    // map m finds it, yet it is absent from the map's _item_keys: the first goes by the column,
    // the second by the relation.
    SQLITE_CLI(file(), "INSERT INTO tbl_map_item ( _key, _map_key ) VALUES ( 'unordered', 'm' );", &ignored);

    QList<tySpMap> maps;
    QVERIFY(db().selectTblMap(maps));
    QCOMPARE(maps.size(), 2);
    const _st_map &stored = *maps[1];
    QCOMPARE(stored._key, QStringLiteral("m"));
    QCOMPARE(stored._parent_key, QStringLiteral("top"));
    QCOMPARE(stored._name, QStringLiteral("Map m"));
    QCOMPARE(stored._filepath, QStringLiteral("/maps"));
    QCOMPARE(stored._filename, QStringLiteral("m.png"));
    QCOMPARE(stored._filedata, map->_filedata);
    QCOMPARE(stored._order, 2);
    QCOMPARE(stored._child_keys, QStringList({"c1", "c2"}));
    QCOMPARE(stored._item_keys, QStringList({"i1"}));
    QCOMPARE(stored._map_group_keys, QStringList({"g1"}));
    QCOMPARE(stored._item_group_keys, QStringList({"ig1"}));

    QList<tySpMapGroup> groups;
    QVERIFY(db().selectTblMapGroup(groups));
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0]->_parent_key, QStringLiteral("gp"));
    QCOMPARE(groups[0]->_child_keys, QStringList({"g2"}));
    QCOMPARE(groups[0]->_map_keys, QStringList({"m", "first"})); // in the order they were written

    QList<tySpMapItem> items;
    QVERIFY(db().selectTblMapItem(items, QStringLiteral("m")));
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->_key, QStringLiteral("unordered")); // an empty order reads as 0 and comes first
    QCOMPARE(items[0]->_order, 0);
    QCOMPARE(items[1]->_group_key, QStringLiteral("ig1"));
    QCOMPARE(items[1]->_type, 2);
    QCOMPARE(items[1]->_ext_info, QStringLiteral("<ext/>"));
    QVERIFY(db().selectTblMapItem(items, QStringLiteral("nowhere")));
    QVERIFY(items.isEmpty());
    QVERIFY(db().selectTblMapItem(items));
    QCOMPARE(items.size(), 2);

    QList<tySpMapItemGroup> itemGroups;
    QVERIFY(db().selectTblMapItemGroup(itemGroups));
    QCOMPARE(itemGroups.size(), 1);
    QCOMPARE(itemGroups[0]->_rgba, 0xFF8000C0u);
    QCOMPARE(itemGroups[0]->_map_key, QStringLiteral("m"));
    QCOMPARE(itemGroups[0]->_item_keys, QStringList({"i1"}));
}

void tst_ConfigMapTables::upsertRewritesTheRelationsTheRecordLists()
{
    tySpMap map = makeMap("m");
    map->_child_keys = QStringList {"c1", "c2"};
    map->_item_keys = QStringList {"i1", "i1"}; // the same pair twice is one row
    map->_map_group_keys = QStringList {"g1"};
    QVERIFY(db().upsertTblMap(map));
    QCOMPARE(relations(), QStringLiteral("child m>c1\nchild m>c2\nmapgroup m>g1\nmapitem m>i1"));

    // An upsert replaces the map's relation rows with what the record lists. An emptied child list
    // removes both child rows, i2 takes the place of i1, and m>g1 stays just because the record
    // still names g1. A caller must therefore pass complete lists, not changes.
    map->_child_keys.clear();
    map->_item_keys = QStringList {"i2"};
    QVERIFY(db().upsertTblMap(map));
    QCOMPARE(relations(), QStringLiteral("mapgroup m>g1\nmapitem m>i2"));

    // The group writes the same table as the map, from the other end: its list n replaces m>g1
    // with n>g1, although the record of m still names g1.
    tySpMapGroup group = makeGroup("g1");
    group->_map_keys = QStringList {"n"};
    QVERIFY(db().upsertTblMapGroup(group));
    QCOMPARE(relations(), QStringLiteral("mapgroup n>g1\nmapitem m>i2"));

    // An item writes two links, to its map and to its item group. The row m>i2 exists already and
    // is not doubled; an empty _group_key later removes the second link.
    tySpMapItem item = makeItem("i2", "m", "ig1");
    QVERIFY(db().upsertTblMapItem(item));
    QCOMPARE(relations(), QStringLiteral("itemgroup i2>ig1\nmapgroup n>g1\nmapitem m>i2"));
    item->_group_key.clear();
    QVERIFY(db().upsertTblMapItem(item));
    QCOMPARE(relations(), QStringLiteral("mapgroup n>g1\nmapitem m>i2"));

    QVERIFY(db().upsertTblMapItemGroup(makeItemGroup("ig1", "m", {"i2", "i3"})));
    QVERIFY(db().upsertTblMapItemGroup(makeItemGroup("ig1", "m", {"i3"})));
    QCOMPARE(relations(), QStringLiteral("itemgroup i3>ig1\nmapgroup n>g1\nmapitem m>i2\nmapitemgroup m>ig1"));
}

void tst_ConfigMapTables::itemMovedToAnotherMapLeavesTheOldMap()
{
    QVERIFY(db().upsertTblMapItem(makeItem("i1", "m1")));
    // The second record says nothing of m1. The old link disappears because an item lies on one
    // map at a time: its upsert clears the rows for the item, whatever map they name, and links
    // m2.
    QVERIFY(db().upsertTblMapItem(makeItem("i1", "m2")));
    QCOMPARE(relations(), QStringLiteral("mapitem m2>i1"));
    QStringList holders;
    QVERIFY(db().selectMapToMapItemByItem(holders, QStringLiteral("i1")));
    QCOMPARE(holders, QStringList({"m2"}));

    // An item group moves the same way.
    QVERIFY(db().upsertTblMapItemGroup(makeItemGroup("ig", "m1", {})));
    QVERIFY(db().upsertTblMapItemGroup(makeItemGroup("ig", "m2", {})));
    QCOMPARE(relations(), QStringLiteral("mapitem m2>i1\nmapitemgroup m2>ig"));
}

// A trigger makes one relation statement fail in the database itself.
void tst_ConfigMapTables::failingRelationStatementKeepsNothingOfTheUpsert()
{
    tySpMap map = makeMap("m");
    map->_item_keys = QStringList {"i1"};
    QVERIFY(db().upsertTblMap(map));
    QString ignored;
    // The trigger is stored in the file, so it also acts on the connection of the fixture.
    // RAISE(ABORT) undoes just the failing statement and leaves the transaction open; rows written
    // before it vanish only if the upsert rolls back itself.
    SQLITE_CLI(file(),
               "CREATE TRIGGER refuse BEFORE INSERT ON tbl_relation_map_to_map_item WHEN NEW._item_key = 'bad' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
               &ignored);

    map->_name = QStringLiteral("Changed");
    // The bad key stands in the middle: links written ahead of it and the removal of i1 must be
    // undone along with the new name, and i3 must not be added.
    map->_item_keys = QStringList {"i2", "bad", "i3"};
    QVERIFY(!db().upsertTblMap(map));
    tySpMap fresh = makeMap("new");
    fresh->_item_keys = QStringList {"bad"};
    QVERIFY(!db().upsertTblMap(fresh));
    // For an item the refused row is the link m>bad, written from the item's end. The item itself
    // must not stay either, hence the count 0.
    QVERIFY(!db().upsertTblMapItem(makeItem("bad", "m")));

    SQL_OUTPUT(maps, file(),
               "SELECT group_concat(_key || ':' || _name) FROM tbl_map; SELECT count(*) FROM tbl_map_item;");
    QCOMPARE(maps, QStringLiteral("m:Map m\n0"));
    QCOMPARE(relations(), QStringLiteral("mapitem m>i1"));
}

void tst_ConfigMapTables::relationOperationsRunInTheirOwnOrTheCallersTransaction()
{
    // With true as the last argument a call commits its own work. Writing m>c twice is no error
    // and leaves one row.
    QVERIFY(db().upsertTblRelationMapChild(QStringLiteral("m"), QStringLiteral("c"), true));
    QVERIFY(db().upsertTblRelationMapChild(QStringLiteral("m"), QStringLiteral("c"), true));
    QVERIFY(db().upsertTblRelationMapGroupChild(QStringLiteral("g"), QStringLiteral("h"), true));
    QVERIFY(db().upsertTblRelationMapToGroup(QStringLiteral("m"), QStringLiteral("g"), true));
    QVERIFY(db().upsertTblRelationMapToItem(QStringLiteral("m"), QStringLiteral("i"), true));
    QVERIFY(db().upsertTblRelationMapItemToGroup(QStringLiteral("i"), QStringLiteral("ig"), true));
    QVERIFY(db().upsertTblRelationMapToMapItemGroup(QStringLiteral("m"), QStringLiteral("ig"), true));
    QCOMPARE(relations(),
             QStringLiteral("child m>c\ngroupchild g>h\nitemgroup i>ig\nmapgroup m>g\nmapitem m>i\n"
                            "mapitemgroup m>ig"));

    // With the flag clear a statement belongs to the caller's transaction: kept or dropped with it.
    {
        // The block ends the scope before the check. Without commit its destructor rolls back, so
        // the deleted m>c returns and x>y does not appear. Checked inside the block, the outside
        // program could not see the uncommitted changes and the comparison would prove nothing.
        Database::CTransactionScope transaction(m_fixture->db->binding());
        QVERIFY(db().deleteTblMapChildByKey(QStringLiteral("m"), false));
        QVERIFY(db().upsertTblRelationMapChild(QStringLiteral("x"), QStringLiteral("y"), false));
    } // rolled back
    QCOMPARE(relations(),
             QStringLiteral("child m>c\ngroupchild g>h\nitemgroup i>ig\nmapgroup m>g\nmapitem m>i\n"
                            "mapitemgroup m>ig"));
    {
        // Three deletes on three tables are kept together by one commit. They take away m>c, m>i
        // and i>ig and leave the other three rows.
        Database::CTransactionScope transaction(m_fixture->db->binding());
        QVERIFY(db().deleteTblMapChildByKey(QStringLiteral("m"), false));
        QVERIFY(db().deleteTblMapToItemByMap(QStringLiteral("m"), false));
        QVERIFY(db().deleteTblMapItemToGroupByItem(QStringLiteral("i"), false));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(relations(), QStringLiteral("groupchild g>h\nmapgroup m>g\nmapitemgroup m>ig"));
    QVERIFY(db().deleteTblMapGroupChildByKey(QStringLiteral("g"), true));
    QVERIFY(db().deleteTblMapToGroupByGroup(QStringLiteral("g"), true));
    QVERIFY(db().deleteTblMapToMapItemGroupByMap(QStringLiteral("m"), true));
    QCOMPARE(relations(), QString());
}

void tst_ConfigMapTables::reverseLookUpsFindTheHolders()
{
    tySpMap parent = makeMap("p");
    parent->_child_keys = QStringList {"c"};
    QVERIFY(db().upsertTblMap(parent));
    tySpMapGroup group = makeGroup("g");
    group->_child_keys = QStringList {"h"};
    QVERIFY(db().upsertTblMapGroup(group));
    QVERIFY(db().upsertTblMapItemGroup(makeItemGroup("ig", "p", {"i"})));

    // The look-ups start from the held key and return the keys that hold it. The same list is used
    // for each call, so a select that did not clear it would still show stale or the previous
    // holder.
    QStringList keys {"stale"};
    QVERIFY(db().selectParentMapKeys(keys, QStringLiteral("c")));
    QCOMPARE(keys, QStringList({"p"}));
    QVERIFY(db().selectParentMapGroupKeys(keys, QStringLiteral("h")));
    QCOMPARE(keys, QStringList({"g"}));
    QVERIFY(db().selectMapItemToMapItemGroupByItem(keys, QStringLiteral("i")));
    QCOMPARE(keys, QStringList({"ig"}));
    QVERIFY(db().selectMapToMapItemGroupByGroup(keys, QStringLiteral("ig")));
    QCOMPARE(keys, QStringList({"p"}));
    QVERIFY(db().selectParentMapKeys(keys, QStringLiteral("nobody")));
    QVERIFY(keys.isEmpty());

    // These deletes take the key of the held side. The table that links items to item groups is
    // not touched, so i>ig is the row left.
    QVERIFY(db().deleteTblMapChildByChildKey(QStringLiteral("c"), true));
    QVERIFY(db().deleteTblMapGroupChildByChildKey(QStringLiteral("h"), true));
    QVERIFY(db().deleteTblMapToMapItemGroupByMapItemGroup(QStringLiteral("ig"), true));
    QCOMPARE(relations(), QStringLiteral("itemgroup i>ig"));
}

void tst_ConfigMapTables::deletingAMapRemovesItsItemsAndRelations()
{
    tySpMap map = makeMap("m");
    map->_child_keys = QStringList {"c1", "c2"};
    map->_item_keys = QStringList {"i1", "i2", "i3"};
    map->_map_group_keys = QStringList {"g"};
    map->_item_group_keys = QStringList {"ig"};
    QVERIFY(db().upsertTblMap(map));
    QVERIFY(db().upsertTblMap(makeMap("c1", "m")));
    QVERIFY(db().upsertTblMap(makeMap("c2", "m")));
    QVERIFY(db().upsertTblMapItem(makeItem("i1", "m", "ig")));
    QVERIFY(db().upsertTblMapItem(makeItem("i2", "m", "ig")));
    QVERIFY(db().upsertTblMapItem(makeItem("i3", "m")));
    QVERIFY(db().upsertTblMapItem(makeItem("elsewhere", "c1")));
    QVERIFY(db().upsertTblMapItemGroup(makeItemGroup("ig", "m", {"i1", "i2"})));

    // Three things happen to what hangs on m: its items are deleted, its child maps stay with an
    // emptied parent key, and its item group stays without links. The item on c1 is untouched.
    QVERIFY(db().deleteTblMap(QStringLiteral("m"), true));
    // quote tells an empty text from NULL: it gives '' for the first and the word NULL for the
    // second, so the parent key is known to be empty and not NULL.
    SQL_OUTPUT(rows, file(),
               "SELECT group_concat(_key || ':' || quote(_parent_key)) FROM tbl_map; SELECT group_concat(_key) FROM "
               "tbl_map_item; SELECT group_concat(_key) FROM tbl_map_item_group;");
    QCOMPARE(rows, QStringLiteral("c1:'',c2:''\nelsewhere\nig"));
    QCOMPARE(relations(), QStringLiteral("mapitem c1>elsewhere"));

    // Deleting an unknown key succeeds and changes nothing; the count of 0 below comes from the
    // next call, which removes the one item on c1.
    QVERIFY(db().deleteTblMap(QStringLiteral("nothing"), true));
    QVERIFY(db().deleteTblMapItemByMapKey(QStringLiteral("c1"), true));
    SQLITE_CLI(file(), "SELECT count(*) FROM tbl_map_item;", &rows);
    QCOMPARE(rows, QStringLiteral("0"));
}

void tst_ConfigMapTables::deletingGroupsItemsAndItemGroupsLeavesWhatTheyHeld()
{
    tySpMapGroup group = makeGroup("g");
    group->_child_keys = QStringList {"h"};
    group->_map_keys = QStringList {"m"};
    QVERIFY(db().upsertTblMapGroup(group));
    QVERIFY(db().upsertTblMapGroup(makeGroup("h", "g")));
    QVERIFY(db().upsertTblMap(makeMap("m")));
    // The group's links go with it, but h and m stay: h loses its parent key and the map count is
    // still 1.
    QVERIFY(db().deleteTblMapGroup(QStringLiteral("g"), true));
    SQL_OUTPUT(
        rows, file(),
        "SELECT group_concat(_key || ':' || quote(_parent_key)) FROM tbl_map_group; SELECT count(*) FROM tbl_map;");
    QCOMPARE(rows, QStringLiteral("h:''\n1"));
    QCOMPARE(relations(), QString());

    QVERIFY(db().upsertTblMapItem(makeItem("i", "m", "ig")));
    QVERIFY(db().upsertTblMapItemGroup(makeItemGroup("ig", "m", {"i"})));
    QVERIFY(db().deleteTblMapItemGroup(QStringLiteral("ig"), true));
    QCOMPARE(relations(), QStringLiteral("mapitem m>i\nmapitemgroup m>ig")); // the item stays on its map
    QVERIFY(db().deleteTblMapItem(QStringLiteral("i"), true));
    QCOMPARE(relations(), QStringLiteral("mapitemgroup m>ig"));
    SQLITE_CLI(file(), "SELECT count(*) FROM tbl_map_item; SELECT count(*) FROM tbl_map_item_group;", &rows);
    QCOMPARE(rows, QStringLiteral("0\n0"));
}

void tst_ConfigMapTables::failingStepOfADeleteKeepsNothing()
{
    tySpMap map = makeMap("m");
    map->_child_keys = QStringList {"c"};
    map->_map_group_keys = QStringList {"g"};
    QVERIFY(db().upsertTblMap(map));
    QVERIFY(db().upsertTblMapItem(makeItem("i", "m")));
    QString ignored;
    // A BEFORE DELETE trigger in SQLite fires per row, so a delete that finds no map-to-group row
    // would pass. The row m>g is there to make it fire.
    SQLITE_CLI(file(),
               "CREATE TRIGGER refuse BEFORE DELETE ON tbl_relation_map_to_group BEGIN SELECT RAISE(ABORT, "
               "'refused'); END;",
               &ignored);
    QVERIFY(!db().deleteTblMap(QStringLiteral("m"), true));
    SQL_OUTPUT(rows, file(), "SELECT count(*) FROM tbl_map; SELECT count(*) FROM tbl_map_item;");
    QCOMPARE(rows, QStringLiteral("1\n1"));
    QCOMPARE(relations(), QStringLiteral("child m>c\nmapgroup m>g\nmapitem m>i"));
    // No group row g was stored. The call fails at the link m>g alone, and the single-table delete
    // after it reports the refusal in the same way.
    QVERIFY(!db().deleteTblMapGroup(QStringLiteral("g"), true));
    QVERIFY(!db().deleteTblMapToGroupByMap(QStringLiteral("m"), true));
    QCOMPARE(relations(), QStringLiteral("child m>c\nmapgroup m>g\nmapitem m>i"));
}

QTEST_GUILESS_MAIN(tst_ConfigMapTables)
#include "tst_configmaptables.moc"
