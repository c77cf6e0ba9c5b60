#pragma once

// The export connection (kind 4, direct): backup size, control and data requests and the frame
// request of an export, whose recorded frames stream back on the same connection. It stays open
// after answers. A refused frame request reports 0x80001002.
#include "AsyncTcpSocket.h"
#include "RoutedSocket.h"

class clsDorozeAsyncTcpExportSocket : public clsDorozeRoutedSocket<clsDorozeAsyncTcpSocket>
{
public:
    clsDorozeAsyncTcpExportSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index);
    ~clsDorozeAsyncTcpExportSocket() override;

    // Frees `payload` (array delete) on every path.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override;
    void pre_process_recv_packet(const char *packet) override;

    bool send_req_backup_size(const NVKeyValueMap &request, void *payload, void *extra);
    bool send_req_backup_control(const NVKeyValueMap &request, void *payload, void *extra);
    bool send_req_backup_data(const NVKeyValueMap &request, void *payload, void *extra);
    bool send_req_export_frame(const NVKeyValueMap &request, void *payload, void *extra);
};
