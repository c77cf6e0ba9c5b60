/*
 * Asks one export size in a strict sequence on the calling thread: login, information, overlapped
 * sections, size, with each answer read before the next request goes out. BlockingSocket supplies
 * the connection and the bounded waits, and ReadAnswer gathers one answer from whatever pieces
 * arrive. The exchange knows only RztSideLink, so it runs the same over a real socket or over
 * prepared bytes. A failure at a step returns at once with ok false and bytes still all ones.
 */
#include "RztExportSizeQuery.h"

#include "DevProto3Log.h"
#include "RztConnection.h"
#include "RztExportWire.h"
#include "RztSearchWire.h"

#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace rzt;

namespace {

constexpr int kWaitMs = 3000;
constexpr int kBufferLimit = 4096;

// One blocking socket, closed abortively when it goes.
class BlockingSocket : public RztSideLink
{
public:
    ~BlockingSocket() override
    {
        if (m_fd >= 0) {
            // Lingering for 0 seconds makes close drop unsent data and reset the connection
            // instead of shutting it down in order.
            const linger abortive {1, 0};
            setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof(abortive));
            ::close(m_fd);
        }
    }

    bool connectTo(const QString &address, int port)
    {
        addrinfo hints {};
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        hints.ai_flags = AI_ADDRCONFIG;
        addrinfo *found = nullptr;
        if (getaddrinfo(address.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0
            || !found)
            return false;
        // Non-blocking, so that connect returns at once with EINPROGRESS and the wait can be
        // limited by poll. Only the first address found is tried.
        m_fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK, found->ai_protocol);
        bool connected = false;
        if (m_fd >= 0) {
            const int result = ::connect(m_fd, found->ai_addr, found->ai_addrlen);
            if (result == 0)
                connected = true;
            else if (errno == EINPROGRESS && wait(POLLOUT)) {
                // A writable socket only says that the attempt is over; SO_ERROR tells how it
                // ended, with 0 for connected.
                int error = 0;
                socklen_t length = sizeof(error);
                connected = getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            }
        }
        // Freed on success and failure alike; a descriptor that failed to connect is left to the
        // destructor.
        freeaddrinfo(found);
        return connected;
    }

    bool send(const QByteArray &bytes) override
    {
        int sent = 0;
        // send may take only part of the bytes, so the loop goes on from where it stopped, with a
        // new wait each time. MSG_NOSIGNAL turns a closed peer into an error return instead of
        // SIGPIPE, which would end the process by default.
        while (sent < bytes.size()) {
            if (!wait(POLLOUT))
                return false;
            const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += int(n);
        }
        return true;
    }

    long receive(char *into, size_t room) override
    {
        // A timeout gives 0, the same as a peer that closed; ReadAnswer gives up on both.
        if (!wait(POLLIN))
            return 0;
        return long(::recv(m_fd, into, room, 0));
    }

private:
    bool wait(short events)
    {
        pollfd entry {m_fd, events, 0};
        // An error or hang-up without the wanted event counts as failure, and so does an
        // interrupted poll.
        return ::poll(&entry, 1, kWaitMs) == 1 && (entry.revents & events);
    }

    int m_fd = -1;
};

// Reads until `expected` bytes are in, or with `expected` 0 until the header's length at 20
// says the answer is whole; never more than the buffer limit.
bool ReadAnswer(RztSideLink &link, QByteArray &buffer, int expected)
{
    buffer.clear();
    char chunk[kBufferLimit];
    for (;;) {
        // Kept in 64 bits so that a length near the 32-bit limit cannot wrap round to a small one;
        // it fails the limit check below instead. A length of 100 makes the answer whole at
        // kHeaderSize + 100 bytes.
        int64_t need = expected;
        if (need == 0 && buffer.size() >= int(kHeaderSize))
            need = int64_t(kHeaderSize) + int64_t(ReadU32(buffer, 20));
        if (need > kBufferLimit)
            return false;
        if (need > 0 && buffer.size() >= need)
            return true;
        const size_t room = size_t(kBufferLimit - buffer.size());
        const long n = room ? link.receive(chunk, room) : 0;
        // A link that claims more than the room it was given is refused before the append, which
        // would otherwise read past the chunk.
        if (n <= 0 || size_t(n) > room)
            return false;
        buffer.append(chunk, int(n));
    }
}

} // namespace

QByteArray ExportSizeRequest(const RztExportSizeRequest &request, int32_t overlapId)
{
    return ExportWindowRequest(kExportSize, overlapId, request.channelMask, request.start, request.end,
                               request.useStartDst, request.useEndDst);
}

RztExportSizeResult QueryExportSize(const RztExportSizeRequest &request)
{
    BlockingSocket socket;
    if (!socket.connectTo(CRztConnection::HostOf(request.address), request.port)) {
        qCWarning(lcDp3Net).noquote() << "export size: cannot reach" << request.address << "port" << request.port;
        return RztExportSizeResult();
    }
    return QueryExportSize(request, socket);
}

RztExportSizeResult QueryExportSize(const RztExportSizeRequest &request, RztSideLink &socket)
{
    RztExportSizeResult result;
    const LoginCredentials credentials {request.user, request.password, request.stream1 ? 100u : 127u, request.oemCode};
    const QByteArray login = request.loginKind == 3 ? BuildLogin(LoginForm::Digest, credentials, MakeNonce())
                                                    : BuildLogin(LoginForm::Plain, credentials);
    QByteArray answer;
    // The login answer is a header alone, so a fixed length is read and the length field is not
    // consulted.
    if (!socket.send(login) || !ReadAnswer(socket, answer, int(kHeaderSize))) {
        qCWarning(lcDp3Net).noquote() << "export size: no login answer from" << request.address;
        return result;
    }
    if (ReadU32(answer, 12) != kLoginAccepted) {
        qCWarning(lcDp3Net).noquote() << "export size: the login to" << request.address << "was refused";
        result.refused = true;
        return result;
    }
    // The information must bring something after the header, but its content is not used here.
    if (!socket.send(ControlRequest(kInformation, {2})) || !ReadAnswer(socket, answer, 0)
        || answer.size() <= int(kHeaderSize)) {
        qCWarning(lcDp3Net).noquote() << "export size: no information answer from" << request.address;
        return result;
    }
    if (!socket.send(OverlapQuery(request.start)) || !ReadAnswer(socket, answer, 204)) {
        qCWarning(lcDp3Net).noquote() << "export size: no overlapped sections from" << request.address;
        return result;
    }
    // The id at 80 is taken only when the word at 76 is at least 1: with 2 at 76 and 7 at 80 the
    // id is 7, with 0 at 76 it is -1. The comparison is signed, so a word with its top bit set
    // also gives -1.
    const int32_t overlapId = int32_t(ReadU32(answer, 76)) >= 1 ? int32_t(ReadU32(answer, 80)) : -1;
    // 84 bytes just cover the two size words, at 76 and at 80.
    if (!socket.send(ExportSizeRequest(request, overlapId)) || !ReadAnswer(socket, answer, 84)) {
        qCWarning(lcDp3Net).noquote() << "export size: no size answer from" << request.address;
        return result;
    }
    const uint32_t high = ReadU32(answer, 76);
    if (high)
        qCDebug(lcDp3Net, "export size of %u GiB and more", high);
    result.bytes = ExportSizeBytes(high, int32_t(ReadU32(answer, 80)));
    result.ok = true;
    qCDebug(lcDp3Net, "version info Socket Close");
    return result;
}
