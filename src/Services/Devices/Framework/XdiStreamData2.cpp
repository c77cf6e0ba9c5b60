#include "Framework/XdiStreamData2.h"

#include "Framework/XDIVcaMeta.h"

#include <boost/pool/pool_alloc.hpp>
#include <boost/pool/singleton_pool.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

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

template<typename Tag, std::size_t ChunkSize>
struct StreamPool
{
    using Pool = boost::singleton_pool<Tag, ChunkSize, boost::default_user_allocator_new_delete, std::mutex, 60, 0>;

    static void *Allocate()
    {
        void *chunk = Pool::malloc();
        if (chunk)
            ++inUse;
        return chunk;
    }
    static void Free(void *chunk)
    {
        Pool::free(chunk);
        --inUse;
    }

    static std::atomic<std::size_t> inUse;
};

template<typename Tag, std::size_t ChunkSize>
std::atomic<std::size_t> StreamPool<Tag, ChunkSize>::inUse {0};

// Frees a pool's blocks at process exit. A chunk still handed out then (a record kept by
// another static object, or by a thread that has not ended) would be returned later into
// freed memory, so the pool is purged only when nothing of it is in use; otherwise its blocks
// are left to the operating system.
template<typename Stream>
struct PurgeMemory
{
    ~PurgeMemory()
    {
        if (Stream::inUse.load() == 0)
            Stream::Pool::purge_memory();
    }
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
};

template<typename Pool>
constexpr SizeClass ClassOf(std::size_t chunkSize)
{
    return {chunkSize, &Pool::Allocate, &Pool::Free, &Pool::inUse};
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
    header->~Header();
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

void _XDISTREAMDATA2::DeleteRecord(void *record)
{
    delete static_cast<_XDISTREAMDATA2 *>(record);
}
