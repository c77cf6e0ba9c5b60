#include "LivePanel.h"

#include "LiveTabRig.h"
#include "TestRequire.h"

#include "vistaro/Vistaro.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

// A live tile of a slow camera, one frame a second with its key frames 72 s apart (the real RTSP
// server's /h264gop72), on a panel that is a tab's page, judged by the panel's own once-a-second
// state pass on the real clock. Once the stream has shown its key-frame interval, its tab goes away
// and comes back: the stream then waits longer than a minute for its next key frame while its
// frames arrive, and the tile never says "Disconnect"; the key frame's picture ends the wait.

using REZEZIVED2::LivePanel;

namespace {

constexpr int kTile = 0;
const QString kMount = QStringLiteral("h264gop72");
constexpr int kKeyFrameIntervalMs = 72000; // the mount's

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

class tst_LiveKeyFrameFar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void returnedTabWaitsForAKeyFrameMoreThanAMinuteAwayWithoutDisconnect();

private:
    bool arrivals(bool *awaiting, qint64 *interval) const;

    LiveTabRig m_live;
};

void tst_LiveKeyFrameFar::initTestCase()
{
    QString error;
    QVERIFY2(m_live.startCamera(kMount, &error), qPrintable(error));
    RURIDURE_REQUIRE(m_live.rig.peerError().isEmpty(), m_live.rig.peerError());
    QVERIFY(m_live.showPanel(nullptr));
}

void tst_LiveKeyFrameFar::cleanupTestCase()
{
    m_live.stop();
}

bool tst_LiveKeyFrameFar::arrivals(bool *awaiting, qint64 *interval) const
{
    quint64 frames = 0;
    return m_live.session->GetStreamArrivals(m_live.camera->GetGuid(), &frames, awaiting, interval);
}

void tst_LiveKeyFrameFar::returnedTabWaitsForAKeyFrameMoreThanAMinuteAwayWithoutDisconnect()
{
    int tile = kTile;
    QVERIFY(m_live.panel->DeviceConnectStream(tile, m_live.camera, true));
    CVistaro *display = m_live.panel->m_pDisplay;
    bool said = false;
    const auto watch = [&](const std::function<bool()> &condition, int ms) {
        return waitFor(
            [&] {
                said = said || display->IsDrawDisconnect(kTile);
                return condition();
            },
            ms);
    };
    // The server's pipeline starts with a key frame: the first picture comes at once. Until the
    // camera's checks report it connected the tile may say "Disconnect"; from then on it must not.
    QVERIFY2(waitFor([&] { return display->IsVideoOn(kTile); }, 30000), "no first picture");
    QVERIFY2(waitFor([this] { return m_live.camera->GetDeviceStatus() != TREE_CAMERA_DISCONNECTED; }, 30000),
             "the camera is never reported connected");
    QVERIFY(waitFor([&] { return !display->IsDrawDisconnect(kTile); }, 10000));

    // The second key frame shows the stream's interval.
    bool awaiting = false;
    qint64 interval = 0;
    QVERIFY2(watch([&] { return arrivals(&awaiting, &interval) && interval > 0; }, 2 * kKeyFrameIntervalMs),
             "no second key frame");
    QVERIFY2(interval > kKeyFrameIntervalMs - 5000 && interval < kKeyFrameIntervalMs + 5000,
             qPrintable(QStringLiteral("a key-frame interval of %1 ms").arg(interval)));

    // Away and back at once: the stream waits for its next key frame nearly a whole interval.
    m_live.tabs->setCurrentIndex(1);
    QVERIFY2(watch([&] { return arrivals(&awaiting, &interval) && awaiting; }, 10000),
             "the hidden tab's stream never waited");
    m_live.tabs->setCurrentIndex(0);
    QElapsedTimer waited;
    waited.start();
    const quint64 picturesAtReturn = display->GetPictureCount(kTile);
    QVERIFY2(watch([&] { return display->GetPictureCount(kTile) > picturesAtReturn; }, 2 * kKeyFrameIntervalMs),
             "no picture after the return");
    QVERIFY2(
        waited.elapsed() > LivePanel::kKeyFrameWaitMs,
        qPrintable(
            QStringLiteral("the key frame came %1 ms after the return: nothing was judged").arg(waited.elapsed())));
    QVERIFY2(!said, "a stream waiting for its key frame said \"Disconnect\"");
    m_live.panel->CloseStream(kTile);
}

QTEST_MAIN(tst_LiveKeyFrameFar)
#include "tst_livekeyframefar.moc"
