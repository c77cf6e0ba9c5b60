// The time-line widgets of the playback control offscreen, with the real skin, over a manager fed
// with synthetic presence records: recording bars (colours, grains, clicks, drags, the wheel, names),
// the scroll bar (thumb, clicks, drags, steps) and the thumbnail items (pictures, hover, clicks).
#include "DeviceRecinfoView.h"
#include "PlayBackCtrlManager.h"
#include "ScrollGraphicsView.h"
#include "ThumbnailItem.h"
#include "TimeLineItems.h"
#include "XDIManage.h"

#include "Container/VxContainer.h"
#include "Widgets/PxFramelessHelper.h"

#include "FolderCatalogueHub.h"
#include "SkinLoader.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using ull = unsigned long long;

namespace {

// 2016-05-02 12:00:00; the recorded range runs from 08:00 to 20:00 that day.
constexpr ull kNoon = 1462190400;
constexpr ull kRecStart = kNoon - 4 * 3600;
constexpr ull kRecEnd = kNoon + 8 * 3600;
constexpr int kBarWidth = 600;

QDateTime At(ull t)
{
    return QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC);
}

// The main window's container, which answers no command.
class CTestContainer : public VxContainer
{
public:
    int COMMAND(unsigned int, unsigned int, long long) override { return 0; }
};

} // namespace

class tst_PBTimeline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void barsTakeTheColoursOfTheirKinds();
    void spanPicksTheGrain_data();
    void spanPicksTheGrain();
    void clicksAndDragsMoveThePlayTime();
    void wheelScrollsOverNamesAndZoomsOverBars();
    void recorderNamesItsChildrenThenNumbersTheRest();
    void thumbIsNeverNarrowerThanTenPixels();
    void scrollBarClicksDragsAndSteps();
    void scrollBarIgnoresTheMouseWhileTheWindowRubberBands();
    void thumbnailItemPicturesHoverAndClicks();

private:
    // A device of `channels` channels taken into the manager, the view at (vs, vs + span).
    TySpDeviceInfo takeDevice(int channels, ull vs, ull span);
    QColor pixmapColour(unsigned int id) const;

    QTemporaryDir m_dir;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    std::unique_ptr<CFolderCatalogueHub> m_hub;
    std::unique_ptr<ZUDPlayBackCtrlManager> m_manager;
    QSharedPointer<CXDIManage> m_session;
};

void tst_PBTimeline::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    m_hub = std::make_unique<CFolderCatalogueHub>(m_dir.filePath(QStringLiteral("catalogue")),
                                                  QStringLiteral("<DeviceModels/>"), QStringLiteral("<Protocols/>"));
}

void tst_PBTimeline::cleanupTestCase()
{
    m_hub.reset();
}

void tst_PBTimeline::init()
{
    m_manager = std::make_unique<ZUDPlayBackCtrlManager>();
    m_manager->setGlobalConfig(m_hub.get());
    m_manager->m_skin = m_skin;
}

void tst_PBTimeline::cleanup()
{
    m_manager.reset();
    m_session.clear();
}

TySpDeviceInfo tst_PBTimeline::takeDevice(int channels, ull vs, ull span)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    device->SetGuid(QStringLiteral("{recorder-%1}").arg(channels));
    device->SetDeviceMaxChannel(unsigned(channels));
    // No plug-in serves the catalogue: the session exists but never connects.
    m_session.reset(new CXDIManage(0, PX_DEVICE_DOROZE_NVR, device->GetGuid(), 0, m_hub.get(), false));
    m_manager->changeDevice(m_session, device, 0);
    m_manager->OnRecStartEndInfoCallback(nullptr, At(kRecStart), At(kRecEnd), QDateTime(), QDateTime());
    if (!QTest::qWaitFor([this] { return m_manager->recEnd() == kRecEnd; }, 5000))
        qWarning("the recorded range did not arrive");
    m_manager->setViewTime(vs, vs + span, false);
    return device;
}

QColor tst_PBTimeline::pixmapColour(unsigned int id) const
{
    GUI_SKIN::PixmapImages *images = m_skin->get_pixmap_image(id);
    if (!images || !images->image || images->image->isNull())
        return QColor();
    const QImage image = images->image->toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Five channels record minute 10 to 50 of the hour shown, of kinds 20 (alarm), 19 and 23 (panic),
// 21 (motion) and 1 (continuous): each row shows its kind's skin picture, nothing outside.
void tst_PBTimeline::barsTakeTheColoursOfTheirKinds()
{
    const int kinds[5] = {20, 19, 23, 21, 1};
    const unsigned int pixmaps[5] = {61, 62, 62, 64, 63};
    QVERIFY(pixmapColour(61) != pixmapColour(62) && pixmapColour(62) != pixmapColour(63)
            && pixmapColour(63) != pixmapColour(64) && pixmapColour(61) != pixmapColour(64));
    DeviceRecinfoView view(m_manager.get(), m_skin);
    view.resize(186 + kBarWidth + 20, 5 * 22);
    takeDevice(5, kNoon, 3600);
    QCOMPARE(view.rowCount(), 5);
    std::vector<std::vector<int>> rows;
    for (int kind : kinds) {
        std::vector<int> minutes(120, 0);
        for (int m = 10; m < 50; ++m)
            minutes[size_t(m)] = kind;
        rows.push_back(minutes);
    }
    m_manager->storeRecInfo(60, kNoon, 2, rows);
    view.recInfoScene()->recinfoRectUpdate(QRectF(0, 0, kBarWidth, 22));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage shot = view.viewport()->grab().toImage();
    for (int c = 0; c < 5; ++c) {
        const int y = 22 * c + 11;
        const QColor inside = shot.pixelColor(186 + kBarWidth / 2, y);
        QVERIFY2(
            inside == pixmapColour(pixmaps[c]),
            qPrintable(
                QStringLiteral("row %1: %2 instead of %3").arg(c).arg(inside.name(), pixmapColour(pixmaps[c]).name())));
        // Minute 5 and minute 55 recorded nothing.
        QVERIFY(shot.pixelColor(186 + kBarWidth * 5 / 60, y) != pixmapColour(pixmaps[c]));
        QVERIFY(shot.pixelColor(186 + kBarWidth * 55 / 60, y) != pixmapColour(pixmaps[c]));
    }
}

void tst_PBTimeline::spanPicksTheGrain_data()
{
    QTest::addColumn<ull>("span");
    QTest::addColumn<ull>("grain");
    QTest::newRow("a day") << ull(86400) << ull(60);
    QTest::newRow("a day and a second") << ull(86401) << ull(1800);
    QTest::newRow("thirty days") << ull(2592000) << ull(1800);
    QTest::newRow("thirty days and a second") << ull(2592001) << ull(86400);
}

// Each grain's record marks its own channel: the span decides which row shows a bar.
void tst_PBTimeline::spanPicksTheGrain()
{
    QFETCH(ull, span);
    QFETCH(ull, grain);
    QCOMPARE(CamRecInfoGraphicsItem::grainOf(span), grain);
    DeviceRecinfoView view(m_manager.get(), m_skin);
    view.resize(186 + kBarWidth + 20, 3 * 22);
    const ull vs = kRecStart;
    takeDevice(3, vs, span);
    m_manager->storeRecInfo(60, vs, 48, {std::vector<int>(48 * 60, 1)});
    m_manager->storeRecInfo(1800, vs, 744, {{}, std::vector<int>(744 * 2, 1)});
    m_manager->storeRecInfo(86400, vs - vs % 86400, 186, {{}, {}, std::vector<int>(186, 1)});
    view.recInfoScene()->recinfoRectUpdate(QRectF(0, 0, kBarWidth, 22));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage shot = view.viewport()->grab().toImage();
    const QColor continuous = pixmapColour(63);
    const int row = grain == 60 ? 0 : grain == 1800 ? 1 : 2;
    for (int c = 0; c < 3; ++c)
        QCOMPARE(shot.pixelColor(186 + 2, 22 * c + 11) == continuous, c == row);
}

void tst_PBTimeline::clicksAndDragsMoveThePlayTime()
{
    DeviceRecinfoView view(m_manager.get(), m_skin);
    view.resize(186 + kBarWidth, 2 * 22);
    takeDevice(2, kNoon, 3600);
    view.recInfoScene()->recinfoRectUpdate(QRectF(0, 0, kBarWidth, 22));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QWidget *area = view.viewport();

    // Left of the bars: the view's start.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(100, 11));
    QCOMPARE(m_manager->playTime(), kNoon);
    QVERIFY(!m_manager->m_playHandleDrag);
    QVERIFY(view.recInfoScene()->playLine()->isVisible());

    // A drag holds the flag while it moves the time, and lets go at the release.
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(186 + 100, 11));
    QVERIFY(m_manager->m_playHandleDrag);
    QCOMPARE(m_manager->playTime(), kNoon + 600);
    QMouseEvent move(QEvent::MouseMove, QPointF(186 + 300, 11), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QCOMPARE(m_manager->playTime(), kNoon + 1800);
    QVERIFY(m_manager->m_playHandleDrag);
    QCOMPARE(int(view.recInfoScene()->playLine()->pos().x()), 186 + 300);
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(186 + 400, 11));
    QVERIFY(!m_manager->m_playHandleDrag);
    QCOMPARE(m_manager->playTime(), kNoon + 2400);

    // A right press does not drag; its release still moves the time. Beyond the bars: the view's end.
    QTest::mousePress(area, Qt::RightButton, {}, QPoint(186 + 50, 11));
    QVERIFY(!m_manager->m_playHandleDrag);
    QCOMPARE(m_manager->playTime(), kNoon + 2400);
    QTest::mouseRelease(area, Qt::RightButton, {}, QPoint(186 + kBarWidth + 10, 11));
    QCOMPARE(m_manager->playTime(), kNoon + 3600);

    // A play time a second outside the view hides the line.
    m_manager->setViewTime(kNoon - 3601, kNoon - 1, false);
    QVERIFY(!view.recInfoScene()->playLine()->isVisible());
}

void tst_PBTimeline::wheelScrollsOverNamesAndZoomsOverBars()
{
    DeviceRecinfoView view(m_manager.get(), m_skin);
    view.resize(186 + kBarWidth, 88);
    takeDevice(16, kNoon, 3600);
    view.recInfoScene()->recinfoRectUpdate(QRectF(0, 0, kBarWidth, 22));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy zooms(&view, &DeviceRecinfoView::signalMouseWheel);
    const auto turn = [&view](int x) {
        const QPointF at(x, 40);
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
    };
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    turn(100);
    QVERIFY(view.verticalScrollBar()->value() > 0);
    QCOMPARE(zooms.size(), 0);
    const int scrolled = view.verticalScrollBar()->value();
    turn(400);
    QCOMPARE(zooms.size(), 1);
    QCOMPARE(zooms.at(0).at(0).toInt(), -120);
    QCOMPARE(view.verticalScrollBar()->value(), scrolled);
}

void tst_PBTimeline::recorderNamesItsChildrenThenNumbersTheRest()
{
    DeviceRecinfoView view(m_manager.get(), m_skin);
    TySpDeviceInfo recorder(new DEVICE_INFO);
    recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    recorder->SetGuid(QStringLiteral("{sixteen}"));
    recorder->SetDeviceMaxChannel(16);
    for (int i = 0; i < 4; ++i) {
        TySpDeviceInfo child(new DEVICE_INFO);
        child->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        child->SetDeviceName(QStringLiteral("Gate %1").arg(i + 1));
        recorder->childDevices << child;
    }
    m_manager->changeDevice(QSharedPointer<CXDIManage>(), recorder, 0);
    const QList<ChannelNameRectItem *> &names = view.recInfoScene()->nameItems();
    QCOMPARE(names.size(), 16);
    QStringList texts;
    for (ChannelNameRectItem *name : names)
        texts << name->text();
    QStringList expected {"Gate 1", "Gate 2", "Gate 3", "Gate 4"};
    for (int i = 5; i <= 16; ++i)
        expected << QStringLiteral("CAM %1").arg(i);
    QCOMPARE(texts, expected);
}

void tst_PBTimeline::thumbIsNeverNarrowerThanTenPixels()
{
    ScrollGraphicsView bar(m_manager.get());
    bar.resize(401, 20);
    takeDevice(1, kNoon, 60);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.scrollScene()->thumb()->width(), 10.0);
    m_manager->setViewTime(kNoon, kNoon + 3600, false);
    QCOMPARE(bar.scrollScene()->thumb()->width(), 400.0 / 12);
    // The whole range in view: the thumb fills the bar at x = 0.
    m_manager->setViewTime(kRecStart, kRecEnd, false);
    QCOMPARE(bar.scrollScene()->thumb()->width(), 400.0);
    QCOMPARE(bar.scrollScene()->thumb()->pos().x(), 0.0);
}

void tst_PBTimeline::scrollBarClicksDragsAndSteps()
{
    ScrollGraphicsView bar(m_manager.get());
    bar.resize(401, 20);
    takeDevice(1, kNoon, 3600);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    ScrollGraphicsScene *scene = bar.scrollScene();
    const ull span = 3600;
    // Releases ask for thumbnails when the strip is shown: each asks the time line for its step.
    m_manager->setShowThumbnail(true);
    int thumbnailAsks = 0;
    connect(m_manager.get(), &ZUDPlayBackCtrlManager::getThumbnailTimeoffset, this, [&thumbnailAsks] {
        ++thumbnailAsks;
        return qulonglong(0);
    });

    // Left of half a thumb: the view starts at rs.
    QTest::mouseClick(bar.viewport(), Qt::LeftButton, {}, QPoint(5, 9));
    QCOMPARE(m_manager->viewStart(), kRecStart);
    QCOMPARE(m_manager->viewEnd(), kRecStart + span);
    QCOMPARE(thumbnailAsks, 1);

    // A drag from the thumb past the right end: (re - span, re); one request, at the release.
    thumbnailAsks = 0;
    QTest::mousePress(bar.viewport(), Qt::LeftButton, {}, QPoint(10, 9));
    for (int x : {40, 120, 300, 450}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 9), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar.viewport(), &move);
    }
    QCOMPARE(thumbnailAsks, 0);
    QCOMPARE(m_manager->viewStart(), kRecEnd - span);
    QCOMPARE(m_manager->viewEnd(), kRecEnd);
    QCOMPARE(int(scene->thumb()->pos().x()), int(scene->scrollMaxPos()));
    QTest::mouseRelease(bar.viewport(), Qt::LeftButton, {}, QPoint(450, 9));
    QCOMPARE(thumbnailAsks, 1);

    // Steps: a right step at the end stays there; a left step near the start lands on (rs, rs + span).
    scene->moveRightOneStep();
    QCOMPARE(m_manager->viewEnd(), kRecEnd);
    m_manager->setViewTime(kRecStart + 600, kRecStart + 600 + span, false);
    scene->moveLeftOneStep();
    QCOMPARE(m_manager->viewStart(), kRecStart);
    QCOMPARE(m_manager->viewEnd(), kRecStart + span);
    scene->moveRightOneStep();
    QCOMPARE(m_manager->viewStart(), kRecStart + span);

    // The flag follows the play time over the whole range.
    m_manager->setCurrPlayTime(kNoon);
    QCOMPARE(int(scene->flag()->pos().x()), int(400.0 * 4 / 12));
}

// While the main window is resized with a rubber band (its frame held at the right edge), presses
// and moves on the bar change nothing; after the release they work again.
void tst_PBTimeline::scrollBarIgnoresTheMouseWhileTheWindowRubberBands()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 400, 300);
    PxFramelessHelper helper;
    helper.activateOn(&window);
    helper.setWidgetResizable(true);
    helper.useRubberBandOnResize(true);
    CTestContainer container;
    container.m_pFramelessHelper = &helper;
    m_hub->SetVxContainer(&container);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ScrollGraphicsView bar(m_manager.get());
    bar.resize(401, 20);
    takeDevice(1, kNoon, 3600);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QPoint edge = window.mapFromGlobal(QPoint(497, 250));
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, edge);
    QVERIFY(helper.isCurrentRubberBandStatus());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 9), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar.viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 9), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar.viewport(), &move);
    QCOMPARE(m_manager->viewStart(), kNoon);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, edge);
    QVERIFY(!helper.isCurrentRubberBandStatus());
    QTest::mouseClick(bar.viewport(), Qt::LeftButton, {}, QPoint(5, 9));
    QCOMPARE(m_manager->viewStart(), kRecStart);
    m_hub->SetVxContainer(nullptr);
    container.m_pFramelessHelper = nullptr;
}

void tst_PBTimeline::thumbnailItemPicturesHoverAndClicks()
{
    takeDevice(1, kNoon, 3600);
    QGraphicsScene scene;
    auto *item = new ThumbnailItem(m_manager.get());
    scene.addItem(item);
    const QImage fallback = item->pixmap().toImage();
    QVERIFY(!fallback.isNull());
    QCOMPARE(fallback.size(), QSize(125, 78));

    // A click on the default picture does nothing.
    const ull before = m_manager->playTime();
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setScenePos(QPointF(60, 40));
    press.setPos(QPointF(60, 40));
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    release.setScenePos(QPointF(60, 40));
    release.setPos(QPointF(60, 40));
    QApplication::sendEvent(&scene, &press);
    QApplication::sendEvent(&scene, &release);
    QCOMPARE(m_manager->playTime(), before);

    // 39,001 bytes leave the picture; 39,000 show it.
    std::vector<uchar> picture(39001, 0);
    for (size_t i = 0; i < picture.size(); i += 4) {
        picture[i] = 0x20; // blue
        picture[i + 1 < picture.size() ? i + 1 : i] = 0x40;
        picture[i + 2 < picture.size() ? i + 2 : i] = 0xc0; // red
    }
    item->setPixmapData(picture.data(), 39001);
    QCOMPARE(item->pixmap().toImage(), fallback);
    item->setPixmapData(picture.data(), 39000);
    QCOMPARE(item->pixmap().toImage().pixelColor(60, 40), QColor(0xc0, 0x40, 0x20));
    item->m_pictureTime = kNoon + 1234;
    QApplication::sendEvent(&scene, &press);
    QApplication::sendEvent(&scene, &release);
    QCOMPARE(m_manager->playTime(), kNoon + 1234);

    // Hover grows it to 1 + 100/330 and raises it at once; it goes back down only once it shrank.
    item->animation()->setDuration(60);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    QApplication::sendEvent(&scene, &enter);
    scene.sendEvent(item, &enter);
    QCOMPARE(item->zValue(), 1.0);
    QTRY_COMPARE(item->frame(), 100);
    QTRY_VERIFY(item->animation()->state() == QTimeLine::NotRunning);
    QVERIFY(qAbs(item->transform().m11() - (1.0 + 100.0 / 330)) < 1e-9);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    scene.sendEvent(item, &leave);
    QCOMPARE(item->zValue(), 1.0);
    QTRY_COMPARE(item->frame(), 0);
    QTRY_COMPARE(item->zValue(), 0.0);
    QCOMPARE(item->transform().m11(), 1.0);

    item->clear();
    QCOMPARE(item->m_pictureTime, 0ull);
    QCOMPARE(item->pixmap().toImage(), fallback);
}

QTEST_MAIN(tst_PBTimeline)
#include "tst_pbtimeline.moc"
