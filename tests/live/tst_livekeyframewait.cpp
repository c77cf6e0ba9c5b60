#include "LivePanel.h"

#include "LiveTabRig.h"
#include "TestRequire.h"

#include "vistaro/Vistaro.h"

#include <QDeadlineTimer>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

// A live tile of a camera whose key frames are 15 s apart (the real RTSP server's /h264gop15), on
// a panel that is a tab's page, judged by the panel's once-a-second state pass on a clock moved by
// hand: after its tab comes back to the front, a layout switch or a page turn shows it again, its
// stream waits up to a whole key-frame interval for a picture while its frames arrive; the tile
// shows it waits, as a stream that has not brought its first picture, and says nothing of a lost
// stream meanwhile; once the server stops sending, the tile says "Disconnect" within the panel's
// 10 s wait.
// - The fault: a tile shown again by a layout switch or a page turn kept its last picture, frozen
//   while the stream waited, as if it played (11-14 s behind the camera's clock).

using REZEZIVED2::LivePanel;
using Away = LiveTabRig::Away;

namespace {

constexpr int kTile = LiveTabRig::kAwayTile;
const QString kMount = QStringLiteral("h264gop15");

class ManualClock : public REZEZIVED2::IPanelClock
{
public:
    ManualClock() { now = CurrentTimeB64(); }
    __timeb64 Now() override { return now; }
    int StartTimer(QObject *, int) override { return ++lastId; }
    void KillTimer(QObject *, int) override { }
    __timeb64 now;
    int lastId = 9000;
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

class tst_LiveKeyFrameWait : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void tileShownAgainShowsItWaitsUntilTheNextKeyFrame_data();
    void tileShownAgainShowsItWaitsUntilTheNextKeyFrame();
    void flowingStreamWaitsForItsKeyFrameWithoutDisconnect();

private:
    quint64 arrived() const;
    bool awaitingKeyFrame() const;
    // One pass of the panel's state timer, a second later on its clock.
    void pass();

    ManualClock m_clock; // outlives the panel that reads it
    LiveTabRig m_live;
};

void tst_LiveKeyFrameWait::initTestCase()
{
    QString error;
    QVERIFY2(m_live.startCamera(kMount, &error), qPrintable(error));
    RURIDURE_REQUIRE(m_live.rig.peerError().isEmpty(), m_live.rig.peerError());
    QVERIFY(m_live.showPanel(&m_clock));
}

void tst_LiveKeyFrameWait::cleanupTestCase()
{
    m_live.stop();
}

void tst_LiveKeyFrameWait::cleanup()
{
    if (!m_live.panel)
        return;
    m_live.panel->CloseStream(kTile);
    m_live.tabs->setCurrentIndex(0);
    m_live.layOut(Away::Tab);
}

quint64 tst_LiveKeyFrameWait::arrived() const
{
    quint64 frames = 0;
    bool awaiting = false;
    m_live.session->GetStreamArrivals(m_live.camera->GetGuid(), &frames, &awaiting);
    return frames;
}

bool tst_LiveKeyFrameWait::awaitingKeyFrame() const
{
    quint64 frames = 0;
    bool awaiting = false;
    return m_live.session->GetStreamArrivals(m_live.camera->GetGuid(), &frames, &awaiting) && awaiting;
}

void tst_LiveKeyFrameWait::pass()
{
    m_clock.now.time += 1;
    m_live.panel->slotEventTimer();
}

void tst_LiveKeyFrameWait::tileShownAgainShowsItWaitsUntilTheNextKeyFrame_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("tab left and picked again") << Away::Tab;
    QTest::newRow("layout of 16 switched to 4 and back") << Away::Layout;
    QTest::newRow("page of 4 turned away and back") << Away::Page;
}

// The operator's tab comes back to the front, or a layout or a page shows the tile again: the
// stream dropped its frames meanwhile and waits for its next key frame, up to 15 s. From the return
// on the tile shows no picture, as before a stream's first one, with the state and signal mark such
// a tile has; the first new picture ends it.
void tst_LiveKeyFrameWait::tileShownAgainShowsItWaitsUntilTheNextKeyFrame()
{
    QFETCH(Away, away);
    m_live.layOut(away);
    int tile = kTile;
    QVERIFY(m_live.panel->m_pDisplay->IsShowChannel(kTile));
    QVERIFY(m_live.panel->DeviceConnectStream(tile, m_live.camera, true));
    QVERIFY2(waitFor([this] { return m_live.panel->m_pDisplay->IsVideoOn(kTile); }, 30000), "no first picture");
    QVERIFY2(waitFor([this] { return m_live.camera->GetDeviceStatus() != TREE_CAMERA_DISCONNECTED; }, 30000),
             "the camera is never reported connected");
    CVistaro *display = m_live.panel->m_pDisplay;
    // A start's state: what the tile says before its first picture, once the device is checked.
    const bool startSignal = m_live.camera->isStatusSignal();
    pass();
    QVERIFY(!display->IsDrawDisconnect(kTile));

    // The next key frame may come between the stream's wait and the return (once in 15 s): then
    // the tile goes away and back once more.
    quint64 picturesAtReturn = 0;
    bool waitedAtReturn = false;
    for (int attempt = 0; attempt < 3 && !waitedAtReturn; ++attempt) {
        m_live.leave(away);
        QVERIFY(!display->IsShowChannel(kTile) || !m_live.panel->IsOnScreen());
        QVERIFY2(waitFor([this] { return awaitingKeyFrame(); }, 10000), "the hidden tile's stream never waited");
        pass();
        m_live.comeBack(away);
        QVERIFY(display->IsShowChannel(kTile) && m_live.panel->IsOnScreen());
        // No event has run since the return: less than a frame time. Read in this order, a
        // stream still waiting proves that no new picture was drawn before the tile was read.
        const bool shownVideo = display->IsVideoOn(kTile);
        picturesAtReturn = display->GetPictureCount(kTile);
        waitedAtReturn = awaitingKeyFrame();
        if (waitedAtReturn)
            QVERIFY2(!shownVideo, "the returned tile shows its last picture as if it played");
    }
    QVERIFY2(waitedAtReturn, "each return came with a key frame: nothing was judged");
    QImage image;
    QString name;
    QVERIFY2(!display->GetImage(kTile, image, name), "the last picture is still the tile's");

    // While the stream waits, each pass leaves the tile as a start has it.
    for (int i = 0; i < 3 && awaitingKeyFrame(); ++i) {
        const quint64 before = arrived();
        QVERIFY2(waitFor([&] { return arrived() > before; }, 10000), "the camera's frames stopped");
        pass();
        const bool shownVideo = display->IsVideoOn(kTile);
        if (display->GetPictureCount(kTile) != picturesAtReturn)
            break; // the key frame came
        QVERIFY(!shownVideo);
        QVERIFY(!display->IsDrawDisconnect(kTile));
        QCOMPARE(display->IsStatusSignal(kTile), startSignal);
    }

    // The next key frame, at most 15 s on: its picture ends the wait.
    QVERIFY2(waitFor([&] { return display->IsVideoOn(kTile); }, 30000), "no picture after the return");
    QVERIFY(display->GetPictureCount(kTile) > picturesAtReturn);
    QVERIFY(!awaitingKeyFrame());
    pass();
    QVERIFY(!display->IsDrawDisconnect(kTile));
    QCOMPARE(display->IsStatusSignal(kTile), startSignal);
    m_live.panel->CloseStream(kTile);
    QVERIFY(waitFor([this] { return m_live.session->GetStreamDisplayCount(m_live.camera->GetGuid()) == 0; }, 5000));
}

void tst_LiveKeyFrameWait::flowingStreamWaitsForItsKeyFrameWithoutDisconnect()
{
    int tile = kTile;
    QVERIFY(m_live.panel->DeviceConnectStream(tile, m_live.camera, true));
    // The server's pipeline starts with a key frame: the first picture comes at once, the next
    // key frame 15 s later.
    QVERIFY2(waitFor([this] { return m_live.panel->m_pDisplay->IsVideoOn(kTile); }, 30000), "no first picture");
    // The camera's checks report it connected: only the stream's own state is judged below.
    QVERIFY2(waitFor([this] { return m_live.camera->GetDeviceStatus() != TREE_CAMERA_DISCONNECTED; }, 30000),
             "the camera is never reported connected");
    pass();
    QVERIFY(!m_live.panel->m_pDisplay->IsDrawDisconnect(kTile));

    // The tab is left and shown again: the stream drops what it gets meanwhile and then waits
    // for the next key frame.
    m_live.panel->hide();
    QVERIFY(waitFor(
        [this] {
            quint64 frames = 0;
            bool awaiting = false;
            return m_live.session->GetStreamArrivals(m_live.camera->GetGuid(), &frames, &awaiting) && awaiting;
        },
        10000));
    pass();
    m_live.panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_live.panel));
    QVERIFY(waitFor([this] { return m_live.session->GetStreamDisplayCount(m_live.camera->GetGuid()) == 1; }, 5000));
    const quint64 picturesAtShow = m_live.panel->m_pDisplay->GetPictureCount(kTile);
    // Twelve passes, one a second on the panel's clock, each after frames arrived: more than the
    // panel's wait, in far less real time than the key-frame interval.
    for (int i = 0; i < 12; ++i) {
        const quint64 before = arrived();
        QVERIFY2(waitFor([&] { return arrived() > before; }, 10000), "the camera's frames stopped");
        pass();
        QVERIFY2(!m_live.panel->m_pDisplay->IsDrawDisconnect(kTile), qPrintable(QStringLiteral("pass %1").arg(i)));
    }
    quint64 frames = 0;
    bool awaiting = false;
    QVERIFY(m_live.session->GetStreamArrivals(m_live.camera->GetGuid(), &frames, &awaiting));
    // The case shown: no picture since the show, the stream still waiting for its key frame.
    QVERIFY2(awaiting && m_live.panel->m_pDisplay->GetPictureCount(kTile) == picturesAtShow,
             "the next key frame came before the passes ended: nothing was judged");

    // The server stops sending, the connection stays: within the panel's wait the tile says so.
    QVERIFY(m_live.rig.rtsp().stall(QLatin1Char('/') + kMount));
    quint64 last = arrived();
    QVERIFY(waitFor(
        [&] {
            QTest::qWait(300);
            const quint64 now = arrived();
            const bool still = now == last;
            last = now;
            return still;
        },
        10000));
    pass(); // the frames that came before the stop
    bool said = false;
    for (int i = 0; i < 11 && !said; ++i) {
        pass();
        said = m_live.panel->m_pDisplay->IsDrawDisconnect(kTile);
    }
    QVERIFY2(said, "a stopped stream never said \"Disconnect\"");
    m_live.panel->CloseStream(kTile);
}

QTEST_MAIN(tst_LiveKeyFrameWait)
#include "tst_livekeyframewait.moc"
