#include "capture/Thread.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QStringList>
#include <QtTest>

#include <atomic>

namespace {

// Records its hooks; its job is chosen by the test.
class Worker : public CThread
{
public:
    enum Job { Fail, Spin, Block, DelayOnce };

    explicit Worker(Job job)
        : m_job(job)
    { }
    ~Worker() override
    {
        m_release = true;
        DeleteThread();
        Wait(60);
    }

    bool DoJob() override
    {
        ++m_jobs;
        switch (m_job) {
        case Fail:
            return false;
        case Spin:
            QThread::msleep(5);
            return true;
        case Block:
            while (!m_release)
                QThread::msleep(5);
            return true;
        case DelayOnce: {
            QElapsedTimer t;
            t.start();
            m_delayResult = Delay(5) ? 1 : 0;
            m_delayMs = int(t.elapsed());
            return false;
        }
        }
        return false;
    }
    void OnExit() override { Note("exit"); }
    void OnNormalExit() override { Note("normal"); }
    void OnAbnormalExit() override { Note("abnormal"); }

    QStringList Hooks()
    {
        QMutexLocker lock(&m_lock);
        return m_hooks;
    }

    Job m_job;
    std::atomic<bool> m_release {false};
    std::atomic<int> m_jobs {0};
    std::atomic<int> m_delayResult {-1};
    std::atomic<int> m_delayMs {0};

private:
    void Note(const QString &hook)
    {
        QMutexLocker lock(&m_lock);
        m_hooks << hook;
    }
    QMutex m_lock;
    QStringList m_hooks;
};

} // namespace

class TestCaptureThread : public QObject
{
    Q_OBJECT

private slots:
    void failedJobEndsLoop();
    void exitRequest();
    void waitLimits();
    void delay();
};

void TestCaptureThread::failedJobEndsLoop()
{
    Worker w(Worker::Fail);
    QVERIFY(!w.IsRunning());
    QVERIFY(w.Wait(0));
    QVERIFY(w.CreateThread("dev-1"));
    QCOMPARE(w.Name(), QStringLiteral("dev-1"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.IsRunning(), 10000);
    QVERIFY(w.Wait(5));
    QCOMPARE(w.Hooks(), (QStringList {"abnormal", "exit"}));
    QCOMPARE(w.m_jobs.load(), 1);
    // A stopped worker starts again, keeping its name when given none.
    QVERIFY(w.CreateThread(QString()));
    QCOMPARE(w.Name(), QStringLiteral("dev-1"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.IsRunning(), 10000);
}

void TestCaptureThread::exitRequest()
{
    Worker w(Worker::Spin);
    QVERIFY(w.CreateThread("dev-2"));
    QVERIFY(w.IsRunning());
    QVERIFY(!w.CreateThread("again"));
    QTRY_VERIFY_WITH_TIMEOUT(w.m_jobs.load() >= 2, 10000);
    QVERIFY(!w.NeedToExit());
    w.DeleteThread();
    QVERIFY(w.NeedToExit());
    QVERIFY(w.Wait(30));
    QVERIFY(!w.IsRunning());
    QCOMPARE(w.Hooks(), (QStringList {"normal", "exit"}));
}

void TestCaptureThread::waitLimits()
{
    Worker w(Worker::Block);
    QVERIFY(w.CreateThread("dev-3"));
    QTRY_VERIFY_WITH_TIMEOUT(w.m_jobs.load() == 1, 10000);
    QVERIFY(!w.Wait(0));
    w.DeleteThread();
    QElapsedTimer t;
    t.start();
    // The job never returns by itself: the wait gives up after its time.
    QVERIFY(!w.Wait(1));
    QVERIFY(t.elapsed() >= 900);
    QVERIFY(w.IsRunning());
    w.m_release = true;
    QVERIFY(w.Wait(30));
}

void TestCaptureThread::delay()
{
    Worker w(Worker::DelayOnce);
    QVERIFY(w.CreateThread("dev-4"));
    QTRY_VERIFY_WITH_TIMEOUT(w.m_jobs.load() == 1, 10000);
    w.DeleteThread();
    QTRY_VERIFY_WITH_TIMEOUT(w.m_delayResult.load() == 0, 10000);
    QVERIFY(w.m_delayMs.load() < 5000);
    QVERIFY(w.Wait(30));
    QVERIFY(w.Delay(0));
}

QTEST_GUILESS_MAIN(TestCaptureThread)
#include "tst_capturethread.moc"
