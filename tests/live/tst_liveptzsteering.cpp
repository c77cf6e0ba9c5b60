/*
 * Checks the drag arithmetic and the send decisions of CLivePtzSteering alone, without a device,
 * session or window. Move turns an offset from the tile centre into an action and two speeds and
 * tells whether they differ enough from what was last sent. Sent records what went out, and
 * Release picks the matching stop. The caller therefore has to call Sent after each send, since
 * later answers from Move, Release and IsWorthSending are measured against that record.
 */
#include "LivePtzSteering.h"

#include <QTest>

using namespace REZEZIVED2;

// The drag rules of mouse PTZ: speeds from the cursor's distance to the tile centre, the
// direction from its signs, and which actions are sent.
class TestLivePtzSteering : public QObject
{
    Q_OBJECT
private slots:
    void speedFromTheOffset_data();
    void speedFromTheOffset();
    void directionFromTheSigns_data();
    void directionFromTheSigns();
    void aRepeatedMoveIsNotSentAgain();
    void fasterInTheSameDirectionIsSent();
    void deadZoneSendsOneStopAndTheReleaseNoSecond();
    void releaseStopsWhatWasSent_data();
    void releaseStopsWhatWasSent();
    void aStopClearsTheSpeeds();
};

// The rows follow one rule: below 20 pixels the speed is 0, otherwise it is the number of whole
// steps in the distance plus 1, at most 8, where a step is an eighth of the half width. The sign
// of the offset does not matter. The rows sit on both sides of the band edges.
void TestLivePtzSteering::speedFromTheOffset_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("speed");
    // 320 pixels: half 160, step 20; speed 1 cannot occur.
    QTest::newRow("320, 0") << 320 << 0 << 0;
    // The dead zone is a fixed 20 pixels and not a share of the tile. Here it equals one step, so
    // the first speed outside it is already 20 / 20 + 1 = 2.
    QTest::newRow("320, 19") << 320 << 19 << 0;
    QTest::newRow("320, -19") << 320 << -19 << 0;
    QTest::newRow("320, 20") << 320 << 20 << 2;
    QTest::newRow("320, 39") << 320 << 39 << 2;
    QTest::newRow("320, 40") << 320 << 40 << 3;
    QTest::newRow("320, -59") << 320 << -59 << 3;
    QTest::newRow("320, 140") << 320 << 140 << 8;
    QTest::newRow("320, 160") << 320 << 160 << 8;
    // Past the tile's edge: 161 / 20 + 1 would be 9, and the speed stays at 8.
    QTest::newRow("320, 161") << 320 << 161 << 8;
    // 800 pixels: half 400, step 50.
    QTest::newRow("800, 20") << 800 << 20 << 1;
    QTest::newRow("800, 49") << 800 << 49 << 1;
    QTest::newRow("800, 50") << 800 << 50 << 2;
    QTest::newRow("800, 99") << 800 << 99 << 2;
    QTest::newRow("800, 349") << 800 << 349 << 7;
    QTest::newRow("800, 350") << 800 << 350 << 8;
    QTest::newRow("800, -400") << 800 << -400 << 8;
    // A tile too small to have steps.
    QTest::newRow("10, 30") << 10 << 30 << 8;
}

void TestLivePtzSteering::speedFromTheOffset()
{
    QFETCH(int, width);
    QFETCH(int, offset);
    QFETCH(int, speed);
    // Checked twice: SpeedFor takes half the width, while Move gets the whole tile and has to
    // halve it itself.
    QCOMPARE(CLivePtzSteering::SpeedFor(offset, width / 2), speed);
    CLivePtzSteering steering;
    steering.Move(QRectF(0, 0, width, width), offset, 0);
    QCOMPARE(steering.PanSpeed(), speed);
}

// Offsets are in screen coordinates, so a negative dy means up. An axis inside its dead zone drops
// out of the direction: 15, -100 is plain up, and 3, -3 leaves no axis and gives a stop.
void TestLivePtzSteering::directionFromTheSigns_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("action");
    QTest::newRow("up") << 0 << -100 << int(kPtzUp);
    QTest::newRow("up, inside the pan dead zone") << 15 << -100 << int(kPtzUp);
    QTest::newRow("up right") << 100 << -100 << int(kPtzUpRight);
    QTest::newRow("right") << 100 << 5 << int(kPtzRight);
    QTest::newRow("down right") << 100 << 100 << int(kPtzDownRight);
    QTest::newRow("down") << -10 << 100 << int(kPtzDown);
    QTest::newRow("down left") << -100 << 100 << int(kPtzDownLeft);
    QTest::newRow("left") << -100 << 0 << int(kPtzLeft);
    QTest::newRow("up left") << -100 << -100 << int(kPtzUpLeft);
    QTest::newRow("centre") << 3 << -3 << int(kPtzStop);
}

void TestLivePtzSteering::directionFromTheSigns()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, action);
    CLivePtzSteering steering;
    steering.Move(QRectF(0, 0, 400, 300), dx, dy);
    QCOMPARE(steering.CurrentAction(), action);
}

void TestLivePtzSteering::aRepeatedMoveIsNotSentAgain()
{
    CLivePtzSteering steering;
    const QRectF tile(0, 0, 320, 240);
    QVERIFY(steering.Move(tile, 60, 0));
    // Move compares with what was recorded as sent, not with the previous Move. 60 / 20 + 1 and 65
    // / 20 + 1 both give 4, so the next move brings nothing new.
    steering.Sent(steering.CurrentAction());
    // Same speed band, same direction.
    QVERIFY(!steering.Move(tile, 65, 0));
}

void TestLivePtzSteering::fasterInTheSameDirectionIsSent()
{
    CLivePtzSteering steering;
    const QRectF tile(0, 0, 320, 240);
    QVERIFY(steering.Move(tile, 45, 0));
    steering.Sent(steering.CurrentAction());
    QCOMPARE(steering.PanSpeed(), 3);
    // 45 pixels gave 2 + 1 = 3 and 70 give 3 + 1 = 4: a new speed alone is enough to send again,
    // though the action stays the same.
    QVERIFY(steering.Move(tile, 70, 0));
    QCOMPARE(steering.CurrentAction(), int(kPtzRight));
    QCOMPARE(steering.PanSpeed(), 4);
}

void TestLivePtzSteering::deadZoneSendsOneStopAndTheReleaseNoSecond()
{
    CLivePtzSteering steering;
    const QRectF tile(0, 0, 320, 240);
    QVERIFY(steering.Move(tile, 100, 0));
    steering.Sent(steering.CurrentAction());
    // Coming back to the centre counts as a change, because the last action sent was a move to the
    // right.
    QVERIFY(steering.Move(tile, 5, 5));
    QCOMPARE(steering.CurrentAction(), int(kPtzStop));
    QVERIFY(steering.IsWorthSending(kPtzStop));
    steering.Sent(kPtzStop);
    // Still in the dead zone on both axes, with the stop already recorded: nothing to send.
    QVERIFY(!steering.Move(tile, -4, 7));
    QCOMPARE(steering.Release(), int(kPtzStop));
    QVERIFY(!steering.IsWorthSending(kPtzStop));
}

// Zoom, focus and iris each have a stop of their own, shared by both directions. The other rows,
// smart focus and presets included, end with the general stop.
void TestLivePtzSteering::releaseStopsWhatWasSent_data()
{
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("stop");
    QTest::newRow("zoom in") << int(kPtzZoomIn) << int(kPtzZoomStop);
    QTest::newRow("zoom out") << int(kPtzZoomOut) << int(kPtzZoomStop);
    QTest::newRow("focus far") << int(kPtzFocusFar) << int(kPtzFocusStop);
    QTest::newRow("focus near") << int(kPtzFocusNear) << int(kPtzFocusStop);
    QTest::newRow("iris open") << int(kPtzIrisOpen) << int(kPtzIrisStop);
    QTest::newRow("iris close") << int(kPtzIrisClose) << int(kPtzIrisStop);
    QTest::newRow("smart focus") << int(kPtzSmartFocus) << int(kPtzStop);
    QTest::newRow("up left") << int(kPtzUpLeft) << int(kPtzStop);
    QTest::newRow("preset") << int(kPtzGoPreset) << int(kPtzStop);
}

void TestLivePtzSteering::releaseStopsWhatWasSent()
{
    QFETCH(int, sent);
    QFETCH(int, stop);
    CLivePtzSteering steering;
    // No Move comes first: Release goes by the recorded action alone, so it also works for actions
    // that no drag produced.
    steering.Sent(sent);
    QCOMPARE(steering.Release(), stop);
    QCOMPARE(steering.CurrentAction(), stop);
    QVERIFY(steering.IsWorthSending(stop));
}

void TestLivePtzSteering::aStopClearsTheSpeeds()
{
    CLivePtzSteering steering;
    const QRectF tile(0, 0, 320, 240);
    steering.Move(tile, 100, 100);
    steering.Sent(steering.CurrentAction());
    QVERIFY(steering.PanSpeed() > 0);
    // Recording the stop clears the speeds, not Release itself, so a stop can still be sent with
    // the speeds of the drag.
    steering.Sent(steering.Release());
    QCOMPARE(steering.PanSpeed(), 0);
    QCOMPARE(steering.TiltSpeed(), 0);
    // The same move again differs from the cleared last speeds: it is sent.
    QVERIFY(steering.Move(tile, 100, 100));
}

QTEST_APPLESS_MAIN(TestLivePtzSteering)
#include "tst_liveptzsteering.moc"
