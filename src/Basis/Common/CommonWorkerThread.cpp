#include "Basis/Common/CommonWorkerThread.h"

#include "Basis/Common/CommonThreadPool.h"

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
        if (m_pPool->GetWorkerFunc(m_nIndex, job) && job.pFunc)
            done = job.pFunc(job.pParam, static_cast<unsigned long>(job.nKey));
        if (!done)
            msleep(10);
    }
}
