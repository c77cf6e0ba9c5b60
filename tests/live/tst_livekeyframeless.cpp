#include "LivePanel.h"

#include "LiveTabRig.h"
#include "TestRequire.h"

#include "vistaro/Vistaro.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>

// A live tile whose stream brings frames but never a key frame again: the real RTSP server's
// /h264onekey, whose only key frame is its first, on a panel that is a tab's page. Once the tab has
// been away the stream waits for a key frame that never comes. The panel's once-a-second state
// pass, on a clock moved by hand, lets the frames stand for pictures a few of the longest
// key-frame intervals cameras use, and then the tile says "Disconnect" while the frames go on.
// The same once its key frames came hours apart, on the stream's own clock moved by hand: across an
// outage, or a few minutes at most however far apart they came while the frames flowed.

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

// The clock of the camera's stream, on which hours pass in no time.
std::atomic<qint64> g_streamMs {1000000};
qint64 StreamClock()
{
    return g_streamMs.load();
}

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
    void keyFramesHoursApartLeaveTheAllowanceShort_data();
    void keyFramesHoursApartLeaveTheAllowanceShort();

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

void tst_LiveKeyFrameless::keyFramesHoursApartLeaveTheAllowanceShort_data()
{
    // How long passes on the stream's clock while its frames flow after its first key frame, and
    // then while the camera is away; its next session starts with the second key frame.
    QTest::addColumn<qint64>("flowingMs");
    QTest::addColumn<qint64>("awayMs");
    QTest::addColumn<qint64>("allowanceMs");
    QTest::newRow("three hours away") << qint64(0) << qint64(3 * 3600 * 1000) << LivePanel::kKeyFrameWaitMs;
    QTest::newRow("twenty minutes of frames") << qint64(20 * 60 * 1000) << qint64(0) << LivePanel::kKeyFrameWaitCapMs;
}

void tst_LiveKeyFrameless::keyFramesHoursApartLeaveTheAllowanceShort()
{
    QFETCH(qint64, flowingMs);
    QFETCH(qint64, awayMs);
    QFETCH(qint64, allowanceMs);
    m_live.session->SetLiveStreamClock(&StreamClock);
    // Closed however the row ends: the next one needs a session of its own, led by a key frame.
    const auto close = qScopeGuard([this] {
        m_live.panel->CloseStream(kTile);
        m_live.session->SetLiveStreamClock(nullptr);
    });
    CVistaro *display = m_live.panel->m_pDisplay;
    const quint64 picturesBefore = display->GetPictureCount(kTile);
    int tile = kTile;
    QVERIFY(m_live.panel->DeviceConnectStream(tile, m_live.camera, true));
    QVERIFY2(waitFor([&] { return display->GetPictureCount(kTile) > picturesBefore; }, 30000), "no first picture");
    QVERIFY2(waitFor([this] { return m_live.camera->GetDeviceStatus() != TREE_CAMERA_DISCONNECTED; }, 30000),
             "the camera is never reported connected");

    // Its first key frame and a few others, then as long as asked with less than an outage
    // between two frames (they grow too old to be shown meanwhile).
    const quint64 first = arrived();
    QVERIFY2(waitFor([&] { return arrived() > first + 10; }, 10000), "the camera's frames stopped");
    constexpr qint64 kStepMs = 5000;
    for (qint64 flowed = 0; flowed < flowingMs; flowed += kStepMs) {
        const quint64 before = arrived();
        QVERIFY2(waitFor([&] { return arrived() > before; }, 10000), "the camera's frames stopped");
        g_streamMs += kStepMs;
    }
    // The camera drops its sessions and is away; its next session starts with a key frame.
    RtspPeer &rtsp = m_live.rig.rtsp();
    QVERIFY(rtsp.suspend());
    g_streamMs += awayMs;
    const int back = rtsp.mark();
    QVERIFY(rtsp.resume());
    QVERIFY2(rtsp.waitForLine(back, QStringLiteral("REQUEST PLAY"), kMount, 60000), "the camera never came back");
    const quint64 picturesBack = display->GetPictureCount(kTile);
    QVERIFY2(waitFor([&] { return display->GetPictureCount(kTile) > picturesBack; }, 30000),
             "no picture of the camera's new session");
    quint64 frames = 0;
    bool awaiting = false;
    qint64 interval = 0;
    QVERIFY(m_live.session->GetStreamArrivals(m_live.camera->GetGuid(), &frames, &awaiting, &interval));
    QVERIFY2(interval >= flowingMs,
             qPrintable(QStringLiteral("a key-frame interval of %1 ms: nothing was judged").arg(interval)));

    // Away and back: the stream waits for a key frame that never comes.
    m_live.tabs->setCurrentIndex(1);
    QVERIFY(waitFor(
        [this] {
            bool waiting = false;
            arrived(&waiting);
            return waiting;
        },
        10000));
    m_clock.now.time += 1;
    m_live.panel->slotEventTimer();
    m_live.tabs->setCurrentIndex(0);
    const int allowance = int(allowanceMs / 1000);
    for (int second = 1; second < allowance; ++second) {
        QVERIFY2(passAfterAFrame(), "the camera's frames stopped");
        QVERIFY2(!display->IsDrawDisconnect(kTile), qPrintable(QStringLiteral("second %1").arg(second)));
    }
    QVERIFY2(passAfterAFrame(), "the camera's frames stopped");
    QVERIFY2(display->IsDrawDisconnect(kTile),
             qPrintable(QStringLiteral("no \"Disconnect\" after %1 s without a key frame").arg(allowance)));
}

QTEST_MAIN(tst_LiveKeyFrameless)
#include "tst_livekeyframeless.moc"
