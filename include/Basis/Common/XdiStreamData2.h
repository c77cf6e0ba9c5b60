#pragma once

#include <QMutex>

#include <cstddef>
#include <vector>

// Fixed-size blocks for one record type, kept on a free list: a live stream makes and drops
// one record per frame, and this keeps that churn off the general heap. Blocks come back
// only through Free(); InUse() lets owners and tests check that every record was returned.
class CFixedBlockPool
{
public:
    CFixedBlockPool(std::size_t blockSize, std::size_t maxCached);
    ~CFixedBlockPool();

    CFixedBlockPool(const CFixedBlockPool &) = delete;
    CFixedBlockPool &operator=(const CFixedBlockPool &) = delete;

    void *Allocate();
    void Free(void *block);

    std::size_t InUse() const;
    std::size_t Cached() const;

private:
    const std::size_t m_blockSize;
    const std::size_t m_maxCached; // beyond this, freed blocks go back to the heap
    mutable QMutex m_mutex;
    std::vector<void *> m_free;
    std::size_t m_inUse = 0;
};

// One frame or packet of a stream with the bytes it carries. The record owns its data
// buffer; `new` and `delete` take the record itself from the record's own pool. Worker pools
// that discard a queued job holding one delete it, which frees both.
struct _XDISTREAMDATA2
{
    _XDISTREAMDATA2() = default;
    ~_XDISTREAMDATA2();

    _XDISTREAMDATA2(const _XDISTREAMDATA2 &) = delete;
    _XDISTREAMDATA2 &operator=(const _XDISTREAMDATA2 &) = delete;

    // Replaces the data buffer by a copy of `length` bytes; false (and no buffer) when the
    // copy cannot be made.
    bool SetData(const void *data, std::size_t length);
    void FreeData();

    static void *operator new(std::size_t size);
    static void operator delete(void *block, std::size_t size);

    // Records taken from the pool and not yet deleted.
    static std::size_t LiveCount();

    unsigned char *pData = nullptr;
    std::size_t nDataSize = 0;
};
