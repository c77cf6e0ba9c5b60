#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The answer to one snapshot request, read from the bytes received so far; never touches a
// socket. Policy: only "HTTP/x 200" with a positive Content-Length counts; the header block may
// be at most kMaxHeaderBytes and the body at most kMaxBodyBytes (a camera picture is far
// smaller; the length comes from the device); bytes beyond the length are ignored; a body that
// is not a JPEG picture (SOI marker) is refused, so an error page never replaces a picture.
class CSnapshotReply
{
public:
    static constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
    static constexpr std::int64_t kMaxBodyBytes = 8 * 1024 * 1024;

    enum State { NeedMore, Done, Failed };

    // Looks at `received` (everything so far, growing between calls).
    State Feed(const std::string &received);

    unsigned int StatusCode() const { return m_nStatus; }
    std::int64_t ContentLength() const { return m_nContentLength; }
    // What failed, for the log; empty while nothing has.
    const char *Reason() const { return m_pReason; }
    // Valid once Done: the body is `received` from BodyOffset() for ContentLength() bytes.
    std::size_t BodyOffset() const { return m_nBodyOffset; }

private:
    State Fail(const char *reason)
    {
        m_pReason = reason;
        return Failed;
    }
    State ParseHeaders(const std::string &received, std::size_t end);

    bool m_bStatusRead = false;
    bool m_bHeadersRead = false;
    unsigned int m_nStatus = 0;
    std::int64_t m_nContentLength = 0;
    std::size_t m_nBodyOffset = 0;
    const char *m_pReason = "";
};
