#include "AsyncTcpSocket.h"
#include "Log.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

using namespace doroze;

namespace {
constexpr size_t kReadChunk = 65536;
// Reads one completion may take before it hands the connection back to the I/O service: enough
// that a stream arriving faster than it is read seldom waits for the reactor, few enough that the
// connections sharing a thread take turns.
constexpr int kReadsPerTurn = 16;
// The receive buffer a streaming connection keeps: the bytes held move to its front only when
// fewer than a read's room is left behind them, once every few reads instead of after each.
constexpr size_t kStreamReadRoom = 4 * kReadChunk;
} // namespace

clsDorozeAsyncTcpSocket::clsDorozeAsyncTcpSocket(int device_id, eSocketType kind, asio::io_service &io,
                                                 unsigned long socket_index)
    : clsDorozeBaseSocket(device_id, kind, io, socket_index)
    , m_keepAliveTimer(io)
    , m_sendKeepAliveTimer(io)
    , m_resolver(io)
    , m_socket(io)
{
    set_socket_connect_type(SOCKET_CONNECT_DIRECT);
}

clsDorozeAsyncTcpSocket::~clsDorozeAsyncTcpSocket()
{
    m_keepAliveEnabled = false;
    // Every handler held a shared reference, so none is left; close without a notice.
    destroy();
}

bool clsDorozeAsyncTcpSocket::request_command(const NVKeyValueMap &, void *, void *)
{
    return false;
}

void clsDorozeAsyncTcpSocket::set_defer_func(DeferFunction defer)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_defer = std::move(defer);
}

bool clsDorozeAsyncTcpSocket::defer_from_io_thread(const NVKeyValueMap &request, void *payload, void *extra)
{
    if (!m_io.get_executor().running_in_this_thread())
        return false;
    DeferFunction defer;
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        defer = m_defer;
    }
    if (!defer)
        return false;
    defer(shared_from_this(), request, payload, extra);
    return true;
}

bool clsDorozeAsyncTcpSocket::socket_is_open() const
{
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    return m_socket.is_open();
}

bool clsDorozeAsyncTcpSocket::connect(const std::string &address, unsigned short port, NVKeyValueMap)
{
    return connect_device(address, port, m_stops.load());
}

bool clsDorozeAsyncTcpSocket::connect_device(const std::string &address, unsigned short port, uint64_t stops)
{
    std::lock_guard<std::mutex> connection(m_connectionMutex);
    // Stopped before the lock was had: the disconnect that stopped it has run or waits for it.
    if (stopped(stops))
        return false;
    const uint64_t generation = ++m_generation;
    {
        std::lock_guard<std::mutex> lock(m_identityMutex);
        m_address = address;
        m_port = port;
    }
    m_connecting = true;
    const std::vector<std::string> names = cvtDomainToIP(address);
    const std::string host = cvtConnectableAddress(names.empty() ? address : names.front(), port);

    std::error_code error;
    asio::ip::tcp::resolver::results_type endpoints;
    {
        std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
        auto flags = asio::ip::resolver_base::address_configured;
        asio::ip::make_address(host, error);
        if (!error)
            flags = asio::ip::resolver_base::numeric_host;
        error.clear();
        endpoints = m_resolver.resolve(host, StdUtil::getStdString(port), flags, error);
    }
    bool started = false;
    if (!error && !endpoints.empty()) {
        const asio::ip::tcp::endpoint endpoint = endpoints.begin()->endpoint();
        std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
        std::error_code ignored;
        if (m_socket.is_open())
            m_socket.close(ignored);
        m_socket.open(endpoint.protocol(), error);
        if (!error)
            m_socket.set_option(asio::socket_base::receive_buffer_size(32768), error);
        if (!error)
            m_socket.set_option(asio::ip::tcp::no_delay(true), error);
        if (!error)
            m_socket.set_option(asio::socket_base::reuse_address(true), error);
        if (!error)
            m_socket.set_option(asio::socket_base::enable_connection_aborted(true), error);
        if (!error) {
            m_connectFinished = false;
            auto self = std::static_pointer_cast<clsDorozeAsyncTcpSocket>(shared_from_this());
            m_socket.async_connect(endpoint, m_strand.wrap([self, generation](const std::error_code &result) {
                self->process_async_connect(result, generation);
            }));
            started = true;
        } else {
            m_socket.close(ignored);
        }
    }
    (void)started;
    const auto finished = [this] { return m_connected || m_connectFinished; };
    for (int poll = 0; poll < 100; ++poll) {
        if (finished())
            break;
        if (stopped(stops)) {
            // The attempt's completion is stale from here on: the disconnect waiting for the
            // lock reports the close, once.
            ++m_generation;
            {
                std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
                std::error_code ignored;
                m_socket.cancel(ignored);
                m_socket.shutdown(asio::socket_base::shutdown_both, ignored);
                m_socket.close(ignored);
            }
            m_connected = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            break;
        }
        // A poll every 100 ms, as long as the attempt runs; a loopback connect is done in well
        // under a millisecond, and a first sleep of a whole poll cost every connection 100 ms.
        std::unique_lock<std::mutex> wait(m_connectWaitMutex);
        m_connectWait.wait_for(wait, std::chrono::milliseconds(100), finished);
    }
    m_connecting = false;
    return m_connected;
}

void clsDorozeAsyncTcpSocket::process_async_connect(const std::error_code &error, uint64_t generation)
{
    if (generation != m_generation)
        return;
    if (error) {
        qCDebug(lcSdkNetwork, "process_async_connect : %s", error.message().c_str());
        m_connected = false;
        m_connectFinished = true;
        wake_connect_wait();
        {
            std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
            std::error_code ignored;
            m_socket.cancel(ignored);
            m_socket.shutdown(asio::socket_base::shutdown_both, ignored);
            m_socket.close(ignored);
        }
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        if (m_disconnectNotify)
            m_disconnectNotify(get_device_id(), get_socket_index(), m_kind, get_socket_connect_type(),
                               get_error_message(), NVKeyValueMap());
        return;
    }
    // Bytes cut off by an earlier disconnect must not come in front of this connection's data.
    m_rxStart = 0;
    m_rxLength = 0;
    m_closing = false;
    m_connected = true;
    m_connectFinished = true;
    wake_connect_wait();
    read_packet();
    reset_keep_alive_timer();
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    if (m_connectNotify)
        m_connectNotify(get_device_id(), get_socket_index(), m_kind, get_socket_connect_type(), NVKeyValueMap());
}

void clsDorozeAsyncTcpSocket::wake_connect_wait()
{
    // Taken so that the wake cannot fall between the waiter's test and its sleep.
    {
        std::lock_guard<std::mutex> lock(m_connectWaitMutex);
    }
    m_connectWait.notify_all();
}

bool clsDorozeAsyncTcpSocket::disconnect()
{
    std::lock_guard<std::mutex> connection(m_connectionMutex);
    // The closed connection's handlers still queued (a read that completed with an error before
    // the close, a failed write) are stale from here on: they must not disconnect whatever this
    // socket does next, such as a relay look-up before its next connect.
    ++m_generation;
    m_disconnecting = true;
    {
        std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
        std::error_code ignored;
        m_sendKeepAliveTimer.cancel(ignored);
        m_keepAliveTimer.cancel(ignored);
        m_sendTimer.cancel(ignored);
        cancel_recv_timer_locked();
        m_socket.cancel(ignored);
        m_socket.shutdown(asio::socket_base::shutdown_both, ignored);
        m_socket.close(ignored);
    }
    m_connected = false;
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        if (m_disconnectNotify)
            m_disconnectNotify(get_device_id(), get_socket_index(), m_kind, get_socket_connect_type(),
                               get_error_message(), NVKeyValueMap());
    }
    release_connect_hdr();
    m_closing = false;
    m_disconnecting = false;
    return true;
}

void clsDorozeAsyncTcpSocket::disconnect_generation(uint64_t generation)
{
    // A connect() of a newer generation holds the connection mutex while it waits for its
    // completion, which needs this strand: do not block on the mutex, give way to it.
    while (!m_connectionMutex.try_lock()) {
        if (generation != m_generation)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bool current = generation == m_generation;
    m_connectionMutex.unlock();
    if (current)
        disconnect();
}

void clsDorozeAsyncTcpSocket::read_packet()
{
    reset_recv_timer();
    uint8_t *const room = read_room();
    auto self = std::static_pointer_cast<clsDorozeAsyncTcpSocket>(shared_from_this());
    const uint64_t generation = m_generation;
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    m_socket.async_read_some(asio::buffer(room, kReadChunk),
                             m_strand.wrap([self, generation](const std::error_code &error, size_t bytes) {
                                 if (generation != self->m_generation)
                                     return;
                                 // The read cancelled by a disconnect: that disconnect has been
                                 // reported already, a second notice would say it twice.
                                 if (error == asio::error::operation_aborted && !self->m_connected)
                                     return;
                                 self->process_read_packet(error, bytes);
                             }));
}

void clsDorozeAsyncTcpSocket::process_read_packet(const std::error_code &error, unsigned long bytes)
{
    const uint64_t generation = m_generation;
    if (error) {
        disconnect_generation(generation);
        return;
    }
    for (int turn = 1;; ++turn) {
        m_rxLength += bytes;
        size_t offset = 0;
        // A command connection closes after its answer, but answers that came in the same read are
        // delivered first: the close makes every later step of this generation stale.
        bool closeAfterFrames = false;
        for (;;) {
            const CutResult cut = cutFrame(m_rx.data() + m_rxStart + offset, m_rxLength - offset);
            if (cut.status == CutStatus::NeedMore)
                break;
            if (cut.status == CutStatus::Oversize) {
                // Such a frame can never be completed; waiting for it would hang the connection.
                const std::error_code tooLarge = asio::error::message_size;
                qCDebug(lcSdkNetwork,
                        "socket %lu: frame of %u payload bytes at stream offset %zu exceeds the receive "
                        "buffer",
                        get_socket_index(), cut.payloadLength, offset);
                set_error_message(tooLarge.value(), tooLarge.message());
                m_rxStart = 0;
                m_rxLength = 0;
                disconnect_generation(generation);
                return;
            }
            const char *packet = reinterpret_cast<const char *>(m_rx.data() + m_rxStart + offset);
            const bool closesAfter = m_kind == SOCKET_TYPE_COMMAND && cut.command != kAnswerKeepAlive;
            if (closesAfter)
                m_closing = true;
            pre_process_recv_packet(packet);
            if (cut.command == kAnswerLogin)
                qCDebug(lcSdkNetwork, "clsDorozeAsyncTcpSocket::process_read_packet->API_RESPONSE_LOGIN");
            send_callback_ex(error, packet);
            offset += cut.frameLength;
            closeAfterFrames = closeAfterFrames || closesAfter;
            // A newer connection emptied and owns the buffer now.
            if (generation != m_generation)
                return;
        }
        // The bytes of a frame not yet whole stay where they are until read_room() needs the space.
        m_rxStart = offset == m_rxLength ? 0 : m_rxStart + offset;
        m_rxLength -= offset;
        if (closeAfterFrames) {
            disconnect_generation(generation);
            return;
        }
        if (!m_connected || generation != m_generation)
            return;
        if (turn == kReadsPerTurn)
            break;
        bytes = read_waiting();
        if (bytes == 0)
            break;
    }
    read_packet();
}

size_t clsDorozeAsyncTcpSocket::read_waiting()
{
    uint8_t *const room = read_room();
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    if (!m_socket.is_open())
        return 0;
    const ssize_t got = ::recv(m_socket.native_handle(), room, kReadChunk, MSG_DONTWAIT);
    return got > 0 ? size_t(got) : 0;
}

uint8_t *clsDorozeAsyncTcpSocket::read_room()
{
    if (m_rxStart + m_rxLength + kReadChunk > m_rx.size()) {
        if (m_rxStart) {
            memmove(m_rx.data(), m_rx.data() + m_rxStart, m_rxLength);
            m_rxStart = 0;
        }
        const bool streams = m_kind == SOCKET_TYPE_LIVE || m_kind == SOCKET_TYPE_SEARCH || m_kind == SOCKET_TYPE_EXPORT;
        if (m_rx.size() < m_rxLength + kReadChunk)
            m_rx.resize(std::max(m_rxLength + kReadChunk, streams ? kStreamReadRoom : kReadChunk));
    }
    return m_rx.data() + m_rxStart + m_rxLength;
}

void clsDorozeAsyncTcpSocket::pre_process_recv_packet(const char *packet)
{
    if (!packet)
        return;
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    if (m_aliveNotify)
        m_aliveNotify();
}

void clsDorozeAsyncTcpSocket::process_send_packet(const std::error_code &error, unsigned long)
{
    if (error) {
        disconnect_generation(m_completingGeneration);
        return;
    }
    // The header was claimed when the packet was built; nothing is left to mark.
}

void clsDorozeAsyncTcpSocket::process_send_timeout(const std::error_code &) { }

void clsDorozeAsyncTcpSocket::process_recv_timeout(const std::error_code &error)
{
    if (error == asio::error::operation_aborted)
        return;
    disconnect_generation(m_generation);
}

void clsDorozeAsyncTcpSocket::reset_keep_alive_timer()
{
    if (!m_keepAliveEnabled)
        return;
    auto self = std::static_pointer_cast<clsDorozeAsyncTcpSocket>(shared_from_this());
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    m_keepAliveTimer.expires_after(std::chrono::seconds(10));
    m_keepAliveTimer.async_wait(
        m_strand.wrap([self](const std::error_code &error) { self->process_keep_alive_timeout(error); }));
}

void clsDorozeAsyncTcpSocket::reset_send_keep_alive_timer()
{
    if (!m_keepAliveEnabled)
        return;
    auto self = std::static_pointer_cast<clsDorozeAsyncTcpSocket>(shared_from_this());
    std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
    m_sendKeepAliveTimer.expires_after(std::chrono::seconds(30));
    m_sendKeepAliveTimer.async_wait(m_strand.wrap([self](const std::error_code &) {}));
}

void clsDorozeAsyncTcpSocket::process_keep_alive_timeout(const std::error_code &error)
{
    if (error == asio::error::operation_aborted)
        return;
    send_req_keep_alive();
}

bool clsDorozeAsyncTcpSocket::send_req_keep_alive()
{
    if (!m_keepAliveEnabled || !socket_is_open() || !m_connected)
        return false;
    std::shared_ptr<clsBuffer> packet = make_pkt_req_keep_alive();
    reset_send_keep_alive_timer();
    auto self = std::static_pointer_cast<clsDorozeAsyncTcpSocket>(shared_from_this());
    queue_write(packet, [self](const std::error_code &error, unsigned long bytes) {
        self->process_send_req_keep_alive(error, bytes);
    });
    return true;
}

void clsDorozeAsyncTcpSocket::process_send_req_keep_alive(const std::error_code &error, unsigned long)
{
    if (error || m_completingGeneration != m_generation)
        return;
    reset_keep_alive_timer();
}

void clsDorozeAsyncTcpSocket::queue_write(std::shared_ptr<clsBuffer> packet, WriteCompletion completion)
{
    auto self = std::static_pointer_cast<clsDorozeAsyncTcpSocket>(shared_from_this());
    PendingWrite item {std::move(packet), std::move(completion), m_generation.load()};
    asio::post(m_strand, [self, item = std::move(item)]() mutable {
        self->m_writes.push_back(std::move(item));
        if (!self->m_writing)
            self->start_next_write();
    });
}

void clsDorozeAsyncTcpSocket::start_next_write()
{
    while (!m_writes.empty()) {
        PendingWrite &front = m_writes.front();
        if (front.generation == m_generation) {
            m_writing = true;
            auto self = std::static_pointer_cast<clsDorozeAsyncTcpSocket>(shared_from_this());
            std::lock_guard<std::mutex> lock(m_ioObjectsMutex);
            asio::async_write(m_socket, asio::buffer(front.packet->GetPtr(), front.packet->GetSize()),
                              m_strand.wrap([self](const std::error_code &error, size_t bytes) {
                                  PendingWrite done = std::move(self->m_writes.front());
                                  self->m_writes.pop_front();
                                  self->m_writing = false;
                                  self->m_completingGeneration = done.generation;
                                  done.completion(error, bytes);
                                  self->start_next_write();
                              }));
            return;
        }
        // Built for a connection that is gone: it must not reach the next one.
        PendingWrite stale = std::move(front);
        m_writes.pop_front();
        m_completingGeneration = stale.generation;
        stale.completion(asio::error::connection_aborted, 0);
    }
}
