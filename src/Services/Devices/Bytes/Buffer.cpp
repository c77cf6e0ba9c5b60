#include "Buffer.h"

#include <QDebug>
#include <QLoggingCategory>

#include <cstdlib>
#include <cstring>

namespace {

// Its own category: the buffer serves the camera plug-in and the PTZ library alike.
Q_LOGGING_CATEGORY(lcBytesBuffer, "ruridure.bytes.buffer", QtInfoMsg)

constexpr unsigned int kSlack = 8; // room for the NUL terminator behind the held bytes
constexpr unsigned int kSmallBuffer = 30720;
constexpr uint64_t kMaxCapacity = 0xFFFFFFFFu;

} // namespace

CBuffer::CBuffer(unsigned int size)
{
    Allocate(size, uint64_t(size) + kSlack);
}

void CBuffer::Allocate(uint64_t requested, uint64_t capacity)
{
    m_shrinkThreshold = requested <= kSmallBuffer ? kSmallBuffer : unsigned(capacity <= kMaxCapacity ? capacity : 0);
    if (capacity <= kMaxCapacity)
        m_pData = static_cast<unsigned char *>(std::malloc(size_t(capacity)));
    if (!m_pData) {
        qCDebug(lcBytesBuffer, "CBuffer::생성 에러~~~ size: %llu\n", static_cast<unsigned long long>(requested));
        return;
    }
    m_capacity = unsigned(capacity);
    m_initialCapacity = m_capacity;
    m_compactThreshold = m_capacity / 2;
    m_pData[0] = 0;
}

CBuffer::CBuffer(const void *data, unsigned int length)
{
    if (!data && length == 0)
        return;
    Allocate(length, uint64_t(length) + kSlack);
    if (m_pData && data) {
        std::memcpy(m_pData, data, length);
        m_size = m_writeOffset = length;
        Terminate();
    }
}

CBuffer::CBuffer(const void *a, unsigned int lengthA, const void *b, unsigned int lengthB)
{
    if ((!a && lengthA == 0) || (!b && lengthB == 0))
        return;
    const uint64_t total = uint64_t(lengthA) + lengthB;
    Allocate(total, total + 64);
    if (!m_pData)
        return;
    if (a)
        std::memcpy(m_pData, a, lengthA);
    if (b)
        std::memcpy(m_pData + lengthA, b, lengthB);
    m_size = m_writeOffset = unsigned(total);
    Terminate();
}

CBuffer::~CBuffer()
{
    std::free(m_pData);
}

void CBuffer::Terminate()
{
    if (m_pData && m_writeOffset < m_capacity)
        m_pData[m_writeOffset] = 0;
}

void CBuffer::Fail()
{
    std::free(m_pData);
    m_pData = nullptr;
    m_capacity = m_size = m_readOffset = m_writeOffset = 0;
    qCDebug(lcBytesBuffer, "CBuffer::CheckBuffer 에러~~~\n");
}

bool CBuffer::CheckBuffer(unsigned int length)
{
    const uint64_t need = uint64_t(length) + m_writeOffset + kSlack;
    if (need <= m_capacity && m_pData)
        return true;
    const uint64_t s = need + m_capacity + kSlack;
    const uint64_t grown = s + (s % 32);
    unsigned char *block = nullptr;
    if (grown <= kMaxCapacity)
        block = static_cast<unsigned char *>(std::realloc(m_pData, size_t(grown)));
    if (!block) {
        Fail();
        return false;
    }
    m_pData = block;
    m_capacity = unsigned(grown);
    m_compactThreshold = unsigned(s / 2);
    return true;
}

bool CBuffer::Assign(const void *data, unsigned int length)
{
    if (!data) {
        // The caller wrote the bytes at the start of the block: they must lie inside it.
        if (!m_pData || uint64_t(length) >= m_capacity)
            return false;
        m_readOffset = 0;
        m_size = m_writeOffset = length;
        Terminate();
        return true;
    }
    m_readOffset = 0;
    m_writeOffset = 0;
    m_size = 0;
    if (!CheckBuffer(length))
        return false;
    std::memmove(m_pData, data, length);
    m_size = m_writeOffset = length;
    Terminate();
    return true;
}

bool CBuffer::Append(const void *data, unsigned int length)
{
    if (!data) {
        if (!m_pData || uint64_t(m_writeOffset) + length >= m_capacity)
            return false;
        m_size += length;
        m_writeOffset += length;
        Terminate();
        return true;
    }
    if (!CheckBuffer(length))
        return false;
    std::memcpy(m_pData + m_writeOffset, data, length);
    m_size += length;
    m_writeOffset += length;
    Terminate();
    return true;
}

void CBuffer::Erase(unsigned int position, unsigned int count)
{
    if (position > m_size || !m_pData)
        return;
    const uint64_t end = uint64_t(m_readOffset) + position + (count == 0xFFFFFFFFu ? uint64_t(m_size) : count);
    if (end >= m_writeOffset) {
        m_size = position;
        m_writeOffset = m_readOffset + position;
        if (position == 0)
            m_readOffset = m_writeOffset = 0;
    } else if (position > 0) {
        unsigned char *start = m_pData + m_readOffset;
        std::memmove(start + position, start + position + count, m_size - position - count);
        m_size -= count;
        m_writeOffset -= count;
    } else {
        m_readOffset += count;
        m_size -= count;
        if (m_readOffset > m_compactThreshold) {
            std::memmove(m_pData, m_pData + m_readOffset, m_size);
            m_readOffset = 0;
            m_writeOffset = m_size;
        }
    }
    Terminate();
    if (m_capacity > m_shrinkThreshold && m_size % 32 != 0) {
        // size mod 32 is not 0, so the new block has room for the terminator.
        const uint64_t smaller = uint64_t(m_size) + (m_size % 32);
        if (smaller < m_capacity) {
            auto *block = static_cast<unsigned char *>(std::malloc(size_t(smaller)));
            if (block) {
                std::memcpy(block, m_pData + m_readOffset, m_size);
                std::free(m_pData);
                m_pData = block;
                m_capacity = unsigned(smaller);
                m_readOffset = 0;
                m_writeOffset = m_size;
                Terminate();
            }
        }
    }
}

void CBuffer::SetSize(unsigned int size)
{
    if (uint64_t(m_readOffset) + size + 1 > m_capacity) {
        const uint64_t base = uint64_t(m_readOffset) + size + kSlack;
        const uint64_t grown = base + (base % 32);
        unsigned char *block = nullptr;
        if (grown <= kMaxCapacity)
            block = static_cast<unsigned char *>(std::realloc(m_pData, size_t(grown)));
        if (!block) {
            Fail();
            return;
        }
        m_pData = block;
        m_capacity = unsigned(grown);
    }
    m_size = size;
    m_writeOffset = m_readOffset + size;
    Terminate();
}

unsigned int CBuffer::SetReserve(unsigned int capacity)
{
    if (m_capacity < capacity) {
        auto *block = static_cast<unsigned char *>(std::realloc(m_pData, capacity));
        if (!block) {
            Fail();
            return 0;
        }
        m_pData = block;
        m_capacity = capacity;
        if (m_writeOffset >= m_capacity)
            m_writeOffset = m_size = 0;
        Terminate();
    }
    return m_capacity;
}

unsigned char *CBuffer::Init(unsigned int size)
{
    std::free(m_pData);
    m_pData = nullptr;
    m_capacity = m_size = m_readOffset = m_writeOffset = 0;
    const uint64_t capacity = uint64_t(size) + kSlack;
    if (capacity <= kMaxCapacity)
        m_pData = static_cast<unsigned char *>(std::malloc(size_t(capacity)));
    if (!m_pData)
        return nullptr;
    m_capacity = unsigned(capacity);
    m_compactThreshold = m_capacity / 2;
    m_pData[0] = 0;
    return m_pData;
}
