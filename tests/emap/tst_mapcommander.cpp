/*
 * Drives MapCommander without a view, so its effects are read from its signals, the hub's records
 * and the rows that sqlite3 returns. A call that places or deletes announces its result at once,
 * while the hub's own notices arrive later through the event loop and have to be waited for. The
 * tests share two maps and three cameras and build on each other: P and Q are placed on Plant, R
 * goes onto both maps and is then taken off Other, and the last test drops the item table. They
 * therefore need the order in which they are declared.
 */
#include "MapTestHub.h"

#include "EMap/MapItemDocument.h"
#include "MapView/MapCommander.h"

#include <QSignalSpy>

// The map controller over the process's hub and a real configuration database: the notices of
// assigning and clearing, the items it places with their documents (checked by xmllint), duplicate
// refusal, deletions, item groups, the relays of the hub's notices and a store the hub refuses.
class tst_MapCommander : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void assigningAnnouncesClearThenTheFirstMap();
    void modesAndSwitchesAnnounceAsDocumented();
    void placedCamerasCarryTheirLookAndDevice();
    void placedLinkLeadsToTheOtherMap();
    void deviceIsPlacedOncePerMap();
    void deletionsRemoveRowsAndAnnounceOnce();
    void itemGroupNeedsAMapAndIsAnnouncedWhenStored();
    void hubNoticesReachOnlyTheWindowOfTheirMap();
    void eventKinds_data();
    void eventKinds();
    void refusedStorePlacesNothingAndSaysSo();

private:
    TestContainer m_container;
    TySpDeviceInfo m_p, m_q, m_r;
    // Plant keeps its items through the tests; Other is the second map for links, for a second
    // placing of R and for the refused store.
    tySpMap m_plant, m_other;
};

void tst_MapCommander::initTestCase()
{
    QString failure;
    QVERIFY2(MapTest::setUpHub(m_container, &failure), qPrintable(failure));
    QVERIFY(MapTest::storeCameras(&m_p, &m_q, &m_r));
    m_plant = MapTest::storeMap(QStringLiteral("Plant"), MapTest::twoHalves(1000, 500));
    m_other = MapTest::storeMap(QStringLiteral("Other"), MapTest::twoHalves(100, 50));
    // storeMap gives null when the hub refuses a map, and the tests below use both without
    // checking again.
    QVERIFY(m_plant && m_other);
}

void tst_MapCommander::assigningAnnouncesClearThenTheFirstMap()
{
    MapCommander commander;
    // One list for four signals, because their order relative to each other is what is tested;
    // separate spies would only count them.
    QStringList order;
    connect(&commander, &MapCommander::sigSelectMapItem, this,
            [&](tySpMapItem item) { order << (item ? QStringLiteral("select") : QStringLiteral("select none")); });
    connect(&commander, &MapCommander::sigAccessModeChange, this,
            [&](eMapAccessMode mode) { order << QStringLiteral("mode %1").arg(mode); });
    connect(&commander, &MapCommander::sigClearMap, this, [&]() { order << QStringLiteral("clear"); });
    connect(&commander, &MapCommander::sigAssignedMap, this,
            [&](tySpMap map) { order << QStringLiteral("assigned ") + map->_name; });

    // With no map before and none given there is nothing to clear, so nothing is announced.
    commander.assigned({});
    QVERIFY(order.isEmpty());
    QVERIFY(!commander.getCurrentMap());

    commander.assigned({m_other, m_plant});
    // No mode notice here: a new commander is in view mode already. The first map of the list
    // becomes the current one.
    QCOMPARE(order, QStringList({"select none", "clear", "assigned Other"}));
    order.clear();
    commander.setAccessMode(MAP_ACCESS_EDIT);
    commander.setShowItemGroupFilter({QStringLiteral("g")});
    commander.assigned({m_plant, m_other, m_plant});
    // "mode 1" comes from setAccessMode above. The rest is the change of map: the selection is
    // dropped, edit mode falls back to view (0), the old map is cleared and the first of the new
    // list is announced. A map given twice adds no notice.
    QCOMPARE(order, QStringList({"mode 1", "select none", "mode 0", "clear", "assigned Plant"}));
    QCOMPARE(commander.getCurrentMap(), m_plant);
    // The filter names groups of the old map, so it is emptied with it.
    QVERIFY(commander.getShowItemGroupFilter().isEmpty());
}

void tst_MapCommander::modesAndSwitchesAnnounceAsDocumented()
{
    MapCommander commander;
    QSignalSpy access(&commander, &MapCommander::sigAccessModeChange);
    QSignalSpy view(&commander, &MapCommander::sigViewModeChange);
    QSignalSpy names(&commander, &MapCommander::sigShowNameChanged);
    QSignalSpy colours(&commander, &MapCommander::sigShowGroupColorChanged);
    // Both calls set what a new commander already has, and a mode that does not change is not
    // announced.
    commander.setAccessMode(MAP_ACCESS_VIEW);
    commander.setViewMode(MAP_VIEW_MULTI);
    QCOMPARE(access.size() + view.size(), 0);
    commander.setViewMode(MAP_VIEW_SINGLE);
    QCOMPARE(view.size(), 1);
    commander.setShowName(true);
    commander.setShowName(true);
    commander.setShowGroupColor(false);
    // Unlike the modes, the switches announce every call, even when the value stays the same: two
    // calls, two notices.
    QCOMPARE(names.size(), 2);
    QCOMPARE(colours.size(), 1);
    // Clearing keeps the view mode and the switches.
    commander.clear();
    QCOMPARE(commander.viewMode(), MAP_VIEW_SINGLE);
    QVERIFY(commander.getShowName());
}

void tst_MapCommander::placedCamerasCarryTheirLookAndDevice()
{
    MapCommander commander;
    commander.assigned({m_plant});
    // Created after assigned(), so it holds only what the two placings below announce.
    QSignalSpy added(&commander, &MapCommander::sigAddMapItem);
    commander.addDevice(m_p, QPointF(100, 100));
    commander.addDevice(m_q, QPointF(110, 105));
    QCOMPARE(added.size(), 2);
    const tySpMapItem p = added[0][0].value<tySpMapItem>();
    const tySpMapItem q = added[1][0].value<tySpMapItem>();
    QCOMPARE(p->_type, 1);
    QCOMPARE(p->_name, QStringLiteral("P"));
    QCOMPARE(p->_map_key, m_plant->_key);
    QVERIFY(m_plant->_item_keys.contains(p->_key));
    // Exactly 2 holds because no earlier test has placed anything on Plant.
    QCOMPARE(
        MapTest::sql(QStringLiteral("SELECT COUNT(*) FROM tbl_map_item WHERE _map_key = '%1';").arg(m_plant->_key)),
        QStringLiteral("2"));

    // The document of P is read back from the database file, so the checks below cover what was
    // stored and not only what is in memory.
    const QString stored
        = MapTest::sql(QStringLiteral("SELECT _ext_info FROM tbl_map_item WHERE _key = '%1';").arg(p->_key));
    // The values are compared as text, so the form of the numbers counts too: a width must read
    // "16.8" and a colour is a plain decimal number. alert_sec is 7 because storeCameras set the
    // preference to 7; placing a camera copies it into the item.
    const struct
    {
        const char *expression;
        const char *value;
    } expected[] = {
        {"string(/cam/pos/@x)", "100"},
        {"string(/cam/pos/@width)", "16.8"},
        {"string(/cam/bg/rect/@width)", "25.2"},
        {"string(/cam/bg/rect/@rgba)", "4278208696"},
        {"string(/cam/bg/@border_rgba)", "4279281706"},
        {"string(/cam/device/@range_rgba)", "855656632"},
        {"string(/cam/device/@pie_rgba)", "1711294648"},
        {"string(/cam/device/@radius)", "80"},
        {"string(/cam/text/@rgba)", "4289986568"},
        {"string(/cam/text/@bg_rgba)", "4278716424"},
        {"string(/cam/event/@alert_sec)", "7"},
        {"string(/cam/event/@use_alert)", "1"},
        {"string(/cam/bg/circle/@radius)", "0"},
        {"string(/cam/image)", ":/RezeziveD2/images/ic_menu_list_ptz_press.png"},
    };
    for (const auto &row : expected)
        QCOMPARE(MapTest::xpath(stored, QString::fromLatin1(row.expression)), QString::fromLatin1(row.value));
    QCOMPARE(MapTest::xpath(stored, QStringLiteral("string(/cam/device)")), m_p->GetUniqueKey());
    // Q has no PTZ and gets another picture than P, so the picture follows the device's abilities.
    QCOMPARE(MapTest::xpath(q->_ext_info, QStringLiteral("string(/cam/image)")),
             QStringLiteral(":/RezeziveD2/images/ic_menu_list_device_press.png"));
}

void tst_MapCommander::placedLinkLeadsToTheOtherMap()
{
    MapCommander commander;
    commander.assigned({m_plant});
    QSignalSpy added(&commander, &MapCommander::sigAddMapItem);
    commander.addMapLinkDevice(m_other, QPointF(300, 40));
    // A map can be linked only once from the same map; another position does not make it a second
    // link.
    commander.addMapLinkDevice(m_other, QPointF(310, 40));
    QCOMPARE(added.size(), 1);
    const tySpMapItem link = added[0][0].value<tySpMapItem>();
    QCOMPARE(link->_type, 3);
    QCOMPARE(link->_name, QStringLiteral("Other"));
    QCOMPARE(MapTest::xpath(link->_ext_info, QStringLiteral("string(/linkmap/linkmap)")), m_other->_key);
    QCOMPARE(MapTest::xpath(link->_ext_info, QStringLiteral("string(/linkmap/bg/rect/@rgba)")),
             QStringLiteral("4294490112"));
    QCOMPARE(MapTest::xpath(link->_ext_info, QStringLiteral("string(/linkmap/image)")),
             QStringLiteral(":/RezeziveD2/images/map_ic_region_nor.png"));
    // isContainMap asks for links on the current map, so the current map itself is not contained.
    QVERIFY(commander.isContainMap(m_other));
    QVERIFY(!commander.isContainMap(m_plant));
    // Takes the link off again, so Plant goes on to the next tests with its two cameras only.
    commander.deleteItems({link->_key});
}

void tst_MapCommander::deviceIsPlacedOncePerMap()
{
    MapCommander commander;
    QSignalSpy added(&commander, &MapCommander::sigAddMapItem);
    commander.addDevice(m_r, QPointF(1, 1)); // no map yet
    QCOMPARE(added.size(), 0);
    commander.assigned({m_plant});
    // The cameras of an earlier test are on Plant already, so growth is compared and not a total:
    // of three calls, the second is a duplicate, the third has no device, and only the first adds
    // an item.
    const int before = m_plant->_item_keys.size();
    commander.addDevice(m_r, QPointF(600, 300));
    commander.addDevice(m_r, QPointF(650, 300));
    commander.addDevice(TySpDeviceInfo(), QPointF(650, 300));
    QCOMPARE(added.size(), 1);
    QCOMPARE(m_plant->_item_keys.size(), before + 1);
    QVERIFY(commander.isContainDevice(m_r));

    // The refusal counts per map: R stands on Plant, yet Other does not contain it and accepts it.
    commander.assigned({m_other});
    QVERIFY(!commander.isContainDevice(m_r));
    commander.addDevice(m_r, QPointF(10, 10));
    QCOMPARE(added.size(), 2);
    QVERIFY(commander.isContainDevice(m_r));
}

void tst_MapCommander::deletionsRemoveRowsAndAnnounceOnce()
{
    MapCommander commander;
    commander.assigned({m_other});
    // Relies on the test before, which left R on Other.
    QVERIFY(commander.isContainDevice(m_r));
    // R was the last item placed on Other, so its key is the last one.
    const QString key = m_other->_item_keys.constLast();
    QSignalSpy deleted(&commander, &MapCommander::sigDeleteMapItem);
    // An unknown key is passed over without a notice and does not stop the deletion of the key
    // after it.
    commander.deleteItems({QStringLiteral("no such key"), key});
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted[0][0].value<tySpMapItem>()->_key, key);
    QVERIFY(!QGlobalConfig::GetInstance()->GetMapItem(key));
    QCOMPARE(MapTest::sql(QStringLiteral("SELECT COUNT(*) FROM tbl_map_item WHERE _key = '%1';").arg(key)),
             QStringLiteral("0"));
    QVERIFY(!commander.isContainDevice(m_r));
    // The hub's own notice follows through the relay.
    QTRY_COMPARE_WITH_TIMEOUT(deleted.size(), 2, 10000);
}

void tst_MapCommander::itemGroupNeedsAMapAndIsAnnouncedWhenStored()
{
    MapCommander commander;
    QSignalSpy created(&commander, &MapCommander::sigCreateMapItemGroup);
    // A group belongs to a map, so without a current one the call returns false.
    QVERIFY(!commander.createMapItemGroup(QStringLiteral("none"), Qt::red));
    commander.assigned({m_plant});
    QVERIFY(commander.createMapItemGroup(QStringLiteral("Doors"), QColor(1, 2, 3)));
    QCOMPARE(created.size(), 1);
    const tySpMapItemGroup group = created[0][0].value<tySpMapItemGroup>();
    QCOMPARE(group->_rgba, qRgba(1, 2, 3, 255));
    QVERIFY(m_plant->_item_group_keys.contains(group->_key));
    // The hub's notice of the group makes the items repaint their group colours.
    QSignalSpy colours(&commander, &MapCommander::sigShowGroupColorChanged);
    // Both spies are created after the group was stored and still catch the hub's notice, because
    // it is delivered only when the waiting line below runs the event loop.
    QSignalSpy changed(&commander, &MapCommander::sigChangeMapItemGroup);
    QTRY_VERIFY_WITH_TIMEOUT(changed.size() >= 1, 10000);
    // Checked without waiting: the colour notice has to be there by the time the group notice is.
    QVERIFY(colours.size() >= 1);
}

void tst_MapCommander::hubNoticesReachOnlyTheWindowOfTheirMap()
{
    // Two commanders over one hub stand for two windows showing different maps.
    MapCommander plant, other;
    plant.assigned({m_plant});
    other.assigned({m_other});
    QSignalSpy plantChanged(&plant, &MapCommander::sigChangeMapItem);
    QSignalSpy otherChanged(&other, &MapCommander::sigChangeMapItem);
    QSignalSpy otherCleared(&other, &MapCommander::sigClearMap);
    const tySpMapItem item = QGlobalConfig::GetInstance()->GetMapItem(m_plant->_item_keys.first());
    // The item is stored unchanged; storing alone is enough for the hub to send its notice.
    QVERIFY(QGlobalConfig::GetInstance()->UpsertMapItem(item, true));
    QTRY_COMPARE_WITH_TIMEOUT(plantChanged.size(), 1, 10000);
    // Read only after Plant's notice has arrived, so the hub has had its turn and the zero means
    // something.
    QCOMPARE(otherChanged.size(), 0);

    tySpMap doomed = MapTest::storeMap(QStringLiteral("Doomed"), MapTest::twoHalves(10, 10));
    other.assigned({doomed});
    // Edit mode is entered so that the fall back to view mode after the deletion can be seen.
    other.setAccessMode(MAP_ACCESS_EDIT);
    // assigned() has already announced a clear for the change from Other to Doomed; it must not
    // count for the deletion.
    otherCleared.clear();
    QVERIFY(QGlobalConfig::GetInstance()->DeleteMap(doomed, true));
    QTRY_COMPARE_WITH_TIMEOUT(otherCleared.size(), 1, 10000);
    QVERIFY(!other.getCurrentMap());
    QCOMPARE(other.accessMode(), MAP_ACCESS_VIEW);
    QCOMPARE(plant.getCurrentMap(), m_plant);
}

void tst_MapCommander::eventKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("valid");
    for (int kind : {0, 1, 4, 5, 10, 14, 24, -3, 1000})
        QTest::addRow("%d", kind) << kind << false;
    // The valid kinds are no closed range: 3 and 6 are valid but 4 and 5 are not, and 23 is while
    // 24 is not. Both lists are therefore needed to hold the gaps.
    for (int kind : {2, 3, 6, 7, 8, 9, 11, 12, 13, 15, 20, 23})
        QTest::addRow("%d", kind) << kind << true;
}

void tst_MapCommander::eventKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, valid);
    MapCommander commander;
    QCOMPARE(commander.isValidEvent(kind), valid);
}

void tst_MapCommander::refusedStorePlacesNothingAndSaysSo()
{
    MapCommander commander;
    commander.assigned({m_other});
    // Another writer drops the table: the hub's next write of an item fails.
    QCOMPARE(MapTest::sql(QStringLiteral("DROP TABLE tbl_map_item;")), QString());
    QSignalSpy added(&commander, &MapCommander::sigAddMapItem);
    QSignalSpy refused(&commander, &MapCommander::sigStoreRefused);
    const int before = m_other->_item_keys.size();
    commander.addDevice(m_q, QPointF(5, 5));
    QCOMPARE(added.size(), 0);
    QCOMPARE(refused.size(), 1);
    // The refused item must not stay in memory either: the map's list keeps its length, and Q does
    // not count as placed, so it could be tried again.
    QCOMPARE(m_other->_item_keys.size(), before);
    QVERIFY(!commander.isContainDevice(m_q));
}

int main(int argc, char *argv[])
{
    return MapTest::run<tst_MapCommander>(argc, argv, "tst_mapcommander");
}
#include "tst_mapcommander.moc"
