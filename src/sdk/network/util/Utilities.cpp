#include "Utilities.h"

std::atomic<clsRnd *> clsRnd::_pInstance {nullptr};
std::mutex clsRnd::_mtxInstance;

clsRnd::clsRnd()
    : m_distribution(0, 0xFFFFFFFFu)
{
    std::random_device device("/dev/urandom");
    std::seed_seq seed {device(), device(), device(), device()};
    m_engine.seed(seed);
}

clsRnd *clsRnd::GetInstance()
{
    clsRnd *instance = _pInstance.load();
    if (instance)
        return instance;
    std::lock_guard<std::mutex> lock(_mtxInstance);
    instance = _pInstance.load();
    if (!instance) {
        instance = new clsRnd();
        _pInstance.exchange(instance);
    }
    return instance;
}

uint32_t clsRnd::make_uuid()
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    return m_distribution(m_engine);
}

void clsRWLock::rdlock()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waitingReaders;
    m_readers.wait(lock, [this] { return m_waitingWriters == 0 && m_state >= 0; });
    --m_waitingReaders;
    ++m_state;
}

void clsRWLock::wrlock()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waitingWriters;
    m_writers.wait(lock, [this] { return m_state == 0; });
    --m_waitingWriters;
    m_state = -1;
}

void clsRWLock::unlock()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == -1)
        m_state = 0;
    else if (m_state > 0)
        --m_state;
    if (m_waitingWriters <= 0)
        m_readers.notify_all();
    else if (m_state == 0)
        m_writers.notify_one();
}

int getRandomNumber(int low, int high)
{
    std::random_device device("/dev/urandom");
    std::mt19937_64 engine(device());
    std::uniform_int_distribution<int> distribution(low, high);
    return distribution(engine);
}
