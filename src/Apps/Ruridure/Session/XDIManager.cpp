#include "XDIManager.h"

#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Events/ReconnectManager.h"

#include <QStringList>

#include <sched.h>

#include <algorithm>

namespace {

// Built before main and destroyed at exit; GetXDIManager only hands out its address.
CXDIManager g_XDIManager;

// Holds the registry's spin lock for one scope.
class CRegistryLocker
{
public:
    explicit CRegistryLocker(CXDIManager &registry)
        : m_registry(registry)
    {
        m_registry.lock();
    }
    ~CRegistryLocker() { m_registry.unlock(); }
    CRegistryLocker(const CRegistryLocker &) = delete;
    CRegistryLocker &operator=(const CRegistryLocker &) = delete;

private:
    CXDIManager &m_registry;
};

// Without a reconnection manager nothing is pending; asking for one here would create it, also
// from the registry's destructor at process exit.
QReconnectManager *PendingReconnections()
{
    return QReconnectManager::HasInstance() ? QReconnectManager::GetInstance() : nullptr;
}

} // namespace

CXDIManager *GetXDIManager()
{
    return &g_XDIManager;
}

CXDIManager::CXDIManager()
    : m_hubLink(this)
    , m_reconnectLink(this)
{ }

CXDIManager::~CXDIManager()
{
    DeleteAll();
}

void CXDIManager::lock()
{
    while (m_lockFlag.exchange(1, std::memory_order_acquire) & 1)
        sched_yield();
}

void CXDIManager::unlock()
{
    m_lockFlag.store(0, std::memory_order_release);
}

int CXDIManager::FindIndexLocked() const
{
    int counter = 0;
    for (const QSharedPointer<CXDIManage> &session : m_sessions) {
        if (session->GetManagerID() != counter)
            return counter;
        ++counter;
    }
    return counter;
}

int CXDIManager::FindIndex() const
{
    return FindIndexLocked();
}

CXDIManage *CXDIManager::Add(PX_DEVICE_TYPE kind, const QString &guid, int modelId, bool eventsAtConnect)
{
    CRegistryLocker locker(*this);
    const int id = FindIndexLocked();
    QSharedPointer<CXDIManage> session(new CXDIManage(id, kind, guid, modelId, m_pConfig, eventsAtConnect));
    session->SetLiveBuffering(m_pConfig && m_pConfig->m_PreferenceData.live_buffering);
    m_sessions.push_back(session);
    return session.data();
}

CXDIManage *CXDIManager::Get(int id)
{
    // No reference is taken: a copy would be the last one if the session were deleted meanwhile,
    // and the session would then be destroyed here, on the caller's thread.
    CRegistryLocker locker(*this);
    for (const QSharedPointer<CXDIManage> &session : m_sessions) {
        if (session->GetManagerID() == id)
            return session.data();
    }
    return nullptr;
}

QSharedPointer<CXDIManage> CXDIManager::GetSharedPtr(int id)
{
    CRegistryLocker locker(*this);
    for (const QSharedPointer<CXDIManage> &session : m_sessions) {
        if (session->GetManagerID() == id)
            return session;
    }
    return {};
}

std::vector<QSharedPointer<CXDIManage>> CXDIManager::GetAllManage()
{
    CRegistryLocker locker(*this);
    return m_sessions;
}

int CXDIManager::GetCount()
{
    CRegistryLocker locker(*this);
    return int(m_sessions.size());
}

bool CXDIManager::Lists(const CXDIManage *session)
{
    CRegistryLocker locker(*this);
    return session
        && std::any_of(m_sessions.cbegin(), m_sessions.cend(),
                       [session](const QSharedPointer<CXDIManage> &listed) { return listed.data() == session; });
}

void CXDIManager::Delete(int id)
{
    QSharedPointer<CXDIManage> removed;
    {
        CRegistryLocker locker(*this);
        QReconnectManager *reconnect = PendingReconnections();
        auto it = std::find_if(m_sessions.begin(), m_sessions.end(), [id](const QSharedPointer<CXDIManage> &session) {
            return session->GetManagerID() == id;
        });
        if (it == m_sessions.end())
            return;
        (*it)->Disconnect();
        if (reconnect)
            reconnect->RemoveDevice(it->data());
        removed = *it;
        m_sessions.erase(it);

        for (size_t i = 0; i < m_sessions.size(); ++i) {
            const QSharedPointer<CXDIManage> &session = m_sessions[i];
            // A record the hub no longer holds has nothing to renumber; the session still is.
            if (const QSharedPointer<DEVICE_INFO> device
                = m_pConfig ? m_pConfig->GetDevice(session->GetDeviceKey()) : QSharedPointer<DEVICE_INFO>()) {
                device->SetManagerID(static_cast<unsigned int>(i));
                for (const QSharedPointer<DEVICE_INFO> &child : qAsConst(device->childDevices)) {
                    if (child)
                        child->SetManagerID(static_cast<unsigned int>(i));
                }
            }
            session->SetManagerID(int(i));
        }
    }
    emit m_notices.sessionRemoved(removed->GetDeviceKey());
    // The last reference goes after the lock: destroying a session unloads its plug-in.
    removed.reset();
}

void CXDIManager::DeleteAll()
{
    QReconnectManager *reconnect = PendingReconnections();
    QStringList keys;
    {
        CRegistryLocker locker(*this);
        for (const QSharedPointer<CXDIManage> &session : m_sessions) {
            session->Disconnect();
            session->DisconnectPlaybackStream();
            keys << session->GetDeviceKey();
        }
        if (reconnect) {
            for (const QSharedPointer<CXDIManage> &session : m_sessions)
                reconnect->RemoveDevice(session.data());
        }
        while (!m_sessions.empty())
            m_sessions.pop_back();
    }
    for (const QString &key : qAsConst(keys))
        emit m_notices.sessionRemoved(key);
}

void CXDIManager::ChannelRemoved(const QString &deviceKey)
{
    emit m_notices.channelRemoved(deviceKey);
}

CXDIManager *CXDIManagerHubLink::RegistryOf(IXDIManager *hub)
{
    auto *link = dynamic_cast<CXDIManagerHubLink *>(hub);
    return link ? link->GetRegistry() : nullptr;
}

quint32 CXDIManagerHubLink::Add(PX_DEVICE_TYPE type, const QString &guid, int modelId, bool eventsAtConnect)
{
    CXDIManage *session = m_pRegistry->Add(type, guid, modelId, eventsAtConnect);
    return session ? static_cast<quint32>(session->GetManagerID()) : kNoSession;
}

QList<IXDIManager::Session> CXDIManagerHubLink::GetAllManage() const
{
    QList<Session> sessions;
    for (const QSharedPointer<CXDIManage> &session : m_pRegistry->GetAllManage())
        sessions << Session {static_cast<quint32>(session->GetManagerID()), session->GetDeviceKey()};
    return sessions;
}

QString CXDIManagerHubLink::ConnectProblem(quint32 managerId) const
{
    const QSharedPointer<CXDIManage> session = m_pRegistry->GetSharedPtr(int(managerId));
    return session ? session->PluginProblem() : QStringLiteral("it has no session");
}

void CXDIManagerHubLink::Disconnect(quint32 managerId)
{
    if (const QSharedPointer<CXDIManage> session = m_pRegistry->GetSharedPtr(int(managerId)))
        session->Disconnect();
}

void CXDIManagerHubLink::DeleteAll()
{
    m_pRegistry->DeleteAll();
}

QVector<QSharedPointer<CXDIManage>> CXDIManagerReconnectLink::GetAllManage()
{
    const std::vector<QSharedPointer<CXDIManage>> sessions = m_pRegistry->GetAllManage();
    return QVector<QSharedPointer<CXDIManage>>(sessions.begin(), sessions.end());
}

bool CXDIManagerReconnectLink::IsConnected(CXDIManage *session)
{
    return session && session->IsConnected();
}

void CXDIManagerReconnectLink::Reconnect(CXDIManage *session)
{
    if (session)
        session->Reconnect();
}
