#pragma once

// The device SDK's own process-wide random source (a separate instance from the network library's):
// the stop requests' fresh request ids come from it.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>

class clsRandom
{
public:
    static clsRandom *GetInstance();
    uint32_t make_uuid();

private:
    clsRandom();
    std::mt19937_64 m_engine;
    std::uniform_int_distribution<uint32_t> m_distribution;
    std::mutex m_drawLock; // guards m_engine and m_distribution: draws come from any thread

    static std::atomic<clsRandom *> s_instance;
    static std::mutex s_instanceLock; // guards the first construction
};
