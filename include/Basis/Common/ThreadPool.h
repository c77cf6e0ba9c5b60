#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <list>
#include <memory>
#include <vector>

class CWorkerThread;
class QOpenGLContext;
class QSurface;

typedef bool (*PWORKER_FUNC)(void *first, void *second, void *third, int workerIndex);
// Frees a job's third parameter; the pool calls it when it discards the job unrun.
typedef void (*PJOB_FREE_FUNC)(void *third);

// One queued job of a CThreadPool. A job that ran owns its third parameter; one discarded unrun
// has it freed through pFreeParam3 when it was queued with one (the pool knows no record types).
struct _WorkerFuncParam
{
    PWORKER_FUNC pFunc = nullptr;
    void *pParam1 = nullptr;
    void *pParam2 = nullptr;
    void *pParam3 = nullptr;
    PJOB_FREE_FUNC pFreeParam3 = nullptr;
    int nWorkerIndex = -1;
};

// A fixed set of workers, each with its own FIFO queue; the caller picks the worker, so the
// jobs aimed at one worker run in the order queued, on one thread. Workers start lazily at
// their first job. A job should return: Release() waits for the running ones to end.
class CThreadPool
{
public:
    CThreadPool();
    virtual ~CThreadPool();

    CThreadPool(const CThreadPool &) = delete;
    CThreadPool &operator=(const CThreadPool &) = delete;

    bool Initialize(int count, QThread::Priority priority = QThread::NormalPriority,
                    QOpenGLContext *shareContext = nullptr, QSurface *surface = nullptr, QString name = QString());

    // Queues a job for worker `index` and returns that worker's queue length; 0 when nothing
    // was queued (no workers, or an index outside the pool, in which case the third
    // parameter stays the caller's). `freeThird` frees the third parameter if the job is discarded unrun.
    int AddWorkerFuncParam(int index, PWORKER_FUNC function, void *first, void *second, void *third,
                           PJOB_FREE_FUNC freeThird = nullptr);
    bool GetWorkerFuncParam(int index, _WorkerFuncParam &job);
    int GetWorkerFuncParamCount(int index);

    void DeleteWorkerFuncParam(int index, PWORKER_FUNC function = nullptr, void *parameter = nullptr);
    void DeleteAllWorkerFuncParam();

    void SetStop(bool stop);
    bool IsStop() const { return m_bStop.load(); }
    bool IsInitialize() const { return m_nThreadCount > 0; }
    int GetThreadCount() const { return m_nThreadCount; }

    bool MakeCurrent(int index);
    void DoneCurrent(int index);

    void Release();

    // The worker's own take: like GetWorkerFuncParam, but gives up when the worker is asked
    // to pause while it waits for the queue's mutex, so that a discard holding that mutex
    // sees the worker pause instead of waiting out its full second.
    bool TakeJobForWorker(int index, _WorkerFuncParam &job);

    // The worker's idle wait: returns when a job was queued for it since its last wait, when it
    // is asked to pause or stop, or after `ms` milliseconds.
    void WaitForJob(int index, unsigned long ms);

    // Frees the job's third parameter through the function it was queued with, if any.
    static void FreeJob(_WorkerFuncParam &job);

private:
    void DiscardJobs(int index, bool lockFirst);
    void Wake(int index);
    void WakeAll();

    // Per worker: a job came since the worker last waited, guarded by the worker's wake lock.
    struct Wakeup
    {
        QMutex lock;
        QWaitCondition condition;
        bool pending = false;
    };
    bool IsValidIndex(int index) const { return index >= 0 && index < m_nThreadCount; }

    std::atomic<bool> m_bStop {true};
    int m_nThreadCount = 0;
    std::vector<std::unique_ptr<CWorkerThread>> m_workers;
    std::atomic<int> m_nStartedCount {0};
    std::vector<std::unique_ptr<QMutex>> m_mutexes;
    std::vector<std::list<_WorkerFuncParam>> m_queues;
    std::vector<std::unique_ptr<Wakeup>> m_wakeups;
};
