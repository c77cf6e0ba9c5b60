#include "AsyncTcpCmdSocket.h"

clsDorozeAsyncTcpCmdSocket::clsDorozeAsyncTcpCmdSocket(int device_id, eSocketType kind, asio::io_service &io,
                                                       unsigned long socket_index)
    : clsDorozeAsyncTcpSocket(device_id, kind, io, socket_index)
{
    set_socket_connect_type(SOCKET_CONNECT_DIRECT);
}

clsDorozeAsyncTcpCmdSocket::~clsDorozeAsyncTcpCmdSocket() = default;

bool clsDorozeAsyncTcpCmdSocket::request_command(const NVKeyValueMap &request, void *payload, void *extra)
{
    bool result = false;
    uint32_t command = 0;
    {
        std::lock_guard<std::mutex> requestLock(m_requestMutex);
        const auto found = request.find("COMMAND");
        if (found != request.end()) {
            command = StdUtil::getStdUint(found->second);
            if (!get_session_id().empty()) {
                bool connected = false;
                {
                    std::lock_guard<std::mutex> connectLock(m_connectMutex);
                    // An answer being delivered closes this connection next: do not write on it.
                    if (m_closing && socket_is_open())
                        disconnect();
                    if (!socket_is_open())
                        connect(get_address(), get_port(), NVKeyValueMap());
                    connected = is_connected();
                }
                if (connected) {
                    switch (static_cast<int32_t>(command)) {
#define ROUTE(code, name) \
    case code: \
        result = send_req_##name(request, payload, extra); \
        break;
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
                        break;
                    }
                }
            }
        }
        delete_nv_pkt<char>(static_cast<char *>(payload));
    }
    if (!result) {
        NVKeyValueMap notice = create_res_kv_map(false, command | doroze::kAnswerFlag);
        send_callback(notice, nullptr);
    }
    return result;
}

void clsDorozeAsyncTcpCmdSocket::pre_process_recv_packet(const char *packet)
{
    if (!packet)
        return;
    clsDorozeAsyncTcpSocket::pre_process_recv_packet(packet);
}

bool clsDorozeAsyncTcpCmdSocket::send_request(Builder builder, Completion completion, const NVKeyValueMap &request,
                                              void *payload, void *extra)
{
    if (!socket_is_open() || !is_connected())
        return false;
    std::shared_ptr<clsBuffer> packet = (this->*builder)(request, payload, extra);
    if (!packet)
        return false;
    reset_send_timer();
    auto self = std::static_pointer_cast<clsDorozeAsyncTcpCmdSocket>(shared_from_this());
    queue_write(std::move(packet), [self, completion](const std::error_code &error, unsigned long bytes) {
        ((*self).*completion)(error, bytes);
    });
    return true;
}

void clsDorozeAsyncTcpCmdSocket::complete_request(const std::error_code &error, unsigned long bytes, uint32_t code)
{
    process_send_packet(error, bytes);
    if (error)
        send_callback_ex_without_pkt(error, code);
}

#define DOROZE_CMD_ROUTE2(name, completion, code) \
    bool clsDorozeAsyncTcpCmdSocket::send_req_##name(const NVKeyValueMap &request, void *payload, void *extra) \
    { \
        return send_request(&clsDorozeBaseSocket::make_pkt_req_##name, \
                            &clsDorozeAsyncTcpCmdSocket::process_send_req_##completion, request, payload, extra); \
    } \
    void clsDorozeAsyncTcpCmdSocket::process_send_req_##completion(const std::error_code &error, unsigned long bytes) \
    { \
        complete_request(error, bytes, code); \
    }
#define DOROZE_CMD_ROUTE(name, code) DOROZE_CMD_ROUTE2(name, name, code)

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

#undef DOROZE_CMD_ROUTE
#undef DOROZE_CMD_ROUTE2
