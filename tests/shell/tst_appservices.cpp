#include "Session/AppServices.h"

#include "MMTimer.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>

namespace {

struct TickCounter : CMMTimerListener
{
    std::atomic<int> ticks {0};
    void Update(CMMTimer &) override { ++ticks; }
};

bool ReleaseGate(void *gate, void *, void *, int)
{
    static_cast<QSemaphore *>(gate)->release();
    return true;
}

} // namespace

class tst_AppServices : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CAppServices::ReleaseInstance(); }

    void timerRunsFromTheStart();
    void poolRunsJobsOnEachOfItsWorkers();
    void theNextUseAfterAReleaseStartsAnew();
};

void tst_AppServices::timerRunsFromTheStart()
{
    CMMTimer *timer = CAppServices::GetInstance()->GetMMTimer();
    QVERIFY(timer);
    QVERIFY(timer->IsRunning());
    QCOMPARE(timer->GetPeriod(), 10u);
    TickCounter counter;
    timer->AttachListener(counter);
    QTRY_VERIFY_WITH_TIMEOUT(counter.ticks >= 3, 10000);
    timer->DetachListener(counter);
}

void tst_AppServices::poolRunsJobsOnEachOfItsWorkers()
{
    CThreadPool *pool = CAppServices::GetInstance()->GetThreadPool();
    QCOMPARE(pool->GetThreadCount(), 16);
    QSemaphore gate;
    for (int worker = 0; worker < 16; ++worker)
        QVERIFY(pool->AddWorkerFuncParam(worker, ReleaseGate, &gate, nullptr, nullptr) > 0);
    QVERIFY(gate.tryAcquire(16, 30000));
}

void tst_AppServices::theNextUseAfterAReleaseStartsAnew()
{
    CAppServices *first = CAppServices::GetInstance();
    QCOMPARE(CAppServices::GetInstance(), first);
    CAppServices::ReleaseInstance();
    CAppServices *second = CAppServices::GetInstance();
    QVERIFY(second->GetMMTimer()->IsRunning());
    QCOMPARE(second->GetThreadPool()->GetThreadCount(), 16);
}

QTEST_GUILESS_MAIN(tst_AppServices)
#include "tst_appservices.moc"
