#pragma once

#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>

#include "Preference/StatusCheckTarget.h"

#include <atomic>

class CXDIManager;
class QGlobalConfig;
class QThread;

// What the poller asks of the main window; the window sets it, tests set their own.
class IStatusShell
{
public:
    virtual ~IStatusShell() = default;
    virtual bool IsDoingSetupApply() = 0;
    // Makes every side-panel tree refresh the names it shows.
    virtual void NotifyDeviceRename() = 0;
};

// The process-wide device status poller. Its own thread wakes once a second; while a user is
// logged in it runs a status pass over every device session (at most every 5 s) and then the
// reconnection step (at most every 3.5 s), which may block in a session's reconnection.
//
// What a pass learns goes into the device records and the event manager's status records; the
// camera titles of recorders are fetched on the poller's thread but the renames, and storing the
// renamed record, are handed to the configuration hub's (GUI) thread: the names are shared
// texts the GUI reads without a lock.
//
// Locks: m_flagLock guards m_bPause and m_bFinish; m_statusMutex serialises passes and
// m_reconnectMutex reconnection steps; the lock order is status mutex, then the flag lock.
// The status-check period comes in through SetStatusCheckTime (the preferences dialog's OK and
// the start-up), never from the preference record, which the GUI thread writes without a lock.
class QDeviceStatusManager : public QObject, public IStatusCheckTarget
{
    Q_OBJECT

public:
    // How long a stop waits for the worker, which may be inside a blocking reconnection.
    static constexpr int kStopTimeoutMs = 10000;
    static constexpr unsigned long long kDevicePassPeriodSec = 5;
    static constexpr unsigned long long kReconnectPeriodMs = 3500;

    static QDeviceStatusManager *GetInstance();
    static bool HasInstance();

    // With `start` false the thread is not started (tests drive the passes themselves).
    explicit QDeviceStatusManager(QObject *parent, bool start = true);
    ~QDeviceStatusManager() override;

    void init();
    // Both default to the process's own; set before the thread does a pass.
    void SetGlobalConfig(QGlobalConfig *config);
    void SetSessionRegistry(CXDIManager *registry);
    void SetShell(IStatusShell *shell);
    // Seconds between two status-update notices; negative values count as 0 (every pass).
    void SetStatusCheckTime(int seconds) override;
    int GetStatusCheckTime() const { return m_nStatusCheckSec.load(); }

    void CheckStatusDevice(unsigned long long cycleMs, bool forced);
    void CheckReconnectStream(unsigned long long cycleMs);
    void UpdateDeviceStatus();
    void Pause();
    void Resume();
    bool IsPause();
    // Ends the worker and waits at most timeoutMs for its thread; true when it has ended.
    bool setFinishThread(bool finish, int timeoutMs = kStopTimeoutMs);
    bool IsPassInProgress() const { return m_bPassInProgress.load(); }
    unsigned long long GetLastPassTime();

public slots:
    void process();
    void slotChangeLogginStatus(bool bLogin);

signals:
    void finished();
    void signalNeedStatusUpdate(bool bFirst);

private:
    QGlobalConfig *config();
    bool readFinish();
    bool isLoggedIn();

    static QDeviceStatusManager *pInstance;
    static QMutex initMutex;

    QThread *m_pThread = nullptr;
    unsigned long long m_nDevicePassPeriod = kDevicePassPeriodSec;
    unsigned long long m_nLastPassTime = 0; // guarded by m_statusMutex
    unsigned long long m_nLastNoticeTime = 0; // guarded by m_statusMutex
    unsigned long long m_nLastReconnectTime = 0; // guarded by m_reconnectMutex
    bool m_bPause = false; // guarded by m_flagLock
    bool m_bFinish = false; // guarded by m_flagLock
    std::atomic<bool> m_bPassInProgress {false};
    QReadWriteLock m_flagLock;
    QMutex m_statusMutex;
    QMutex m_reconnectMutex;
    std::atomic<QGlobalConfig *> m_pConfig {nullptr};
    std::atomic<CXDIManager *> m_pRegistry {nullptr};
    std::atomic<IStatusShell *> m_pShell {nullptr};
    std::atomic<int> m_nStatusCheckSec {30};
};
