#include "MMTimer.h"

#include <QMutexLocker>

#include <asio.hpp>

#include <functional>

struct CMMTimer::Service
{
    using SteadyTimer = asio::basic_waitable_timer<std::chrono::steady_clock>;

    asio::io_service ioService;
    std::unique_ptr<asio::io_service::work> work = std::make_unique<asio::io_service::work>(ioService);
    std::unique_ptr<SteadyTimer> timer = std::make_unique<SteadyTimer>(ioService);
    std::unique_ptr<asio::io_service::strand> strand = std::make_unique<asio::io_service::strand>(ioService);
};

void CMMTimerListener::Update(CMMTimer &, int) { }

CMMTimer::CMMTimer(unsigned int period)
    : m_nPeriod(period)
    , m_lastTick(std::chrono::system_clock::now())
    , m_service(std::make_unique<Service>())
{
    // Created stopped, so unarmed: the first wait is armed by Start, on the service thread.
    // When the thread cannot be made, std::thread raises the system error and the members
    // unwind.
    m_thread = std::thread([this] { m_service->ioService.run(); });
}

CMMTimer::~CMMTimer()
{
    // run() returns after the tick in progress, if any; no handler runs after the join, so
    // the steady timer and the strand can go while a wait is still pending.
    m_service->ioService.stop();
    if (m_thread.joinable())
        m_thread.join();
    m_service->work.reset();
    m_service->timer.reset();
    m_service->strand.reset();
}

bool CMMTimer::Start()
{
    // The wait is armed on the service thread, the only one that touches the steady timer;
    // a wait still pending from before a stop serves as it is.
    if (!m_bRunning.exchange(true))
        m_service->strand->post([this] {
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
    using SteadyTimer = Service::SteadyTimer;
    const auto now = SteadyTimer::clock_type::now();
    const auto period = std::chrono::milliseconds(m_nPeriod);
    const auto latest = SteadyTimer::time_point::max();
    m_service->timer->expires_at(now > latest - period ? latest : now + period);
    m_service->timer->async_wait(
        m_service->strand->wrap(std::bind(&CMMTimer::Timer_handler, this, std::placeholders::_1, 0)));
}

void CMMTimer::Timer_handler(const std::error_code &error, int value)
{
    // An abandoned or failed wait counts as an expiry: the tick only has to keep coming.
    Q_UNUSED(error);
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
