#include "SockUtil.h"

#include <QString>

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int PollTimeout(unsigned long timeout)
{
    return timeout > static_cast<unsigned long>(INT_MAX) ? INT_MAX : int(timeout);
}

// 1 ready, 0 time-out, -1 failure.
int WaitFor(int fd, short events, unsigned long timeout)
{
    pollfd p {fd, events, 0};
    for (;;) {
        const int r = ::poll(&p, 1, PollTimeout(timeout));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return r;
        if (p.revents & POLLNVAL)
            return -1;
        // An error or hang-up still lets the next call report what happened.
        return 1;
    }
}

// Handle 0 means "none": a socket that lands on descriptor 0 moves elsewhere.
int NewSocket(int type)
{
    int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd == 0) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
        ::close(fd);
        fd = moved;
    }
    return fd;
}

QByteArray Narrow(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text).toUtf8() : QByteArray();
}

} // namespace

int CSockUtil::Recv(unsigned int sock, unsigned long timeout, unsigned char *buf, int len, unsigned long flags)
{
    if (sock == 0 || !buf || len <= 0)
        return -1;
    const int ready = WaitFor(int(sock), POLLIN, timeout);
    if (ready <= 0)
        return ready;
    for (;;) {
        const ssize_t n = ::recv(int(sock), buf, size_t(len), int(flags) | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return 0;
        return n > 0 ? int(n) : -1;
    }
}

bool CSockUtil::PeerClosed(unsigned int sock)
{
    if (sock == 0)
        return true;
    pollfd p {int(sock), short(POLLIN | POLLRDHUP), 0};
    int r;
    do {
        r = ::poll(&p, 1, 0);
    } while (r < 0 && errno == EINTR);
    return r < 0 || (r > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)));
}

int CSockUtil::RecvAll(unsigned int sock, unsigned long timeout, unsigned char *buf, int len, unsigned long flags)
{
    if (sock == 0 || !buf || len <= 0)
        return -1;
    const int rest = int(flags & ~static_cast<unsigned long>(MSG_PEEK));
    int done = 0;
    while (done < len) {
        const int n = Recv(sock, timeout, buf + done, len - done, static_cast<unsigned long>(rest));
        if (n <= 0)
            return -1;
        done += n;
    }
    return done;
}

int CSockUtil::Send(unsigned int sock, unsigned long timeout, const unsigned char *buf, int len, unsigned long flags)
{
    if (sock == 0 || !buf || len < 0)
        return -1;
    if (len == 0)
        return 0;
    if (WaitFor(int(sock), POLLOUT, timeout) <= 0)
        return -1;
    for (;;) {
        const ssize_t n = ::send(int(sock), buf, size_t(len), int(flags) | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return 0;
        return n >= 0 ? int(n) : -1;
    }
}

int CSockUtil::SendAll(unsigned int sock, unsigned long timeout, const unsigned char *buf, int len, unsigned long flags)
{
    if (sock == 0 || !buf || len < 0)
        return -1;
    int done = 0;
    while (done < len) {
        const int n = Send(sock, timeout, buf + done, len - done, flags);
        if (n <= 0)
            return -1;
        done += n;
    }
    return done;
}

unsigned int CSockUtil::Connect(const char *host, unsigned short port, unsigned long timeout)
{
    unsigned long addresses[8];
    const int count = StrToAddr(host, addresses, 8);
    for (int i = 0; i < count; ++i) {
        const int fd = NewSocket(SOCK_STREAM);
        if (fd < 0)
            return 0;
        if (Connect(static_cast<unsigned int>(fd), addresses[i], port, timeout) == 0)
            return static_cast<unsigned int>(fd);
        ::close(fd);
    }
    return 0;
}

unsigned int CSockUtil::Connect(const wchar_t *host, unsigned short port, unsigned long timeout)
{
    const QByteArray narrow = Narrow(host);
    return Connect(narrow.constData(), port, timeout);
}

int CSockUtil::Connect(unsigned int sock, const char *host, unsigned short port, unsigned long timeout)
{
    unsigned long address = 0;
    if (sock == 0 || StrToAddr(host, &address, 1) <= 0)
        return -1;
    return Connect(sock, address, port, timeout);
}

int CSockUtil::Connect(unsigned int sock, const wchar_t *host, unsigned short port, unsigned long timeout)
{
    const QByteArray narrow = Narrow(host);
    return Connect(sock, narrow.constData(), port, timeout);
}

int CSockUtil::Connect(unsigned int sock, unsigned long address, unsigned short port, unsigned long timeout)
{
    if (sock == 0)
        return -1;
    const int fd = int(sock);
    const int oldFlags = ::fcntl(fd, F_GETFL, 0);
    if (oldFlags < 0 || ::fcntl(fd, F_SETFL, oldFlags | O_NONBLOCK) < 0)
        return -1;
    sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = static_cast<in_addr_t>(address);
    int result = -1;
    int r = ::connect(fd, reinterpret_cast<const sockaddr *>(&sa), sizeof(sa));
    if (r == 0) {
        result = 0;
    } else if (errno == EINPROGRESS || errno == EINTR) {
        if (WaitFor(fd, POLLOUT, timeout) > 0) {
            int error = 0;
            socklen_t size = sizeof(error);
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
                result = 0;
        }
    }
    ::fcntl(fd, F_SETFL, oldFlags);
    return result;
}

int CSockUtil::StrToAddr(const char *host, unsigned long *address, int count)
{
    if (count <= 0)
        return -1;
    if (!host || !address || !*host)
        return 0;
    in_addr numeric {};
    if (::inet_pton(AF_INET, host, &numeric) == 1) {
        address[0] = numeric.s_addr;
        return 1;
    }
    return GetHostByName(host, address, count);
}

int CSockUtil::StrToAddr(const wchar_t *host, unsigned long *address, int count)
{
    const QByteArray narrow = Narrow(host);
    return StrToAddr(narrow.constData(), address, count);
}

int CSockUtil::GetHostByName(const char *host, unsigned long *address, int count)
{
    if (count <= 0)
        return -1;
    if (!host || !address || !*host)
        return 0;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &list) != 0)
        return 0;
    int written = 0;
    for (addrinfo *a = list; a && written < count; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in))
            continue;
        address[written++] = reinterpret_cast<const sockaddr_in *>(a->ai_addr)->sin_addr.s_addr;
    }
    ::freeaddrinfo(list);
    return written;
}

int CSockUtil::GetHostByName(const wchar_t *host, unsigned long *address, int count)
{
    const QByteArray narrow = Narrow(host);
    return GetHostByName(narrow.constData(), address, count);
}

int CSockUtil::SetBlockingMode(unsigned int sock, bool blocking)
{
    if (sock == 0)
        return -1;
    const int flags = ::fcntl(int(sock), F_GETFL, 0);
    if (flags < 0)
        return -1;
    const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return ::fcntl(int(sock), F_SETFL, wanted) == 0 ? 0 : -1;
}

unsigned int CSockUtil::BindUDP(unsigned short port)
{
    const int fd = NewSocket(SOCK_DGRAM);
    if (fd < 0)
        return 0;
    sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&sa), sizeof(sa)) != 0) {
        ::close(fd);
        return 0;
    }
    return static_cast<unsigned int>(fd);
}

unsigned short CSockUtil::LocalPort(unsigned int sock)
{
    sockaddr_in sa {};
    socklen_t size = sizeof(sa);
    if (sock == 0 || ::getsockname(int(sock), reinterpret_cast<sockaddr *>(&sa), &size) != 0
        || sa.sin_family != AF_INET)
        return 0;
    return ntohs(sa.sin_port);
}

void CSockUtil::Close(unsigned int sock)
{
    if (sock != 0)
        ::close(int(sock));
}
