#include "AsyncTcpLiveSocket.h"

#include <cstring>

namespace {
constexpr uint32_t kFrameCode = 0x1000;
constexpr size_t kFrameHeadLength = 56;
constexpr size_t kFrameEntryLength = 96;
constexpr size_t kActionOffset = 8;
constexpr size_t kCountOffset = 52;
constexpr uint32_t kActionStop = 1;

// Read-locked for the life of the guard.
class ReadGuard
{
public:
    explicit ReadGuard(clsRWLock &lock)
        : m_lock(lock)
    {
        m_lock.rdlock();
    }
    ~ReadGuard() { m_lock.unlock(); }
    ReadGuard(const ReadGuard &) = delete;
    ReadGuard &operator=(const ReadGuard &) = delete;

private:
    clsRWLock &m_lock;
};
} // namespace

clsDorozeAsyncTcpLiveSocket::clsDorozeAsyncTcpLiveSocket(int device_id, eSocketType kind, asio::io_service &io,
                                                         unsigned long socket_index)
    : clsDorozeAsyncTcpSocket(device_id, kind, io, socket_index)
{
    set_socket_connect_type(SOCKET_CONNECT_DIRECT);
}

clsDorozeAsyncTcpLiveSocket::~clsDorozeAsyncTcpLiveSocket()
{
    std::map<int32_t, std::shared_ptr<clsDorozeSocketIF>> children;
    channel_sockets_lock.wrlock();
    children.swap(channel_sockets);
    channel_sockets_lock.unlock();
    // The children go after the lock is released; their own destructors close them quietly.
}

std::vector<std::pair<int32_t, std::shared_ptr<clsDorozeSocketIF>>> clsDorozeAsyncTcpLiveSocket::channel_children()
{
    ReadGuard guard(channel_sockets_lock);
    return {channel_sockets.begin(), channel_sockets.end()};
}

bool clsDorozeAsyncTcpLiveSocket::any_child_connected()
{
    for (const auto &child : channel_children()) {
        if (child.second->is_connected())
            return true;
    }
    return false;
}

bool clsDorozeAsyncTcpLiveSocket::request_command(const NVKeyValueMap &request, void *payload, void *extra)
{
    bool result = false;
    uint32_t code = 0;
    bool report = false;
    {
        std::lock_guard<std::mutex> requestLock(m_requestMutex);
        const NVKeyValueMap map = request;
        const auto multiKey = map.find("ENABLE_MULTI_LIVESOCKET");
        const bool multi = multiKey != map.end() && multiKey->second == "TRUE";
        each_live_socket = multi && map.count("EACH_LIVE_SOCKET") > 0;
        const bool parent = multi && !each_live_socket;
        const auto found = map.find("COMMAND");
        if (found != map.end()) {
            code = StdUtil::getStdUint(found->second);
            if (!get_session_id().empty()) {
                bool connected = true;
                if (!parent) {
                    std::lock_guard<std::mutex> connectLock(m_connectMutex);
                    if (!socket_is_open())
                        connect(get_address(), get_port(), NVKeyValueMap());
                    connected = is_connected();
                }
                if (connected && code == kFrameCode)
                    result = parent ? send_req_live_frame_each_socket(map, payload, extra)
                                    : send_req_live_frame(map, payload, extra);
            }
        }
        delete_nv_pkt<char>(static_cast<char *>(payload));
        if (!result) {
            if (!multi)
                report = true;
            else if (parent)
                report = !any_child_connected() && !(channel_children().empty() && !get_session_id().empty());
        }
    }
    // Reported after the request mutex is released, so a callback may issue the next request.
    if (report) {
        NVKeyValueMap notice = create_res_kv_map(false, code | doroze::kAnswerFlag);
        send_callback(notice, nullptr);
    }
    return result;
}

bool clsDorozeAsyncTcpLiveSocket::send_req_live_frame(const NVKeyValueMap &request, void *payload, void *extra)
{
    if (!socket_is_open() || !is_connected())
        return false;
    std::shared_ptr<clsBuffer> packet = make_pkt_req_frame(request, payload, extra);
    if (!packet)
        return false;
    reset_send_timer();
    auto self = std::static_pointer_cast<clsDorozeAsyncTcpLiveSocket>(shared_from_this());
    queue_write(std::move(packet), [self](const std::error_code &error, unsigned long bytes) {
        self->process_send_req_live_frame(error, bytes);
    });
    return true;
}

void clsDorozeAsyncTcpLiveSocket::process_send_req_live_frame(const std::error_code &error, unsigned long bytes)
{
    process_send_packet(error, bytes);
    if (error)
        send_callback_ex_without_pkt(error, kFrameCode);
}

bool clsDorozeAsyncTcpLiveSocket::send_req_live_frame_each_socket(const NVKeyValueMap &request, void *payload, void *)
{
    if (!payload)
        return false;
    NVKeyValueMap map = request;
    auto *frame = static_cast<char *>(payload);
    prepare_channel_socket(frame);
    const uint32_t count = doroze::readU32(reinterpret_cast<const uint8_t *>(frame) + kCountOffset);

    // Channel -> its first entry in the request.
    std::map<int32_t, const char *> entries;
    for (uint32_t i = 0; i < count; ++i) {
        const char *entry = frame + kFrameHeadLength + kFrameEntryLength * i;
        entries.emplace(static_cast<int32_t>(doroze::readU32(reinterpret_cast<const uint8_t *>(entry))), entry);
    }
    const auto children = channel_children();
    map["EACH_LIVE_SOCKET"] = "1";

    for (const auto &child : children) {
        if (entries.count(child.first))
            continue;
        char *stop = reinterpret_cast<char *>(new_nv_pkt<apiRequestFrame_, apiMediaFrame_>(0));
        memcpy(stop, frame, kFrameHeadLength);
        doroze::writeU32(reinterpret_cast<uint8_t *>(stop) + kActionOffset, kActionStop);
        doroze::writeU32(reinterpret_cast<uint8_t *>(stop) + kCountOffset, 0);
        child.second->request_command(map, stop, nullptr);
    }
    for (const auto &entry : entries) {
        std::shared_ptr<clsDorozeSocketIF> target;
        for (const auto &child : children) {
            if (child.first == entry.first)
                target = child.second;
        }
        if (!target)
            continue;
        char *one = reinterpret_cast<char *>(new_nv_pkt<apiRequestFrame_, apiMediaFrame_>(1));
        memcpy(one, frame, kFrameHeadLength);
        doroze::writeU32(reinterpret_cast<uint8_t *>(one) + kCountOffset, 1);
        memcpy(one + kFrameHeadLength, entry.second, kFrameEntryLength);
        target->request_command(map, one, nullptr);
    }
    return true;
}

void clsDorozeAsyncTcpLiveSocket::prepare_channel_socket(char *payload)
{
    const uint32_t count = doroze::readU32(reinterpret_cast<const uint8_t *>(payload) + kCountOffset);
    std::lock_guard<std::mutex> callbacks(m_callbackMutex);
    channel_sockets_lock.wrlock();
    std::weak_ptr<clsDorozeAsyncTcpLiveSocket> parent
        = std::static_pointer_cast<clsDorozeAsyncTcpLiveSocket>(shared_from_this());
    for (uint32_t i = 0; i < count; ++i) {
        const auto *entry = reinterpret_cast<const uint8_t *>(payload + kFrameHeadLength + kFrameEntryLength * i);
        const int32_t channel = static_cast<int32_t>(doroze::readU32(entry));
        if (channel_sockets.count(channel))
            continue;
        auto child = std::make_shared<clsDorozeAsyncTcpLiveSocket>(get_device_id(), m_kind, m_io, get_socket_index());
        child->set_session_id(get_session_id());
        child->set_address(get_address());
        child->set_port(get_port());
        child->set_channel(static_cast<unsigned int>(channel));
        child->set_alive_session_norify(m_aliveNotify);
        child->set_session_id_notify(m_sessionIdNotify);
        child->set_connect_notify([parent](int device, unsigned long index, eSocketType kind, eSocketConnectType type,
                                           const NVKeyValueMap &) {
            if (auto owner = parent.lock())
                owner->connectChannelNotify(device, index, kind, type);
        });
        child->set_disconnect_notify([parent](int device, unsigned long index, eSocketType kind,
                                              eSocketConnectType type, const std::string &, const NVKeyValueMap &) {
            if (auto owner = parent.lock())
                owner->disconnectChannelNotify(device, index, kind, type);
        });
        child->set_callback_func(m_response);
        channel_sockets.emplace(channel, std::move(child));
    }
    channel_sockets_lock.unlock();
}

void clsDorozeAsyncTcpLiveSocket::connectChannelNotify(int device_id, unsigned long index, eSocketType kind,
                                                       eSocketConnectType type)
{
    std::lock_guard<std::mutex> callbacks(m_callbackMutex);
    if (!any_child_connected() || m_connected)
        return;
    if (m_connectNotify)
        m_connectNotify(device_id, index, kind, type, NVKeyValueMap());
    m_connected = true;
}

void clsDorozeAsyncTcpLiveSocket::disconnectChannelNotify(int device_id, unsigned long index, eSocketType kind,
                                                          eSocketConnectType type)
{
    std::lock_guard<std::mutex> callbacks(m_callbackMutex);
    if (any_child_connected() || !m_connected)
        return;
    if (m_disconnectNotify)
        m_disconnectNotify(device_id, index, kind, type, get_error_message(), NVKeyValueMap());
    m_connected = false;
}

bool clsDorozeAsyncTcpLiveSocket::disconnect()
{
    // Not under the request mutex: a read error or time-out calls this on the strand, and a
    // request may hold that mutex meanwhile. The children are taken out of the table first, so no
    // lock of the table is held while their notices come back into disconnectChannelNotify.
    m_disconnecting = true;
    for (const auto &child : channel_children())
        child.second->disconnect();
    const bool result = clsDorozeAsyncTcpSocket::disconnect();
    m_disconnecting = false;
    return result;
}

void clsDorozeAsyncTcpLiveSocket::set_session_id(std::string session_id)
{
    clsDorozeAsyncTcpSocket::set_session_id(session_id);
    for (const auto &child : channel_children())
        child.second->set_session_id(session_id);
}

void clsDorozeAsyncTcpLiveSocket::pre_process_recv_packet(const char *packet)
{
    if (!packet)
        return;
    clsDorozeAsyncTcpSocket::pre_process_recv_packet(packet);
}
