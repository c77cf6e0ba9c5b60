/*
 * Drives tile 0 of a 64-tile display with mouse events and checks three things: the rectangles the
 * surface reports, the signals it raises and the pixels it paints. Each test changes state through
 * the display and reads the result from the surface or from a grabbed image. init() gives every
 * test the same start: one tile on screen, instant playback on, a bar from 12:00 to 13:00 and the
 * cursor at 12:30. The expected times, columns and colours below all follow from that start, so
 * changing it means working them out again.
 */
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The instant-playback face of a tile on the offscreen platform: the buttons and what their
// clicks raise, the one-hour bar with the recorded minutes and its cursor, and the drag that
// jumps.

namespace {

constexpr int Layout1x1 = 10000;
constexpr int Layout8x8 = 10007;
const QSize SurfaceSize(480, 360);
const QColor TimeBarBack(48, 48, 48);
const QColor RecordedMinute(50, 180, 90);
const QColor Cursor(0, 160, 255);

// Fixed in UTC, so the minute maps and the expected times do not depend on the time zone of the
// machine that runs the test.
const QDateTime BarStart(QDate(2016, 5, 2), QTime(12, 0), Qt::UTC);

// Compares channel by channel and ignores alpha. With the default slack the bar's grey of 48
// accepts 36 to 60. A recorded minute has 180 in green, so the two can't be taken for each other.
bool near(QRgb pixel, const QColor &colour, int slack = 12)
{
    return qAbs(qRed(pixel) - colour.red()) <= slack && qAbs(qGreen(pixel) - colour.green()) <= slack
        && qAbs(qBlue(pixel) - colour.blue()) <= slack;
}

// The minute map as the display keeps it: first minute, then one byte per minute.
QByteArray minuteMap(const QDateTime &first, const QList<bool> &recorded)
{
    QByteArray bytes;
    const qint64 seconds = first.toSecsSinceEpoch();
    // The start time goes in as eight bytes, lowest first: 258 seconds would give 2, 1 and then
    // six zeros. A map of n minutes is therefore 8 + n bytes long.
    for (int i = 0; i < 8; ++i)
        bytes.append(char((seconds >> (8 * i)) & 0xff));
    for (bool minute : recorded)
        bytes.append(minute ? '\1' : '\0');
    return bytes;
}

// One flat colour stays the same at whatever size the button is drawn, so a single pixel at its
// centre tells which image is shown.
QImage solid(QColor colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The event is delivered before the call returns, so a check may follow on the next line. It goes
// to the given widget without a lookup of what lies under the point, which lets a drag run past
// the widget's edge. The buttons argument is the state after the event: left for a press or a
// move, none for a release.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one, so no click or setting carries over to the next.
class tst_VistaroInstPlay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void faceOnlyInInstantPlaybackWithRoom();
    void buttonsRaiseTheirSignals_data();
    void buttonsRaiseTheirSignals();
    void playPauseShowsItsFaceByState();
    void barShowsRecordedMinutesAndCursor();
    void shortOrForeignMinuteMapsMarkNothing();
    void cursorDragJumpsOnRelease();
    void switchingOffRaisesNothing();

private:
    // QWidget::grab() renders at the moment of the call, so a changed state can be checked without
    // waiting for a paint event.
    QImage grab() { return m_surface->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    int xOf(const QDateTime &time) const
    {
        const QRect bar = m_surface->TimeBarRect(0);
        // Scales by width - 1 so that 12:00 falls on bar.left() and 13:00 on bar.right(). On a bar
        // 401 pixels wide, 12:30 is 1800000 * 400 / 3600000 = 200 pixels from the left. The result
        // is cut to a whole pixel, so a time read back from it can be a few seconds early.
        return bar.left() + int(BarStart.msecsTo(time) * (bar.width() - 1) / 3600000);
    }

    // The test owns the parent and deletes it in cleanup(). The display comes from CreateVistaro()
    // and must go back through DestroyVistaro(). The surface is only borrowed from the display,
    // and init() fetches it anew each time.
    QWidget *m_parent = nullptr;
    CVistaro *m_display = nullptr;
    CVistaroSurface *m_surface = nullptr;
};

void tst_VistaroInstPlay::init()
{
    m_parent = new QWidget;
    m_parent->resize(SurfaceSize);
    m_display = CVistaro::CreateVistaro();
    // With 64 tiles, 63 is the last valid index, which is why 64 serves as an index out of range
    // further down. A check that fails here ends init(), and Qt Test then skips the test function.
    QVERIFY(m_display->Create(64, QRect(QPoint(0, 0), SurfaceSize), false, m_parent));
    m_surface = qobject_cast<CVistaroSurface *>(m_display->GetSurface());
    QVERIFY(m_surface);
    m_display->SetViewLayout(Layout1x1);
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
    // The bar needs both switches: turning off either EnableControl or SetEnableInstPlay hides it
    // again, as the tests below check.
    m_display->EnableControl(0, true);
    m_display->SetEnableInstPlay(0, true);
    m_display->SetStartTimeBarTime(0, BarStart);
    // 1800 seconds put the cursor at 12:30, the middle of the bar. Tests that probe the bar's
    // colour stay away from that column.
    m_display->SetCurTimeBar(0, BarStart.addSecs(1800));
}

void tst_VistaroInstPlay::cleanup()
{
    // The display goes first, while the widget it was given as parent still exists.
    CVistaro::DestroyVistaro(m_display);
    m_display = nullptr;
    delete m_parent;
    m_parent = nullptr;
}

void tst_VistaroInstPlay::faceOnlyInInstantPlaybackWithRoom()
{
    QVERIFY(m_display->IsVisibleTimeBar(0));
    QVERIFY(m_surface->TimeBarRect(0).isValid());
    // Counts through the enum values, so it relies on the playback buttons having consecutive
    // values from fast backward to fast forward. A button added between them is checked as well.
    for (int type = DISP_BTN_PLAYBACK_FAST_BACKWARD; type <= DISP_BTN_PLAYBACK_FAST_FORWARD; ++type)
        QVERIFY2(m_surface->ButtonRect(0, DisplayButtonType(type)).isValid(), qPrintable(QString::number(type)));
    // Move Time, Snapshot and Export only when shown; a live tile shows Snapshot alone.
    QVERIFY(!m_surface->ButtonRect(0, DISP_BTN_BAR_SNAPSHOT).isValid());
    m_display->ShowControlBtn(0, DISP_BTN_BAR_SNAPSHOT, true);
    QVERIFY(m_surface->ButtonRect(0, DISP_BTN_BAR_SNAPSHOT).isValid());
    QVERIFY(!m_surface->ButtonRect(0, DISP_BTN_BAR_MOVE_TIME).isValid());
    QVERIFY(!m_surface->ButtonRect(0, DISP_BTN_BAR_EXPORT).isValid());

    m_display->EnableControl(0, false);
    QVERIFY(!m_display->IsVisibleTimeBar(0));
    m_display->EnableControl(0, true);
    // 8 x 8 on 480 x 360: a tile of 60 x 45 has no room for the face.
    m_display->SetViewLayout(Layout8x8);
    QVERIFY(!m_display->IsVisibleTimeBar(0));
    QVERIFY(!m_surface->ButtonRect(0, DISP_BTN_PLAYBACK_PLAY_PAUSE).isValid());
    // Back in the large layout the bar returns without being set up again: the small layout hides
    // the face but does not switch instant playback off.
    m_display->SetViewLayout(Layout1x1);
    QVERIFY(m_display->IsVisibleTimeBar(0));
    // A tile out of range has none.
    QVERIFY(!m_display->IsVisibleTimeBar(64));
    QVERIFY(!m_display->IsVisibleTimeBar(-1));
}

// Each row pairs a button with the signal its click must raise. The signal is kept as SIGNAL()
// text because that lets one column hold signals with different parameters, and QSignalSpy accepts
// the text directly.
void tst_VistaroInstPlay::buttonsRaiseTheirSignals_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("fast backward") << int(DISP_BTN_PLAYBACK_FAST_BACKWARD)
                                   << QByteArray(SIGNAL(signalFastBackwardPlay(int)));
    QTest::newRow("step backward") << int(DISP_BTN_PLAYBACK_STEP_BACKWARD)
                                   << QByteArray(SIGNAL(signalStepBackward(int)));
    QTest::newRow("play/pause") << int(DISP_BTN_PLAYBACK_PLAY_PAUSE) << QByteArray(SIGNAL(signalPlayPause(int, bool)));
    QTest::newRow("step forward") << int(DISP_BTN_PLAYBACK_STEP_FORWARD) << QByteArray(SIGNAL(signalStepForward(int)));
    QTest::newRow("fast forward") << int(DISP_BTN_PLAYBACK_FAST_FORWARD)
                                  << QByteArray(SIGNAL(signalFastForwardPlay(int)));
    QTest::newRow("snapshot") << int(DISP_BTN_BAR_SNAPSHOT) << QByteArray(SIGNAL(signalSnapshot()));
    QTest::newRow("move time") << int(DISP_BTN_BAR_MOVE_TIME)
                               << QByteArray(SIGNAL(signalTimeJumpWidget(int, QDateTime)));
}

void tst_VistaroInstPlay::buttonsRaiseTheirSignals()
{
    QFETCH(int, button);
    QFETCH(QByteArray, signal);
    // Both optional buttons are shown for every row, since they have no valid rectangle until
    // asked for. The rows for the playback buttons don't depend on them.
    m_display->ShowControlBtn(0, DISP_BTN_BAR_SNAPSHOT, true);
    m_display->ShowControlBtn(0, DISP_BTN_BAR_MOVE_TIME, true);
    QSignalSpy spy(m_surface, signal.constData());
    // Watches for a jump in every row: no button may move the playback time by itself. Move Time
    // only raises a request that carries the tile and the time.
    QSignalSpy jumps(m_surface, &CVistaroSurface::signalTimeJump);
    const QRect place = m_surface->ButtonRect(0, DisplayButtonType(button));
    QVERIFY(place.isValid());
    QTest::mouseClick(m_surface, Qt::LeftButton, Qt::NoModifier, place.center());
    QCOMPARE(spy.count(), 1);
    // signalSnapshot() has no arguments, so its row skips this check. The other signals carry the
    // tile index first.
    if (spy.at(0).count() > 0)
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
    // Move Time asks from where the cursor stands.
    if (button == DISP_BTN_BAR_MOVE_TIME)
        QCOMPARE(spy.at(0).at(1).toDateTime(), BarStart.addSecs(1800));
    QCOMPARE(jumps.count(), 0);
}

void tst_VistaroInstPlay::playPauseShowsItsFaceByState()
{
    QImage play = solid(QColor(255, 0, 0)), pause = solid(QColor(0, 0, 255));
    // Red stands for the play face in the normal state and blue for the pause face in the second
    // one, so the colour at the centre shows which state the tile is in.
    m_display->SetButtonImage(DISP_BTN_PLAYBACK_PLAY_PAUSE, VISTARO_BTN_NORMAL, play);
    m_display->SetButtonImage(DISP_BTN_PLAYBACK_PLAY_PAUSE, VISTARO_BTN_SECOND_NORMAL, pause);
    const QRect place = m_surface->ButtonRect(0, DISP_BTN_PLAYBACK_PLAY_PAUSE);
    QSignalSpy spy(m_surface, &CVistaroSurface::signalPlayPause);
    // Playing: the pause face; a click asks for a pause, the next for play.
    QVERIFY(near(grab().pixel(place.center()), QColor(0, 0, 255)));
    QTest::mouseClick(m_surface, Qt::LeftButton, Qt::NoModifier, place.center());
    QVERIFY(near(grab().pixel(place.center()), QColor(255, 0, 0)));
    QTest::mouseClick(m_surface, Qt::LeftButton, Qt::NoModifier, place.center());
    QCOMPARE(spy.count(), 2);
    // The flag carries the state asked for: false for a pause, true for play.
    QCOMPARE(spy.at(0).at(1).toBool(), false);
    QCOMPARE(spy.at(1).at(1).toBool(), true);
    // A step stands on the picture; a speed set by the panel plays again.
    QTest::mouseClick(m_surface, Qt::LeftButton, Qt::NoModifier,
                      m_surface->ButtonRect(0, DISP_BTN_PLAYBACK_STEP_FORWARD).center());
    QVERIFY(near(grab().pixel(place.center()), QColor(255, 0, 0)));
    m_display->SetBackwardSpeed(0, 3);
    QCOMPARE(m_display->GetBackwardSpeed(0), 3);
    QVERIFY(near(grab().pixel(place.center()), QColor(0, 0, 255)));
}

void tst_VistaroInstPlay::barShowsRecordedMinutesAndCursor()
{
    // From 11:30: 50 minutes recorded (to 12:20), 20 not, then recorded on.
    QList<bool> minutes;
    // Index 30 of the map is 12:00, because the map starts half an hour before the bar. Bar minute
    // 19 is index 49 and recorded, minute 21 is index 51 and not, minute 41 is index 71 and
    // recorded again. The 150 entries reach to 14:00, which the moved bar at the end needs.
    for (int i = 0; i < 150; ++i)
        minutes << (i < 50 || i >= 70);
    m_display->SetRecInfo(0, minuteMap(BarStart.addSecs(-1800), minutes));
    m_display->SetCurTimeBar(0, BarStart.addSecs(30 * 60));
    const QRect bar = m_surface->TimeBarRect(0);
    const int bandY = bar.top() + bar.height() / 2;
    const QImage shot = grab();
    struct Case
    {
        int minute;
        QColor colour;
    };
    // The cases lie on both sides of the edges at minutes 20 and 40 but not on them, and none is
    // near minute 30, where the cursor would cover the band.
    for (const Case &c : {Case {5, RecordedMinute}, Case {19, RecordedMinute}, Case {21, TimeBarBack},
                          Case {37, TimeBarBack}, Case {41, RecordedMinute}, Case {55, RecordedMinute}}) {
        // The extra 30 seconds aim at the middle of the minute, so rounding to a pixel can't slip
        // into the neighbouring one.
        const QRgb pixel = shot.pixel(xOf(BarStart.addSecs(c.minute * 60 + 30)), bandY);
        QVERIFY2(near(pixel, c.colour),
                 qPrintable(QStringLiteral("minute %1: %2").arg(c.minute).arg(QColor(pixel).name())));
    }
    // The cursor: a line at 12:30 down to the bar's bottom.
    const int cursorX = xOf(BarStart.addSecs(1800));
    QVERIFY(near(shot.pixel(cursorX, bar.bottom()), Cursor));
    QVERIFY(near(shot.pixel(cursorX, bandY), Cursor));
    QVERIFY(m_surface->TimeBarCursorRect(0).contains(QPoint(cursorX, bandY)));
    // The bar moves on with its start: 13:00 to 14:00 is all recorded.
    m_display->SetStartTimeBarTime(0, BarStart.addSecs(3600));
    // A quarter of the way along the moved bar is 13:15, index 105 of the map.
    QVERIFY(near(grab().pixel(bar.left() + bar.width() / 4, bandY), RecordedMinute));
}

void tst_VistaroInstPlay::shortOrForeignMinuteMapsMarkNothing()
{
    const QRect bar = m_surface->TimeBarRect(0);
    // A quarter of the way along is 12:15, clear of the cursor in the middle.
    const QPoint probe(bar.left() + bar.width() / 4, bar.top() + bar.height() / 2);
    // The first three maps hold no minute at all: one is empty, one is only the eight bytes of the
    // start time, with a huge value in them, and one ends before the start time is complete.
    for (const QByteArray &map : {QByteArray(), QByteArray(8, '\1'), QByteArray("\1\2\3"),
                                  // minutes of another day only
                                  minuteMap(BarStart.addDays(-2), QVector<bool>(60, true).toList()),
                                  // a first minute far in the future
                                  minuteMap(BarStart.addYears(20), QVector<bool>(60, true).toList())}) {
        // The maps follow each other on the same tile, so each must also leave nothing behind for
        // the next.
        m_display->SetRecInfo(0, map);
        QVERIFY2(near(grab().pixel(probe), TimeBarBack), map.toHex().constData());
    }
}

void tst_VistaroInstPlay::cursorDragJumpsOnRelease()
{
    QSignalSpy jumps(m_surface, &CVistaroSurface::signalTimeJump);
    const QRect bar = m_surface->TimeBarRect(0);
    const int y = bar.center().y();
    // The press lands at 12:15 while the cursor stands at 12:30: a press elsewhere on the bar
    // takes hold of it too.
    sendMouse(m_surface, QEvent::MouseButtonPress, QPoint(xOf(BarStart.addSecs(15 * 60)), y), Qt::LeftButton);
    QVERIFY(m_display->IsTimeBarClick(0));
    QVERIFY(!m_display->IsBgClick(0));
    for (int minute = 20; minute <= 45; minute += 5)
        sendMouse(m_surface, QEvent::MouseMove, QPoint(xOf(BarStart.addSecs(minute * 60)), y), Qt::LeftButton);
    // Nothing jumps while the cursor is held, and it follows the pointer.
    QCOMPARE(jumps.count(), 0);
    // Ten seconds allow for a little more than the one pixel that xOf() may cut off.
    QVERIFY(qAbs(m_display->GetCurTimeBar(0).secsTo(BarStart.addSecs(45 * 60))) <= 10);
    sendMouse(m_surface, QEvent::MouseButtonRelease, QPoint(xOf(BarStart.addSecs(45 * 60)), y), Qt::NoButton);
    QCOMPARE(jumps.count(), 1);
    QCOMPARE(jumps.at(0).at(0).toInt(), 0);
    const QDateTime to = jumps.at(0).at(1).toDateTime();
    // One pixel of the bar is about eight seconds.
    QVERIFY2(qAbs(to.secsTo(BarStart.addSecs(45 * 60))) <= 10, qPrintable(to.toString(Qt::ISODate)));
    // The jump goes to a whole second, and the cursor then stands at exactly the time the signal
    // carried.
    QCOMPARE(to.time().msec(), 0);
    QCOMPARE(m_display->GetCurTimeBar(0), to);
    QVERIFY(!m_display->IsTimeBarClick(0));

    // Dragged beyond the bar: the hour's ends.
    sendMouse(m_surface, QEvent::MouseButtonPress, QPoint(bar.left() + 5, y), Qt::LeftButton);
    // The pointer ends 100 pixels past the bar, yet the time stops at its end. That end is exactly
    // 13:00, so the comparison below needs no tolerance.
    sendMouse(m_surface, QEvent::MouseMove, QPoint(bar.right() + 100, y), Qt::LeftButton);
    sendMouse(m_surface, QEvent::MouseButtonRelease, QPoint(bar.right() + 100, y), Qt::NoButton);
    QCOMPARE(jumps.count(), 2);
    QCOMPARE(jumps.at(1).at(1).toDateTime(), BarStart.addSecs(3600));

    // A press on the picture holds the face, not the bar, and jumps nowhere.
    sendMouse(m_surface, QEvent::MouseButtonPress, QPoint(SurfaceSize.width() / 2, SurfaceSize.height() / 2),
              Qt::LeftButton);
    QVERIFY(m_display->IsBgClick(0));
    QVERIFY(!m_display->IsTimeBarClick(0));
    sendMouse(m_surface, QEvent::MouseButtonRelease, QPoint(SurfaceSize.width() / 2, SurfaceSize.height() / 2),
              Qt::NoButton);
    QVERIFY(!m_display->IsBgClick(0));
    QCOMPARE(jumps.count(), 2);

    // Without a bar start there is nothing to jump to.
    m_display->SetStartTimeBarTime(0, QDateTime());
    sendMouse(m_surface, QEvent::MouseButtonPress, QPoint(bar.center().x(), y), Qt::LeftButton);
    sendMouse(m_surface, QEvent::MouseButtonRelease, QPoint(bar.center().x(), y), Qt::NoButton);
    QCOMPARE(jumps.count(), 2);
}

void tst_VistaroInstPlay::switchingOffRaisesNothing()
{
    // Taken while the bar is still shown, because the place is needed after it has gone.
    const QRect bar = m_surface->TimeBarRect(0);
    QList<QSignalSpy *> spies;
    // The close signal is among those watched: switching off through the display must not be
    // reported as if the operator had closed playback.
    for (const char *signal : {SIGNAL(signalTimeJump(int, QDateTime)), SIGNAL(signalCloseInstantPlayback(int)),
                               SIGNAL(signalPlayPause(int, bool)), SIGNAL(signalTimeJumpWidget(int, QDateTime))})
        spies << new QSignalSpy(m_surface, signal);
    m_display->SetEnableInstPlay(0, false);
    QVERIFY(!m_display->IsVisibleTimeBar(0));
    QVERIFY(!m_surface->ButtonRect(0, DISP_BTN_PLAYBACK_PLAY_PAUSE).isValid());
    // The slack is down to 4, so only values from 44 to 52 in all three channels count as the
    // bar's grey, and another dark colour in its place still passes.
    QVERIFY(!near(grab().pixel(bar.center()), TimeBarBack, 4));
    // A press where the bar was is no bar press.
    QTest::mouseClick(m_surface, Qt::LeftButton, Qt::NoModifier, bar.center());
    QVERIFY(!m_display->IsTimeBarClick(0));
    for (QSignalSpy *spy : spies)
        QCOMPARE(spy->count(), 0);
    qDeleteAll(spies);
}

// The tests build widgets, so they need the QApplication this macro creates. The moc file is
// included because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(tst_VistaroInstPlay)
#include "tst_vistaroinstplay.moc"
