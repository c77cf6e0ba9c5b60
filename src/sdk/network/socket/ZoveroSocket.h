#pragma once

// The relay connection base (connect type 8): connect() first asks the Zovero service for the
// device's current address and port, blocking the caller, then connects there through the direct
// base, whose reader, keep-alive, time-outs and write queue the relay connections share (one
// implementation over either way of reaching the device, not a copy).
//
// The look-up's service settings come from the extra data (ZOVERO_ID, ZOVERO_ADDRESS,
// ZOVERO_PORT); the arguments of connect() are ignored. One service connection per look-up, one
// request on it, closed in every case before the device is tried.
//
// Policies:
// - A look-up ends as soon as its outcome is known: an error answer, a look-up answer too short
//   for its fields, a refused service connection, a failed write, the service closing, or the
//   receive queue passing its cap. Only silence runs the 30 s answer wait to its end.
// - An error answer's text is logged at debug; the id never is (nor the session id).
// - The scramble of the look-up is obfuscation, kept because the service speaks it.
// - The answer alone decides where the client then logs in. That is the protocol; the login
//   forms it may lead to do not protect credentials on the wire.
#include "AsyncTcpSocket.h"
#include "ZoveroLookup.h"

#include <array>
#include <atomic>
#include <mutex>

class clsDorozeZoveroSocket : public clsDorozeAsyncTcpSocket
{
public:
    clsDorozeZoveroSocket(int device_id, eSocketType kind, asio::io_service &io, unsigned long socket_index);
    ~clsDorozeZoveroSocket() override;

    // Blocking: the look-up, then the device connection. The arguments are ignored.
    bool connect(const std::string &address, unsigned short port, NVKeyValueMap extra) override;
    // Also ends a look-up in progress at its next poll. Always true.
    bool disconnect() override;
    bool request_command(const NVKeyValueMap &request, void *payload, void *extra) override;

    // The device's dotted address, or empty when the look-up failed; an answer has already set the
    // port.
    std::string cvtZoveroToAddress(const std::string &id, const std::string &password,
                                   const std::string &service_address, const unsigned &service_port);
    bool send_req_zovero_login(const std::string &id, const std::string &password);
    bool disconnect_zovero();
    // One whole look-up packet, header first, payload unscrambled.
    void proc_zovero_data(char *packet);

    asio::ip::tcp::socket &socket() { return m_socket; }

    static constexpr int kPollMs = 100;
    static constexpr int kConnectPolls = 100;
    static constexpr int kAnswerPolls = 300;

protected:
    void process_async_zovero_connect(const std::error_code &error, uint64_t attempt);
    void read_zovero_pkt(uint64_t attempt);
    void process_read_zovero_packet(const std::error_code &error, unsigned long bytes, uint64_t attempt);
    void process_send_req_zovero_login(const std::error_code &error, uint64_t attempt);
    // Ends the look-up `attempt` with no address (any thread); false when a later one has begun.
    bool fail_zovero(uint64_t attempt);
    // The look-up of connect(): ends early once m_stops is no longer `stops`.
    std::string look_up(const std::string &id, const std::string &password, const std::string &service_address,
                        unsigned service_port, uint64_t stops);

    // Serialises look-ups; taken before the direct base's connection mutex, never inside it.
    std::mutex m_lookupMutex;
    // Guards the service socket (asio objects are not safe from two threads); a leaf.
    std::mutex m_zoveroMutex;
    asio::ip::tcp::socket m_zoveroSocket;
    asio::ip::tcp::resolver m_zoveroResolver; // look-ups only, under m_lookupMutex
    // Strand only.
    doroze::ZoveroReader m_zoveroReader;
    std::array<uint8_t, 4096> m_zoveroChunk {};

    // Each look-up is an attempt; handlers of an earlier one leave a later one alone. The attempt
    // and its outcome below are written under m_zoveroMutex (read without it): a handler checks
    // its attempt and settles the outcome in one hold, so that a new attempt's reset cannot fall
    // between the two.
    std::atomic<uint64_t> m_zoveroAttempt {0};
    std::atomic<bool> m_zoveroConnected {false};
    std::atomic<bool> m_zoveroAnswered {false};
    std::atomic<bool> m_zoveroFailed {false};
    // Strand only: the attempt whose read proc_zovero_data is handling.
    uint64_t m_zoveroReadAttempt = 0;
    // Under m_zoveroMutex: written by proc_zovero_data before m_zoveroAnswered is set.
    std::string m_zoveroAddress;
    unsigned short m_zoveroPort = 0;
};
