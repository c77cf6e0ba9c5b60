#pragma once

// The live connection (kind 1): the frame request (0x1000) that starts, stops, pauses,
// resumes or changes live streams, and the media frames that follow on the same connection.
//
// Single-socket mode (the usual one): the socket connects on demand and writes the request.
// Per-channel mode (ENABLE_MULTI_LIVESOCKET "TRUE"): the socket never connects itself; it keeps
// one child per channel, each a live socket with its own connection, and splits the request over
// them: a stop to each child whose channel the request drops, then one one-entry request to each
// named channel. The group is reported upward as connected when its first child connects and as
// disconnected when its last one is lost.
//
// Children hold only a weak reference to their parent: a notice arriving after the parent is
// gone does nothing. Each child takes the parent's relay settings (ZOVERO_ID, ZOVERO_ADDRESS,
// ZOVERO_PORT), so that a relay child makes its own look-up.
//
// Written once over its connection base, so the direct class here and the relay class share it;
// `Final` is the class the children are made of.
#include "AsyncTcpSocket.h"

#include <cstring>
#include <map>

namespace doroze_live {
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
} // namespace doroze_live

template<class Base, class Final>
class clsDorozeLiveSocketT : public Base
{
public:
    using Base::Base;

    ~clsDorozeLiveSocketT() override
    {
        std::map<int32_t, std::shared_ptr<clsDorozeSocketIF>> children;
        channel_sockets_lock.wrlock();
        children.swap(channel_sockets);
        channel_sockets_lock.unlock();
        // The children go after the lock is released; their own destructors close them quietly.
    }

    std::vector<std::pair<int32_t, std::shared_ptr<clsDorozeSocketIF>>> channel_children()
    {
        doroze_live::ReadGuard guard(channel_sockets_lock);
        return {channel_sockets.begin(), channel_sockets.end()};
    }

    bool any_child_connected()
    {
        for (const auto &child : channel_children()) {
            if (child.second->is_connected())
                return true;
        }
        return false;
    }

    // Frees `payload` (array delete) on every path.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override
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
                        if (!socket_is_open() && this->defer_from_io_thread(request, payload, extra))
                            return true;
                        if (!socket_is_open())
                            connect(get_address(), get_port(), NVKeyValueMap());
                        connected = is_connected();
                    }
                    if (connected && code == doroze_live::kFrameCode)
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

    bool send_req_live_frame(const NVKeyValueMap &request, void *payload, void *extra)
    {
        if (!socket_is_open() || !is_connected())
            return false;
        std::shared_ptr<clsBuffer> packet = make_pkt_req_frame(request, payload, extra);
        if (!packet)
            return false;
        reset_send_timer();
        auto self = std::static_pointer_cast<clsDorozeLiveSocketT>(this->shared_from_this());
        queue_write(std::move(packet), [self](const std::error_code &error, unsigned long bytes) {
            self->process_send_req_live_frame(error, bytes);
        });
        return true;
    }

    void process_send_req_live_frame(const std::error_code &error, unsigned long bytes)
    {
        process_send_packet(error, bytes);
        if (error)
            send_callback_ex_without_pkt(error, doroze_live::kFrameCode);
    }

    bool send_req_live_frame_each_socket(const NVKeyValueMap &request, void *payload, void *)
    {
        if (!payload)
            return false;
        NVKeyValueMap map = request;
        auto *frame = static_cast<char *>(payload);
        prepare_channel_socket(frame);
        const uint32_t count = doroze::readU32(reinterpret_cast<const uint8_t *>(frame) + doroze_live::kCountOffset);

        // Channel -> its first entry in the request.
        std::map<int32_t, const char *> entries;
        for (uint32_t i = 0; i < count; ++i) {
            const char *entry = frame + doroze_live::kFrameHeadLength + doroze_live::kFrameEntryLength * i;
            entries.emplace(static_cast<int32_t>(doroze::readU32(reinterpret_cast<const uint8_t *>(entry))), entry);
        }
        const auto children = channel_children();
        map["EACH_LIVE_SOCKET"] = "1";

        for (const auto &child : children) {
            if (entries.count(child.first))
                continue;
            char *stop = reinterpret_cast<char *>(new_nv_pkt<apiRequestFrame_, apiMediaFrame_>(0));
            memcpy(stop, frame, doroze_live::kFrameHeadLength);
            doroze::writeU32(reinterpret_cast<uint8_t *>(stop) + doroze_live::kActionOffset, doroze_live::kActionStop);
            doroze::writeU32(reinterpret_cast<uint8_t *>(stop) + doroze_live::kCountOffset, 0);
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
            memcpy(one, frame, doroze_live::kFrameHeadLength);
            doroze::writeU32(reinterpret_cast<uint8_t *>(one) + doroze_live::kCountOffset, 1);
            memcpy(one + doroze_live::kFrameHeadLength, entry.second, doroze_live::kFrameEntryLength);
            target->request_command(map, one, nullptr);
        }
        return true;
    }

    void prepare_channel_socket(char *payload)
    {
        const uint32_t count = doroze::readU32(reinterpret_cast<const uint8_t *>(payload) + doroze_live::kCountOffset);
        std::lock_guard<std::mutex> callbacks(m_callbackMutex);
        channel_sockets_lock.wrlock();
        std::weak_ptr<clsDorozeLiveSocketT> parent
            = std::static_pointer_cast<clsDorozeLiveSocketT>(this->shared_from_this());
        const NVKeyValueMap relay = relay_settings();
        for (uint32_t i = 0; i < count; ++i) {
            const auto *entry = reinterpret_cast<const uint8_t *>(payload + doroze_live::kFrameHeadLength
                                                                  + doroze_live::kFrameEntryLength * i);
            const int32_t channel = static_cast<int32_t>(doroze::readU32(entry));
            if (channel_sockets.count(channel))
                continue;
            auto child = std::make_shared<Final>(get_device_id(), m_kind, m_io, get_socket_index());
            child->set_extra_data(relay);
            child->set_session_id(get_session_id());
            child->set_address(get_address());
            child->set_port(get_port());
            child->set_channel(static_cast<unsigned int>(channel));
            child->set_alive_session_norify(m_aliveNotify);
            child->set_session_id_notify(m_sessionIdNotify);
            child->set_connect_notify([parent](int device, unsigned long index, eSocketType kind,
                                               eSocketConnectType type, const NVKeyValueMap &) {
                if (auto owner = parent.lock())
                    owner->connectChannelNotify(device, index, kind, type);
            });
            child->set_disconnect_notify([parent](int device, unsigned long index, eSocketType kind,
                                                  eSocketConnectType type, const std::string &, const NVKeyValueMap &) {
                if (auto owner = parent.lock())
                    owner->disconnectChannelNotify(device, index, kind, type);
            });
            child->set_callback_func(m_response ? *m_response : clsDorozeSocketIF::ResponseCallback());
            channel_sockets.emplace(channel, std::move(child));
        }
        channel_sockets_lock.unlock();
    }

    void connectChannelNotify(int device_id, unsigned long index, eSocketType kind, eSocketConnectType type)
    {
        std::lock_guard<std::mutex> callbacks(m_callbackMutex);
        if (!any_child_connected() || m_connected)
            return;
        if (m_connectNotify)
            m_connectNotify(device_id, index, kind, type, NVKeyValueMap());
        m_connected = true;
    }

    void disconnectChannelNotify(int device_id, unsigned long index, eSocketType kind, eSocketConnectType type)
    {
        std::lock_guard<std::mutex> callbacks(m_callbackMutex);
        if (any_child_connected() || !m_connected)
            return;
        if (m_disconnectNotify)
            m_disconnectNotify(device_id, index, kind, type, get_error_message(), NVKeyValueMap());
        m_connected = false;
    }

    bool disconnect() override
    {
        // Not under the request mutex: a read error or time-out calls this on the strand, and a
        // request may hold that mutex meanwhile. The children are taken out of the table first, so no
        // lock of the table is held while their notices come back into disconnectChannelNotify.
        m_disconnecting = true;
        for (const auto &child : channel_children())
            child.second->disconnect();
        const bool result = Base::disconnect();
        m_disconnecting = false;
        return result;
    }

    void set_session_id(std::string session_id) override
    {
        Base::set_session_id(session_id);
        for (const auto &child : channel_children())
            child.second->set_session_id(session_id);
    }

    void pre_process_recv_packet(const char *packet) override
    {
        if (!packet)
            return;
        Base::pre_process_recv_packet(packet);
    }

    // What a new child takes of this connection's extra data: the relay settings (none on a
    // direct connection).
    NVKeyValueMap relay_settings()
    {
        NVKeyValueMap settings;
        std::lock_guard<std::mutex> lock(m_identityMutex);
        for (const char *key : {"ZOVERO_ID", "ZOVERO_ADDRESS", "ZOVERO_PORT"}) {
            const auto found = m_extra.find(key);
            if (found != m_extra.end())
                settings.insert(*found);
        }
        return settings;
    }

protected:
    using Base::connect;
    using Base::create_res_kv_map;
    using Base::get_address;
    using Base::get_device_id;
    using Base::get_error_message;
    using Base::get_port;
    using Base::get_session_id;
    using Base::get_socket_index;
    using Base::is_connected;
    using Base::m_aliveNotify;
    using Base::m_callbackMutex;
    using Base::m_connected;
    using Base::m_connectMutex;
    using Base::m_connectNotify;
    using Base::m_disconnecting;
    using Base::m_disconnectNotify;
    using Base::m_extra;
    using Base::m_identityMutex;
    using Base::m_io;
    using Base::m_kind;
    using Base::m_requestMutex;
    using Base::m_response;
    using Base::m_sessionIdNotify;
    using Base::make_pkt_req_frame;
    using Base::process_send_packet;
    using Base::queue_write;
    using Base::reset_send_timer;
    using Base::send_callback;
    using Base::send_callback_ex_without_pkt;
    using Base::socket_is_open;

    clsRWLock channel_sockets_lock; // guards channel_sockets
    std::map<int32_t, std::shared_ptr<clsDorozeSocketIF>> channel_sockets;
    bool each_live_socket = false; // request mutex
};

class clsDorozeAsyncTcpLiveSocket final
    : public clsDorozeLiveSocketT<clsDorozeAsyncTcpSocket, clsDorozeAsyncTcpLiveSocket>
{
public:
    clsDorozeAsyncTcpLiveSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index)
        : clsDorozeLiveSocketT<clsDorozeAsyncTcpSocket, clsDorozeAsyncTcpLiveSocket>(device_id, kind, io, socket_index)
    {
        set_socket_connect_type(SOCKET_CONNECT_DIRECT);
    }
};
