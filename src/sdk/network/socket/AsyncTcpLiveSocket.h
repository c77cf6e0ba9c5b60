#pragma once

// The live connection (kind 1, direct): the frame request (0x1000) that starts, stops, pauses,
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
// gone does nothing.
#include "AsyncTcpSocket.h"

#include <map>

class clsDorozeAsyncTcpLiveSocket : public clsDorozeAsyncTcpSocket
{
public:
    clsDorozeAsyncTcpLiveSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index);
    ~clsDorozeAsyncTcpLiveSocket() override;

    // Frees `payload` (array delete) on every path.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override;
    void set_session_id(std::string session_id) override;
    bool disconnect() override;
    void pre_process_recv_packet(const char *packet) override;

    bool send_req_live_frame(const NVKeyValueMap &request, void *payload, void *extra);
    void process_send_req_live_frame(const std::error_code &error, unsigned long bytes);
    bool send_req_live_frame_each_socket(const NVKeyValueMap &request, void *payload, void *extra);
    void prepare_channel_socket(char *payload);
    void connectChannelNotify(int device_id, unsigned long index, eSocketType kind, eSocketConnectType type);
    void disconnectChannelNotify(int device_id, unsigned long index, eSocketType kind, eSocketConnectType type);

    // The children in channel order (tests and the group's own scans).
    std::vector<std::pair<int32_t, std::shared_ptr<clsDorozeSocketIF>>> channel_children();

private:
    bool any_child_connected();

    clsRWLock channel_sockets_lock; // guards channel_sockets
    std::map<int32_t, std::shared_ptr<clsDorozeSocketIF>> channel_sockets;
    bool each_live_socket = false; // request mutex
};
