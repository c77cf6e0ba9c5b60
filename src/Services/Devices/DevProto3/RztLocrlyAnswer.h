#pragma once

// The Locrly look-up service's answer as bytes: what the buffered bytes say once read. Never
// touches a socket. An answer counts only with the magic, error code 0, at least 4 payload bytes
// and a unicast IPv4 address.
#include <QString>

#include <cstddef>
#include <cstdint>

namespace rzt {

struct LocrlyAnswer
{
    enum Status { NeedMore, Refused, Found };
    Status status = NeedMore;
    QString address; // dotted IPv4, when found
    QString error; // the error code's text, when the service refused
    QString problem; // why the answer does not count (for the log), when refused
};

LocrlyAnswer ReadLocrlyAnswer(const uint8_t *bytes, size_t size);

} // namespace rzt
