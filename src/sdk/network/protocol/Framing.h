#pragma once

// The device protocol's framing: the 76-byte connect header in front of a connection's first
// frame, the 36-byte packet header of every frame, the answer flag, the frame cutter and the
// in-place unmasking of media frame headers. Everything here works on bytes and never touches a
// socket, so tests and fuzz targets feed it bytes directly. All integers are little-endian.
#include "Utilities.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace doroze {

constexpr uint32_t kConnectMagic = 0xa53f0000u;
constexpr uint32_t kConnectHeaderLength = 76;
constexpr uint32_t kPacketHeaderLength = 36;
constexpr uint32_t kDiscoveryHeaderLength = 16;
constexpr size_t kSessionIdMax = 71; // the field holds 71 characters and the NUL
constexpr uint32_t kAnswerFlag = 0x80000000u;
constexpr uint32_t kAnswerLogin = 0x80000001u;
constexpr uint32_t kAnswerKeepAlive = 0x80000004u;
constexpr uint32_t kAnswerThumbnail = 0x80002200u;
// A frame, headers included, must fit in the receive buffer.
constexpr size_t kReceiveBufferMax = 10485760;

// Media frame header inside the payload of 0x8000100x answers: mask marker and masked stretch.
constexpr size_t kFrameMaskMarkerOffset = 108;
constexpr size_t kFrameMaskedOffset = 124;
constexpr size_t kThumbnailMaskMarkerOffset = 37;
constexpr size_t kThumbnailMaskedOffset = 40;

} // namespace doroze

struct apiConnectHeader_
{
    uint32_t magic;
    char session_id[72];
};
static_assert(sizeof(apiConnectHeader_) == doroze::kConnectHeaderLength, "connect header is 76 bytes");
static_assert(offsetof(apiConnectHeader_, session_id) == 4, "session id at offset 4");

struct apiPacketHeader_
{
    uint32_t command;
    uint32_t length; // every payload byte, main record and extension
    uint32_t reserved8;
    uint32_t version; // always 4
    uint32_t reserved16;
    uint32_t reserved20;
    uint32_t base_length; // main record
    uint32_t ext_length; // extension after the main record
    uint32_t reserved32;
};
static_assert(sizeof(apiPacketHeader_) == doroze::kPacketHeaderLength, "packet header is 36 bytes");
static_assert(offsetof(apiPacketHeader_, length) == 4, "payload length at offset 4");
static_assert(offsetof(apiPacketHeader_, version) == 12, "version word at offset 12");
static_assert(offsetof(apiPacketHeader_, base_length) == 24, "main record length at offset 24");
static_assert(offsetof(apiPacketHeader_, ext_length) == 28, "extension length at offset 28");

namespace doroze {

inline uint32_t readU32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t readU16(const uint8_t *p)
{
    return uint16_t(p[0] | p[1] << 8);
}
inline void writeU32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// The magic, then the session id cut to 71 characters, its NUL and zeros to byte 75.
void makeConnectHeader(const std::string &sessionId, uint8_t out[kConnectHeaderLength]);

// 36 zero bytes but the version word (4) at offset 12.
void makePacketHeader(uint8_t out[kPacketHeaderLength]);

// One frame: [connect header] + packet header + payload (+ extension parts), in one buffer of
// the exact size. `connectHeader` is null when the connection has sent its header already.
std::shared_ptr<clsBuffer> buildFrame(uint32_t command, const uint8_t *connectHeader, const void *payload,
                                      uint32_t payloadLength, uint32_t baseLength, uint32_t extLength = 0,
                                      const void *ext1 = nullptr, uint32_t ext1Length = 0, const void *ext2 = nullptr,
                                      uint32_t ext2Length = 0);

enum class CutStatus {
    NeedMore, // fewer than 36 bytes, or than 36 + the stated payload length
    Frame, // a whole frame of `frameLength` bytes is at the front
    Oversize, // the header announces a frame the receive buffer can never hold
};
struct CutResult
{
    CutStatus status;
    size_t frameLength; // Frame: 36 + payload length
    uint32_t command;
    uint32_t payloadLength;
};
// Looks at the front of `data`; reads nothing past `size`.
CutResult cutFrame(const uint8_t *data, size_t size, size_t cap = kReceiveBufferMax);

// Unmasks in place the masked stretch of a media frame answer (0x80001000/1/2/4: 50 payload bytes
// from offset 124 when byte 108 is 1) or of a thumbnail answer (0x80002200: from offset 40 when
// byte 37 is 1). Only a payload that reaches the stretch's end is touched; the marker stays.
// `packet` is header + payload, `packetSize` the bytes available. True when it unmasked.
bool unmaskAnswer(uint8_t *packet, size_t packetSize);

// XOR of the 50-byte stretch (its own inverse).
void applyFrameHeaderMask(uint8_t *stretch);
// XOR of one 32-byte credential field (its own inverse).
void applyCredentialMask(uint8_t *field);

} // namespace doroze
