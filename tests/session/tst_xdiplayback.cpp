// The decode-worker base of a recorded stream: which frame times fit the play position, and how
// its queues hand frames on. That the flow control's pause reaches the device is tested with a
// device session (tst_xdimanageplayback); here, that it bounds the queues at every speed.
#include "PBManage.h"
#include "PlaybackQueue.h"
#include "XDIPlayback.h"

#include "Framework/XdiStreamData2.h"
#include "vistaro/Decoder.h"

#include <QDateTime>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

// A base with the play state and the wall-clock second in the test's hands.
class CProbePlayback : public CXDIPlayback
{
public:
    CProbePlayback()
        : CXDIPlayback(nullptr, nullptr, 1)
    { }
    ~CProbePlayback() override { Uninitialize(); }

    bool IsFrameTimeCheckOn() override { return checkOn; }
    bool IsTimedPlay() override { return timed; }
    QDateTime GetClockTime() override { return clock; }
    bool Process(void *frame, bool) override
    {
        processed << frame;
        return true;
    }
    bool timed = false;
    QDateTime clock;
    QList<void *> processed;
    int state = 4;
    bool checkOn = true;
    qint64 second = 1000;

protected:
    int CurrentPlayState() override { return state; }
    qint64 CurrentSecond() override { return second; }
};

// A base whose decode pool runs, on one worker, and whose decoding waits until let go.
class CSlowPlayback : public CProbePlayback
{
public:
    ~CSlowPlayback() override
    {
        gate.release(1000000);
        Uninitialize();
    }
    void InitThreadPool() override
    {
        m_decodePool.Initialize(1);
        m_decodePool.SetStop(false);
    }
    bool Process(void *, bool) override
    {
        gate.acquire();
        ++decoded;
        return true;
    }
    int WaitingJobs() { return m_decodePool.GetWorkerFuncParamCount(0); }
    QSemaphore gate;
    std::atomic<int> decoded {0};
};

// A base with an engine, which changes the engine's state while its decode pool is being built,
// as the engine's own thread may at any moment.
class CEngineWhileBuilding : public CXDIPlayback
{
public:
    explicit CEngineWhileBuilding(CPBManage *engine)
        : CXDIPlayback(engine, nullptr, 1)
        , m_engine(engine)
    { }
    ~CEngineWhileBuilding() override { Uninitialize(); }
    void InitThreadPool() override
    {
        m_engine->SetPBState(CPBManage::kStateForward);
        reachedWhileBuilding = stateQueries > 0;
        m_decodePool.Initialize(1);
        m_decodePool.SetStop(false);
    }
    int stateQueries = 0;
    bool reachedWhileBuilding = false;

protected:
    int CurrentPlayState() override
    {
        ++stateQueries;
        return CPBManage::kStateForward;
    }

private:
    CPBManage *m_engine;
};

// A base over a real engine whose decoding only notes the frames.
class CEnginePlayback : public CXDIPlayback
{
public:
    explicit CEnginePlayback(CPBManage *engine)
        : CXDIPlayback(engine, nullptr, 1)
    { }
    ~CEnginePlayback() override { Uninitialize(); }
    bool Process(void *frame, bool) override
    {
        processed.fetchAndAddOrdered(1);
        delete static_cast<_XDISTREAMDATA2 *>(frame);
        return true;
    }
    QAtomicInt processed;
};

QDateTime at(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

const qint64 kBase = 1462191594000LL; // 2016-05-02 12:19:54 UTC

} // namespace

class tst_XDIPlayback : public QObject
{
    Q_OBJECT

private slots:
    void frameTime_data();
    void frameTime();
    void frameTimeOffAcceptsEverything();
    void timedPlayReleasesWhatIsDue_data();
    void timedPlayReleasesWhatIsDue();
    void aPassEndsAfterOnePicture();
    void queueWithoutVideoReportsTheEmptyTime();
    void fullQueuesHoldTheDeviceAtEverySpeed_data();
    void fullQueuesHoldTheDeviceAtEverySpeed();
    void aQueueHasOneDecodeJobWaiting_data();
    void aQueueHasOneDecodeJobWaiting();
    void theEngineReachesAStreamOnceItsPoolIsBuilt();
    void turningTheSmartSearchOffFreesTheMotionVectors();
    void eventChecksStartClearedAtEveryInitialize();
    void theDisplayJobDispatchesItsQueue();
    void theEndCheckWaitsUntilTheQueuesAreEmpty();
};

void tst_XDIPlayback::frameTime_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<qint64>("reference"); // the frame that sets the reference
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<bool>("sameSecondJump"); // a jump was already taken this wall-clock second
    QTest::addColumn<bool>("accepted");

    QTest::newRow("forward, next frame 40 ms on") << 4 << kBase << kBase + 40 << false << true;
    QTest::newRow("forward, 1.5 s on is no jump") << 4 << kBase << kBase + 1500 << true << true;
    QTest::newRow("forward, earlier frame") << 4 << kBase << kBase - 5000 << true << true;
    QTest::newRow("forward, jump 2 s ahead") << 4 << kBase << kBase + 2000 << false << true;
    QTest::newRow("forward, second jump in one second") << 4 << kBase << kBase + 2000 << true << false;
    QTest::newRow("fast forward (8), jump") << 8 << kBase << kBase + 2000 << true << false;
    // Backward play goes back a picture group at a time and plays each group forward; all in
    // milliseconds, so a frame a second back is no jump and 1.5 s ahead is still inside a group.
    QTest::newRow("backward, a group back") << 2 << kBase << kBase - 1000 << true << true;
    QTest::newRow("backward, inside the group") << 2 << kBase << kBase + 1500 << true << true;
    QTest::newRow("backward, jump ahead") << 2 << kBase << kBase + 1600 << false << true;
    QTest::newRow("backward, second jump ahead") << 1 << kBase << kBase + 1600 << true << false;
    QTest::newRow("backward, 40 ms on after a second") << 2 << kBase << kBase + 40 << true << true;
    QTest::newRow("stopped") << 0 << kBase << kBase + 60000 << true << true;
}

void tst_XDIPlayback::frameTime()
{
    QFETCH(int, state);
    QFETCH(qint64, reference);
    QFETCH(qint64, frame);
    QFETCH(bool, sameSecondJump);
    QFETCH(bool, accepted);

    CProbePlayback playback;
    playback.state = state;
    QVERIFY(playback.CheckFrameTime(0, at(reference), false));
    if (sameSecondJump) {
        // Take a jump in this second first, then come back to the reference.
        QVERIFY(playback.CheckFrameTime(0, at(reference + 100000), false));
        QVERIFY(playback.CheckFrameTime(0, at(reference), false));
    }
    QCOMPARE(playback.CheckFrameTime(0, at(frame), false), accepted);
    // A rejected frame leaves the reference where it was, an accepted one moves it there: the
    // next frame near it is accepted.
    QVERIFY(playback.CheckFrameTime(0, at((accepted ? frame : reference) + 40), false));
    // A new wall-clock second takes a jump again.
    playback.second += 1;
    QVERIFY(playback.CheckFrameTime(0, at(frame + 100000), false));
}

void tst_XDIPlayback::frameTimeOffAcceptsEverything()
{
    CProbePlayback playback;
    playback.checkOn = false;
    QVERIFY(playback.CheckFrameTime(0, at(kBase), false));
    QVERIFY(playback.CheckFrameTime(0, at(kBase + 100000), false));
    QVERIFY(playback.CheckFrameTime(0, at(kBase + 200000), false));
}

void tst_XDIPlayback::timedPlayReleasesWhatIsDue_data()
{
    QTest::addColumn<int>("media");
    QTest::addColumn<int>("aheadMs");
    QTest::addColumn<bool>("released");
    QTest::newRow("video 50 ms ahead") << 0 << 50 << true;
    QTest::newRow("video 60 ms ahead") << 0 << 60 << true;
    QTest::newRow("video 100 ms ahead") << 0 << 100 << false;
    QTest::newRow("audio 199 ms ahead") << 1 << 199 << true;
    QTest::newRow("audio 200 ms ahead") << 1 << 200 << false;
}

void tst_XDIPlayback::timedPlayReleasesWhatIsDue()
{
    QFETCH(int, media);
    QFETCH(int, aheadMs);
    QFETCH(bool, released);
    CProbePlayback owner;
    owner.timed = true;
    owner.clock = at(kBase);
    CPlaybackQueue queue(&owner, 0, true);
    CPlaybackItem item;
    item.media = media;
    item.picture = true;
    item.time = at(kBase + aheadMs);
    item.frame = new _XDISTREAMDATA2;
    void *const frame = item.frame;
    queue.AddQueue(item);
    queue.Dispatch(false);
    QCOMPARE(owner.processed.contains(frame), released);
    // Outside timed play a picture goes at once, and so does sound: it is measured against the
    // last picture released, and none has been, not against a clock that stands still.
    owner.timed = false;
    queue.Dispatch(false);
    QVERIFY(owner.processed.contains(frame));
}

void tst_XDIPlayback::aPassEndsAfterOnePicture()
{
    CProbePlayback owner;
    CPlaybackQueue queue(&owner, 0, true);
    for (bool picture : {false, false, true, true}) {
        CPlaybackItem item;
        item.picture = picture;
        item.time = at(kBase);
        item.frame = new _XDISTREAMDATA2;
        queue.AddQueue(item);
    }
    queue.Dispatch(false);
    QCOMPARE(owner.processed.size(), 3);
    QCOMPARE(queue.GetSize(), 1);
}

void tst_XDIPlayback::queueWithoutVideoReportsTheEmptyTime()
{
    CProbePlayback owner;
    CPlaybackQueue queue(&owner, 0, true);
    CPlaybackItem item;
    item.media = 1;
    item.time = at(kBase);
    item.frame = new _XDISTREAMDATA2;
    queue.AddQueue(item);
    QCOMPARE(queue.GetSize(), 0);
    QCOMPARE(queue.GetFrontTime(), CPlaybackQueue::EmptyTime());
    queue.ResetSeqNumber();
    QCOMPARE(queue.GetNextSeqNumber(), 1u);
    QCOMPARE(queue.GetNextSeqNumber(), 2u);
    queue.ClearQueue();
    QCOMPARE(queue.GetNextSeqNumber(), 3u);
}

void tst_XDIPlayback::fullQueuesHoldTheDeviceAtEverySpeed_data()
{
    // Only forward play at speed 1 or 2 runs the frame-time test; the bound on the queues used
    // to come with it, so fast and backward play queued whatever the device sent.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("frameTimeCheck");
    QTest::addColumn<bool>("held");
    QTest::newRow("forward at speed 1") << 4 << true << true;
    QTest::newRow("forward at speed 3") << 4 << false << true;
    QTest::newRow("fast forward") << 8 << false << true;
    QTest::newRow("backward") << 2 << false << true;
    QTest::newRow("fast backward") << 1 << false << true;
    QTest::newRow("paused") << (4 | CPBManage::kPaused) << false << false;
}

void tst_XDIPlayback::fullQueuesHoldTheDeviceAtEverySpeed()
{
    QFETCH(int, state);
    QFETCH(bool, frameTimeCheck);
    QFETCH(bool, held);
    CProbePlayback playback;
    playback.state = state;
    playback.checkOn = frameTimeCheck;
    playback.AddQueue(0);
    const QSharedPointer<CPlaybackQueue> queue = playback.GetQueue(0);
    for (unsigned int i = 0; i < CXDIPlayback::kPauseQueueSize; ++i) {
        CPlaybackItem item;
        item.time = at(kBase + 40 * i);
        queue->AddQueue(item);
        QVERIFY(playback.CheckFrameTime(0, item.time, true));
        QCOMPARE(playback.IsHeldByFlowControl(), held && i + 1 == CXDIPlayback::kPauseQueueSize);
    }
}

void tst_XDIPlayback::aQueueHasOneDecodeJobWaiting_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("frames");
    QTest::newRow("playing") << 8 << 300;
    // A paused recorder's seek while the pictures of the opens before it still came in (the
    // program's first open: three at the wall clock, then the seek into the recording): the
    // seek's frames arrived while one job waited, which took one picture, and were never shown;
    // the tiles and the play time stayed at the wall clock.
    QTest::newRow("paused forward") << (CPBManage::kStateForward | CPBManage::kPaused) << 8;
    QTest::newRow("paused backward") << (CPBManage::kStateBackward | CPBManage::kPaused) << 8;
    QTest::newRow("stopped") << 0 << 8;
}

void tst_XDIPlayback::aQueueHasOneDecodeJobWaiting()
{
    // Outside timed play every arriving frame posted a job of its own: with decoding behind,
    // the pool's list grew with every frame the device sent. One waiting job takes them all.
    QFETCH(int, state);
    QFETCH(int, frames);
    CSlowPlayback playback;
    playback.state = state;
    playback.Initialize();
    playback.AddQueue(0);
    const QSharedPointer<CPlaybackQueue> queue = playback.GetQueue(0);
    for (int i = 0; i < frames; ++i) {
        CPlaybackItem item;
        item.picture = true;
        item.time = at(kBase + 40 * i);
        queue->AddQueue(item);
        playback.AddDecoderJob(0);
        if (i == 0) // the worker has the first frame and waits in its decoding
            QTRY_COMPARE(queue->GetSize(), 0);
    }
    QCOMPARE(playback.WaitingJobs(), 1);
    playback.gate.release(frames);
    QTRY_COMPARE_WITH_TIMEOUT(playback.decoded.load(), frames, 30000);
    QCOMPARE(queue->GetSize(), 0);
    QCOMPARE(queue->GetLastPictureTime(), at(kBase + 40 * (frames - 1)));
    QTRY_COMPARE(playback.WaitingJobs(), 0);
}

// A state change drops the decode jobs; delivered while the pool was still being built (the
// stream listened to the engine first), it met a pool half made and crashed the program.
void tst_XDIPlayback::theEngineReachesAStreamOnceItsPoolIsBuilt()
{
    CPBManage engine;
    CEngineWhileBuilding playback(&engine);
    playback.Initialize();
    QVERIFY(!playback.reachedWhileBuilding);
    QVERIFY(playback.IsInitialized());
    // Listening from then on.
    const int before = playback.stateQueries;
    engine.SetPBState(CPBManage::kStateForward | CPBManage::kPaused);
    QVERIFY(playback.stateQueries > before);
    playback.Uninitialize();
    const int after = playback.stateQueries;
    engine.SetPBState(CPBManage::kStateForward);
    QCOMPARE(playback.stateQueries, after);
}

void tst_XDIPlayback::turningTheSmartSearchOffFreesTheMotionVectors()
{
    CProbePlayback playback;
    QCOMPARE(playback.GetSmtSearchValue(), -1);
    QVERIFY(!playback.IsSmtSearch());
    playback.SetMVInfo(CDecoder::AllocMV(4, 3));
    playback.SetSmtSearch(true, 5);
    QVERIFY(playback.IsSmtSearch());
    QCOMPARE(playback.GetSmtSearchValue(), 5);
    // Off with a value of its own keeps the information; off with -1 frees it.
    playback.SetSmtSearch(false, 7);
    playback.LockMV();
    QVERIFY(playback.GetMVInfo());
    QCOMPARE(playback.GetMVInfo()->columns, 4);
    playback.UnlockMV();
    playback.SetSmtSearch(false, -1);
    QVERIFY(!playback.GetMVInfo());
    QCOMPARE(playback.GetSmtSearchValue(), -1);
    // Uninitialising frees it too.
    playback.Initialize();
    playback.SetMVInfo(CDecoder::AllocMV(2, 2));
    playback.Uninitialize();
    QVERIFY(!playback.GetMVInfo());
    // What is handed over and never initialised goes with the stream, in its destructor.
    playback.SetMVInfo(CDecoder::AllocMV(2, 2));
}

void tst_XDIPlayback::eventChecksStartClearedAtEveryInitialize()
{
    CProbePlayback playback;
    const QDateTime time = at(kBase);
    for (int channel : {0, 31, -1, 32})
        playback.SetEventCheck(channel, true, time);
    QVERIFY(playback.IsEventCheckOn(0) && playback.IsEventCheckOn(31));
    QVERIFY(!playback.IsEventCheckOn(-1) && !playback.IsEventCheckOn(32));
    QCOMPARE(playback.GetEventCheckTime(31), time);
    QVERIFY(!playback.GetEventCheckTime(32).isValid());
    playback.Initialize();
    QVERIFY(!playback.IsEventCheckOn(0) && !playback.IsEventCheckOn(31));
    QVERIFY(!playback.GetEventCheckTime(0).isValid());
    playback.SetEventCheck(5, true, time);
    playback.InitEventCheckOn();
    QVERIFY(!playback.IsEventCheckOn(5));
    QVERIFY(!playback.GetEventCheckTime(5).isValid());
}

void tst_XDIPlayback::theDisplayJobDispatchesItsQueue()
{
    CProbePlayback playback;
    playback.Initialize();
    playback.AddQueue(2);
    for (bool picture : {false, true, true}) {
        CPlaybackItem item;
        item.picture = picture;
        item.time = at(kBase);
        item.frame = new _XDISTREAMDATA2;
        playback.GetQueue(2)->AddQueue(item);
    }
    // Paused or playing, one pass up to and including the next picture.
    playback.state = 4 | CPBManage::kPaused;
    QVERIFY(CXDIPlayback::newDecodeWorker(&playback, nullptr, 2));
    QCOMPARE(playback.processed.size(), 2);
    QCOMPARE(playback.GetQueueSize(), 1u);
    QVERIFY(CXDIPlayback::newDecodeWorker(&playback, nullptr, 7)); // no queue: nothing
    QCOMPARE(playback.processed.size(), 2);
    for (void *frame : qAsConst(playback.processed))
        delete static_cast<_XDISTREAMDATA2 *>(frame);
}

void tst_XDIPlayback::theEndCheckWaitsUntilTheQueuesAreEmpty()
{
    CPBManage engine;
    engine.SetPBState(CPBManage::kStateForward);
    CEnginePlayback playback(&engine);
    playback.Initialize();
    playback.AddQueue(0);
    CPlaybackItem item;
    item.picture = true;
    item.time = at(kBase);
    item.frame = new _XDISTREAMDATA2;
    playback.GetQueue(0)->AddQueue(item);
    std::unique_ptr<QThread> check(QThread::create([&playback] { CXDIPlayback::CheckPlaybackEnd(&playback, 0); }));
    check->start();
    QTRY_VERIFY(check->isRunning());
    QVERIFY(!check->isFinished()); // a frame still waits
    QVERIFY(CXDIPlayback::newDecodeWorker(&playback, nullptr, 0));
    QCOMPARE(int(playback.processed), 1);
    QVERIFY(check->wait(10000));

    // Queues that will not drain: the check gives up once the stream is uninitialised.
    item.frame = new _XDISTREAMDATA2;
    playback.GetQueue(0)->AddQueue(item);
    check.reset(QThread::create([&playback] { CXDIPlayback::CheckPlaybackEnd(&playback, 0); }));
    check->start();
    QTRY_VERIFY(check->isRunning());
    playback.Uninitialize();
    QVERIFY(check->wait(10000));
    playback.GetQueue(0)->ClearQueue();
}

QTEST_GUILESS_MAIN(tst_XDIPlayback)
#include "tst_xdiplayback.moc"
