#include "AsyncTcpExportSocket.h"

clsDorozeAsyncTcpExportSocket::clsDorozeAsyncTcpExportSocket(int device_id, eSocketType kind, asio::io_service &io,
                                                             unsigned long socket_index)
    : clsDorozeRoutedSocket<clsDorozeAsyncTcpSocket>(device_id, kind, io, socket_index)
{
    set_socket_connect_type(SOCKET_CONNECT_DIRECT);
}

clsDorozeAsyncTcpExportSocket::~clsDorozeAsyncTcpExportSocket() = default;

bool clsDorozeAsyncTcpExportSocket::request_command(const NVKeyValueMap &request, void *payload, void *extra)
{
    return routed_request(request, payload, extra, 2, [&](uint32_t command) {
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

void clsDorozeAsyncTcpExportSocket::pre_process_recv_packet(const char *packet)
{
    if (!packet)
        return;
    clsDorozeAsyncTcpSocket::pre_process_recv_packet(packet);
}

bool clsDorozeAsyncTcpExportSocket::send_req_backup_size(const NVKeyValueMap &request, void *payload, void *extra)
{
    return send_built(&clsDorozeBaseSocket::make_pkt_req_backup_size, 0x4000, request, payload, extra);
}

bool clsDorozeAsyncTcpExportSocket::send_req_backup_control(const NVKeyValueMap &request, void *payload, void *extra)
{
    return send_built(&clsDorozeBaseSocket::make_pkt_req_backup_control, 0x4001, request, payload, extra);
}

bool clsDorozeAsyncTcpExportSocket::send_req_backup_data(const NVKeyValueMap &request, void *payload, void *extra)
{
    return send_built(&clsDorozeBaseSocket::make_pkt_req_backup_data, 0x4002, request, payload, extra);
}

bool clsDorozeAsyncTcpExportSocket::send_req_export_frame(const NVKeyValueMap &request, void *payload, void *extra)
{
    return send_built(&clsDorozeBaseSocket::make_pkt_req_frame, 0x1000, request, payload, extra);
}
