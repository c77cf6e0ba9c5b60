/*
 * Runs posted jobs one at a time, in order, on a single thread. One mutex guards the queue and
 * flags, and one condition serves both the worker and its waiting callers, hence notify_all.
 */
#include "SkeletonWorker.h"

CSkeletonWorker::CSkeletonWorker()
    : m_thread([this] { run(); })
{ }

CSkeletonWorker::~CSkeletonWorker()
{
    Stop();
}

void CSkeletonWorker::Post(std::function<void()> job)
{
    std::lock_guard<std::mutex> locker(m_lock);
    if (m_quit)
        return;
    m_jobs.push_back(std::move(job));
    m_changed.notify_all();
}

// The worker's own thread would wait for itself here, as m_busy stays true during its job.
void CSkeletonWorker::Drain()
{
    if (std::this_thread::get_id() == m_thread.get_id())
        return;
    std::unique_lock<std::mutex> locker(m_lock);
    m_changed.wait(locker, [this] { return (m_jobs.empty() && !m_busy) || m_quit; });
}

void CSkeletonWorker::Interrupt()
{
    if (std::this_thread::get_id() == m_thread.get_id())
        return;
    std::unique_lock<std::mutex> locker(m_lock);
    m_interrupt = true;
    m_jobs.clear();
    m_changed.wait(locker, [this] { return !m_busy || m_quit; });
    m_interrupt = false;
}

void CSkeletonWorker::Stop()
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_quit = true;
        m_interrupt = true;
        m_jobs.clear();
        m_changed.notify_all();
    }
    // Joined outside the lock, which run needs in order to leave.
    if (m_thread.joinable() && std::this_thread::get_id() != m_thread.get_id())
        m_thread.join();
}

void CSkeletonWorker::run()
{
    std::unique_lock<std::mutex> locker(m_lock);
    for (;;) {
        m_changed.wait(locker, [this] { return m_quit || !m_jobs.empty(); });
        if (m_quit)
            break;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        // Unlocked so that a job can post further jobs and other threads can interrupt it.
        locker.unlock();
        job();
        locker.lock();
        m_busy = false;
        m_changed.notify_all();
    }
    m_busy = false;
    m_changed.notify_all();
}
