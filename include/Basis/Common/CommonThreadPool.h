#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <vector>

class CCommonWorkerThread;

typedef bool (*PCOMMON_WORKER_FUNC)(void *parameter, unsigned long key);

// One queued one-shot job of a CCommonThreadPool; the key lets its owner find and remove
// its own jobs.
struct _WorkerJob
{
    PCOMMON_WORKER_FUNC pFunc = nullptr;
    void *pParam = nullptr;
    int nKey = 0;
};

// Workers with one FIFO queue per worker index under one mutex. Each job runs once, in the
// order queued for its worker. Removing jobs never waits for one that is running: an owner
// that frees a job's parameter must make sure itself that none of its jobs still runs.
class CCommonThreadPool
{
public:
    CCommonThreadPool();
    virtual ~CCommonThreadPool();

    CCommonThreadPool(const CCommonThreadPool &) = delete;
    CCommonThreadPool &operator=(const CCommonThreadPool &) = delete;

    // A count of 0 makes as many workers as the previous initialisation did.
    bool Initialize(int count, QThread::Priority priority = QThread::NormalPriority, QString name = QString());

    void AddWorkerFunc(int index, int key, PCOMMON_WORKER_FUNC function, void *parameter);
    bool GetWorkerFunc(int index, _WorkerJob &job);
    bool GetWorkerFunc(int index, int key, _WorkerJob &job);
    // Sleeps until a job for `index` is queued, the pool stops or `idle` is set, at most `ms`.
    void WaitForWork(int index, const std::atomic<bool> &idle, unsigned long ms);

    void DeleteWorkerJob(int index);
    void DeleteWorkerFuncIfKey(int index, int key);
    void DeleteAllWorkerFunc();

    void Stop();
    bool IsStop() const { return m_bStop.load(); }
    bool IsInitialize() const { return !m_workers.empty(); }
    int GetThreadCount() const { return m_nThreadCount; }

    // Stops the workers and waits until each has ended; see the source for a stuck job.
    void Release();

private:
    std::atomic<bool> m_bStop {true};
    int m_nThreadCount = 0;
    std::vector<std::unique_ptr<CCommonWorkerThread>> m_workers;
    std::vector<bool> m_started; // guarded by m_mutex
    int m_nStartedCount = 0; // guarded by m_mutex
    QMutex m_mutex;
    QWaitCondition m_workQueued; // a job queued, or the pool stopping; with m_mutex
    std::map<int, std::list<_WorkerJob>> m_queues;
};

// The process-wide pool; it has no workers until someone initialises it.
CCommonThreadPool *GetCommonThreadPool();
