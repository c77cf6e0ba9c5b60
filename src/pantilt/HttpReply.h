#pragma once

#include "PanTiltExport.h"

#include <QByteArray>

#include <cstddef>

// The end-of-reply rule that the CGI controller and the proxy client share, on bytes that never
// touch a socket. Returns 1 while the reply is incomplete (no blank line yet, or fewer body bytes
// than Content-Length announces), 0 when complete (status in `*status`, 0 when no status line),
// and -1 when the reply can never be accepted (a Content-Length above 1 MiB or not a number).
namespace PanTiltHttp {
constexpr unsigned long long kMaxBody = 1024 * 1024;
// The longest header taken; a reply is at most this and kMaxBody.
constexpr int kMaxHeader = 65536;
int parseReply(const char *data, size_t length, int *status);
// The same rule on a header alone, `headerLength` bytes ending with the blank line: 0 with the
// status (0 without a status line) and the announced body length, -1 for a bad Content-Length.
int parseHeader(const char *data, size_t headerLength, int *status, unsigned long long *bodyLength);

// Gathers one reply chunk by chunk as a socket delivers it: the blank line is looked for only in
// what is new, the header is read once, and a header above kMaxHeader is refused at once instead
// of being gathered (and scanned again) without end.
class PANTILT_EXPORT CReplyCollector
{
public:
    // 1 while incomplete, 0 complete, -1 when it can never be accepted.
    int append(const char *data, size_t length);
    const QByteArray &bytes() const { return m_bytes; }
    // The status line's code once complete.
    int status() const { return m_status; }

private:
    QByteArray m_bytes;
    long long m_needed = -1; // header and body, once the header is whole
    int m_status = 0;
    int m_result = 1;
};
} // namespace PanTiltHttp
