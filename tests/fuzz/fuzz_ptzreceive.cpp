// The CGI controller's and the proxy client's receive loops at their entry points, on a loopback
// connection whose far end sends the input and closes: QPanTiltV2::RecvData after a request, and
// QHttpProxyClient::Open's answer to its CONNECT. Each must agree with the end-of-reply rule over
// the same bytes (complete, incomplete, unacceptable), keep the status of a complete reply, and
// end (the far end's close or the header's bound) without reading past what was sent.
#include "HttpReply.h"
#include "QHttpProxyClient.h"
#include "QPanTiltV2.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int g_listener = -1;
quint16 g_port = 0;

// The far end: takes the connection the client made and sends it the input, then closes.
int Serve(const uint8_t *data, size_t size)
{
    const int fd = ::accept(g_listener, nullptr, nullptr);
    if (fd < 0)
        std::abort();
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::send(fd, data + written, size - written, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    ::shutdown(fd, SHUT_WR);
    return fd;
}

// What the rule says of the input as the loop reads it, 1023 bytes at a time.
int Expected(const uint8_t *data, size_t size, int *status)
{
    PanTiltHttp::CReplyCollector collector;
    int result = 1;
    for (size_t at = 0; at < size && result == 1; at += 1023)
        result = collector.append(reinterpret_cast<const char *>(data) + at, qMin<size_t>(1023, size - at));
    *status = collector.status();
    // The collector and the one-shot rule agree on every complete reply.
    if (result == 0) {
        int again = -1;
        const QByteArray &bytes = collector.bytes();
        if (PanTiltHttp::parseReply(bytes.constData(), size_t(bytes.size()), &again) != 0 || again != *status)
            std::abort();
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_LOGGING_RULES", "ruridure.*=false");
    static QCoreApplication app(*argc, *argv);
    g_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (g_listener < 0 || ::bind(g_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(g_listener, 4) != 0
        || ::getsockname(g_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        std::abort();
    g_port = ntohs(address.sin_port);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // What the loopback buffers hold while nobody reads; longer says nothing new.
    if (size > 200000)
        return 0;
    int status = 0;
    const int expected = Expected(data, size, &status);

    {
        QPanTiltV2 ptz;
        _PTZ_CONNECT_PARAM param;
        param.strAddress = QStringLiteral("127.0.0.1");
        param.nPort = g_port;
        param.nConnectTimeout = 3000;
        param.bPtzEnabled = true;
        if (!ptz.Connect(param, false))
            std::abort();
        const int fd = Serve(data, size);
        const int result = ptz.RecvData();
        ::close(fd);
        if (result != (expected == 0 ? 0 : -1))
            std::abort();
        if (result == 0 && (ptz.replyStatus() != status || ptz.lastReply().toUtf8().size() > int(size) * 3))
            std::abort();
        if (result != 0 && ptz.IsConnected())
            std::abort();
    }

    {
        QHttpProxyClient proxy;
        proxy.Init("camera.local", 80, "127.0.0.1", g_port, "user", "password");
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), g_port);
        if (!socket.waitForConnected(3000))
            std::abort();
        const int fd = Serve(data, size);
        const int result = proxy.Open(&socket);
        ::close(fd);
        if (result != (expected == 0 && status == 200 ? 0 : -1))
            std::abort();
    }
    return 0;
}
