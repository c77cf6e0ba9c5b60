#include "MMTimer.h"

#include <QMutexLocker>

#include <functional>

void CMMTimerListener::Update(CMMTimer &, int) { }

CMMTimer::CMMTimer(unsigned int period)
    : m_nPeriod(period)
    , m_lastTick(std::chrono::system_clock::now())
    , m_work(std::make_unique<asio::io_service::work>(m_ioService))
    , m_timer(std::make_unique<SteadyTimer>(m_ioService))
    , m_strand(std::make_unique<asio::io_service::strand>(m_ioService))
{
    // Created stopped, so unarmed: the first wait is armed by Start, on the service thread.
    // When the thread cannot be made, std::thread raises the system error and the members
    // unwind.
    m_thread = std::thread([this] { m_ioService.run(); });
}

CMMTimer::~CMMTimer()
{
    // run() returns after the tick in progress, if any; no handler runs after the join, so
    // the steady timer and the strand can go while a wait is still pending.
    m_ioService.stop();
    if (m_thread.joinable())
        m_thread.join();
    m_work.reset();
    m_timer.reset();
    m_strand.reset();
}

bool CMMTimer::Start()
{
    // The wait is armed on the service thread, the only one that touches the steady timer;
    // a wait still pending from before a stop serves as it is.
    if (!m_bRunning.exchange(true))
        m_strand->post([this] {
            if (!m_bArmed)
                Arm();
        });
    return true;
}

void CMMTimer::Stop()
{
    m_bRunning = false;
}

void CMMTimer::AttachListener(CMMTimerListener &listener)
{
    QMutexLocker locker(&m_listenerMutex);
    m_listeners.push_front(&listener);
}

void CMMTimer::DetachListener(CMMTimerListener &listener)
{
    // From a listener's Update this would wait for the lock that the pass itself holds.
    Q_ASSERT(std::this_thread::get_id() != m_thread.get_id());
    QMutexLocker locker(&m_listenerMutex);
    m_listeners.remove(&listener);
}

void CMMTimer::NotifyListeners()
{
    QMutexLocker locker(&m_listenerMutex);
    for (CMMTimerListener *listener : m_listeners)
        listener->Update(*this);
}

QDateTime CMMTimer::GetTime() const
{
    QMutexLocker locker(&m_timeMutex);
    return m_time;
}

void CMMTimer::SetTime(const QDateTime &time)
{
    QMutexLocker locker(&m_timeMutex);
    m_time = time;
}

void CMMTimer::Arm()
{
    m_bArmed = true;
    const auto now = SteadyTimer::clock_type::now();
    const auto period = std::chrono::milliseconds(m_nPeriod);
    const auto latest = SteadyTimer::time_point::max();
    m_timer->expires_at(now > latest - period ? latest : now + period);
    m_timer->async_wait(m_strand->wrap(
        std::bind(&CMMTimer::Timer_handler, this, std::placeholders::_1, m_timer.get(), m_strand.get(), 0)));
}

void CMMTimer::Timer_handler(const std::error_code &error, SteadyTimer *timer, asio::io_service::strand *strand,
                             int value)
{
    // An abandoned or failed wait counts as an expiry: the tick only has to keep coming.
    Q_UNUSED(error);
    Q_UNUSED(timer);
    Q_UNUSED(strand);
    Q_UNUSED(value);

    m_bArmed = false;
    if (m_bRunning.load()) {
        const auto now = std::chrono::system_clock::now();
        const qint64 elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - m_lastTick).count() / 1000;
        m_lastTick = now;
        {
            QMutexLocker locker(&m_timeMutex);
            if (!m_time.isNull())
                m_time = m_time.addMSecs(elapsed);
        }
        NotifyListeners();
    }
    // Stopped, the thread sleeps until Start arms the next wait: a stopped timer that kept
    // ticking woke its thread every period for nothing (200 times a second for a paused
    // playback's 5 ms timer).
    if (m_bRunning.load())
        Arm();
}
