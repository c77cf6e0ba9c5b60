// The playback engine on a session without a plug-in: which states its commands lead to and
// which notifications it sends, in which order.
#include "PBManage.h"
#include "XDIManage.h"

#include <QDate>
#include <QDateTime>
#include <QTest>
#include <QTime>

namespace {

// The engine's notifications, in the order sent.
struct CHeard
{
    QList<unsigned> ids;
    // The third argument brings back the address that listen() handed over at registration; this
    // is how a static function finds its own list.
    static void OnMessage(unsigned int id, unsigned long long, unsigned long long user)
    {
        reinterpret_cast<CHeard *>(user)->ids << id;
    }
    // Only what is sent after this call is recorded, so most tests listen once the engine is set
    // up. The listener must outlive the engine's notifications, which is why the tests declare it
    // before the engine.
    void listen(CPBManage &engine)
    {
        engine.RegisterHandlerCore(reinterpret_cast<unsigned long long>(&CHeard::OnMessage),
                                   MESSAGE_HANDLER_TYPE_3PARAM, reinterpret_cast<unsigned long long>(this));
    }
};

// Fixed day in UTC, so that the expected times do not depend on the time zone of the machine.
QDateTime utc(int h, int mi, int s)
{
    return QDateTime(QDate(2016, 5, 2), QTime(h, mi, s), Qt::UTC);
}

} // namespace

class tst_PBManage : public QObject
{
    Q_OBJECT

private slots:
    void newEngineIsStopped();
    void pauseSendsStateThenSpeedAndResumeKeepsSpeedZero();
    void disconnectResetsInOrder();
    void playTimeFilter_data();
    void playTimeFilter();
    void sameMainSessionSendsNothing();
    void sessionMessagesPauseTheEngine();
    void aJumpEndsTheFramesOfThePlaceLeft();
};

void tst_PBManage::newEngineIsStopped()
{
    CPBManage engine;
    QCOMPARE(engine.GetPBState(), 0);
    // A stopped engine refuses both commands and stays at state 0, with no paused flag added.
    QVERIFY(!engine.Pause(false));
    QVERIFY(!engine.Resume());
    QCOMPARE(engine.GetPBState(), 0);
    // Without a session a jump only stores the time.
    engine.TimeJump(2016, 5, 2, 12, 0, 0);
    QCOMPARE(engine.GetPlaybackTime(), utc(12, 0, 0));
}

void tst_PBManage::pauseSendsStateThenSpeedAndResumeKeepsSpeedZero()
{
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, QStringLiteral("{none}"), 0, nullptr, false);
    CHeard heard;
    CPBManage engine;
    engine.SetMainSession(&session);
    engine.SetPBState(CPBManage::kStateForward);
    // Any speed other than 0 will do: it shows that Pause clears it and that Resume does not bring
    // the 3 back.
    engine.m_nSpeed = 3;
    heard.listen(engine);
    engine.Pause(false);
    // Paused is a flag on top of the direction, so Resume can clear it and leave plain forward.
    QCOMPARE(engine.GetPBState(), CPBManage::kStateForward | CPBManage::kPaused);
    QCOMPARE(engine.m_nSpeed.load(), 0);
    QCOMPARE(heard.ids, QList<unsigned>({1, 2}));
    engine.Resume();
    QCOMPARE(engine.GetPBState(), CPBManage::kStateForward);
    QCOMPARE(engine.m_nSpeed.load(), 0);
    // Detached while the engine, the listener and the session all still exist.
    engine.SetMainSession(nullptr);
}

// A frame of the place left that reached the screen after a jump's notice set the play time back
// to it (tst_pbplayback's jump test, now and then under load): the jump ends its generation first.
void tst_PBManage::aJumpEndsTheFramesOfThePlaceLeft()
{
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, QStringLiteral("{none}"), 0, nullptr, false);
    CPBManage engine;
    engine.SetMainSession(&session);
    engine.SetPBState(CPBManage::kStateForward);
    // Each frame carries the generation it was decoded under. The engine takes a frame's time only
    // when that number is still the current one.
    const unsigned int left = engine.PlayGeneration();
    QVERIFY(engine.SetPlaybackTimeOfFrame(utc(12, 25, 1), left));
    QCOMPARE(engine.GetPlaybackTime(), utc(12, 25, 1));
    engine.TimeJump(2016, 5, 2, 12, 20, 30);
    QCOMPARE(engine.GetPlaybackTime(), utc(12, 20, 30));
    QVERIFY(engine.PlayGeneration() != left);
    // A late frame of the old place: refused, and the time stays at 12:20:30 instead of going to
    // 12:25:02.
    QVERIFY(!engine.SetPlaybackTimeOfFrame(utc(12, 25, 2), left));
    QCOMPARE(engine.GetPlaybackTime(), utc(12, 20, 30));
    // The new generation is accepted at once, so the jump shuts out old frames only.
    QVERIFY(engine.SetPlaybackTimeOfFrame(utc(12, 20, 31), engine.PlayGeneration()));
    QCOMPARE(engine.GetPlaybackTime(), utc(12, 20, 31));
    engine.SetMainSession(nullptr);
}

void tst_PBManage::disconnectResetsInOrder()
{
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, QStringLiteral("{none}"), 0, nullptr, false);
    CHeard heard;
    CPBManage engine;
    engine.SetMainSession(&session);
    // Direction, overlap and speed all start away from their reset values, so that each check
    // below sees a real change.
    engine.SetPBState(CPBManage::kStateBackward | CPBManage::kPaused);
    engine.m_nOverlapID = 1;
    engine.m_nSpeed = 2;
    heard.listen(engine);
    engine.Disconnect();
    // The order is part of the contract: the state notice, 1, goes first and the speed notice, 2,
    // last.
    QCOMPARE(heard.ids, QList<unsigned>({1, 4, 3, 8, 2}));
    QCOMPARE(engine.GetPBState(), 0);
    QCOMPARE(engine.m_nOverlapID, -1);
    QVERIFY(!engine.m_bOverlapReset);
    QVERIFY(engine.GetDirection());
    engine.SetMainSession(nullptr);
}

// State 4 is forward and 2 backward. Small steps against the direction of play stay quiet, larger
// ones and steps along it are announced; a paused engine announces even the small step back.
void tst_PBManage::playTimeFilter_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<bool>("announced");
    // The stored time is 14:00:30.
    QTest::newRow("forward, 25 s back: quiet") << 4 << utc(14, 0, 5) << false;
    QTest::newRow("forward, 90 s back: announced") << 4 << utc(13, 59, 0) << true;
    QTest::newRow("forward, ahead: announced") << 4 << utc(14, 0, 31) << true;
    QTest::newRow("backward, 20 s ahead: quiet") << 2 << utc(14, 0, 50) << false;
    QTest::newRow("backward, back: announced") << 2 << utc(14, 0, 10) << true;
    QTest::newRow("paused forward, back: announced") << (4 | CPBManage::kPaused) << utc(14, 0, 5) << true;
    // 14:00:30.400 lies in the stored second, and times are compared by whole seconds.
    QTest::newRow("same second: nothing") << 4 << utc(14, 0, 30).addMSecs(400) << false;
}

void tst_PBManage::playTimeFilter()
{
    QFETCH(int, state);
    QFETCH(QDateTime, time);
    QFETCH(bool, announced);
    CHeard heard;
    CPBManage engine;
    // Stored before the listener is registered, so that only the second call can put a notice in
    // the list.
    engine.SetPlaybackTimeCore(utc(14, 0, 30), false);
    engine.SetPBState(state);
    heard.listen(engine);
    engine.SetPlaybackTimeCore(time, true);
    QCOMPARE(heard.ids.contains(0), announced);
    // Quiet does not mean ignored: 14:00:05 is not announced but is stored all the same. The row
    // within the same second is left out, as it makes no claim about the milliseconds kept.
    if (time.toSecsSinceEpoch() != utc(14, 0, 30).toSecsSinceEpoch())
        QCOMPARE(engine.GetPlaybackTime(), time);
}

void tst_PBManage::sameMainSessionSendsNothing()
{
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, QStringLiteral("{none}"), 0, nullptr, false);
    CHeard heard;
    CPBManage engine;
    heard.listen(engine);
    engine.SetMainSession(&session);
    engine.SetMainSession(&session);
    // Compared before the session is detached, so the single 10 stands for both calls above: the
    // first sends it, the second nothing.
    QCOMPARE(heard.ids, QList<unsigned>({10}));
    engine.SetMainSession(nullptr);
}

void tst_PBManage::sessionMessagesPauseTheEngine()
{
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, QStringLiteral("{none}"), 0, nullptr, false);
    CPBManage engine;
    engine.SetMainSession(&session);
    // Connection up leaves a stopped engine paused forward; the playback's end pauses it.
    session.NotifyMessage(0, reinterpret_cast<unsigned long long>(&session), 0, true);
    QTRY_COMPARE(engine.GetPBState(), CPBManage::kStateForward | CPBManage::kPaused);
    // Set running again, and backward this time, so that message 1 is seen to add the pause and
    // keep the direction.
    engine.SetPBState(CPBManage::kStateBackward);
    session.NotifyMessage(1, reinterpret_cast<unsigned long long>(&session), 0, true);
    QTRY_COMPARE(engine.GetPBState(), CPBManage::kStateBackward | CPBManage::kPaused);
    engine.SetMainSession(nullptr);
}

QTEST_GUILESS_MAIN(tst_PBManage)
#include "tst_pbmanage.moc"
