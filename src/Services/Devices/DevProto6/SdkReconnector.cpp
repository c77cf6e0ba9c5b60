/*
 * Runs reconnection sequences on one worker thread. The public methods change flags under m_lock
 * and run reacts to them, so the owner's attempt runs on the worker and not on the thread that
 * reports a loss. m_lost can be true only while m_armed is, since lost ignores a disarmed object
 * and disarm clears both.
 */
#include "SdkReconnector.h"

#include "DevProto6Log.h"

#include <QRandomGenerator>

#include <chrono>

#include <pthread.h>

const int SdkReconnector::kStepsMs[]
    = {0, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 1000, 2000, 4000};
const int SdkReconnector::kSteps = int(sizeof(kStepsMs) / sizeof(kStepsMs[0]));

SdkReconnector::SdkReconnector(std::function<bool()> attempt, std::function<bool()> connected)
    : m_attempt(std::move(attempt))
    , m_connected(std::move(connected))
{ }

SdkReconnector::~SdkReconnector()
{
    stop();
}

void SdkReconnector::arm()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_stop)
        return;
    m_armed = true;
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void SdkReconnector::disarm()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_armed = false;
        m_lost = false;
    }
    m_wake.notify_all();
}

void SdkReconnector::lost()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_armed)
            return;
        m_lost = true;
    }
    m_wake.notify_all();
}

void SdkReconnector::stop()
{
    // The thread is moved out under the lock but joined after its release: run needs m_lock to see
    // m_stop, so joining under it would deadlock. A second stop finds nothing to join. Must not be
    // called from attempt or connected, where the thread would join itself.
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
        thread = std::move(m_thread);
    }
    m_wake.notify_all();
    if (thread.joinable())
        thread.join();
}

bool SdkReconnector::stopping() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stop;
}

void SdkReconnector::run()
{
    pthread_setname_np(pthread_self(), "sdk-reconnect");
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || (m_armed && m_lost); });
        if (m_stop)
            return;
        // Cleared before the first step, so a loss reported during the sequence starts another one
        // from step 0 once this one ends.
        m_lost = false;
        Clock::time_point lastAttempt;
        bool attempted = false;
        for (int step = 0; step < kSteps; ++step) {
            int delay = kStepsMs[step];
            if (delay > 0)
                delay += QRandomGenerator::global()->bounded(kJitterMs + 1);
            Clock::time_point due = Clock::now() + std::chrono::milliseconds(delay);
            if (attempted)
                due = std::max(due, lastAttempt + std::chrono::milliseconds(kMinGapMs));
            // True means stop or disarm cut the wait short; false means the step is due.
            if (m_wake.wait_until(lock, due, [this] { return m_stop || !m_armed; }))
                break;
            lastAttempt = Clock::now();
            attempted = true;
            // The owner's calls block for up to seconds and may notice a loss themselves.
            lock.unlock();
            const bool already = m_connected();
            const bool back = already || m_attempt();
            lock.lock();
            if (back) {
                if (!already)
                    qCDebug(lcDevProto6, "connected again after a loss, step %d", step);
                break;
            }
        }
        if (m_stop)
            return;
    }
}
