/*
 * Reads an HTTP answer in three stages: status line, header block, body. Each Feed() gets the
 * whole buffer again, and the two flags let it resume at the first stage not yet finished. The
 * caller may only append to the buffer, since m_nBodyOffset is an index into it. Flags and results
 * are never reset, so one object serves one answer and Failed ends it.
 */
#include "SnapshotReply.h"

#include <cctype>
#include <cstring>

namespace {

// Whether the header name between `from` and `to` contains `lower`, ignoring case.
bool NameContains(const std::string &text, std::size_t from, std::size_t to, const char *lower)
{
    // Only this copy is lowered, so `lower` must already be in lower case.
    std::string name = text.substr(from, to - from);
    for (char &c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name.find(lower) != std::string::npos;
}

// Parses a decimal number between `from` and `to` with white space around it; -1 when it is not
// one (or does not fit the cap).
std::int64_t ParseLength(const std::string &text, std::size_t from, std::size_t to, std::int64_t cap)
{
    while (from < to && (text[from] == ' ' || text[from] == '\t'))
        ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t'))
        --to;
    if (from == to)
        return -1;
    std::int64_t value = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
        // Checking after each digit stops long before the value could overflow. Returning cap + 1
        // lets the caller tell a length that is too large from text that is no number (-1).
        if (value > cap)
            return cap + 1;
    }
    return value;
}

} // namespace

CSnapshotReply::State CSnapshotReply::Feed(const std::string &received)
{
    if (!m_bStatusRead) {
        const std::size_t end = received.find("\r\n");
        if (end == std::string::npos)
            return received.size() > kMaxHeaderBytes ? Fail("status line too long") : NeedMore;
        if (end < 5 || received.compare(0, 5, "HTTP/") != 0)
            return Fail("not an HTTP answer");
        const std::size_t space = received.find(' ', 5);
        if (space == std::string::npos || space > end)
            return Fail("no status code");
        // In "HTTP/1.1 200 OK" the space is at 8, so the range 9 to 12 holds "200"; the minimum
        // keeps a short line from reading into the next one.
        const std::int64_t code = ParseLength(received, space + 1, std::min(end, space + 4), 999);
        if (code < 0)
            return Fail("no status code");
        m_nStatus = static_cast<unsigned int>(code);
        m_bStatusRead = true;
        if (m_nStatus != 200)
            return Fail("status is not 200");
    }
    if (!m_bHeadersRead) {
        const std::size_t end = received.find("\r\n\r\n");
        // A block whose end is found but lies beyond the limit fails as well, so the outcome does
        // not depend on how the bytes were split between calls.
        if (end == std::string::npos || end + 4 > kMaxHeaderBytes)
            return received.size() > kMaxHeaderBytes || (end != std::string::npos) ? Fail("header block too long")
                                                                                     : NeedMore;
        const State state = ParseHeaders(received, end);
        if (state == Failed)
            return state;
        m_bHeadersRead = true;
        m_nBodyOffset = end + 4;
    }
    // The cast is sound because ParseHeaders() let through only lengths from 1 to kMaxBodyBytes.
    if (received.size() - m_nBodyOffset < static_cast<std::size_t>(m_nContentLength))
        return NeedMore;
    // The length test comes first so that the three bytes looked at belong to the body.
    if (m_nContentLength < 3 || static_cast<unsigned char>(received[m_nBodyOffset]) != 0xFF
        || static_cast<unsigned char>(received[m_nBodyOffset + 1]) != 0xD8
        || static_cast<unsigned char>(received[m_nBodyOffset + 2]) != 0xFF)
        return Fail("the body is not a JPEG picture");
    return Done;
}

CSnapshotReply::State CSnapshotReply::ParseHeaders(const std::string &received, std::size_t end)
{
    m_nContentLength = 0;
    // Starts after the status line. `end` is the blank line's first '\r', so the last header's
    // '\n' sits at end + 1 and the scan stops at end + 2.
    std::size_t line = received.find("\r\n") + 2;
    while (line < end + 2) {
        std::size_t next = received.find('\n', line);
        if (next == std::string::npos || next > end + 2)
            next = end + 2;
        std::size_t stop = next;
        if (stop > line && received[stop - 1] == '\r')
            --stop;
        const std::size_t colon = received.find(':', line);
        if (colon != std::string::npos && colon < stop && NameContains(received, line, colon, "content-length")) {
            m_nContentLength = ParseLength(received, colon + 1, stop, kMaxBodyBytes);
            break;
        }
        line = next + 1;
    }
    // Catches both a missing header (still 0) and a malformed number (-1); cap + 1 falls through
    // to the next test.
    if (m_nContentLength <= 0)
        return Fail("no Content-Length");
    if (m_nContentLength > kMaxBodyBytes)
        return Fail("body too large");
    // Means only that the headers were accepted; Feed() goes on to the body in the same call.
    return NeedMore;
}
