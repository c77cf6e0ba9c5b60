#include "Basis/Common/CommonWorkerThread.h"

#include "Basis/Common/CommonThreadPool.h"

namespace {
// The longest sleep of an idle worker; a job, a stop or a release wakes it sooner.
constexpr unsigned long kIdleWaitMs = 1000;
} // namespace

CCommonWorkerThread::CCommonWorkerThread() = default;

void CCommonWorkerThread::Initialize(int index, CCommonThreadPool *pool)
{
    m_nIndex = index;
    m_pPool = pool;
}

void CCommonWorkerThread::run()
{
    m_bIdle.store(false);
    while (!m_bIdle.load()) {
        if (!m_pPool || m_pPool->IsStop())
            return;
        _WorkerJob job;
        bool done = false;
        // The job leaves the queue before it runs, so it runs once whatever it returns.
        const bool found = m_pPool->GetWorkerFunc(m_nIndex, job);
        if (found && job.pFunc)
            done = job.pFunc(job.pParam, static_cast<unsigned long>(job.nKey));
        if (!found)
            m_pPool->WaitForWork(m_nIndex, m_bIdle, kIdleWaitMs); // asleep until a job comes
        else if (!done)
            msleep(10);
    }
}
