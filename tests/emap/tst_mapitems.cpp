#include "MapTestHub.h"

#include "EMap/MapItemDocument.h"
#include "MapView/GraphicsBases.h"
#include "MapView/MapCommander.h"
#include "MapView/MapDeviceRangeItem.h"
#include "MapView/MapGraphicsItems.h"
#include "MapView/MapGraphicsScene.h"
#include "MapView/MapGraphicsView.h"
#include "MapView/MapItemPrimitives.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QtMath>

// The map items offscreen: the bases' rectangles, the primitives' sizes and turning, the composite's
// constant on-screen size, its blinking, the cluster badge's member list and the documents the items
// write back.
class tst_MapItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void basesKeepTheirRectangles();
    void nameBoxFitsTheNameUpTo120();
    void badgeIsAtLeastOneLineHighAndWide();
    void iconLoadsOnlyPicturesThatExist();
    void figureTurnsOnlyWhenModifiable_data();
    void figureTurnsOnlyWhenModifiable();
    void preAngleIsTwiceTheDistanceToThePointer();
    void partsKeepTheirScreenSizeAtAnyZoom();
    void eventBlinks61TicksAndSelectionEndsIt();
    void editModeDropsEvents();
    void clusterBadgeCountsDistinctKeys();
    void cameraWritesItsDocumentBack();

private:
    TestContainer m_container;
};

namespace {

void press(QGraphicsScene &scene, QGraphicsItem *item, const QPointF &itemPoint)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setPos(itemPoint);
    event.setScenePos(item->mapToScene(itemPoint));
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    scene.sendEvent(item, &event);
}

QPointF atAngle(const QPointF &centre, double radius, double degrees)
{
    return centre
        + QPointF(radius * std::cos(qDegreesToRadians(degrees)), -radius * std::sin(qDegreesToRadians(degrees)));
}

QColor background(MapGraphicsBaseItem *item)
{
    return static_cast<MapBgItem *>(item->GetBgItemPtr())->getBgColor();
}

} // namespace

void tst_MapItems::initTestCase()
{
    QString failure;
    QVERIFY2(MapTest::setUpHub(m_container, &failure), qPrintable(failure));
}

void tst_MapItems::basesKeepTheirRectangles()
{
    BaseGraphicsObjcet base;
    DefaultGraphicsObjcet object;
    DefaultGraphicsItem plain;
    QVERIFY(base.boundingRect().isEmpty() && object.boundingRect().isEmpty() && plain.boundingRect().isEmpty());
    QVERIFY(base.flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!(base.flags() & QGraphicsItem::ItemIsMovable));
    const QRectF rect(5, 7, 20, 10);
    base.updateRect(rect);
    object.updateRect(rect);
    plain.updateRect(rect);
    QCOMPARE(base.boundingRect(), QRectF(0, 0, 20, 10));
    QCOMPARE(object.boundingRect(), rect);
    QCOMPARE(plain.boundingRect(), rect);
}

void tst_MapItems::nameBoxFitsTheNameUpTo120()
{
    MapTextItem text;
    const QFontMetricsF metrics(text.font());
    QString longName = QStringLiteral("W");
    while (metrics.horizontalAdvance(longName) < 106)
        longName += QLatin1Char('W');
    QSignalSpy updates(&text, &MapTextItem::sigUpdateRect);
    text.setText(longName);
    text.setText(longName);
    QCOMPARE(text.boundingRect().width(), 120.0);
    QCOMPARE(updates.size(), 1);
    QVERIFY(text.getShownText().endsWith(QChar(0x2026)));

    const QString shortName = QStringLiteral("Gate 4");
    text.setText(shortName);
    text.setText(shortName);
    QCOMPARE(updates.size(), 3);
    QCOMPARE(text.boundingRect().width(), double(int(metrics.horizontalAdvance(shortName)) + 14));
    QCOMPARE(text.getShownText(), shortName);
}

void tst_MapItems::badgeIsAtLeastOneLineHighAndWide()
{
    MapBadgeItem badge;
    QFont tiny;
    tiny.setPixelSize(4);
    badge.setFont(tiny);
    badge.setText(QStringLiteral("3"));
    QCOMPARE(badge.boundingRect().size(), QSizeF(16.8, 16.8));
}

void tst_MapItems::iconLoadsOnlyPicturesThatExist()
{
    const QString fallback = QStringLiteral(":/RezeziveD2/images/map_ic_device_nor.png");
    MapImageItem fresh;
    fresh.setImage(QStringLiteral("/no/such/picture.png"));
    QVERIFY(!fresh.hasPicture());
    QCOMPARE(fresh.getImagePath(), fallback);
    fresh.setImage(QString());
    QVERIFY(fresh.hasPicture());
    QCOMPARE(fresh.getImagePath(), QString());

    MapImageItem icon;
    const QString ptz = QStringLiteral(":/RezeziveD2/images/ic_menu_list_ptz_press.png");
    icon.setImage(ptz);
    QVERIFY(icon.hasPicture());
    icon.setImage(QStringLiteral("/no/such/picture.png"));
    QCOMPARE(icon.getImagePath(), ptz);
    for (const char *name : {"map_ic_region_nor", "map_ic_group_nor", "ic_menu_list_device_press"})
        QVERIFY2(!QPixmap(QStringLiteral(":/RezeziveD2/images/%1.png").arg(QLatin1String(name))).isNull(), name);
}

void tst_MapItems::figureTurnsOnlyWhenModifiable_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("direction");
    QTest::newRow("modifiable, up") << true << true << QPointF(80, 10) << 90.0;
    QTest::newRow("modifiable, lower left") << true << true << QPointF(10, 150) << 225.0;
    QTest::newRow("modifiable, centre") << true << true << QPointF(80, 80) << 0.0;
    QTest::newRow("fixed") << false << true << QPointF(80, 10) << 0.0;
    QTest::newRow("hidden") << true << false << QPointF(80, 10) << 0.0;
}

void tst_MapItems::figureTurnsOnlyWhenModifiable()
{
    QFETCH(bool, modify);
    QFETCH(bool, visible);
    QFETCH(QPointF, point);
    QFETCH(double, direction);
    QGraphicsScene scene;
    auto *figure = new MapDeviceRangeItem;
    scene.addItem(figure);
    figure->SetVisible(visible);
    figure->setModify(modify);
    QSignalSpy turned(figure, &MapDeviceRangeItem::signalDirectionChange);
    press(scene, figure, point);
    QCOMPARE(figure->getDirection(), direction);
    QCOMPARE(turned.size(), direction == 0.0 ? 0 : 1);
}

void tst_MapItems::preAngleIsTwiceTheDistanceToThePointer()
{
    MapDeviceRangeItem figure;
    figure.setDirection(350);
    QSignalSpy widened(&figure, &MapDeviceRangeItem::signalPreAngleChange);
    figure.preAngleFromPoint(atAngle(QPointF(80, 80), 50, 10));
    QCOMPARE(figure.getPreAngle(), 40.0);
    QCOMPARE(widened.size(), 1);
    figure.preAngleFromPoint(QPointF(80, 80)); // no angle at the centre
    QCOMPARE(figure.getPreAngle(), 40.0);
}

void tst_MapItems::partsKeepTheirScreenSizeAtAnyZoom()
{
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(400, 400);
    view.mapScene()->setSceneRect(0, 0, 1000, 1000);
    MapGraphicsLinkMapItem item(&commander, &view, view.mapScene());
    item.SetSize(QSizeF(16.8, 16.8));
    item.SetBgSize(QSizeF(25.2, 25.2));
    item.SetText(QStringLiteral("Stairs"));
    item.SetPos(200, 200);
    for (double zoom : {1.0, 4.0}) {
        view.resetTransform();
        view.scale(zoom, zoom);
        emit view.sigScaleChange();
        const QRectF icon = view.mapFromScene(item.GetImgItemPtr()->sceneBoundingRect()).boundingRect();
        const QRectF bg = view.mapFromScene(item.GetBgItemPtr()->sceneBoundingRect()).boundingRect();
        QVERIFY2(qAbs(icon.width() - 16.8) <= 1.5, qPrintable(QString::number(icon.width())));
        QVERIFY2(qAbs(bg.width() - 25.2) <= 1.5, qPrintable(QString::number(bg.width())));
        QVERIFY(qAbs(icon.center().x() - bg.center().x()) <= 1 && qAbs(icon.center().y() - bg.center().y()) <= 1);
    }
}

void tst_MapItems::eventBlinks61TicksAndSelectionEndsIt()
{
    MapCommander commander;
    MapGraphicsView view(&commander);
    MapGraphicsLinkMapItem item(&commander, &view, view.mapScene());
    const QColor resting(1, 2, 3);
    item.SetBgColor(resting);
    PXDEVICE_EVENT_INFO_T event;
    event.nType = 3;
    QSignalSpy relayed(&item, &MapGraphicsBaseItem::sigEventOccur);
    item.sltEventOccur(event);
    QCOMPARE(relayed.size(), 1);
    QVERIFY(item.IsBlinking());
    int eventTicks = 0;
    for (int tick = 1; tick <= 61; ++tick) {
        QMetaObject::invokeMethod(&item, "sltTimeoutBlink");
        QCOMPARE(background(&item), tick % 2 == 0 ? QColor(59, 83, 106) : resting);
        eventTicks += tick % 2 == 0;
    }
    QCOMPARE(eventTicks, 30);
    QVERIFY(item.IsBlinking());
    QMetaObject::invokeMethod(&item, "sltTimeoutBlink");
    QVERIFY(!item.IsBlinking());
    QCOMPARE(background(&item), resting);

    // A grouped item rests in its group colour; a selection ends the blinking at once.
    item.SetGroupColor(QColor(9, 9, 9));
    item.sltEventOccur(event);
    QMetaObject::invokeMethod(&item, "sltTimeoutBlink");
    QMetaObject::invokeMethod(&item, "sltTimeoutBlink");
    QCOMPARE(background(&item), QColor(59, 83, 106));
    item.SetSelected(true);
    QVERIFY(!item.IsBlinking());
    QCOMPARE(background(&item), QColor(9, 9, 9));
    QCOMPARE(item.GetBgColor(), resting);
}

void tst_MapItems::editModeDropsEvents()
{
    MapCommander commander;
    MapGraphicsView view(&commander);
    MapGraphicsLinkMapItem item(&commander, &view, view.mapScene());
    commander.setAccessMode(MAP_ACCESS_EDIT);
    QSignalSpy relayed(&item, &MapGraphicsBaseItem::sigEventOccur);
    PXDEVICE_EVENT_INFO_T event;
    event.nType = 2;
    item.sltEventOccur(event);
    commander.setAccessMode(MAP_ACCESS_VIEW);
    event.nType = 4; // a kind the map does not show
    item.sltEventOccur(event);
    QCOMPARE(relayed.size(), 0);
    QVERIFY(!item.IsBlinking());
}

void tst_MapItems::clusterBadgeCountsDistinctKeys()
{
    MapCommander commander;
    MapGraphicsView view(&commander);
    MapGraphicsGroupItem group(&commander, &view, view.mapScene());
    group.addContain(QStringLiteral("a"));
    group.addContain(QStringLiteral("a"));
    QCOMPARE(group.ContainCount(), 1);
    QCOMPARE(group.GetBadgeItemPtr()->getText(), QStringLiteral("1"));
    group.deleteContain(QStringLiteral("b"));
    QCOMPARE(group.GetAllContain(), QStringList({"a"}));
    QVERIFY(group.toXml().isEmpty());
    QVERIFY(group.IsChildItem(group.GetBadgeItemPtr()));
    QVERIFY(!group.IsChildItem(nullptr));
}

void tst_MapItems::cameraWritesItsDocumentBack()
{
    using namespace MapItemDocument;
    MapCommander commander;
    MapGraphicsView view(&commander);
    MapGraphicsCamItem camera(&commander, &view, view.mapScene());
    _st_map_item record;
    QDomDocument document = Parse(DefaultCameraDocument(), CameraRoot());
    ReplaceText(GetDomElementByPath(document, QStringLiteral("cam/device")), QStringLiteral("unique-1"));
    record._ext_info = Serialise(document);
    camera.SetOriginMapItem(&record);
    camera.SetBgColor(QColor(0, 72, 184));
    camera.SetGroupColor(QColor(200, 0, 0));
    camera.SetDirection(30);
    camera.SetPos(12.5, 40);
    const QString written = camera.toXml();
    QVERIFY(written.contains(QLatin1Char('\n')));
    QCOMPARE(MapTest::xpath(written, QStringLiteral("string(/cam/device/@range_rgba)")), QStringLiteral("855656632"));
    QCOMPARE(MapTest::xpath(written, QStringLiteral("string(/cam/device/@pie_rgba)")), QStringLiteral("1711294648"));
    QCOMPARE(MapTest::xpath(written, QStringLiteral("string(/cam/bg/rect/@rgba)")), QStringLiteral("4278208696"));
    QCOMPARE(MapTest::xpath(written, QStringLiteral("string(/cam/device/@direction)")), QStringLiteral("30"));
    QCOMPARE(MapTest::xpath(written, QStringLiteral("string(/cam/device/@radius)")), QStringLiteral("80"));
    QCOMPARE(MapTest::xpath(written, QStringLiteral("string(/cam/pos/@x)")), QStringLiteral("12.5"));
    QCOMPARE(MapTest::xpath(written, QStringLiteral("string(/cam/device)")), QStringLiteral("unique-1"));
    QCOMPARE(MapTest::xpath(written, QStringLiteral("string(/cam/event/@alert_sec)")), QStringLiteral("10"));
    QCOMPARE(MapTest::xpath(written, QStringLiteral("count(/cam/bg/circle)")), QStringLiteral("1"));

    // Selecting shows the figure; turning it turns the icon.
    QVERIFY(!camera.IsVisibleRange());
    camera.SetSelected(true);
    QVERIFY(camera.IsVisibleRange());
    camera.GetRangeItemPtr()->setDirection(120);
    QTRY_COMPARE(static_cast<MapImageItem *>(camera.GetImgItemPtr())->getDirection(), 120.0);
    camera.SetSelected(false);
    QVERIFY(!camera.IsVisibleRange());
}

int main(int argc, char *argv[])
{
    return MapTest::run<tst_MapItems>(argc, argv, "tst_mapitems");
}
#include "tst_mapitems.moc"
