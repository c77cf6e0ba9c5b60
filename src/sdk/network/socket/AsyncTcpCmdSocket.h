#pragma once

// The command connection (kind 0): one connection per request. A request that finds it closed
// opens it, the packet is written, and the first packet back other than a keep-alive answer is
// delivered, after which the connection closes again. Written once over its connection base, so
// the direct class here and the relay class share it.
#include "AsyncTcpSocket.h"

#define DOROZE_CMD_ROUTE2(name, completion, code) \
    bool send_req_##name(const NVKeyValueMap &request, void *payload, void *extra) \
    { \
        return send_request(&clsDorozeBaseSocket::make_pkt_req_##name, \
                            &clsDorozeCmdSocketT::process_send_req_##completion, request, payload, extra); \
    } \
    void process_send_req_##completion(const std::error_code &error, unsigned long bytes) \
    { \
        complete_request(error, bytes, code); \
    }
#define DOROZE_CMD_ROUTE(name, code) DOROZE_CMD_ROUTE2(name, name, code)

template<class Base>
class clsDorozeCmdSocketT : public Base
{
public:
    using Base::Base;

    // Frees `payload` (array delete) on every path. A refusal is reported after the request
    // mutex is released, so a response callback may issue the next request at once.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override
    {
        bool result = false;
        uint32_t command = 0;
        {
            std::lock_guard<std::mutex> requestLock(this->m_requestMutex);
            const auto found = request.find("COMMAND");
            if (found != request.end()) {
                command = StdUtil::getStdUint(found->second);
                // No code (a text that reads as none, such as "0x2000") is refused before a
                // connection opens for it, as a request without one is.
                if (command != 0 && !this->get_session_id().empty()) {
                    bool connected = false;
                    {
                        std::lock_guard<std::mutex> connectLock(this->m_connectMutex);
                        if ((this->m_closing || !this->socket_is_open())
                            && this->defer_from_io_thread(request, payload, extra))
                            return true;
                        // An answer being delivered closes this connection next: do not write on it.
                        if (this->m_closing && this->socket_is_open())
                            this->disconnect();
                        if (!this->socket_is_open())
                            this->connect(this->get_address(), this->get_port(), NVKeyValueMap());
                        connected = this->is_connected();
                    }
                    if (connected)
                        result = route(command, request, payload, extra);
                }
            }
            delete_nv_pkt<char>(static_cast<char *>(payload));
        }
        if (!result) {
            NVKeyValueMap notice = this->create_res_kv_map(false, command | doroze::kAnswerFlag);
            this->send_callback(notice, nullptr);
        }
        return result;
    }

    void pre_process_recv_packet(const char *packet) override
    {
        if (!packet)
            return;
        Base::pre_process_recv_packet(packet);
    }

    DOROZE_CMD_ROUTE(device_info, 0x2)
    DOROZE_CMD_ROUTE(media_info, 0x3)
    DOROZE_CMD_ROUTE(satellite_state, 0x5)
    DOROZE_CMD_ROUTE(channel_config, 0x7)
    DOROZE_CMD_ROUTE(device_config, 0x8)
    DOROZE_CMD_ROUTE(division_control, 0x9)
    DOROZE_CMD_ROUTE(filelist, 0xa)
    DOROZE_CMD_ROUTE(file_control, 0xb)
    DOROZE_CMD_ROUTE(Dxau_Login, 0xc)
    DOROZE_CMD_ROUTE2(Arm_Status, Arm_status, 0xd)
    DOROZE_CMD_ROUTE(Arm_Ctrl, 0xe)
    DOROZE_CMD_ROUTE(timeline, 0x2000)
    DOROZE_CMD_ROUTE(disk_info, 0x4100)
    DOROZE_CMD_ROUTE(disk_control, 0x4101)
    DOROZE_CMD_ROUTE(update_firmware, 0x5800)
    DOROZE_CMD_ROUTE(overlap_info, 0x7000)
    DOROZE_CMD_ROUTE(push_control, 0x8000)
    DOROZE_CMD_ROUTE(cam_status, 0x9000)
    DOROZE_CMD_ROUTE(cam_config, 0x9001)
    DOROZE_CMD_ROUTE(config_import, 0x10000)
    DOROZE_CMD_ROUTE(config_export, 0x10001)
    DOROZE_CMD_ROUTE(cam_list, 0x20000)
    DOROZE_CMD_ROUTE(cam_register, 0x20001)
    DOROZE_CMD_ROUTE(shell_cmd, 0x30000)

private:
    using Builder = std::shared_ptr<clsBuffer> (clsDorozeBaseSocket::*)(const NVKeyValueMap &, void *, void *);
    using Completion = void (clsDorozeCmdSocketT::*)(const std::error_code &, unsigned long);

    bool route(uint32_t command, const NVKeyValueMap &request, void *payload, void *extra)
    {
        switch (static_cast<int32_t>(command)) {
#define ROUTE(code, name) \
    case code: \
        return send_req_##name(request, payload, extra);
            ROUTE(0x2, device_info)
            ROUTE(0x3, media_info)
            ROUTE(0x5, satellite_state)
            ROUTE(0x7, channel_config)
            ROUTE(0x8, device_config)
            ROUTE(0x9, division_control)
            ROUTE(0xa, filelist)
            ROUTE(0xb, file_control)
            ROUTE(0xc, Dxau_Login)
            ROUTE(0xd, Arm_Status)
            ROUTE(0xe, Arm_Ctrl)
            ROUTE(0x2000, timeline)
            ROUTE(0x4100, disk_info)
            ROUTE(0x4101, disk_control)
            ROUTE(0x5800, update_firmware)
            ROUTE(0x7000, overlap_info)
            ROUTE(0x8000, push_control)
            ROUTE(0x9000, cam_status)
            ROUTE(0x9001, cam_config)
            ROUTE(0x10000, config_import)
            ROUTE(0x10001, config_export)
            ROUTE(0x20000, cam_list)
            ROUTE(0x20001, cam_register)
            ROUTE(0x30000, shell_cmd)
#undef ROUTE
        default:
            return false;
        }
    }

    bool send_request(Builder builder, Completion completion, const NVKeyValueMap &request, void *payload, void *extra)
    {
        if (!this->socket_is_open() || !this->is_connected())
            return false;
        std::shared_ptr<clsBuffer> packet = (this->*builder)(request, payload, extra);
        if (!packet)
            return false;
        this->reset_send_timer();
        auto self = std::static_pointer_cast<clsDorozeCmdSocketT>(this->shared_from_this());
        this->queue_write(std::move(packet), [self, completion](const std::error_code &error, unsigned long bytes) {
            ((*self).*completion)(error, bytes);
        });
        return true;
    }

    void complete_request(const std::error_code &error, unsigned long bytes, uint32_t code)
    {
        this->process_send_packet(error, bytes);
        if (error)
            this->send_callback_ex_without_pkt(error, code);
    }
};

#undef DOROZE_CMD_ROUTE
#undef DOROZE_CMD_ROUTE2

class clsDorozeAsyncTcpCmdSocket final : public clsDorozeCmdSocketT<clsDorozeAsyncTcpSocket>
{
public:
    clsDorozeAsyncTcpCmdSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index)
        : clsDorozeCmdSocketT<clsDorozeAsyncTcpSocket>(device_id, kind, io, socket_index)
    {
        set_socket_connect_type(SOCKET_CONNECT_DIRECT);
    }
};
