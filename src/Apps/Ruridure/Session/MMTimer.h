#pragma once

#include <QDateTime>
#include <QMutex>

#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <system_error>
#include <thread>

class CMMTimer;

// Something paced by a CMMTimer. Update runs on the timer's thread with the timer's listener
// lock held: it must not attach or detach listeners of the same timer, and it catches its own
// exceptions (the timer does not shield the other listeners from them).
class CMMTimerListener
{
public:
    virtual void Update(CMMTimer &timer) = 0;
    // A second notification form; the timer itself never calls it.
    virtual void Update(CMMTimer &timer, int value);

protected:
    ~CMMTimerListener() = default;
};

// A thread of its own that calls every attached listener once per period and keeps a running
// clock. Ticks come one period after the previous pass over the listeners ended, so a slow pass
// delays the next tick instead of causing a burst. The timer is created stopped; stopped, its
// thread sleeps, and ticks advance the clock and reach the listeners again from one period after
// Start; the wait pending at a stop still ends, and reaches no listener.
// Listeners must detach before the timer is destroyed.
class CMMTimer
{
public:
    // Raises std::system_error when the service thread cannot be created.
    explicit CMMTimer(unsigned int period);
    virtual ~CMMTimer();

    CMMTimer(const CMMTimer &) = delete;
    CMMTimer &operator=(const CMMTimer &) = delete;

    bool Start();
    void Stop();
    bool IsRunning() const { return m_bRunning.load(); }
    unsigned int GetPeriod() const { return m_nPeriod; }

    // Most recently attached first; a listener attached twice is called twice per tick.
    void AttachListener(CMMTimerListener &listener);
    // Removes every entry of the listener. Waits for a pass in progress, so the listener is
    // not called again once this returns. Never call it from a listener's Update.
    void DetachListener(CMMTimerListener &listener);
    void NotifyListeners();

    // The running clock: a null date-time until someone sets it; each running tick advances a
    // set clock by the wall-clock milliseconds since the previous running tick.
    QDateTime GetTime() const;
    void SetTime(const QDateTime &time);

private:
    // The I/O service the ticks wait in, with its steady timer and strand: kept out of this
    // header, which half the session and playback code includes, so that they do not all parse
    // the networking library.
    struct Service;

    void Timer_handler(const std::error_code &error, int value);
    void Arm();

    mutable QMutex m_timeMutex;
    QDateTime m_time; // guarded by m_timeMutex

    const unsigned int m_nPeriod; // milliseconds
    std::atomic<bool> m_bRunning {false};

    QMutex m_listenerMutex; // held for every pass of notifications
    std::list<CMMTimerListener *> m_listeners; // guarded by m_listenerMutex

    std::chrono::system_clock::time_point m_lastTick; // touched only on the service thread
    bool m_bArmed = false; // a wait is pending; touched only on the service thread, in the strand

    std::unique_ptr<Service> m_service;
    std::thread m_thread;
};
