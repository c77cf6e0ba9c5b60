#include "BaseSocket.h"
#include "Login.h"
#include "Requests.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

namespace {

// One strand for all the sockets of an I/O service. The manager's services are each run by one
// thread, where a strand of a socket's own orders nothing more than a shared one; and asio keeps
// every strand implementation it makes for a service (up to 193 of them, a hundred bytes each),
// so a strand per socket grew the process through its first thousand reconnections.
class SharedStrandService : public asio::io_context::service
{
public:
    static asio::io_context::id id;

    explicit SharedStrandService(asio::io_context &io)
        : asio::io_context::service(io)
        , m_strand(io)
    { }

    const asio::io_context::strand &strand() const { return m_strand; }

private:
    void shutdown() override { }

    asio::io_context::strand m_strand;
};

asio::io_context::id SharedStrandService::id;

} // namespace

using namespace doroze;

clsDorozeBaseSocket::clsDorozeBaseSocket(int device_id, eSocketType kind, asio::io_service &io,
                                         unsigned long socket_index)
    : m_io(io)
    , m_kind(kind)
    , m_kindText(StdUtil::getStdString(static_cast<unsigned int>(kind)))
    , m_sendTimer(io)
    , m_recvTimer(io)
    , m_strand(asio::use_service<SharedStrandService>(io).strand())
    , m_index(socket_index)
    , m_indexText(StdUtil::getStdString(static_cast<unsigned int>(socket_index)))
    , m_deviceId(device_id)
    , m_deviceIdText(StdUtil::getStdString(static_cast<unsigned int>(device_id)))
    , m_connectTypeText(StdUtil::getStdString(SOCKET_CONNECT_DIRECT))
{ }

clsDorozeBaseSocket::~clsDorozeBaseSocket()
{
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    std::error_code ignored;
    m_sendTimer.cancel(ignored);
    cancel_recv_timer_locked();
}

void clsDorozeBaseSocket::destroy()
{
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        m_disconnectNotify = nullptr;
        m_connectNotify = nullptr;
        m_response.reset();
        m_aliveNotify = nullptr;
        m_sessionIdNotify = nullptr;
    }
    disconnect();
}

void clsDorozeBaseSocket::set_address(std::string address)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_address = std::move(address);
}

std::string clsDorozeBaseSocket::get_address() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_address;
}

void clsDorozeBaseSocket::set_port(unsigned short port)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_port = port;
    m_portText = StdUtil::getStdString(port);
}

unsigned short clsDorozeBaseSocket::get_port() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_port;
}

eSocketConnectType clsDorozeBaseSocket::get_socket_connect_type()
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_connectType;
}

void clsDorozeBaseSocket::set_socket_connect_type(eSocketConnectType type)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_connectType = type;
    m_connectTypeText = StdUtil::getStdString(static_cast<unsigned int>(type));
}

eSocketType clsDorozeBaseSocket::get_socket_type()
{
    return m_kind;
}

unsigned long clsDorozeBaseSocket::get_socket_index() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_index;
}

void clsDorozeBaseSocket::set_socket_index(unsigned long index)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_index = index;
    m_indexText = StdUtil::getStdString(static_cast<unsigned int>(index));
}

std::string clsDorozeBaseSocket::get_session_id() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_sessionId;
}

void clsDorozeBaseSocket::set_session_id(std::string session_id)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_sessionId = std::move(session_id);
}

int clsDorozeBaseSocket::get_device_id() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_deviceId;
}

void clsDorozeBaseSocket::set_device_id(int device_id)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_deviceId = device_id;
    m_deviceIdText = StdUtil::getStdString(static_cast<unsigned int>(device_id));
}

unsigned int clsDorozeBaseSocket::get_channel() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_channel;
}

void clsDorozeBaseSocket::set_channel(unsigned int channel)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_channel = channel;
}

void clsDorozeBaseSocket::set_callback_func(ResponseCallback callback)
{
    std::shared_ptr<const ResponseCallback> shared
        = callback ? std::make_shared<ResponseCallback>(std::move(callback)) : nullptr;
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_response.swap(shared);
    // The callback replaced goes after the mutex is released.
}

void clsDorozeBaseSocket::set_connect_notify(ConnectNotify notify)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_connectNotify = std::move(notify);
}

void clsDorozeBaseSocket::set_disconnect_notify(DisconnectNotify notify)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_disconnectNotify = std::move(notify);
}

void clsDorozeBaseSocket::set_session_id_notify(SessionIdNotify notify)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_sessionIdNotify = std::move(notify);
}

void clsDorozeBaseSocket::set_alive_session_norify(AliveSessionNotify notify)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_aliveNotify = std::move(notify);
}

bool clsDorozeBaseSocket::is_connected()
{
    return m_connected.load();
}

void clsDorozeBaseSocket::set_extra_data(NVKeyValueMap extra)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_extra = std::move(extra);
}

void clsDorozeBaseSocket::process_send_timeout(const std::error_code &) { }

void clsDorozeBaseSocket::process_recv_timeout(const std::error_code &) { }

std::vector<uint8_t> clsDorozeBaseSocket::get_connect_hdr() const
{
    std::vector<uint8_t> header(kConnectHeaderLength);
    makeConnectHeader(get_session_id(), header.data());
    return header;
}

apiPacketHeader_ clsDorozeBaseSocket::get_pkt_hdr() const
{
    apiPacketHeader_ header {};
    header.version = 4;
    return header;
}

bool clsDorozeBaseSocket::is_sended_connect_hdr()
{
    std::lock_guard<std::mutex> lock(m_connectHeaderMutex);
    return m_connectHeaderSent.load();
}

bool clsDorozeBaseSocket::claim_connect_hdr()
{
    std::lock_guard<std::mutex> lock(m_connectHeaderMutex);
    return !m_connectHeaderSent.exchange(true);
}

void clsDorozeBaseSocket::release_connect_hdr()
{
    std::lock_guard<std::mutex> lock(m_connectHeaderMutex);
    m_connectHeaderSent.store(false);
}

void clsDorozeBaseSocket::reset_send_timer()
{
    auto self = std::static_pointer_cast<clsDorozeBaseSocket>(shared_from_this());
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    m_sendTimer.expires_after(std::chrono::seconds(30));
    m_sendTimer.async_wait(m_strand.wrap([self](const std::error_code &error) { self->process_send_timeout(error); }));
}

void clsDorozeBaseSocket::reset_recv_timer()
{
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    m_recvDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    if (!m_recvTimerWaiting)
        arm_recv_timer_locked();
}

void clsDorozeBaseSocket::arm_recv_timer_locked()
{
    auto self = std::static_pointer_cast<clsDorozeBaseSocket>(shared_from_this());
    const uint64_t wait = ++m_recvTimerWait;
    m_recvTimerWaiting = true;
    m_recvTimer.expires_at(m_recvDeadline);
    m_recvTimer.async_wait(
        m_strand.wrap([self, wait](const std::error_code &error) { self->recv_timer_fired(error, wait); }));
}

void clsDorozeBaseSocket::recv_timer_fired(const std::error_code &error, uint64_t wait)
{
    {
        std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
        if (wait != m_recvTimerWait)
            return;
        if (!error && std::chrono::steady_clock::now() < m_recvDeadline) {
            arm_recv_timer_locked();
            return;
        }
        m_recvTimerWaiting = false;
    }
    process_recv_timeout(error);
}

void clsDorozeBaseSocket::cancel_recv_timer_locked()
{
    std::error_code ignored;
    m_recvTimer.cancel(ignored);
    m_recvTimerWaiting = false;
    ++m_recvTimerWait;
}

void clsDorozeBaseSocket::cancle_send_timer()
{
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    std::error_code ignored;
    m_sendTimer.cancel(ignored);
}

std::vector<std::string> clsDorozeBaseSocket::cvtDomainToIP(const std::string &)
{
    return {};
}

std::string clsDorozeBaseSocket::cvtConnectableAddress(const std::string &host, unsigned short port)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG | AI_V4MAPPED;
    // A numeric address needs no look-up, and must not wait on a name server.
    in6_addr probe6;
    in_addr probe4;
    if (inet_pton(AF_INET, host.c_str(), &probe4) == 1 || inet_pton(AF_INET6, host.c_str(), &probe6) == 1)
        hints.ai_flags = AI_NUMERICHOST;
    addrinfo *list = nullptr;
    std::string result;
    if (getaddrinfo(host.c_str(), StdUtil::getStdString(port).c_str(), &hints, &list) == 0) {
        for (addrinfo *entry = list; entry && result.empty(); entry = entry->ai_next) {
            char text[INET6_ADDRSTRLEN] = {};
            if (entry->ai_family == AF_INET6) {
                auto *address = reinterpret_cast<sockaddr_in6 *>(entry->ai_addr);
                if (inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text))
                    result = text;
            } else if (entry->ai_family == AF_INET) {
                auto *address = reinterpret_cast<sockaddr_in *>(entry->ai_addr);
                if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
                    result = text;
            }
        }
        freeaddrinfo(list);
    }
    return result.empty() ? host : result;
}

NVKeyValueMap clsDorozeBaseSocket::create_res_kv_map(bool success, unsigned int command)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    NVKeyValueMap map;
    map["DEVICE_ID"] = m_deviceIdText;
    map["SESSION_ID"] = m_sessionId;
    map["SOCKET_INDEX"] = m_indexText;
    map["SOCKET_TYPE"] = m_kindText;
    map["SOCKET_CONNECT_TYPE"] = m_connectTypeText;
    map["COMMAND"] = StdUtil::getStdString(command);
    map["RESULT"] = success ? "SUCCESSED" : "FAILED";
    map["ADDRESS"] = m_address;
    map["PORT"] = m_portText;
    return map;
}

void clsDorozeBaseSocket::send_callback(NVKeyValueMap &response, void *data)
{
    call_response(get_device_id(), response, data);
}

void clsDorozeBaseSocket::call_response(int device, NVKeyValueMap &response, void *data)
{
    std::shared_ptr<const ResponseCallback> callback;
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        callback = m_response;
    }
    if (callback && *callback)
        (*callback)(device, response, data);
}

namespace {
// The text of an error code. Every frame that arrives is reported with its reader's code, which
// is "no error" all but once: that text is looked up once (the system's look-up goes through the
// message catalogue each time). A read that completed after a would-block carries the no-error
// code in asio's own system category, which reads the same but is another category.
std::string errorText(const std::error_code &error)
{
    if (error.value() == 0) {
        if (error.category() == std::system_category()) {
            static const std::string none = std::error_code().message();
            return none;
        }
        if (error.category() == asio::system_category()) {
            static const std::string none = std::error_code(0, asio::system_category()).message();
            return none;
        }
    }
    return error.message();
}
} // namespace

namespace {
// The keys of a received frame's answer map, in the map's own order.
enum FrameKey {
    kAddressKey,
    kCommandKey,
    kDeviceIdKey,
    kErrorCodeKey,
    kErrorStrKey,
    kPortKey,
    kResultKey,
    kSessionIdKey,
    kConnectTypeKey,
    kIndexKey,
    kKindKey,
    kFrameKeys
};
const std::string kFrameKeyNames[kFrameKeys]
    = {"ADDRESS", "COMMAND",    "DEVICE_ID",           "ERROR_CODE",   "ERROR_STR",  "PORT",
       "RESULT",  "SESSION_ID", "SOCKET_CONNECT_TYPE", "SOCKET_INDEX", "SOCKET_TYPE"};

// Gives the kept map back at the end of its delivery, also when a callback throws.
class FrameResponseLoan
{
public:
    explicit FrameResponseLoan(std::atomic<bool> &lent)
        : m_lent(lent)
        , m_had(!lent.exchange(true, std::memory_order_acquire))
    { }
    ~FrameResponseLoan()
    {
        if (m_had)
            m_lent.store(false, std::memory_order_release);
    }
    FrameResponseLoan(const FrameResponseLoan &) = delete;
    FrameResponseLoan &operator=(const FrameResponseLoan &) = delete;
    bool had() const { return m_had; }

private:
    std::atomic<bool> &m_lent;
    const bool m_had;
};
} // namespace

int clsDorozeBaseSocket::fill_frame_response(bool success, uint32_t command, int code, const std::string &text)
{
    if (m_frameCommandText.empty() || command != m_frameCommand) {
        m_frameCommand = command;
        m_frameCommandText = StdUtil::getStdString(command);
    }
    if (m_frameCodeText.empty() || code != m_frameCode) {
        m_frameCode = code;
        m_frameCodeText = StdUtil::getStdString(static_cast<unsigned int>(code));
    }
    static const std::string succeeded = "SUCCESSED";
    static const std::string failed = "FAILED";
    std::lock_guard<std::mutex> lock(m_identityMutex);
    const std::string *values[kFrameKeys] = {};
    values[kAddressKey] = &m_address;
    values[kCommandKey] = &m_frameCommandText;
    values[kDeviceIdKey] = &m_deviceIdText;
    values[kErrorCodeKey] = &m_frameCodeText;
    values[kErrorStrKey] = &text;
    values[kPortKey] = &m_portText;
    values[kResultKey] = success ? &succeeded : &failed;
    values[kSessionIdKey] = &m_sessionId;
    values[kConnectTypeKey] = &m_connectTypeText;
    values[kIndexKey] = &m_indexText;
    values[kKindKey] = &m_kindText;
    // One walk in key order: a key a callback added goes, one it removed comes back, and every
    // value is written again (a string of the same size or less takes no allocation). Each key is
    // compared once, with a name of known length: measured and compared twice, the names cost
    // more than the copies.
    auto it = m_frameResponse.begin();
    for (int key = 0; key < kFrameKeys; ++key) {
        int order = 1;
        while (it != m_frameResponse.end() && (order = it->first.compare(kFrameKeyNames[key])) < 0)
            it = m_frameResponse.erase(it);
        if (order != 0)
            it = m_frameResponse.emplace_hint(it, kFrameKeyNames[key], *values[key]);
        else
            it->second = *values[key];
        ++it;
    }
    m_frameResponse.erase(it, m_frameResponse.end());
    // set_error_message's work, under the lock already held.
    m_lastErrorCode = code;
    m_lastErrorMessage = text;
    return m_deviceId;
}

void clsDorozeBaseSocket::send_callback_ex(const std::error_code &error, const char *frame)
{
    const uint32_t command = readU32(reinterpret_cast<const uint8_t *>(frame));
    const std::string text = errorText(error);
    const FrameResponseLoan loan(m_frameResponseLent);
    if (!loan.had()) {
        NVKeyValueMap response = create_res_kv_map(!error, command);
        response.emplace("ERROR_CODE", StdUtil::getStdString(static_cast<unsigned int>(error.value())));
        response.emplace("ERROR_STR", text);
        set_error_message(error.value(), text);
        send_callback(response, const_cast<char *>(frame));
        return;
    }
    const int device = fill_frame_response(!error, command, error.value(), text);
    call_response(device, m_frameResponse, const_cast<char *>(frame));
}

void clsDorozeBaseSocket::send_callback_ex_without_pkt(const std::error_code &error, unsigned int command)
{
    NVKeyValueMap response = create_res_kv_map(!error, command);
    response.emplace("ERROR_CODE", StdUtil::getStdString(static_cast<unsigned int>(error.value())));
    response.emplace("ERROR_STR", error.message());
    set_error_message(error.value(), error.message());
    send_callback(response, nullptr);
}

void clsDorozeBaseSocket::set_error_message(int code, const std::string &message)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_lastErrorCode = code;
    m_lastErrorMessage = message;
}

std::string clsDorozeBaseSocket::get_error_message() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_lastErrorMessage;
}

// ---- builders ----

std::shared_ptr<clsBuffer> clsDorozeBaseSocket::make_pkt_req_by_code(uint32_t code, const void *payload)
{
    if (!payload)
        return {};
    const CommandRow *row = findCommand(code);
    if (!row)
        return {};
    const uint32_t length = payloadLength(*row, static_cast<const uint8_t *>(payload));
    const bool withHeader = claim_connect_hdr();
    const std::vector<uint8_t> connectHeader = withHeader ? get_connect_hdr() : std::vector<uint8_t>();
    return buildFrame(code, withHeader ? connectHeader.data() : nullptr, payload, length, length);
}

std::shared_ptr<clsBuffer> clsDorozeBaseSocket::framePayload(uint32_t code, const void *payload)
{
    return make_pkt_req_by_code(code, payload);
}

std::shared_ptr<clsBuffer> clsDorozeBaseSocket::make_pkt_req_keep_alive()
{
    const bool withHeader = claim_connect_hdr();
    const std::vector<uint8_t> connectHeader = withHeader ? get_connect_hdr() : std::vector<uint8_t>();
    return buildFrame(4, withHeader ? connectHeader.data() : nullptr, nullptr, 0, 0);
}

std::shared_ptr<clsBuffer> clsDorozeBaseSocket::make_pkt_req_dummy_login(const NVKeyValueMap &, void *payload, void *)
{
    if (!payload)
        return {};
    prepareProbe(static_cast<uint8_t *>(payload));
    const bool withHeader = claim_connect_hdr();
    const std::vector<uint8_t> connectHeader = withHeader ? get_connect_hdr() : std::vector<uint8_t>();
    return buildFrame(kLoginCode, withHeader ? connectHeader.data() : nullptr, payload, kLoginPayloadLength,
                      kLoginPayloadLength);
}

// The real logins always carry the connect header, sent or not: the device expects it in front.
std::shared_ptr<clsBuffer> clsDorozeBaseSocket::realLogin(void *payload, bool zovero)
{
    if (!payload)
        return {};
    if (zovero)
        prepareZoveroLogin(static_cast<uint8_t *>(payload));
    claim_connect_hdr();
    const std::vector<uint8_t> connectHeader = get_connect_hdr();
    return buildFrame(kLoginCode, connectHeader.data(), payload, kLoginPayloadLength, kLoginPayloadLength);
}

std::shared_ptr<clsBuffer> clsDorozeBaseSocket::make_pkt_req_login(const NVKeyValueMap &, void *payload, void *)
{
    return realLogin(payload, false);
}

std::shared_ptr<clsBuffer> clsDorozeBaseSocket::make_pkt_req_zovero_type_login(const NVKeyValueMap &, void *payload,
                                                                               void *)
{
    return realLogin(payload, true);
}

std::shared_ptr<clsBuffer> clsDorozeBaseSocket::make_pkt_req_MD5_login(const NVKeyValueMap &, void *payload,
                                                                       void *extra)
{
    if (!payload)
        return {};
    const uint8_t *nonce = static_cast<const uint8_t *>(extra);
    uint8_t block[kDigestBlockLength];
    prepareDigestLogin(static_cast<uint8_t *>(payload), nonce, block);
    uint8_t record[kDigestRecordLength] = {};
    writeU32(record, 1);
    writeU32(record + 4, kDigestBlockLength);
    const uint32_t extLength = nonce ? kDigestRecordLength + kDigestBlockLength : kDigestBlockLength;
    claim_connect_hdr();
    const std::vector<uint8_t> connectHeader = get_connect_hdr();
    return buildFrame(kLoginCode, connectHeader.data(), payload, kLoginPayloadLength + extLength, kLoginPayloadLength,
                      extLength, nonce ? record : block, nonce ? kDigestRecordLength : kDigestBlockLength,
                      nonce ? block : nullptr, nonce ? kDigestBlockLength : 0);
}

#define DOROZE_TABLE_BUILDER(name, code) \
    std::shared_ptr<clsBuffer> clsDorozeBaseSocket::make_pkt_req_##name(const NVKeyValueMap &, void *payload, void *) \
    { \
        return framePayload(code, payload); \
    }

DOROZE_TABLE_BUILDER(device_info, 0x2)
DOROZE_TABLE_BUILDER(media_info, 0x3)
DOROZE_TABLE_BUILDER(satellite_state, 0x5)
DOROZE_TABLE_BUILDER(channel_config, 0x7)
DOROZE_TABLE_BUILDER(device_config, 0x8)
DOROZE_TABLE_BUILDER(division_control, 0x9)
DOROZE_TABLE_BUILDER(filelist, 0xa)
DOROZE_TABLE_BUILDER(file_control, 0xb)
DOROZE_TABLE_BUILDER(Dxau_Login, 0xc)
DOROZE_TABLE_BUILDER(Arm_Status, 0xd)
DOROZE_TABLE_BUILDER(Arm_Ctrl, 0xe)
DOROZE_TABLE_BUILDER(frame, 0x1000)
DOROZE_TABLE_BUILDER(2way_audio, 0x1100)
DOROZE_TABLE_BUILDER(timeline, 0x2000)
DOROZE_TABLE_BUILDER(eventlist, 0x2100)
DOROZE_TABLE_BUILDER(eventcount, 0x2101)
DOROZE_TABLE_BUILDER(va_event_search, 0x2102)
DOROZE_TABLE_BUILDER(thumbnail, 0x2200)
DOROZE_TABLE_BUILDER(pos_text_search, 0x2300)
DOROZE_TABLE_BUILDER(system_log, 0x2400)
DOROZE_TABLE_BUILDER(playback_control, 0x3000)
DOROZE_TABLE_BUILDER(backup_size, 0x4000)
DOROZE_TABLE_BUILDER(backup_control, 0x4001)
DOROZE_TABLE_BUILDER(backup_data, 0x4002)
DOROZE_TABLE_BUILDER(disk_info, 0x4100)
DOROZE_TABLE_BUILDER(disk_control, 0x4101)
DOROZE_TABLE_BUILDER(live_event, 0x5000)
DOROZE_TABLE_BUILDER(alarm_inout_status, 0x5001)
DOROZE_TABLE_BUILDER(record_status, 0x5002)
DOROZE_TABLE_BUILDER(event_trigger, 0x5003)
DOROZE_TABLE_BUILDER(alarmout_control, 0x5200)
DOROZE_TABLE_BUILDER(alert_confirm, 0x5201)
DOROZE_TABLE_BUILDER(update_firmware, 0x5800)
DOROZE_TABLE_BUILDER(ptz_control, 0x6000)
DOROZE_TABLE_BUILDER(overlap_info, 0x7000)
DOROZE_TABLE_BUILDER(push_control, 0x8000)
DOROZE_TABLE_BUILDER(cam_status, 0x9000)
DOROZE_TABLE_BUILDER(cam_config, 0x9001)
DOROZE_TABLE_BUILDER(config_import, 0x10000)
DOROZE_TABLE_BUILDER(config_export, 0x10001)
DOROZE_TABLE_BUILDER(cam_list, 0x20000)
DOROZE_TABLE_BUILDER(cam_register, 0x20001)
DOROZE_TABLE_BUILDER(shell_cmd, 0x30000)

#undef DOROZE_TABLE_BUILDER
