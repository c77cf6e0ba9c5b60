#include "RztSearchCmdManager.h"

#include "DevProto3Log.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

using namespace rzt;

namespace {

constexpr uint32_t kOverlapMark = 99; // a time in the hour repeated at the end of daylight saving
constexpr uint32_t kDxauDemanded = 99;
// How long the frames after a pause wait for its answer (see m_pauseSentMs).
constexpr qint64 kPauseAnswerWaitMs = 5000;

qint64 SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

uint8_t *bytes(QByteArray &packet)
{
    return reinterpret_cast<uint8_t *>(packet.data());
}

} // namespace

CRztSearchCmdManager::CRztSearchCmdManager()
    : CRztConnection(QStringLiteral("search"))
{ }

CRztSearchCmdManager::~CRztSearchCmdManager()
{
    {
        std::lock_guard<std::mutex> lock(m_dxauLock);
        m_dxauId.fill('\0');
        m_dxauPassword.fill('\0');
    }
    qCDebug(lcDp3Net, "~CRztSearchCmdManager()");
}

void CRztSearchCmdManager::RegisterSearchCallback(StreamCallback fn, void *context)
{
    m_callbackContext = context;
    m_streamCallback = fn;
}

void CRztSearchCmdManager::RegisterRecStatusCallback(RecStatusCallback fn, void *context)
{
    m_callbackContext = context;
    m_recStatusCallback = fn;
}

bool CRztSearchCmdManager::Notify(uint32_t type, uint64_t first)
{
    return Deliver([&] { NotifySearch(m_context, type, first); });
}

bool CRztSearchCmdManager::Refuse()
{
    SetAnswered();
    return false;
}

bool CRztSearchCmdManager::Connect(QString address, int port, const char *user, const char *password, int loginKind,
                                   int webAuthType)
{
    {
        // Stored first: a connection already up or on its way keeps it for its next login.
        std::lock_guard<std::mutex> lock(m_targetLock);
        m_target = {address,   port,       QByteArray(user ? user : ""), QByteArray(password ? password : ""),
                    loginKind, webAuthType};
    }
    const int state = GetState();
    if (state == kLoggedIn || state == kConnecting) {
        SetAnswered();
        return true;
    }
    m_loggedIn = false;
    if (port <= 0 || address.isEmpty()) {
        // Nothing to connect to: closed and said so, so that a later Connect with a target goes
        // ahead instead of finding a connection "under way".
        qCWarning(lcDp3Net).noquote() << Name() << "has no recorder address or port";
        m_state = kClosed;
        SetAnswered();
        NotifySearch(m_context, 2);
        return false;
    }
    m_state = kConnecting;
    Open(address, port);
    return true;
}

void CRztSearchCmdManager::ClearSessionFlags()
{
    m_calendarPending = m_dayPending = m_hoursPending = m_overlapPending = m_rangePending = false;
    m_lastStreamMode = 0;
    ClearSearches(false);
    if (ISearchContext *const context = m_context)
        context->ForgetCalendarRequest();
}

void CRztSearchCmdManager::DisconnectLocked()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    Close();
    m_loggedIn = false;
    ClearAnswer();
    m_mask = 0;
    {
        std::lock_guard<std::mutex> targetLock(m_targetLock);
        m_target.port = 0;
    }
    m_zovivevo = m_eventSearch = m_posSearch = m_v9 = m_sync = false;
    m_dstMonth = m_dstDay = m_dstHour = 0;
    m_firstSection = false;
    ClearSessionFlags();
    ClearSearches(true);
    m_exportBytes = 0;
    m_pausePending = false;
    m_pauseSequence = 0;
    m_stopPending = false;
    m_timeOffset = 0;
    m_speed = 1.0f;
    m_playing = false;
    m_forward = true;
    m_permitted = ~0u;
    ResetLoginForm();
}

void CRztSearchCmdManager::Disconnect(bool notify)
{
    DisconnectLocked();
    // Told without the state lock: the handler may close any object.
    if (notify)
        NotifySearch(m_context, 2);
}

CRztSearchCmdManager::Target CRztSearchCmdManager::GetTarget() const
{
    std::lock_guard<std::mutex> lock(m_targetLock);
    return m_target;
}

QByteArray CRztSearchCmdManager::LoginRequest()
{
    const Target target = GetTarget();
    return LoginByRule({target.user, target.password, m_purpose, m_oemCode}, target.loginKind, target.address);
}

bool CRztSearchCmdManager::OnLoginAnswer(const uint8_t *header)
{
    const LoginAnswer answer = ParseLoginAnswer(header);
    if (!answer.accepted) {
        const Target target = GetTarget();
        if (FallBackToPlain(answer, target.address, lcDp3Net())) {
            Connect(target.address, target.port, target.user.constData(), target.password.constData(), target.loginKind,
                    target.webAuthType);
            return false;
        }
        if (SentLoginForm() != LoginForm::Plain || target.loginKind == 3)
            NotifySearch(m_context, 10);
        OnError(std::make_error_code(std::errc::permission_denied));
        return false;
    }
    m_loggedIn = true;
    m_permitted = ReadU32(header + 64) == kGrantMarker ? ReadU32(header + 52) : ~0u;
    m_calendarPending = m_dayPending = m_hoursPending = m_overlapPending = m_rangePending = false;
    m_dstMonth = m_dstDay = m_dstHour = 0;
    m_firstSection = false;
    async_request_command(ControlRequest(kInformation, {2}));
    return true;
}

void CRztSearchCmdManager::OnFailed(const std::error_code &error)
{
    qCInfo(lcDp3Net).noquote() << Name() << "error" << GetTarget().address << ":"
                               << QString::fromStdString(error.message());
    {
        std::lock_guard<std::mutex> lock(m_dxauLock);
        m_dxauId.clear();
        m_dxauPassword.clear();
    }
    // A lost connection is reported whenever it was logged in, whatever channels it streamed;
    // so is a login that never got its answer, which nothing else reports.
    m_reportLoss = m_loggedIn.exchange(false) || error == std::errc::timed_out;
    ResetLoginForm();
    ClearSessionFlags();
}

void CRztSearchCmdManager::OnFailedReport(const std::error_code &)
{
    if (std::exchange(m_reportLoss, false))
        NotifySearch(m_context, 2);
}

// --- frames --------------------------------------------------------------------------------

bool CRztSearchCmdManager::TakesMedia(uint32_t type) const
{
    return type == kVideo || type == kThumbnail || type == kAudio || type == kRecordedMedia || type == kAudio2;
}

void CRztSearchCmdManager::OnMedia(RECEIVE_BUF &frame)
{
    const uint32_t type = frame.type();
    const uint32_t length = frame.payloadLength();
    if (type != kThumbnail && (m_pausePending || m_stopPending) && SteadyMs() - m_pauseSentMs <= kPauseAnswerWaitMs)
        return;
    if (type == kVideo || type == kThumbnail) {
        if (int32_t(length) <= 0)
            return;
        if (m_maskedKeyFrames && ReadU32(frame.header + 16) == 0)
            UnmaskKeyFrame(frame.payload, length);
        if (type == kVideo)
            m_timeOffset = VideoWallClockSeconds(frame.header) - int64_t(ReadU32(frame.header + 60));
        const uint32_t channel = ReadU32(frame.header + 32) % 32;
        if (!(m_mask & (1u << channel)) || (type == kThumbnail && m_pausePending))
            return;
    } else {
        // Audio carries UTC seconds; the recorder's wall clock runs at the offset the video showed.
        WriteU32(frame.header + 20, ReadU32(frame.header + 20) + uint32_t(m_timeOffset));
        const uint32_t channel = ReadU32(frame.header + 16);
        if (channel >= 32 || !(m_mask & (1u << channel)))
            return;
    }
    const StreamCallback callback = m_streamCallback;
    if (callback)
        Deliver([&] {
            callback(reinterpret_cast<unsigned long long>(&frame),
                     reinterpret_cast<unsigned long long>(m_callbackContext.load()));
        });
}

// --- answers -------------------------------------------------------------------------------

size_t CRztSearchCmdManager::OnControl(const uint8_t *packet, size_t available)
{
    const uint32_t code = ReadU32(packet + 12);
    switch (code) {
    case kPbPause:
    case kPbPauseZovivevo:
        return response_stop(packet);
    case kInformation:
        return response_information(packet, available);
    case kDxauStatus:
        return response_dxau_status(packet);
    case kDxauLogin:
        return response_dxau_login(packet);
    case kEventSearchCount:
        return response_event_count(packet, available);
    case kEventSearchData:
    case kVaEventSearchData:
    case kPosSearch:
        return response_hits(code, packet, available);
    default:
        if (RecordAnswerSize(code))
            return response_record(code, packet, available);
        return kHeaderSize;
    }
}

size_t CRztSearchCmdManager::response_information(const uint8_t *packet, size_t available)
{
    const bool hasText = ReadU32(packet + 16) != 0;
    const size_t length = hasText ? kHeaderSize + ReadU32(packet + 20) : kHeaderSize;
    const size_t used = ControlLength(length, available);
    if (used == 0 || used == kTooLarge)
        return used;
    m_dual = m_zovivevo = m_eventSearch = m_posSearch = m_v9 = false;
    ISearchContext *const context = m_context;
    if (context) {
        context->SetSyncPlayback(false);
        context->SetDstWindow(false, 0, 0);
    }
    if (!hasText)
        return used;
    const char *text = reinterpret_cast<const char *>(packet + kHeaderSize);
    const QByteArray info(text, int(strnlen(text, length - kHeaderSize)));
    qCDebug(lcDp3Net).noquote() << Name() << "information:" << info;
    const SearchCapabilities caps = ParseSearchInformation(info, QDate::currentDate());
    m_zovivevo = caps.zovivevoPause;
    m_eventSearch = caps.eventSearch;
    m_posSearch = caps.posSearch;
    m_v9 = caps.v9;
    m_dual = caps.dualRecording;
    if (caps.maskedKeyFrames)
        m_maskedKeyFrames = true;
    if (caps.syncPlaybackNamed) {
        m_sync = caps.syncPlayback;
        if (context)
            context->SetSyncPlayback(caps.syncPlayback);
    }
    if (caps.dstWindowNamed && context)
        context->SetDstWindow(caps.dstWindowValid, caps.dstWindowStart, caps.dstWindowEnd);
    if (!caps.v9) {
        // Without the V9 interface this recorder cannot be played back: it never becomes ready.
        Notify(2);
        return used;
    }
    m_dstMonth = caps.dstMonth;
    m_dstDay = caps.dstDay;
    m_dstHour = caps.dstHour;
    if (m_loggedIn)
        async_request_command(ControlRequest(kDxauStatus));
    else
        SetAnswered();
    return used;
}

size_t CRztSearchCmdManager::response_stop(const uint8_t *packet)
{
    if (ReadU32(packet + 12) == kPbPauseZovivevo && int32_t(ReadU32(packet + 24)) == m_pauseSequence)
        m_pausePending = false;
    if (ReadU32(packet + 12) == kPbPause)
        m_stopPending = false;
    ISearchContext *const context = m_context;
    if (context && context->MarkStopped())
        Notify(5);
    SetAnswered();
    return kHeaderSize;
}

size_t CRztSearchCmdManager::response_dxau_status(const uint8_t *packet)
{
    if (ReadU32(packet + 20) == kDxauDemanded && ReadU32(packet + 24) == 1) {
        Notify(9);
        return kHeaderSize;
    }
    m_state = kLoggedIn;
    Notify(1);
    return kHeaderSize;
}

size_t CRztSearchCmdManager::response_dxau_login(const uint8_t *packet)
{
    if (ReadU32(packet + 16) == kLoginAccepted) {
        m_state = kLoggedIn;
        Notify(1);
        return kHeaderSize;
    }
    m_state = kConnecting;
    ClearSessionFlags();
    Notify(9);
    return kHeaderSize;
}

// --- requests ------------------------------------------------------------------------------

rzt::SearchCapabilities CRztSearchCmdManager::Capabilities() const
{
    SearchCapabilities caps;
    caps.zovivevoPause = m_zovivevo;
    caps.eventSearch = m_eventSearch;
    caps.posSearch = m_posSearch;
    caps.v9 = m_v9;
    caps.dualRecording = m_dual;
    caps.syncPlayback = m_sync;
    caps.maskedKeyFrames = m_maskedKeyFrames;
    caps.dstMonth = m_dstMonth;
    caps.dstDay = m_dstDay;
    caps.dstHour = m_dstHour;
    return caps;
}

bool CRztSearchCmdManager::SetStreamMode(int mask)
{
    if (!Ready())
        return false;
    qCDebug(lcDp3Net, "Last Channel = %u, Current Channel = %d\n", unsigned(m_lastStreamMode), mask);
    if (uint32_t(mask) == m_lastStreamMode)
        return false;
    m_lastStreamMode = uint32_t(mask);
    return async_request_command(ControlRequest(kStreamMode, {uint32_t(mask) & m_permitted, 2}));
}

bool CRztSearchCmdManager::SendPlayback(uint32_t code, const _DATETIME_PARAM *time, int overlapId)
{
    if (!Ready() || !time)
        return false;
    QByteArray request = ControlRequest(code, {uint32_t(overlapId), m_mask & m_permitted});
    WriteByteTime(bytes(request) + 24, *time);
    if (m_firstSection)
        WriteU32(request, 36, kOverlapMark);
    return async_request_command(request);
}

bool CRztSearchCmdManager::StartPlaybackCmd(const _DATETIME_PARAM *time, int overlapId)
{
    ISearchContext *const context = m_context;
    const bool second = context && context->SubStreamChosen();
    return SendPlayback(m_dual ? (second ? kPbStartSecond : kPbStartFirst) : kPbStart, time, overlapId);
}

bool CRztSearchCmdManager::PreviewCmd(const _DATETIME_PARAM *time, int overlapId)
{
    ISearchContext *const context = m_context;
    const bool second = context && context->SubStreamChosen();
    qCDebug(lcDp3Net, "request channel %u", unsigned(m_mask & m_permitted));
    return SendPlayback(m_dual ? (second ? kPreviewSecond : kPreviewFirst) : kPreview, time, overlapId);
}

bool CRztSearchCmdManager::PlaybackCtrlCmd(uint32_t code)
{
    if (!Ready())
        return false;
    uint32_t sequence = 0;
    if (code == kPbPause || code == kPbPauseZovivevo)
        m_pauseSentMs = SteadyMs();
    if (code == kPbPauseZovivevo) {
        m_pausePending = true;
        sequence = uint32_t(++m_pauseSequence);
    }
    if (code == kPbPause)
        m_stopPending = true;
    if (code == kPbPause || code == kPbPauseZovivevo)
        ClearAnswer();
    const bool sent = async_request_command(ControlRequest(code, {0, m_mask, sequence}));
    if (!sent && code == kPbPause)
        m_stopPending = false;
    return sent;
}

bool CRztSearchCmdManager::V9PlaybackSpeedCtrlCmd(uint32_t code, int value)
{
    if (!Ready() || (code != kV9Forward && code != kV9Backward))
        return false;
    return async_request_command(ControlRequest(code, {0, m_mask, uint32_t(value)}));
}

void CRztSearchCmdManager::SetSpeed(float speed)
{
    const int whole = int(std::trunc(speed));
    if (m_v9) {
        m_speed = float(whole);
        return;
    }
    static const float kByIndex[5] = {0.0f, 0.0f, 1.0f, 2.0f, 3.0f};
    if (whole >= 0 && whole <= 4)
        m_speed = kByIndex[whole];
}

bool CRztSearchCmdManager::GetThumbnail(int channel, const QDateTime &time, unsigned long long tag, int count)
{
    // A channel past 31 has no bit of its own: refused rather than taken for another one.
    if (!m_v9 || channel < 0 || channel > 31 || !(m_permitted & (1u << channel)))
        return false;
    QByteArray request = ControlRequest(kThumbnailRequest, {0xFFFFFFFFu});
    WriteFieldTime(bytes(request) + 20, DateTimeParam(time));
    WriteU32(request, 44, uint32_t(tag));
    WriteU32(request, 48, uint32_t(count));
    WriteU32(request, 52, uint32_t(channel));
    return async_request_command(request);
}

bool CRztSearchCmdManager::CheckVersion()
{
    if (!m_loggedIn)
        return false;
    return async_request_command(ControlRequest(kInformation, {2}));
}

bool CRztSearchCmdManager::reqVeldPBMode()
{
    if (!m_loggedIn)
        return Refuse();
    const bool sent = async_request_command(ControlRequest(kVeldMode));
    m_sync = true;
    if (ISearchContext *const context = m_context)
        context->SetSyncPlayback(true);
    return sent;
}

bool CRztSearchCmdManager::reqDxauStatus()
{
    if (!m_loggedIn)
        return Refuse();
    return async_request_command(ControlRequest(kDxauStatus));
}

bool CRztSearchCmdManager::setDxauLoginData(const QString &id, const QString &password)
{
    {
        std::lock_guard<std::mutex> lock(m_dxauLock);
        m_dxauId = id.toUtf8();
        m_dxauPassword = password.toUtf8();
    }
    return reqDxauLogin(id, password);
}

bool CRztSearchCmdManager::reqDxauLogin(const QString &id, const QString &password)
{
    if (!m_loggedIn)
        return Refuse();
    return async_request_command(DxauLoginRequest(id.toUtf8(), password.toUtf8(), m_purpose, LoginScrambled()));
}
