#pragma once

#include <QMutex>
#include <QSharedPointer>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class CThreadPool;
class QOpenGLContext;
class QSurface;

// One worker of a CThreadPool: runs the jobs queued for its index one after another, polling
// its queue every 10 ms while idle. Can be paused between jobs (DoWait/ReleaseWait), which is
// how the pool empties a queue without racing the worker.
class CWorkerThread : public QThread
{
    Q_OBJECT

public:
    enum State { StateNotRunning = 0, StateRunning = 1, StatePaused = 2 };

    CWorkerThread();
    ~CWorkerThread() override;

    void Initialize(int index, CThreadPool *pool, QOpenGLContext *shareContext, QSurface *surface, const QString &name);

    void DoWait();
    void ReleaseWait();
    bool IsWait() const { return m_bPause.load(); }
    // Blocks the calling thread while the pause flag is set.
    void Wait();
    int IsCurrentState() const { return m_nState.load(); }

    bool MakeCurrent();
    void DoneCurrent();

    void SetCompleteWork(bool complete);
    bool IsCompleteWork() const;

    int Index() const { return m_nIndex; }
    bool IsNotStarted() const { return m_bNotStarted.load(); }
    void MarkStarted() { m_bNotStarted.store(false); }

protected:
    void run() override;

private:
    bool EnsureContext();
    void ReleaseContext();

    int m_nIndex = -1;
    QOpenGLContext *m_pShareContext = nullptr;
    QSharedPointer<QOpenGLContext> m_spContext;
    QSurface *m_pSurface = nullptr;
    CThreadPool *m_pPool = nullptr;
    std::atomic<bool> m_bNotStarted {true};

    bool m_bCompleteWork = true;
    mutable QMutex m_mtCompleteWork;

    std::atomic<bool> m_bPause {false};
    QMutex m_mtPause;
    QWaitCondition m_wcPause;
    std::atomic<int> m_nState {StateNotRunning};
};
