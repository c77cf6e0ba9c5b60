#pragma once

#include <QThread>

#include <atomic>

class CCommonThreadPool;

// One worker of a CCommonThreadPool: runs the one-shot jobs queued for its index, asleep while
// its queue is empty (the next job wakes it) and 10 ms after a job that returned false, until
// the pool stops or the worker is told to go idle.
class CCommonWorkerThread : public QThread
{
    Q_OBJECT

public:
    CCommonWorkerThread();

    void Initialize(int index, CCommonThreadPool *pool);
    int Index() const { return m_nIndex; }

    // Asks the worker to end after the job it is running, if any.
    void SetIdle() { m_bIdle.store(true); }
    bool IsIdle() const { return m_bIdle.load(); }

protected:
    void run() override;

private:
    int m_nIndex = -1;
    CCommonThreadPool *m_pPool = nullptr;
    std::atomic<bool> m_bIdle {true};
};
