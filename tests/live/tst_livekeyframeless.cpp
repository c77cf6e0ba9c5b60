#include "LivePanel.h"

#include "LiveTabRig.h"
#include "TestRequire.h"

#include "vistaro/Vistaro.h"

#include <QDeadlineTimer>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

// A live tile whose stream brings frames but never a key frame again: the real RTSP server's
// /h264onekey, whose only key frame is its first, on a panel that is a tab's page. Once the tab has
// been away the stream waits for a key frame that never comes. The panel's once-a-second state
// pass, on a clock moved by hand, lets the frames stand for pictures a few of the longest
// key-frame intervals cameras use, and then the tile says "Disconnect" while the frames go on.

using REZEZIVED2::LivePanel;

namespace {

constexpr int kTile = 0;
const QString kMount = QStringLiteral("h264onekey");

class ManualClock : public REZEZIVED2::IPanelClock
{
public:
    ManualClock() { now = CurrentTimeB64(); }
    __timeb64 Now() override { return now; }
    int StartTimer(QObject *, int) override { return ++lastId; }
    void KillTimer(QObject *, int) override { }
    __timeb64 now;
    int lastId = 9100;
};

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace

class tst_LiveKeyFrameless : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void framesWithoutKeyFrameSayDisconnectAfterTheAllowance();

private:
    quint64 arrived(bool *awaiting = nullptr) const;
    // One pass of the panel's state timer, a second later on its clock, after a frame arrived.
    bool passAfterAFrame();

    ManualClock m_clock; // outlives the panel that reads it
    LiveTabRig m_live;
};

void tst_LiveKeyFrameless::initTestCase()
{
    QString error;
    QVERIFY2(m_live.startCamera(kMount, &error), qPrintable(error));
    RURIDURE_REQUIRE(m_live.rig.peerError().isEmpty(), m_live.rig.peerError());
    QVERIFY(m_live.showPanel(&m_clock));
}

void tst_LiveKeyFrameless::cleanupTestCase()
{
    m_live.stop();
}

quint64 tst_LiveKeyFrameless::arrived(bool *awaiting) const
{
    quint64 frames = 0;
    bool waiting = false;
    m_live.session->GetStreamArrivals(m_live.camera->GetGuid(), &frames, &waiting);
    if (awaiting)
        *awaiting = waiting;
    return frames;
}

bool tst_LiveKeyFrameless::passAfterAFrame()
{
    const quint64 before = arrived();
    if (!waitFor([&] { return arrived() > before; }, 10000))
        return false;
    m_clock.now.time += 1;
    m_live.panel->slotEventTimer();
    return true;
}

void tst_LiveKeyFrameless::framesWithoutKeyFrameSayDisconnectAfterTheAllowance()
{
    int tile = kTile;
    QVERIFY(m_live.panel->DeviceConnectStream(tile, m_live.camera, true));
    QVERIFY2(waitFor([this] { return m_live.panel->m_pDisplay->IsVideoOn(kTile); }, 30000), "no first picture");
    QVERIFY2(waitFor([this] { return m_live.camera->GetDeviceStatus() != TREE_CAMERA_DISCONNECTED; }, 30000),
             "the camera is never reported connected");
    CVistaro *display = m_live.panel->m_pDisplay;
    QVERIFY(passAfterAFrame());
    QVERIFY(!display->IsDrawDisconnect(kTile));

    // Away and back: the stream has lost its place and waits for a key frame.
    m_live.tabs->setCurrentIndex(1);
    QVERIFY(waitFor(
        [this] {
            bool awaiting = false;
            arrived(&awaiting);
            return awaiting;
        },
        10000));
    // A second passes while hidden; no frame is waited for, since a stream nothing shows may stop
    // being received from any of its frames on.
    m_clock.now.time += 1;
    m_live.panel->slotEventTimer();
    m_live.tabs->setCurrentIndex(0);
    const quint64 picturesAtReturn = display->GetPictureCount(kTile);

    // Within the allowance the frames stand for the pictures to come.
    const int allowance = int(LivePanel::kKeyFrameWaitMs / 1000);
    QVERIFY(allowance > LivePanel::kNoPictureMs / 1000);
    for (int second = 1; second < allowance; ++second) {
        QVERIFY2(passAfterAFrame(), "the camera's frames stopped");
        QVERIFY2(!display->IsDrawDisconnect(kTile), qPrintable(QStringLiteral("second %1").arg(second)));
    }
    // Then the tile says what it is: no picture for all that while, however the frames flow.
    QVERIFY2(passAfterAFrame(), "the camera's frames stopped");
    QVERIFY2(display->IsDrawDisconnect(kTile), "a stream without key frames never said \"Disconnect\"");
    QVERIFY(!display->IsStatusSignal(kTile));
    bool awaiting = false;
    const quint64 frames = arrived(&awaiting);
    QVERIFY2(awaiting && display->GetPictureCount(kTile) == picturesAtReturn, "a key frame came");
    QVERIFY2(waitFor([&] { return arrived() > frames; }, 10000), "the frames stopped: nothing was judged");
    QVERIFY(passAfterAFrame());
    QVERIFY(display->IsDrawDisconnect(kTile));
    m_live.panel->CloseStream(kTile);
}

QTEST_MAIN(tst_LiveKeyFrameless)
#include "tst_livekeyframeless.moc"
