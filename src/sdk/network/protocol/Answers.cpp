/*
 * Reads fixed offsets out of two kinds of received bytes and reports what they say without
 * changing them or keeping state. Both readers test the stated size before they touch a field, and
 * both assemble words byte by byte, so neither host byte order nor alignment matters.
 */
#include "Answers.h"

#include <cstring>

namespace doroze {

namespace {
uint32_t u32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
constexpr uint32_t kHeader = 36;
constexpr uint32_t kSelectorOffset = 52;
constexpr uint32_t kFormatOffset = 80;
constexpr uint32_t kBlockLengthOffset = 84;
constexpr uint32_t kNonceOffset = 184;
constexpr uint32_t kBlockLength = 324;
} // namespace

ProbeAnswer readProbeAnswer(const uint8_t *packet, uint32_t payloadLength)
{
    ProbeAnswer answer;
    const uint8_t *payload = packet + kHeader;
    if (payloadLength <= kSelectorOffset)
        return answer;
    // A nonzero word here means the payload must reach 204 bytes (184 + 20). Returning early
    // leaves usable false and withNonce false, since the nonce is copied after both tests.
    if (u32(packet + 28) != 0) {
        if (payloadLength < kNonceOffset + sizeof answer.nonce)
            return answer;
        const uint32_t format = u32(payload + kFormatOffset);
        const uint32_t blockLength = u32(payload + kBlockLengthOffset);
        if (format < 2 && blockLength != kBlockLength)
            return answer;
        memcpy(answer.nonce, payload + kNonceOffset, sizeof answer.nonce);
        answer.withNonce = true;
    }
    answer.selector = payload[kSelectorOffset];
    answer.usable = answer.selector <= 4;
    return answer;
}

bool isDiscoveryAnswer(const uint8_t *datagram, size_t size, uint32_t id)
{
    if (size < kDiscoveryAnswerLength)
        return false;
    const uint32_t length = uint32_t(datagram[8]) | uint32_t(datagram[9]) << 8;
    return u32(datagram) == 0xa53f0000u && u32(datagram + 4) == kDiscoveryAnswerCode && length >= kDiscoveryAnswerLength
        && u32(datagram + 12) == id;
}

} // namespace doroze
