#include "RztLiveCmdManager.h"

#include "DevProto3Log.h"

#include "Framework/PairStringRead.h"

#include <algorithm>
#include <chrono>
#include <cstring>

using namespace rzt;

namespace {

QByteArray text(const uint8_t *packet, size_t offset, size_t length)
{
    const char *start = reinterpret_cast<const char *>(packet + offset);
    return QByteArray(start, int(strnlen(start, length)));
}

} // namespace

CRztLiveCmdManager::CRztLiveCmdManager(QString name, std::shared_ptr<CRztNetworkThread> thread)
    : CRztConnection(std::move(name), std::move(thread))
{ }

CRztLiveCmdManager::~CRztLiveCmdManager()
{
    Disconnect(0);
}

void CRztLiveCmdManager::RegisterLiveCallback(LiveCallback callback, ILiveContext *context)
{
    m_callback = callback;
    m_context = context;
}

bool CRztLiveCmdManager::Connect(QString address, int port, int webPort, const char *user, const char *password,
                                 int loginKind, int webAuthType, int purpose)
{
    const int state = GetState();
    if (state == kConnecting)
        return true;
    if (state == kLoggedIn) {
        SendConnected(true);
        return true;
    }
    m_address = address;
    m_port = port;
    m_webPort = webPort;
    m_user = QByteArray(user ? user : "");
    m_password = QByteArray(password ? password : "");
    m_loginKind = loginKind;
    m_webAuthType = webAuthType;
    m_purpose = uint32_t(purpose);
    m_state = kConnecting;
    if (port == 0 || address.isEmpty()) {
        // Nothing to connect to: say so instead of leaving the caller waiting on silence.
        m_state = kClosed;
        qCWarning(lcDp3Live).noquote() << Name() << "has no recorder address or port";
        if (m_context)
            NotifyType(m_context, 2);
        return false;
    }
    m_report = true;
    Open(address, port);
    return true;
}

void CRztLiveCmdManager::Disconnect(int report)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        qCDebug(lcDp3Live, "Live DisConnect OK.\n");
        m_report = report != 0;
        ResetFlagsLocked();
        ResetLoginForm();
        Close();
    }
    if (report)
        NotifyType(m_context, 2);
}

void CRztLiveCmdManager::ResetFlagsLocked()
{
    m_state = kClosed;
    m_loggedIn = false;
    m_eventLog.countPending = m_eventLog.firstPage = false;
    m_systemLog.countPending = m_systemLog.firstPage = false;
    m_fisheye = false;
    std::lock_guard<std::mutex> config(m_configLock);
    m_lensModel.clear();
}

QByteArray CRztLiveCmdManager::LoginRequest()
{
    return LoginByRule({m_user, m_password, m_purpose, m_oemCode}, m_loginKind, m_address);
}

bool CRztLiveCmdManager::OnLoginAnswer(const uint8_t *header)
{
    const LoginAnswer answer = ParseLoginAnswer(header);
    m_loggedIn = answer.accepted;
    if (!answer.accepted) {
        if (FallBackToPlain(answer, m_address, lcDp3Live())) {
            Connect(m_address, m_port, m_webPort, m_user.constData(), m_password.constData(), m_loginKind,
                    m_webAuthType, int(m_purpose));
            return false;
        }
        if (SentLoginForm() != LoginForm::Plain || m_loginKind == 3)
            NotifyType(m_context, 10);
        OnError(std::make_error_code(std::errc::permission_denied));
        return false;
    }
    UpdateStatusTime();
    m_state = kLoggedIn;
    m_grant = answer.grant;
    async_request_command(ControlRequest(kVersion));
    const int mask = m_mask;
    if (mask != 0 && m_context && m_context->IsCurrentLiveManager(this) && GetState() == kLoggedIn)
        async_request_command(ControlRequest(kLiveMask, {uint32_t(mask)}));
    SendConnected(answer.grant.fromAnswer);
    return true;
}

void CRztLiveCmdManager::OnFailed(const std::error_code &)
{
    ResetLoginForm();
    ResetFlagsLocked();
}

void CRztLiveCmdManager::OnFailedReport(const std::error_code &error)
{
    if (m_report) {
        qCInfo(lcDp3Live).noquote() << Name() << "lost" << m_address << ":" << QString::fromStdString(error.message());
        if (m_context)
            m_context->resetEventFlag();
        NotifyType(m_context, 2);
    }
}

void CRztLiveCmdManager::SendConnected(bool valid)
{
    if (!m_context)
        return;
    _XDINOTIFYMSG message;
    message.type = 1;
    message.hasDetails = valid ? 1 : 0;
    std::memcpy(message.detailFlags, m_grant.flags, 4);
    message.detailByte = m_grant.flag;
    message.detailValue1 = m_grant.masks[0];
    message.detailValue2 = m_grant.masks[1];
    message.detailValue3 = m_grant.masks[2];
    m_context->NotifyLiveMessage(message);
}

bool CRztLiveCmdManager::StartLiveStream(int mask, bool)
{
    if (!IsLoggedIn())
        return false;
    return async_request_command(ControlRequest(kLiveMask, {uint32_t(mask)}));
}

bool CRztLiveCmdManager::GetCameraStatus(int)
{
    if (GetState() == kNeverConnected)
        return false;
    const bool extended = Capabilities().camStatusEx != 0;
    return async_request_command(ControlRequest(extended ? kCamStatusEx : kCamStatus, {0}));
}

QDateTime CRztLiveCmdManager::GetStatusUpdateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(m_statusTime);
}

void CRztLiveCmdManager::UpdateStatusTime()
{
    m_statusTime = QDateTime::currentMSecsSinceEpoch();
}

bool CRztLiveCmdManager::GetCameraConfig(int channel)
{
    m_fisheye = false;
    {
        std::lock_guard<std::mutex> lock(m_configLock);
        m_lensModel.clear();
    }
    if (!IsLoggedIn())
        return false;
    return async_request_command(ControlRequest(kCamConfig, {uint32_t(channel)}));
}

QString CRztLiveCmdManager::LensModel() const
{
    std::lock_guard<std::mutex> lock(m_configLock);
    return m_lensModel;
}

bool CRztLiveCmdManager::LogRequest(Log &log, uint32_t code, std::initializer_list<uint32_t> params)
{
    if (!IsLoggedIn() || !async_request_command(ControlRequest(code, params))) {
        // A waiting caller returns at once.
        log.countPending = false;
        SetAnswered();
        return false;
    }
    return true;
}

bool CRztLiveCmdManager::GetEventLogCount(int a, int b, const _DATETIME_PARAM &from, const _DATETIME_PARAM &to,
                                          int pageSize)
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    m_eventLog.countPending = true;
    m_pageSize = pageSize;
    m_eventLog.firstPage = pageSize != -1;
    const uint32_t count = pageSize == -1 ? 30u : uint32_t(pageSize);
    return LogRequest(m_eventLog, kEventLog, {uint32_t(b), 0, count, PackTime(from), PackTime(to), uint32_t(a)});
}

bool CRztLiveCmdManager::GetEventLog(int a, int b, int start, const _DATETIME_PARAM &from, const _DATETIME_PARAM &to,
                                     int count)
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    m_eventLog.countPending = false;
    m_pageSize = count;
    if (m_eventLog.firstPage) {
        m_eventLog.firstPage = false;
        return true;
    }
    return LogRequest(m_eventLog, kEventLog,
                      {uint32_t(b), uint32_t(start), uint32_t(count), PackTime(from), PackTime(to), uint32_t(a)});
}

bool CRztLiveCmdManager::GetSystemLogCount(int a, const _DATETIME_PARAM &from, const _DATETIME_PARAM &to, int pageSize)
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    m_systemLog.countPending = true;
    m_pageSize = pageSize;
    m_systemLog.firstPage = pageSize != -1;
    const uint32_t count = pageSize == -1 ? 30u : uint32_t(pageSize);
    return LogRequest(m_systemLog, kSystemLog, {uint32_t(a), 0, count, PackTime(from), PackTime(to)});
}

bool CRztLiveCmdManager::GetSystemLog(int a, int start, const _DATETIME_PARAM &from, const _DATETIME_PARAM &to,
                                      int count)
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    m_systemLog.countPending = false;
    m_pageSize = count;
    if (m_systemLog.firstPage) {
        m_systemLog.firstPage = false;
        return true;
    }
    return LogRequest(m_systemLog, kSystemLog,
                      {uint32_t(a), uint32_t(start), uint32_t(count), PackTime(from), PackTime(to)});
}

uint32_t CRztLiveCmdManager::EventLogTotal()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return m_eventLog.total;
}

uint32_t CRztLiveCmdManager::SystemLogTotal()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return m_systemLog.total;
}

QString CRztLiveCmdManager::EventLogText(int count, int start)
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return LogText(m_eventLog.entries.empty() ? nullptr : m_eventLog.entries.data(), m_eventLog.held, count, start);
}

QString CRztLiveCmdManager::SystemLogText(int count, int start)
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return LogText(m_systemLog.entries.empty() ? nullptr : m_systemLog.entries.data(), m_systemLog.held, count, start);
}

bool CRztLiveCmdManager::RequestVCAMeta(int mask)
{
    if (!IsLoggedIn())
        return false;
    return async_request_command(ControlRequest(kVcaMeta, {uint32_t(mask)}));
}

bool CRztLiveCmdManager::SendPtz(uint32_t command, int channel, uint32_t number, uint32_t speed)
{
    if (!IsLoggedIn())
        return false;
    return async_request_command(PtzPacket(command, uint32_t(channel), number, speed));
}

bool CRztLiveCmdManager::PTZPanTilt(const _XDIPTZPANTILT *record)
{
    uint32_t command = 0;
    uint32_t speed = 0;
    if (!record || !IsLoggedIn() || !PanTiltCommand(*record, Capabilities().autofocus, command, speed))
        return false;
    return SendPtz(command, record->channel, 0, speed);
}

bool CRztLiveCmdManager::PTZTour(const _XDIPTZTOUR *record)
{
    return record && SendPtz(TourCommand(record->tourType), record->channel, uint32_t(record->tour + 1), 0);
}

bool CRztLiveCmdManager::PTZPreset(const _XDIPTZPRESET *record)
{
    return record && SendPtz(50, record->channel, uint32_t(record->preset + 1), 0);
}

bool CRztLiveCmdManager::PTZSetPreset(const _XDIPTZPRESET *record)
{
    return record && SendPtz(48, record->channel, uint32_t(record->preset + 1), 0);
}

bool CRztLiveCmdManager::EnableAudioTwoWay(int on)
{
    if (bool(on) == m_twoWay || !IsLoggedIn())
        return false;
    m_twoWay = on != 0;
    return async_request_command(ControlRequest(on ? kTwoWayStart : kTwoWayStop));
}

bool CRztLiveCmdManager::SetMicData(const char *data, int length)
{
    if (!IsLoggedIn() || !data || length <= 0)
        return false;
    // A packet carries 160 bytes: a longer block goes as several, none of it dropped.
    const QDateTime now = QDateTime::currentDateTime();
    bool sent = true;
    for (int offset = 0; offset < length; offset += kMicAudioLength)
        sent = async_request_command(MicPacket(data + offset, std::min(kMicAudioLength, length - offset), now)) && sent;
    return sent;
}

bool CRztLiveCmdManager::CheckVersion()
{
    return IsLoggedIn() && async_request_command(ControlRequest(kVersion));
}

rzt::Capabilities CRztLiveCmdManager::Capabilities() const
{
    std::lock_guard<std::mutex> lock(m_capsLock);
    return m_caps;
}

QString CRztLiveCmdManager::FirmwareVersion() const
{
    std::lock_guard<std::mutex> lock(m_capsLock);
    return m_status.firmware;
}

void CRztLiveCmdManager::readFwVersion()
{
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    asio::ip::tcp::socket socket(io);
    const QString host = HostOf(m_address);
    QString firmware;
    std::error_code error;
    const auto results = resolver.resolve(host.toStdString(), std::to_string(m_webPort),
                                          asio::ip::tcp::resolver::address_configured, error);
    if (!error && !results.empty()) {
        asio::connect(socket, results, error);
        if (!error) {
            socket.set_option(asio::socket_base::linger(true, 0), error);
            const std::string request
                = QStringLiteral("GET /config.txt HTTP/1.1\r\nAccept: */*\r\nUser-Agent: V9-HTTP\r\n"
                                 "Host: %1\r\nConnection: Closed\r\n\r\n")
                      .arg(host)
                      .toStdString();
            asio::write(socket, asio::buffer(request), error);
            char reply[2048];
            size_t got = 0;
            bool done = false;
            socket.async_read_some(asio::buffer(reply, sizeof reply), [&](const std::error_code &e, size_t n) {
                got = e ? 0 : n;
                done = true;
            });
            io.run_for(std::chrono::seconds(3));
            if (done && got > 0) {
                const QByteArray answer(reply, int(got));
                const int body = answer.indexOf("\r\n\r\n");
                if (body >= 0) {
                    QString lines = QString::fromUtf8(answer.mid(body + 4));
                    firmware = CPairStringRead(lines, QLatin1Char('='), QLatin1Char('\n'))
                                   .GetParamValue("firmware")
                                   .trimmed();
                }
            }
        }
    }
    socket.close(error);
    qCDebug(lcDp3Live, "version info Socket Close");
    std::lock_guard<std::mutex> lock(m_capsLock);
    m_status.firmware = firmware;
}

bool CRztLiveCmdManager::TakesMedia(uint32_t type) const
{
    return type == kVideo || type == kAudio || type == kAudio2;
}

void CRztLiveCmdManager::OnMedia(RECEIVE_BUF &frame)
{
    // Disconnected or detached during this scan: the frames left in the buffer go nowhere.
    if (!Delivering())
        return;
    if (frame.type() == kVideo && ReadU32(frame.header + 16) == 0) {
        bool masked;
        {
            std::lock_guard<std::mutex> lock(m_capsLock);
            masked = m_caps.maskedKeyFrames;
        }
        if (masked)
            UnmaskKeyFrame(frame.payload, frame.payloadLength());
    }
    if (m_callback)
        Deliver([&] { m_callback(&frame, m_context); });
}

size_t CRztLiveCmdManager::OnControl(const uint8_t *packet, size_t available)
{
    switch (ReadU32(packet + 12)) {
    case kCamStatus:
        return response_dvr_cam_status(packet, available);
    case kCamStatusEx:
        return response_dvr_cam_statusEX(packet, available);
    case kVersion:
        return response_checkversion(packet, available);
    case kSystemLog:
        return response_dvr_log(m_systemLog, "System Log Count = ", packet, available);
    case kEventLog:
        return response_dvr_log(m_eventLog, "Event Log Count = ", packet, available);
    case kCamConfig:
        return response_dvr_cam_config(packet, available);
    case kVaMeta:
        return response_dvr_VAMeta(packet, available);
    default:
        return kHeaderSize;
    }
}

size_t CRztLiveCmdManager::response_dvr_cam_status(const uint8_t *packet, size_t available)
{
    uint32_t count = 0;
    bool ignored = false;
    const size_t length = CamStatusLength(packet, available, count, ignored);
    if (length == 0 || ignored)
        return length;
    if (length > kMaxControlAnswer)
        return kTooLarge;
    if (m_context) {
        std::lock_guard<std::mutex> lock(m_context->StatusLock());
        m_status.entries.assign(packet + 80, packet + 80 + kStatusEntrySize * count);
        m_status.cameraCount = int32_t(count);
    }
    UpdateStatusTime();
    return length;
}

size_t CRztLiveCmdManager::response_dvr_cam_statusEX(const uint8_t *packet, size_t available)
{
    const size_t length = kHeaderSize + kStatusExBlockSize;
    if (available < length)
        return 0;
    const uint32_t count = ReadU32(packet + 76);
    if (count > kMaxCameras)
        return kHeaderSize;
    if (m_context) {
        std::lock_guard<std::mutex> lock(m_context->StatusLock());
        m_status.extended.assign(packet + 76, packet + length);
        m_status.cameraCount = int32_t(count);
        m_status.format = ReadU32(packet + 80);
    }
    UpdateStatusTime();
    return length;
}

size_t CRztLiveCmdManager::response_checkversion(const uint8_t *packet, size_t available)
{
    const uint32_t parameter = ReadU32(packet + 16);
    const uint32_t length = ReadU32(packet + 20);
    if (parameter == 0 || length == 0) {
        std::lock_guard<std::mutex> lock(m_capsLock);
        ApplyVersionAnswer(m_caps, m_status.firmware, 0, QByteArray());
        return kHeaderSize;
    }
    const size_t used = ControlLength(kHeaderSize + length, available);
    if (used == 0 || used == kTooLarge)
        return used;
    std::lock_guard<std::mutex> lock(m_capsLock);
    ApplyVersionAnswer(m_caps, m_status.firmware, parameter, text(packet, kHeaderSize, length));
    return used;
}

size_t CRztLiveCmdManager::response_dvr_log(Log &log, const char *what, const uint8_t *packet, size_t available)
{
    const LogAnswer answer = LogAnswerLength(packet, available, m_pageSize, log.countPending);
    if (answer.needed > kMaxControlAnswer)
        return kTooLarge;
    if (answer.length == 0)
        return 0;
    if (answer.total == 0) {
        log.total = 0;
    } else {
        if (log.countPending) {
            log.total = answer.total;
            qCDebug(lcDp3Live) << what << answer.total;
        }
        log.entries.assign(packet + 80, packet + answer.length);
        log.held = answer.entries;
    }
    log.countPending = false;
    SetAnswered();
    return answer.length;
}

size_t CRztLiveCmdManager::response_dvr_cam_config(const uint8_t *packet, size_t available)
{
    const size_t used = ControlLength(kHeaderSize + ReadU32(packet + 20), available);
    if (used == 0 || used == kTooLarge)
        return used;
    const CameraConfig config = ParseCameraConfig(text(packet, kHeaderSize, used - kHeaderSize));
    if (!config.options.isEmpty())
        qCDebug(lcDp3Live).noquote() << "Options = " << config.options;
    {
        std::lock_guard<std::mutex> lock(m_configLock);
        m_lensModel = config.lensModel;
    }
    m_fisheye = config.fisheye;
    SetAnswered();
    return used;
}

size_t CRztLiveCmdManager::response_dvr_VAMeta(const uint8_t *packet, size_t available)
{
    const size_t used = ControlLength(kHeaderSize + ReadU32(packet + 24), available);
    if (used != 0 && used != kTooLarge)
        qCDebug(lcDp3Live).noquote() << Name() << "VA metadata of" << (used - kHeaderSize) << "bytes";
    return used;
}
