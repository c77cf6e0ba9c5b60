#include "Basis/Common/HeapSettings.h"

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

class tst_HeapSettings : public QObject
{
    Q_OBJECT

private slots:
    void manyThreadsShareTheCappedArenas();
    void largeBlocksStayMappedAfterALargerOneIsFreed();
};

// Thirty-two threads allocating at the same time would get an arena each; capped, they share.
void tst_HeapSettings::manyThreadsShareTheCappedArenas()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer's allocator has no arenas");
#endif
    QVERIFY(Basis::SetUpHeap());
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

// A freed mapped block of 8 MiB would raise glibc's own threshold above 1 MiB, and the next
// picture-sized block would then come from an arena and stay there when freed.
void tst_HeapSettings::largeBlocksStayMappedAfterALargerOneIsFreed()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer's allocator maps no blocks of its own");
#endif
    QVERIFY(Basis::SetUpHeap());
    // Held in a volatile, or the compiler drops a block that is freed unused.
    static void *volatile block = nullptr;
    block = std::malloc(8 << 20);
    std::free(block);
    const size_t mappedBefore = mallinfo2().hblkhd;
    // A picture buffer's size, above the fixed threshold.
    constexpr size_t kPicture = 3 << 20;
    block = std::malloc(kPicture);
    QVERIFY(block);
    const size_t mappedWith = mallinfo2().hblkhd;
    std::free(block);
    QVERIFY2(mappedWith >= mappedBefore + kPicture, qPrintable(QString::number(qint64(mappedWith - mappedBefore))));
    QCOMPARE(mallinfo2().hblkhd, mappedBefore);
}

QTEST_APPLESS_MAIN(tst_HeapSettings)
#include "tst_heapsettings.moc"
