// The playback control area offscreen: its heights, the root row's button without a device with
// channels, the zoom control's span texts and ends, and the time line's play line, recording
// bar and play-time clicks.
#include "DeviceRecinfoView.h"
#include "PlayBackCtrlManager.h"
#include "PlayBackCtrlRows.h"
#include "PlayBackCtrlWidget.h"
#include "TimeLineGraphicsView.h"
#include "TimeLineItems.h"
#include "ZUDCustomSlider.h"
#include "ZUDPlayBackFuncWidget.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"
#include "Playback/ExportExecuter.h"
#include "Session/XDIManage.h"
#include "SkinLoader.h"
#include "Widgets/PsButton.h"

#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using ull = unsigned long long;

namespace {

// The time spec is UTC, so the seconds a test expects don't depend on the time zone of the machine
// that runs it.
QDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

ull Secs(const QDateTime &t)
{
    return ull(t.toSecsSinceEpoch());
}

// Runs [first, last) of the recording bar's columns: pixels at y 70 that differ from the scene's
// background colour, with the play line set aside.
QList<QPair<int, int>> BarRuns(TimeLineGraphicsView &view)
{
    // The play line crosses the sampled row and would count as a run of its own or join two, so it
    // is hidden for the grab and then given back the visibility it had.
    LineGraphicItem *line = view.timeLineScene()->playLine();
    const bool shown = line->isVisible();
    line->hide();
    const QImage image = view.grab().toImage();
    line->setVisible(shown);
    const QRgb background = view.scene()->backgroundBrush().color().rgb();
    QList<QPair<int, int>> runs;
    int start = -1;
    // The loop goes one column past the image. There `on` is false without a pixel being read,
    // which closes a run that touches the right edge. With a width of 5 and columns 2 to 4 lit,
    // start becomes 2 and the pair (2, 5) is stored at x 5.
    for (int x = 0; x <= image.width(); ++x) {
        const bool on = x < image.width() && image.pixel(x, 70) != background;
        if (on && start < 0)
            start = x;
        if (!on && start >= 0) {
            runs << qMakePair(start, x);
            start = -1;
        }
    }
    return runs;
}

// The event goes straight to the scene in scene coordinates, so no view mapping or window position
// plays a part. sendEvent returns after delivery, which lets a test read the manager on the next
// line. A move has no button of its own; what is held down comes in `buttons`.
void SendMouse(QGraphicsScene *scene, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(buttons);
    QApplication::sendEvent(scene, &event);
}

} // namespace

// The tests share nothing but the skin. Those that need a manager make their own, so flags, ranges
// and stored records don't pass from one test to the next. The manager is declared before the
// widgets that point to it and is therefore destroyed after them.
class tst_PBCtrlArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test pairs a test with its table by name: the function called like the test with `_data`
    // added runs first, and the test then runs once for each row. Renaming one of the two without
    // the other breaks the pair.
    void heights_data();
    void heights();
    void areaHeightsFollowTheManager();
    void thumbnailToggleRaisesTheTimeLine();
    void rootButtonWithoutChannelsStays();
    void spanTexts_data();
    void spanTexts();
    void zoomStopsAtItsEnds();
    void timeLineShowsTheViewAndThePlayLine();
    void timeLineDrawsOneRecordingBar();
    void longViewsShowTheMinutesTheManagerAsked_data();
    void longViewsShowTheMinutesTheManagerAsked();
    void timeLineClickAndDragSetThePlayTime();

private:
    // Loaded once in initTestCase and passed as a raw pointer to the widgets under test. This
    // class does not free it.
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

// When a check fails here, Qt Test skips the test functions, so none of them runs with a null
// skin.
void tst_PBCtrlArea::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
}

// Runs once after the last test function. The executer is a process-wide singleton, so it outlives
// the widgets of the single tests and is stopped here rather than in one of them.
void tst_PBCtrlArea::cleanupTestCase()
{
    XDICOMMON::singleton<CExportExecuter>::instance()->Stop();
}

void tst_PBCtrlArea::heights_data()
{
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("maximum");
    // The numbers add up from a base of 102. Thumbnails add 81, giving 183. Rows add a fixed 92 to
    // the standard height, 183 + 92 = 275, but 22 for each channel to the maximum, 183 + 22 * 16 =
    // 535.
    QTest::newRow("neither") << false << false << 16 << 102 << 102;
    QTest::newRow("thumbnails") << true << false << 16 << 183 << 183;
    QTest::newRow("thumbnails and 16 rows") << true << true << 16 << 275 << 535;
    // Few channels turn the order round: the maximum is 102 + 22 * 4 = 190, below the standard 102
    // + 92 = 194. Code that uses both heights can't take the maximum to be the larger one.
    QTest::newRow("4 rows") << false << true << 4 << 194 << 190;
}

void tst_PBCtrlArea::heights()
{
    QFETCH(bool, thumbnails);
    QFETCH(bool, rows);
    QFETCH(int, channels);
    QFETCH(int, standard);
    QFETCH(int, maximum);
    QCOMPARE(PlayBackCtrlWidget::DefaultHeight(thumbnails, rows), standard);
    QCOMPARE(PlayBackCtrlWidget::MaximumHeight(thumbnails, rows, channels), maximum);
}

void tst_PBCtrlArea::areaHeightsFollowTheManager()
{
    ZUDPlayBackCtrlManager manager;
    PlayBackCtrlWidget area(&manager, m_skin, nullptr);
    QCOMPARE(area.getCurrentDefaultHeight(), 102);
    QCOMPARE(area.getMaximumHeight(), 102);
    // The new heights are expected as soon as the setter returns, with no event loop in between.
    manager.setShowThumbnail(true);
    QCOMPARE(area.getCurrentDefaultHeight(), 183);
    QCOMPARE(area.getMaximumHeight(), 183);
    manager.setChildDeviceRecInfoShow(true);
    QCOMPARE(area.getCurrentDefaultHeight(), 275);
    // Without a device the test doesn't fix a channel count, so the expected maximum is worked out
    // from whatever the manager reports.
    QCOMPARE(area.getMaximumHeight(), 183 + 22 * manager.channelCount());
    // Setting the manager's flag changes the heights but does not by itself show the list.
    QVERIFY(area.recInfoView()->isHidden());
    QCOMPARE(area.timeLineView()->height(), 83);
    QCOMPARE(area.getPBFuncWidget()->size(), QSize(186, 62));
    // The area is never shown in this test, so isVisible() would be false for its children.
    // isHidden() tells whether a button was hidden explicitly.
    QVERIFY(!area.getPBFuncWidget()->thumbnailButton()->isHidden());
    QVERIFY(!area.getPBFuncWidget()->bookmarkButton()->isHidden());
    QVERIFY(!area.getPBFuncWidget()->eventSearchButton()->isHidden());
    QVERIFY(!area.getPBFuncWidget()->exportButton()->isHidden());
}

// The thumbnail toggle raises the time line by the strip's 81 pixels and sets the manager's flag.
void tst_PBCtrlArea::thumbnailToggleRaisesTheTimeLine()
{
    ZUDPlayBackCtrlManager manager;
    PlayBackCtrlWidget area(&manager, m_skin, nullptr);
    area.resize(1200, area.getCurrentDefaultHeight());
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The signal is emitted in place of a click. The flag and the height are read right after it,
    // so the connected slots have to run within the emit.
    emit area.getPBFuncWidget()->signalShowThumbanil(true);
    QVERIFY(manager.isShowThumbnail());
    QCOMPARE(area.timeLineView()->height(), 164);
    emit area.getPBFuncWidget()->signalShowThumbanil(false);
    QVERIFY(!manager.isShowThumbnail());
    QCOMPARE(area.timeLineView()->height(), 83);
}

void tst_PBCtrlArea::rootButtonWithoutChannelsStays()
{
    ZUDPlayBackCtrlManager manager;
    ZUDPlayBackDeviceRootInfoWidget row(&manager, m_skin, nullptr);
    QCOMPARE(row.size(), QSize(186, 20));
    QCOMPARE(row.label()->text(), QStringLiteral("REC Information"));
    QSignalSpy visible(&row, &ZUDPlayBackDeviceRootInfoWidget::camInfoVisbale);
    row.show();
    // The manager has no device here. The click must leave the button unselected, send no signal
    // and leave the manager's flag alone; otherwise the button would claim an open list that has
    // no rows.
    QTest::mouseClick(row.infoButton(), Qt::LeftButton);
    QVERIFY(!row.infoButton()->isSelected());
    QCOMPARE(visible.count(), 0);
    QVERIFY(!manager.isChildDeviceRecInfoShow());
}

void tst_PBCtrlArea::spanTexts_data()
{
    QTest::addColumn<ull>("recorded");
    QTest::addColumn<QStringList>("texts");
    // A span that doesn't fit into the recorded time reads MAX. In 1800 seconds not even one hour
    // fits; 172800 seconds hold all four spans; 21600 seconds, six hours, hold 1H and 4H, while
    // 12H and 1D turn into MAX.
    QTest::newRow("30 minutes") << ull(1800) << QStringList {"MAX", "MAX", "MAX", "MAX"};
    QTest::newRow("two days") << ull(172800) << QStringList {"1H", "4H", "12H", "1D"};
    QTest::newRow("six hours") << ull(21600) << QStringList {"1H", "4H", "MAX", "MAX"};
}

void tst_PBCtrlArea::spanTexts()
{
    QFETCH(ull, recorded);
    QFETCH(QStringList, texts);
    ZUDPlayBackCtrlManager manager;
    const QDateTime end = Utc(2024, 3, 1, 12);
    manager.OnRecStartEndInfoCallback(nullptr, end.addSecs(-qint64(recorded)), end, QDateTime(), QDateTime());
    // The manager may take over the range later, through the event loop, so the test polls. The
    // control is made after that, once its texts can be worked out from the recorded time.
    QTRY_COMPARE(manager.recEnd(), Secs(end));
    QCOMPARE(manager.recEnd() - manager.recStart(), recorded);
    ZUDPlayBackTimeRangeCtrl control(&manager, m_skin, nullptr);
    QCOMPARE(control.size(), QSize(185, 20));
    QSignalSpy changed(&control, &ZUDPlayBackTimeRangeCtrl::changeSliderValue);
    // Index 0 comes last because a slider emits nothing when set to the value it has. A new one
    // stands at 0, so beginning there would give three changes instead of the four counted below.
    for (int index : {1, 2, 3, 0}) {
        control.slider()->setValue(index);
        QCOMPARE(control.rangeText(), texts.at(index));
        QCOMPARE(manager.rangeIndex(), unsigned(index));
    }
    QCOMPARE(changed.count(), 4);
}

void tst_PBCtrlArea::zoomStopsAtItsEnds()
{
    ZUDPlayBackCtrlManager manager;
    ZUDPlayBackTimeRangeCtrl control(&manager, m_skin, nullptr);
    control.show();
    QSignalSpy changed(control.slider(), &QSlider::valueChanged);
    QCOMPARE(control.slider()->value(), 0);
    // Zooming in lowers the index and zooming out raises it. At 0 a further zoom in must not even
    // emit valueChanged.
    QTest::mouseClick(control.zoomInButton(), Qt::LeftButton);
    QCOMPARE(control.slider()->value(), 0);
    QCOMPARE(changed.count(), 0);
    QTest::mouseClick(control.zoomOutButton(), Qt::LeftButton);
    QCOMPARE(control.slider()->value(), 1);
    control.slider()->setValue(3);
    // Setting the slider to 3 has emitted a change itself. It is cleared so that the count below
    // covers the click alone.
    changed.clear();
    QTest::mouseClick(control.zoomOutButton(), Qt::LeftButton);
    QCOMPARE(control.slider()->value(), 3);
    QCOMPARE(changed.count(), 0);
    // The manager's index moves the slider.
    emit manager.changeRangeIndex(2);
    QCOMPARE(control.slider()->value(), 2);
}

void tst_PBCtrlArea::timeLineShowsTheViewAndThePlayLine()
{
    ZUDPlayBackCtrlManager manager;
    manager.initialize(Secs(Utc(2024, 3, 1, 8)), Secs(Utc(2024, 3, 1, 12)));
    TimeLineGraphicsView view(&manager, m_skin, nullptr);
    QSignalSpy rect(view.timeLineScene(), &TimeLineGraphicsScene::scenechangeRect);
    view.resize(600, 83);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(!rect.isEmpty());
    // The scene is the view less one pixel of width.
    QCOMPARE(rect.last().at(0).toRectF(), QRectF(0, 0, 599, 83));
    QCOMPARE(view.height(), 83);
    manager.setCurrPlayTime(Secs(Utc(2024, 3, 1, 11, 30)));
    TimeLineGraphicsScene *scene = view.timeLineScene();
    QVERIFY(scene->playLine()->isVisible());
    // The view runs from 11:00 to 12:00, the last hour of the range, so 11:30 lies at half of 599,
    // which is 299.5 and is cut to 299. The handle starts 7 pixels further left and is cut after
    // the subtraction: 292.5 becomes 292.
    QCOMPARE(scene->playLine()->pos().x(), double(int(599 / 2.0)));
    QCOMPARE(scene->playHandle()->pos(), QPointF(int(599 / 2.0 - 7), 27));
    // Each resize gives the new rectangle.
    const int before = rect.count();
    view.resize(800, 83);
    // Waiting for the count to pass its value from before the resize keeps an older rectangle from
    // satisfying the check.
    QTRY_VERIFY(rect.count() > before);
    QCOMPARE(rect.last().at(0).toRectF().width(), 799.0);
}

void tst_PBCtrlArea::timeLineDrawsOneRecordingBar()
{
    ZUDPlayBackCtrlManager manager;
    manager.initialize(Secs(Utc(2024, 3, 1, 8)), Secs(Utc(2024, 3, 1, 12)));
    TimeLineGraphicsView view(&manager, m_skin, nullptr);
    view.resize(617, 83);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(BarRuns(view).isEmpty());
    // Channel 2 of three recorded 11:15 to 11:45 (minute grain from 11:00, one hour).
    std::vector<int> none(60, 0);
    std::vector<int> some(60, 0);
    // Minutes 15 to 44 are set. Minute 44 ends at 11:45, so the bar's end lies there and not at
    // 11:44.
    for (int minute = 15; minute < 45; ++minute)
        some[size_t(minute)] = 1;
    manager.storeRecInfo(ZUDPlayBackCtrlManager::kMinuteGrain, Secs(Utc(2024, 3, 1, 11)), 1, {none, none, some});
    // Two channels have no recordings and one has, yet a single bar is expected: the time line
    // merges the channels. The paint comes after the store, hence the polling.
    QTRY_COMPARE(BarRuns(view).size(), 1);
    const QPair<int, int> bar = BarRuns(view).first();
    // A view of 617 pixels gives a scene of 616, which divides by four without a rest. The bar
    // should run from 154 to 462, give or take one pixel.
    QVERIFY2(qAbs(bar.first - 616 / 4) < 2, qPrintable(QString::number(bar.first)));
    QVERIFY2(qAbs(bar.second - 616 * 3 / 4) < 2, qPrintable(QString::number(bar.second)));
}

void tst_PBCtrlArea::longViewsShowTheMinutesTheManagerAsked_data()
{
    QTest::addColumn<int>("hours");
    QTest::newRow("12 hours") << 12;
    QTest::newRow("1 day") << 24;
}

// The manager asks minute presence for views up to a day; the time line used to look up half-hour
// presence above four hours and showed nothing in its 12-hour and 1-day views.
void tst_PBCtrlArea::longViewsShowTheMinutesTheManagerAsked()
{
    QFETCH(int, hours);
    ZUDPlayBackCtrlManager manager;
    const ull start = Secs(Utc(2024, 3, 1, 0));
    // The recorded range is a full day, so the 12-hour and the 24-hour view both fit into it. The
    // check after setViewTime makes sure that the view was not shortened.
    manager.initialize(start, start + 86400);
    // The view follows a device's session; this one has no plug-in and never connects.
    const QSharedPointer<CXDIManage> session(new CXDIManage(0, PX_DEVICE_DOROZE_NVR, QString(), 0, nullptr, false));
    QVERIFY(manager.changeDevice(session, TySpDeviceInfo(new DEVICE_INFO), 0));
    manager.setViewTime(start, start + ull(hours) * 3600, false);
    QCOMPARE(manager.viewEnd() - manager.viewStart(), ull(hours) * 3600);
    TimeLineGraphicsView view(&manager, m_skin, nullptr);
    view.resize(617, 83);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Recorded 06:00 to 07:00, in minutes from midnight.
    std::vector<int> minutes(size_t(hours) * 60, 0);
    for (int minute = 6 * 60; minute < 7 * 60; ++minute)
        minutes[size_t(minute)] = 1;
    // For the minute grain the third argument counts hours, so each channel's list needs 60
    // entries per hour: 720 for the 12-hour row, 1440 for the day.
    manager.storeRecInfo(ZUDPlayBackCtrlManager::kMinuteGrain, start, hours, {minutes});
    QTRY_COMPARE(BarRuns(view).size(), 1);
    const QPair<int, int> bar = BarRuns(view).first();
    // These are integer divisions. For 12 hours the bar runs from 308 to 359, for a day from 154
    // to 179; the allowance of one pixel also takes up the fractions cut off.
    QVERIFY(qAbs(bar.first - 616 * 6 / hours) < 2);
    QVERIFY(qAbs(bar.second - 616 * 7 / hours) < 2);
}

void tst_PBCtrlArea::timeLineClickAndDragSetThePlayTime()
{
    ZUDPlayBackCtrlManager manager;
    manager.initialize(Secs(Utc(2024, 3, 1, 8)), Secs(Utc(2024, 3, 1, 12)));
    TimeLineGraphicsView view(&manager, m_skin, nullptr);
    view.resize(617, 83);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    TimeLineGraphicsScene *scene = view.timeLineScene();
    const double width = 616;
    const double y = 70; // the seek band
    // The view shows 11:00 to 12:00 over 616 pixels, so a quarter, 154, is 11:15. The press alone
    // moves the play time and starts the drag; no move is needed.
    SendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(width / 4, y), Qt::LeftButton);
    QVERIFY(manager.m_playHandleDrag);
    QCOMPARE(manager.playTime(), Secs(Utc(2024, 3, 1, 11, 15)));
    SendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(width / 2, y), Qt::LeftButton);
    QVERIFY(manager.m_playHandleDrag);
    QCOMPARE(manager.playTime(), Secs(Utc(2024, 3, 1, 11, 30)));
    // The release sets the time once more from its own position, 462 or 11:45, before the drag
    // ends. The left button is no longer held, so `buttons` is empty.
    SendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(width * 3 / 4, y), Qt::NoButton);
    QVERIFY(!manager.m_playHandleDrag);
    QCOMPARE(manager.playTime(), Secs(Utc(2024, 3, 1, 11, 45)));
    // A move without a press changes nothing.
    SendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(10, y), Qt::NoButton);
    // Pixel 10 stands for about 58 seconds past 11:00, far from 11:45, so a move that was taken
    // for a drag would show here.
    QCOMPARE(manager.playTime(), Secs(Utc(2024, 3, 1, 11, 45)));
}

// The widgets need a QApplication, which this macro creates. Because the class with Q_OBJECT is
// declared in a .cpp file, the .moc include has to follow.
QTEST_MAIN(tst_PBCtrlArea)
#include "tst_pbctrlarea.moc"
