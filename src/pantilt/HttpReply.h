#pragma once

#include <cstddef>

// The end-of-reply rule that the CGI controller and the proxy client share, on bytes that never
// touch a socket. Returns 1 while the reply is incomplete (no blank line yet, or fewer body bytes
// than Content-Length announces), 0 when complete (status in `*status`, 0 when no status line),
// and -1 when the reply can never be accepted (a Content-Length above 1 MiB or not a number).
namespace PanTiltHttp {
constexpr unsigned long long kMaxBody = 1024 * 1024;
int parseReply(const char *data, size_t length, int *status);
} // namespace PanTiltHttp
