// The map view in a window of its own on a real X server (openbox), with the process's hub, a real
// database, the skin and the session registry: the picture and the zoom buttons on screen, wheel
// zoom with items kept at their size, the mini-map's frame dragged, an icon dragged in edit mode and
// stored when edit mode ends, the pointer kept inside the view while a button is held, and the quick
// view of a selected camera: where it opens, that a second selection keeps it, and when it closes.
#include "MapTestHub.h"

#include "WallHarness.h"
#include "XDrag.h"

#include "Live/QuickViewDlg.h"
#include "MapView/KeyMapGraphicsView.h"
#include "MapView/MapCommander.h"
#include "MapView/MapGraphicsItems.h"
#include "MapView/MapGraphicsView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The pointer as the X server has it.
QPoint pointer()
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")});
    process.waitForFinished(10000);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpression re(QStringLiteral("x:(\\d+) y:(\\d+)"));
    const QRegularExpressionMatch match = re.match(text);
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

bool wheel(QPoint at, int button, int turns)
{
    QStringList args {"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2"};
    for (int i = 0; i < turns; ++i)
        args << "click" << QString::number(button) << "sleep"
             << "0.1";
    return XDrag::run(args);
}

bool click(QPoint at)
{
    return XDrag::run({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2", "click", "1"});
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

} // namespace

class tst_MapWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pictureAndZoomButtonsShow();
    void wheelZoomKeepsItemsAndMovesTheMiniMap();
    void iconDraggedInEditModeIsStored();
    void pointerStaysInsideWhileAButtonIsHeld();
    void selectedCameraOpensOneQuickView();

private:
    QPoint globalOf(const QPointF &scenePoint) const
    {
        return m_view->viewport()->mapToGlobal(m_view->mapFromScene(scenePoint));
    }
    QPoint iconCentre(const QString &key) const
    {
        MapGraphicsBaseItem *item = m_view->itemOf(key);
        return globalOf(item->GetImgItemPtr()->sceneBoundingRect().center());
    }
    QString shot(const QString &name) const { return QDir(QStringLiteral(TEST_BUILD_DIR)).filePath(name); }

    TestContainer m_container;
    TySpDeviceInfo m_p, m_q, m_r;
    tySpMap m_plant;
    QScopedPointer<QWidget> m_window;
    MapCommander *m_commander = nullptr;
    MapGraphicsView *m_view = nullptr;
    QString m_rKey;
};

void tst_MapWindow::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    for (const char *tool : {"xdotool", "sqlite3", "xmllint", "import", "xwininfo"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
    QString failure;
    QVERIFY2(MapTest::setUpHub(m_container, &failure), qPrintable(failure));
    QVERIFY(MapTest::storeCameras(&m_p, &m_q, &m_r));
    m_plant = MapTest::storeMap(QStringLiteral("Plant"), MapTest::twoHalves(1000, 500));
    QVERIFY(m_plant);

    m_commander = new MapCommander;
    m_window.reset(new QWidget);
    m_window->setWindowTitle(QStringLiteral("map harness"));
    auto *layout = new QVBoxLayout(m_window.data());
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new MapGraphicsView(m_commander, m_window.data());
    m_view->setFixedSize(1000, 500);
    layout->addWidget(m_view);
    m_window->setGeometry(100, 100, 1000, 500);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.data()));
    QTest::qWait(300);
    m_commander->assigned({m_plant});
    m_commander->addDevice(m_p, QPointF(100, 100));
    m_commander->addDevice(m_q, QPointF(110, 105));
    m_commander->addDevice(m_r, QPointF(600, 300));
    m_commander->addDevice(m_p, QPointF(300, 300));
    QCOMPARE(MapTest::sql(QStringLiteral("SELECT COUNT(*) FROM tbl_map_item;")), QStringLiteral("3"));
    m_rKey = m_plant->_item_keys.value(2);
}

void tst_MapWindow::cleanupTestCase()
{
    m_window.reset();
    delete m_commander;
}

void tst_MapWindow::pictureAndZoomButtonsShow()
{
    QTest::qWait(300);
    const QRect area(m_view->viewport()->mapToGlobal(QPoint(0, 0)), m_view->viewport()->size());
    const QImage picture = ScreenPart(area, shot(QStringLiteral("mapwindow-view.png")));
    QVERIFY(!picture.isNull());
    QVERIFY2(near(picture.pixelColor(250, 400), QColor(0xe0, 0xc0, 0x20)), "left half");
    QVERIFY2(near(picture.pixelColor(850, 100), QColor(0x20, 0x30, 0x40)), "right half");
    QCOMPARE(m_view->mapFromScene(m_view->zoomOverlay()->pos()), QPoint(12, 12));
    // The cluster of P and Q shows its badge colour; R its own background.
    QVERIFY(m_view->clusters().size() == 1);
    const QPoint r = m_view->viewport()->mapFromGlobal(iconCentre(m_rKey));
    QVERIFY2(near(picture.pixelColor(r + QPoint(11, 0)), QColor(0, 72, 184)), "R's background");
}

void tst_MapWindow::wheelZoomKeepsItemsAndMovesTheMiniMap()
{
    QVERIFY(wheel(iconCentre(m_rKey), 4, 10));
    QTRY_VERIFY(qAbs(m_view->GetZoomScale() - std::pow(1.15, 10)) < 1e-9);
    MapGraphicsBaseItem *r = m_view->itemOf(m_rKey);
    const QRectF bg = m_view->mapFromScene(r->GetBgItemPtr()->sceneBoundingRect()).boundingRect();
    const QRectF icon = m_view->mapFromScene(r->GetImgItemPtr()->sceneBoundingRect()).boundingRect();
    QVERIFY2(qAbs(bg.width() - 25) <= 1.5, qPrintable(QString::number(bg.width())));
    QVERIFY(qAbs(bg.center().x() - icon.center().x()) <= 1 && qAbs(bg.center().y() - icon.center().y()) <= 1);
    const QRectF text
        = m_view->mapFromScene(static_cast<MapGraphicsBaseItem *>(r)->GetImgItemPtr()->sceneBoundingRect())
              .boundingRect();
    QVERIFY(text.isValid());

    QGraphicsProxyWidget *overlay = m_view->miniMapOverlay();
    QTRY_VERIFY(overlay->isVisible());
    KeyMapGraphicsView *mini = m_view->miniMap();
    QCOMPARE(mini->size(), QSize(208, 117));
    const QPoint miniAt = overlay->deviceTransform(m_view->viewportTransform()).map(QPointF(0, 0)).toPoint();
    QVERIFY(qAbs(miniAt.x() - (m_view->viewport()->width() - 1 - 208)) <= 1);
    QTest::qWait(300);
    // The mini-map is a widget inside the scene: its points reach the screen through the view.
    const auto miniToGlobal = [&](QPoint p) {
        const QPointF inView = overlay->deviceTransform(m_view->viewportTransform()).map(QPointF(p));
        return m_view->viewport()->mapToGlobal(inView.toPoint());
    };
    const QRect miniArea(miniToGlobal(QPoint(0, 0)), mini->size());
    const QImage miniShot = ScreenPart(miniArea, shot(QStringLiteral("mapwindow-minimap.png")));
    KeyMapCropItem *crop = mini->keyMapScene()->cropItem();
    QVERIFY(crop->isVisible());
    const QPoint cropCentre = mini->mapFromScene(crop->sceneBoundingRect().center());
    // The frame over the picture: its blue mixed with the picture below at alpha 180.
    const QColor framed = miniShot.pixelColor(cropCentre);
    QVERIFY2(framed.blue() > framed.red() + 60, qPrintable(framed.name()));

    const double before = m_view->mapToScene(m_view->viewport()->rect()).boundingRect().left();
    QVERIFY(XDrag::drag(miniToGlobal(cropCentre), miniToGlobal(cropCentre + QPoint(40, 0)), 8));
    const auto visibleLeft = [this]() { return m_view->mapToScene(m_view->viewport()->rect()).boundingRect().left(); };
    QTRY_VERIFY2(qAbs(visibleLeft() - before - 192) <= 3,
                 qPrintable(QStringLiteral("moved %1 from %2").arg(visibleLeft() - before).arg(before)));

    QVERIFY(wheel(m_view->viewport()->mapToGlobal(QPoint(400, 250)), 5, 12));
    QTRY_COMPARE(m_view->GetZoomScale(), 1.0);
    QTRY_VERIFY(!overlay->isVisible());
}

void tst_MapWindow::iconDraggedInEditModeIsStored()
{
    QSignalSpy stored(QGlobalConfig::GetInstance(), &QGlobalConfig::sigUpsertMapItem);
    m_commander->setAccessMode(MAP_ACCESS_VIEW);
    QCOMPARE(stored.size(), 0);
    m_commander->setAccessMode(MAP_ACCESS_EDIT);
    const double scale = m_view->transform().m11();
    const QPoint from = iconCentre(m_rKey);
    QVERIFY(XDrag::drag(from, from + QPoint(100, 0), 10));
    m_commander->setAccessMode(MAP_ACCESS_VIEW);
    QCOMPARE(stored.size(), 3);
    const QString row
        = MapTest::sql(QStringLiteral("SELECT _ext_info FROM tbl_map_item WHERE _key = '%1';").arg(m_rKey));
    const double x = MapTest::xpath(row, QStringLiteral("string(/cam/pos/@x)")).toDouble();
    QVERIFY2(qAbs(x - (600 + 100 / scale)) <= 1, qPrintable(QString::number(x)));
}

void tst_MapWindow::pointerStaysInsideWhileAButtonIsHeld()
{
    const QPoint left = m_view->mapToGlobal(QPoint(0, 0));
    const QPoint start = m_view->mapToGlobal(QPoint(500, 450));
    QStringList args {"mousemove", QString::number(start.x()), QString::number(start.y()), "sleep", "0.2", "mousedown",
                      "1"};
    for (int i = 1; i <= 10; ++i)
        args << "sleep"
             << "0.05"
             << "mousemove" << QString::number(start.x() - 60 * i) << QString::number(start.y());
    QVERIFY(XDrag::run(args));
    QTest::qWait(200);
    const QPoint held = pointer();
    QVERIFY(XDrag::run({"mouseup", "1"}));
    QVERIFY2(held.x() == left.x() + 1, qPrintable(QStringLiteral("%1 vs %2").arg(held.x()).arg(left.x())));
}

void tst_MapWindow::selectedCameraOpensOneQuickView()
{
    m_commander->setAccessMode(MAP_ACCESS_EDIT);
    QVERIFY(click(iconCentre(m_rKey)));
    QTest::qWait(500);
    QVERIFY(!m_view->popupOf(m_rKey));
    m_commander->setAccessMode(MAP_ACCESS_VIEW);
    QVERIFY(click(m_view->mapToGlobal(QPoint(900, 50)))); // nothing there: the selection goes
    QVERIFY(click(iconCentre(m_rKey)));
    QTRY_VERIFY(m_view->popupOf(m_rKey));
    QElapsedTimer opened;
    opened.start();
    QSharedPointer<QuickViewDlg> popup = m_view->popupOf(m_rKey);
    QTRY_VERIFY(XDrag::windowGeometry(popup->winId()).isValid());
    const QRect where = XDrag::windowGeometry(popup->winId());
    QCOMPARE(where.size(), QSize(232, 202));
    const QPoint expected = globalOf(m_view->GetItemPos(m_rKey)) + QPoint(25, 25);
    QVERIFY2((where.topLeft() - expected).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(where.x()).arg(where.y())));
    // The second click comes once the pop-up has been open a while: its close timer must start
    // again from it, which a click at once could not tell from the first timer.
    QVERIFY(QTest::qWaitFor([&] { return opened.elapsed() >= 2000; }, 10000));
    QVERIFY(click(iconCentre(m_rKey)));
    opened.restart();
    QTest::qWait(500);
    QCOMPARE(m_view->popupOf(m_rKey), popup);
    QCOMPARE(XDrag::windowGeometry(popup->winId()).topLeft(), where.topLeft());
    popup.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->popupOf(m_rKey), 20000);
    // Closed by the restarted timer, not the first one (which would have closed it about 5 s
    // after the second click); how late a loaded machine closes it is not checked.
    QVERIFY2(opened.elapsed() >= 6000, qPrintable(QString::number(opened.elapsed())));
}

int main(int argc, char *argv[])
{
    return MapTest::run<tst_MapWindow>(argc, argv, "tst_mapwindow");
}
#include "tst_mapwindow.moc"
