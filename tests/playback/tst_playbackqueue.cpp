// The playback frame queue against an owner of the test's own, whose clock and play mode the
// test sets: which frames one dispatch pass releases, and that every frame copy is given back.
#include "PlaybackQueue.h"
#include "XDIPlayback.h"

#include "Framework/XdiStreamData2.h"

#include <QDate>
#include <QDateTime>
#include <QSemaphore>
#include <QTest>
#include <QTime>

#include <atomic>
#include <functional>
#include <thread>

namespace {

const QDateTime kTen(QDate(2016, 5, 2), QTime(10, 0, 0), Qt::UTC);

// The stream side of a queue: a clock and a play mode the test sets, and the frame times it was
// given to process, in order.
class CTestOwner : public CXDIPlayback
{
public:
    CTestOwner()
        : CXDIPlayback(nullptr, nullptr, 0)
    { }
    bool Process(void *data, bool) override
    {
        if (gated) {
            entered.release();
            go.acquire();
            if (done)
                done();
        }
        const auto *frame = static_cast<const _XDISTREAMDATA2 *>(data);
        processed << QDateTime::fromMSecsSinceEpoch(frame->mediaSec * 1000 + frame->mediaMsec, Qt::UTC);
        return true;
    }
    bool IsTimedPlay() override { return timed; }
    bool IsCheckTimePlay() override { return timed; }
    QDateTime GetClockTime() override { return clock; }
    void OnQueueItemRemoved(CPlaybackItem *item) override
    {
        delete item->frame;
        item->frame = nullptr;
    }

    bool timed = false;
    QDateTime clock;
    QList<QDateTime> processed;
    // Gated, Process says it has begun and waits to be let go, then runs `done`.
    bool gated = false;
    QSemaphore entered;
    QSemaphore go;
    std::function<void()> done;
};

// A queued frame at `time`: video with or without a picture, or audio.
CPlaybackItem Item(int media, const QDateTime &time, bool picture = true, bool sequence = false)
{
    CPlaybackItem item;
    item.media = media;
    item.frame = new _XDISTREAMDATA2;
    item.frame->dataType = media == 0 ? XDI_STREAM_DATA_VIDEO : XDI_STREAM_DATA_AUDIO;
    item.frame->mediaSec = time.toSecsSinceEpoch();
    item.frame->mediaMsec = int(time.toMSecsSinceEpoch() % 1000);
    item.time = time;
    item.picture = media == 0 && picture;
    item.sequence = sequence;
    return item;
}

struct CQueueRig
{
    CQueueRig()
        : queue(&owner, 0, true)
    {
        queue.RegisterHandlerCore(reinterpret_cast<unsigned long long>(&CXDIPlayback::OnQueueMessageHandler),
                                  MESSAGE_HANDLER_TYPE_3PARAM, reinterpret_cast<unsigned long long>(&owner));
    }
    void add(CPlaybackItem item) { queue.AddQueue(item); }

    CTestOwner owner;
    CPlaybackQueue queue;
};

} // namespace

class tst_PlaybackQueue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void timedPlayReleasesWhatIsDue_data();
    void timedPlayReleasesWhatIsDue();
    void passEndsAfterOnePicture();
    void sequencedFrameIsNotHeldBack();
    void audioOnlyQueueHasNoFront();
    void audioOutsideTimedPlayFollowsThePictures();
    void clearFreesBothListsAndKeepsTheCounter();
    void clearWaitsForTheFrameBeingProcessed();
    void dueFrameMatchesWhatAPassReleases_data();
    void dueFrameMatchesWhatAPassReleases();

private:
    std::size_t m_liveBefore = 0;
};

void tst_PlaybackQueue::init()
{
    m_liveBefore = _XDISTREAMDATA2::LiveCount();
}

void tst_PlaybackQueue::cleanup()
{
    // Every copy went back, whichever way it left the queue.
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), m_liveBefore);
}

void tst_PlaybackQueue::timedPlayReleasesWhatIsDue_data()
{
    QTest::addColumn<int>("media");
    QTest::addColumn<int>("offsetMs");
    QTest::addColumn<bool>("released");
    QTest::newRow("video 50 ms ahead goes") << 0 << 50 << true;
    QTest::newRow("video 100 ms ahead waits") << 0 << 100 << false;
    QTest::newRow("audio 199 ms ahead goes") << 1 << 199 << true;
    QTest::newRow("audio 200 ms ahead waits") << 1 << 200 << false;
}

void tst_PlaybackQueue::timedPlayReleasesWhatIsDue()
{
    QFETCH(int, media);
    QFETCH(int, offsetMs);
    QFETCH(bool, released);
    CQueueRig rig;
    rig.owner.timed = true;
    rig.owner.clock = kTen;
    rig.add(Item(media, kTen.addMSecs(offsetMs)));
    rig.queue.Dispatch(false);
    QCOMPARE(rig.owner.processed.size(), released ? 1 : 0);
    QCOMPARE(rig.queue.GetSize(), media == 0 && !released ? 1 : 0);
}

void tst_PlaybackQueue::passEndsAfterOnePicture()
{
    CQueueRig rig;
    rig.add(Item(0, kTen, false));
    rig.add(Item(0, kTen.addMSecs(10), false));
    rig.add(Item(0, kTen.addMSecs(20)));
    rig.add(Item(0, kTen.addMSecs(40)));
    rig.queue.Dispatch(false);
    QCOMPARE(rig.owner.processed, QList<QDateTime>({kTen, kTen.addMSecs(10), kTen.addMSecs(20)}));
    QCOMPARE(rig.queue.GetSize(), 1);
    QCOMPARE(rig.queue.GetFrontTime(), kTen.addMSecs(40));
}

void tst_PlaybackQueue::sequencedFrameIsNotHeldBack()
{
    CQueueRig rig;
    rig.owner.timed = true;
    rig.owner.clock = kTen;
    rig.add(Item(0, kTen.addSecs(5), true, true));
    rig.queue.Dispatch(false);
    QCOMPARE(rig.owner.processed.size(), 1);
}

void tst_PlaybackQueue::audioOnlyQueueHasNoFront()
{
    CQueueRig rig;
    rig.add(Item(1, kTen));
    QCOMPARE(rig.queue.GetFrontTime(), QDateTime(QDate(1970, 1, 1), QTime(23, 59, 59), Qt::UTC));
    QCOMPARE(rig.queue.GetFrontTime().timeSpec(), Qt::UTC);
    QCOMPARE(rig.queue.GetSize(), 0);
    rig.queue.ClearQueue();
}

// Outside timed play the clock stands still; audio is measured against the last picture shown
// instead, so none of it waits for the next clear.
void tst_PlaybackQueue::audioOutsideTimedPlayFollowsThePictures()
{
    CQueueRig rig;
    rig.owner.clock = kTen; // a clock left behind by an earlier timed play
    rig.add(Item(0, kTen.addSecs(10)));
    rig.queue.Dispatch(false);
    QCOMPARE(rig.queue.GetLastPictureTime(), kTen.addSecs(10));

    rig.add(Item(1, kTen.addMSecs(10150)));
    rig.add(Item(1, kTen.addMSecs(10400)));
    rig.queue.Dispatch(false);
    QCOMPARE(rig.owner.processed.size(), 2);
    QCOMPARE(rig.owner.processed.last(), kTen.addMSecs(10150));

    rig.add(Item(0, kTen.addMSecs(10300)));
    rig.queue.Dispatch(false);
    rig.queue.Dispatch(false);
    QCOMPARE(rig.owner.processed.mid(2), QList<QDateTime>({kTen.addMSecs(10300), kTen.addMSecs(10400)}));
}

void tst_PlaybackQueue::clearFreesBothListsAndKeepsTheCounter()
{
    CQueueRig rig;
    QCOMPARE(rig.queue.GetNextSeqNumber(), 1u);
    rig.add(Item(0, kTen));
    rig.add(Item(1, kTen));
    rig.add(Item(1, kTen.addSecs(1)));
    QVERIFY(_XDISTREAMDATA2::LiveCount() >= m_liveBefore + 3);
    rig.queue.ClearQueue();
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), m_liveBefore);
    QCOMPARE(rig.queue.GetSize(), 0);
    QVERIFY(!rig.queue.GetLastPictureTime().isValid());
    QCOMPARE(rig.queue.GetNextSeqNumber(), 2u);
    rig.queue.ResetSeqNumber();
    QCOMPARE(rig.queue.GetNextSeqNumber(), 1u);
}

// A jump empties the queue while a decode job draws a frame it took before the jump: the clear
// returns only once that frame is done, so that the position the jump sets after the clear is not
// undone by it (the drawn frame sets the play time to its own).
void tst_PlaybackQueue::clearWaitsForTheFrameBeingProcessed()
{
    CQueueRig rig;
    rig.owner.gated = true;
    rig.add(Item(0, kTen));
    rig.add(Item(0, kTen.addMSecs(40)));
    std::atomic<bool> cleared {false};
    std::atomic<bool> clearedBeforeDone {false};
    rig.owner.done = [&] { clearedBeforeDone = cleared.load(); };
    std::thread pass([&] { rig.queue.NextFrame(false); });
    rig.owner.entered.acquire();
    std::thread clear([&] {
        rig.queue.ClearQueue();
        cleared = true;
    });
    // Bounded: with the frame still being drawn the clear must not return at all.
    const bool returned = QTest::qWaitFor([&] { return cleared.load(); }, 500);
    rig.owner.go.release();
    pass.join();
    clear.join();
    QVERIFY(!returned);
    QVERIFY(!clearedBeforeDone.load());
    QCOMPARE(rig.owner.processed, QList<QDateTime>({kTen}));
    QCOMPARE(rig.queue.GetSize(), 0);
}

void tst_PlaybackQueue::dueFrameMatchesWhatAPassReleases_data()
{
    QTest::addColumn<int>("media"); // -1: nothing queued
    QTest::addColumn<int>("offsetMs"); // of the frame from the clock
    QTest::addColumn<bool>("sequence");
    QTest::addColumn<bool>("due");
    QTest::newRow("empty") << -1 << 0 << false << false;
    QTest::newRow("picture far ahead") << 0 << 500 << false << false;
    QTest::newRow("picture 61 ms ahead") << 0 << 61 << false << false;
    QTest::newRow("picture 60 ms ahead") << 0 << 60 << false << true;
    QTest::newRow("picture behind") << 0 << -40 << false << true;
    QTest::newRow("sequenced picture far ahead") << 0 << 500 << true << true;
    QTest::newRow("audio due") << 1 << 100 << false << true;
}

// A tick of timed play posts a decode job only where this says something is due: it must be
// false only where a pass at that clock releases nothing. (Audio not yet due is reported due:
// its pacing stays the pass's.)
void tst_PlaybackQueue::dueFrameMatchesWhatAPassReleases()
{
    QFETCH(int, media);
    QFETCH(int, offsetMs);
    QFETCH(bool, sequence);
    QFETCH(bool, due);
    CQueueRig rig;
    rig.owner.timed = true;
    rig.owner.clock = kTen;
    if (media >= 0)
        rig.add(Item(media, kTen.addMSecs(offsetMs), true, sequence));
    QCOMPARE(rig.queue.HasDueFrame(kTen), due);
    rig.queue.Dispatch(false);
    QCOMPARE(!rig.owner.processed.isEmpty(), due);
    rig.queue.ClearQueue();
}

QTEST_GUILESS_MAIN(tst_PlaybackQueue)
#include "tst_playbackqueue.moc"
