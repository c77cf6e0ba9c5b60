#include "Basis/Common/HeapSettings.h"
#include "ProcessFigures.h"

#include <QTest>

#include <malloc.h>
#include <unistd.h>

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
    void freePagesBetweenLiveBlocksGoBack();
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

// Blocks below the mapping threshold freed between live ones stay resident in the arena until the
// heap is trimmed: then their pages go back, and the live blocks keep their contents.
void tst_HeapSettings::freePagesBetweenLiveBlocksGoBack()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer's allocator keeps freed blocks in its own quarantine");
#endif
    QVERIFY(Basis::SetUpHeap());
    // A stream's buffers: 512 KiB each, written, every other one freed, the last kept, so that
    // nothing of the 32 MiB freed lies at the arena's top.
    constexpr size_t kBlock = 512 << 10;
    constexpr int kBlocks = 128;
    std::vector<char *> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char *>(std::malloc(kBlock)));
        QVERIFY(blocks.back());
        std::memset(blocks.back(), i, kBlock);
    }
    for (int i = 0; i < kBlocks; i += 2) {
        std::free(blocks[size_t(i)]);
        blocks[size_t(i)] = nullptr;
    }
    const double before = residentMB();
    QVERIFY(Basis::TrimHeap());
    const double given = before - residentMB();
    QVERIFY2(given >= 24, qPrintable(QStringLiteral("%1 MiB given back of 32").arg(given)));
    for (int i = 1; i < kBlocks; i += 2) {
        QCOMPARE(blocks[size_t(i)][0], char(i));
        QCOMPARE(blocks[size_t(i)][kBlock - 1], char(i));
        std::free(blocks[size_t(i)]);
    }
}

QTEST_APPLESS_MAIN(tst_HeapSettings)
#include "tst_heapsettings.moc"
