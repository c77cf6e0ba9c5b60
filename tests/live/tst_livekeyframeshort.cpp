#include "LivePanel.h"

#include "LiveTabRig.h"
#include "TestRequire.h"
#include "WaitFor.h"

#include "vistaro/Vistaro.h"

#include <QTest>

// A live tile of a camera whose key frames are a second apart (the real RTSP server's /h264noaud,
// 25 fps with a key frame every 25 frames), on a panel that is a tab's page, on the real clock.
// Taken off screen and shown again (its tab left and picked again, a layout switch, a page turn)
// its stream waits for its next key frame, at most a second.
// - The fault: every tab return cleared such a tile to the background for that moment, a flash on
//   each return. Once the stream has shown so short an interval, its tile keeps its last picture
//   through the wait, however it came back.

using REZEZIVED2::LivePanel;
using Away = LiveTabRig::Away;

namespace {

constexpr int kTile = LiveTabRig::kAwayTile;
const QString kMount = QStringLiteral("h264noaud");

} // namespace

class tst_LiveKeyFrameShort : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void tileShownAgainKeepsItsPictureThroughAShortWait_data();
    void tileShownAgainKeepsItsPictureThroughAShortWait();

private:
    // Whether the tile's stream waits for a key frame; `intervalMs` takes its last key-frame interval.
    bool awaitingKeyFrame(qint64 *intervalMs = nullptr) const;

    LiveTabRig m_live;
};

void tst_LiveKeyFrameShort::initTestCase()
{
    QString error;
    QVERIFY2(m_live.startCamera(kMount, &error), qPrintable(error));
    RURIDURE_REQUIRE(m_live.rig.peerError().isEmpty(), m_live.rig.peerError());
    QVERIFY(m_live.showPanel(nullptr));
}

void tst_LiveKeyFrameShort::cleanupTestCase()
{
    m_live.stop();
}

void tst_LiveKeyFrameShort::cleanup()
{
    if (!m_live.panel)
        return;
    m_live.panel->CloseStream(kTile);
    m_live.tabs->setCurrentIndex(0);
    m_live.layOut(Away::Tab);
}

bool tst_LiveKeyFrameShort::awaitingKeyFrame(qint64 *intervalMs) const
{
    quint64 frames = 0;
    bool awaiting = false;
    qint64 interval = 0;
    const bool known = m_live.session->GetStreamArrivals(m_live.camera->GetGuid(), &frames, &awaiting, &interval);
    if (intervalMs)
        *intervalMs = interval;
    return known && awaiting;
}

void tst_LiveKeyFrameShort::tileShownAgainKeepsItsPictureThroughAShortWait_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("tab left and picked again") << Away::Tab;
    QTest::newRow("layout of 16 switched to 4 and back") << Away::Layout;
    QTest::newRow("page of 4 turned away and back") << Away::Page;
}

void tst_LiveKeyFrameShort::tileShownAgainKeepsItsPictureThroughAShortWait()
{
    QFETCH(Away, away);
    m_live.layOut(away);
    CVistaro *display = m_live.panel->m_pDisplay;
    int tile = kTile;
    QVERIFY(display->IsShowChannel(kTile));
    QVERIFY(m_live.panel->DeviceConnectStream(tile, m_live.camera, true));
    QVERIFY2(WaitFor([&] { return display->IsVideoOn(kTile); }, 30000), "no first picture");
    // Two key frames have come: the stream knows how far apart they are.
    const auto shortInterval
        = [](qint64 interval) { return interval > 0 && interval <= LivePanel::kUnseenKeyFrameWaitMs; };
    qint64 interval = 0;
    QVERIFY2(WaitFor(
                 [&] {
                     awaitingKeyFrame(&interval);
                     return shortInterval(interval);
                 },
                 30000),
             qPrintable(QStringLiteral("the stream never timed its key frames a second apart (%1 ms)").arg(interval)));

    // The next key frame may come between the stream's wait and the return (once a second): then
    // the tile goes away and back once more. So does a return judged on an interval that a loaded
    // machine stretched.
    bool waitedAtReturn = false;
    for (int attempt = 0; attempt < 10 && !waitedAtReturn; ++attempt) {
        m_live.leave(away);
        QVERIFY2(WaitFor([this] { return awaitingKeyFrame(); }, 10000), "the hidden tile's stream never waited");
        m_live.comeBack(away);
        QVERIFY(display->IsShowChannel(kTile) && m_live.panel->IsOnScreen());
        // Read in this order, a stream still waiting proves that no new picture came meanwhile.
        const bool shownVideo = display->IsVideoOn(kTile);
        waitedAtReturn = awaitingKeyFrame(&interval) && shortInterval(interval);
        if (waitedAtReturn)
            QVERIFY2(shownVideo, "a tile whose key frames come a second apart was cleared for its wait");
        // The wait ends with the next key frame's picture.
        const quint64 pictures = display->GetPictureCount(kTile);
        QVERIFY2(WaitFor([&] { return display->GetPictureCount(kTile) > pictures; }, 10000),
                 "no picture after the return");
    }
    QVERIFY2(waitedAtReturn, "each return came with a key frame: nothing was judged");
    QVERIFY(display->IsVideoOn(kTile));
}

QTEST_MAIN(tst_LiveKeyFrameShort)
#include "tst_livekeyframeshort.moc"
