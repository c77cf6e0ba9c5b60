// Checks arbitrary datagrams against a sweep's request id (the id the datagram itself carries,
// and another one): only datagrams of 580 bytes or more may be accepted, never one with another id,
// and nothing past the datagram is read.
#include "Answers.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const std::vector<uint8_t> datagram(data, data + size);
    uint32_t id = 0x12345678u;
    if (size >= 16)
        id = uint32_t(data[12]) | uint32_t(data[13]) << 8 | uint32_t(data[14]) << 16 | uint32_t(data[15]) << 24;
    if (doroze::isDiscoveryAnswer(datagram.data(), size, id) && size < 580)
        abort();
    if (doroze::isDiscoveryAnswer(datagram.data(), size, id ^ 1u))
        abort();
    return 0;
}
