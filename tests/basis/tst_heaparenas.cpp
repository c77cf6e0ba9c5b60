#include "Basis/Common/HeapArenas.h"

#include <QTest>

#include <malloc.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The arenas the allocator has made so far, as its own report lists them.
int arenaCount()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *report = open_memstream(&text, &size);
    if (!report)
        return -1;
    malloc_info(0, report);
    std::fclose(report);
    int count = 0;
    for (const char *at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at)
        ++count;
    std::free(text);
    return count;
}

} // namespace

class tst_HeapArenas : public QObject
{
    Q_OBJECT

private slots:
    void manyThreadsShareTheCappedArenas();
};

// Thirty-two threads allocating at the same time would get an arena each; capped, they share.
void tst_HeapArenas::manyThreadsShareTheCappedArenas()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer's allocator has no arenas");
#endif
    QVERIFY(Basis::LimitHeapArenas());
    constexpr int kThreads = 32;
    std::mutex lock;
    std::condition_variable allHolding;
    int holding = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            std::vector<void *> blocks;
            for (int n = 0; n < 64; ++n)
                blocks.push_back(std::malloc(size_t(64 + n * 16)));
            // Every thread holds its blocks until all have allocated.
            std::unique_lock<std::mutex> guard(lock);
            if (++holding == kThreads)
                allHolding.notify_all();
            allHolding.wait(guard, [&] { return holding == kThreads; });
            for (void *block : blocks)
                std::free(block);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    const int arenas = arenaCount();
    QVERIFY2(arenas >= 1 && arenas <= Basis::kHeapArenas, qPrintable(QString::number(arenas)));
}

QTEST_APPLESS_MAIN(tst_HeapArenas)
#include "tst_heaparenas.moc"
