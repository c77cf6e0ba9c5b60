#include "Basis/Common/ThreadPool.h"
#include "BasisLog.h"

#include "Basis/Common/WorkerThread.h"

#include <QMutexLocker>
#include <QtDebug>

Q_LOGGING_CATEGORY(lcThreads, "ruridure.basis.threads", QtInfoMsg)

namespace {

// Release() waits for a running job without limit, as the pool promises its users; a job
// that never returns is reported at this interval so that the hang can be found.
constexpr unsigned long kStuckReportMs = 5000;

} // namespace

CThreadPool::CThreadPool() = default;

CThreadPool::~CThreadPool()
{
    Release();
}

bool CThreadPool::Initialize(int count, QThread::Priority, QOpenGLContext *shareContext, QSurface *surface,
                             QString name)
{
    Release();
    if (count <= 0)
        return true;
    m_nThreadCount = count;
    m_bStop.store(false);
    m_workers.reserve(size_t(count));
    m_mutexes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        m_workers.emplace_back(new CWorkerThread);
        m_workers.back()->Initialize(i, this, shareContext, surface, name);
        m_mutexes.emplace_back(new QMutex);
        m_wakeups.emplace_back(new Wakeup);
    }
    m_queues.resize(size_t(count));
    return true;
}

int CThreadPool::AddWorkerFuncParam(int index, PWORKER_FUNC function, void *first, void *second, void *third,
                                    PJOB_FREE_FUNC freeThird)
{
    if (m_nThreadCount == 0)
        return 0;
    if (!IsValidIndex(index)) {
        qCWarning(lcThreads, "CThreadPool: no worker %d in a pool of %d; job not queued", index, m_nThreadCount);
        return 0;
    }
    QMutexLocker locker(m_mutexes[size_t(index)].get());
    CWorkerThread *worker = m_workers[size_t(index)].get();
    if (m_nStartedCount.load() < m_nThreadCount && worker->IsNotStarted()) {
        worker->MarkStarted();
        worker->start();
        ++m_nStartedCount;
    }
    _WorkerFuncParam job;
    job.pFunc = function;
    job.pParam1 = first;
    job.pParam2 = second;
    job.pParam3 = third;
    job.pFreeParam3 = freeThird;
    job.nWorkerIndex = index;
    std::list<_WorkerFuncParam> &queue = m_queues[size_t(index)];
    queue.push_back(std::move(job));
    const int queued = int(queue.size());
    locker.unlock();
    Wake(index);
    return queued;
}

void CThreadPool::Wake(int index)
{
    Wakeup &wakeup = *m_wakeups[size_t(index)];
    QMutexLocker locker(&wakeup.lock);
    wakeup.pending = true;
    wakeup.condition.wakeAll();
}

void CThreadPool::WakeAll()
{
    for (int i = 0; i < int(m_wakeups.size()); ++i)
        Wake(i);
}

void CThreadPool::WaitForJob(int index, unsigned long ms)
{
    if (!IsValidIndex(index))
        return;
    Wakeup &wakeup = *m_wakeups[size_t(index)];
    QMutexLocker locker(&wakeup.lock);
    // Woken by a job, a pause or a stop: an idle worker costs no wake-ups of its own.
    if (!wakeup.pending && !m_bStop.load() && !m_workers[size_t(index)]->IsWait())
        wakeup.condition.wait(&wakeup.lock, ms);
    wakeup.pending = false;
}

bool CThreadPool::GetWorkerFuncParam(int index, _WorkerFuncParam &job)
{
    if (!IsValidIndex(index))
        return false;
    QMutexLocker locker(m_mutexes[size_t(index)].get());
    std::list<_WorkerFuncParam> &queue = m_queues[size_t(index)];
    if (queue.empty())
        return false;
    job = std::move(queue.front());
    queue.pop_front();
    return true;
}

bool CThreadPool::TakeJobForWorker(int index, _WorkerFuncParam &job)
{
    if (!IsValidIndex(index))
        return false;
    QMutex *mutex = m_mutexes[size_t(index)].get();
    CWorkerThread *worker = m_workers[size_t(index)].get();
    while (!mutex->tryLock(1)) {
        if (worker->IsWait() || m_bStop.load())
            return false;
    }
    std::list<_WorkerFuncParam> &queue = m_queues[size_t(index)];
    bool taken = false;
    if (!queue.empty()) {
        job = std::move(queue.front());
        queue.pop_front();
        taken = true;
    }
    mutex->unlock();
    return taken;
}

int CThreadPool::GetWorkerFuncParamCount(int index)
{
    if (!IsValidIndex(index))
        return 0;
    QMutexLocker locker(m_mutexes[size_t(index)].get());
    return int(m_queues[size_t(index)].size());
}

void CThreadPool::FreeJob(_WorkerFuncParam &job)
{
    if (job.pParam3 && job.pFreeParam3)
        job.pFreeParam3(job.pParam3);
    job.pParam3 = nullptr;
}

void CThreadPool::DiscardJobs(int index, bool lockFirst)
{
    QMutex *mutex = m_mutexes[size_t(index)].get();
    CWorkerThread *worker = m_workers[size_t(index)].get();
    if (lockFirst)
        mutex->lock();
    // Pause the worker between jobs so that it takes nothing while the queue is emptied; a
    // job it is running now runs to its end, and after about a second the queue is emptied
    // anyway.
    if (worker->IsCurrentState() == CWorkerThread::StateRunning) {
        worker->DoWait();
        Wake(index);
        for (int i = 0; i < 101 && worker->IsCurrentState() == CWorkerThread::StateRunning; ++i)
            QThread::msleep(10);
    }
    if (!lockFirst)
        mutex->lock();
    std::list<_WorkerFuncParam> dropped;
    dropped.swap(m_queues[size_t(index)]);
    for (_WorkerFuncParam &job : dropped)
        FreeJob(job);
    worker->ReleaseWait();
    mutex->unlock();
}

void CThreadPool::DeleteWorkerFuncParam(int index, PWORKER_FUNC, void *)
{
    if (!IsValidIndex(index))
        return;
    DiscardJobs(index, true);
}

void CThreadPool::DeleteAllWorkerFuncParam()
{
    for (int i = 0; i < m_nThreadCount; ++i)
        DiscardJobs(i, false);
}

void CThreadPool::SetStop(bool stop)
{
    m_bStop.store(stop);
    if (!stop)
        return;
    WakeAll();
    for (auto &worker : m_workers)
        worker->wait(10);
}

bool CThreadPool::MakeCurrent(int index)
{
    return IsValidIndex(index) && m_workers[size_t(index)]->MakeCurrent();
}

void CThreadPool::DoneCurrent(int index)
{
    if (IsValidIndex(index))
        m_workers[size_t(index)]->DoneCurrent();
}

void CThreadPool::Release()
{
    if (m_workers.empty())
        return;
    m_bStop.store(true);
    WakeAll();
    for (auto &worker : m_workers)
        worker->wait(10);
    DeleteAllWorkerFuncParam();
    for (auto &worker : m_workers) {
        if (worker.get() == QThread::currentThread()) {
            // A job released its own pool: the worker cannot wait for itself, and deleting a
            // running thread ends the process, so it is left to end on its own.
            qCWarning(lcThreads, "CThreadPool: released from its own worker %d; that worker is left to end by itself",
                      worker->Index());
            worker.release();
            continue;
        }
        unsigned long waited = 0;
        for (;;) {
            // A pause requested by anyone meanwhile would keep the worker from seeing the stop.
            worker->ReleaseWait();
            if (worker->wait(kStuckReportMs))
                break;
            waited += kStuckReportMs;
            qCWarning(lcThreads,
                      "CThreadPool: worker %d (%s) has not ended %lu ms after the stop; its job is still running",
                      worker->Index(), qPrintable(worker->objectName()), waited);
        }
    }
    m_workers.clear();
    m_mutexes.clear();
    m_queues.clear();
    m_wakeups.clear();
    m_nThreadCount = 0;
    m_nStartedCount.store(0);
}
