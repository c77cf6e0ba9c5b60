#include "Session/AppServices.h"

#include "MMTimer.h"

#include <QMutexLocker>

std::atomic<CAppServices *> CAppServices::pAppServices {nullptr};
QMutex CAppServices::initAppServicesMutex;

CAppServices *CAppServices::GetInstance()
{
    CAppServices *services = pAppServices.load(std::memory_order_acquire);
    if (services)
        return services;
    QMutexLocker locker(&initAppServicesMutex);
    services = pAppServices.load(std::memory_order_relaxed);
    if (!services) {
        services = new CAppServices;
        pAppServices.store(services, std::memory_order_release);
    }
    return services;
}

void CAppServices::ReleaseInstance()
{
    QMutexLocker locker(&initAppServicesMutex);
    delete pAppServices.exchange(nullptr, std::memory_order_acq_rel);
}

CAppServices::CAppServices()
    : m_pMMTimer(new CMMTimer(m_nTimerPeriodMs))
{
    m_pMMTimer->Start();
    m_ThreadPool.Initialize(m_nThreadCount, QThread::NormalPriority, nullptr, nullptr, QString());
}

CAppServices::~CAppServices()
{
    // The timer first: its listeners post jobs to the pool.
    m_pMMTimer->Stop();
    delete m_pMMTimer;
    m_pMMTimer = nullptr;
    m_ThreadPool.Release();
}
