// The recorder plug-in's firmware-version reader at its entry point: readFwVersion asks the
// recorder's web port for "/config.txt" and reads the reply's "firmware" line. The far end of a
// loopback connection answers with the input and closes. Checks: the version kept is empty or a
// piece of what was sent, and no longer than it.
#include "RztLiveCmdManager.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <thread>

namespace {

int g_listener = -1;
std::shared_ptr<CRztLiveCmdManager> g_manager;

quint16 Listen(int fd)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        std::abort();
    return ntohs(address.sin_port);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_LOGGING_RULES", "ruridure.*=false");
    static QCoreApplication app(*argc, *argv);
    g_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const quint16 web = Listen(g_listener);
    // Nothing listens on the recorder port: the live login fails, the web port is still read.
    const int closed = ::socket(AF_INET, SOCK_STREAM, 0);
    const quint16 recorder = Listen(closed);
    ::close(closed);
    g_manager = std::make_shared<CRztLiveCmdManager>(QStringLiteral("stream1"));
    g_manager->Connect(QStringLiteral("127.0.0.1"), recorder, web, "admin", "secret", 2, 0, 100);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 100000)
        return 0;
    std::thread far([data, size] {
        const int fd = ::accept(g_listener, nullptr, nullptr);
        if (fd < 0)
            return;
        size_t sent = 0;
        while (sent < size) {
            const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += size_t(n);
        }
        ::shutdown(fd, SHUT_WR);
        // The request is read to its end, so that the close is not a reset that loses the reply.
        char sink[4096];
        while (::recv(fd, sink, sizeof sink, 0) > 0) { }
        ::close(fd);
    });
    g_manager->readFwVersion();
    far.join();
    const QString version = g_manager->FirmwareVersion();
    if (version.isEmpty())
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    if (version.size() > text.size() || !text.contains(version))
        std::abort();
    return 0;
}
