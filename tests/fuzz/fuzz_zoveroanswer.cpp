// Feeds arbitrary received bytes to the Zovero answer parser, in a buffer of exactly their
// size, and checks what it claims against the bytes: an address only from a whole packet with
// the magic, no error, the login message and a payload that reaches the port; the bytes never
// changed; address and port untouched on every other result.
#include "Basis/Common/LocrlyPacket.h"
#include "ZoveroService.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    std::string address = "untouched";
    int port = -1;
    int errorCode = 0;
    const ZoveroService::AnswerResult result
        = ZoveroService::ParseAnswer(bytes.data(), bytes.size(), address, port, &errorCode);
    check(bytes == std::vector<std::uint8_t>(data, data + size));

    const std::size_t payloadLength = size >= 6 ? std::size_t(data[4] | (data[5] << 8)) : 0;
    const bool whole = size >= 6 && data[0] == 0xF1 && data[1] == 0x6A && size >= 6 + payloadLength;
    switch (result) {
    case ZoveroService::AnswerEmpty:
        check(size == 0);
        break;
    case ZoveroService::AnswerMalformed:
        check(!whole || (data[3] == 0 && data[2] == 4 && payloadLength < 7) || payloadLength > 4090);
        break;
    case ZoveroService::AnswerError:
        check(whole && data[3] != 0 && errorCode == int(std::int8_t(data[3])));
        break;
    case ZoveroService::AnswerNotLogin:
        check(whole && data[3] == 0 && data[2] != 4);
        break;
    case ZoveroService::AnswerAddress: {
        check(whole && data[3] == 0 && data[2] == 4 && payloadLength >= 7);
        std::vector<std::uint8_t> payload(data + 6, data + 6 + payloadLength);
        LocrlyScramble(payload.data(), payload.size());
        char expected[16];
        std::snprintf(expected, sizeof(expected), "%u.%u.%u.%u", payload[0], payload[1], payload[2], payload[3]);
        check(address == expected);
        check(port == (payload[5] | (payload[6] << 8)));
        return 0;
    }
    }
    check(address == "untouched" && port == -1);
    return 0;
}
