#pragma once

#include "Config/HubServices.h"
#include "Device/DeviceType.h"
#include "Events/ReconnectManager.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <vector>

class CXDIManage;
class CXDIManager;
class QGlobalConfig;

// The registry as the configuration hub sees it (IXDIManager): the hub is built below the
// session layer and knows sessions only by their manager ids.
class CXDIManagerHubLink : public IXDIManager
{
public:
    explicit CXDIManagerHubLink(CXDIManager *registry)
        : m_pRegistry(registry)
    { }

    quint32 Add(PX_DEVICE_TYPE type, const QString &guid, int modelId, bool eventsAtConnect) override;
    QList<Session> GetAllManage() const override;
    QString ConnectProblem(quint32 managerId) const override;
    void Disconnect(quint32 managerId) override;
    void DeleteAll() override;

    // The registry behind the interface: what a hub's own sessions are opened through.
    CXDIManager *GetRegistry() const { return m_pRegistry; }
    // The registry a hub was given, null when it was given none or another kind of interface.
    static CXDIManager *RegistryOf(IXDIManager *hub);

private:
    CXDIManager *m_pRegistry;
};

// The registry as the reconnection manager sees it (QReconnectManager::SetSessions).
class CXDIManagerReconnectLink : public IReconnectSessions
{
public:
    explicit CXDIManagerReconnectLink(CXDIManager *registry)
        : m_pRegistry(registry)
    { }

    QVector<QSharedPointer<CXDIManage>> GetAllManage() override;
    bool IsConnected(CXDIManage *session) override;
    void Reconnect(CXDIManage *session) override;

private:
    CXDIManager *m_pRegistry;
};

// What the registry tells those who borrow its sessions. Emitted on the thread that removed the
// session, after the registry's lock: connect queued, or with a receiver that may take the lock.
class CXDIManagerNotices : public QObject
{
    Q_OBJECT

signals:
    // The session of the device `deviceKey` was disconnected and goes (a Setup apply that replaced
    // or removed the device, a logout): what it carried for others went with it.
    void sessionRemoved(const QString &deviceKey);
    // The channel `deviceKey` left the configuration (a Setup apply removed it) and its recorder's
    // session stays: what that session carried of the channel for others goes.
    void channelRemoved(const QString &deviceKey);
};

// The owner of the device sessions. The session at position i of the list has manager id i,
// ids run without gaps, and every device record stores the id of the session that serves it
// (Add leaves that to its caller; Delete renumbers the records behind the deleted session).
//
// The registry holds the one strong reference of each of its sessions; Get hands out borrowed
// pointers, GetSharedPtr and GetAllManage strong ones for callers that keep a session beyond
// the current step.
//
// Locking: a spin lock (it yields between attempts) guards the list and is held across session
// construction and disconnection. It is not recursive: nothing that runs under it may call the
// same registry. Lock order: the registry's lock before the reconnection manager's and the
// configuration hub's.
class CXDIManager
{
public:
    CXDIManager();
    ~CXDIManager();

    CXDIManager(const CXDIManager &) = delete;
    CXDIManager &operator=(const CXDIManager &) = delete;

    void SetGlobalConfig(QGlobalConfig *config) { m_pConfig = config; }
    QGlobalConfig *GetGlobalConfig() const { return m_pConfig; }
    // What the configuration hub is given (QGlobalConfig::SetXDIManager).
    IXDIManager *GetHubInterface() { return &m_hubLink; }
    // What the reconnection manager is given (QReconnectManager::SetSessions).
    IReconnectSessions *GetReconnectInterface() { return &m_reconnectLink; }

    // Never null: the session exists whether or not its plug-in could be bound.
    CXDIManage *Add(PX_DEVICE_TYPE kind, const QString &guid, int modelId, bool eventsAtConnect);
    CXDIManage *Get(int id);
    QSharedPointer<CXDIManage> GetSharedPtr(int id);
    std::vector<QSharedPointer<CXDIManage>> GetAllManage();
    int GetCount();
    // Whether the session is one of the list: a borrower's reference keeps a deleted session
    // alive, and only this tells it that the session is no longer the device's. No reference taken.
    bool Lists(const CXDIManage *session);
    // The id Add would choose now; reads the list without the lock.
    int FindIndex() const;
    void Delete(int id);
    void DeleteAll();
    // Tells the borrowers that the channel `deviceKey` went while its recorder's session stays
    // (channelRemoved), as Delete tells them of a session that goes.
    void ChannelRemoved(const QString &deviceKey);

    void lock();
    void unlock();

    CXDIManagerNotices *Notices() { return &m_notices; }

private:
    int FindIndexLocked() const;

    std::vector<QSharedPointer<CXDIManage>> m_sessions;
    std::atomic<unsigned char> m_lockFlag {0};
    QGlobalConfig *m_pConfig = nullptr;
    CXDIManagerHubLink m_hubLink;
    CXDIManagerReconnectLink m_reconnectLink;
    CXDIManagerNotices m_notices;
};

// The process-wide registry; it lives from before main to process exit.
CXDIManager *GetXDIManager();
