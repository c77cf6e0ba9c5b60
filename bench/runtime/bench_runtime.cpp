// Throughput of the worker pools and the message sender, in jobs or messages per second.
#include "Basis/Common/CommonThreadPool.h"
#include "Basis/Common/MessageSender.h"
#include "Basis/Common/ThreadPool.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <atomic>
#include <memory>

namespace {

constexpr int kBatch = 20000;

void waitFor(const std::atomic<long> &counter, long target)
{
    while (counter.load(std::memory_order_acquire) < target)
        QThread::yieldCurrentThread();
}

bool countJob(void *counter, void *, void *, int)
{
    static_cast<std::atomic<long> *>(counter)->fetch_add(1, std::memory_order_release);
    return true;
}

bool countCommonJob(void *counter, unsigned long)
{
    static_cast<std::atomic<long> *>(counter)->fetch_add(1, std::memory_order_release);
    return true;
}

void countMessage(unsigned int, unsigned long long, unsigned long long, unsigned long long user)
{
    reinterpret_cast<std::atomic<long> *>(user)->fetch_add(1, std::memory_order_release);
}

// Jobs spread over every worker of a pool, queued from one thread.
void BM_ThreadPoolJobs(benchmark::State &state)
{
    const int workers = int(state.range(0));
    CThreadPool pool;
    pool.Initialize(workers);
    std::atomic<long> done {0};
    long queued = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            pool.AddWorkerFuncParam(i % workers, countJob, &done, nullptr, nullptr);
        queued += kBatch;
        waitFor(done, queued);
    }
    state.SetItemsProcessed(queued);
    pool.Release();
}
BENCHMARK(BM_ThreadPoolJobs)->Arg(2)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CommonThreadPoolJobs(benchmark::State &state)
{
    const int workers = int(state.range(0));
    CCommonThreadPool pool;
    pool.Initialize(workers);
    std::atomic<long> done {0};
    long queued = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            pool.AddWorkerFunc(i % workers, 1, countCommonJob, &done);
        queued += kBatch;
        waitFor(done, queued);
    }
    state.SetItemsProcessed(queued);
    pool.Release();
}
BENCHMARK(BM_CommonThreadPoolJobs)->Arg(2)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// Each benchmark thread owns a sender and queues its messages to the sender's own worker.
void BM_MessageSenderQueued(benchmark::State &state)
{
    std::atomic<long> delivered {0};
    auto sender = std::make_unique<CMessageSender>();
    sender->RegisterHandler(&countMessage, reinterpret_cast<unsigned long long>(&delivered));
    long sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            sender->NotifyMessage(1, 2, 3, true);
        sent += kBatch;
        waitFor(delivered, sent);
    }
    state.SetItemsProcessed(sent);
}
BENCHMARK(BM_MessageSenderQueued)->Threads(2)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// All benchmark threads notify one sender at once, delivering on their own threads.
std::atomic<long> g_directDelivered {0};
CMessageSender *g_directSender = nullptr;

void BM_MessageSenderDirect(benchmark::State &state)
{
    if (state.thread_index() == 0) {
        g_directSender = new CMessageSender;
        g_directSender->RegisterHandler(&countMessage, reinterpret_cast<unsigned long long>(&g_directDelivered));
    }
    for (auto _ : state)
        g_directSender->NotifyMessage(1, 2, 3, false);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        delete g_directSender;
        g_directSender = nullptr;
    }
}
BENCHMARK(BM_MessageSenderDirect)->Threads(2)->Threads(8)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
