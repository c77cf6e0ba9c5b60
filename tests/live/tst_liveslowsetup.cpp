#include "LivePanel.h"

#include "HoldingProxy.h"
#include "LiveTabRig.h"
#include "TestRequire.h"
#include "WaitFor.h"

#include "vistaro/Vistaro.h"

#include <QElapsedTimer>
#include <QTest>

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

using REZEZIVED2::LivePanel;

namespace {

constexpr int kTile = 0;
const QString kMount = QStringLiteral("h264");
constexpr int kHoldMs = 5500;

} // namespace

class tst_LiveSlowSetUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void silentCameraSaysDisconnectOncePastTheSetUp();
    void slowCameraWaitsForItsFirstPictureWithoutDisconnect();
    void tileClosedAndDroppedAgainDuringItsSetUpShowsItsPicture();

private:
    // The camera's stream is set up slowly again: waits for a check of the camera through the
    // proxy to tell it connected, so that the checker's next check is a whole interval away, and
    // then marks it disconnected, as a login does.
    bool slowAndDisconnected();
    bool drop();

    std::unique_ptr<HoldingProxy> m_proxy; // outlives the rig's session, which it serves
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
    QVERIFY(m_live.showPanel(nullptr));
}

void tst_LiveSlowSetUp::cleanupTestCase()
{
    m_live.stop();
}

void tst_LiveSlowSetUp::cleanup()
{
    if (m_live.panel)
        m_live.panel->CloseStream(kTile);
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

void tst_LiveSlowSetUp::silentCameraSaysDisconnectOncePastTheSetUp()
{
    CVistaro *display = m_live.panel->m_pDisplay;
    QCOMPARE(m_live.camera->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
    QElapsedTimer opened;
    opened.start();
    QVERIFY(drop());
    QVERIFY2(WaitFor([&] { return display->IsDrawDisconnect(kTile); }, 30000),
             "a camera that never answers never said \"Disconnect\"");
    // The panel's clock is the wall clock, the timer here a steady one: a little slack.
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

QTEST_MAIN(tst_LiveSlowSetUp)
#include "tst_liveslowsetup.moc"
