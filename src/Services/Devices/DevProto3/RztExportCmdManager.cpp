/*
 * Drives the export connection as a chain in which an answer sends the next request: the accepted
 * login asks for the information, its text leads to the second-user status, and that answer either
 * makes the connection ready or asks for a second login. Requests made by callers are queued and
 * return at once; their answers come back through OnControl, which reports to the export object
 * and then sets the answer flag a waiting session polls. Frames take their own path through
 * OnMedia, which corrects times and drops unwanted channels. The export's end is judged in
 * OnFailed and reported later, in OnFailedReport.
 */
#include "RztExportCmdManager.h"

#include "DevProto3Log.h"
#include "RztSearchWire.h"

#include <QDate>
#include <QDateTime>

#include <cstring>
#include <utility>

using namespace rzt;

namespace {

constexpr uint32_t kDxauDemanded = 99;
constexpr uint32_t kStreamModeWord = 2;
// The last frame may fall short of the window's end by up to this and the export is whole.
constexpr int64_t kWholeSlackSeconds = 1;

// Reads the wall-clock fields as if they were UTC, so no zone or DST shift enters and the result
// compares directly with the wall-clock seconds of the video frames. An impossible date, such as
// month 0, gives 0.
int64_t WallSeconds(const _DATETIME_PARAM &time)
{
    const QDateTime wall(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second), Qt::UTC);
    return wall.isValid() ? wall.toSecsSinceEpoch() : 0;
}

} // namespace

CRztExportCmdManager::CRztExportCmdManager()
    : CRztConnection(QStringLiteral("export"))
{ }

CRztExportCmdManager::~CRztExportCmdManager()
{
    std::lock_guard<std::mutex> lock(m_dxauLock);
    m_dxauId.fill('\0');
    m_dxauPassword.fill('\0');
    m_password.fill('\0');
}

void CRztExportCmdManager::Notify(uint32_t type, uint64_t first)
{
    // The pointer is read once, so the test and the call use the same object even when m_context
    // changes in between.
    if (IExportContext *const context = m_context)
        context->NotifyExport(type, first);
}

bool CRztExportCmdManager::Tell(uint32_t type, uint64_t first)
{
    return Deliver([&] { Notify(type, first); });
}

bool CRztExportCmdManager::IsOpen() const
{
    const int state = GetState();
    return state == kLoggedIn || state == kConnecting;
}

bool CRztExportCmdManager::Refuse()
{
    SetAnswered();
    return false;
}

bool CRztExportCmdManager::Connect(QString address, int port, QString user, QString password, int loginKind,
                                   int webAuthType)
{
    m_address = address;
    m_port = port;
    m_user = user.toUtf8();
    m_password = password.toUtf8();
    m_loginKind = loginKind;
    m_webAuthType = webAuthType;
    // A connection that is open or on its way is kept: the target stored above then serves a later
    // login, and the flag lets a waiting session return at once. True here does not mean that the
    // connection is ready.
    const int state = GetState();
    if (state == kLoggedIn || state == kConnecting) {
        SetAnswered();
        return true;
    }
    m_loggedIn = false;
    if (port <= 0 || address.isEmpty()) {
        // Nothing to connect to: closed, so that a later Connect with a target goes ahead.
        qCWarning(lcDp3Net).noquote() << Name() << "has no recorder address or port";
        m_state = kClosed;
        Notify(XDI_MSG_DISCONNECTED);
        return false;
    }
    m_state = kConnecting;
    Open(address, port);
    return true;
}

void CRztExportCmdManager::Disconnect()
{
    Close();
    m_loggedIn = false;
    ResetLoginForm();
    m_exportStarted = false;
    qCInfo(lcDp3Net, "Export DisConnect OK.\n");
}

QByteArray CRztExportCmdManager::LoginRequest()
{
    return LoginByRule({m_user, m_password, m_purpose, m_oemCode}, m_loginKind, m_address);
}

bool CRztExportCmdManager::OnLoginAnswer(const uint8_t *header)
{
    const LoginAnswer answer = ParseLoginAnswer(header);
    if (!answer.accepted) {
        if (FallBackToPlain(answer, m_address, lcDp3Net())) {
            Connect(m_address, m_port, QString::fromUtf8(m_user), QString::fromUtf8(m_password), m_loginKind,
                    m_webAuthType);
            return false;
        }
        // Only a refused scrambled login, or one of login kind 3, is told as a failed login; the
        // error path below is taken for the other refusals too.
        if (SentLoginForm() == LoginForm::Scrambled || m_loginKind == 3)
            Notify(XDI_MSG_LOGIN_FAILED);
        OnError(std::make_error_code(std::errc::permission_denied));
        return false;
    }
    // Set before the information request, because response_information reads it to decide whether
    // to go on to the second-user status. The state does not become kLoggedIn here; that waits for
    // the second-user check.
    m_loggedIn = true;
    // The channels the recorder grants. Later requests are cut to them: a wanted mask of 0xFF on a
    // device mask of 0x0F asks for 0x0F.
    m_deviceMask = ReadU32(header + 56);
    async_request_command(ControlRequest(kExportInformation));
    return true;
}

void CRztExportCmdManager::OnFailed(const std::error_code &error)
{
    m_loggedIn = false;
    // Reads and clears the flag in one step, so one started export is judged at most once.
    const bool exporting = m_exportStarted.exchange(false);
    m_loss = Loss::None;
    if (error == asio::error::eof) {
        // The recorder closes the connection after the window's last frame; earlier, the
        // export broke off.
        if (!exporting)
            return;
        // With a window end of 1000, a last frame at 999 makes the export whole (999 + 1 >= 1000),
        // while one at 998 means it ended early. Without a video frame m_lastVideo is still 0 from
        // Start.
        const bool whole = m_lastVideo + kWholeSlackSeconds >= m_windowEnd;
        qCInfo(lcDp3Net).noquote() << Name() << "the recorder ended the export" << (whole ? "whole" : "early");
        m_loss = whole ? Loss::EndedWhole : Loss::EndedEarly;
        return;
    }
    qCInfo(lcDp3Net).noquote() << Name() << "error" << m_address << ":" << QString::fromStdString(error.message());
    ResetLoginForm();
    m_loss = Loss::Broken;
}

void CRztExportCmdManager::OnFailedReport(const std::error_code &)
{
    // Without the state lock: the export object's handlers may close any object.
    const Loss loss = std::exchange(m_loss, Loss::None);
    IExportContext *const context = m_context;
    if (!context || loss == Loss::None)
        return;
    if (loss == Loss::Broken)
        context->NotifyExport(XDI_MSG_DISCONNECTED, 0);
    else
        context->ExportEnded(loss == Loss::EndedWhole);
}

// --- frames --------------------------------------------------------------------------------

bool CRztExportCmdManager::TakesMedia(uint32_t type) const
{
    return type == kVideo || type == kAudio || type == kRecordedMedia || type == kAudio2;
}

void CRztExportCmdManager::OnMedia(RECEIVE_BUF &frame)
{
    const uint32_t length = frame.payloadLength();
    uint32_t channel = 0;
    if (frame.type() == kVideo) {
        // Must come before the delivery below, so that the export object receives the key frame
        // already unmasked. A video frame counts as a key frame when the word at 16 is 0.
        if (m_unmask && ReadU32(frame.header + 16) == 0)
            UnmaskKeyFrame(frame.payload, length);
        const int64_t wall = VideoWallClockSeconds(frame.header);
        // Wall clock minus the seconds at 60: 1003600 against 1000000 gives 3600, and audio
        // stamped 1000005 is then rewritten to 1003605. A negative offset works as well, since the
        // unsigned addition wraps. Until the first video frame the offset is 0 and audio keeps its
        // time.
        m_timeOffset = wall - int64_t(ReadU32(frame.header + 60));
        m_lastVideo = wall;
        channel = ReadU32(frame.header + 32);
    } else {
        // Audio carries UTC seconds; the recorder's wall clock runs at the offset the video showed.
        WriteU32(frame.header + 20, ReadU32(frame.header + 20) + uint32_t(m_timeOffset));
        channel = ReadU32(frame.header + 16);
    }
    // The range is tested first because shifting a 32-bit value by 32 or more is undefined. A mask
    // of 5 passes channels 0 and 2. The offset and the last video time are already updated here,
    // so frames of unwanted channels count for them too.
    if (channel >= 32 || !(m_streamMask & (1u << channel)))
        return;
    if (IExportContext *const context = m_context)
        Deliver([&] { context->ExportFrame(frame); });
}

// --- answers -------------------------------------------------------------------------------

size_t CRztExportCmdManager::OnControl(const uint8_t *packet, size_t available)
{
    // The word at 12 names the answer, and the return value is the length used. Handlers with a
    // body pass 0 or kTooLarge back before they read that body; an unknown code uses up its header
    // alone.
    switch (ReadU32(packet + 12)) {
    case kExportInformation:
        return response_information(packet, available);
    case kExportDxauStatus:
        return response_dxau_status(packet);
    case kExportDxauLogin:
        return response_dxau_login(packet);
    case kExportOverlapInfo:
        return response_overlap(packet, available);
    case kExportSizeQuery:
        return response_size(packet, available);
    default:
        return kHeaderSize;
    }
}

size_t CRztExportCmdManager::response_information(const uint8_t *packet, size_t available)
{
    const uint32_t textLength = ReadU32(packet + 20);
    const bool hasText = ReadU32(packet + 16) != 0 && textLength != 0;
    const size_t used = ControlLength(hasText ? kHeaderSize + textLength : kHeaderSize, available);
    if (used == 0 || used == kTooLarge)
        return used;
    if (!hasText)
        return used;
    const char *text = reinterpret_cast<const char *>(packet + kHeaderSize);
    // The text may come without a terminating zero: strnlen stops at the first zero or at
    // textLength.
    const QByteArray info(text, int(strnlen(text, textLength)));
    qCDebug(lcDp3Net).noquote() << Name() << "information:" << info;
    m_unmask = ParseSearchInformation(info, QDate::currentDate()).maskedKeyFrames;
    // CheckVersion sends the same information request, so its answer runs through here as well and
    // leads to another second-user status check.
    if (m_loggedIn)
        async_request_command(ControlRequest(kExportDxauStatus));
    else
        SetAnswered();
    return used;
}

size_t CRztExportCmdManager::response_dxau_status(const uint8_t *packet)
{
    // The answer flag stays unset, so a session waiting in Connect goes on waiting while the
    // second user logs in, until that answer comes or its time is up.
    if (ReadU32(packet + 20) == kDxauDemanded && ReadU32(packet + 24) == 1) {
        Tell(XDI_MSG_SECOND_LOGIN);
        return kHeaderSize;
    }
    // The state changes before the report, so a handler of the connected message already finds the
    // connection ready for requests. The waiting session is woken last.
    m_state = kLoggedIn;
    Tell(XDI_MSG_CONNECTED);
    SetAnswered();
    return kHeaderSize;
}

size_t CRztExportCmdManager::response_dxau_login(const uint8_t *packet)
{
    if (ReadU32(packet + 16) == kLoginAccepted) {
        m_state = kLoggedIn;
        Tell(XDI_MSG_CONNECTED);
        SetAnswered();
        return kHeaderSize;
    }
    // A refused second login asks again: the connection stays open but not ready, and the waiting
    // session is not woken.
    m_state = kConnecting;
    Tell(XDI_MSG_SECOND_LOGIN);
    return kHeaderSize;
}

size_t CRztExportCmdManager::response_overlap(const uint8_t *packet, size_t available)
{
    const size_t used = ControlLength(kOverlapAnswerSize, available);
    if (used == 0 || used == kTooLarge)
        return used;
    if (IExportContext *const context = m_context)
        Deliver([&] { context->SetOverlapTable(packet + kHeaderSize); });
    SetAnswered();
    return used;
}

size_t CRztExportCmdManager::response_size(const uint8_t *packet, size_t available)
{
    const size_t used = ControlLength(kSizeAnswerSize, available);
    if (used == 0 || used == kTooLarge)
        return used;
    m_exportBytes = ExportSizeBytes(ReadU32(packet + 76), int32_t(ReadU32(packet + 80)));
    // The message carries an address as a number, so it needs a plain variable to point to;
    // m_exportBytes is atomic.
    m_notifiedBytes = m_exportBytes;
    Tell(XDI_MSG_EXPORT_SIZE, reinterpret_cast<uint64_t>(&m_notifiedBytes));
    SetAnswered();
    return used;
}

// --- requests ------------------------------------------------------------------------------

bool CRztExportCmdManager::GetOverlapResult(const _DATETIME_PARAM *time)
{
    if (!Ready() || !time)
        return Refuse();
    return async_request_command(OverlapQuery(*time));
}

bool CRztExportCmdManager::GetExportSize(const _DATETIME_PARAM *start, const _DATETIME_PARAM *end, bool startIsDst,
                                         bool endIsDst, int channelMask, int overlapId)
{
    // While an export runs no new size is asked, and ExportSize keeps the last one.
    if (m_exportStarted)
        return true;
    if (!Ready() || !start || !end)
        return Refuse();
    return async_request_command(ExportWindowRequest(kExportSizeQuery, overlapId, uint32_t(channelMask) & m_deviceMask,
                                                     *start, *end, startIsDst, endIsDst));
}

bool CRztExportCmdManager::Start(const _DATETIME_PARAM *start, const _DATETIME_PARAM *end, bool startIsDst,
                                 bool endIsDst, int channelMask, int overlapId)
{
    // The size request is queued ahead of the export request. Its result is not used: the checks
    // below decide for themselves whether the export may start.
    GetExportSize(start, end, startIsDst, endIsDst, channelMask, overlapId);
    if (!Ready() || !start || !end)
        return false;
    // All three are set before the request is queued, because frames and the closing of the
    // connection arrive on another thread. A last video time left from an earlier export could
    // make a broken one look whole.
    m_windowEnd = WallSeconds(*end);
    m_lastVideo = 0;
    m_exportStarted = true;
    const bool queued = async_request_command(ExportWindowRequest(
        kExportStart, overlapId, uint32_t(channelMask) & m_deviceMask, *start, *end, startIsDst, endIsDst));
    if (!queued)
        m_exportStarted = false;
    return queued;
}

bool CRztExportCmdManager::Stop()
{
    // Stopping closes the whole connection, so another export needs a new Connect.
    Disconnect();
    return true;
}

bool CRztExportCmdManager::SetStreamMode(int channelMask)
{
    // Returns without setting the answer flag, unlike the requests that go through Refuse.
    if (!Ready())
        return false;
    return async_request_command(
        ControlRequest(kExportChannelChange, {uint32_t(channelMask) & m_deviceMask, kStreamModeWord}));
}

void CRztExportCmdManager::setDxauLoginData(const QString &id, const QString &password)
{
    {
        std::lock_guard<std::mutex> lock(m_dxauLock);
        m_dxauId = id.toUtf8();
        m_dxauPassword = password.toUtf8();
    }
    reqDxauLogin(id, password);
}

bool CRztExportCmdManager::reqDxauLogin(const QString &id, const QString &password)
{
    // Tests m_loggedIn and not Ready: the second login is due while the state is still
    // kConnecting, where Ready is false.
    if (!m_loggedIn)
        return Refuse();
    return async_request_command(DxauLoginRequest(id.toUtf8(), password.toUtf8(), m_purpose, LoginScrambled()));
}

bool CRztExportCmdManager::reqDxauStatus()
{
    if (!m_loggedIn)
        return Refuse();
    return async_request_command(ControlRequest(kExportDxauStatus));
}

bool CRztExportCmdManager::CheckVersion()
{
    if (!m_loggedIn)
        return false;
    return async_request_command(ControlRequest(kExportInformation));
}
