/*
 * Drives MapGraphicsView and KeyMapGraphicsView through a MapCommander and checks what reaches the
 * scene, the commander's and the hub's signals and the rows of tbl_map_item. Each test builds its
 * own commander and views, assigns a map and then steers through the commander, to which the views
 * are tied by construction. The hub, its database, the three cameras and the map Plant are shared
 * by the whole run. Plant gets its items in the first test and later tests rely on them, so the
 * order of the slots is part of the set-up.
 */
#include "MapTestHub.h"

#include "EMap/MapItemDocument.h"
#include "MapView/KeyMapGraphicsView.h"
#include "MapView/MapCommander.h"
#include "MapView/MapGraphicsItems.h"
#include "MapView/MapGraphicsView.h"
#include "MapView/MapItemPrimitives.h"

#include <QGraphicsProxyWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtMath>

// The map view offscreen over the process's hub and a real database: items from the stored rows,
// clustering in view mode and none in edit mode, filters, zoom limits and the mini-map, the documents
// stored when edit mode ends (and a refused store), and a deletion seen from a second window.
class tst_MapView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration. The first test puts P, Q and R on
    // Plant; the zoom, edit mode and deletion tests reach them by index, and the deletion comes
    // last because it takes Q away for good.
    void initTestCase();
    void overlappingItemsClusterOutsideEditMode();
    void clustersGrowThroughSharedNeighbours();
    void filterHidesItemsAndKeepsThemOutOfClusters();
    void zoomKeepsItemsAndMovesTheMiniMap();
    void miniMapFitsThePictureAndFollowsTheView();
    void leavingEditModeStoresEveryItem();
    void refusedStoreKeepsTheStoredDocument();
    void deletionElsewhereDropsTheItemAndItsBadge();

private:
    // Stores an item past the commander, with a key and place chosen by the test, so a view has to
    // get it from a later assigned().
    static tySpMapItem storeItem(const tySpMap &map, const QString &key, const TySpDeviceInfo &device, QPointF pos,
                                 const QString &groupKey = QString())
    {
        return MapTest::storeCameraItem(map, key, device, pos, groupKey);
    }

    TestContainer m_container;
    TySpDeviceInfo m_p, m_q, m_r;
    // Empty after initTestCase; from the first test on its _item_keys hold P, Q and R at 0, 1 and
    // 2.
    tySpMap m_plant;
};

void tst_MapView::initTestCase()
{
    QString failure;
    QVERIFY2(MapTest::setUpHub(m_container, &failure), qPrintable(failure));
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    m_p = MapTest::makeCamera(QStringLiteral("P"), true);
    m_q = MapTest::makeCamera(QStringLiteral("Q"), false);
    m_r = MapTest::makeCamera(QStringLiteral("R"), false);
    // Walks pointers to the members, so CreateDevice gets the members themselves and not copies of
    // the handles.
    for (TySpDeviceInfo *device : {&m_p, &m_q, &m_r})
        QVERIFY(hub->CreateDevice(*device, true, false));
    m_plant = MapTest::storeMap(QStringLiteral("Plant"), MapTest::twoHalves(1000, 500));
    QVERIFY(m_plant);
}

// P and Q collapse into one badge in view mode, while edit mode takes the badge away and shows the
// single items, which must be reachable for dragging.
void tst_MapView::overlappingItemsClusterOutsideEditMode()
{
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    commander.assigned({m_plant});
    // At scale 1 an item's background is about 25 wide: P and Q, 10 and 5 apart, overlap, and R,
    // 500 to the right, stands free.
    commander.addDevice(m_p, QPointF(100, 100));
    commander.addDevice(m_q, QPointF(110, 105));
    commander.addDevice(m_r, QPointF(600, 300));
    QCOMPARE(m_plant->_item_keys.size(), 3);
    MapGraphicsBaseItem *p = view.itemOf(m_plant->_item_keys[0]);
    MapGraphicsBaseItem *q = view.itemOf(m_plant->_item_keys[1]);
    MapGraphicsBaseItem *r = view.itemOf(m_plant->_item_keys[2]);
    QVERIFY(p && q && r);
    QCOMPARE(p->type(), int(MapGraphicsBaseItem::KindCamera));

    QList<MapGraphicsGroupItem *> clusters = view.clusters();
    QCOMPARE(clusters.size(), 1);
    MapGraphicsGroupItem *badge = clusters.first();
    QCOMPARE(badge->ContainCount(), 2);
    QVERIFY(!p->IsVisible() && !q->IsVisible() && r->IsVisible());
    QCOMPARE(static_cast<MapBgItem *>(badge->GetBgItemPtr())->getBgColor(), QColor(146, 18, 120));
    QCOMPARE(badge->GetBadgeItemPtr()->getBgColor(), QColor(233, 162, 26));
    // The hidden items still have their geometry, and the badge must be centred on the rectangle
    // that spans both backgrounds.
    const QRectF both = p->GetBgItemPtr()->sceneBoundingRect().united(q->GetBgItemPtr()->sceneBoundingRect());
    const QPointF middle = badge->GetBgItemPtr()->sceneBoundingRect().center();
    QVERIFY2(qAbs(middle.x() - both.center().x()) < 0.5 && qAbs(middle.y() - both.center().y()) < 0.5,
             qPrintable(QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y())));
    // The badge sits on the badge background's top-right corner.
    const QRectF bg = badge->GetBgItemPtr()->sceneBoundingRect();
    const QPointF count = badge->GetBadgeItemPtr()->sceneBoundingRect().center();
    QVERIFY(qAbs(count.x() - bg.right()) < 0.5 && qAbs(count.y() - bg.top()) < 0.5);
    // For an item inside a cluster GetItemPos answers the badge's place, not the item's own.
    QCOMPARE(view.GetItemPos(p->GetMapItemKey()), badge->GetPos());

    // These pointers are used across the mode changes, so switching modes must show and hide the
    // items rather than build them anew. Clusters are asked for again each time.
    commander.setAccessMode(MAP_ACCESS_EDIT);
    QVERIFY(view.clusters().isEmpty());
    QVERIFY(p->IsVisible() && q->IsVisible() && r->IsVisible());
    commander.setAccessMode(MAP_ACCESS_VIEW);
    QCOMPARE(view.clusters().size(), 1);

    // Names show only for the items shown.
    commander.setShowName(true);
    QVERIFY(r->IsTextBoxVisible());
    QVERIFY(!p->IsTextBoxVisible());
    commander.setShowName(false);
}

// Guards against clustering that looks only at the direct neighbours of the first item: a finds c,
// and b joins only because it touches c.
void tst_MapView::clustersGrowThroughSharedNeighbours()
{
    tySpMap chain = MapTest::storeMap(QStringLiteral("Chain"), MapTest::twoHalves(1000, 500));
    // In key order a, b, c: a overlaps c and b overlaps c, a and b do not touch.
    QVERIFY(storeItem(chain, QStringLiteral("a"), m_p, QPointF(100, 100)));
    // Backgrounds about 25 wide overlap at a distance of 20 (a to c, c to b) but not at 40 (a to
    // b).
    QVERIFY(storeItem(chain, QStringLiteral("b"), m_q, QPointF(140, 100)));
    QVERIFY(storeItem(chain, QStringLiteral("c"), m_r, QPointF(120, 100)));
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    commander.assigned({chain});
    const QList<MapGraphicsGroupItem *> clusters = view.clusters();
    QCOMPARE(clusters.size(), 1);
    QCOMPARE(clusters.first()->ContainCount(), 3);
    // Zooming in until nothing overlaps dissolves the cluster.
    for (int i = 0; i < 8; ++i)
        view.sltZoomIn();
    // Eight steps of 1.15 give a scale of about 3.06, so neighbours 20 apart in the scene lie
    // about 61 view pixels apart, well over the 25 of a background.
    QVERIFY(view.clusters().isEmpty());
}

void tst_MapView::filterHidesItemsAndKeepsThemOutOfClusters()
{
    tySpMap floor = MapTest::storeMap(QStringLiteral("Floor"), MapTest::twoHalves(1000, 500));
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    commander.assigned({floor});
    // The group is created on the map assigned to the commander, so the first assigned() has to
    // come before it; the new key is then read from the same floor object.
    QVERIFY(commander.createMapItemGroup(QStringLiteral("Doors"), QColor(10, 20, 30)));
    const QString doors = floor->_item_group_keys.first();
    QVERIFY(storeItem(floor, QStringLiteral("k1"), m_p, QPointF(100, 100), doors));
    QVERIFY(storeItem(floor, QStringLiteral("k2"), m_q, QPointF(110, 100)));
    // Assigned a second time so that the view takes up k1 and k2, stored since the first.
    commander.assigned({floor});
    QCOMPARE(view.clusters().size(), 1);
    // No item carries this group key. A filter that is not empty hides items of other groups and
    // also k2, which has no group.
    commander.setShowItemGroupFilter({QStringLiteral("other group")});
    QVERIFY(!view.itemOf(QStringLiteral("k1"))->IsVisible());
    QVERIFY(!view.itemOf(QStringLiteral("k2"))->IsVisible());
    QVERIFY(view.clusters().isEmpty());
    // Only k1 passes, and one item left alone makes no cluster even though the hidden k2 still
    // overlaps it.
    commander.setShowItemGroupFilter({doors});
    QVERIFY(view.itemOf(QStringLiteral("k1"))->IsVisible());
    QVERIFY(!view.itemOf(QStringLiteral("k2"))->IsVisible());
    QVERIFY(view.clusters().isEmpty());
    commander.setShowGroupColor(true);
    QCOMPARE(view.itemOf(QStringLiteral("k1"))->GetGroupColor(), QColor(10, 20, 30));
    QVERIFY(!view.itemOf(QStringLiteral("k2"))->IsGroupColor());
    // An empty list means no filter, not a filter that nothing passes, so both items return and
    // cluster again.
    commander.setShowItemGroupFilter({});
    QCOMPARE(view.clusters().size(), 1);
}

void tst_MapView::zoomKeepsItemsAndMovesTheMiniMap()
{
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    commander.assigned({m_plant});
    // At scale 1 the whole picture fits the view and the mini-map stays hidden; it appears once
    // zooming leaves part of the picture outside.
    QVERIFY(!view.miniMapOverlay()->isVisible());
    QVERIFY(view.zoomOverlay()->isVisible());
    for (int i = 0; i < 10; ++i)
        view.sltZoomIn();
    QVERIFY(qAbs(view.GetZoomScale() - std::pow(1.15, 10)) < 1e-9);
    QVERIFY(view.miniMapOverlay()->isVisible());
    MapGraphicsBaseItem *r = view.itemOf(m_plant->_item_keys[2]);
    // Measured in view pixels: at scale 4.05 the background must cover only about 6.2 scene units
    // to stay 25.2 pixels wide.
    const QRectF bg = view.mapFromScene(r->GetBgItemPtr()->sceneBoundingRect()).boundingRect();
    QVERIFY2(qAbs(bg.width() - 25.2) <= 1.5, qPrintable(QString::number(bg.width())));
    for (int i = 0; i < 30; ++i)
        view.sltZoomIn();
    // The zoom stops at a whole step: 24 steps give about 28.6 and a 25th would give 32.9, so the
    // remaining clicks change nothing.
    QVERIFY(view.GetZoomScale() < 30 && view.GetZoomScale() > 25);
    for (int i = 0; i < 30; ++i)
        view.sltZoomOut();
    // Thirty steps out are more than the 24 needed, so this also checks that the scale never falls
    // below 1.
    QCOMPARE(view.GetZoomScale(), 1.0);
    QVERIFY(!view.miniMapOverlay()->isVisible());
}

void tst_MapView::miniMapFitsThePictureAndFollowsTheView()
{
    MapCommander commander;
    KeyMapGraphicsView mini(&commander);
    mini.resize(208, 117);
    mini.show();
    QTRY_COMPARE(mini.keyMapScene()->sceneRect().size(), QSizeF(208, 117));
    mini.assignedMap(m_plant);
    KeyMapGraphicsItem &picture = mini.keyMapScene()->mapItem();
    // The 1000 x 500 picture is fitted to the width: 208 / 1000 = 0.208, height 500 * 0.208 = 104,
    // and the 13 pixels left of 117 are split into 6.5 above and below.
    QCOMPARE(picture.KeyMapDrawRect(), QRectF(0, 6.5, 208, 104));
    QVERIFY(qAbs(picture.KeyMapWidthRate() - 0.208) < 1e-12);

    // Sent by hand in place of a main view. The frame goes to 100 * 0.208 = 20.8 and 50 * 0.208 +
    // 6.5 = 16.9, with a size of 83.2 x 62.4.
    emit commander.sigMiniMapCropChangeByView(QPointF(100, 50), QSizeF(400, 300));
    KeyMapCropItem *crop = mini.keyMapScene()->cropItem();
    QVERIFY(crop->isVisible());
    QVERIFY(qAbs(crop->pos().x() - 20.8) < 1e-9 && qAbs(crop->pos().y() - 16.9) < 1e-9);
    QVERIFY(qAbs(crop->boundingRect().width() - 83.2) < 1e-9 && qAbs(crop->boundingRect().height() - 62.4) < 1e-9);

    // Dragging past the right edge stops the frame on it.
    QSignalSpy moved(&commander, &MapCommander::sigMiniMapCropChangeByMiniMap);
    // The point 40,40 lies inside the frame, so the press takes hold of it.
    QTest::mousePress(mini.viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    // A move during a drag names no button as its cause but lists the left one as held.
    QMouseEvent drag(QEvent::MouseMove, QPointF(400, 40), mini.viewport()->mapToGlobal(QPoint(400, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mini.viewport(), &drag);
    QTest::mouseRelease(mini.viewport(), Qt::LeftButton, {}, QPoint(400, 40));
    QVERIFY(!moved.isEmpty());
    const QPointF pos = moved.constLast()[0].toPointF();
    const QSizeF size = moved.constLast()[1].toSizeF();
    // The signal speaks in picture coordinates, so a frame stopped at the right edge ends at the
    // picture's width of 1000.
    QVERIFY2(qAbs(pos.x() + size.width() - 1000) < 1e-6, qPrintable(QString::number(pos.x())));

    // The main view follows a frame dragged 40 px to the right.
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    commander.assigned({m_plant});
    for (int i = 0; i < 10; ++i)
        view.sltZoomIn();
    const QRectF before = view.mapToScene(view.viewport()->rect()).boundingRect();
    // Stands in for the mini-map's own drag: 40 of its pixels are 40 / 0.208 = 192.3 scene units.
    emit commander.sigMiniMapCropChangeByMiniMap(before.topLeft() + QPointF(40 / 0.208, 0), before.size());
    const QRectF after = view.mapToScene(view.viewport()->rect()).boundingRect();
    QVERIFY2(qAbs(after.left() - before.left() - 192.3) <= 3,
             qPrintable(QString::number(after.left() - before.left())));
}

void tst_MapView::leavingEditModeStoresEveryItem()
{
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    commander.assigned({m_plant});
    QSignalSpy stored(QGlobalConfig::GetInstance(), &QGlobalConfig::sigUpsertMapItem);
    // View mode set while already in view mode must store nothing; only leaving edit mode does.
    commander.setAccessMode(MAP_ACCESS_VIEW);
    QCOMPARE(stored.size(), 0);
    commander.setAccessMode(MAP_ACCESS_EDIT);
    const QString rKey = m_plant->_item_keys[2];
    MapGraphicsBaseItem *r = view.itemOf(rKey);
    // Moves only the item in the view, from x 600 to 700; the row follows when edit mode ends.
    r->SetPos(r->GetPos() + QPointF(100, 0));
    commander.setAccessMode(MAP_ACCESS_VIEW);
    // One signal for each of the three items, the two unmoved ones included.
    QCOMPARE(stored.size(), 3);
    const QString row = MapTest::sql(QStringLiteral("SELECT _ext_info FROM tbl_map_item WHERE _key = '%1';").arg(rKey));
    QCOMPARE(MapTest::xpath(row, QStringLiteral("string(/cam/pos/@x)")), QStringLiteral("700"));
}

void tst_MapView::refusedStoreKeepsTheStoredDocument()
{
    tySpMap yard = MapTest::storeMap(QStringLiteral("Yard"), MapTest::twoHalves(400, 200));
    const tySpMapItem item = storeItem(yard, QStringLiteral("y1"), m_r, QPointF(20, 20));
    QVERIFY(item);
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(400, 200);
    view.show();
    commander.assigned({yard});
    commander.setAccessMode(MAP_ACCESS_EDIT);
    view.itemOf(QStringLiteral("y1"))->SetPos(QPointF(80, 20));
    const QString before = item->_ext_info;
    // With the table renamed away the store at the end of edit mode has to fail.
    QCOMPARE(MapTest::sql(QStringLiteral("ALTER TABLE tbl_map_item RENAME TO tbl_map_item_away;")), QString());
    QSignalSpy warned(&view, &MapGraphicsView::sigOperatorWarned);
    commander.setAccessMode(MAP_ACCESS_VIEW);
    // Put back before the checks, since a failing QCOMPARE returns at once and would leave the
    // next test without its table.
    QCOMPARE(MapTest::sql(QStringLiteral("ALTER TABLE tbl_map_item_away RENAME TO tbl_map_item;")), QString());
    QCOMPARE(warned.size(), 1);
    QCOMPARE(item->_ext_info, before);
    // The warning may leave its message box open as a top-level window; it is closed here so that
    // it does not outlive the test.
    for (QWidget *box : QApplication::topLevelWidgets())
        if (box->inherits("QColorMessageBox"))
            box->close();
}

void tst_MapView::deletionElsewhereDropsTheItemAndItsBadge()
{
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    commander.assigned({m_plant});
    QCOMPARE(view.clusters().size(), 1);
    const QString qKey = m_plant->_item_keys[1];
    // A commander without a view plays the second window; the first view can learn of the deletion
    // only through what the two share.
    MapCommander second;
    second.assigned({m_plant});
    second.deleteItems({qKey});
    // Polls with the event loop running, so the news may arrive later than the call that deletes.
    QTRY_VERIFY_WITH_TIMEOUT(!view.itemOf(qKey), 10000);
    // P has lost its only neighbour, so the badge must go and P itself must show again.
    QVERIFY(view.clusters().isEmpty());
    QVERIFY(view.itemOf(m_plant->_item_keys[0])->IsVisible());
}

int main(int argc, char *argv[])
{
    return MapTest::run<tst_MapView>(argc, argv, "tst_mapview");
}
#include "tst_mapview.moc"
