// The capture library's RTSP reply reader at its entry point, on a real socket: the input is what
// the camera sends on the tunnel's GET connection before it closes. RecvReply peeks for the header,
// takes it and the body its Content-Length announces; the reply then goes through TakeDescribe as
// a DESCRIBE answer would. Nothing may be read past what was sent, a reply taken is a prefix of
// the input within the bounds, and the learned values stay within theirs.
#include "capture/BaseRTP.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

class DescribeReader : public CBaseRTP
{
public:
    DescribeReader()
        : CBaseRTP(Param0())
    { }
    ~DescribeReader() override { Shutdown(); }
    static DEV_CREATE_PARAM Param0()
    {
        DEV_CREATE_PARAM p;
        std::memset(&p, 0, sizeof(p));
        return p;
    }
    const QByteArray &ContentBase() const { return m_contentBase; }
    const QByteArray &VideoUri() const { return m_videoUri; }
    const QByteArray &AudioUri() const { return m_audioUri; }

protected:
    bool Execute(_MCX_CMD_DATA *) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A socket pair holds this much without a reader; longer inputs say nothing new.
    if (size > 100000)
        return 0;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        std::abort();
    int one = 200000;
    ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &one, sizeof(one));
    ::setsockopt(fds[0], SOL_SOCKET, SO_RCVBUF, &one, sizeof(one));
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fds[1], data + written, size - written);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    ::shutdown(fds[1], SHUT_WR);
    QByteArray reply;
    const bool got = CBaseRTP::RecvReply(unsigned(fds[0]), 2000, reply, CBaseRTP::kMaxDescribeBody);
    if (got) {
        if (size_t(reply.size()) > written || std::memcmp(reply.constData(), data, size_t(reply.size())) != 0
            || reply.size() > CBaseRTP::kMaxReplyHeader + CBaseRTP::kMaxDescribeBody)
            std::abort();
        if (reply.indexOf("\r\n\r\n") < 0)
            std::abort();
    }
    ::close(fds[0]);
    ::close(fds[1]);

    // The same bytes as a DESCRIBE reply, whether or not the reader took them whole.
    const QByteArray text = got ? reply : QByteArray(reinterpret_cast<const char *>(data), int(size));
    DescribeReader reader;
    QByteArray sps;
    QByteArray pps;
    reader.TakeDescribe(text, 2, sps, pps);
    if (reader.ContentBase().size() > CBaseRTP::kMaxValue || reader.VideoUri().size() > CBaseRTP::kMaxValue
        || reader.AudioUri().size() > CBaseRTP::kMaxValue)
        std::abort();
    return 0;
}
