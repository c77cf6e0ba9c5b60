#include "DownLoadItem.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcSnapshot, "ruridure.shell.snapshot", QtInfoMsg)

const char *const CDownLoadItem::kPath = "/snapshot/1/snapshot.jpg";

namespace {
std::atomic<int> g_exchangeTimeoutMs {8000};
}

void CDownLoadItem::SetExchangeTimeoutMs(int ms)
{
    g_exchangeTimeoutMs = ms > 0 ? ms : 8000;
}

int CDownLoadItem::ExchangeTimeoutMs()
{
    return g_exchangeTimeoutMs.load();
}

CDownLoadItem::CDownLoadItem(asio::io_context &io, std::string key, asio::ssl::context *tls)
    : m_io(io)
    , m_strand(asio::make_strand(io))
    , m_pTls(tls)
    , m_resolver(m_strand)
    , m_deadline(m_strand)
    , m_key(std::move(key))
{ }

CDownLoadItem::~CDownLoadItem() = default;

void CDownLoadItem::setConnectInfo(const std::string &host, int port, int channel, const std::string &login,
                                   const std::string &password, const std::string &authorization,
                                   bool removeOldPicture, bool ssl, const QString &filePath)
{
    QMutexLocker locker(&m_mutex);
    m_host = host;
    m_nPort = port;
    m_nChannel = channel;
    m_login = login;
    m_password = password;
    m_authorization = authorization;
    m_bSsl = ssl;
    m_filePath = filePath;
    if (removeOldPicture && !m_filePath.isEmpty() && QFile::exists(m_filePath))
        QFile::remove(m_filePath);
}

void CDownLoadItem::setBasicAuth(const std::string &authorization)
{
    QMutexLocker locker(&m_mutex);
    m_authorization = authorization;
}

std::string CDownLoadItem::BuildRequest()
{
    QMutexLocker locker(&m_mutex);
    const bool v6 = m_host.find(':') != std::string::npos;
    const std::string authority = (v6 ? "[" + m_host + "]" : m_host) + ":" + std::to_string(m_nPort);
    std::string text;
    // The absolute form, as the cameras expect it, with the port both here and in Host.
    text += "GET ";
    text += m_bSsl ? "https://" : "http://";
    text += authority;
    text += kPath;
    text += " HTTP/1.1\r\n";
    text += "Host: " + authority + "\r\n";
    text += "Accept: */*\r\n";
    text += "Application: text/html\r\n";
    text += "User-Agent: V9-HTTP Client\r\n";
    text += m_authorization;
    text += "Connection: close\r\n\r\n";
    return text;
}

bool CDownLoadItem::request()
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_bClosed || m_bBusy || (m_bConnected && m_bConnecting) || m_filePath.isEmpty() || m_host.empty())
            return false;
        m_bConnected = m_bStopped = m_bConnecting = false;
        m_bBusy = m_bConnecting = true;
    }
    const unsigned exchange = ++m_nExchange;
    std::string text = BuildRequest();
    asio::post(m_strand, [self = shared_from_this(), exchange, text = std::move(text)]() mutable {
        if (self->stale(exchange))
            return;
        self->m_request = std::move(text);
        self->start(exchange);
    });
    return true;
}

void CDownLoadItem::start(unsigned exchange)
{
    std::string host;
    std::string port;
    {
        QMutexLocker locker(&m_mutex);
        if (m_bClosed)
            return;
        host = m_host;
        port = std::to_string(m_nPort);
    }
    m_response.clear();
    m_reply = CSnapshotReply();
    closeSocket();
    m_deadline.expires_after(std::chrono::milliseconds(ExchangeTimeoutMs()));
    m_deadline.async_wait([self = shared_from_this(), exchange](const std::error_code &error) {
        if (error || exchange != self->m_nExchange)
            return;
        self->AbnormalDisconnect(asio::error::timed_out, "no answer before the deadline");
    });
    m_resolver.async_resolve(host, port, asio::ip::resolver_base::address_configured,
                             [self = shared_from_this(), exchange](const std::error_code &error,
                                                                   asio::ip::tcp::resolver::results_type results) {
                                 self->handle_resolve(exchange, error, results);
                             });
}

asio::ip::tcp::socket &CDownLoadItem::socket()
{
    return m_secure ? m_secure->next_layer() : *m_plain;
}

void CDownLoadItem::closeSocket()
{
    std::error_code ignored;
    if (m_secure)
        m_secure->next_layer().close(ignored);
    if (m_plain)
        m_plain->close(ignored);
}

void CDownLoadItem::handle_resolve(unsigned exchange, const std::error_code &error,
                                   const asio::ip::tcp::resolver::results_type &results)
{
    if (stale(exchange))
        return;
    if (error || results.empty())
        return AbnormalDisconnect(error ? error : asio::error::host_not_found, "name resolution failed");
    bool ssl = false;
    {
        QMutexLocker locker(&m_mutex);
        if (m_bClosed || m_bStopped)
            return;
        ssl = m_bSsl;
    }
    if (ssl && m_pTls) {
        m_plain.reset();
        m_secure.reset(new asio::ssl::stream<asio::ip::tcp::socket>(m_strand, *m_pTls));
    } else {
        m_secure.reset();
        m_plain.reset(new asio::ip::tcp::socket(m_strand));
    }
    asio::async_connect(socket(), results,
                        [self = shared_from_this(), exchange](const std::error_code &error,
                                                              const asio::ip::tcp::endpoint &) {
                            self->handle_connect(exchange, error);
                        });
}

void CDownLoadItem::handle_connect(unsigned exchange, const std::error_code &error)
{
    if (stale(exchange))
        return;
    if (error)
        return AbnormalDisconnect(error, "connect failed");
    {
        QMutexLocker locker(&m_mutex);
        if (m_bClosed || m_bStopped)
            return;
        m_bConnecting = false;
        m_bConnected = true;
    }
    std::error_code ignored;
    socket().set_option(asio::socket_base::linger(true, 0), ignored);
    if (m_secure) {
        std::string host;
        {
            QMutexLocker locker(&m_mutex);
            host = m_host;
        }
        std::error_code parsed;
        asio::ip::make_address(host, parsed);
        // A name goes into the handshake (SNI); the certificate must name the host or address.
        if (parsed)
            SSL_set_tlsext_host_name(m_secure->native_handle(), host.c_str());
        m_secure->set_verify_mode(asio::ssl::verify_peer);
        m_secure->set_verify_callback(asio::ssl::host_name_verification(host));
        m_secure->async_handshake(asio::ssl::stream_base::client,
                                  [self = shared_from_this(), exchange](const std::error_code &error) {
                                      self->handle_handshake(exchange, error);
                                  });
        return;
    }
    handle_handshake(exchange, std::error_code());
}

void CDownLoadItem::handle_handshake(unsigned exchange, const std::error_code &error)
{
    if (stale(exchange))
        return;
    if (error)
        return AbnormalDisconnect(error, "TLS handshake failed");
    auto done = [self = shared_from_this(), exchange](const std::error_code &error, std::size_t) {
        self->handle_write_request(exchange, error);
    };
    if (m_secure)
        asio::async_write(*m_secure, asio::buffer(m_request), done);
    else
        asio::async_write(*m_plain, asio::buffer(m_request), done);
}

void CDownLoadItem::handle_write_request(unsigned exchange, const std::error_code &error)
{
    if (stale(exchange))
        return;
    if (error)
        return AbnormalDisconnect(error, "request not sent");
    readMore(exchange);
}

void CDownLoadItem::readMore(unsigned exchange)
{
    auto done = [self = shared_from_this(), exchange](const std::error_code &error, std::size_t bytes) {
        self->handle_read(exchange, error, bytes);
    };
    if (m_secure)
        m_secure->async_read_some(asio::buffer(m_chunk), done);
    else
        m_plain->async_read_some(asio::buffer(m_chunk), done);
}

void CDownLoadItem::handle_read(unsigned exchange, const std::error_code &error, std::size_t bytes)
{
    if (stale(exchange))
        return;
    {
        QMutexLocker locker(&m_mutex);
        if (m_bClosed || m_bStopped)
            return;
    }
    if (bytes > 0)
        m_response.append(m_chunk.data(), std::min(bytes, m_chunk.size()));
    switch (m_reply.Feed(m_response)) {
    case CSnapshotReply::Done:
        finish();
        return;
    case CSnapshotReply::Failed:
        return AbnormalDisconnect(asio::error::invalid_argument, m_reply.Reason());
    case CSnapshotReply::NeedMore:
        break;
    }
    if (error)
        return AbnormalDisconnect(error, error == asio::error::eof ? "the answer ended early" : "read failed");
    readMore(exchange);
}

void CDownLoadItem::finish()
{
    const bool written = makeImageFile(m_response.data() + m_reply.BodyOffset(),
                                       static_cast<std::size_t>(m_reply.ContentLength()));
    m_response.clear();
    m_response.shrink_to_fit();
    m_deadline.cancel();
    closeSocket();
    QMutexLocker locker(&m_mutex);
    if (!written)
        qCDebug(lcSnapshot).noquote() << "snapshot of" << QString::fromStdString(m_key) << "not written";
    m_bBusy = m_bConnecting = m_bConnected = false;
}

bool CDownLoadItem::makeImageFile(const char *data, std::size_t size)
{
    QString path;
    {
        QMutexLocker locker(&m_mutex);
        if (m_bClosed || m_filePath.isEmpty())
            return false;
        path = m_filePath;
    }
    // The old picture stays until the new one is complete on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data, qint64(size)) != qint64(size)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void CDownLoadItem::AbnormalDisconnect(const std::error_code &error, const char *reason)
{
    m_deadline.cancel();
    m_response.clear();
    m_response.shrink_to_fit();
    QMutexLocker locker(&m_mutex);
    if (m_bClosed) {
        m_bBusy = false;
        return;
    }
    qCDebug(lcSnapshot).noquote() << "snapshot of" << QString::fromStdString(m_key) << "failed:" << reason
                                  << QString::fromStdString(error.message());
    closeSocket();
    m_resolver.cancel();
    m_bBusy = m_bConnecting = m_bConnected = false;
}

void CDownLoadItem::Disconnect()
{
    {
        QMutexLocker locker(&m_mutex);
        m_bStopped = true;
        m_bBusy = m_bConnected = m_bConnecting = false;
        ++m_nExchange;
    }
    // The socket and resolver belong to the strand.
    asio::post(m_strand, [self = shared_from_this()] {
        self->m_deadline.cancel();
        self->m_resolver.cancel();
        self->closeSocket();
    });
}

void CDownLoadItem::Close()
{
    {
        QMutexLocker locker(&m_mutex);
        m_bClosed = true;
    }
    asio::post(m_strand, [self = shared_from_this()] {
        self->m_response.clear();
        self->m_response.shrink_to_fit();
    });
}

void CDownLoadItem::Initialize()
{
    QMutexLocker locker(&m_mutex);
    m_bConnected = m_bStopped = m_bConnecting = m_bBusy = false;
}

void CDownLoadItem::SetEnable(bool enable)
{
    QMutexLocker locker(&m_mutex);
    m_bEnabled = enable;
}

bool CDownLoadItem::IsEnabled()
{
    QMutexLocker locker(&m_mutex);
    return m_bEnabled;
}

bool CDownLoadItem::IsConnected()
{
    QMutexLocker locker(&m_mutex);
    return m_bConnected;
}

bool CDownLoadItem::IsBusy()
{
    QMutexLocker locker(&m_mutex);
    return m_bBusy;
}

QString CDownLoadItem::FilePath()
{
    QMutexLocker locker(&m_mutex);
    return m_filePath;
}
