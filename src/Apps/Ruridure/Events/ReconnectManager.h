#pragma once

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QVector>

#include <atomic>
#include <utility>

class CXDIManage;

// What reconnection needs of the session registry and its sessions. The registry's owner sets it;
// the manager never touches a session except through it.
class IReconnectSessions
{
public:
    virtual ~IReconnectSessions() = default;
    // A snapshot of the registry's sessions; each stays alive while the snapshot holds it.
    virtual QVector<QSharedPointer<CXDIManage>> GetAllManage() = 0;
    virtual bool IsConnected(CXDIManage *session) = 0;
    // Blocks until the connection attempt ends, whatever its outcome.
    virtual void Reconnect(CXDIManage *session) = 0;
};

// The sessions waiting to be connected again, each with the time it was queued. Both the status
// poller (for sessions it finds down) and the connect-all after login queue here, and the poller's
// reconnection step connects what is due, one try per entry.
//
// Entries are keyed by the session object, never by its number: the registry renumbers the
// sessions behind one it deletes, so a number taken at queueing time may later name another
// session (or none).
//
// The list does not own the sessions: a pointer in it is valid only while the registry holds the
// session, so the registry and the session's destructor remove the entry before the session is
// freed, and a reconnection looks the session up in a registry snapshot first. Lock order: the
// enable lock before the list lock. No lock of the manager is held while a session connects.
class QReconnectManager : public QObject
{
    Q_OBJECT

public:
    using TyPendingDevice = std::pair<CXDIManage *, QDateTime>;

    static QReconnectManager *GetInstance();
    // Whether the instance exists, without creating it (sessions going away ask this first).
    static bool HasInstance();
    // Deletes the instance; the next GetInstance() makes a fresh one.
    static void DestroyInstance();

    ~QReconnectManager() override;

    // The registry the manager consults; null means no registry, so nothing is queued and every
    // pending entry is dropped at the next reconnection step. Must outlive its use here.
    void SetSessions(IReconnectSessions *sessions);

    // Queues a session unless it is queued already (the first time then stays).
    void AddDevice(std::pair<CXDIManage *, QDateTime> const &device);
    // Removes the session's entry; the session is only compared, never used, so that its
    // destructor may call this.
    void RemoveDevice(CXDIManage *session);
    void ClearDevices();
    void ClearAll();
    void Enable(bool enable);
    bool IsEnabled();
    // A copy of the pending list, in queueing order.
    QList<TyPendingDevice> GetPendingDevices();

    void TryReconnect();
    void TryReconnectDevice();
    void init();

private:
    QReconnectManager();
    // Index of the entry of the given session; -1 when there is none and for a null session.
    // The caller holds the list lock.
    int FindDevice(std::pair<CXDIManage *, QDateTime> const &device) const;
    int FindDevice(const CXDIManage *session) const;

    static QReconnectManager *pReconnectManager;
    static QMutex initReconnectMgrMutex;

    QList<TyPendingDevice> m_lstDevices; // guarded by m_listLock; at most one entry per session
    QReadWriteLock m_listLock;
    bool m_bEnable = true; // guarded by m_enableLock
    QReadWriteLock m_enableLock;
    std::atomic<IReconnectSessions *> m_pSessions {nullptr};
};
