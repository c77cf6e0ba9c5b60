#include "LivePanel.h"

#include "HoldingProxy.h"
#include "LiveTabRig.h"
#include "TestRequire.h"
#include "WaitFor.h"

#include "vistaro/Vistaro.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

#include <chrono>
#include <memory>

// A live tile of a camera slow to set up its stream: a proxy in front of the real RTSP server holds
// the server's first answer on each connection 5.5 s, and the camera reads disconnected when its
// stream is started, as every device does after a start or a login until its checks tell otherwise.
// The panel's once-a-second state pass runs on the real clock.
// - The faults: such a tile read "Disconnect" through the whole set-up, until its first picture;
//   and a tile closed and given the camera again while its set-up ran stayed empty for good, the
//   open lost while the set-up gave up. The tile waits for its first picture, for as long as a
//   set-up is allowed, and shows it.
// - Kept: a camera that accepts and never answers says "Disconnect" once past that allowance.
// - The fault: a connected camera whose server answered PLAY and then sent nothing (the proxy
//   dropping every packet among its answers: a hung encoder) had its tile say "Disconnect" while
//   the camera read connected for good, its stream set up again and again, each set-up given the
//   first picture's allowance anew. The camera reads disconnected with its tile.
// - The fault: the wall clock set back during that allowance held the tile waiting until the clock
//   had caught up again (an hour, for an hour's setting), and set on it cut the wait short. The
//   allowance holds on the steady clock, whatever the panel's wall clock does.

using REZEZIVED2::LivePanel;

namespace {

constexpr int kTile = 0;
const QString kMount = QStringLiteral("h264");
constexpr int kHoldMs = 5500;

// The system's clock and timers, its wall time set by the test as an operator or a time service
// sets it.
class SettableClock : public REZEZIVED2::IPanelClock
{
public:
    __timeb64 Now() override
    {
        __timeb64 now = CurrentTimeB64();
        now.time += settingS;
        return now;
    }
    qint64 SteadyMs() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    int StartTimer(QObject *owner, int ms) override { return owner->startTimer(ms, Qt::CoarseTimer); }
    void KillTimer(QObject *owner, int id) override { owner->killTimer(id); }
    int settingS = 0;
};

} // namespace

class tst_LiveSlowSetUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void silentCameraSaysDisconnectOncePastTheSetUp_data();
    void silentCameraSaysDisconnectOncePastTheSetUp();
    void slowCameraWaitsForItsFirstPictureWithoutDisconnect();
    void tileClosedAndDroppedAgainDuringItsSetUpShowsItsPicture();
    void cameraThatPlaysNothingReadsLostWithItsTile();

private:
    // The camera's stream is set up slowly again: waits for a check of the camera through the
    // proxy to tell it connected, so that the checker's next check is a whole interval away, and
    // then marks it disconnected, as a login does.
    bool slowAndDisconnected();
    bool drop();

    std::unique_ptr<HoldingProxy> m_proxy; // outlives the rig's session, which it serves
    SettableClock m_clock; // outlives the panel that reads it
    LiveTabRig m_live;
};

void tst_LiveSlowSetUp::initTestCase()
{
    QString error;
    // Silent at first: the camera is never told connected before the first case.
    const bool started = m_live.startCamera(kMount, &error, [this](quint16 rtsp) {
        m_proxy.reset(new HoldingProxy(rtsp, -1));
        return m_proxy->start();
    });
    QVERIFY2(started, qPrintable(error));
    RURIDURE_REQUIRE(m_live.rig.peerError().isEmpty(), m_live.rig.peerError());
    QVERIFY(m_live.showPanel(&m_clock));
}

void tst_LiveSlowSetUp::cleanupTestCase()
{
    m_live.stop();
}

void tst_LiveSlowSetUp::cleanup()
{
    if (m_live.panel)
        m_live.panel->CloseStream(kTile);
    m_clock.settingS = 0;
}

bool tst_LiveSlowSetUp::slowAndDisconnected()
{
    m_proxy->setHold(kHoldMs);
    m_live.camera->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
    if (!WaitFor([this] { return m_live.camera->GetDeviceStatus() != TREE_CAMERA_DISCONNECTED; }, 60000))
        return false;
    m_live.camera->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
    return true;
}

bool tst_LiveSlowSetUp::drop()
{
    int tile = kTile;
    return m_live.panel->DeviceConnectStream(tile, m_live.camera, true)
        && m_live.panel->GetDeviceID(kTile) == m_live.rig.key();
}

void tst_LiveSlowSetUp::silentCameraSaysDisconnectOncePastTheSetUp_data()
{
    QTest::addColumn<int>("setting"); // seconds the panel's wall clock is set by, just after the drop
    QTest::newRow("clock left alone") << 0;
    QTest::newRow("clock set back an hour") << -3600;
    QTest::newRow("clock set on an hour") << 3600;
}

void tst_LiveSlowSetUp::silentCameraSaysDisconnectOncePastTheSetUp()
{
    QFETCH(int, setting);
    CVistaro *display = m_live.panel->m_pDisplay;
    QCOMPARE(m_live.camera->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
    QElapsedTimer opened;
    opened.start();
    QVERIFY(drop());
    // A pass has judged the tile on the clock as it was, as the panel's timer does each second.
    m_live.panel->slotEventTimer();
    m_clock.settingS = setting;
    QVERIFY2(WaitFor([&] { return display->IsDrawDisconnect(kTile); }, 30000),
             "a camera that never answers never said \"Disconnect\"");
    // The pass runs once a second: a little slack.
    QVERIFY2(opened.elapsed() >= LivePanel::kSetUpMs - 200,
             qPrintable(QStringLiteral("\"Disconnect\" %1 ms after the drop, within the set-up's allowance")
                            .arg(opened.elapsed())));
    QVERIFY(!display->IsVideoOn(kTile));
    QCOMPARE(m_live.camera->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
}

void tst_LiveSlowSetUp::slowCameraWaitsForItsFirstPictureWithoutDisconnect()
{
    QVERIFY2(slowAndDisconnected(), "the camera is never told connected through the proxy");
    CVistaro *display = m_live.panel->m_pDisplay;
    const quint64 before = display->GetPictureCount(kTile);
    QElapsedTimer opened;
    opened.start();
    QVERIFY(drop());
    bool said = false;
    qint64 disconnectedFor = 0; // how long after the drop the camera still read disconnected
    QVERIFY2(WaitFor(
                 [&] {
                     said = said || display->IsDrawDisconnect(kTile);
                     if (m_live.camera->GetDeviceStatus() == TREE_CAMERA_DISCONNECTED)
                         disconnectedFor = opened.elapsed();
                     return display->GetPictureCount(kTile) > before;
                 },
                 30000),
             "no first picture");
    QVERIFY2(
        opened.elapsed() >= kHoldMs - 500,
        qPrintable(
            QStringLiteral("the first picture came %1 ms after the drop: nothing was judged").arg(opened.elapsed())));
    QVERIFY2(
        disconnectedFor >= 2000,
        qPrintable(QStringLiteral("the camera read disconnected only %1 ms: nothing was judged").arg(disconnectedFor)));
    QVERIFY2(!said, "a tile whose stream was setting up said \"Disconnect\"");
}

void tst_LiveSlowSetUp::tileClosedAndDroppedAgainDuringItsSetUpShowsItsPicture()
{
    m_proxy->setHold(kHoldMs);
    m_live.camera->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
    CVistaro *display = m_live.panel->m_pDisplay;
    RtspPeer &rtsp = m_live.rig.rtsp();
    const int mark = rtsp.mark();
    QVERIFY(drop());
    // Both of its streams have reached the server, whose answers the proxy holds: their set-ups
    // are under way.
    QVERIFY2(WaitFor([&] { return rtsp.requestsSince(mark).size() >= 2; }, 10000), "no set-up began");
    m_live.panel->CloseStream(kTile);
    QVERIFY(drop());
    const quint64 before = display->GetPictureCount(kTile);
    // Within two held set-ups and a margin.
    QVERIFY2(WaitFor([&] { return display->GetPictureCount(kTile) > before; }, 30000),
             "a tile closed and given the camera again during its set-up shows no picture");
}

void tst_LiveSlowSetUp::cameraThatPlaysNothingReadsLostWithItsTile()
{
    // Away first, the proxy answering nothing, so that the camera is told connected anew when it
    // is reached: the cases before set its tree state by hand.
    m_proxy->setHold(-1);
    QVERIFY2(WaitFor([this] { return !m_live.rig.session()->IsConnected(); }, 60000),
             "the camera is never told away through the silent proxy");
    m_proxy->setHold(0);
    m_proxy->setMuted(true);
    auto answering = qScopeGuard([this] { m_proxy->setMuted(false); });
    // Reached through the proxy, whose answers pass: connected before it is shown.
    QVERIFY2(WaitFor(
                 [this] {
                     return m_live.rig.session()->IsConnected()
                         && m_live.camera->GetDeviceStatus() == TREE_CAMERA_CONNECTED;
                 },
                 60000),
             "the camera is never told connected through the proxy");
    CVistaro *display = m_live.panel->m_pDisplay;
    const quint64 before = display->GetPictureCount(kTile);
    QElapsedTimer opened;
    opened.start();
    QVERIFY(drop());
    // The first picture's allowance and one of the camera's 5 s checks, on a loaded machine.
    constexpr qint64 kToldMs = LivePanel::kSetUpMs + 5000 + 3000;
    QVERIFY2(WaitFor([&] { return m_live.camera->GetDeviceStatus() == TREE_CAMERA_DISCONNECTED; }, 3 * kToldMs),
             "the camera whose stream plays nothing never read disconnected");
    QVERIFY2(opened.elapsed() < kToldMs,
             qPrintable(QStringLiteral("read disconnected %1 ms after the drop").arg(opened.elapsed())));
    QVERIFY2(WaitFor([&] { return display->IsDrawDisconnect(kTile); }, 10000), "its tile never said \"Disconnect\"");
    QCOMPARE(display->GetPictureCount(kTile), before);
}

QTEST_MAIN(tst_LiveSlowSetUp)
#include "tst_liveslowsetup.moc"
