#pragma once

#include "PanTiltExport.h"

#include <QByteArray>
#include <QString>

class QTcpSocket;

// Opens a tunnel through an HTTP proxy with CONNECT on a socket already connected to the proxy.
// Basic to the proxy is what proxies speak; the header line is never logged.
class PANTILT_EXPORT QHttpProxyClient
{
public:
    QHttpProxyClient();
    ~QHttpProxyClient();

    QHttpProxyClient(const QHttpProxyClient &) = delete;
    QHttpProxyClient &operator=(const QHttpProxyClient &) = delete;

    // Stores the values only when both ports are non-zero and all four texts are given (and the
    // target host is at most 255 bytes); otherwise nothing changes.
    void Init(const char *host, int port, const char *proxyHost, int proxyPort, const char *user, const char *password);
    // 0 when the proxy answered 200 (the socket now carries the target's bytes); -1 otherwise.
    int Open(QTcpSocket *socket);
    int Send();
    int Recv();
    // 1 incomplete, 0 complete with 200, -1 complete with another status or unacceptable.
    int ProcessRecv(const char *text, unsigned long length);
    // Empties the stored values; disconnects and deletes a kept socket.
    void Clear();

    QByteArray request() const;

private:
    QByteArray m_userAgent = "Ruridure-HTTP Proxy/1.0";
    QByteArray m_host;
    int m_port = 0;
    QByteArray m_proxyHost;
    int m_proxyPort = 0;
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_authorization;
    QTcpSocket *m_socket = nullptr; // borrowed
};
