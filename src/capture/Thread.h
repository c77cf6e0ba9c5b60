#pragma once

#include "McxExport.h"

#include <QString>

#include <atomic>
#include <memory>

class QThread;
struct DEV_CREATE_PARAM;

// A worker whose job loop runs DoJob on a thread of its own until DoJob fails or an exit is
// requested. Its owner stops and joins it (DeleteThread, then Wait) before destroying the object
// that implements DoJob; the destructor's own wait is only the last resort.
class MCX_EXPORT CThread
{
public:
    explicit CThread(DEV_CREATE_PARAM *param = nullptr);
    virtual ~CThread();
    CThread(const CThread &) = delete;
    CThread &operator=(const CThread &) = delete;

    virtual bool Wait(int seconds);
    virtual bool OnCreateThread(QString name);
    virtual bool OnThreadStart() { return true; }
    virtual bool DoJob() = 0;
    virtual void OnExit() { }
    virtual void OnNormalExit() { }
    virtual void OnAbnormalExit() { }

    bool CreateThread(QString name);
    void process();
    void SetName(QString name);
    const QString &Name() const { return m_name; }
    bool IsRunning() const { return !m_bStopped; }
    bool NeedToExit() const { return m_bExit; }
    void DeleteThread();
    // Sleeps in 200 ms steps; false as soon as an exit is requested.
    bool Delay(int seconds);
    // True on a thread that runs a job loop of the library (a device's worker or a receiver):
    // the callbacks run there, and nothing on it may wait for a job loop to end, its own or
    // another's that may be waiting for it.
    static bool OnJobThread();

private:
    void Join();

    QString m_name;
    std::atomic<bool> m_bStarted {false};
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_bStopped {true};
    std::atomic<bool> m_bExit {true};
    std::atomic<bool> m_bBusy {false};
};
