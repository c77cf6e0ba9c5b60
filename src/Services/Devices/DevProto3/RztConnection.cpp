#include "RztConnection.h"

#include "DevProto3Log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>

#include <chrono>

namespace {

// Reads the read handler makes itself before it asks for the next completion.
constexpr int kReadsPerCompletion = 16;

} // namespace

QString CRztConnection::HostOf(const QString &address)
{
    const QUrl url(address);
    return url.isValid() && !url.host().isEmpty() && !url.scheme().isEmpty() ? url.host() : address;
}

CRztConnection::CRztConnection(QString name, std::shared_ptr<CRztNetworkThread> thread)
    : m_name(std::move(name))
    , m_thread(std::move(thread))
    , m_context(m_thread ? m_thread->CreateIOContext() : IOService::CreateIOContext())
{ }

CRztConnection::~CRztConnection()
{
    // No operation is pending here (each holds a strong reference), so the socket is ours alone.
    std::error_code ignored;
    m_context->socket.close(ignored);
}

void CRztConnection::Open(const QString &address, int port)
{
    const uint64_t generation = ++m_generation;
    {
        std::lock_guard<std::mutex> lock(m_sendLock);
        m_queue.clear();
        m_writing = false;
    }
    m_socketOpen = false;
    const std::string host = HostOf(address).toStdString();
    auto self = shared_from_this();
    asio::post(m_context->strand, [this, self, generation, host, port] {
        CloseSocket();
        if (generation != m_generation)
            return;
        ArmLoginDeadline(generation);
        m_context->resolver.async_resolve(
            host, std::to_string(port), asio::ip::tcp::resolver::address_configured,
            asio::bind_executor(m_context->strand,
                                [this, self, generation, port](const std::error_code &error, const auto &results) {
                                    handle_resolve(generation, error, results, port);
                                }));
    });
}

void CRztConnection::handle_resolve(uint64_t generation, const std::error_code &error,
                                    const asio::ip::tcp::resolver::results_type &results, int port)
{
    if (generation != m_generation)
        return;
    if (error || results.empty()) {
        // Nothing to connect to: the caller hears it as a failure instead of waiting on silence.
        qCWarning(lcDp3Net).noquote() << m_name << "cannot resolve the recorder's address:"
                                      << QString::fromStdString(error.message());
        OnError(error ? error : std::make_error_code(std::errc::host_unreachable));
        return;
    }
    asio::ip::tcp::endpoint endpoint = results.begin()->endpoint();
    endpoint.port(uint16_t(port));
    auto self = shared_from_this();
    m_context->socket.async_connect(
        endpoint, asio::bind_executor(m_context->strand, [this, self, generation](const std::error_code &e) {
            handle_connect(generation, e);
        }));
}

void CRztConnection::handle_connect(uint64_t generation, const std::error_code &error)
{
    if (generation != m_generation)
        return;
    if (error) {
        OnError(error);
        return;
    }
    std::error_code ignored;
    if (ResetsOnClose())
        m_context->socket.set_option(asio::socket_base::linger(true, 0), ignored);
    // The read handler's own reads must come back at once when nothing is buffered; without
    // that it leaves every read to the service.
    std::error_code blocking;
    m_context->socket.non_blocking(true, blocking);
    m_readsItself = !blocking;
    m_socketOpen = true;
    m_buffer.Clear();
    m_loginPhase = true;
    if (!async_request_command(LoginRequest()))
        return;
    StartRead(generation, rzt::kHeaderSize);
}

void CRztConnection::StartRead(uint64_t generation, size_t atLeast)
{
    const size_t have = m_buffer.Available();
    const size_t want = atLeast > have ? atLeast - have : 1;
    const bool login = m_loginPhase;
    // The login answer's read takes what comes; the stream's reads keep frames where they lie.
    const rzt::CReceiveBuffer::Room room = login ? m_buffer.ReadRoom(want) : rzt::StreamReadRoom(m_buffer);
    auto self = shared_from_this();
    asio::async_read(m_context->socket, asio::buffer(room.at, room.size), asio::transfer_at_least(want),
                     asio::bind_executor(m_context->strand,
                                         [this, self, generation, login](const std::error_code &error, size_t bytes) {
                                             if (login)
                                                 handle_response_login(generation, error, bytes);
                                             else
                                                 handle_complet_read(generation, error, bytes);
                                         }));
}

void CRztConnection::handle_response_login(uint64_t generation, const std::error_code &error, size_t bytes)
{
    if (generation != m_generation)
        return;
    if (error || bytes == 0) {
        OnError(error ? error : std::make_error_code(std::errc::connection_reset));
        return;
    }
    m_buffer.Wrote(bytes);
    if (m_buffer.Available() < rzt::kHeaderSize) {
        StartRead(generation, rzt::kHeaderSize);
        return;
    }
    // The answer reaches the owner: nothing more once it detached.
    const CRztDeliveryGate::Pass pass(m_gate);
    if (!pass)
        return;
    uint8_t header[rzt::kHeaderSize];
    std::memcpy(header, m_buffer.Data(), rzt::kHeaderSize);
    m_buffer.Consume(rzt::kHeaderSize);
    if (!OnLoginAnswer(header))
        return;
    m_loginPhase = false;
    m_awaitingLogin = false;
    if (m_loginTimer)
        m_loginTimer->cancel();
    // A client may stay short of kLoggedIn after its login (the search connection waits for
    // the recorder's information first); only a close ends the stream here.
    if (generation == m_generation && m_state != kClosed && m_state != kNeverConnected) {
        // What came with the answer is the stream's first bytes.
        if (Scan(generation) == rzt::ScanResult::Failed) {
            OnError(std::make_error_code(std::errc::message_size));
            return;
        }
        if (generation == m_generation)
            StartRead(generation, rzt::kHeaderSize);
    }
}

void CRztConnection::handle_complet_read(uint64_t generation, const std::error_code &error, size_t bytes)
{
    if (generation != m_generation)
        return;
    if (error || bytes == 0) {
        OnError(error ? error : std::make_error_code(std::errc::connection_reset));
        return;
    }
    const CRztDeliveryGate::Pass pass(m_gate);
    if (!pass || m_state == kClosed) {
        // Closed, or its owner gone: the bytes go nowhere and no read follows.
        m_buffer.Clear();
        return;
    }
    m_buffer.Wrote(bytes);
    // What arrived meanwhile is read here, a bounded number of times, before the next
    // completion is asked for: a burst of frames would otherwise take one completion each, and
    // each hands the service's reactor to another worker thread.
    for (int round = 0;; ++round) {
        if (Scan(generation) == rzt::ScanResult::Failed) {
            qCWarning(lcDp3Net).noquote() << m_name << "answer past its bound; closing the connection";
            OnError(std::make_error_code(std::errc::message_size));
            return;
        }
        if (generation != m_generation || m_state == kClosed || !m_gate.IsOpen() || round == kReadsPerCompletion
            || !m_readsItself)
            break;
        std::error_code readError;
        const rzt::CReceiveBuffer::Room room = rzt::StreamReadRoom(m_buffer);
        const size_t got = m_context->socket.read_some(asio::buffer(room.at, room.size), readError);
        if (readError == asio::error::would_block || readError == asio::error::try_again)
            break;
        if (readError || got == 0) {
            OnError(readError ? readError : std::make_error_code(std::errc::connection_reset));
            return;
        }
        m_buffer.Wrote(got);
    }
    if (generation == m_generation)
        StartRead(generation, 1);
}

rzt::ScanResult CRztConnection::Scan(uint64_t generation)
{
    std::unique_lock<std::recursive_mutex> lock(m_stateLock);
    m_scanLock = &lock;
    m_scanGeneration = generation;
    const rzt::ScanResult result = rzt::ScanPackets(m_buffer, *this);
    m_scanLock = nullptr;
    return result;
}

bool CRztConnection::async_request_command(const QByteArray &request)
{
    if (!m_socketOpen || request.isEmpty())
        return false;
    const uint64_t generation = m_generation;
    std::lock_guard<std::mutex> lock(m_sendLock);
    m_queue.push_back(request);
    if (!m_writing) {
        m_writing = true;
        StartWriteLocked(generation);
    }
    return true;
}

void CRztConnection::StartWriteLocked(uint64_t generation)
{
    // The lambda's copy keeps the bytes alive until the write ends, even when the queue is
    // discarded meanwhile.
    QByteArray bytes = m_queue.front();
    auto self = shared_from_this();
    asio::post(m_context->strand, [this, self, generation, bytes] {
        if (generation != m_generation)
            return;
        asio::async_write(m_context->socket, asio::buffer(bytes.constData(), size_t(bytes.size())),
                          asio::bind_executor(m_context->strand,
                                              [this, self, generation, bytes](const std::error_code &error, size_t) {
                                                  handle_complet_write(generation, error);
                                              }));
    });
}

void CRztConnection::handle_complet_write(uint64_t generation, const std::error_code &error)
{
    if (generation != m_generation)
        return;
    if (error) {
        OnError(error);
        return;
    }
    std::lock_guard<std::mutex> lock(m_sendLock);
    if (!m_queue.empty())
        m_queue.pop_front();
    if (m_queue.empty())
        m_writing = false;
    else
        StartWriteLocked(generation);
}

void CRztConnection::OnError(const std::error_code &error)
{
    bool wasOpen;
    {
        std::lock_guard<std::recursive_mutex> state(m_stateLock);
        {
            std::lock_guard<std::mutex> lock(m_sendLock);
            m_queue.clear();
            m_writing = false;
        }
        wasOpen = m_state != kClosed;
        m_state = kClosed;
        m_socketOpen = false;
        ++m_generation;
        CloseSocket();
        if (wasOpen)
            OnFailed(error);
    }
    if (wasOpen) {
        const CRztDeliveryGate::Pass pass(m_gate);
        if (pass)
            OnFailedReport(error);
    }
    // A waiter gives up at once instead of running out its time.
    SetAnswered();
}

void CRztConnection::Close()
{
    m_state = kClosed;
    m_socketOpen = false;
    ++m_generation;
    {
        std::lock_guard<std::mutex> lock(m_sendLock);
        m_queue.clear();
        m_writing = false;
    }
    try {
        auto self = shared_from_this();
        asio::post(m_context->strand, [this, self] { CloseSocket(); });
    } catch (const std::bad_weak_ptr &) {
        // Being destroyed: the destructor closes the socket.
    }
}

void CRztConnection::CloseSocket()
{
    std::error_code ignored;
    if (m_loginTimer)
        m_loginTimer->cancel();
    m_context->resolver.cancel();
    if (m_context->socket.is_open()) {
        m_context->socket.cancel(ignored);
        m_context->socket.close(ignored);
    }
}

void CRztConnection::ArmLoginDeadline(uint64_t generation)
{
    const int deadline = LoginDeadlineMs();
    if (deadline <= 0)
        return;
    m_awaitingLogin = true;
    m_loginTimer = std::make_unique<asio::steady_timer>(m_context->strand, std::chrono::milliseconds(deadline));
    // A weak hold: a pending deadline does not keep a closed connection alive.
    std::weak_ptr<CRztConnection> weak = shared_from_this();
    m_loginTimer->async_wait([weak, generation](const std::error_code &error) {
        if (error)
            return;
        if (const auto self = weak.lock())
            self->LoginTimedOut(generation);
    });
}

void CRztConnection::LoginTimedOut(uint64_t generation)
{
    // An expiry already queued when the answer came is no time-out.
    if (!m_awaitingLogin || generation != m_generation || m_state == kClosed)
        return;
    // A recorder that takes the connection and never answers the login would leave it
    // connecting for good, and every later connect would find it under way.
    qCWarning(lcDp3Net).noquote() << m_name << "got no login answer within" << LoginDeadlineMs() / 1000 << "s";
    OnError(std::make_error_code(std::errc::timed_out));
}

QByteArray CRztConnection::LoginByRule(const rzt::LoginCredentials &credentials, int loginKind, const QString &address)
{
    if (loginKind == 3) {
        m_form = rzt::LoginForm::Digest;
        return rzt::BuildLogin(m_form, credentials, rzt::MakeNonce());
    }
    m_form = m_scrambled ? rzt::LoginForm::Scrambled : rzt::LoginForm::Plain;
    if (m_form == rzt::LoginForm::Plain)
        qCWarning(lcDp3Net).noquote() << m_name << "logs in to" << address << "with the plain login";
    return rzt::BuildLogin(m_form, credentials);
}

bool CRztConnection::FallBackToPlain(const rzt::LoginAnswer &answer, const QString &address,
                                     const QLoggingCategory &category)
{
    if (answer.accepted || m_form != rzt::LoginForm::Scrambled || answer.refusal == rzt::kKnowsLoginForm)
        return false;
    // The plain form, no safer against a listener, is the one such a recorder takes.
    const auto log = [&category]() -> const QLoggingCategory & { return category; };
    qCWarning(log).noquote() << m_name << address << "does not take the scrambled login; plain follows";
    m_scrambled = false;
    m_state = kNeverConnected;
    return true;
}

void CRztConnection::ClearAnswer()
{
    m_answered = false;
    std::lock_guard<std::mutex> lock(m_waitLock);
    m_answerPending = false;
}

void CRztConnection::SetAnswered()
{
    m_answered = true;
    {
        std::lock_guard<std::mutex> lock(m_waitLock);
        m_answerPending = true;
    }
    m_waitCondition.notify_all();
}

bool CRztConnection::PollingMsg(int seconds)
{
    if (m_polling.exchange(true))
        return false;
    struct Leave
    {
        std::atomic<bool> &polling;
        ~Leave() { polling = false; }
    } leave {m_polling};
    QElapsedTimer timer;
    timer.start();
    const qint64 limit = qint64(seconds) * 1000;
    while (!m_answered) {
        if (timer.elapsed() >= limit) {
            m_answered = true;
            return false;
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        std::unique_lock<std::mutex> lock(m_waitLock);
        m_waitCondition.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_answerPending; });
    }
    return true;
}

bool CRztConnection::blockWait(unsigned long milliseconds)
{
    std::unique_lock<std::mutex> lock(m_waitLock);
    return m_waitCondition.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_answerPending; });
}
