/*
 * Keeps one list of sessions due for reconnection and works through it in passes. AddDevice
 * appends under the list lock. TryReconnectDevice copies the list, then rechecks each entry
 * against both the live list and a registry snapshot before it connects anything. Connecting is
 * done with no lock held, so other threads can queue or remove sessions while an attempt blocks.
 */
#include "Events/ReconnectManager.h"
#include "Events/EventsLog.h"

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

// The mutex stays held through the delete, and it is not recursive: the destructor must not call
// back into GetInstance or HasInstance. ClearAll takes only the list lock.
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

int QReconnectManager::FindDevice(std::pair<CXDIManage *, QDateTime> const &device) const
{
    return FindDevice(device.first);
}

int QReconnectManager::FindDevice(const CXDIManage *session) const
{
    if (!session)
        return -1;
    for (int i = 0; i < m_lstDevices.size(); ++i) {
        if (m_lstDevices.at(i).first == session)
            return i;
    }
    return -1;
}

void QReconnectManager::AddDevice(std::pair<CXDIManage *, QDateTime> const &device)
{
    if (!device.first)
        return;
    if (!m_pSessions.load()) {
        qCWarning(lcReconnect) << "QReconnectManager: no session registry; reconnection not queued";
        return;
    }
    // Held until the append is done, so once Enable(false) has returned no AddDevice can still add
    // an entry.
    QReadLocker enabled(&m_enableLock);
    if (!m_bEnable)
        return;
    // The look-up and the append under one lock: two threads queueing the same session at once
    // leave one entry.
    QWriteLocker locker(&m_listLock);
    if (FindDevice(device) >= 0)
        return;
    m_lstDevices.append(device);
}

void QReconnectManager::RemoveDevice(CXDIManage *session)
{
    QWriteLocker locker(&m_listLock);
    const int index = FindDevice(session);
    if (index >= 0)
        m_lstDevices.removeAt(index);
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

// Switches queueing only. Entries already in the list are still tried by TryReconnectDevice.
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
    return m_lstDevices;
}

void QReconnectManager::TryReconnect()
{
    TryReconnectDevice();
}

// Works on a copy, so a session queued during the pass waits for the next one.
void QReconnectManager::TryReconnectDevice()
{
    QList<TyPendingDevice> pending;
    {
        QWriteLocker locker(&m_listLock);
        pending = m_lstDevices;
    }

    // May be null. The registry snapshot is then empty, no entry counts as registered, and the
    // loop never reaches the calls through this pointer.
    IReconnectSessions *sessions = m_pSessions.load();
    for (const TyPendingDevice &entry : qAsConst(pending)) {
        {
            // Removed since the copy was taken (the session is going away, or every session is
            // being torn down): not tried.
            QReadLocker locker(&m_listLock);
            if (FindDevice(entry.first) < 0)
                continue;
        }
        // The snapshot keeps the session alive until its reconnection has returned, even when the
        // registry deletes it meanwhile.
        const QVector<QSharedPointer<CXDIManage>> registry
            = sessions ? sessions->GetAllManage() : QVector<QSharedPointer<CXDIManage>>();
        const bool registered
            = std::any_of(registry.cbegin(), registry.cend(), [&entry](const QSharedPointer<CXDIManage> &session) {
                  return session.data() == entry.first;
              });
        if (!registered) {
            // Gone from the registry without leaving the list: the pointer may dangle, so it is
            // only compared, never used.
            RemoveDevice(entry.first);
            continue;
        }
        // The time in the entry is the earliest moment for the try: an entry stamped 12:00:05 is
        // left in the list by a pass at 12:00:03 and tried by one at 12:00:06.
        if (entry.second < QDateTime::currentDateTime()) {
            if (!sessions->IsConnected(entry.first))
                sessions->Reconnect(entry.first);
            // Dropped whether or not the attempt succeeded; a session that is still down has to be
            // queued again.
            RemoveDevice(entry.first);
        } else {
            qCDebug(lcReconnect) << "TryReconnectDevice wait";
        }
    }
}

void QReconnectManager::init() { }
