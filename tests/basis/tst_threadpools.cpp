#include "Basis/Common/CommonThreadPool.h"
#include "Basis/Common/ThreadPool.h"
#include "Framework/XdiStreamData2.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <sys/syscall.h>
#include <unistd.h>
#include <stdexcept>

namespace {

// What the jobs of one test saw, shared with them through their first parameter.
struct Recorder
{
    QMutex mutex;
    QList<int> order;
    QSet<Qt::HANDLE> threads;
    QStringList threadNames;
    QList<int> workerIndexes;
    std::atomic<int> inFlight {0};
    std::atomic<int> maxInFlight {0};
    QList<qint64> stamps; // ms on `clock`
    QElapsedTimer clock;

    void note(int sequence, int worker)
    {
        const int now = ++inFlight;
        int seen = maxInFlight.load();
        while (now > seen && !maxInFlight.compare_exchange_weak(seen, now)) { }
        QThread::usleep(200); // long enough for an overlap to show
        {
            QMutexLocker locker(&mutex);
            order.append(sequence);
            threads.insert(QThread::currentThreadId());
            threadNames.append(QThread::currentThread()->objectName());
            workerIndexes.append(worker);
            stamps.append(clock.isValid() ? clock.elapsed() : 0);
        }
        --inFlight;
    }
    int count()
    {
        QMutexLocker locker(&mutex);
        return order.size();
    }
};

bool recordJob(void *recorder, void *sequence, void *, int worker)
{
    static_cast<Recorder *>(recorder)->note(int(reinterpret_cast<quintptr>(sequence)), worker);
    return true;
}

bool recordJobFalse(void *recorder, void *sequence, void *, int worker)
{
    static_cast<Recorder *>(recorder)->note(int(reinterpret_cast<quintptr>(sequence)), worker);
    return false;
}

// Blocks its worker until the semaphore is released (at most 10 s), then notes itself.
struct Gate
{
    QSemaphore started;
    QSemaphore open;
    std::atomic<bool> finished {false};
    std::atomic<bool> opened {false};
};

bool gateJob(void *gate, void *, void *, int)
{
    auto *g = static_cast<Gate *>(gate);
    g->started.release();
    g->opened = g->open.tryAcquire(1, 10000);
    g->finished = true;
    return true;
}

bool sleepJob(void *ms, void *, void *, int)
{
    QThread::msleep(ulong(reinterpret_cast<quintptr>(ms)));
    return true;
}

bool throwingJob(void *, void *, void *, int)
{
    throw std::runtime_error("boom");
}

bool commonRecordJob(void *recorder, unsigned long key)
{
    static_cast<Recorder *>(recorder)->note(int(key), -1);
    return false; // runs once all the same
}

bool commonGateJob(void *gate, unsigned long)
{
    gateJob(gate, nullptr, nullptr, 0);
    return true;
}

bool commonSleepJob(void *ms, unsigned long)
{
    QThread::msleep(ulong(reinterpret_cast<quintptr>(ms)));
    return true;
}

// Notes the kernel's id of the worker thread it runs on.
bool commonThreadIdJob(void *id, unsigned long)
{
    static_cast<std::atomic<long> *>(id)->store(long(syscall(SYS_gettid)));
    return true;
}

// The times the thread `tid` of this process gave up the processor of its own accord.
long voluntarySwitches(long tid)
{
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(tid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(int(qstrlen("voluntary_ctxt_switches:"))).trimmed().toLong();
    }
    return -1;
}

template<typename T>
QSet<T> asSet(const QList<T> &list)
{
    return QSet<T>(list.begin(), list.end());
}

void *seq(int n)
{
    return reinterpret_cast<void *>(quintptr(n));
}

_XDISTREAMDATA2 *frame(const QByteArray &bytes)
{
    auto *record = new _XDISTREAMDATA2;
    record->SetData(bytes.constData(), size_t(bytes.size()));
    return record;
}

} // namespace

class tst_ThreadPools : public QObject
{
    Q_OBJECT

private slots:
    void poolWithoutWorkersQueuesNothing();
    void jobsForOneWorkerRunInOrderOnOneThread_data();
    void jobsForOneWorkerRunInOrderOnOneThread();
    void jobsForDifferentWorkersRunInParallel();
    void falseResultDelaysTheNextJob();
    void exceptionInJobIsLoggedAndTheWorkerGoesOn();
    void discardFreesQueuedStreamDataWhileAJobRuns();
    void releaseDiscardsQueuedJobsAndInitializeStartsWorkersAgain();
    void releaseLogsAJobThatDoesNotEnd();

    void streamDataReturnsToItsPool();

    void commonJobsRunOnceInOrderOnTheNamedWorker();
    void commonIdleWorkerSleepsUntilAJobComes();
    void commonDeleteByKeyRemovesOnlyThatKey();
    void commonInitializeZeroReusesTheCount();
    void commonStoppedPoolQueuesNothing();
    void commonReleaseLogsAJobThatDoesNotEnd();
    void commonPoolOfTheProcessIsEmpty();
};

void tst_ThreadPools::poolWithoutWorkersQueuesNothing()
{
    Recorder recorder;
    CThreadPool pool;
    QCOMPARE(pool.AddWorkerFuncParam(0, recordJob, &recorder, seq(1), nullptr), 0);
    QVERIFY(pool.Initialize(0));
    QVERIFY(!pool.IsInitialize());
    QCOMPARE(pool.AddWorkerFuncParam(0, recordJob, &recorder, seq(1), nullptr), 0);
    QCOMPARE(pool.GetWorkerFuncParamCount(0), 0);

    CCommonThreadPool common;
    common.AddWorkerFunc(0, 1, commonRecordJob, &recorder);
    _WorkerJob job;
    QVERIFY(!common.GetWorkerFunc(0, job));
    QTest::qWait(30);
    QCOMPARE(recorder.count(), 0);
}

void tst_ThreadPools::jobsForOneWorkerRunInOrderOnOneThread_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("default name") << QString() << QStringLiteral("CWorkerThread");
    QTest::newRow("given name") << QStringLiteral("SearchStreamThread") << QStringLiteral("SearchStreamThread");
}

void tst_ThreadPools::jobsForOneWorkerRunInOrderOnOneThread()
{
    QFETCH(QString, name);
    QFETCH(QString, expectedName);
    Recorder recorder;
    CThreadPool pool;
    pool.Initialize(3, QThread::NormalPriority, nullptr, nullptr, name);
    constexpr int kJobs = 200;
    int lastLength = 0;
    for (int i = 0; i < kJobs; ++i)
        lastLength = pool.AddWorkerFuncParam(1, recordJob, &recorder, seq(i), nullptr);
    QVERIFY(lastLength >= 1);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), kJobs, 10000);

    QList<int> expected;
    for (int i = 0; i < kJobs; ++i)
        expected.append(i);
    QCOMPARE(recorder.order, expected);
    QCOMPARE(recorder.threads.size(), 1);
    QVERIFY(!recorder.threads.contains(QThread::currentThreadId()));
    QCOMPARE(recorder.maxInFlight.load(), 1);
    QCOMPARE(asSet(recorder.threadNames), QSet<QString> {expectedName});
    QCOMPARE(asSet(recorder.workerIndexes), QSet<int> {1});
}

void tst_ThreadPools::jobsForDifferentWorkersRunInParallel()
{
    Gate gate;
    CThreadPool pool;
    pool.Initialize(2);
    pool.AddWorkerFuncParam(0, gateJob, &gate, nullptr, nullptr);
    QVERIFY(gate.started.tryAcquire(1, 5000));
    // Worker 0 is held; a job for worker 1 must still run, and it opens the gate.
    Recorder recorder;
    pool.AddWorkerFuncParam(1, recordJob, &recorder, seq(7), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 1, 5000);
    QVERIFY(!gate.finished);
    gate.open.release();
    QTRY_VERIFY_WITH_TIMEOUT(gate.finished.load(), 5000);
    QVERIFY(gate.opened);
}

void tst_ThreadPools::falseResultDelaysTheNextJob()
{
    Recorder recorder;
    recorder.clock.start();
    CThreadPool pool;
    pool.Initialize(1);
    pool.AddWorkerFuncParam(0, recordJobFalse, &recorder, seq(0), nullptr);
    pool.AddWorkerFuncParam(0, recordJob, &recorder, seq(1), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 2, 5000);
    QVERIFY2(recorder.stamps.at(1) - recorder.stamps.at(0) >= 9,
             qPrintable(QString::number(recorder.stamps.at(1) - recorder.stamps.at(0))));
}

void tst_ThreadPools::exceptionInJobIsLoggedAndTheWorkerGoesOn()
{
    Recorder recorder;
    CThreadPool pool;
    pool.Initialize(1);
    QTest::ignoreMessage(QtWarningMsg, "Thread Pool Error - Exception raised in worker function :  boom");
    pool.AddWorkerFuncParam(0, throwingJob, nullptr, nullptr, nullptr);
    pool.AddWorkerFuncParam(0, recordJob, &recorder, seq(1), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 1, 5000);
}

void tst_ThreadPools::discardFreesQueuedStreamDataWhileAJobRuns()
{
    const size_t liveBefore = _XDISTREAMDATA2::LiveCount();
    Gate gate;
    Recorder recorder;
    CThreadPool pool;
    pool.Initialize(1);
    pool.AddWorkerFuncParam(0, gateJob, &gate, nullptr, nullptr);
    QVERIFY(gate.started.tryAcquire(1, 5000));
    for (int i = 0; i < 5; ++i)
        pool.AddWorkerFuncParam(0, recordJob, &recorder, seq(i), frame(QByteArray(1000, char(i))),
                                &_XDISTREAMDATA2::DeleteRecord);
    QCOMPARE(pool.GetWorkerFuncParamCount(0), 5);
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), liveBefore + 5);

    // The running job cannot pause, so the discard gives up waiting after about a second.
    QElapsedTimer timer;
    timer.start();
    pool.DeleteWorkerFuncParam(0, recordJob, &recorder);
    QVERIFY(timer.elapsed() >= 900);
    QCOMPARE(pool.GetWorkerFuncParamCount(0), 0);
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), liveBefore);
    QVERIFY(!gate.finished);

    gate.open.release();
    QTRY_VERIFY_WITH_TIMEOUT(gate.finished.load(), 5000);
    QVERIFY(gate.opened);
    QCOMPARE(recorder.count(), 0);
    // The worker was released from its pause and takes new jobs.
    pool.AddWorkerFuncParam(0, recordJob, &recorder, seq(9), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 1, 5000);
    QCOMPARE(recorder.order, QList<int> {9});
}

void tst_ThreadPools::releaseDiscardsQueuedJobsAndInitializeStartsWorkersAgain()
{
    const size_t liveBefore = _XDISTREAMDATA2::LiveCount();
    Recorder recorder;
    CThreadPool pool;
    pool.Initialize(2);
    pool.AddWorkerFuncParam(0, sleepJob, seq(200), nullptr, nullptr);
    pool.AddWorkerFuncParam(1, sleepJob, seq(200), nullptr, nullptr);
    QTest::qWait(50);
    for (int i = 0; i < 3; ++i) {
        pool.AddWorkerFuncParam(0, recordJob, &recorder, seq(i), frame("abc"), &_XDISTREAMDATA2::DeleteRecord);
        pool.AddWorkerFuncParam(1, recordJob, &recorder, seq(i), frame("def"), &_XDISTREAMDATA2::DeleteRecord);
    }
    pool.Release();
    QVERIFY(!pool.IsInitialize());
    QCOMPARE(recorder.count(), 0);
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), liveBefore);

    pool.Initialize(2);
    QVERIFY(!pool.IsStop());
    pool.AddWorkerFuncParam(0, recordJob, &recorder, seq(10), nullptr);
    pool.AddWorkerFuncParam(1, recordJob, &recorder, seq(11), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 2, 5000);
    QCOMPARE(asSet(recorder.workerIndexes), (QSet<int> {0, 1}));

    // Out of range: refused, and the record stays the caller's.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no worker 5"));
    _XDISTREAMDATA2 *orphan = frame("x");
    QCOMPARE(pool.AddWorkerFuncParam(5, recordJob, &recorder, seq(0), orphan, &_XDISTREAMDATA2::DeleteRecord), 0);
    delete orphan;
}

void tst_ThreadPools::releaseLogsAJobThatDoesNotEnd()
{
    CThreadPool pool;
    pool.Initialize(1);
    pool.AddWorkerFuncParam(0, sleepJob, seq(6500), nullptr, nullptr);
    QTest::qWait(50);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("worker 0 .* has not ended 5000 ms after the stop"));
    pool.Release();
    QVERIFY(!pool.IsInitialize());
}

void tst_ThreadPools::streamDataReturnsToItsPool()
{
    const size_t liveBefore = _XDISTREAMDATA2::LiveCount();
    _XDISTREAMDATA2 *first = frame("frame one");
    const quintptr firstAddress = reinterpret_cast<quintptr>(first);
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), liveBefore + 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(first->data), int(first->length)), QByteArray("frame one"));
    delete first;
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), liveBefore);
    // The freed block is handed out again.
    _XDISTREAMDATA2 *second = new _XDISTREAMDATA2;
    QCOMPARE(reinterpret_cast<quintptr>(second), firstAddress);
    QVERIFY(second->data == nullptr);
    QVERIFY(second->SetData(nullptr, 0));
    QVERIFY(!second->SetData(nullptr, 4));
    delete second;
}

void tst_ThreadPools::commonJobsRunOnceInOrderOnTheNamedWorker()
{
    Recorder recorder;
    CCommonThreadPool pool;
    QVERIFY(pool.Initialize(1, QThread::NormalPriority, QStringLiteral("MessageWorker")));
    for (int key = 0; key < 20; ++key)
        pool.AddWorkerFunc(0, key, commonRecordJob, &recorder);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 20, 10000);
    QTest::qWait(50); // a job returning false is not run again
    QCOMPARE(recorder.count(), 20);
    QList<int> expected;
    for (int key = 0; key < 20; ++key)
        expected.append(key);
    QCOMPARE(recorder.order, expected);
    QCOMPARE(asSet(recorder.threadNames), QSet<QString> {QStringLiteral("MessageWorker")});
}

void tst_ThreadPools::commonIdleWorkerSleepsUntilAJobComes()
{
    // An empty queue puts the worker to sleep instead of waking it every 10 ms; the next job,
    // and the release, wake it.
    std::atomic<long> tid {0};
    Recorder recorder;
    CCommonThreadPool pool;
    pool.Initialize(1);
    pool.AddWorkerFunc(0, 1, commonThreadIdJob, &tid);
    QTRY_VERIFY_WITH_TIMEOUT(tid.load() != 0, 5000);
    const long before = voluntarySwitches(tid.load());
    QVERIFY(before >= 0);
    QTest::qWait(500); // idle: a busy machine can only lower the count
    QVERIFY2(voluntarySwitches(tid.load()) - before <= 3,
             qPrintable(QStringLiteral("%1 wake-ups in 500 ms").arg(voluntarySwitches(tid.load()) - before)));
    pool.AddWorkerFunc(0, 2, commonRecordJob, &recorder);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 1, 5000);
    pool.Release();
    QVERIFY(!pool.IsInitialize());
}

void tst_ThreadPools::commonDeleteByKeyRemovesOnlyThatKey()
{
    Gate gate;
    Recorder recorder;
    CCommonThreadPool pool;
    pool.Initialize(1);
    pool.AddWorkerFunc(0, 0, commonGateJob, &gate);
    QVERIFY(gate.started.tryAcquire(1, 5000));
    for (int key : {1, 2, 1, 2, 3})
        pool.AddWorkerFunc(0, key, commonRecordJob, &recorder);
    pool.DeleteWorkerFuncIfKey(0, 1);
    _WorkerJob job;
    QVERIFY(pool.GetWorkerFunc(0, 3, job));
    QCOMPARE(job.nKey, 3);
    QVERIFY(!pool.GetWorkerFunc(0, 1, job));

    gate.open.release();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 2, 5000);
    QCOMPARE(recorder.order, (QList<int> {2, 2}));

    pool.AddWorkerFunc(0, 4, commonGateJob, &gate);
    QVERIFY(gate.started.tryAcquire(1, 5000));
    pool.AddWorkerFunc(0, 5, commonRecordJob, &recorder);
    pool.DeleteAllWorkerFunc();
    gate.open.release();
    QTest::qWait(50);
    QCOMPARE(recorder.count(), 2);
}

void tst_ThreadPools::commonInitializeZeroReusesTheCount()
{
    Recorder recorder;
    CCommonThreadPool pool;
    pool.Initialize(3);
    pool.AddWorkerFunc(2, 1, commonRecordJob, &recorder);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 1, 5000);
    pool.Release();
    QVERIFY(!pool.IsInitialize());
    pool.Initialize(0);
    QVERIFY(pool.IsInitialize());
    QCOMPARE(pool.GetThreadCount(), 3);
    pool.AddWorkerFunc(2, 2, commonRecordJob, &recorder);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 2, 5000);
}

void tst_ThreadPools::commonStoppedPoolQueuesNothing()
{
    Recorder recorder;
    CCommonThreadPool pool;
    pool.Initialize(1);
    pool.Stop();
    QVERIFY(pool.IsStop());
    pool.AddWorkerFunc(0, 1, commonRecordJob, &recorder);
    _WorkerJob job;
    QVERIFY(!pool.GetWorkerFunc(0, job));
}

void tst_ThreadPools::commonReleaseLogsAJobThatDoesNotEnd()
{
    CCommonThreadPool pool;
    pool.Initialize(1);
    pool.AddWorkerFunc(0, 1, commonSleepJob, seq(1500));
    QTest::qWait(50);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("worker 0 .* has not ended 1000 ms after the stop"));
    QElapsedTimer timer;
    timer.start();
    pool.Release();
    // It waited for the job rather than deleting a running thread.
    QVERIFY(timer.elapsed() >= 1300);
    QVERIFY(!pool.IsInitialize());
}

void tst_ThreadPools::commonPoolOfTheProcessIsEmpty()
{
    CCommonThreadPool *pool = GetCommonThreadPool();
    QVERIFY(pool);
    QCOMPARE(GetCommonThreadPool(), pool);
    QVERIFY(!pool->IsInitialize());
    QVERIFY(pool->IsStop());
}

QTEST_GUILESS_MAIN(tst_ThreadPools)
#include "tst_threadpools.moc"
