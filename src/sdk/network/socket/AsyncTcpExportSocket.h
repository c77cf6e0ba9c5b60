#pragma once

// The export connection (kind 4): backup size, control and data requests and the frame request of
// an export, whose recorded frames stream back on the same connection. It stays open after
// answers. A refused frame request reports 0x80001002. Written once over its connection base, so
// the direct class here and the relay class share it.
#include "AsyncTcpSocket.h"
#include "RoutedSocket.h"

template<class Base>
class clsDorozeExportSocketT : public clsDorozeRoutedSocket<Base>
{
public:
    using clsDorozeRoutedSocket<Base>::clsDorozeRoutedSocket;

    // Frees `payload` (array delete) on every path.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override
    {
        return this->routed_request(request, payload, extra, 2, [&](uint32_t command) {
            switch (static_cast<int32_t>(command)) {
            case 0x4000:
                return send_req_backup_size(request, payload, extra);
            case 0x4001:
                return send_req_backup_control(request, payload, extra);
            case 0x4002:
                return send_req_backup_data(request, payload, extra);
            case 0x1000:
                return send_req_export_frame(request, payload, extra);
            default:
                return false;
            }
        });
    }

    void pre_process_recv_packet(const char *packet) override
    {
        if (!packet)
            return;
        Base::pre_process_recv_packet(packet);
    }

    bool send_req_backup_size(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return this->send_built(&clsDorozeBaseSocket::make_pkt_req_backup_size, 0x4000, request, payload, extra);
    }
    bool send_req_backup_control(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return this->send_built(&clsDorozeBaseSocket::make_pkt_req_backup_control, 0x4001, request, payload, extra);
    }
    bool send_req_backup_data(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return this->send_built(&clsDorozeBaseSocket::make_pkt_req_backup_data, 0x4002, request, payload, extra);
    }
    bool send_req_export_frame(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return this->send_built(&clsDorozeBaseSocket::make_pkt_req_frame, 0x1000, request, payload, extra);
    }
};

class clsDorozeAsyncTcpExportSocket final : public clsDorozeExportSocketT<clsDorozeAsyncTcpSocket>
{
public:
    clsDorozeAsyncTcpExportSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index)
        : clsDorozeExportSocketT<clsDorozeAsyncTcpSocket>(device_id, kind, io, socket_index)
    {
        set_socket_connect_type(SOCKET_CONNECT_DIRECT);
    }
};
