#include "livestream/LiveStreamFixture.h"

#include "Session/AppServices.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QRect>
#include <QSemaphore>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <utility>

// The live stream against real parts: a device session bound to the skeleton plug-in, whose
// decoder object decodes through libVistaro; display panels with real display objects
// (offscreen); H.264 access units of a clip made by ffmpeg, handed over as the plug-in's
// network thread hands frames to the session.

namespace {

const QString kKey = QStringLiteral("{0b8f1f2e-0000-4000-8000-00000000a001}");

// Keeps a worker busy until released, so that jobs queue up behind it.
bool BlockWorker(void *gate, void *, void *, int)
{
    static_cast<QSemaphore *>(gate)->tryAcquire(1, 60000);
    return true;
}

// The clock of the streams whose pacing a test drives by hand.
std::atomic<qint64> g_nowMs {1000000};
qint64 TestClock()
{
    return g_nowMs.load();
}

// A built-in layout of one view, so that a panel's only tile covers it.
constexpr int kLayoutOneView = 10000;

QSize TileSize(REZEZIVED2::DispPanel *panel, int tile)
{
    QRect rect;
    return panel->m_pDisplay->GetRect(tile, rect) ? rect.size() : QSize();
}

// Opens the gate however the test ends, so that a failed check leaves no worker blocked.
struct Gate
{
    ~Gate() { semaphore.release(); }
    QSemaphore semaphore;
};

// The clip's frame without its parameter sets, or (`sets`) a record of those sets alone: a camera
// whose sets are only in its session description, sent as a record of their own.
ClipFrame SplitSets(const ClipFrame &frame, bool sets)
{
    const QByteArray &bytes = frame.payload;
    QList<int> starts;
    for (int i = 0; i + 3 < bytes.size(); ++i) {
        if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1)
            starts << (i > 0 && bytes[i - 1] == 0 ? i - 1 : i);
    }
    starts << bytes.size();
    ClipFrame part;
    part.header = frame.header;
    for (int n = 0; n + 1 < starts.size(); ++n) {
        const QByteArray unit = bytes.mid(starts[n], starts[n + 1] - starts[n]);
        const int header = unit.indexOf('\x01') + 1;
        const int type = header < unit.size() ? unit[header] & 0x1F : 0;
        if ((type == 7 || type == 8) == sets)
            part.payload += unit;
    }
    if (sets)
        part.header.frameType = XDI_FRAME_SPS_PPS;
    return part;
}

} // namespace

class tst_LiveStream : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // The base: counter and render targets.
    void streamCounterStartsAtOneAndIncreases();
    void bindingATileTwiceIsRefused();
    void targetsAreCountedAndListedPerPanel();
    void removingTilesForgetsEmptyPanels();
    void visibleTargetNeedsAShownTileOnAVisiblePanel_data();
    void visibleTargetNeedsAShownTileOnAVisiblePanel();
    void baseHasNoTwoWayAudio();

    // The live stream.
    void framesReachEveryBoundTileThroughOneDecoder();
    void closingATileReleasesOnlyThatTile();
    void closingTheStreamReleasesEverything();
    void bufferReleasesNothingBelow200Ms();
    void staleBufferIsFlushedByTheNextFrame();
    void bufferPacesByMediaTime_data();
    void bufferPacesByMediaTime();
    void decodesAtTheLargestTileSize_data();
    void decodesAtTheLargestTileSize();
    void cameraClockOffByMinutesStillShowsVideo_data();
    void cameraClockOffByMinutesStillShowsVideo();
    void bFrameStreamShowsItsFirstGop();
    void keyFrameAfterDroppedSetsDecodes();
    void restartedStreamForgetsTheSetsItKept();
    void keyFrameIntervalIsTakenWhileFramesFlow_data();
    void keyFrameIntervalIsTakenWhileFramesFlow();
    void discardingRemovesOnlyTheStreamsOwnJobs();
    void openCloseCyclesReleaseEverything();

private:
    std::unique_ptr<CXDILiveStream> makeStream();
    // Feeds `count` clip frames from `first` on, 40 ms of media time apart, stamped with the
    // camera's clock `skewMs` away from ours.
    void feed(CXDILiveStream &stream, int first, int count, qint64 mediaStartMs = 0, qint64 skewMs = 0);
    void clearTiles();

    QTemporaryDir m_dir;
    std::vector<ClipFrame> m_frames;
    std::unique_ptr<CPluginHub> m_hub;
    std::unique_ptr<CXDIManage> m_session;
    std::unique_ptr<REZEZIVED2::DispPanel> m_panelA;
    std::unique_ptr<REZEZIVED2::DispPanel> m_panelB;
    size_t m_liveBefore = 0;
};

void tst_LiveStream::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString clip = m_dir.filePath(QStringLiteral("clip.h264"));
    QVERIFY2(MakeClip(clip, 100, 10), "ffmpeg could not make the clip");
    QFile file(clip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_frames = ReadAccessUnits(file.readAll(), 320, 240);
    QCOMPARE(int(m_frames.size()), 100);
    QCOMPARE(m_frames[0].header.frameType, uint32_t(XDI_FRAME_I));
    QCOMPARE(m_frames[10].header.frameType, uint32_t(XDI_FRAME_I));
    QCOMPARE(m_frames[1].header.frameType, uint32_t(XDI_FRAME_P));

    m_hub.reset(new CPluginHub(QStringLiteral("DevProtoSkeleton")));
    m_session.reset(new CXDIManage(1, PX_DEVICE_DOROZE_CAMERA, kKey, int(CPluginHub::kModelId), m_hub.get(), false));
    QVERIFY2(m_session->GetLiveAdapter()->GetHandle() != 0, "the session did not bind the skeleton plug-in");

    for (auto *panel : {&m_panelA, &m_panelB}) {
        panel->reset(new REZEZIVED2::DispPanel(m_hub.get(), nullptr, nullptr, nullptr, 0));
        (*panel)->resize(640, 480);
        (*panel)->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(m_panelA.get()));
    QVERIFY(QTest::qWaitForWindowExposed(m_panelB.get()));
    m_liveBefore = _XDISTREAMDATA2::LiveCount();
}

void tst_LiveStream::cleanupTestCase()
{
    m_panelA.reset();
    m_panelB.reset();
    m_session.reset();
    CAppServices::ReleaseInstance();
}

void tst_LiveStream::init()
{
    CAppServices::GetInstance()->GetMMTimer()->Start();
    m_panelA->show();
    m_panelB->show();
    clearTiles();
}

std::unique_ptr<CXDILiveStream> tst_LiveStream::makeStream()
{
    std::unique_ptr<CXDILiveStream> stream(new CXDILiveStream(m_session.get(), 0, kKey, CPluginHub::kProtocolId));
    stream->Start();
    return stream;
}

void tst_LiveStream::feed(CXDILiveStream &stream, int first, int count, qint64 mediaStartMs, qint64 skewMs)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < count; ++i) {
        FrameRecord frame(m_frames[size_t(first + i) % m_frames.size()], mediaStartMs + 40 * i, now + skewMs + 40 * i);
        stream.OnXDIStream(m_session->GetLiveAdapter()->GetHandle(), &frame.record);
    }
}

void tst_LiveStream::clearTiles()
{
    for (auto *panel : {m_panelA.get(), m_panelB.get()}) {
        for (int tile = 0; tile < 16; ++tile)
            panel->m_pDisplay->ClearVideo(tile);
    }
}

// --- Base --------------------------------------------------------------------------------------

void tst_LiveStream::streamCounterStartsAtOneAndIncreases()
{
    // Runs first: nothing in this process has taken a number yet.
    QCOMPARE(CLiveStream::GetNextStreamCounter(), 1ull);
    QCOMPARE(CLiveStream::GetNextStreamCounter(), 2ull);
    const auto stream = makeStream();
    QCOMPARE(stream->GetStreamId(), 3);
    QCOMPARE(CLiveStream::GetNextStreamCounter(), 4ull);
}

void tst_LiveStream::bindingATileTwiceIsRefused()
{
    CLiveStream stream(m_session.get(), 0, kKey, 7);
    QVERIFY(stream.AddRenderChannel(m_panelA.get(), 3));
    QVERIFY(!stream.AddRenderChannel(m_panelA.get(), 3));
    QCOMPARE(stream.GetRenderChannelCount(), 1);
}

void tst_LiveStream::targetsAreCountedAndListedPerPanel()
{
    CLiveStream stream(m_session.get(), 0, kKey, 7);
    QVERIFY(stream.AddRenderChannel(m_panelB.get(), 4));
    QVERIFY(stream.AddRenderChannel(m_panelA.get(), 0));
    QVERIFY(stream.AddRenderChannel(m_panelA.get(), 1));
    QCOMPARE(stream.GetRenderChannelCount(), 3);

    // The stream keys its targets by the interface pointer: compare those.
    auto *held = reinterpret_cast<IRenderTarget *>(quintptr(1));
    std::list<IRenderTarget *> panels {held};
    stream.GetRenderControls(panels);
    IRenderTarget *targetA = m_panelA.get();
    IRenderTarget *targetB = m_panelB.get();
    const auto low = std::min(targetA, targetB);
    const auto high = std::max(targetA, targetB);
    QCOMPARE(panels, (std::list<IRenderTarget *> {held, low, high}));
}

void tst_LiveStream::removingTilesForgetsEmptyPanels()
{
    CLiveStream stream(m_session.get(), 0, kKey, 7);
    stream.AddRenderChannel(m_panelA.get(), 0);
    stream.AddRenderChannel(m_panelA.get(), 1);
    QCOMPARE(stream.RemoveRenderChannel(m_panelA.get(), 7, false), 2); // not bound: nothing changes
    QCOMPARE(stream.RemoveRenderChannel(m_panelB.get(), 0, false), 0); // panel without tiles
    QCOMPARE(stream.RemoveRenderChannel(m_panelA.get(), 0, false), 1);
    QCOMPARE(stream.RemoveRenderChannel(m_panelA.get(), 1, false), 0);
    std::list<IRenderTarget *> panels;
    stream.GetRenderControls(panels);
    QVERIFY(panels.empty());
    QCOMPARE(stream.GetRenderChannelCount(), 0);
}

void tst_LiveStream::visibleTargetNeedsAShownTileOnAVisiblePanel_data()
{
    QTest::addColumn<int>("tile"); // -1: nothing bound
    QTest::addColumn<bool>("panelVisible");
    QTest::addColumn<bool>("audioOn");
    QTest::addColumn<uint>("kind");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<bool>("minimised");
    QTest::newRow("nothing bound") << -1 << true << false << uint(XDI_STREAM_DATA_VIDEO) << false << false;
    QTest::newRow("shown tile") << 2 << true << false << uint(XDI_STREAM_DATA_VIDEO) << true << false;
    QTest::newRow("hidden panel") << 2 << false << false << uint(XDI_STREAM_DATA_VIDEO) << false << false;
    QTest::newRow("tile on another page") << 20 << true << false << uint(XDI_STREAM_DATA_VIDEO) << false << false;
    QTest::newRow("audio off") << 2 << true << false << uint(XDI_STREAM_DATA_AUDIO) << false << false;
    QTest::newRow("audio on") << 2 << true << true << uint(XDI_STREAM_DATA_AUDIO) << true << false;
    QTest::newRow("audio on, hidden panel") << 2 << false << true << uint(XDI_STREAM_DATA_AUDIO) << false << false;
    QTest::newRow("other kinds count as video") << 2 << true << false << uint(XDI_STREAM_DATA_EVENT) << true << false;
    // A minimised window keeps its widgets visible to Qt; nothing of it is on screen.
    QTest::newRow("minimised panel") << 2 << true << false << uint(XDI_STREAM_DATA_VIDEO) << false << true;
}

void tst_LiveStream::visibleTargetNeedsAShownTileOnAVisiblePanel()
{
    QFETCH(int, tile);
    QFETCH(bool, panelVisible);
    QFETCH(bool, audioOn);
    QFETCH(uint, kind);
    QFETCH(bool, expected);
    QFETCH(bool, minimised);
    CLiveStream stream(m_session.get(), 0, kKey, 7);
    if (tile >= 0) {
        stream.AddRenderChannel(m_panelA.get(), tile);
        m_panelA->m_pDisplay->SetEnableAudio(tile, audioOn);
    }
    m_panelA->setVisible(panelVisible);
    if (minimised)
        m_panelA->setWindowState(Qt::WindowMinimized);
    QCOMPARE(stream.HasVisibleRenderTarget(static_cast<XDI_STREAM_DATA_TYPE>(kind)), expected);
    m_panelA->setWindowState(Qt::WindowNoState);
    if (tile >= 0)
        m_panelA->m_pDisplay->SetEnableAudio(tile, false);
}

void tst_LiveStream::baseHasNoTwoWayAudio()
{
    CLiveStream stream(m_session.get(), 0, kKey, 7);
    _AV_CODEC_TYPE codec = AV_CODEC_AAC;
    int bits = 8;
    int rate = 44100;
    stream.GetAudioInfo(codec, bits, rate);
    QCOMPARE(int(codec), -1);
    QCOMPARE(bits, 0);
    QCOMPARE(rate, 0);
    QVERIFY(!stream.StartAudioCapture());
}

// --- Live stream -------------------------------------------------------------------------------

void tst_LiveStream::framesReachEveryBoundTileThroughOneDecoder()
{
    const auto stream = makeStream();
    CDecoderInterface *decoder = stream->GetDecoderAdapter()->GetDecoderInterface();
    QVERIFY2(decoder, "the plug-in's decoder object did not load");
    QVERIFY(stream->AddRenderChannel(m_panelA.get(), 0));
    QVERIFY(stream->AddRenderChannel(m_panelA.get(), 2));
    QVERIFY(stream->AddRenderChannel(m_panelB.get(), 5));
    QCOMPARE(m_panelA->m_pDisplay->GetDecoder(0), decoder);
    QCOMPARE(m_panelA->m_pDisplay->GetDecoder(2), decoder);
    QCOMPARE(m_panelB->m_pDisplay->GetDecoder(5), decoder);

    feed(*stream, 0, 10);
    QTRY_VERIFY_WITH_TIMEOUT(TileShowsPicture(m_panelA.get(), 0), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(TileShowsPicture(m_panelA.get(), 2), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(TileShowsPicture(m_panelB.get(), 5), 20000);
    QVERIFY(!TileShowsPicture(m_panelA.get(), 1));
}

void tst_LiveStream::closingATileReleasesOnlyThatTile()
{
    const auto stream = makeStream();
    CDecoderInterface *decoder = stream->GetDecoderAdapter()->GetDecoderInterface();
    stream->AddRenderChannel(m_panelA.get(), 0);
    stream->AddRenderChannel(m_panelA.get(), 2);
    stream->AddRenderChannel(m_panelB.get(), 5);

    QCOMPARE(stream->RemoveRenderChannel(m_panelA.get(), 0, false), 1);
    QCOMPARE(m_panelA->m_pDisplay->GetDecoder(0), nullptr);
    QCOMPARE(m_panelA->m_pDisplay->GetDecoder(2), decoder);
    QCOMPARE(m_panelB->m_pDisplay->GetDecoder(5), decoder);
    QCOMPARE(stream->GetRenderChannelCount(), 2);

    feed(*stream, 0, 10);
    QTRY_VERIFY_WITH_TIMEOUT(TileShowsPicture(m_panelA.get(), 2), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(TileShowsPicture(m_panelB.get(), 5), 20000);
    // Every tile of a frame is drawn by the same job, so the closed tile would show by now.
    QVERIFY(!TileShowsPicture(m_panelA.get(), 0));
}

void tst_LiveStream::closingTheStreamReleasesEverything()
{
    auto stream = makeStream();
    stream->AddRenderChannel(m_panelA.get(), 0);
    stream->AddRenderChannel(m_panelB.get(), 5);

    // Jobs queued behind a busy worker, and frames waiting in the live buffer.
    Gate gate;
    CThreadPool *pool = CAppServices::GetInstance()->GetThreadPool();
    QVERIFY(pool->AddWorkerFuncParam(stream->GetWorkerIndex(), BlockWorker, &gate.semaphore, nullptr, nullptr) > 0);
    feed(*stream, 0, 5);
    stream->SetLiveBuffering(true);
    feed(*stream, 10, 3, 1000);
    QCOMPARE(stream->GetBufferedCount(), 3);
    QVERIFY(_XDISTREAMDATA2::LiveCount() >= m_liveBefore + 8);

    stream.reset();
    // No tile keeps a decoder that is gone.
    QCOMPARE(m_panelA->m_pDisplay->GetDecoder(0), nullptr);
    QCOMPARE(m_panelB->m_pDisplay->GetDecoder(5), nullptr);
    gate.semaphore.release();
    QTRY_COMPARE_WITH_TIMEOUT(_XDISTREAMDATA2::LiveCount(), m_liveBefore, 20000);
    QVERIFY(!TileShowsPicture(m_panelA.get(), 0));
}

void tst_LiveStream::bufferReleasesNothingBelow200Ms()
{
    const auto stream = makeStream();
    stream->SetLiveBuffering(true);
    stream->AddRenderChannel(m_panelA.get(), 0);

    // Frames 40 ms apart: five span 160 ms and stay, however many ticks pass.
    feed(*stream, 0, 5);
    QTest::qWait(200);
    QCOMPARE(stream->GetBufferedCount(), 5);
    QVERIFY(!TileShowsPicture(m_panelA.get(), 0));

    // The sixth makes 200 ms: the oldest leaves at once, and the buffer keeps what spans less.
    feed(*stream, 5, 1, 200);
    QTRY_COMPARE_WITH_TIMEOUT(stream->GetBufferedCount(), 5, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(TileShowsPicture(m_panelA.get(), 0), 20000);
    QTest::qWait(100);
    QCOMPARE(stream->GetBufferedCount(), 5);
}

void tst_LiveStream::staleBufferIsFlushedByTheNextFrame()
{
    CMMTimer *timer = CAppServices::GetInstance()->GetMMTimer();
    timer->Stop(); // this test paces the buffer itself
    const auto stream = makeStream();
    stream->SetLiveBuffering(true);
    stream->AddRenderChannel(m_panelA.get(), 0);

    // Six frames span 200 ms: the first pass releases the key frame, which the worker shows.
    feed(*stream, 0, 6);
    stream->Update(*timer);
    QCOMPARE(stream->GetBufferedCount(), 5);
    QTRY_VERIFY_WITH_TIMEOUT(!stream->IsWaitingForKeyFrame(), 20000);

    // Once the rest is older than 3 s by arrival, a pass releases nothing and asks for a flush.
    QTest::qWait(CXDILiveStream::kMaxFrameAgeMs + 300);
    feed(*stream, 6, 1, 240);
    stream->Update(*timer);
    QCOMPARE(stream->GetBufferedCount(), 6);

    // The next frame empties the buffer and goes with it; the picture restarts at a key frame.
    feed(*stream, 7, 1, 280);
    QCOMPARE(stream->GetBufferedCount(), 0);
    QVERIFY(stream->IsWaitingForKeyFrame());
    QTRY_COMPARE_WITH_TIMEOUT(_XDISTREAMDATA2::LiveCount(), m_liveBefore, 20000);
}

void tst_LiveStream::bufferPacesByMediaTime_data()
{
    // The media time from the first buffered frame to the second, and how long after the first
    // one's release the second one is due.
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("dueMs");
    QTest::newRow("same media time") << 0 << 0;
    QTest::newRow("within the slack") << 7 << 0;
    QTest::newRow("just past the slack") << 8 << 1;
    QTest::newRow("25 pictures a second") << 40 << 33;
    QTest::newRow("largest gap that is paced") << 500 << 493;
    // A pause, a lost stretch or a step of the camera's clock: no waiting for it.
    QTest::newRow("just past the largest gap") << 501 << 0;
    QTest::newRow("jump of 600 ms") << 600 << 0;
}

void tst_LiveStream::bufferPacesByMediaTime()
{
    QFETCH(int, gapMs);
    QFETCH(int, dueMs);
    CMMTimer *timer = CAppServices::GetInstance()->GetMMTimer();
    timer->Stop(); // this test paces the buffer itself, on its own clock
    const auto stream = makeStream();
    stream->SetClock(&TestClock);
    stream->SetLiveBuffering(true);
    stream->AddRenderChannel(m_panelA.get(), 0);

    // The first frame, then six 40 ms apart from `gapMs` on: the buffer spans at least 200 ms
    // until the second frame has left.
    feed(*stream, 0, 1, 0);
    feed(*stream, 1, 6, gapMs);
    QCOMPARE(stream->GetBufferedCount(), 7);
    stream->Update(*timer);
    if (dueMs == 0) {
        // Both leave in the first pass; the third, 40 ms behind the second, waits.
        QCOMPARE(stream->GetBufferedCount(), 5);
    } else {
        QCOMPARE(stream->GetBufferedCount(), 6);
        g_nowMs += dueMs - 1;
        stream->Update(*timer);
        QCOMPARE(stream->GetBufferedCount(), 6);
        g_nowMs += 1;
        stream->Update(*timer);
        QCOMPARE(stream->GetBufferedCount(), 5);
    }
    // Nothing else is due at the same moment.
    stream->Update(*timer);
    QCOMPARE(stream->GetBufferedCount(), 5);
}

void tst_LiveStream::decodesAtTheLargestTileSize_data()
{
    // The clip is 320x240. Two tiles, one on each panel (an empty size binds no tile).
    QTest::addColumn<QSize>("tileA");
    QTest::addColumn<QSize>("tileB");
    QTest::addColumn<QSize>("decoded");
    // The larger tile's size, cut down to a multiple of 4 on each side.
    QTest::newRow("smaller tiles") << QSize(160, 90) << QSize(201, 113) << QSize(200, 112);
    QTest::newRow("smaller tiles, swapped") << QSize(201, 113) << QSize(160, 90) << QSize(200, 112);
    // A tile at least as large as the frame: decoded at the frame's own size, not enlarged.
    QTest::newRow("a tile of the frame's size") << QSize(160, 120) << QSize(320, 240) << QSize(320, 240);
    QTest::newRow("a larger tile") << QSize(400, 300) << QSize() << QSize(320, 240);
    // Lower than the frame: the tile's size is asked for, width and all.
    QTest::newRow("wider but lower tile") << QSize(400, 200) << QSize() << QSize(400, 200);
}

void tst_LiveStream::decodesAtTheLargestTileSize()
{
    QFETCH(QSize, tileA);
    QFETCH(QSize, tileB);
    QFETCH(QSize, decoded);
    struct Restore
    {
        ~Restore()
        {
            for (auto *panel : panels) {
                panel->m_pDisplay->SetViewLayout(CLayoutItem::DefaultLayoutId);
                panel->resize(640, 480);
            }
        }
        std::vector<REZEZIVED2::DispPanel *> panels;
    } restore;
    const auto stream = makeStream();
    for (auto bound : {std::make_pair(m_panelA.get(), tileA), std::make_pair(m_panelB.get(), tileB)}) {
        if (bound.second.isEmpty())
            continue;
        REZEZIVED2::DispPanel *panel = bound.first;
        restore.panels.push_back(panel);
        panel->m_pDisplay->SetViewLayout(kLayoutOneView);
        panel->resize(bound.second);
        QTRY_COMPARE_WITH_TIMEOUT(TileSize(panel, 0), bound.second, 10000);
        QVERIFY(stream->AddRenderChannel(panel, 0));
    }

    feed(*stream, 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(_XDISTREAMDATA2::LiveCount(), m_liveBefore, 20000);
    CDecoderInterface *decoder = stream->GetDecoderAdapter()->GetDecoderInterface();
    QVERIFY(decoder);
    int format = 0;
    unsigned char *data = nullptr;
    int bytes = 0;
    QSize size;
    decoder->LockPicture();
    const bool pictured = decoder->GetImage(format, &data, &bytes, false, &size);
    decoder->UnlockPicture();
    QVERIFY2(pictured, "the key frame was not decoded");
    QCOMPARE(size, decoded);
}

void tst_LiveStream::cameraClockOffByMinutesStillShowsVideo_data()
{
    QTest::addColumn<bool>("buffering");
    QTest::addColumn<qint64>("skewMs");
    // A camera whose clock is 10 minutes behind ours: by its own time stamps every frame would
    // be stale. Frames are aged by their arrival instead.
    QTest::newRow("behind, direct") << false << qint64(-600000);
    QTest::newRow("behind, buffered") << true << qint64(-600000);
    QTest::newRow("ahead, buffered") << true << qint64(600000);
}

void tst_LiveStream::cameraClockOffByMinutesStillShowsVideo()
{
    QFETCH(bool, buffering);
    QFETCH(qint64, skewMs);
    const auto stream = makeStream();
    stream->SetLiveBuffering(buffering);
    stream->AddRenderChannel(m_panelA.get(), 0);
    feed(*stream, 0, 20, 0, skewMs);
    QTRY_VERIFY_WITH_TIMEOUT(TileShowsPicture(m_panelA.get(), 0), 20000);
}

// The decoder gives a B-frame stream's key frame picture only after a few more frames: the stream
// shows its first GOP, not only the GOP at which the decoder's reorder delay is filled.
void tst_LiveStream::bFrameStreamShowsItsFirstGop()
{
    const QString clip = m_dir.filePath(QStringLiteral("bframes.h264"));
    QVERIFY2(MakeClip(clip, 40, 20, QStringLiteral("320x240"), QStringLiteral("testsrc"), 2),
             "ffmpeg could not make the clip");
    QFile file(clip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::vector<ClipFrame> frames = ReadAccessUnits(file.readAll(), 320, 240);
    QCOMPARE(int(frames.size()), 40);
    QCOMPARE(frames[20].header.frameType, uint32_t(XDI_FRAME_I));

    const auto stream = makeStream();
    stream->AddRenderChannel(m_panelA.get(), 0);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < 20; ++i) { // the first GOP only
        FrameRecord frame(frames[size_t(i)], 40 * i, now + 40 * i);
        stream->OnXDIStream(m_session->GetLiveAdapter()->GetHandle(), &frame.record);
    }
    QTRY_VERIFY_WITH_TIMEOUT(TileShowsPicture(m_panelA.get(), 0), 20000);
    QVERIFY(m_panelA->m_pDisplay->GetPictureCount(0) > 0);
    QVERIFY(!stream->IsWaitingForKeyFrame());
}

// The sets came once, with nothing shown (the panel hidden while the stream started), and the
// next key frame has none: the stream keeps the sets it saw and that key frame decodes.
void tst_LiveStream::keyFrameAfterDroppedSetsDecodes()
{
    const auto stream = makeStream();
    QVERIFY(stream->AddRenderChannel(m_panelA.get(), 0));
    m_panelA->hide();
    std::vector<ClipFrame> frames {SplitSets(m_frames[0], true)};
    for (size_t i = 0; i < 20; ++i)
        frames.push_back(SplitSets(m_frames[i], false));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (size_t i = 0; i < 11; ++i) { // the sets and the first GOP, all dropped
        FrameRecord frame(frames[i], 40 * qint64(i), now + 40 * qint64(i));
        stream->OnXDIStream(m_session->GetLiveAdapter()->GetHandle(), &frame.record);
    }
    QVERIFY(stream->IsWaitingForKeyFrame());

    m_panelA->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panelA.get()));
    for (size_t i = 11; i < frames.size(); ++i) {
        FrameRecord frame(frames[i], 40 * qint64(i), QDateTime::currentMSecsSinceEpoch());
        stream->OnXDIStream(m_session->GetLiveAdapter()->GetHandle(), &frame.record);
    }
    QTRY_VERIFY_WITH_TIMEOUT(TileShowsPicture(m_panelA.get(), 0), 20000);
    QVERIFY(!stream->IsWaitingForKeyFrame());
}

void tst_LiveStream::restartedStreamForgetsTheSetsItKept()
{
    // A stream started again (reused for another open, perhaps of the channel's other profile)
    // puts none of its earlier opening's sets before a key frame.
    const auto stream = makeStream();
    FrameRecord sets(SplitSets(m_frames[0], true), 0, QDateTime::currentMSecsSinceEpoch());
    stream->OnXDIStream(m_session->GetLiveAdapter()->GetHandle(), &sets.record);
    QVERIFY(stream->HasParameterSets());
    stream->Stop();
    stream->Start();
    QVERIFY(!stream->HasParameterSets());
}

// The time between two key frames is the stream's key-frame interval only while frames flow
// between them: across an outage (no frame for as long as a live tile waits before it says
// "Disconnect") it is how long the camera was away, which may be hours.
void tst_LiveStream::keyFrameIntervalIsTakenWhileFramesFlow_data()
{
    // The frames in order, 'I' a key frame and 'P' another, and the time before each on the
    // stream's clock.
    QTest::addColumn<QString>("frames");
    QTest::addColumn<QList<qint64>>("gapsMs");
    QTest::addColumn<qint64>("intervalMs");
    constexpr qint64 kHours3 = 3 * 3600 * 1000;
    QTest::newRow("one a second, a key frame every 10")
        << QStringLiteral("IPPPPPPPPPI")
        << QList<qint64> {0, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000} << qint64(10000);
    QTest::newRow("a slow camera, frames 9 s apart")
        << QStringLiteral("IPPPPPPPI") << QList<qint64> {0, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000}
        << qint64(72000);
    QTest::newRow("three hours away, then its next key frame")
        << QStringLiteral("IPI") << QList<qint64> {0, 1000, kHours3} << qint64(0);
    QTest::newRow("three hours away, then key frames 5 s apart")
        << QStringLiteral("IPIPPPPI") << QList<qint64> {0, 1000, kHours3, 1000, 1000, 1000, 1000, 1000} << qint64(5000);
    QTest::newRow("a measured interval outlives an outage")
        << QStringLiteral("IPPIPI") << QList<qint64> {0, 1000, 1000, 1000, kHours3, kHours3} << qint64(3000);
}

void tst_LiveStream::keyFrameIntervalIsTakenWhileFramesFlow()
{
    QFETCH(QString, frames);
    QFETCH(QList<qint64>, gapsMs);
    QFETCH(qint64, intervalMs);
    QCOMPARE(gapsMs.size(), frames.size());
    // No tick may take the stream for unwanted meanwhile: the frames are not shown.
    CAppServices::GetInstance()->GetMMTimer()->Stop();
    const auto stream = makeStream();
    stream->SetClock(&TestClock);
    qint64 mediaMs = 0;
    for (int i = 0; i < frames.size(); ++i) {
        g_nowMs += gapsMs[i];
        mediaMs += gapsMs[i];
        const ClipFrame &clip = m_frames[frames[i] == QLatin1Char('I') ? 0 : 1];
        FrameRecord frame(clip, mediaMs, QDateTime::currentMSecsSinceEpoch());
        stream->OnXDIStream(m_session->GetLiveAdapter()->GetHandle(), &frame.record);
    }
    QCOMPARE(stream->GetKeyFrameIntervalMs(), intervalMs);
}

void tst_LiveStream::discardingRemovesOnlyTheStreamsOwnJobs()
{
    // Two streams on one worker of the pool (stream ids equal modulo the pool's size).
    const int threads = CAppServices::GetInstance()->GetThreadPool()->GetThreadCount();
    QCOMPARE(threads, CAppServices::m_nThreadCount);
    auto first = makeStream();
    std::unique_ptr<CXDILiveStream> second;
    while (!second) {
        auto candidate = makeStream();
        if (candidate->GetWorkerIndex() == first->GetWorkerIndex())
            second = std::move(candidate);
    }
    QCOMPARE(second->GetStreamId() % threads, first->GetStreamId() % threads);
    first->AddRenderChannel(m_panelA.get(), 0);
    second->AddRenderChannel(m_panelA.get(), 1);

    Gate gate;
    CThreadPool *pool = CAppServices::GetInstance()->GetThreadPool();
    QVERIFY(pool->AddWorkerFuncParam(first->GetWorkerIndex(), BlockWorker, &gate.semaphore, nullptr, nullptr) > 0);
    feed(*first, 0, 10);
    feed(*second, 0, 10);
    first->ClearThreadPoolBuffer();
    QVERIFY(first->IsWaitingForKeyFrame());
    gate.semaphore.release();

    QTRY_VERIFY_WITH_TIMEOUT(TileShowsPicture(m_panelA.get(), 1), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(_XDISTREAMDATA2::LiveCount(), m_liveBefore, 20000);
    QVERIFY(!TileShowsPicture(m_panelA.get(), 0));
}

// Run under AddressSanitizer (SANITIZE=ON), whose leak check at exit covers what this count
// does not: decoders, encoders and tile bindings.
void tst_LiveStream::openCloseCyclesReleaseEverything()
{
    for (int cycle = 0; cycle < 100; ++cycle) {
        auto stream = makeStream();
        QVERIFY(stream->AddRenderChannel(m_panelA.get(), 0));
        QVERIFY(stream->AddRenderChannel(m_panelB.get(), 5));
        feed(*stream, 0, 3);
        if (cycle % 2)
            QVERIFY(stream->RemoveRenderChannel(m_panelA.get(), 0, false) >= 0);
        stream.reset();
        QCOMPARE(m_panelA->m_pDisplay->GetDecoder(0), nullptr);
        QCOMPARE(m_panelB->m_pDisplay->GetDecoder(5), nullptr);
    }
    QTRY_COMPARE_WITH_TIMEOUT(_XDISTREAMDATA2::LiveCount(), m_liveBefore, 20000);
}

QTEST_MAIN(tst_LiveStream)
#include "tst_livestream.moc"
