#include "Basis/Common/XdiStreamData2.h"

#include <QMutexLocker>

#include <cstring>
#include <new>

CFixedBlockPool::CFixedBlockPool(std::size_t blockSize, std::size_t maxCached)
    : m_blockSize(blockSize)
    , m_maxCached(maxCached)
{ }

CFixedBlockPool::~CFixedBlockPool()
{
    for (void *block : m_free)
        ::operator delete(block);
}

void *CFixedBlockPool::Allocate()
{
    {
        QMutexLocker locker(&m_mutex);
        ++m_inUse;
        if (!m_free.empty()) {
            void *block = m_free.back();
            m_free.pop_back();
            return block;
        }
    }
    try {
        return ::operator new(m_blockSize);
    } catch (...) {
        QMutexLocker locker(&m_mutex);
        --m_inUse;
        throw;
    }
}

void CFixedBlockPool::Free(void *block)
{
    if (!block)
        return;
    {
        QMutexLocker locker(&m_mutex);
        --m_inUse;
        if (m_free.size() < m_maxCached) {
            m_free.push_back(block);
            return;
        }
    }
    ::operator delete(block);
}

std::size_t CFixedBlockPool::InUse() const
{
    QMutexLocker locker(&m_mutex);
    return m_inUse;
}

std::size_t CFixedBlockPool::Cached() const
{
    QMutexLocker locker(&m_mutex);
    return m_free.size();
}

namespace {

// Made on first use, so that records created during static initialisation elsewhere find it,
// and never destroyed, so that records deleted during static destruction still have it.
CFixedBlockPool &recordPool()
{
    static CFixedBlockPool *pool = new CFixedBlockPool(sizeof(_XDISTREAMDATA2), 1024);
    return *pool;
}

} // namespace

_XDISTREAMDATA2::~_XDISTREAMDATA2()
{
    FreeData();
}

bool _XDISTREAMDATA2::SetData(const void *data, std::size_t length)
{
    FreeData();
    if (!data || length == 0)
        return length == 0;
    pData = new (std::nothrow) unsigned char[length];
    if (!pData)
        return false;
    std::memcpy(pData, data, length);
    nDataSize = length;
    return true;
}

void _XDISTREAMDATA2::FreeData()
{
    delete[] pData;
    pData = nullptr;
    nDataSize = 0;
}

void *_XDISTREAMDATA2::operator new(std::size_t size)
{
    // A derived record of another size cannot use the fixed blocks.
    if (size != sizeof(_XDISTREAMDATA2))
        return ::operator new(size);
    return recordPool().Allocate();
}

void _XDISTREAMDATA2::operator delete(void *block, std::size_t size)
{
    if (size != sizeof(_XDISTREAMDATA2)) {
        ::operator delete(block);
        return;
    }
    recordPool().Free(block);
}

std::size_t _XDISTREAMDATA2::LiveCount()
{
    return recordPool().InUse();
}
