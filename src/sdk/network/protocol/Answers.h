#pragma once

// Readers of two answers whose fields steer the library itself: the login probe's answer (which
// login form follows, with which nonce) and the discovery answer (whether it belongs to a sweep).
// Pure functions over bytes that never read past the length they are given.
#include <cstddef>
#include <cstdint>

namespace doroze {

constexpr uint32_t kDiscoveryCode = 0x8000000u;
constexpr uint32_t kDiscoveryAnswerCode = 0x88000000u;
constexpr uint32_t kDiscoveryAnswerLength = 580;
// The diagnostic of a foreign answer reads the name at 152 and the address at 236 to 239.
constexpr size_t kDiscoveryNameOffset = 152;
constexpr size_t kDiscoveryAddressOffset = 236;
constexpr size_t kDiscoveryDiagnosticLength = 240;

struct ProbeAnswer
{
    bool usable = false; // false: nothing can be sent for it
    uint8_t selector = 0; // 0 to 4 when usable
    bool withNonce = false;
    uint8_t nonce[20] = {};
};

// The probe's answer: `packet` is the 36-byte header and `payloadLength` payload bytes. Unusable
// when the payload is too short for the selector (offset 52) or, with a header extension, for the
// nonce (184 to 203), when the digest block is of no known form (format below 2 and a block
// length other than 324), or when the selector is above 4.
ProbeAnswer readProbeAnswer(const uint8_t *packet, uint32_t payloadLength);

// Whether a datagram of `size` bytes answers the sweep with request id `id`: magic, answer code,
// a length word of at least 580, the id, and at least 580 bytes received.
bool isDiscoveryAnswer(const uint8_t *datagram, size_t size, uint32_t id);

} // namespace doroze
