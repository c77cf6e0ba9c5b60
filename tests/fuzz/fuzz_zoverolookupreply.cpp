// Feeds arbitrary received bytes to the manual registration's Zovero reply parser, in a buffer of
// exactly their size, into a packet with guard bytes on both sides, and checks what it claims: a
// good reply only from a whole packet with the magic, a payload that fits a packet and no error;
// the guards never written; the input never changed.
#include "ZoveroLookup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void fail(int line)
{
    std::fprintf(stderr, "invariant broken at line %d\n", line);
    std::abort();
}
#define check(condition) \
    do { \
        if (!(condition)) \
            fail(__LINE__); \
    } while (0)

struct Guarded
{
    std::uint8_t before[64];
    _stLocrlyPacket packet;
    std::uint8_t after[64];
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<char> bytes(data, data + size);
    auto *guarded = new Guarded;
    std::memset(guarded->before, 0xA5, sizeof(guarded->before));
    std::memset(guarded->after, 0x5A, sizeof(guarded->after));
    const bool ok = CZoveroLookup::ParseZoveroPacket(bytes.empty() ? nullptr : bytes.data(), size, guarded->packet);
    check(size == 0 || std::memcmp(bytes.data(), data, size) == 0);
    for (std::uint8_t b : guarded->before)
        check(b == 0xA5);
    for (std::uint8_t b : guarded->after)
        check(b == 0x5A);

    const std::size_t length = size >= 6 ? std::size_t(data[4] | (data[5] << 8)) : 0;
    const bool whole = size >= 6 && data[0] == 0xF1 && data[1] == 0x6A && length <= _stLocrlyPacket::MaxPayload
                       && size >= 6 + length;
    if (ok) {
        check(whole);
        check(data[3] == 0);
        check(guarded->packet.GetPayloadLength() == length);
        // The payload is the received one, unscrambled.
        std::vector<std::uint8_t> payload(data + 6, data + 6 + length);
        LocrlyScramble(payload.data(), payload.size());
        check(length == 0 || std::memcmp(payload.data(), guarded->packet.payload, length) == 0);
    } else {
        check(!whole || data[3] != 0);
    }
    delete guarded;
    return 0;
}
