#include "Framework/XdiStreamData2.h"

#include "Framework/XDIVcaMeta.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

// Tags of the payload pools. Four classes share stream60KTag; the chunk size is part of a
// pool's identity, so they are still four pools.
struct stream10KTag
{
};
struct stream20KTag
{
};
struct stream40KTag
{
};
struct stream60KTag
{
};
struct stream200KTag
{
};
struct streamTag400K
{
};
struct streamTag600K
{
};
struct streamTag1MB
{
};

namespace {

constexpr std::size_t RecordSize = 112;
constexpr std::size_t HeapPayloadExtra = 64;
constexpr std::chrono::milliseconds PayloadReleaseInterval(60000);

// A pool of chunks of one size, carved from blocks of 60 chunks at first and twice the last block
// after that, never given back while the process runs: frame copies of a few kilobytes to a
// megabyte made and freed by many threads at frame rate would otherwise fragment the shared
// arenas. The chunks free in it are kept on a list, the last freed first.
//
// A backlog (a decoder that fell behind keeps up to kMaxFrameAgeMs of frames queued) takes chunks
// deep into the list, and their pages stayed resident after it for good. Once a minute the thread
// that frees a chunk gives back the pages of the free chunks beyond those handed out in that
// minute (the link at a chunk's head stays); a chunk used again faults them in afresh.
template<typename Tag, std::size_t ChunkSize>
struct StreamPool
{
    static constexpr std::size_t FirstBlockChunks = 60;

    static void *Allocate()
    {
        State &pool = state();
        std::lock_guard<std::mutex> guard(pool.lock);
        if (!pool.free && !pool.grow())
            return nullptr;
        FreeChunk *chunk = pool.free;
        pool.free = chunk->next;
        --pool.freeCount;
        const std::size_t now = ++inUse;
        pool.minutePeak = std::max(pool.minutePeak, now);
        std::size_t high = peak.load(std::memory_order_relaxed);
        while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) { }
        return chunk;
    }

    static void Free(void *block)
    {
        State &pool = state();
        std::lock_guard<std::mutex> guard(pool.lock);
        auto *chunk = static_cast<FreeChunk *>(block);
        chunk->next = pool.free;
        chunk->pagesGone = false;
        pool.free = chunk;
        ++pool.freeCount;
        --inUse;
        const auto now = std::chrono::steady_clock::now();
        if (now - pool.lastRelease >= PayloadReleaseInterval) {
            pool.releasePages(pool.minutePeak - std::min(pool.minutePeak, inUse.load()));
            pool.lastRelease = now;
            pool.minutePeak = inUse.load();
        }
    }

    // Gives back the pages of every free chunk but the `keep` freed last.
    static void ReleasePages(std::size_t keep)
    {
        State &pool = state();
        std::lock_guard<std::mutex> guard(pool.lock);
        pool.releasePages(keep);
    }

    // At process exit, when nothing of the pool is handed out.
    static void Purge()
    {
        State &pool = state();
        std::lock_guard<std::mutex> guard(pool.lock);
        if (inUse.load() != 0)
            return;
        for (void *memory : pool.blocks)
            std::free(memory);
        pool.blocks.clear();
        pool.free = nullptr;
        pool.freeCount = 0;
    }

    static std::atomic<std::size_t> inUse;
    static std::atomic<std::size_t> peak;

private:
    struct FreeChunk
    {
        FreeChunk *next;
        bool pagesGone;
    };
    static_assert(ChunkSize >= sizeof(FreeChunk) && ChunkSize % alignof(std::max_align_t) == 0, "chunks hold the link");

    struct State
    {
        std::mutex lock;
        FreeChunk *free = nullptr;
        std::size_t freeCount = 0;
        std::vector<void *> blocks;
        std::size_t nextChunks = FirstBlockChunks;
        std::size_t minutePeak = 0;
        std::chrono::steady_clock::time_point lastRelease = std::chrono::steady_clock::now();

        bool grow()
        {
            void *memory = std::malloc(nextChunks * ChunkSize);
            if (!memory)
                return false;
            try {
                blocks.push_back(memory);
            } catch (...) {
                std::free(memory);
                return false;
            }
            auto *bytes = static_cast<char *>(memory);
            for (std::size_t i = nextChunks; i-- > 0;) {
                auto *chunk = reinterpret_cast<FreeChunk *>(bytes + i * ChunkSize);
                chunk->next = free;
                chunk->pagesGone = true; // never touched yet
                free = chunk;
            }
            freeCount += nextChunks;
            nextChunks *= 2;
            return true;
        }

        void releasePages(std::size_t keep)
        {
            static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
            if (ChunkSize < 2 * page)
                return;
            FreeChunk *chunk = free;
            for (std::size_t i = 0; chunk && i < keep; ++i)
                chunk = chunk->next;
            for (; chunk; chunk = chunk->next) {
                if (chunk->pagesGone)
                    continue;
                const auto start
                    = (reinterpret_cast<std::uintptr_t>(chunk) + sizeof(FreeChunk) + page - 1) & ~(page - 1);
                const auto end = (reinterpret_cast<std::uintptr_t>(chunk) + ChunkSize) & ~(page - 1);
                if (end > start)
                    madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
                chunk->pagesGone = true;
            }
        }
    };

    // Made once and never destroyed: a record released by another static object's destructor
    // still finds its pool.
    static State &state()
    {
        static State *pool = new State;
        return *pool;
    }
};

template<typename Tag, std::size_t ChunkSize>
std::atomic<std::size_t> StreamPool<Tag, ChunkSize>::inUse {0};
template<typename Tag, std::size_t ChunkSize>
std::atomic<std::size_t> StreamPool<Tag, ChunkSize>::peak {0};

// Frees a pool's blocks at process exit. A chunk still handed out then (a record kept by
// another static object, or by a thread that has not ended) would be returned later into
// freed memory, so the pool is purged only when nothing of it is in use; otherwise its blocks
// are left to the operating system.
template<typename Stream>
struct PurgeMemory
{
    ~PurgeMemory() { Stream::Purge(); }
};

using RecordPool = StreamPool<_XDISTREAMDATA2, RecordSize>;

using Pool10K = StreamPool<stream10KTag, 10240>;
using Pool20K = StreamPool<stream20KTag, 20480>;
using Pool40K = StreamPool<stream40KTag, 40960>;
using Pool60K = StreamPool<stream60KTag, 61440>;
using Pool80K = StreamPool<stream60KTag, 81920>;
using Pool100K = StreamPool<stream60KTag, 102400>;
using Pool150K = StreamPool<stream60KTag, 153600>;
using Pool200K = StreamPool<stream200KTag, 204800>;
using Pool400K = StreamPool<streamTag400K, 409600>;
using Pool600K = StreamPool<streamTag600K, 614400>;
using Pool1M = StreamPool<streamTag1MB, 1048576>;

std::atomic<std::size_t> heapPayloads {0};

void RegisterPayloadPurges()
{
    static PurgeMemory<Pool10K> purge10K;
    static PurgeMemory<Pool20K> purge20K;
    static PurgeMemory<Pool40K> purge40K;
    static PurgeMemory<Pool60K> purge60K;
    static PurgeMemory<Pool80K> purge80K;
    static PurgeMemory<Pool100K> purge100K;
    static PurgeMemory<Pool150K> purge150K;
    static PurgeMemory<Pool200K> purge200K;
    static PurgeMemory<Pool400K> purge400K;
    static PurgeMemory<Pool600K> purge600K;
    static PurgeMemory<Pool1M> purge1M;
}

// One table drives allocation, release and the counters, so the class boundaries cannot
// differ between taking a chunk and giving it back.
struct SizeClass
{
    std::size_t chunkSize;
    void *(*allocate)();
    void (*free)(void *);
    const std::atomic<std::size_t> *inUse;
    const std::atomic<std::size_t> *peak;
    void (*releasePages)(std::size_t keep);
};

template<typename Pool>
constexpr SizeClass ClassOf(std::size_t chunkSize)
{
    return {chunkSize, &Pool::Allocate, &Pool::Free, &Pool::inUse, &Pool::peak, &Pool::ReleasePages};
}

const SizeClass payloadClasses[] = {
    ClassOf<Pool10K>(10240),   ClassOf<Pool20K>(20480),   ClassOf<Pool40K>(40960),   ClassOf<Pool60K>(61440),
    ClassOf<Pool80K>(81920),   ClassOf<Pool100K>(102400), ClassOf<Pool150K>(153600), ClassOf<Pool200K>(204800),
    ClassOf<Pool400K>(409600), ClassOf<Pool600K>(614400), ClassOf<Pool1M>(1048576),
};

const SizeClass *FindClass(std::int64_t length)
{
    if (length <= 0)
        return nullptr;
    for (const SizeClass &payloadClass : payloadClasses) {
        if (std::size_t(length) <= payloadClass.chunkSize)
            return &payloadClass;
    }
    return nullptr;
}

std::uint8_t *AllocatePayload(std::int64_t length)
{
    static const bool registered = (RegisterPayloadPurges(), true);
    (void)registered;
    if (const SizeClass *payloadClass = FindClass(length))
        return static_cast<std::uint8_t *>(payloadClass->allocate());
    auto *buffer = new (std::nothrow) std::uint8_t[std::size_t(length) + HeapPayloadExtra];
    if (buffer)
        ++heapPayloads;
    return buffer;
}

void FreePayload(const std::uint8_t *payload, std::int64_t length)
{
    auto *buffer = const_cast<std::uint8_t *>(payload);
    if (const SizeClass *payloadClass = FindClass(length)) {
        payloadClass->free(buffer);
        return;
    }
    delete[] buffer;
    --heapPayloads;
}

// The frame headers have no virtual destructor (the plug-in interface keeps its records plain),
// so the copy that made one by its exact type also destroys it by that type.
template<typename Header>
Header *CreateHeader()
{
    return new Header;
}

template<typename Header>
void DestroyHeader(Header *header)
{
    header->Header::~Header(); // by its exact type, not through a virtual call
    ::operator delete(header);
}

} // namespace

_XDISTREAMDATA2::_XDISTREAMDATA2()
{
    flag = 1;
}

_XDISTREAMDATA2::~_XDISTREAMDATA2()
{
    ReleaseOwned();
}

void _XDISTREAMDATA2::ReleaseOwned()
{
    if (consumer) {
        auto *meta = static_cast<_XDIVCAMETA *>(consumer);
        meta->Release();
        delete meta;
        consumer = nullptr;
    }
    FreeData();
    if (header) {
        if (dataType == XDI_STREAM_DATA_VIDEO)
            DestroyHeader(static_cast<_XDIDATAVIDEO *>(header));
        else if (dataType == XDI_STREAM_DATA_AUDIO)
            DestroyHeader(static_cast<_XDIDATAAUDIO *>(header));
        header = nullptr;
    }
}

bool _XDISTREAMDATA2::copy(const _XDISTREAMDATA *source)
{
    if (!source || source == this)
        return false;
    ReleaseOwned();

    // Everything after the table pointer and the size field, as far as the source's own size
    // reaches: the table pointer would make this record the plug-in's type, and the size stays
    // 112. Fields beyond a shorter source keep their defaults.
    const auto *from = reinterpret_cast<const char *>(source);
    auto *to = reinterpret_cast<char *>(this);
    const std::size_t first = std::size_t(reinterpret_cast<const char *>(&source->marker) - from);
    const std::size_t end = source->m_size <= 0 ? 0 : std::min<std::size_t>(std::size_t(source->m_size), RecordSize);
    if (end > first)
        std::memcpy(to + first, from + first, end - first);

    // The three pointers now point into the plug-in's memory; each is replaced by an own copy.
    auto *sourceMeta = static_cast<const _XDIVCAMETA *>(consumer);
    const std::uint8_t *sourceData = data;
    const _XDISTRUCTUREBASE *sourceHeader = header;
    const std::int32_t count = static_cast<std::int32_t>(length);
    consumer = nullptr;
    data = nullptr;
    header = nullptr;
    length = 0;

    if (sourceMeta) {
        auto *meta = new _XDIVCAMETA;
        meta->Copy(sourceMeta);
        consumer = meta;
    }

    bool copied = true;
    if (count > 0) {
        flag = 1;
        std::uint8_t *buffer = sourceData ? AllocatePayload(count) : nullptr;
        if (buffer) {
            std::memcpy(buffer, sourceData, std::size_t(count));
            data = buffer;
            length = std::uint32_t(count);
        } else {
            copied = false;
        }
    }

    if (sourceHeader) {
        _XDISTRUCTUREBASE *own = nullptr;
        if (dataType == XDI_STREAM_DATA_VIDEO)
            own = CreateHeader<_XDIDATAVIDEO>();
        else if (dataType == XDI_STREAM_DATA_AUDIO)
            own = CreateHeader<_XDIDATAAUDIO>();
        if (own) {
            sourceHeader->CopyTo(own);
            header = own;
        }
    }
    return copied;
}

bool _XDISTREAMDATA2::SetData(const void *bytes, std::size_t count)
{
    FreeData();
    if (count == 0)
        return true;
    if (!bytes || count > std::size_t(std::numeric_limits<std::int32_t>::max()))
        return false;
    std::uint8_t *buffer = AllocatePayload(std::int64_t(count));
    if (!buffer)
        return false;
    std::memcpy(buffer, bytes, count);
    data = buffer;
    length = std::uint32_t(count);
    flag = 1;
    return true;
}

void _XDISTREAMDATA2::FreeData()
{
    if (data && flag)
        FreePayload(data, static_cast<std::int32_t>(length));
    data = nullptr;
    length = 0;
}

void *_XDISTREAMDATA2::operator new(std::size_t size)
{
    static PurgeMemory<RecordPool> purgeRecords;
    (void)purgeRecords;
    if (size != RecordSize)
        throw std::bad_alloc();
    void *block = RecordPool::Allocate();
    if (!block)
        throw std::bad_alloc();
    return block;
}

void _XDISTREAMDATA2::operator delete(void *block)
{
    if (block)
        RecordPool::Free(block);
}

std::size_t _XDISTREAMDATA2::LiveCount()
{
    return RecordPool::inUse.load();
}

std::size_t _XDISTREAMDATA2::PayloadClass(std::int64_t length)
{
    const SizeClass *payloadClass = FindClass(length);
    return payloadClass ? payloadClass->chunkSize : 0;
}

std::size_t _XDISTREAMDATA2::PayloadChunksInUse(std::size_t chunkSize)
{
    if (chunkSize == 0)
        return heapPayloads.load();
    for (const SizeClass &payloadClass : payloadClasses) {
        if (payloadClass.chunkSize == chunkSize)
            return payloadClass.inUse->load();
    }
    return 0;
}

std::size_t _XDISTREAMDATA2::PayloadChunksPeak(std::size_t chunkSize)
{
    for (const SizeClass &payloadClass : payloadClasses) {
        if (payloadClass.chunkSize == chunkSize)
            return payloadClass.peak->load();
    }
    return 0;
}

void _XDISTREAMDATA2::ReleaseFreePayloadPages()
{
    for (const SizeClass &payloadClass : payloadClasses)
        payloadClass.releasePages(0);
}

void _XDISTREAMDATA2::DeleteRecord(void *record)
{
    delete static_cast<_XDISTREAMDATA2 *>(record);
}
