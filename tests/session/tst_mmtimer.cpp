#include "MMTimer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QTest>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Nothing here asserts a period: on a loaded machine ticks come late. The tests check who is
// called, on which thread, what detaching waits for, and bounds that hold however late.

namespace {

class CountingListener : public CMMTimerListener
{
public:
    explicit CountingListener(char name = '?', std::vector<char> *trace = nullptr, std::mutex *traceMutex = nullptr)
        : m_name(name)
        , m_trace(trace)
        , m_traceMutex(traceMutex)
    { }
    ~CountingListener() = default;

    void Update(CMMTimer &) override
    {
        m_thread = std::this_thread::get_id();
        if (m_trace) {
            std::lock_guard<std::mutex> lock(*m_traceMutex);
            m_trace->push_back(m_name);
        }
        ++calls;
    }
    using CMMTimerListener::Update;

    std::atomic<int> calls {0};
    std::thread::id m_thread;

private:
    char m_name;
    std::vector<char> *m_trace;
    std::mutex *m_traceMutex;
};

// Holds the pass of notifications until released.
class BlockingListener : public CMMTimerListener
{
public:
    ~BlockingListener() = default;

    void Update(CMMTimer &) override
    {
        ++calls;
        entered.release();
        leave.acquire();
    }
    using CMMTimerListener::Update;

    std::atomic<int> calls {0};
    QSemaphore entered;
    QSemaphore leave;
};

// Context switches of the process's threads other than the calling one, from /proc: a thread
// that sleeps in a wait switches once each time it wakes.
long long OtherThreadsSwitches()
{
    const QString self = QString::number(long(syscall(SYS_gettid)));
    long long total = 0;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        if (task == self)
            continue;
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (!status.open(QIODevice::ReadOnly))
            continue; // the thread has ended meanwhile
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

} // namespace

class tst_MMTimer : public QObject
{
    Q_OBJECT

private slots:
    void timerNeverStartedCallsNoListenerAndKeepsItsClockUnset();
    void runningTimerCallsListenersOnItsOwnThread();
    void listenersAreCalledMostRecentFirstAndOncePerEntry();
    void stoppedTimerCallsNoListenerUntilStartedAgain();
    void stoppedTimerSleeps();
    void detachWaitsForThePassInProgress();
    void clockAdvancesOnlyWhileRunningAndCatchesUpOnStart();
    void destructionJoinsWhileTicking();
};

void tst_MMTimer::timerNeverStartedCallsNoListenerAndKeepsItsClockUnset()
{
    CMMTimer timer(5);
    CountingListener listener;
    timer.AttachListener(listener);
    QVERIFY(!timer.IsRunning());
    QTest::qWait(100);
    QCOMPARE(listener.calls.load(), 0);
    QVERIFY(timer.GetTime().isNull());
    timer.DetachListener(listener);
}

void tst_MMTimer::runningTimerCallsListenersOnItsOwnThread()
{
    CMMTimer timer(10);
    CountingListener listener;
    timer.AttachListener(listener);
    QVERIFY(timer.Start());
    QTRY_VERIFY_WITH_TIMEOUT(listener.calls.load() >= 3, 10000);
    timer.DetachListener(listener);
    QVERIFY(listener.m_thread != std::this_thread::get_id());
    QVERIFY(listener.m_thread != std::thread::id());
    // A running timer without a set clock leaves it unset.
    QVERIFY(timer.GetTime().isNull());
}

void tst_MMTimer::listenersAreCalledMostRecentFirstAndOncePerEntry()
{
    std::vector<char> trace;
    std::mutex traceMutex;
    CountingListener a('a', &trace, &traceMutex);
    CountingListener b('b', &trace, &traceMutex);
    CMMTimer timer(10); // stopped: only the explicit passes below call anyone
    timer.AttachListener(a);
    timer.AttachListener(b);
    timer.AttachListener(a);

    timer.NotifyListeners();
    QCOMPARE(trace, (std::vector<char> {'a', 'b', 'a'}));

    // One detach removes both entries of a.
    trace.clear();
    timer.DetachListener(a);
    timer.NotifyListeners();
    QCOMPARE(trace, (std::vector<char> {'b'}));
    timer.DetachListener(b);
    timer.NotifyListeners();
    QCOMPARE(trace, (std::vector<char> {'b'}));
}

void tst_MMTimer::stoppedTimerCallsNoListenerUntilStartedAgain()
{
    CMMTimer timer(5);
    CountingListener listener;
    timer.AttachListener(listener);
    timer.Start();
    QTRY_VERIFY_WITH_TIMEOUT(listener.calls.load() > 0, 10000);

    timer.Stop();
    QTest::qWait(50);
    // Detaching waits for a pass that began before the stop; attached again, the listener
    // then sees only passes of ticks that read the cleared flag.
    timer.DetachListener(listener);
    timer.AttachListener(listener);
    const int callsWhenStopped = listener.calls.load();
    QTest::qWait(150);
    QCOMPARE(listener.calls.load(), callsWhenStopped);

    QVERIFY(timer.Start());
    QTRY_VERIFY_WITH_TIMEOUT(listener.calls.load() > callsWhenStopped, 10000);
    timer.DetachListener(listener);
}

// A stopped timer's thread does not wake every period to find it stopped: a paused playback's
// 5 ms timer did so 200 times a second. Started, it wakes for its ticks (which shows that the
// switches counted are its thread's); stopped again, it sleeps again.
void tst_MMTimer::stoppedTimerSleeps()
{
    CMMTimer timer(5);
    CountingListener listener;
    timer.AttachListener(listener);
    // Not through the event loop: qWait wakes this thread every few milliseconds.
    const auto quiet = [&timer] {
        const long long before = OtherThreadsSwitches();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return OtherThreadsSwitches() - before;
    };
    QVERIFY2(quiet() < 10, "a timer never started woke its thread"); // 60 ticks had it ticked

    const long long beforeStart = OtherThreadsSwitches();
    timer.Start();
    QTRY_VERIFY_WITH_TIMEOUT(listener.calls.load() >= 20, 10000);
    QVERIFY(OtherThreadsSwitches() - beforeStart >= 20);

    timer.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the wait pending at the stop ends
    QVERIFY2(quiet() < 10, "a stopped timer woke its thread");
    const int callsWhenStopped = listener.calls.load();
    timer.Start();
    QTRY_VERIFY_WITH_TIMEOUT(listener.calls.load() > callsWhenStopped, 10000);
    timer.DetachListener(listener);
}

void tst_MMTimer::detachWaitsForThePassInProgress()
{
    CMMTimer timer(5);
    BlockingListener listener;
    timer.AttachListener(listener);
    timer.Start();
    QVERIFY(listener.entered.tryAcquire(1, 10000));

    std::atomic<bool> detached {false};
    std::thread detacher([&] {
        timer.DetachListener(listener);
        detached = true;
    });
    QTest::qWait(100);
    QVERIFY(!detached.load());

    // Enough for every pass until the detacher wins the lock: QMutex is not fair, so the timer may
    // take it again for its next ticks, and a pass that blocked then would never let it go.
    listener.leave.release(100000);
    detacher.join();
    QVERIFY(detached.load());
    const int callsAfterDetach = listener.calls.load();
    listener.leave.release(100); // never block should it be called again
    QTest::qWait(100);
    QCOMPARE(listener.calls.load(), callsAfterDetach);
}

void tst_MMTimer::clockAdvancesOnlyWhileRunningAndCatchesUpOnStart()
{
    CMMTimer timer(10);
    CountingListener listener;
    timer.AttachListener(listener);
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    timer.SetTime(start);
    QTest::qWait(100);
    QCOMPARE(timer.GetTime(), start); // not running: no advance

    timer.Start();
    QTRY_VERIFY_WITH_TIMEOUT(timer.GetTime() > start, 10000);

    // Stopped for at least 500 ms: the first running tick after Start adds at least that much,
    // since the last running tick lies before the stop.
    timer.Stop();
    QTest::qWait(50);
    timer.DetachListener(listener);
    timer.AttachListener(listener);
    const QDateTime stopped = timer.GetTime();
    QTest::qWait(500);
    QCOMPARE(timer.GetTime(), stopped);
    const int callsBefore = listener.calls.load();
    timer.Start();
    QTRY_VERIFY_WITH_TIMEOUT(listener.calls.load() > callsBefore, 10000);
    QVERIFY2(stopped.msecsTo(timer.GetTime()) >= 500, qPrintable(QString::number(stopped.msecsTo(timer.GetTime()))));
    timer.DetachListener(listener);
}

void tst_MMTimer::destructionJoinsWhileTicking()
{
    CountingListener listener;
    std::thread::id tickThread;
    {
        auto timer = std::make_unique<CMMTimer>(1);
        timer->AttachListener(listener);
        timer->Start();
        QTRY_VERIFY_WITH_TIMEOUT(listener.calls.load() > 0, 10000);
        timer->DetachListener(listener);
        tickThread = listener.m_thread;
        // A timer stopped or running, with a wait pending, goes without a hang.
    }
    QVERIFY(tickThread != std::thread::id());
    const int calls = listener.calls.load();
    QTest::qWait(50);
    QCOMPARE(listener.calls.load(), calls);

    // Constructed and destroyed at once, before any tick.
    for (int i = 0; i < 20; ++i) {
        CMMTimer quick(10);
        Q_UNUSED(quick);
    }
}

QTEST_GUILESS_MAIN(tst_MMTimer)
#include "tst_mmtimer.moc"
