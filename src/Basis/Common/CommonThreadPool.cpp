/*
 * Runs queued jobs on a set of worker threads, with a separate queue for each worker index.
 * AddWorkerFunc appends a job to one queue and wakes the workers; each worker's loop takes jobs
 * from the front of its own queue through GetWorkerFunc and sleeps in WaitForWork when it finds
 * none. One mutex guards the queues, and one wait condition serves all workers. Initialize must
 * come before the first job, since a pool without workers drops what it is given. Release stops
 * and joins the workers, after which Initialize may build a new set.
 */
#include "Basis/Common/CommonThreadPool.h"
#include "BasisLog.h"

#include "Basis/Common/CommonWorkerThread.h"

#include <QMutexLocker>
#include <QtDebug>

namespace {

constexpr unsigned long kStopWaitMs = 1000;
// After the first wait of 1000 ms, the gap between warnings: a stuck worker is reported at 1000,
// 6000, 11000 ms and so on.
constexpr unsigned long kStuckReportMs = 5000;

CCommonThreadPool g_CommonThreadPool;

} // namespace

CCommonThreadPool *GetCommonThreadPool()
{
    return &g_CommonThreadPool;
}

CCommonThreadPool::CCommonThreadPool() = default;

CCommonThreadPool::~CCommonThreadPool()
{
    Release();
    QMutexLocker locker(&m_mutex);
    m_queues.clear();
}

// Creates the workers without starting them; AddWorkerFunc starts each one with its first job. The
// priority argument is ignored.
bool CCommonThreadPool::Initialize(int count, QThread::Priority, QString name)
{
    Release();
    // A count of zero or less keeps the thread count already set.
    if (count > 0)
        m_nThreadCount = count;
    m_bStop.store(false);
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_nThreadCount; ++i) {
        m_workers.emplace_back(new CCommonWorkerThread);
        m_workers.back()->Initialize(i, this);
        m_workers.back()->setObjectName(name);
    }
    m_started.assign(m_workers.size(), false);
    m_nStartedCount = 0;
    return true;
}

void CCommonThreadPool::AddWorkerFunc(int index, int key, PCOMMON_WORKER_FUNC function, void *parameter)
{
    QMutexLocker locker(&m_mutex);
    if (m_bStop.load() || m_workers.empty())
        return;
    if (index < 0 || index >= int(m_workers.size())) {
        qCWarning(lcThreads, "CCommonThreadPool: no worker %d in a pool of %d; job not queued", index,
                  int(m_workers.size()));
        return;
    }
    // The count spares the flag lookup once every worker runs. A worker started here cannot miss
    // its job: GetWorkerFunc needs the mutex, which is held until the job is queued.
    if (m_nStartedCount < int(m_workers.size()) && !m_started[size_t(index)]) {
        m_started[size_t(index)] = true;
        ++m_nStartedCount;
        m_workers[size_t(index)]->start();
    }
    _WorkerJob job;
    job.pFunc = function;
    job.pParam = parameter;
    job.nKey = key;
    m_queues[index].push_back(std::move(job));
    // All are woken because the condition is shared: waking just one might rouse a worker of
    // another index, which would find its own queue empty and sleep again.
    m_workQueued.wakeAll();
}

void CCommonThreadPool::WaitForWork(int index, const std::atomic<bool> &idle, unsigned long ms)
{
    QMutexLocker locker(&m_mutex);
    // Checked again under the mutex, because a job may have arrived after the worker's
    // GetWorkerFunc came back empty. The wait gives up the mutex while it sleeps.
    const auto queue = m_queues.find(index);
    if ((queue != m_queues.end() && !queue->second.empty()) || m_bStop.load() || idle.load())
        return;
    m_workQueued.wait(&m_mutex, ms);
}

void CCommonThreadPool::Stop()
{
    m_bStop.store(true);
    // Under the mutex: a worker between its check and its wait would miss the wake-up.
    QMutexLocker locker(&m_mutex);
    m_workQueued.wakeAll();
}

bool CCommonThreadPool::GetWorkerFunc(int index, _WorkerJob &job)
{
    QMutexLocker locker(&m_mutex);
    auto queue = m_queues.find(index);
    if (queue == m_queues.end() || queue->second.empty())
        return false;
    job = std::move(queue->second.front());
    queue->second.pop_front();
    return true;
}

// Takes the oldest job with this key, even past older jobs with other keys: from keys 3, 7, 7 a
// call for 7 takes the second and leaves 3, 7.
bool CCommonThreadPool::GetWorkerFunc(int index, int key, _WorkerJob &job)
{
    QMutexLocker locker(&m_mutex);
    auto queue = m_queues.find(index);
    if (queue == m_queues.end())
        return false;
    for (auto it = queue->second.begin(); it != queue->second.end(); ++it) {
        if (it->nKey == key) {
            job = std::move(*it);
            queue->second.erase(it);
            return true;
        }
    }
    return false;
}

// Drops waiting jobs only; a running one has already left the queue.
void CCommonThreadPool::DeleteWorkerJob(int index)
{
    QMutexLocker locker(&m_mutex);
    auto queue = m_queues.find(index);
    if (queue != m_queues.end())
        queue->second.clear();
}

void CCommonThreadPool::DeleteWorkerFuncIfKey(int index, int key)
{
    QMutexLocker locker(&m_mutex);
    auto queue = m_queues.find(index);
    if (queue != m_queues.end())
        queue->second.remove_if([key](const _WorkerJob &job) { return job.nKey == key; });
}

void CCommonThreadPool::DeleteAllWorkerFunc()
{
    QMutexLocker locker(&m_mutex);
    for (auto &queue : m_queues)
        queue.second.clear();
}

void CCommonThreadPool::Release()
{
    if (m_workers.empty())
        return;
    m_bStop.store(true);
    // Cleared after the stop flag is set: AddWorkerFunc tests the flag under the mutex, so no job
    // can slip in behind this.
    DeleteAllWorkerFunc();
    // Not under the mutex: a worker taking a job needs it to finish and see the stop.
    for (auto &worker : m_workers)
        worker->SetIdle();
    {
        QMutexLocker locker(&m_mutex);
        m_workQueued.wakeAll();
    }
    for (auto &worker : m_workers) {
        if (worker.get() == QThread::currentThread()) {
            // A job released its own pool: the worker cannot wait for itself, and deleting a
            // running thread ends the process, so it is left to end on its own.
            qCWarning(lcThreads,
                      "CCommonThreadPool: released from its own worker %d; that worker is left to end by itself",
                      worker->Index());
            // The emptied pointer stays in the vector, so the clear below deletes nothing for this
            // worker.
            worker.release();
            continue;
        }
        if (worker->wait(kStopWaitMs))
            continue;
        // Deleting a running thread would end the process, and its job may still use what
        // its owner is about to free: keep waiting, and say which worker holds things up.
        unsigned long waited = kStopWaitMs;
        do {
            qCWarning(lcThreads,
                      "CCommonThreadPool: worker %d (%s) has not ended %lu ms after the stop; its job is still running",
                      worker->Index(), qPrintable(worker->objectName()), waited);
            waited += kStuckReportMs;
        } while (!worker->wait(kStuckReportMs));
    }
    QMutexLocker locker(&m_mutex);
    m_workers.clear();
    m_started.clear();
    m_nStartedCount = 0;
}
