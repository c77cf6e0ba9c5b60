#pragma once

// The command connection (kind 0, direct): one connection per request. A request that finds it
// closed opens it, the packet is written, and the first packet back other than a keep-alive
// answer is delivered, after which the connection closes again.
#include "AsyncTcpSocket.h"

#define DOROZE_CMD_ROUTE2(name, completion) \
    bool send_req_##name(const NVKeyValueMap &request, void *payload, void *extra); \
    void process_send_req_##completion(const std::error_code &error, unsigned long bytes);
#define DOROZE_CMD_ROUTE(name) DOROZE_CMD_ROUTE2(name, name)

class clsDorozeAsyncTcpCmdSocket : public clsDorozeAsyncTcpSocket
{
public:
    clsDorozeAsyncTcpCmdSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index);
    ~clsDorozeAsyncTcpCmdSocket() override;

    // Frees `payload` (array delete) on every path. A refusal is reported after the request
    // mutex is released, so a response callback may issue the next request at once.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override;
    void pre_process_recv_packet(const char *packet) override;

    DOROZE_CMD_ROUTE(device_info)
    DOROZE_CMD_ROUTE(media_info)
    DOROZE_CMD_ROUTE(satellite_state)
    DOROZE_CMD_ROUTE(channel_config)
    DOROZE_CMD_ROUTE(device_config)
    DOROZE_CMD_ROUTE(division_control)
    DOROZE_CMD_ROUTE(filelist)
    DOROZE_CMD_ROUTE(file_control)
    DOROZE_CMD_ROUTE(Dxau_Login)
    DOROZE_CMD_ROUTE2(Arm_Status, Arm_status)
    DOROZE_CMD_ROUTE(Arm_Ctrl)
    DOROZE_CMD_ROUTE(timeline)
    DOROZE_CMD_ROUTE(disk_info)
    DOROZE_CMD_ROUTE(disk_control)
    DOROZE_CMD_ROUTE(update_firmware)
    DOROZE_CMD_ROUTE(overlap_info)
    DOROZE_CMD_ROUTE(push_control)
    DOROZE_CMD_ROUTE(cam_status)
    DOROZE_CMD_ROUTE(cam_config)
    DOROZE_CMD_ROUTE(config_import)
    DOROZE_CMD_ROUTE(config_export)
    DOROZE_CMD_ROUTE(cam_list)
    DOROZE_CMD_ROUTE(cam_register)
    DOROZE_CMD_ROUTE(shell_cmd)

private:
    using Builder = std::shared_ptr<clsBuffer> (clsDorozeBaseSocket::*)(const NVKeyValueMap &, void *, void *);
    using Completion = void (clsDorozeAsyncTcpCmdSocket::*)(const std::error_code &, unsigned long);
    bool send_request(Builder builder, Completion completion, const NVKeyValueMap &request, void *payload, void *extra);
    void complete_request(const std::error_code &error, unsigned long bytes, uint32_t code);
};

#undef DOROZE_CMD_ROUTE
#undef DOROZE_CMD_ROUTE2
