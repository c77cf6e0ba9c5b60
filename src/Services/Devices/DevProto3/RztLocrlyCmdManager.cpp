#include "RztLocrlyCmdManager.h"

#include "DevProto3Log.h"

#include "RztLocrlyAnswer.h"

#include "Basis/Common/LocrlyPacket.h"

#include <chrono>
#include <cstring>

CRztLocrlyCmdManager::CRztLocrlyCmdManager()
    : m_context(IOService::CreateIOContext())
{ }

CRztLocrlyCmdManager::~CRztLocrlyCmdManager()
{
    std::error_code ignored;
    m_context->socket.close(ignored);
}

void CRztLocrlyCmdManager::SetOwner(std::function<void(const QString &)> owner)
{
    std::lock_guard<std::mutex> lock(m_ownerLock);
    m_owner = std::move(owner);
}

QString CRztLocrlyCmdManager::LastError() const
{
    std::lock_guard<std::mutex> lock(m_ownerLock);
    return m_lastError;
}

bool CRztLocrlyCmdManager::Connect(QString, int, char *, char *)
{
    if (!m_enabled || m_state == kAnswered || m_state == kConnecting)
        return true;
    {
        std::lock_guard<std::mutex> lock(m_waitLock);
        m_woken = false;
    }
    m_state = kConnecting;
    const uint64_t generation = ++m_generation;
    const std::string host = m_serviceAddress.toStdString();
    const std::string port = std::to_string(m_servicePort);
    auto self = shared_from_this();
    asio::post(m_context->strand, [this, self, generation, host, port] {
        std::error_code ignored;
        m_context->socket.close(ignored);
        m_context->resolver.async_resolve(
            host, port, asio::ip::tcp::resolver::address_configured,
            asio::bind_executor(
                m_context->strand, [this, self, generation](const std::error_code &error, const auto &results) {
                    if (generation != m_generation)
                        return;
                    if (error || results.empty()) {
                        qCWarning(lcDp3Net) << "look-up service address does not resolve";
                        OnError(error ? error : std::make_error_code(std::errc::host_unreachable));
                        return;
                    }
                    m_context->socket.async_connect(
                        results.begin()->endpoint(),
                        asio::bind_executor(m_context->strand, [this, self, generation](const std::error_code &e) {
                            handle_connect(generation, e);
                        }));
                }));
    });
    return true;
}

void CRztLocrlyCmdManager::handle_connect(uint64_t generation, const std::error_code &error)
{
    if (generation != m_generation)
        return;
    if (error) {
        OnError(error);
        return;
    }
    auto request = std::make_shared<_stLocrlyPacket>();
    request->BuildLoginRequest(m_id.toUtf8().constData(), m_password.toUtf8().constData());
    auto self = shared_from_this();
    asio::async_write(
        m_context->socket, asio::buffer(request.get(), sizeof(_stLocrlyPacket)),
        asio::bind_executor(m_context->strand, [this, self, generation, request](const std::error_code &e, size_t) {
            if (generation != m_generation)
                return;
            if (e) {
                OnError(e);
                return;
            }
            m_buffer.clear();
            Read(generation);
        }));
}

void CRztLocrlyCmdManager::Read(uint64_t generation)
{
    auto self = shared_from_this();
    m_context->socket.async_read_some(
        asio::buffer(m_chunk, sizeof m_chunk),
        asio::bind_executor(m_context->strand, [this, self, generation](const std::error_code &e, size_t n) {
            handle_read(generation, e, n);
        }));
}

void CRztLocrlyCmdManager::handle_read(uint64_t generation, const std::error_code &error, size_t bytes)
{
    if (generation != m_generation)
        return;
    if (error || bytes == 0) {
        OnError(error ? error : std::make_error_code(std::errc::connection_reset));
        return;
    }
    m_buffer.insert(m_buffer.end(), m_chunk, m_chunk + bytes);
    const rzt::LocrlyAnswer answer = rzt::ReadLocrlyAnswer(m_buffer.data(), m_buffer.size());
    switch (answer.status) {
    case rzt::LocrlyAnswer::NeedMore:
        Read(generation);
        return;
    case rzt::LocrlyAnswer::Refused:
        if (!answer.error.isEmpty()) {
            std::lock_guard<std::mutex> lock(m_ownerLock);
            m_lastError = answer.error;
        }
        // A failure the waiter hears at once.
        qCWarning(lcDp3Net).noquote() << answer.problem;
        m_buffer.clear();
        Finish(kFailed, 1, QString());
        return;
    case rzt::LocrlyAnswer::Found:
        m_buffer.clear();
        Finish(kAnswered, 0, answer.address);
        return;
    }
}

void CRztLocrlyCmdManager::Finish(State state, int error, const QString &address)
{
    if (state == kAnswered) {
        std::lock_guard<std::mutex> lock(m_ownerLock);
        if (m_owner)
            m_owner(address);
    }
    m_state = state;
    m_error = error;
    m_success = state == kAnswered ? 1 : 0;
    Wake();
}

void CRztLocrlyCmdManager::OnError(const std::error_code &error)
{
    qCInfo(lcDp3Net).noquote() << "look-up failed:" << QString::fromStdString(error.message());
    m_state = kFailed;
    m_error = 1;
    Wake();
}

void CRztLocrlyCmdManager::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_waitLock);
        m_woken = true;
    }
    m_waitCondition.notify_one();
}

bool CRztLocrlyCmdManager::blockWait(unsigned long milliseconds)
{
    std::unique_lock<std::mutex> lock(m_waitLock);
    return m_waitCondition.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_woken; });
}

void CRztLocrlyCmdManager::releaseBlockWait()
{
    Wake();
}

void CRztLocrlyCmdManager::Disconnect()
{
    ++m_generation;
    auto close = [this] {
        std::error_code ignored;
        m_context->resolver.cancel();
        m_context->socket.cancel(ignored);
        m_context->socket.close(ignored);
    };
    try {
        auto self = shared_from_this();
        asio::post(m_context->strand, [self, close] { close(); });
    } catch (const std::bad_weak_ptr &) { }
    qCDebug(lcDp3Net, "Lcrls DisConnect OK.\n");
    m_state = kFailed;
    m_error = 0;
}
