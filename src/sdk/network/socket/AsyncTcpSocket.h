#pragma once

// The direct TCP connection base: bounded connect on the caller's thread, the reader that cuts
// frames out of the byte stream, the 10 s keep-alive, the 30 s receive time-out, and one write
// queue per connection on its strand so that the bytes of two packets never interleave.
//
// Each connection attempt starts a new generation; handlers carry the generation they were
// started for and do nothing to a later connection (a late read error of a closed connection
// must not close the next one).
#include "BaseSocket.h"

#include <condition_variable>
#include <deque>
#include <functional>

class clsDorozeAsyncTcpSocket : public clsDorozeBaseSocket
{
public:
    using WriteCompletion = std::function<void(const std::error_code &, unsigned long)>;
    // Hands a request to the manager's senders, the socket kept alive with it.
    using DeferFunction
        = std::function<void(std::shared_ptr<clsDorozeSocketIF>, const NVKeyValueMap &, void *, void *)>;

    clsDorozeAsyncTcpSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index);
    ~clsDorozeAsyncTcpSocket() override;

    bool connect(const std::string &address, unsigned short port, NVKeyValueMap extra) override;
    bool disconnect() override;
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override;

    void process_send_timeout(const std::error_code &error) override;
    void process_recv_timeout(const std::error_code &error) override;

    virtual void pre_process_recv_packet(const char *packet);
    virtual void process_read_packet(const std::error_code &error, unsigned long bytes);
    virtual void process_send_packet(const std::error_code &error, unsigned long bytes);

    // Open means a connection was set up and not yet closed.
    bool socket_is_open() const;
    void read_packet();
    void reset_keep_alive_timer();
    void reset_send_keep_alive_timer();
    bool send_req_keep_alive();

    void set_defer_func(DeferFunction defer);
    // A request made on this connection's own I/O thread (a response callback of any connection
    // of that thread calling request_command) cannot open the connection there: the connect
    // completes on that thread, so its wait would stall it and the late completion leave a
    // connection with no request on it. Such a request goes to the manager's senders instead,
    // payload and all; true when it was handed over.
    bool defer_from_io_thread(const NVKeyValueMap &request, void *payload, void *extra);

    // Queues one whole packet on the connection; `completion` runs on the strand once every
    // byte is written or at the first error. The buffer lives until then.
    void queue_write(std::shared_ptr<clsBuffer> packet, WriteCompletion completion);

protected:
    // The connect above; its wait also ends, with the attempt closed, once m_stops is no longer
    // `stops` (a relay connection's disconnect, which must not wait out the device connect).
    bool connect_device(const std::string &address, unsigned short port, uint64_t stops);
    bool stopped(uint64_t stops) const { return m_stops != stops; }
    // Counts the stops of a relay connection (its disconnect() raises it before taking any lock);
    // the direct connection never raises it.
    std::atomic<uint64_t> m_stops {0};

    void process_async_connect(const std::error_code &error, uint64_t generation);
    // Ends connect_device's wait for the attempt at once rather than at its next poll.
    void wake_connect_wait();
    void process_keep_alive_timeout(const std::error_code &error);
    void process_send_req_keep_alive(const std::error_code &error, unsigned long bytes);
    // disconnect(), unless a newer connection has been started meanwhile.
    void disconnect_generation(uint64_t generation);

    std::atomic<bool> m_keepAliveEnabled {true};
    // Marked before a command answer is delivered: the connection is about to close, so a request
    // made meanwhile must go out on a new one.
    std::atomic<bool> m_closing {false};
    std::atomic<uint64_t> m_generation {0};
    // The generation of the write whose completion runs now (strand only).
    uint64_t m_completingGeneration = 0;
    std::mutex m_connectMutex; // the kinds' connect-on-demand step
    // The connect wait sleeps on this between its polls; the attempt's completion wakes it.
    std::mutex m_connectWaitMutex;
    std::condition_variable m_connectWait;
    DeferFunction m_defer; // guarded by m_callbackMutex

    // Guarded by m_ioObjectsMutex.
    asio::steady_timer m_keepAliveTimer;
    asio::steady_timer m_sendKeepAliveTimer;
    asio::ip::tcp::resolver m_resolver;
    asio::ip::tcp::socket m_socket;

private:
    struct PendingWrite
    {
        std::shared_ptr<clsBuffer> packet;
        WriteCompletion completion;
        uint64_t generation;
    };
    void start_next_write(); // strand only
    // What the socket holds already, read without waiting into the receive buffer (strand only,
    // between reads): 0 when nothing is waiting or the read fails, which the next asynchronous read
    // then reports. Each wait for the reactor costs a wake-up, often of another I/O thread, that a
    // live stream arriving faster than it is read does not need.
    size_t read_waiting();
    // Room for one read (kReadChunk bytes) behind the bytes held (strand only).
    uint8_t *read_room();
    std::deque<PendingWrite> m_writes; // strand only
    bool m_writing = false; // strand only
};
