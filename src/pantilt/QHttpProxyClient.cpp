#include "QHttpProxyClient.h"

#include "HttpReply.h"

#include "Bytes/Base64.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

#include <cstdlib>
#include <cstring>

QHttpProxyClient::QHttpProxyClient() = default;
QHttpProxyClient::~QHttpProxyClient() = default;

void QHttpProxyClient::Init(const char *host, int port, const char *proxyHost, int proxyPort, const char *user,
                            const char *password)
{
    if (!host || !proxyHost || !user || !password || port == 0 || proxyPort == 0)
        return;
    if (std::strlen(host) > 255 || std::strlen(proxyHost) > 255)
        return;
    m_host = host;
    m_port = port;
    m_proxyHost = proxyHost;
    m_proxyPort = proxyPort;
    m_user = user;
    m_password = password;
    const QByteArray plain = m_user + ':' + m_password;
    char *encoded = base64_encode(plain.constData(), unsigned(plain.size()));
    if (!encoded)
        return;
    m_authorization = QByteArray("Proxy-Authorization: Basic ") + QByteArray(encoded) + QByteArray("\r\n");
    std::free(encoded);
}

QByteArray QHttpProxyClient::request() const
{
    return "CONNECT " + m_host + ':' + QByteArray::number(m_port) + " HTTP/1.0\r\nUser-Agent: " + m_userAgent
        + "\r\nProxy-Connection: Keep-Alive\r\nContent-Length: 0\r\nPragma: no-cache\r\n" + m_authorization + "\r\n";
}

int QHttpProxyClient::Open(QTcpSocket *socket)
{
    m_socket = socket;
    if (Send() < 1)
        return -1;
    return Recv() == 0 ? 0 : -1;
}

int QHttpProxyClient::Send()
{
    if (!m_socket)
        return 0;
    const qint64 written = m_socket->write(request());
    m_socket->flush();
    return written < 0 ? 0 : int(written);
}

int QHttpProxyClient::Recv()
{
    if (!m_socket)
        return -1;
    // A proxy that trickles its answer gets this long for the whole of it.
    QDeadlineTimer deadline(10000);
    PanTiltHttp::CReplyCollector reply;
    for (;;) {
        const int left = int(qMin<qint64>(5000, deadline.remainingTime()));
        if (m_socket->bytesAvailable() == 0 && (left <= 0 || !m_socket->waitForReadyRead(left)))
            return -1;
        const QByteArray chunk = m_socket->read(1023);
        if (chunk.isEmpty())
            return -1;
        const int result = reply.append(chunk.constData(), size_t(chunk.size()));
        if (result < 0)
            return -1;
        if (result == 0)
            return ProcessRecv(reply.bytes().constData(), ulong(reply.bytes().size()));
    }
}

int QHttpProxyClient::ProcessRecv(const char *text, unsigned long length)
{
    int status = 0;
    const int result = PanTiltHttp::parseReply(text, length, &status);
    if (result != 0)
        return result;
    return status == 200 ? 0 : -1;
}

void QHttpProxyClient::Clear()
{
    m_host.clear();
    m_proxyHost.clear();
    m_user.clear();
    m_password.clear();
    m_authorization.clear();
    m_port = m_proxyPort = 0;
    if (m_socket) {
        m_socket->disconnectFromHost();
        delete m_socket;
        m_socket = nullptr;
    }
}
