#include "ZoveroSocket.h"

#include "Basis/Common/LocrlyPacket.h"
#include "Log.h"

#include <chrono>
#include <cstring>
#include <thread>

using namespace doroze;

namespace {
std::string takeSetting(NVKeyValueMap &extra, const char *key)
{
    // A missing setting reads as empty and is kept so, as the device gave none.
    return extra[key];
}

void closeQuietly(asio::ip::tcp::socket &socket)
{
    std::error_code ignored;
    socket.cancel(ignored);
    socket.shutdown(asio::socket_base::shutdown_both, ignored);
    socket.close(ignored);
}
} // namespace

clsDorozeZoveroSocket::clsDorozeZoveroSocket(int device_id, eSocketType kind, asio::io_service &io,
                                             unsigned long socket_index)
    : clsDorozeAsyncTcpSocket(device_id, kind, io, socket_index)
    , m_zoveroSocket(io)
    , m_zoveroResolver(io)
{
    set_socket_connect_type(SOCKET_CONNECT_ZOVERO);
}

clsDorozeZoveroSocket::~clsDorozeZoveroSocket()
{
    m_keepAliveEnabled = false;
    std::lock_guard<std::mutex> lock(m_zoveroMutex);
    closeQuietly(m_zoveroSocket);
}

bool clsDorozeZoveroSocket::request_command(const NVKeyValueMap &, void *, void *)
{
    return false;
}

bool clsDorozeZoveroSocket::connect(const std::string &, unsigned short, NVKeyValueMap)
{
    // One stop ends the look-up, the device connect, or the step between them.
    const uint64_t stops = m_stops;
    std::string address;
    unsigned short port = 0;
    {
        std::lock_guard<std::mutex> lookup(m_lookupMutex);
        NVKeyValueMap extra;
        {
            std::lock_guard<std::mutex> lock(m_identityMutex);
            extra = m_extra;
        }
        const std::string id = takeSetting(extra, "ZOVERO_ID");
        const std::string service = takeSetting(extra, "ZOVERO_ADDRESS");
        const unsigned servicePort = StdUtil::getStdUint(takeSetting(extra, "ZOVERO_PORT"));
        {
            std::lock_guard<std::mutex> lock(m_identityMutex);
            m_extra = extra;
        }
        address = look_up(id, std::string(), service, servicePort, stops);
        set_address(address);
        if (address.empty() || stopped(stops))
            return false;
        port = get_port();
    }
    // The direct base's connect: its wait ends as soon as the attempt has failed or is stopped.
    return connect_device(address, port, stops);
}

std::string clsDorozeZoveroSocket::cvtZoveroToAddress(const std::string &id, const std::string &password,
                                                      const std::string &service_address, const unsigned &service_port)
{
    return look_up(id, password, service_address, service_port, m_stops);
}

std::string clsDorozeZoveroSocket::look_up(const std::string &id, const std::string &password,
                                           const std::string &service_address, unsigned service_port, uint64_t stops)
{
    uint64_t attempt = 0;
    {
        // Under the service socket's lock: a handler of the previous attempt that has passed its
        // own check cannot mark this one failed, connected or answered after the reset.
        std::lock_guard<std::mutex> lock(m_zoveroMutex);
        attempt = ++m_zoveroAttempt;
        m_zoveroConnected = false;
        m_zoveroAnswered = false;
        m_zoveroFailed = false;
    }
    std::string result;
    // Why the look-up ended, for the debug line at its end.
    const char *end = nullptr;

    const std::vector<std::string> names = cvtDomainToIP(service_address);
    const std::string host = names.empty() ? service_address : names.front();
    // The resolver is used by look-ups only, which m_lookupMutex serialises: no lock is held
    // while the system resolver blocks.
    std::error_code error;
    const auto endpoints = m_zoveroResolver.resolve(host, StdUtil::getStdString(service_port & 0xFFFFu),
                                                    asio::ip::resolver_base::address_configured, error);
    if (!error && !endpoints.empty()) {
        const asio::ip::tcp::endpoint endpoint = endpoints.begin()->endpoint();
        std::lock_guard<std::mutex> lock(m_zoveroMutex);
        closeQuietly(m_zoveroSocket);
        m_zoveroSocket.open(endpoint.protocol(), error);
        if (!error)
            m_zoveroSocket.set_option(asio::socket_base::receive_buffer_size(32768), error);
        if (!error)
            m_zoveroSocket.set_option(asio::ip::tcp::no_delay(true), error);
        if (!error)
            m_zoveroSocket.set_option(asio::socket_base::reuse_address(true), error);
        if (!error)
            m_zoveroSocket.set_option(asio::socket_base::enable_connection_aborted(true), error);
        if (!error) {
            auto self = std::static_pointer_cast<clsDorozeZoveroSocket>(shared_from_this());
            m_zoveroSocket.async_connect(endpoint, m_strand.wrap([self, attempt](const std::error_code &result) {
                self->process_async_zovero_connect(result, attempt);
            }));
        } else {
            closeQuietly(m_zoveroSocket);
            m_zoveroFailed = true;
            end = "the service socket could not be opened";
        }
    } else {
        m_zoveroFailed = true;
        end = "the service address did not resolve";
    }

    for (int poll = 0; poll < kConnectPolls; ++poll) {
        if (m_zoveroConnected || m_zoveroFailed || stopped(stops))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    if (stopped(stops))
        end = "stopped during the service connect";
    else if (!end)
        end = !m_zoveroConnected ? (m_zoveroFailed ? "the service connect failed" : "the service connect timed out")
            : m_zoveroFailed     ? "the service connection failed"
                                 : nullptr;
    if (m_zoveroConnected && !m_zoveroFailed && !stopped(stops)) {
        send_req_zovero_login(id, password);
        for (int poll = 0; poll < kAnswerPolls; ++poll) {
            if (m_zoveroAnswered || m_zoveroFailed || stopped(stops))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        if (stopped(stops)) {
            end = "stopped during the answer wait";
        } else if (m_zoveroAnswered) {
            unsigned short port = 0;
            {
                std::lock_guard<std::mutex> lock(m_zoveroMutex);
                result = m_zoveroAddress;
                port = m_zoveroPort;
            }
            set_port(port);
            end = "answered";
        } else {
            end = m_zoveroFailed ? "no answer: the look-up failed" : "no answer within the wait";
        }
    }
    disconnect_zovero();
    qCDebug(lcSdkNetwork, "socket %lu: look-up %llu ended: %s", get_socket_index(),
            static_cast<unsigned long long>(attempt), end);
    return result;
}

void clsDorozeZoveroSocket::process_async_zovero_connect(const std::error_code &error, uint64_t attempt)
{
    if (attempt != m_zoveroAttempt)
        return;
    if (error) {
        if (!fail_zovero(attempt))
            return;
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        if (m_disconnectNotify)
            m_disconnectNotify(get_device_id(), get_socket_index(), m_kind, get_socket_connect_type(),
                               get_error_message(), NVKeyValueMap());
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_zoveroMutex);
        if (attempt != m_zoveroAttempt)
            return;
        m_zoveroConnected = true;
    }
    m_zoveroReader.clear();
    read_zovero_pkt(attempt);
}

bool clsDorozeZoveroSocket::send_req_zovero_login(const std::string &id, const std::string &password)
{
    const uint64_t attempt = m_zoveroAttempt;
    auto packet = std::make_shared<clsBuffer>(_stLocrlyPacket::Size);
    auto *record = reinterpret_cast<_stLocrlyPacket *>(packet->GetPtr());
    record->Reset();
    record->header.messageCode = _stLocrlyPacket::MessageLogin;
    record->header.errorCode = 0;
    record->header.payloadLength = _stLocrlyPacket::LoginRequestLength;
    reinterpret_cast<_stLocrlyID *>(record->payload)->Set(id.c_str());
    reinterpret_cast<_stLocrlyPW *>(record->payload + sizeof(_stLocrlyID))->Set(password.c_str());
    LocrlyScramble(record->payload, _stLocrlyPacket::LoginRequestLength);

    std::lock_guard<std::mutex> lock(m_zoveroMutex);
    if (!m_zoveroSocket.is_open())
        return false;
    auto self = std::static_pointer_cast<clsDorozeZoveroSocket>(shared_from_this());
    asio::async_write(m_zoveroSocket, asio::buffer(packet->GetPtr(), packet->GetSize()),
                      m_strand.wrap([self, packet, attempt](const std::error_code &error, size_t) {
                          self->process_send_req_zovero_login(error, attempt);
                      }));
    return true;
}

void clsDorozeZoveroSocket::process_send_req_zovero_login(const std::error_code &error, uint64_t attempt)
{
    if (!error || attempt != m_zoveroAttempt)
        return;
    fail_zovero(attempt);
}

void clsDorozeZoveroSocket::read_zovero_pkt(uint64_t attempt)
{
    if (attempt != m_zoveroAttempt)
        return;
    // Left armed after the look-up: a device connection re-arms it, a failed look-up ends in a
    // disconnect notice when it expires.
    reset_recv_timer();
    auto self = std::static_pointer_cast<clsDorozeZoveroSocket>(shared_from_this());
    std::lock_guard<std::mutex> lock(m_zoveroMutex);
    // A read of an earlier attempt must not take the answer of the socket a later one opened.
    if (attempt != m_zoveroAttempt)
        return;
    // Whatever arrived: an answer's last segment may be shorter than a header.
    m_zoveroSocket.async_read_some(asio::buffer(m_zoveroChunk),
                                   m_strand.wrap([self, attempt](const std::error_code &error, size_t bytes) {
                                       self->process_read_zovero_packet(error, bytes, attempt);
                                   }));
}

void clsDorozeZoveroSocket::process_read_zovero_packet(const std::error_code &error, unsigned long bytes,
                                                       uint64_t attempt)
{
    if (attempt != m_zoveroAttempt || !m_zoveroConnected)
        return;
    m_zoveroReadAttempt = attempt;
    // The service closed or the read failed: no answer can come any more. Bytes that came with
    // the close are read first.
    if (bytes) {
        const bool fits = m_zoveroReader.feed(m_zoveroChunk.data(), bytes, [this](uint8_t *packet, size_t) {
            proc_zovero_data(reinterpret_cast<char *>(packet));
            return !m_zoveroAnswered && !m_zoveroFailed;
        });
        if (!fits) {
            qCDebug(lcSdkNetwork, "socket %lu: look-up answer stream passed %zu bytes without an answer",
                    get_socket_index(), kZoveroQueueLimit);
            fail_zovero(attempt);
            return;
        }
    }
    if (error) {
        if (!m_zoveroAnswered)
            fail_zovero(attempt);
        return;
    }
    if (!m_zoveroAnswered && !m_zoveroFailed)
        read_zovero_pkt(attempt);
}

void clsDorozeZoveroSocket::proc_zovero_data(char *packet)
{
    if (!packet)
        return;
    const auto *bytes = reinterpret_cast<const uint8_t *>(packet);
    const size_t length = kZoveroHeaderLength + size_t(bytes[4] | (bytes[5] << 8));
    const ZoveroAnswer answer = readZoveroPacket(bytes, length);
    switch (answer.verdict) {
    case ZoveroVerdict::Ignored:
        return;
    case ZoveroVerdict::Failed: {
        if (answer.errorCode == 0)
            qCDebug(lcSdkNetwork, "socket %lu: look-up answer of %zu payload bytes holds no address and port",
                    get_socket_index(), length - kZoveroHeaderLength);
        else if (const char *text = _stLocrlyPacket::ErrorCodeText(answer.errorCode))
            qCDebug(lcSdkNetwork, "socket %lu: look-up refused: %s", get_socket_index(), text);
        else
            qCDebug(lcSdkNetwork, "socket %lu: look-up failed, error code %d", get_socket_index(), answer.errorCode);
        fail_zovero(m_zoveroReadAttempt);
        return;
    }
    case ZoveroVerdict::Answered: {
        std::lock_guard<std::mutex> lock(m_zoveroMutex);
        if (m_zoveroReadAttempt != m_zoveroAttempt)
            return;
        m_zoveroAddress = answer.address;
        m_zoveroPort = answer.port;
        m_zoveroAnswered = true;
        return;
    }
    }
}

bool clsDorozeZoveroSocket::fail_zovero(uint64_t attempt)
{
    // Checked under the lock that a new attempt takes to reset the outcome and to open its
    // socket: a late handler of an earlier one neither fails the new one nor closes its socket.
    std::lock_guard<std::mutex> lock(m_zoveroMutex);
    if (attempt != m_zoveroAttempt)
        return false;
    m_zoveroFailed = true;
    closeQuietly(m_zoveroSocket);
    m_zoveroConnected = false;
    return true;
}

bool clsDorozeZoveroSocket::disconnect_zovero()
{
    std::lock_guard<std::mutex> lock(m_zoveroMutex);
    closeQuietly(m_zoveroSocket);
    m_zoveroConnected = false;
    return true;
}

bool clsDorozeZoveroSocket::disconnect()
{
    // First, without a lock: a look-up in progress stops at its next poll.
    ++m_stops;
    disconnect_zovero();
    return clsDorozeAsyncTcpSocket::disconnect();
}
