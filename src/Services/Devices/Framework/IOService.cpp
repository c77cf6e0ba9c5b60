#include "Framework/IOService.h"
#include "Framework/FrameworkLog.h"

#include <QDebug>

#include <chrono>
#include <exception>
#include <system_error>

Q_LOGGING_CATEGORY(lcXdiIo, "ruridure.devices.io", QtInfoMsg)

IOService IOService::g_IOService;

namespace {
// The service whose worker the current thread is, if any.
thread_local const IOService *t_workerOf = nullptr;
} // namespace

IOService::IOService()
    : m_ioOwner(std::make_shared<asio::io_context>())
    , m_io(*m_ioOwner)
    , m_work(new asio::executor_work_guard<asio::io_context::executor_type>(m_io.get_executor()))
{ }

IOService::~IOService()
{
    qCDebug(lcXdiIo) << "playback i/o service closed => refcnt :" << GetRefCount()
                     << "i/o thread cnt : " << GetWorkerCount();
    ServiceStop();
    m_work.reset();
}

void IOService::RunWorker()
{
    // run() returns normally once the service is stopped or out of work; an exception out of a
    // handler leaves the service usable, so the worker logs it and goes back to serving.
    t_workerOf = this;
    for (;;) {
        try {
            m_io.run();
            break;
        } catch (const std::exception &e) {
            qCWarning(lcXdiIo) << "[IOService] worker error:" << e.what();
        } catch (...) {
            qCWarning(lcXdiIo) << "[IOService] worker error: unknown exception";
        }
        if (m_io.stopped())
            break;
    }
    {
        std::lock_guard<std::mutex> lock(m_finishLock);
        ++m_finishedWorkers;
    }
    m_finished.notify_all();
}

bool IOService::StartWorkersLocked()
{
    m_io.restart();
    if (!m_work)
        m_work.reset(new asio::executor_work_guard<asio::io_context::executor_type>(m_io.get_executor()));
    {
        std::lock_guard<std::mutex> lock(m_finishLock);
        m_finishedWorkers = 0;
    }
    const unsigned count = std::thread::hardware_concurrency();
    for (unsigned i = 0; i < count; ++i) {
        try {
            m_workers.emplace_back(&IOService::RunWorker, this);
        } catch (const std::system_error &e) {
            qCWarning(lcXdiIo) << "[IOService] thread constructor failed:" << e.what();
            return false;
        }
    }
    return true;
}

void IOService::StopWorkersLocked()
{
    // Without the guard the workers return once the queued completions have run.
    m_work.reset();
    {
        std::unique_lock<std::mutex> lock(m_finishLock);
        m_finished.wait_for(lock, std::chrono::seconds(2), [this] { return m_finishedWorkers >= m_workers.size(); });
    }
    m_io.stop();
    for (std::thread &worker : m_workers) {
        if (worker.joinable())
            worker.join();
    }
    m_workers.clear();
}

bool IOService::ServiceStart()
{
    std::lock_guard<std::mutex> lock(m_startLock);
    ++m_startCount;
    if (!m_workers.empty())
        return true;
    return StartWorkersLocked();
}

void IOService::ServiceStop()
{
    std::unique_lock<std::mutex> lock(m_startLock);
    if (t_workerOf != this) {
        StopWorkersLocked();
        return;
    }
    const uint64_t startCount = m_startCount;
    lock.unlock();
    try {
        std::thread([this, startCount] {
            std::lock_guard<std::mutex> stopLock(m_startLock);
            if (startCount == m_startCount)
                StopWorkersLocked();
        }).detach();
    } catch (const std::system_error &e) {
        qCWarning(lcXdiIo) << "[IOService] cannot stop from a worker:" << e.what();
    }
}

bool IOService::add_ref_service()
{
    std::lock_guard<std::mutex> lock(m_refLock);
    if (m_refCount > 0) {
        ++m_refCount;
        return true;
    }
    bool started;
    {
        std::lock_guard<std::mutex> startLock(m_startLock);
        started = StartWorkersLocked();
    }
    qCDebug(lcXdiIo) << "add_ref_service success ";
    m_refCount = 1;
    return started;
}

void IOService::del_ref_service()
{
    std::lock_guard<std::mutex> lock(m_refLock);
    if (m_refCount == 0)
        return;
    if (--m_refCount > 0)
        return;
    {
        std::lock_guard<std::mutex> startLock(m_startLock);
        StopWorkersLocked();
    }
    qCDebug(lcXdiIo) << "del_ref_service success ";
}

size_t IOService::GetWorkerCount() const
{
    std::lock_guard<std::mutex> lock(m_startLock);
    return m_workers.size();
}

uint32_t IOService::GetRefCount() const
{
    std::lock_guard<std::mutex> lock(m_refLock);
    return m_refCount;
}
