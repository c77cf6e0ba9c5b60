#include "RztEventCmdManager.h"

#include "DevProto3Log.h"
#include "RztLiveWire.h"

#include <cstring>

using namespace rzt;

namespace {

constexpr uint32_t kEventChannel = 35;

} // namespace

CRztEventCmdManager::CRztEventCmdManager()
    : CRztConnection(QStringLiteral("event"))
{ }

CRztEventCmdManager::~CRztEventCmdManager()
{
    Disconnect(false);
}

void CRztEventCmdManager::RegisterEventCallback(EventCallback callback, ILiveContext *context)
{
    m_callback = callback;
    m_context = context;
}

bool CRztEventCmdManager::Connect(QString, int, const char *, const char *, int loginKind, int authOption)
{
    m_loginKind = loginKind;
    m_authOption = authOption;
    const int state = GetState();
    if (state == kLoggedIn || state == kConnecting)
        return true;
    m_loggedIn = false;
    m_state = kConnecting;
    if (m_port == 0 || m_address.isEmpty()) {
        m_state = kClosed;
        if (m_report)
            NotifyType(m_context, 2);
        return true;
    }
    Open(m_address, m_port);
    return true;
}

void CRztEventCmdManager::Disconnect(bool notify)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_report = notify;
        qCDebug(lcDp3Live, "Event DisConnect OK.\n");
        m_state = kClosed;
        m_loggedIn = false;
        m_suppress = true;
        ResetLoginForm();
        Close();
    }
    if (notify) {
        if (m_context)
            m_context->resetEventFlag();
        NotifyType(m_context, 2);
    }
}

QByteArray CRztEventCmdManager::LoginRequest()
{
    LoginCredentials credentials {m_user.toUtf8(), m_password.toUtf8(), 127, m_oemCode};
    credentials.word44 = 0;
    return LoginByRule(credentials, m_loginKind, m_address);
}

bool CRztEventCmdManager::OnLoginAnswer(const uint8_t *header)
{
    const LoginAnswer answer = ParseLoginAnswer(header);
    if (!answer.accepted) {
        if (FallBackToPlain(answer, m_address, lcDp3Live())) {
            Connect(m_address, m_port, nullptr, nullptr, m_loginKind, m_authOption);
            return false;
        }
        if (SentLoginForm() != LoginForm::Plain || m_loginKind == 3)
            NotifyType(m_context, 10);
        OnError(std::make_error_code(std::errc::permission_denied));
        return false;
    }
    m_suppress = true;
    m_loggedIn = true;
    SendEventChannel(uint32_t(GetEventChannel()));
    qCDebug(lcDp3Live, "Request EventCtrlCmd OK.\n");
    EventTimeUpdate();
    VCATimeUpdate();
    m_state = kLoggedIn;
    // The VCA request follows half a second later, on a timer: a sleep would hold a shared worker.
    m_vcaTimer
        = std::make_unique<asio::steady_timer>(IOService::g_IOService.GetIOService(), std::chrono::milliseconds(500));
    std::weak_ptr<CRztConnection> weak = shared_from_this();
    m_vcaTimer->async_wait([weak](const std::error_code &error) {
        if (error)
            return;
        if (const auto self = weak.lock())
            static_cast<CRztEventCmdManager *>(self.get())->RequestCamVCAStream(0);
    });
    return true;
}

void CRztEventCmdManager::OnFailed(const std::error_code &)
{
    ResetLoginForm();
    m_loggedIn = false;
}

void CRztEventCmdManager::OnFailedReport(const std::error_code &error)
{
    if (m_report) {
        qCInfo(lcDp3Live).noquote() << "event connection to" << m_address
                                    << "lost:" << QString::fromStdString(error.message());
        if (m_context)
            m_context->resetEventFlag();
        NotifyType(m_context, 2);
    }
}

void CRztEventCmdManager::SendEventChannel(uint32_t mask)
{
    // The recorder owes a record from the ask on, not from the last one it pushed: a connection
    // silent while no events were wanted is not stale the moment they are.
    EventTimeUpdate();
    async_request_command(ControlRequest(kEventChannel, {mask, 2}));
}

void CRztEventCmdManager::SetEventChannel(unsigned long mask)
{
    {
        std::lock_guard<std::mutex> lock(m_maskLock);
        if (m_mask == uint32_t(mask))
            return;
        // The staleness watch counts from this ask and reads the mask before the time: the time
        // is renewed before the mask is published, or a poll between the two found a connection
        // that had owed nothing until now silent for too long, and ended it.
        EventTimeUpdate();
        m_mask = uint32_t(mask);
    }
    if (m_maskPublished)
        m_maskPublished();
    m_suppress = true;
    SendEventChannel(uint32_t(mask));
    qCDebug(lcDp3Live, "Request EventCtrlCmd OK.\n");
}

int CRztEventCmdManager::GetEventChannel() const
{
    std::lock_guard<std::mutex> lock(m_maskLock);
    return int(m_mask);
}

QDateTime CRztEventCmdManager::LastPacketUpdateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(std::max<qint64>(m_eventTime, m_vcaTime));
}

bool CRztEventCmdManager::EmapModeCtrlCmd(int value, bool)
{
    m_suppress = true;
    SendEventChannel(uint32_t(value));
    return true;
}

bool CRztEventCmdManager::RequestCamVCAStream(int)
{
    async_request_command(ControlRequest(kVcaMeta, {0xffffffffu, 0}));
    return true;
}

bool CRztEventCmdManager::ChannelChangeCtrlCmd()
{
    if (!IsLoggedIn())
        return false;
    async_request_command(ControlRequest(0));
    return true;
}

size_t CRztEventCmdManager::OnControl(const uint8_t *packet, size_t available)
{
    switch (ReadU32(packet + 12)) {
    case kVaMeta: {
        const size_t used = ControlLength(kHeaderSize + ReadU32(packet + 24), available);
        if (used == 0 || used == kTooLarge)
            return used;
        std::memcpy(m_record.header, packet, kHeaderSize);
        m_record.payload = packet + kHeaderSize;
        // Nothing goes out once the connection was disconnected or detached during this scan.
        if (m_callback)
            Deliver([this] { m_callback(&m_record, m_context); });
        m_record = EventRecord();
        VCATimeUpdate();
        return used;
    }
    case kEventChannel: {
        // Every record shows the connection alive, also while no channel's events are wanted:
        // the stale-session watch reads this time.
        EventTimeUpdate();
        if (GetEventChannel() == 0)
            return kHeaderSize;
        // The first record after a request is the recorder's state as it stands, idle or not:
        // only what changes after it is news. Waiting for a non-zero one instead took an idle
        // recorder's first motion for its state and lost it.
        if (m_suppress.exchange(false))
            return kHeaderSize;
        std::memcpy(m_record.header, packet, kHeaderSize);
        if (m_callback)
            Deliver([this] { m_callback(&m_record, m_context); });
        m_record = EventRecord();
        return kHeaderSize;
    }
    default:
        return kHeaderSize;
    }
}
