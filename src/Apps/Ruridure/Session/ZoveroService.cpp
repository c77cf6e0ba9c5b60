#include "ZoveroService.h"
#include "SessionLog.h"

#include "Basis/Common/LocrlyPacket.h"

#include <QDebug>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

Q_LOGGING_CATEGORY(lcZovero, "ruridure.session.zovero", QtInfoMsg)

namespace {

using Answer = std::array<std::uint8_t, _stLocrlyPacket::Size>;

// What the calling thread and the service thread share during one step. Handlers hold it by
// shared pointer, so one that runs late still finds it. `cancelled` is touched only on the
// service thread, which is what closes the gap between a watchdog's cancel and a read that
// would otherwise start just after it.
struct Step
{
    void Finish(std::size_t count = 0, const std::error_code &failure = {})
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            bytes = count;
            error = failure;
        }
        done = true;
        condition.notify_all();
    }
    // True when the step finished within `limit`.
    bool Wait(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return condition.wait_for(lock, limit, [this] { return done.load(); });
    }

    std::atomic<bool> done {false};
    bool cancelled = false; // service thread only
    std::mutex mutex;
    std::condition_variable condition;
    std::size_t bytes = 0; // guarded by mutex
    std::error_code error; // guarded by mutex
};

// After a watchdog has cancelled, the aborted operation completes at once; this is only the
// bound for a service thread that no longer runs handlers at all.
constexpr std::chrono::milliseconds FinishLimit(10000);

} // namespace

ZoveroService::ZoveroService(const char *id, const char *host, unsigned short port)
    : m_pszId(id)
    , m_pszHost(host)
    , m_nPort(port)
    , m_work(std::make_unique<asio::io_service::work>(m_ioService))
    , m_resolver(m_ioService)
{
    m_thread = std::thread([this] { RunService(); });
}

ZoveroService::~ZoveroService()
{
    m_ioService.stop();
    if (m_thread.joinable())
        m_thread.join();
    m_socket.reset();
    m_work.reset();
}

void ZoveroService::RunService()
{
    for (;;) {
        try {
            m_ioService.run();
            return;
        } catch (const std::exception &error) {
            qCWarning(lcZovero) << "[ZoveroService] error in the I/O service, running it again:" << error.what();
            m_ioService.restart();
        }
    }
}

bool ZoveroService::Watch(const std::atomic<bool> &done)
{
    for (int look = 0; look < WatchdogLooks; ++look) {
        if (done.load())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done.load();
}

void ZoveroService::handle_reaction(std::string context, const std::error_code &error)
{
    if (!error)
        return;
    qCDebug(lcZovero).noquote() << QStringLiteral("[ZoveroService] %1: %2")
                                       .arg(QString::fromStdString(context), QString::fromStdString(error.message()));
}

bool ZoveroService::GetZoveroInfo(std::string &address, int &port)
{
    using asio::ip::tcp;
    const QString where
        = QStringLiteral("[ZoveroService] look-up of \"%1\" at %2:%3")
              .arg(QString::fromUtf8(m_pszId ? m_pszId : ""), QString::fromUtf8(m_pszHost ? m_pszHost : ""))
              .arg(m_nPort);
    if (!m_pszHost || !*m_pszHost) {
        qCWarning(lcZovero).noquote() << where << "has no service host";
        return false;
    }

    std::error_code error;
    const tcp::resolver::results_type results
        = m_resolver.resolve(m_pszHost, "", asio::ip::resolver_base::address_configured, error);
    if (error || results.empty()) {
        handle_reaction("resolve", error);
        qCWarning(lcZovero).noquote() << where << "failed: the host cannot be resolved";
        return false;
    }
    tcp::endpoint endpoint = results.begin()->endpoint();
    endpoint.port(m_nPort);

    // Connect. The operating system's own connect time-out runs to minutes, and the caller is
    // the thread that drives the user interface, so the watchdog gives up after 3 s.
    m_socket = std::make_shared<tcp::socket>(m_ioService);
    std::shared_ptr<tcp::socket> socket = m_socket;
    socket->open(endpoint.protocol(), error);
    if (error) {
        handle_reaction("open", error);
        qCWarning(lcZovero).noquote() << where << "failed: no socket";
        return false;
    }
    auto connect = std::make_shared<Step>();
    asio::post(m_ioService, [connect, socket, endpoint] {
        socket->async_connect(endpoint, [connect](const std::error_code &result) { connect->Finish(0, result); });
    });
    std::thread connectWatchdog([this, connect, socket] {
        if (!Watch(connect->done))
            asio::post(m_ioService, [socket] {
                std::error_code ignored;
                socket->cancel(ignored);
            });
    });
    connectWatchdog.join();
    if (!connect->Wait(FinishLimit) || connect->error) {
        handle_reaction("connect", connect->error);
        qCWarning(lcZovero).noquote() << where << "failed: the service cannot be reached";
        return false;
    }

    // One request, one read of whatever arrives first.
    auto request = std::make_shared<_stLocrlyPacket>();
    request->BuildLoginRequest(m_pszId);
    auto answer = std::make_shared<Answer>();
    answer->fill(0);
    auto exchange = std::make_shared<Step>();
    asio::post(m_ioService, [this, exchange, socket, request, answer] {
        if (exchange->cancelled) {
            exchange->Finish();
            return;
        }
        asio::async_write(*socket, asio::buffer(request.get(), sizeof(_stLocrlyPacket)),
                          [this, exchange, socket, answer](const std::error_code &result, std::size_t) {
                              if (result || exchange->cancelled) {
                                  handle_reaction("write", result);
                                  exchange->Finish(0, result);
                                  return;
                              }
                              socket->async_read_some(asio::buffer(*answer),
                                                      [exchange](const std::error_code &readResult, std::size_t count) {
                                                          exchange->Finish(count, readResult);
                                                      });
                          });
    });
    std::thread readWatchdog([this, exchange, socket] {
        if (!Watch(exchange->done))
            asio::post(m_ioService, [exchange, socket] {
                exchange->cancelled = true;
                std::error_code ignored;
                socket->cancel(ignored);
            });
    });
    readWatchdog.join();
    if (!exchange->Wait(FinishLimit)) {
        qCWarning(lcZovero).noquote() << where << "failed: the I/O service does not complete the exchange";
        return false;
    }
    request.reset();

    std::size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(exchange->mutex);
        count = exchange->bytes;
    }
    int errorCode = 0;
    switch (ParseAnswer(answer->data(), count, address, port, &errorCode)) {
    case AnswerAddress:
        return true;
    case AnswerEmpty:
        // No answer is not a failure of the look-up; the callers see an empty address.
        qCWarning(lcZovero).noquote() << where << "got no answer";
        return true;
    case AnswerMalformed:
        qCWarning(lcZovero).noquote() << where << "failed: malformed answer of" << count << "bytes";
        return false;
    case AnswerNotLogin:
        qCWarning(lcZovero).noquote() << where << "failed: the answer is not a look-up answer";
        return false;
    case AnswerError: {
        const char *text = _stLocrlyPacket::ErrorCodeText(errorCode);
        qCWarning(lcZovero).noquote() << where << "failed: the service answered error" << errorCode
                                      << (text ? text : "(unknown code)");
        return false;
    }
    }
    return false;
}

ZoveroService::AnswerResult ZoveroService::ParseAnswer(const std::uint8_t *bytes, std::size_t count,
                                                       std::string &address, int &port, int *errorCode)
{
    if (!bytes || count == 0)
        return AnswerEmpty;
    if (count < _stLocrlyPacket::HeaderSize)
        return AnswerMalformed;
    _stLocrlyPacketHeader header;
    std::memcpy(&header, bytes, sizeof(header));
    if (header.magic != _stLocrlyPacketHeader::Magic)
        return AnswerMalformed;
    const std::size_t payloadLength = header.payloadLength;
    if (payloadLength > _stLocrlyPacket::MaxPayload || count - _stLocrlyPacket::HeaderSize < payloadLength)
        return AnswerMalformed;

    std::array<std::uint8_t, _stLocrlyPacket::MaxPayload> payload;
    std::memcpy(payload.data(), bytes + _stLocrlyPacket::HeaderSize, payloadLength);
    LocrlyScramble(payload.data(), payloadLength);

    if (header.IsError()) {
        if (errorCode)
            *errorCode = static_cast<std::int8_t>(header.errorCode);
        return AnswerError;
    }
    if (static_cast<std::int8_t>(header.messageCode) != _stLocrlyPacket::MessageLogin)
        return AnswerNotLogin;
    // The port ends at payload offset 7; a shorter payload carries no address.
    if (payloadLength < 7)
        return AnswerMalformed;

    char text[16];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", unsigned(payload[0]), unsigned(payload[1]), unsigned(payload[2]),
                  unsigned(payload[3]));
    address = text;
    port = int(payload[5]) | (int(payload[6]) << 8);
    return AnswerAddress;
}
