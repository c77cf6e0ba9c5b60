#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The Zovero look-up packet: the same 4096-byte record for requests and answers. Multi-byte
// fields are little-endian on the wire; the record is read and written in place on this
// little-endian host, so its layout is the wire layout.
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "The Zovero packet record is laid out for a little-endian host"
#endif

#pragma pack(push, 1)

struct _stLocrlyPacketHeader
{
    static constexpr std::uint16_t Magic = 0x6AF1;

    void Reset();
    bool IsError() const { return errorCode != 0; }

    std::uint16_t magic;
    std::uint8_t messageCode; // read as signed
    std::uint8_t errorCode; // read as signed; 0 = no error
    std::uint16_t payloadLength;
};

struct _stLocrlyID
{
    void Reset();
    // Copies at most 8 bytes of the text; a longer text is cut and the field then holds no zero.
    void Set(const char *text);

    std::uint8_t bytes[8];
};

struct _stLocrlyPW
{
    void Reset();
    void Set(const char *text);

    std::uint8_t bytes[8];
};

struct _stLocrlyPacket
{
    static constexpr std::size_t Size = 4096;
    static constexpr std::size_t HeaderSize = sizeof(_stLocrlyPacketHeader);
    static constexpr std::size_t MaxPayload = Size - HeaderSize;
    static constexpr int MessageLogin = 4;
    static constexpr std::uint16_t LoginRequestLength = 17;

    void Reset();
    std::uint16_t GetPayloadLength() const { return header.payloadLength; }
    int GetMessageCode() const { return static_cast<std::int8_t>(header.messageCode); }
    int GetErrorCode() const { return static_cast<std::int8_t>(header.errorCode); }
    bool IsError() const { return header.IsError(); }
    // The text of error codes 0 to 10; any other code leaves `text` unchanged.
    void GetErrorCodeString(std::string &text) const;
    // The text of an error code; null for codes outside 0 to 10.
    static const char *ErrorCodeText(int code);

    // The look-up login for `id` with an empty password, payload already scrambled.
    void BuildLoginRequest(const char *id);
    // The same with the registration's password (each field cut to 8 bytes).
    void BuildLoginRequest(const char *id, const char *password);

    _stLocrlyPacketHeader header;
    std::uint8_t payload[MaxPayload];
};

#pragma pack(pop)

static_assert(sizeof(_stLocrlyPacketHeader) == 6, "Zovero packet header");
static_assert(sizeof(_stLocrlyID) == 8 && sizeof(_stLocrlyPW) == 8, "Zovero id and password fields");
static_assert(sizeof(_stLocrlyPacket) == 4096 && offsetof(_stLocrlyPacket, payload) == 6, "Zovero packet");

// The look-up protocol's payload scramble: byte p of a payload is XORed with a key byte that
// depends only on p, so the same call removes it again. Never touches more than `length` bytes.
std::uint8_t LocrlyScrambleKey(std::size_t position);
void LocrlyScramble(std::uint8_t *payload, std::size_t length);
