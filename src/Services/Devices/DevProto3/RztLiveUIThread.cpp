#include "RztLiveUIThread.h"

#include "DevProto3Log.h"

namespace {

constexpr int kConfigWaitSeconds = 5;
constexpr int kLogWaitSeconds = 30;
constexpr unsigned long kLocrlyWaitMs = 5000;

// The wait for an answer: the failure path wakes it too, and a lost connection is no answer.
bool answered(CRztLiveCmdManager &manager, int seconds)
{
    return manager.PollingMsg(seconds) && manager.IsLoggedIn();
}

} // namespace

CRztLiveUIThread::CRztLiveUIThread()
    : m_network(std::make_shared<CRztNetworkThread>())
    , m_stream1(std::make_shared<CRztLiveCmdManager>(QStringLiteral("stream1"), m_network))
    , m_stream2(std::make_shared<CRztLiveCmdManager>(QStringLiteral("stream2"), m_network))
    , m_event(std::make_shared<CRztEventCmdManager>())
    , m_locrly(std::make_shared<CRztLocrlyCmdManager>())
{
    m_locrly->SetOwner([this](const QString &address) { SetLocrlyAddress(address); });
}

CRztLiveUIThread::~CRztLiveUIThread()
{
    // The live object goes after this: no delivery into it may be under way or follow.
    Detach();
    m_locrly->SetOwner(nullptr);
    m_locrly->Disconnect();
    // The stream connections' closing runs out on their thread, which then ends.
    m_network->Stop();
}

void CRztLiveUIThread::Detach()
{
    m_stream1->Disconnect(0);
    m_stream2->Disconnect(0);
    m_event->Disconnect(false);
    m_stream1->Detach();
    m_stream2->Detach();
    m_event->Detach();
}

void CRztLiveUIThread::KeepOwnerAlive(const std::weak_ptr<void> &owner)
{
    m_stream1->KeepOwnerAlive(owner);
    m_stream2->KeepOwnerAlive(owner);
    m_event->KeepOwnerAlive(owner);
}

// Channels past 31 have no bit of their own: they are refused rather than folded onto another.
uint32_t CRztLiveUIThread::bit(int channel)
{
    return channel >= 0 && channel < 32 ? 1u << channel : 0u;
}

bool CRztLiveUIThread::Connect(QString address, int port, int webPort, const char *user, const char *password,
                               int loginKind, int webAuthType, unsigned oemCode)
{
    m_stream1->SetOemCode(oemCode);
    m_stream2->SetOemCode(oemCode);
    m_event->m_address = address;
    m_event->m_port = port;
    m_event->m_user = QString::fromUtf8(user ? user : "");
    m_event->m_password = QString::fromUtf8(password ? password : "");
    m_event->m_oemCode = oemCode;
    m_stream1->Connect(address, port, webPort, user, password, loginKind, webAuthType, 100);
    m_stream2->Connect(address, port, webPort, user, password, loginKind, webAuthType, 127);
    m_event->Connect(address, port, nullptr, nullptr, loginKind, webAuthType);
    return true;
}

bool CRztLiveUIThread::Disconnect()
{
    m_stream1->Disconnect(0);
    m_stream2->Disconnect(0);
    m_event->Disconnect(false);
    qCDebug(lcDp3Live).noquote() << "Disconnect : " << m_stream1->Address();
    return true;
}

bool CRztLiveUIThread::IsConnected() const
{
    return m_stream1->IsLoggedIn() && m_stream2->IsLoggedIn();
}

bool CRztLiveUIThread::IsEventStreamConnected() const
{
    return m_event->IsLoggedIn();
}

std::shared_ptr<CRztLiveCmdManager> CRztLiveUIThread::GetLiveCmdManager() const
{
    const bool second = m_streamType == 1 || (m_streamType != 0 && m_secondStream);
    return second ? m_stream2 : m_stream1;
}

bool CRztLiveUIThread::GetCameraStatus(int)
{
    m_stream1->GetCameraStatus(5);
    m_stream2->GetCameraStatus(5);
    return true;
}

void CRztLiveUIThread::SetStreamType(bool second)
{
    if (second == m_secondStream)
        return;
    m_secondStream = second;
    qCDebug(lcDp3Live, "Second Stream : %d", int(second));
}

void CRztLiveUIThread::SetMaskChannel(int mask)
{
    m_stream1->SetMaskChannel(mask);
    m_stream2->SetMaskChannel(mask);
}

void CRztLiveUIThread::SetChannel(int channel, bool shown, bool second, bool apply)
{
    const uint32_t b = bit(channel);
    if (!b)
        return;
    const uint32_t oldMain = m_mainSet;
    const uint32_t oldSecond = m_secondSet;
    if (second) {
        m_mainSet &= ~b;
        m_secondSet = shown ? m_secondSet | b : m_secondSet & ~b;
    } else {
        m_secondSet &= ~b;
        m_mainSet = shown ? m_mainSet | b : m_mainSet & ~b;
    }
    if (!apply)
        return;
    const uint32_t oldUnion = oldMain | oldSecond;
    const uint32_t newUnion = m_mainSet | m_secondSet;
    switch (m_streamType) {
    case 2:
        if (m_mainSet != oldMain)
            m_stream1->StartLiveStream(int(m_mainSet));
        if (m_secondSet != oldSecond)
            m_stream2->StartLiveStream(int(m_secondSet));
        break;
    case 0:
        if (newUnion != oldUnion)
            m_stream1->StartLiveStream(int(newUnion));
        break;
    case 1:
        if (newUnion != oldUnion)
            m_stream2->StartLiveStream(int(newUnion));
        break;
    default:
        break;
    }
}

void CRztLiveUIThread::RemoveChannel(int channel)
{
    const uint32_t b = bit(channel);
    m_mainSet &= ~b;
    m_secondSet &= ~b;
}

void CRztLiveUIThread::RemoveAllChannel()
{
    m_mainSet = m_secondSet = 0;
}

bool CRztLiveUIThread::StartLiveStream(int mask)
{
    const uint32_t m = uint32_t(mask);
    if (m_streamType == 1) {
        m_stream1->StartLiveStream(0);
        m_stream2->StartLiveStream(int(m & (m_mainSet | m_secondSet)));
    } else if (m_streamType == 0) {
        m_stream2->StartLiveStream(0);
        m_stream1->StartLiveStream(int(m & (m_mainSet | m_secondSet)));
    } else {
        m_stream1->StartLiveStream(int(m & m_mainSet));
        m_stream2->StartLiveStream(int(m & m_secondSet));
    }
    return true;
}

void CRztLiveUIThread::Pause()
{
    m_stream1->StartLiveStream(0);
    m_stream2->StartLiveStream(0);
}

void CRztLiveUIThread::Resume()
{
    m_stream1->StartLiveStream(int(m_mainSet));
    m_stream2->StartLiveStream(int(m_secondSet));
}

bool CRztLiveUIThread::PTZPanTilt(_XDIPTZPANTILT *record)
{
    return GetLiveCmdManager()->PTZPanTilt(record);
}

bool CRztLiveUIThread::PTZTour(_XDIPTZTOUR *record)
{
    return GetLiveCmdManager()->PTZTour(record);
}

bool CRztLiveUIThread::PTZPreset(_XDIPTZPRESET *record)
{
    return GetLiveCmdManager()->PTZPreset(record);
}

bool CRztLiveUIThread::PTZSetPreset(_XDIPTZPRESET *record)
{
    return GetLiveCmdManager()->PTZSetPreset(record);
}

bool CRztLiveUIThread::SetMicData(char *data, int length)
{
    if (length > 0)
        GetLiveCmdManager()->SetMicData(data, length);
    return true;
}

bool CRztLiveUIThread::EnableAudioTwoWay(int on)
{
    GetLiveCmdManager()->EnableAudioTwoWay(on);
    return true;
}

bool CRztLiveUIThread::GetCameraConfig(int channel, bool &fisheye, QString &lensName, bool &)
{
    const auto manager = GetLiveCmdManager();
    manager->ClearAnswer();
    if (!manager->GetCameraConfig(channel))
        return false;
    if (!answered(*manager, kConfigWaitSeconds))
        return false;
    fisheye = manager->IsFisheye();
    lensName = manager->LensModel();
    return fisheye;
}

void CRztLiveUIThread::StoreLogQuery(int a, int b, int start, const QDateTime &from, const QDateTime &to, int count)
{
    m_logA = a;
    m_logB = b;
    m_logStart = start;
    m_logCount = count;
    m_logFrom = rzt::DateTimeParam(from);
    m_logTo = rzt::DateTimeParam(to);
}

bool CRztLiveUIThread::GetEventLogCount(int a, int b, QDateTime from, QDateTime to, int pageSize, int &total)
{
    StoreLogQuery(a, b, 0, from, to, pageSize);
    const auto manager = GetLiveCmdManager();
    manager->ClearAnswer();
    if (!manager->GetEventLogCount(a, b, m_logFrom, m_logTo, pageSize))
        return false;
    if (!answered(*manager, kLogWaitSeconds))
        return false;
    total = int(manager->EventLogTotal());
    return true;
}

bool CRztLiveUIThread::GetEventLog(int a, int b, int start, QDateTime from, QDateTime to, int count)
{
    StoreLogQuery(a, b, start, from, to, count);
    const auto manager = GetLiveCmdManager();
    if (manager->EventLogFirstPageHeld())
        return manager->GetEventLog(a, b, start, m_logFrom, m_logTo, count);
    manager->ClearAnswer();
    if (!manager->GetEventLog(a, b, start, m_logFrom, m_logTo, count))
        return false;
    return answered(*manager, kLogWaitSeconds);
}

bool CRztLiveUIThread::GetSystemLogCount(int a, QDateTime from, QDateTime to, int pageSize, int &total)
{
    StoreLogQuery(a, 0, 0, from, to, pageSize);
    const auto manager = GetLiveCmdManager();
    manager->ClearAnswer();
    if (!manager->GetSystemLogCount(a, m_logFrom, m_logTo, pageSize))
        return false;
    if (!answered(*manager, kLogWaitSeconds))
        return false;
    total = int(manager->SystemLogTotal());
    return true;
}

bool CRztLiveUIThread::GetSystemLog(int a, int start, QDateTime from, QDateTime to, int count)
{
    StoreLogQuery(a, 0, start, from, to, count);
    const auto manager = GetLiveCmdManager();
    if (manager->SystemLogFirstPageHeld())
        return manager->GetSystemLog(a, start, m_logFrom, m_logTo, count);
    manager->ClearAnswer();
    if (!manager->GetSystemLog(a, start, m_logFrom, m_logTo, count))
        return false;
    return answered(*manager, kLogWaitSeconds);
}

bool CRztLiveUIThread::RequestVCAMeta(int channel, int on)
{
    const uint32_t b = bit(channel);
    const uint32_t before = m_vcaSet;
    m_vcaSet = on ? m_vcaSet | b : m_vcaSet & ~b;
    if (m_vcaSet != before)
        GetLiveCmdManager()->RequestVCAMeta(int(m_vcaSet));
    return true;
}

void CRztLiveUIThread::SetSupportLocrly(int enable, QString service, QString id, QString password)
{
    const bool unchanged = enable == m_locrly->IsEnable() && service == m_locrly->m_serviceAddress
        && id == m_locrly->m_id && password == m_locrly->m_password;
    if (!unchanged)
        Disconnect();
    m_locrly->SetEnable(enable);
    m_locrly->m_serviceAddress = m_locrlyService = service;
    m_locrly->m_id = m_locrlyId = id;
    m_locrly->m_password = m_locrlyPassword = password;
    if (!enable || unchanged)
        return;
    m_locrly->SetSuccessLogin(0);
    SetLocrlyAddress(QString());
    // A client that answered once looks up nothing more until it is closed: new values need a
    // new look-up, not the old answer.
    m_locrly->Disconnect();
    m_locrly->Connect(service, CRztLocrlyCmdManager::kServicePort, nullptr, nullptr);
    if (!m_locrly->blockWait(kLocrlyWaitMs))
        m_locrly->SetSuccessLogin(0);
}

void CRztLiveUIThread::SetLocrlyAddress(QString address)
{
    std::lock_guard<std::mutex> lock(m_locrlyLock);
    m_locrlyAddress = address;
}

void CRztLiveUIThread::GetLocrlyAddress(QString &address) const
{
    std::lock_guard<std::mutex> lock(m_locrlyLock);
    address = m_locrlyAddress;
}
