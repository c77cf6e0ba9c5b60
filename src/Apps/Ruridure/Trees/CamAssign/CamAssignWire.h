#pragma once

// The packets of a camera assignment on a decoder, in the maker's binary device protocol: the
// connect header, the packet header, the login and the camera registration, and the reader that
// frames what the decoder sends. Plain bytes in and out, no socket, so every answer can be a test.
// All words are little-endian 32-bit values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace CamAssignWire {

constexpr uint32_t kConnectMagic = 0xA53F0000u;
constexpr size_t kConnectHeaderSize = 76;
constexpr size_t kPacketHeaderSize = 36;
constexpr size_t kLoginPayloadSize = 96;
constexpr size_t kLoginRequestSize = kConnectHeaderSize + kPacketHeaderSize + kLoginPayloadSize;
constexpr size_t kRegisterHeadSize = 40;
constexpr size_t kCameraEntrySize = 2736;
constexpr size_t kCredentialSize = 32;
constexpr size_t kSessionIdSize = 40;
// The login answer's result word lies at 44, so a shorter payload carries none.
constexpr size_t kLoginAnswerMinimum = 48;
// Sequence and result words.
constexpr size_t kRegisterAnswerMinimum = 8;
// No answer of this exchange comes near it; a larger announced length is a broken or hostile peer,
// and buffering it would grow without bound.
constexpr uint32_t kMaxPayload = 64 * 1024;

constexpr uint32_t kCmdLogin = 0x00000001u;
constexpr uint32_t kCmdRegister = 0x00020001u;
constexpr uint32_t kAnswerRegister = 0x80020001u;

inline uint32_t readWord(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void writeWord(uint8_t *p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
    p[3] = uint8_t(value >> 24);
}

// Writes the 36-byte packet header (command, length, the fixed words 0 and 4, length again).
void writePacketHeader(uint8_t *at, uint32_t command, uint32_t payloadLength);
// Fills `out` (kLoginRequestSize bytes) with the connect header, the packet header and the login.
// Credentials longer than their 32-byte field must be refused by the caller.
void writeLogin(uint8_t *out, const std::string &userId, const std::string &password);
// The registration packet's size for `count` entries.
size_t registerSize(size_t count);
// Fills `out` (registerSize(count) bytes) with the packet header, sequence, count and the entries,
// given as `count` consecutive entries of kCameraEntrySize bytes.
void writeRegister(uint8_t *out, uint32_t sequence, const uint8_t *entries, size_t count);

struct Packet
{
    uint32_t command = 0;
    uint32_t length = 0;
    const uint8_t *payload = nullptr; // `length` bytes inside the framed data
    size_t size() const { return kPacketHeaderSize + length; }
};

enum class Framing {
    Incomplete, // wait for more bytes
    Complete, // `packet` is whole at the front
    Oversized // the announced payload is over kMaxPayload
};

// Frames the packet at the front of `data`. Reads nothing past `size`.
Framing frame(const uint8_t *data, size_t size, Packet &packet);

struct LoginAnswer
{
    bool complete = false; // the payload reaches the result word
    std::string sessionId;
    uint32_t result = 0;
    bool accepted() const { return complete && result == 0 && !sessionId.empty(); }
};
LoginAnswer readLoginAnswer(const Packet &packet);

struct RegisterAnswer
{
    bool complete = false; // the payload holds the sequence and result words
    uint32_t sequence = 0;
    uint32_t result = 0;
};
RegisterAnswer readRegisterAnswer(const Packet &packet);

} // namespace CamAssignWire
