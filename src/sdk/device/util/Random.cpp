#include "Random.h"

std::atomic<clsRandom *> clsRandom::s_instance {nullptr};
std::mutex clsRandom::s_instanceLock;

// Seeded from the system random device, as the network library's source is: a clock seed draws
// alike in two processes started in the same millisecond.
clsRandom::clsRandom()
    : m_distribution(0, 0xFFFFFFFFu)
{
    std::random_device device("/dev/urandom");
    std::seed_seq seed {device(), device(), device(), device()};
    m_engine.seed(seed);
}

clsRandom *clsRandom::GetInstance()
{
    clsRandom *instance = s_instance.load();
    if (instance)
        return instance;
    std::lock_guard<std::mutex> lock(s_instanceLock);
    instance = s_instance.load();
    if (!instance) {
        // Lives to the end of the process: converters may run from any thread until then.
        instance = new clsRandom();
        s_instance.store(instance);
    }
    return instance;
}

uint32_t clsRandom::make_uuid()
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    return m_distribution(m_engine);
}
