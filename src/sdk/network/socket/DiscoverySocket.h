#pragma once

// Multicast discovery (connection type 1): one sweep sends a 44-byte request to
// 239.255.255.250:40000 from every IPv4 address of the host and listens on port 40001; every
// answer of at least 580 bytes that carries this socket's request id is reported at once with the
// datagram. A sweep ends when one of its 30 s listen timers runs out or a receive fails; the end
// shows as the socket's disconnect notice, as does the start of every sweep.
//
// Each socket draws its own request id per sweep, so two sockets sweeping at once each keep their
// own answers. Nothing is de-duplicated: an answer that reaches two listen sets is reported twice.
#include "BaseSocket.h"

#include <list>

class clsDorozeDiscoverySocket : public clsDorozeBaseSocket
{
public:
    static constexpr uint32_t kDiscoveryCode = 0x8000000u;
    static constexpr uint32_t kDiscoveryAnswer = 0x88000000u;
    static constexpr uint16_t kGroupPort = 40000;
    static constexpr uint16_t kListenPort = 40001;
    static constexpr uint32_t kRequestLength = 44;
    static constexpr uint32_t kAnswerLength = 580;

    struct _sock_info_t
    {
        explicit _sock_info_t(asio::io_service &io)
            : send_socket(io)
            , listen_socket(io)
            , listen_timer(io)
        { }
        asio::ip::udp::socket send_socket;
        asio::ip::udp::socket listen_socket;
        asio::ip::udp::endpoint listen_endpoint;
        asio::ip::udp::endpoint group_endpoint;
        std::vector<uint8_t> buffer;
        asio::steady_timer listen_timer;
        std::string group_address;
        std::string interface_address;
        uint16_t group_port = kGroupPort;
        uint16_t listen_port = kListenPort;
    };

    clsDorozeDiscoverySocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index);
    ~clsDorozeDiscoverySocket() override;

    bool connect(const std::string &address, unsigned short port, NVKeyValueMap extra) override;
    bool disconnect() override;
    // Frees `payload` (array delete) on every path.
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override;
    void process_send_timeout(const std::error_code &error) override;

    bool send_req_discovery(const std::string &group, uint16_t port, uint32_t oem_code, uint32_t device_type);
    static std::vector<std::string> get_interface_addrs();
    static uint32_t sockaddr_to_ip_addr(const sockaddr *address);

    // The request id of the current sweep.
    uint32_t request_id() const { return m_uuid; }

    // Whether `datagram` of `size` bytes answers the sweep with `id`; reads nothing past `size`.
    static bool is_answer(const uint8_t *datagram, size_t size, uint32_t id);

private:
    void prepare_socket(const std::shared_ptr<_sock_info_t> &set);
    void prepare_recv_req_discovery(const std::shared_ptr<_sock_info_t> &set);
    void reset_listen_timer(const std::shared_ptr<_sock_info_t> &set);
    void process_recv_req_discovery(const std::shared_ptr<_sock_info_t> &set, const std::error_code &error,
                                    size_t bytes);
    void process_send_req_discovery(const std::error_code &error, size_t bytes);
    void porcess_listen_timeout(const std::shared_ptr<_sock_info_t> &set, const std::error_code &error);
    bool is_current(const std::shared_ptr<_sock_info_t> &set);

    std::atomic<uint32_t> m_uuid {0};
    // Guarded by m_connectionMutex; the asio objects inside a set also by m_ioObjectsMutex.
    std::list<std::shared_ptr<_sock_info_t>> m_sets;
    std::shared_ptr<std::vector<uint8_t>> m_request; // the datagram in flight; strand and sweep start
};
