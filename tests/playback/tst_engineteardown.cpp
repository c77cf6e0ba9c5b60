// A playback engine destroyed before the recorded stream made for it: the session keeps its
// stream after the playback ended, and the stream's plug-in, timer and decode threads read the
// engine's state and set its play time while the GUI thread may delete it.
#include "PBManage.h"
#include "XDISearchStream.h"

#include "Framework/XDIDecoder.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QTest>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Frames of channel 0, 40 ms apart, handed in as the plug-in's thread would.
void Feed(CXDISearchStream &stream, std::atomic<bool> &stop, std::atomic<int> &sent)
{
    const QByteArray payload("\x00\x00\x00\x01\x65\x88\x84\x00", 8);
    _XDIDATAVIDEO header;
    header.codec = 3;
    header.width = 640;
    header.height = 360;
    header.frameType = 1;
    qint64 ms = QDateTime(QDate(2016, 5, 2), QTime(12, 0, 0), Qt::UTC).toMSecsSinceEpoch();
    while (!stop.load()) {
        _XDISTREAMDATA data;
        data.dataType = XDI_STREAM_DATA_VIDEO;
        data.channel = 0;
        data.data = reinterpret_cast<const uint8_t *>(payload.constData());
        data.length = uint32_t(payload.size());
        data.header = &header;
        ms += 40;
        data.mediaSec = ms / 1000;
        data.mediaMsec = ms % 1000;
        stream.OnXDIStreamCore(0, &data);
        ++sent;
    }
}

// Waits (bounded) for `sent` to pass `count`, without the event loop's 50 ms steps.
bool SentMoreThan(const std::atomic<int> &sent, int count)
{
    QDeadlineTimer deadline(30000);
    while (sent.load() <= count && !deadline.hasExpired())
        std::this_thread::yield();
    return sent.load() > count;
}

} // namespace

class tst_EngineTeardown : public QObject
{
    Q_OBJECT

private slots:
    void engineGoneAfterThePlaybackEnded();
    void engineGoneWhileFramesArrive_data();
    void engineGoneWhileFramesArrive();
    void aUseBegunWhileTheEngineGoesDoesNotWait();
    void streamStoppedWhileFramesArrive_data();
    void streamStoppedWhileFramesArrive();
};

void tst_EngineTeardown::engineGoneAfterThePlaybackEnded()
{
    // The engine's disconnect uninitialises the stream, which then no longer hears the engine's
    // last notice: the stream kept the freed engine and read it on the next question.
    auto *engine = new CPBManage;
    CXDISearchStream stream(engine, nullptr, 0, 0, 1);
    stream.Initialize();
    engine->m_nSpeed = 1;
    engine->SetPBState(CPBManage::kStateForward);
    QVERIFY(stream.IsTimedPlay());
    stream.Uninitialize();
    delete engine;
    QVERIFY(!stream.GetPBManage());
    QVERIFY(!stream.IsTimedPlay());
    QVERIFY(stream.IsFrameTimeCheckOn() == false);
}

void tst_EngineTeardown::engineGoneWhileFramesArrive_data()
{
    QTest::addColumn<int>("speed");
    QTest::newRow("timed play, the stream's timer ticks") << 1;
    QTest::newRow("fast play, a decode job a frame") << 3;
}

void tst_EngineTeardown::engineGoneWhileFramesArrive()
{
    QFETCH(int, speed);
    auto *engine = new CPBManage;
    engine->m_nSpeed = speed;
    engine->SetPBState(CPBManage::kStateForward);
    CXDISearchStream stream(engine, nullptr, 0, 0, 1);
    stream.Initialize();
    stream.AddQueue(0);
    std::atomic<bool> stop {false};
    std::atomic<int> sent {0};
    std::thread feeder([&] { Feed(stream, stop, sent); });
    QTRY_VERIFY_WITH_TIMEOUT(sent.load() > 500, 30000);
    QCOMPARE(stream.IsTimerRunning(), speed == 1);
    delete engine;
    // The stream goes on without it.
    const int before = sent.load();
    QTRY_VERIFY_WITH_TIMEOUT(sent.load() > before + 500, 30000);
    stop = true;
    feeder.join();
    QVERIFY(!stream.GetPBManage());
    stream.Uninitialize();
}

void tst_EngineTeardown::aUseBegunWhileTheEngineGoesDoesNotWait()
{
    // A thread inside a use may wait for another that begins one (a session ending its playback
    // waits for the decode workers): that one must find no engine instead of waiting behind the
    // engine's destruction, which waits for the first.
    auto *engine = new CPBManage;
    CXDISearchStream stream(engine, nullptr, 0, 0, 1);
    std::promise<void> holding;
    std::thread first([&] {
        const CPBManageUse use = stream.UseEngine();
        holding.set_value();
        std::thread second([&] {
            while (stream.GetPBManage())
                std::this_thread::yield();
        });
        second.join();
    });
    holding.get_future().wait();
    auto deleted = std::async(std::launch::async, [&] { delete engine; });
    const bool returned = deleted.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    QVERIFY2(returned, "the engine's destruction and the two uses wait for each other");
    first.join();
    QVERIFY(!stream.GetPBManage());
}

void tst_EngineTeardown::streamStoppedWhileFramesArrive_data()
{
    QTest::addColumn<int>("speed");
    QTest::newRow("timed play, the stream's timer ticks") << 1;
    QTest::newRow("fast play, a decode job a frame") << 3;
}

// The session ends a playback while the plug-in's thread is delivering a frame and the timer
// ticks (the plug-in's handler goes only with the stream): the frame's decode job must not reach
// the decode pool while the pool's threads and lists are taken down.
void tst_EngineTeardown::streamStoppedWhileFramesArrive()
{
    QFETCH(int, speed);
    CPBManage engine;
    engine.m_nSpeed = speed;
    engine.SetPBState(CPBManage::kStateForward);
    for (int round = 0; round < 40; ++round) {
        CXDISearchStream stream(&engine, nullptr, 0, 0, 2);
        stream.Initialize();
        stream.AddQueue(0);
        std::atomic<bool> stop {false};
        std::atomic<int> sent {0};
        std::thread feeder([&] { Feed(stream, stop, sent); });
        const bool fed = SentMoreThan(sent, 20);
        stream.Uninitialize();
        // Refused from here on, and nothing queued for a pool that is gone.
        const bool fedAfter = SentMoreThan(sent, sent.load() + 20);
        stop = true;
        feeder.join();
        QVERIFY(fed && fedAfter);
        QCOMPARE(stream.GetQueueSize(), 0u);
    }
}

QTEST_GUILESS_MAIN(tst_EngineTeardown)
#include "tst_engineteardown.moc"
