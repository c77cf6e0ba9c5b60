/*
 * Sets up one view inside a top-level window, gives its bar a start time and a cursor 55 minutes
 * along, then drags that cursor back with real pointer input. The jump signal, the display's
 * current bar time and the rectangle where the cursor is drawn must then agree. Screen positions
 * are taken only after the window is exposed, since the drag works in global coordinates.
 */
#include "TestRequire.h"
#include "XDrag.h"

#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The instant-playback face's time bar in a real window of an X server: the operator's mouse
// (xdotool) drags the cursor along the bar, and the release jumps to the time under it.

namespace {

constexpr int Layout1x1 = 10000;
const QDateTime BarStart(QDate(2016, 5, 2), QTime(11, 29), Qt::UTC);

} // namespace

class tst_VistaroTimeBarX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cursorDraggedByTheMouseJumps();
};

void tst_VistaroTimeBarX::initTestCase()
{
    // On another Qt platform the window would be no X client and xdotool could not reach it. A
    // failure here keeps the test function from running.
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    RURIDURE_REQUIRE_TOOLS("xdotool");
}

void tst_VistaroTimeBarX::cursorDraggedByTheMouseJumps()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("time bar"));
    window.setGeometry(40, 40, 480, 360);
    CVistaro *display = CVistaro::CreateVistaro();
    QVERIFY(display->Create(64, QRect(0, 0, 480, 360), false, &window));
    auto *surface = qobject_cast<CVistaroSurface *>(display->GetSurface());
    QVERIFY(surface);
    display->SetViewLayout(Layout1x1);
    display->EnableControl(0, true);
    display->SetEnableInstPlay(0, true);
    display->SetStartTimeBarTime(0, BarStart);
    display->SetCurTimeBar(0, BarStart.addSecs(55 * 60));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Attached after the setup calls, so nothing they emit can count as a jump.
    QSignalSpy jumps(surface, &CVistaroSurface::signalTimeJump);

    const QRect bar = surface->TimeBarRect(0);
    const QRect cursor = surface->TimeBarCursorRect(0);
    QVERIFY(bar.isValid() && cursor.isValid());
    const int y = bar.center().y();
    const QPoint from = surface->mapToGlobal(QPoint(cursor.center().x(), y));
    const int toX = bar.left() + (bar.width() - 1) / 4; // a quarter into the hour: 11:44
    const QPoint to = surface->mapToGlobal(QPoint(toX, y));
    bool heldWhileDragging = false;
    QTimer probe;
    // The flag latches: one 20 ms tick that finds the cursor held is enough, and ticks after the
    // release cannot clear it.
    connect(&probe, &QTimer::timeout, [&] { heldWhileDragging = heldWhileDragging || display->IsTimeBarClick(0); });
    probe.start(20);
    QVERIFY2(XDrag::drag(from, to), "xdotool failed");
    QTRY_COMPARE_WITH_TIMEOUT(jumps.count(), 1, 10000);
    probe.stop();
    QVERIFY(heldWhileDragging);
    QVERIFY(!display->IsTimeBarClick(0));
    QCOMPARE(jumps.at(0).at(0).toInt(), 0);
    const QDateTime time = jumps.at(0).at(1).toDateTime();
    // The slack absorbs pixel rounding: an hour spread over 480 pixels, for example, is 7.5
    // seconds per pixel.
    QVERIFY2(qAbs(time.secsTo(BarStart.addSecs(15 * 60))) <= 10, qPrintable(time.toString(Qt::ISODate)));
    QCOMPARE(display->GetCurTimeBar(0), time);
    // The cursor is drawn where the jump went.
    QVERIFY(surface->TimeBarCursorRect(0).contains(QPoint(toX, y)));
    CVistaro::DestroyVistaro(display);
}

QTEST_MAIN(tst_VistaroTimeBarX)
#include "tst_vistarotimebarx.moc"
