/*
 * Checks a pool of worker threads that run asio handlers: how it starts, stops, counts its users
 * and survives a throwing handler. The first four tests each use a service of their own, while the
 * last two go through the static Start and Stop and one shared service. A posted handler runs only
 * while workers exist, and their number is the hardware thread count, so tests that depend on a
 * worker skip or step around a count of 0.
 */
#include "Framework/IOService.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// Posts a handler and waits (bounded) for a worker to run it.
bool runsOnWorker(IOService &service, int timeoutMs = 5000)
{
    std::mutex lock;
    std::condition_variable done;
    bool ran = false;
    asio::post(service.GetIOService(), [&] {
        std::lock_guard<std::mutex> guard(lock);
        ran = true;
        // Notifying under the lock keeps the condition variable alive: the waiter cannot leave
        // wait_for and destroy it until the guard is released.
        done.notify_all();
    });
    std::unique_lock<std::mutex> guard(lock);
    // The predicate covers a handler that ran before the wait began as well as spurious wake-ups.
    // On a timeout its last value is returned, so false means no worker took the handler in time.
    return done.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return ran; });
}

} // namespace

class TestIOService : public QObject
{
    Q_OBJECT

private slots:
    void startRunsOneWorkerPerHardwareThreadAndStopJoinsThem();
    void stopWithoutStartReturnsAtOnce();
    void refPairStopsOnlyWithTheLastRelease();
    void throwingHandlerDoesNotEndTheWorker();
    void ioContextResolvesOnTheSharedService();
    void everyContextHasAStrandOfItsOwn();
};

void TestIOService::startRunsOneWorkerPerHardwareThreadAndStopJoinsThem()
{
    IOService service;
    QVERIFY(service.ServiceStart());
    QCOMPARE(service.GetWorkerCount(), size_t(std::thread::hardware_concurrency()));
    if (std::thread::hardware_concurrency() > 0)
        QVERIFY(runsOnWorker(service));
    service.ServiceStop();
    QCOMPARE(service.GetWorkerCount(), size_t(0));

    // A later start clears the stopped state.
    QVERIFY(service.ServiceStart());
    // An asio context that is still stopped lets its threads return from run at once, so only a
    // handler that really runs proves the restart.
    if (std::thread::hardware_concurrency() > 0)
        QVERIFY(runsOnWorker(service));
    service.ServiceStop();
}

void TestIOService::stopWithoutStartReturnsAtOnce()
{
    IOService service;
    QElapsedTimer timer;
    timer.start();
    // With no worker to join, the call must come back by itself; the bound of one second only
    // leaves room for a slow machine.
    service.ServiceStop();
    QCOMPARE(service.GetWorkerCount(), size_t(0));
    QVERIFY(timer.elapsed() < 1000);
}

void TestIOService::refPairStopsOnlyWithTheLastRelease()
{
    if (std::thread::hardware_concurrency() == 0)
        QSKIP("the hardware reports no threads, so no worker is started");
    IOService service;
    QVERIFY(service.add_ref_service());
    QVERIFY(service.add_ref_service());
    QCOMPARE(service.GetRefCount(), 2u);
    service.del_ref_service();
    QCOMPARE(service.GetRefCount(), 1u);
    // The first release only lowers the count from 2 to 1; the workers must survive it and still
    // take handlers.
    QVERIFY(service.GetWorkerCount() > 0);
    QVERIFY(runsOnWorker(service));
    service.del_ref_service();
    QCOMPARE(service.GetRefCount(), 0u);
    QCOMPARE(service.GetWorkerCount(), size_t(0));
    // Posting to a stopped service only queues the handler. The wait runs its full length here,
    // hence 200 ms instead of the default 5 seconds.
    QVERIFY(!runsOnWorker(service, 200));

    // A release without a matching add leaves the count at 0 instead of wrapping.
    service.del_ref_service();
    QCOMPARE(service.GetRefCount(), 0u);
}

void TestIOService::throwingHandlerDoesNotEndTheWorker()
{
    if (std::thread::hardware_concurrency() == 0)
        QSKIP("the hardware reports no threads, so no worker is started");
    IOService service;
    QVERIFY(service.ServiceStart());
    const size_t workers = service.GetWorkerCount();
    // One more throw than there are workers: if each throw ended a thread, 8 workers would be gone
    // after 8 handlers and nothing would be left to run the check below.
    for (size_t i = 0; i < workers + 1; ++i)
        asio::post(service.GetIOService(), [] { throw std::runtime_error("handler failed"); });
    QVERIFY(runsOnWorker(service));
    QCOMPARE(service.GetWorkerCount(), workers);
    service.ServiceStop();
}

void TestIOService::ioContextResolvesOnTheSharedService()
{
    if (std::thread::hardware_concurrency() == 0)
        QSKIP("the hardware reports no threads, so no worker is started");
    QVERIFY(IOService::Start());
    std::unique_ptr<IOContext> context(IOService::CreateIOContext());
    std::mutex lock;
    std::condition_variable done;
    bool resolved = false;
    asio::error_code result;
    // A numeric address and port need no name server, so the result does not depend on the
    // network. bind_executor sends the completion through the context's strand.
    context->resolver.async_resolve("127.0.0.1", "554",
                                    asio::bind_executor(context->strand, [&](const asio::error_code &error, auto) {
                                        std::lock_guard<std::mutex> guard(lock);
                                        result = error;
                                        resolved = true;
                                        done.notify_all();
                                    }));
    {
        std::unique_lock<std::mutex> guard(lock);
        QVERIFY(done.wait_for(guard, std::chrono::seconds(5), [&] { return resolved; }));
    }
    QVERIFY2(!result, result.message().c_str());
    // The context goes before the service stops, since its resolver and strand work on that
    // service. The lookup has completed by then, so no handler is pending.
    context.reset();
    IOService::Stop();
    // No workers left means that the Stop above released the last use of the shared service.
    QCOMPARE(IOService::g_IOService.GetWorkerCount(), size_t(0));
}

// Two hundred contexts, more than a shared pool of strands has: inside a handler on any one
// strand no other context's strand counts as running, so none waits for another's handler.
void TestIOService::everyContextHasAStrandOfItsOwn()
{
    if (std::thread::hardware_concurrency() == 0)
        QSKIP("the hardware reports no threads, so no worker is started");
    QVERIFY(IOService::Start());
    // Declared before the scope guard because locals are destroyed in reverse order, which puts
    // Stop ahead of the contexts.
    std::vector<std::unique_ptr<IOContext>> contexts;
    // The workers stop before the contexts go, a failed check below too: a handler still queued
    // then finds what it reads.
    const auto stop = qScopeGuard([] { IOService::Stop(); });
    for (int i = 0; i < 200; ++i)
        contexts.emplace_back(IOService::CreateIOContext());
    int sharing = 0;
    for (size_t i = 0; i < contexts.size(); ++i) {
        // Shared ownership lets the handler set its value even if the test has already left this
        // iteration after a timeout.
        auto others = std::make_shared<std::promise<int>>();
        asio::post(contexts[i]->strand, [&contexts, i, others] {
            int running = 0;
            // The handler's own strand is left out, as it does count as running here; each other
            // strand found running adds 1.
            for (size_t j = 0; j < contexts.size(); ++j)
                running += j != i && contexts[j]->strand.running_in_this_thread();
            others->set_value(running);
        });
        std::future<int> answer = others->get_future();
        // Waiting with a limit first keeps get() from blocking forever. It also means the next
        // handler is posted only after this one has answered.
        QCOMPARE(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        sharing += answer.get();
    }
    // The sum covers 200 * 199 = 39800 ordered pairs, and a single shared strand would make it
    // nonzero.
    QCOMPARE(sharing, 0);
}

QTEST_GUILESS_MAIN(TestIOService)
#include "tst_ioservice.moc"
