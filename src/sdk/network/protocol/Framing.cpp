#include "Framing.h"
#include "ProtocolMasks.h"

#include <cstring>

namespace doroze {

void makeConnectHeader(const std::string &sessionId, uint8_t out[kConnectHeaderLength])
{
    memset(out, 0, kConnectHeaderLength);
    writeU32(out, kConnectMagic);
    // A longer id would overrun the header into the packet header: cut it to the field.
    const size_t length = strnlen(sessionId.c_str(), kSessionIdMax);
    memcpy(out + 4, sessionId.data(), length);
}

void makePacketHeader(uint8_t out[kPacketHeaderLength])
{
    memset(out, 0, kPacketHeaderLength);
    writeU32(out + 12, 4);
}

std::shared_ptr<clsBuffer> buildFrame(uint32_t command, const uint8_t *connectHeader, const void *payload,
                                      uint32_t payloadLength, uint32_t baseLength, uint32_t extLength, const void *ext1,
                                      uint32_t ext1Length, const void *ext2, uint32_t ext2Length)
{
    uint8_t header[kPacketHeaderLength];
    makePacketHeader(header);
    writeU32(header, command);
    writeU32(header + 4, payloadLength);
    writeU32(header + 24, baseLength);
    writeU32(header + 28, extLength);
    const uint64_t front = (connectHeader ? kConnectHeaderLength : 0) + kPacketHeaderLength;
    const uint64_t total = front + baseLength + ext1Length + ext2Length;
    auto buffer = std::make_shared<clsBuffer>(static_cast<unsigned long>(total));
    uint8_t *p = buffer->GetPtr();
    if (connectHeader) {
        memcpy(p, connectHeader, kConnectHeaderLength);
        p += kConnectHeaderLength;
    }
    memcpy(p, header, kPacketHeaderLength);
    p += kPacketHeaderLength;
    if (baseLength)
        memcpy(p, payload, baseLength);
    p += baseLength;
    if (ext1Length)
        memcpy(p, ext1, ext1Length);
    p += ext1Length;
    if (ext2Length)
        memcpy(p, ext2, ext2Length);
    return buffer;
}

CutResult cutFrame(const uint8_t *data, size_t size, size_t cap)
{
    CutResult result {CutStatus::NeedMore, 0, 0, 0};
    if (size < kPacketHeaderLength)
        return result;
    result.command = readU32(data);
    result.payloadLength = readU32(data + 4);
    // 64-bit sum: 36 + a 32-bit length never wraps.
    const uint64_t whole = uint64_t(kPacketHeaderLength) + result.payloadLength;
    if (whole > cap) {
        result.status = CutStatus::Oversize;
        return result;
    }
    if (size < whole)
        return result;
    result.status = CutStatus::Frame;
    result.frameLength = static_cast<size_t>(whole);
    return result;
}

void applyFrameHeaderMask(uint8_t *stretch)
{
    for (size_t i = 0; i < kFrameHeaderMaskLength; ++i)
        stretch[i] ^= kFrameHeaderMask[i];
}

void applyCredentialMask(uint8_t *field)
{
    for (size_t i = 0; i < kCredentialMaskLength; ++i)
        field[i] ^= kCredentialMask[i];
}

bool unmaskAnswer(uint8_t *packet, size_t packetSize)
{
    if (!packet || packetSize < kPacketHeaderLength)
        return false;
    const uint32_t command = readU32(packet);
    // The stated length is trusted only as far as the bytes really there.
    const uint64_t stated = readU32(packet + 4);
    const uint64_t available = packetSize - kPacketHeaderLength;
    const uint64_t payloadLength = stated < available ? stated : available;
    uint8_t *payload = packet + kPacketHeaderLength;
    size_t marker = 0;
    size_t stretch = 0;
    switch (command) {
    case 0x80001000u:
    case 0x80001001u:
    case 0x80001002u:
    case 0x80001004u:
        marker = kFrameMaskMarkerOffset;
        stretch = kFrameMaskedOffset;
        break;
    case kAnswerThumbnail:
        marker = kThumbnailMaskMarkerOffset;
        stretch = kThumbnailMaskedOffset;
        break;
    default:
        return false;
    }
    if (payloadLength < stretch + kFrameHeaderMaskLength)
        return false;
    if (payload[marker] != 1)
        return false;
    applyFrameHeaderMask(payload + stretch);
    return true;
}

} // namespace doroze
