#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The skeleton device's own thread: jobs run one after another on it, as a real plug-in's
// network thread delivers notices and frames. Stop() ends the running job through the stop
// flag, drops queued ones and joins.
class CSkeletonWorker
{
public:
    CSkeletonWorker();
    ~CSkeletonWorker();

    void Post(std::function<void()> job);
    // Waits until every job posted so far has run.
    void Drain();
    // Drops the queued jobs, asks the running one to end (it polls StopRequested) and waits.
    void Interrupt();
    bool StopRequested() const { return m_interrupt.load(); }
    void Stop();

private:
    void run();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_quit = false;
    std::atomic<bool> m_interrupt {false};
    std::thread m_thread;
};
