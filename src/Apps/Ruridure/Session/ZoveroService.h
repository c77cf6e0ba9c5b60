#pragma once

#include <asio.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

// The client of one Zovero look-up: asks the registration service for the current address and
// port of the device registered under an id. Made on the caller's stack, asked once, destroyed.
//
// The look-up blocks its caller, but never for long: the connect and the wait for the answer
// are each bounded by a 3 s watchdog, after which the pending operation is cancelled. Only the
// first segment of the answer is read; an answer that does not fit in it fails.
class ZoveroService
{
public:
    static constexpr unsigned short DefaultPort = 9991;
    static constexpr int WatchdogLooks = 300; // of 10 ms each

    // What one received answer says.
    enum AnswerResult {
        AnswerAddress, // address and port were read
        AnswerEmpty, // no byte arrived: nothing to read, address and port untouched
        AnswerMalformed, // too short, wrong magic, cut payload, or no address in the payload
        AnswerNotLogin, // a message other than the look-up login answer
        AnswerError, // the service reported an error code
    };

    // Both texts stay the caller's and must outlive the object. The port is the service's
    // (9991 unless a test or a setting says otherwise). Raises std::system_error when the
    // service thread cannot be created.
    ZoveroService(const char *id, const char *host, unsigned short port = DefaultPort);
    ~ZoveroService();

    ZoveroService(const ZoveroService &) = delete;
    ZoveroService &operator=(const ZoveroService &) = delete;

    // True with `address` (dotted IPv4) and `port` set when the service answered with an
    // address; true with both untouched when no answer came in time; false when the host could
    // not be resolved or reached, or the answer was malformed or an error.
    bool GetZoveroInfo(std::string &address, int &port);

    void handle_reaction(std::string context, const std::error_code &error);

    // Reads one answer as it came off the wire: `bytes` holds `count` received bytes. Looks at
    // nothing beyond `count`. The payload is unscrambled in a copy; `bytes` stays as it was.
    // `errorCode` receives the service's error code for AnswerError.
    static AnswerResult ParseAnswer(const std::uint8_t *bytes, std::size_t count, std::string &address, int &port,
                                    int *errorCode = nullptr);

private:
    void RunService();
    // Polls `done` every 10 ms, at most WatchdogLooks times; true when it became true.
    static bool Watch(const std::atomic<bool> &done);

    const char *m_pszId;
    const char *m_pszHost;
    const unsigned short m_nPort;

    asio::io_service m_ioService;
    std::unique_ptr<asio::io_service::work> m_work;
    asio::ip::tcp::resolver m_resolver;
    std::shared_ptr<asio::ip::tcp::socket> m_socket;
    std::thread m_thread;
};
