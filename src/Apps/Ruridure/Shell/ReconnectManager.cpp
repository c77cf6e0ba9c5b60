/*
 * Keeps a list of sessions waiting to be reconnected, each with the time from which it may be
 * tried. AddDevice() queues a session, and TryReconnect() goes through the list once, so it has to
 * be called repeatedly for entries that are not yet due. The sessions belong to the registry given
 * to SetSessions(); the list holds bare pointers, which are checked against that registry before
 * use. m_listLock guards the list and m_enableLock the switch that refuses new entries.
 */
#include "Shell/ReconnectManager.h"
#include "Shell/ShellLog.h"

#include <QDebug>
#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>

Q_LOGGING_CATEGORY(lcReconnect, "ruridure.shell.reconnect", QtInfoMsg)

QReconnectManager *QReconnectManager::pReconnectManager = nullptr;
QMutex QReconnectManager::initReconnectMgrMutex;

QReconnectManager *QReconnectManager::GetInstance()
{
    QMutexLocker locker(&initReconnectMgrMutex);
    if (!pReconnectManager)
        pReconnectManager = new QReconnectManager();
    return pReconnectManager;
}

bool QReconnectManager::HasInstance()
{
    QMutexLocker locker(&initReconnectMgrMutex);
    return pReconnectManager != nullptr;
}

// Pointers handed out by GetInstance() dangle after this, and a later GetInstance() makes a new
// manager without a registry, so SetSessions() has to be called again.
void QReconnectManager::DestroyInstance()
{
    QMutexLocker locker(&initReconnectMgrMutex);
    delete pReconnectManager;
    pReconnectManager = nullptr;
}

QReconnectManager::QReconnectManager()
    : QObject(nullptr)
{ }

QReconnectManager::~QReconnectManager()
{
    ClearAll();
}

void QReconnectManager::SetSessions(IReconnectSessions *sessions)
{
    m_pSessions.store(sessions);
}

int QReconnectManager::FindDevice(std::pair<CXDIManage *, QDateTime> const &device)
{
    IReconnectSessions *sessions = m_pSessions.load();
    if (!device.first || !sessions)
        return -1;
    return FindDevice(sessions->GetSessionId(device.first));
}

// Takes no lock itself: the caller holds m_listLock, as AddDevice() and RemoveDevice() do, and
// uses the index only while still holding it.
int QReconnectManager::FindDevice(unsigned int sessionId)
{
    for (int i = 0; i < m_lstDevices.size(); ++i) {
        if (m_lstDevices.at(i).sessionId == sessionId)
            return i;
    }
    return -1;
}

void QReconnectManager::AddDevice(std::pair<CXDIManage *, QDateTime> const &device)
{
    if (!device.first)
        return;
    IReconnectSessions *sessions = m_pSessions.load();
    if (!sessions) {
        qCWarning(lcReconnect) << "QReconnectManager: no session registry; reconnection not queued";
        return;
    }
    Entry entry;
    entry.session = device.first;
    entry.time = device.second;
    entry.sessionId = sessions->GetSessionId(device.first);

    {
        // A session already waiting keeps its first entry and time; the new time is ignored.
        QReadLocker locker(&m_listLock);
        if (FindDevice(entry.sessionId) >= 0)
            return;
    }
    // Held until the append is done, so Enable(false) waits for an addition in progress and none
    // follows once it has returned. Entries already in the list stay there and are still tried.
    QReadLocker enabled(&m_enableLock);
    if (!m_bEnable)
        return;
    QWriteLocker locker(&m_listLock);
    m_lstDevices.append(entry);
}

void QReconnectManager::RemoveDevice(unsigned int sessionId)
{
    QWriteLocker locker(&m_listLock);
    const int index = FindDevice(sessionId);
    if (index >= 0)
        m_lstDevices.removeAt(index);
}

// Compares pointers only, so it also works for a session that has already been deleted.
void QReconnectManager::RemoveDevice(CXDIManage *session)
{
    QWriteLocker locker(&m_listLock);
    m_lstDevices.erase(std::remove_if(m_lstDevices.begin(), m_lstDevices.end(),
                                      [session](const Entry &entry) { return entry.session == session; }),
                       m_lstDevices.end());
}

void QReconnectManager::ClearDevices()
{
    QWriteLocker locker(&m_listLock);
    m_lstDevices.clear();
}

void QReconnectManager::ClearAll()
{
    ClearDevices();
}

void QReconnectManager::Enable(bool enable)
{
    QWriteLocker locker(&m_enableLock);
    m_bEnable = enable;
}

bool QReconnectManager::IsEnabled()
{
    QReadLocker locker(&m_enableLock);
    return m_bEnable;
}

QList<QReconnectManager::TyPendingDevice> QReconnectManager::GetPendingDevices()
{
    QReadLocker locker(&m_listLock);
    QList<TyPendingDevice> pending;
    pending.reserve(m_lstDevices.size());
    for (const Entry &entry : qAsConst(m_lstDevices))
        pending.append(TyPendingDevice(entry.session, entry.time));
    return pending;
}

void QReconnectManager::TryReconnect()
{
    TryReconnectDevice();
}

void QReconnectManager::TryReconnectDevice()
{
    QList<Entry> pending;
    {
        // Works on a copy so that the list is not locked during Reconnect(), and RemoveDevice()
        // below can take the same lock.
        QWriteLocker locker(&m_listLock);
        pending = m_lstDevices;
    }

    // Without a registry no session counts as registered, so the whole copied list is dropped from
    // the queue. Past the check below, `sessions` is therefore never null.
    IReconnectSessions *sessions = m_pSessions.load();
    for (const Entry &entry : qAsConst(pending)) {
        // The snapshot keeps the session alive until its reconnection has returned, even when the
        // registry deletes it meanwhile.
        const QVector<QSharedPointer<CXDIManage>> registry
            = sessions ? sessions->GetAllManage() : QVector<QSharedPointer<CXDIManage>>();
        const bool registered
            = std::any_of(registry.cbegin(), registry.cend(), [&entry](const QSharedPointer<CXDIManage> &session) {
                  return session.data() == entry.session;
              });
        if (!registered) {
            // Gone from the registry without leaving the list: the pointer may dangle, so it is
            // only compared, never used.
            RemoveDevice(entry.session);
            continue;
        }
        // An entry is due only once its time has passed: one set for 10:00:05 stays queued in a
        // pass at 10:00:03 and is tried in a pass at 10:00:06.
        if (entry.time < QDateTime::currentDateTime()) {
            if (!sessions->IsConnected(entry.session))
                sessions->Reconnect(entry.session);
            // The entry goes whether or not the attempt succeeded; another try needs a new
            // AddDevice().
            RemoveDevice(entry.session);
        } else {
            qCDebug(lcReconnect) << "TryReconnectDevice wait";
        }
    }
}

void QReconnectManager::init() { }
