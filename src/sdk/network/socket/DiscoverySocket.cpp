#include "DiscoverySocket.h"
#include "Answers.h"
#include "Log.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <cstring>

using namespace doroze;

namespace {
const char kGroup[] = "239.255.255.250";
constexpr size_t kReceiveRoom = 65536; // a UDP datagram never holds more
constexpr size_t kNameOffset = 152;
constexpr size_t kNameRoom = 64;
constexpr size_t kAddressOffset = 236;

// The device's name as printable text: it comes from the network.
std::string printable(const uint8_t *text, size_t room)
{
    std::string out;
    for (size_t i = 0; i < room && text[i]; ++i)
        out.push_back(text[i] >= 0x20 && text[i] < 0x7f ? char(text[i]) : '?');
    return out;
}
} // namespace

clsDorozeDiscoverySocket::clsDorozeDiscoverySocket(int device_id, eSocketType kind, asio::io_service &io,
                                                   unsigned long socket_index)
    : clsDorozeBaseSocket(device_id, kind, io, socket_index)
{
    set_socket_connect_type(SOCKET_CONNECT_DISCOVERY);
    m_uuid = clsRnd::GetInstance()->make_uuid();
}

clsDorozeDiscoverySocket::~clsDorozeDiscoverySocket()
{
    disconnect();
}

bool clsDorozeDiscoverySocket::connect(const std::string &, unsigned short, NVKeyValueMap)
{
    return false;
}

void clsDorozeDiscoverySocket::process_send_timeout(const std::error_code &) { }

bool clsDorozeDiscoverySocket::disconnect()
{
    std::lock_guard<std::mutex> connection(m_connectionMutex);
    m_disconnecting = true;
    {
        std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
        std::error_code ignored;
        m_sendTimer.cancel(ignored);
        for (const std::shared_ptr<_sock_info_t> &set : m_sets) {
            set->listen_timer.cancel(ignored);
            for (asio::ip::udp::socket *socket : {&set->listen_socket, &set->send_socket}) {
                socket->cancel(ignored);
                socket->shutdown(asio::socket_base::shutdown_both, ignored);
                socket->close(ignored);
            }
        }
    }
    m_sets.clear();
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        if (m_disconnectNotify)
            m_disconnectNotify(get_device_id(), get_socket_index(), m_kind, get_socket_connect_type(),
                               get_error_message(), NVKeyValueMap());
    }
    release_connect_hdr();
    m_disconnecting = false;
    return true;
}

bool clsDorozeDiscoverySocket::request_command(const NVKeyValueMap &request, void *payload, void *)
{
    bool result = false;
    uint32_t command = 0;
    {
        std::lock_guard<std::mutex> requestLock(m_requestMutex);
        const auto found = request.find("COMMAND");
        if (found != request.end()) {
            command = StdUtil::getStdUint(found->second);
            const auto oem = request.find("OEM_CODE");
            const auto type = request.find("DEVICE_TYPE");
            if (command == kDiscoveryCode && oem != request.end() && type != request.end())
                result = send_req_discovery(kGroup, kGroupPort, StdUtil::getStdUint(oem->second),
                                            StdUtil::getStdUint(type->second));
        }
        delete_nv_pkt<char>(static_cast<char *>(payload));
    }
    if (!result) {
        NVKeyValueMap notice = create_res_kv_map(false, command | kAnswerFlag);
        send_callback(notice, nullptr);
    }
    return result;
}

std::vector<std::string> clsDorozeDiscoverySocket::get_interface_addrs()
{
    std::vector<std::string> addresses;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !entry->ifa_netmask || entry->ifa_addr->sa_family != AF_INET
            || entry->ifa_netmask->sa_family != AF_INET)
            continue;
        const uint32_t address = sockaddr_to_ip_addr(entry->ifa_addr);
        addresses.push_back(asio::ip::address_v4(address).to_string());
    }
    freeifaddrs(list);
    return addresses;
}

uint32_t clsDorozeDiscoverySocket::sockaddr_to_ip_addr(const sockaddr *address)
{
    sockaddr_in in {};
    memcpy(&in, address, sizeof in);
    return ntohl(in.sin_addr.s_addr);
}

void clsDorozeDiscoverySocket::prepare_socket(const std::shared_ptr<_sock_info_t> &set)
{
    // Each step on its own: a failing one is skipped and the next is tried.
    std::error_code e;
    const asio::ip::address group = asio::ip::make_address(kGroup, e);
    const asio::ip::address_v4 local = asio::ip::make_address_v4(set->interface_address, e);
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    asio::ip::udp::socket &listen = set->listen_socket;
    if (listen.is_open())
        listen.close(e);
    listen.open(asio::ip::udp::v4(), e);
    listen.set_option(asio::socket_base::reuse_address(true), e);
    listen.set_option(asio::ip::multicast::enable_loopback(true), e);
    listen.set_option(asio::ip::multicast::hops(64), e);
    listen.bind(set->listen_endpoint, e);
    listen.set_option(asio::ip::multicast::join_group(group), e);

    asio::ip::udp::socket &send = set->send_socket;
    if (send.is_open())
        send.close(e);
    send.open(asio::ip::udp::v4(), e);
    send.set_option(asio::socket_base::reuse_address(true), e);
    send.set_option(asio::ip::multicast::enable_loopback(true), e);
    send.set_option(asio::ip::multicast::hops(64), e);
    send.bind(asio::ip::udp::endpoint(local, set->group_port), e);
    send.set_option(asio::ip::multicast::join_group(group), e);
    send.set_option(asio::ip::multicast::outbound_interface(local), e);
}

bool clsDorozeDiscoverySocket::send_req_discovery(const std::string &, uint16_t port, uint32_t oem_code,
                                                  uint32_t device_type)
{
    disconnect();
    std::error_code e;
    const asio::ip::address group = asio::ip::make_address(kGroup, e);
    std::vector<std::shared_ptr<_sock_info_t>> active;
    {
        std::lock_guard<std::mutex> connection(m_connectionMutex);
        for (const std::string &text : get_interface_addrs()) {
            std::error_code parse;
            asio::ip::make_address_v4(text, parse);
            if (parse)
                continue;
            auto set = std::make_shared<_sock_info_t>(m_io);
            set->listen_endpoint = asio::ip::udp::endpoint(asio::ip::address_v4::any(), kListenPort);
            set->group_endpoint = asio::ip::udp::endpoint(group, port);
            set->interface_address = text;
            set->group_address = kGroup;
            set->group_port = kGroupPort;
            set->listen_port = kListenPort;
            set->buffer.resize(kReceiveRoom);
            prepare_socket(set);
            m_sets.push_back(set);
            std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
            if (set->send_socket.is_open())
                active.push_back(set);
        }
        // No set can send: nothing would answer and no timer would end the sweep.
        if (active.empty())
            return false;

        m_uuid = clsRnd::GetInstance()->make_uuid();
        auto datagram = std::make_shared<std::vector<uint8_t>>(kRequestLength, 0);
        uint8_t *d = datagram->data();
        writeU32(d, kConnectMagic);
        writeU32(d + 4, kDiscoveryCode);
        d[8] = uint8_t(kRequestLength & 0xff);
        d[9] = uint8_t(kRequestLength >> 8);
        writeU32(d + 12, m_uuid);
        writeU32(d + 16, device_type);
        writeU32(d + 20, oem_code);
        m_request = datagram;

        auto self = std::static_pointer_cast<clsDorozeDiscoverySocket>(shared_from_this());
        for (const std::shared_ptr<_sock_info_t> &set : active) {
            prepare_recv_req_discovery(set);
            std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
            set->send_socket.async_send_to(asio::buffer(*datagram), set->group_endpoint,
                                           m_strand.wrap([self, datagram](const std::error_code &error, size_t bytes) {
                                               self->process_send_req_discovery(error, bytes);
                                           }));
        }
    }
    reset_send_timer();
    return true;
}

void clsDorozeDiscoverySocket::reset_listen_timer(const std::shared_ptr<_sock_info_t> &set)
{
    auto self = std::static_pointer_cast<clsDorozeDiscoverySocket>(shared_from_this());
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    set->listen_timer.expires_after(std::chrono::seconds(30));
    set->listen_timer.async_wait(
        m_strand.wrap([self, set](const std::error_code &error) { self->porcess_listen_timeout(set, error); }));
}

void clsDorozeDiscoverySocket::prepare_recv_req_discovery(const std::shared_ptr<_sock_info_t> &set)
{
    reset_listen_timer(set);
    auto self = std::static_pointer_cast<clsDorozeDiscoverySocket>(shared_from_this());
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    set->listen_socket.async_receive_from(asio::buffer(set->buffer), set->listen_endpoint,
                                          m_strand.wrap([self, set](const std::error_code &error, size_t bytes) {
                                              self->process_recv_req_discovery(set, error, bytes);
                                          }));
}

bool clsDorozeDiscoverySocket::is_current(const std::shared_ptr<_sock_info_t> &set)
{
    std::lock_guard<std::mutex> connection(m_connectionMutex);
    for (const std::shared_ptr<_sock_info_t> &entry : m_sets) {
        if (entry == set)
            return true;
    }
    return false;
}

bool clsDorozeDiscoverySocket::is_answer(const uint8_t *datagram, size_t size, uint32_t id)
{
    return isDiscoveryAnswer(datagram, size, id);
}

void clsDorozeDiscoverySocket::process_recv_req_discovery(const std::shared_ptr<_sock_info_t> &set,
                                                          const std::error_code &error, size_t bytes)
{
    if (!is_current(set))
        return;
    if (error) {
        disconnect();
        return;
    }
    const uint8_t *datagram = set->buffer.data();
    const uint32_t id = m_uuid;
    if (bytes >= m_discoveryHeaderLength) {
        if (is_answer(datagram, bytes, id)) {
            const std::error_code none;
            set_error_message(0, none.message());
            NVKeyValueMap report;
            report["COMMAND"] = StdUtil::getStdString(kDiscoveryAnswer);
            report["DEVICE_ID"] = StdUtil::getStdString(static_cast<unsigned int>(get_device_id()));
            report["RESULT"] = "SUCCESSED";
            report["ERROR_CODE"] = "0";
            report["ERROR_STR"] = none.message();
            send_callback(report, set->buffer.data());
        } else if (readU32(datagram + 12) != id && bytes >= kDiscoveryDiagnosticLength) {
            // Another sweep's answer; only when the name and address offsets arrived.
            qCDebug(lcSdkNetwork, "pktHdr->uuid != _uuid devicename : %s  ip : %d.%d.%d.%d",
                    printable(datagram + kNameOffset, kNameRoom).c_str(), datagram[kAddressOffset],
                    datagram[kAddressOffset + 1], datagram[kAddressOffset + 2], datagram[kAddressOffset + 3]);
        }
    }
    if (is_current(set))
        prepare_recv_req_discovery(set);
}

void clsDorozeDiscoverySocket::process_send_req_discovery(const std::error_code &error, size_t)
{
    if (!error)
        return;
    set_error_message(error.value(), error.message());
    NVKeyValueMap report;
    report["COMMAND"] = StdUtil::getStdString(kDiscoveryCode);
    report["RESULT"] = "FAILED";
    report["ERROR_CODE"] = StdUtil::getStdString(static_cast<unsigned int>(error.value()));
    report["ERROR_STR"] = error.message();
    send_callback(report, nullptr);
}

void clsDorozeDiscoverySocket::porcess_listen_timeout(const std::shared_ptr<_sock_info_t> &set,
                                                      const std::error_code &error)
{
    if (error == asio::error::operation_aborted || !is_current(set))
        return;
    disconnect();
}
