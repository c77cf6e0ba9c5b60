#pragma once

// The search connection (kinds 3 and 7): recorded frames (0x1000), playback control (0x3000) and
// thumbnails (0x2200). The request layer is written once over its connection base, so the direct
// class here and a relay class over the relay base share it. A refused frame request reports
// 0x80001001. The connection stays open after answers; the manager drops a kind-7 socket from its
// table at its first disconnect.
#include "AsyncTcpSocket.h"
#include "RoutedSocket.h"

template<class Base>
class clsDorozeSearchSocketT : public clsDorozeRoutedSocket<Base>
{
public:
    using clsDorozeRoutedSocket<Base>::clsDorozeRoutedSocket;

    // Frees `payload` (array delete) on every path.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override
    {
        return this->routed_request(request, payload, extra, 1, [&](uint32_t command) {
            switch (static_cast<int32_t>(command)) {
            case 0x1000:
                return send_req_pb_frame(request, payload, extra);
            case 0x2200:
                return send_req_thumbnail(request, payload, extra);
            case 0x3000:
                return send_req_playback_control(request, payload, extra);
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

    bool send_req_pb_frame(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return this->send_built(&clsDorozeBaseSocket::make_pkt_req_frame, 0x1000, request, payload, extra);
    }
    bool send_req_thumbnail(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return this->send_built(&clsDorozeBaseSocket::make_pkt_req_thumbnail, 0x2200, request, payload, extra);
    }
    bool send_req_playback_control(const NVKeyValueMap &request, void *payload, void *extra)
    {
        return this->send_built(&clsDorozeBaseSocket::make_pkt_req_playback_control, 0x3000, request, payload, extra);
    }
};

class clsDorozeAsyncTcpSearchSocket final : public clsDorozeSearchSocketT<clsDorozeAsyncTcpSocket>
{
public:
    // The kind stays as given (3 or 7), so the socket reports the one it was made for.
    clsDorozeAsyncTcpSearchSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index)
        : clsDorozeSearchSocketT<clsDorozeAsyncTcpSocket>(device_id, kind, io, socket_index)
    {
        set_socket_connect_type(SOCKET_CONNECT_DIRECT);
    }
};
