#pragma once

// Small pieces the rest of the library leans on: the process-wide random source, the buffer of one
// outgoing packet, a reader/writer lock with writer preference and the frame-request allocators.
#include "NVNetwork.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>

// Seeded once from the system random device: its draws are the only check on discovery answers,
// so a clock seed (two processes started in the same millisecond draw alike) is not good enough.
class clsRnd
{
public:
    static clsRnd *GetInstance();
    // Draws are guarded: the engine is not safe to advance from two threads at once.
    uint32_t make_uuid();

private:
    clsRnd();
    std::mt19937_64 m_engine;
    std::uniform_int_distribution<uint32_t> m_distribution;
    std::mutex m_drawLock; // guards m_engine and m_distribution

    static std::atomic<clsRnd *> _pInstance;
    static std::mutex _mtxInstance;
};

// One outgoing packet, from its builder to the end of the write that carries it.
class clsBuffer : public std::enable_shared_from_this<clsBuffer>
{
public:
    explicit clsBuffer(unsigned long size)
        : m_data(new unsigned char[size])
        , m_size(size)
    { }
    ~clsBuffer() { delete[] m_data; }
    clsBuffer(const clsBuffer &) = delete;
    clsBuffer &operator=(const clsBuffer &) = delete;

    unsigned char *GetPtr() { return m_data; }
    unsigned long GetSize() const { return m_size; }

private:
    unsigned char *m_data;
    unsigned long m_size;
};

// Readers share, a writer is alone; a waiting writer keeps new readers out. Not recursive.
class clsRWLock
{
public:
    clsRWLock() = default;
    void rdlock();
    void wrlock();
    void unlock();

private:
    int32_t m_state = 0; // 0 free, n > 0 readers inside, -1 a writer inside
    int32_t m_waitingReaders = 0;
    int32_t m_waitingWriters = 0;
    std::mutex m_mutex; // guards the three counters
    std::condition_variable m_readers;
    std::condition_variable m_writers;
};

// The frame request's fixed part: entry count at offset 52; its entries follow.
struct apiMediaFrame_
{
    uint8_t bytes[96];
};
struct apiRequestFrame_
{
    uint8_t head[52];
    uint32_t count;
};
static_assert(sizeof(apiMediaFrame_) == 96, "frame entry is 96 bytes on the wire");
static_assert(sizeof(apiRequestFrame_) == 56, "frame request fixed part is 56 bytes on the wire");
static_assert(offsetof(apiRequestFrame_, count) == 52, "frame request count at offset 52");

// A zero-filled block of the fixed part and n entries; freed with delete_nv<char>.
template<class Fixed, class Entry>
Fixed *new_nv(unsigned int n)
{
    const uint64_t size = uint64_t(sizeof(Fixed)) + uint64_t(sizeof(Entry)) * n;
    return reinterpret_cast<Fixed *>(new char[size]());
}
template<class Fixed, class Entry>
Fixed *new_nv_pkt(unsigned int n)
{
    return new_nv<Fixed, Entry>(n);
}

template<class T>
void delete_nv(T *p)
{
    delete[] p;
}
template<class T>
void delete_nv_pkt(T *p)
{
    delete_nv<T>(p);
}

// Uniform in [low, high], from a generator seeded anew from /dev/urandom at each call.
NVNETWORK_EXPORT int getRandomNumber(int low, int high);
