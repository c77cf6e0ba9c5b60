/*
 * Builds the login request packet and turns a packet's error code into text. BuildLoginRequest
 * clears the packet, fills the header and the two fixed fields, and scrambles the payload last.
 */
#include "Basis/Common/LocrlyPacket.h"

#include <cstring>

namespace {

// The error code is the index, so the order of the entries must not change.
const char *const errorTexts[] = {
    "No error",
    "Invalid password",
    "Server busy",
    "Server maintenance",
    "Duplicated id",
    "Not registered dvr",
    "Not initialized account",
    "Invalid message code",
    "Invalid id",
    "DVR IP information is not ready.",
    "Email address is not match.",
};

// Shorter texts are padded with zeros. A text of 8 bytes or more leaves no terminator:
// "recorder01" is stored as "recorder".
void CopyField(std::uint8_t (&field)[8], const char *text)
{
    std::memset(field, 0, sizeof(field));
    if (!text)
        return;
    // strnlen: a longer text is cut to 8 bytes, and no byte past its end is read.
    std::memcpy(field, text, strnlen(text, sizeof(field)));
}

} // namespace

void _stLocrlyPacketHeader::Reset()
{
    magic = Magic;
    messageCode = 0;
    errorCode = 0;
    payloadLength = 0;
}

void _stLocrlyID::Reset()
{
    std::memset(bytes, 0, sizeof(bytes));
}

void _stLocrlyID::Set(const char *text)
{
    CopyField(bytes, text);
}

void _stLocrlyPW::Reset()
{
    std::memset(bytes, 0, sizeof(bytes));
}

void _stLocrlyPW::Set(const char *text)
{
    CopyField(bytes, text);
}

void _stLocrlyPacket::Reset()
{
    header.Reset();
    std::memset(payload, 0, sizeof(payload));
}

// An unknown code leaves the caller's text unchanged.
void _stLocrlyPacket::GetErrorCodeString(std::string &text) const
{
    if (const char *known = ErrorCodeText(GetErrorCode()))
        text = known;
}

const char *_stLocrlyPacket::ErrorCodeText(int code)
{
    if (code >= 0 && code < int(sizeof(errorTexts) / sizeof(errorTexts[0])))
        return errorTexts[code];
    return nullptr;
}

void _stLocrlyPacket::BuildLoginRequest(const char *id)
{
    BuildLoginRequest(id, nullptr);
}

void _stLocrlyPacket::BuildLoginRequest(const char *id, const char *password)
{
    Reset();
    header.messageCode = MessageLogin;
    header.errorCode = 0;
    header.payloadLength = LoginRequestLength;
    auto *idField = reinterpret_cast<_stLocrlyID *>(payload);
    auto *passwordField = reinterpret_cast<_stLocrlyPW *>(payload + sizeof(_stLocrlyID));
    idField->Reset();
    idField->Set(id);
    passwordField->Reset();
    // Without a password the field stays all zeros, but it is still sent and scrambled.
    if (password)
        passwordField->Set(password);
    // Must follow the field writes, which store plain bytes. The header is not scrambled.
    LocrlyScramble(payload, LoginRequestLength);
}

// Only the low byte is kept: position 0 gives 0x6B, position 1 gives 0x8A and position 256 gives
// 0x6A.
std::uint8_t LocrlyScrambleKey(std::size_t position)
{
    // The protocol's fixed key: a function of the position alone, shared by client and service.
    return std::uint8_t((position * 0x1F + 0x6B) ^ (position >> 8));
}

// XOR undoes itself, so a second call over the same bytes restores them, provided it starts at the
// same position 0.
void LocrlyScramble(std::uint8_t *payload, std::size_t length)
{
    if (!payload)
        return;
    for (std::size_t position = 0; position < length; ++position)
        payload[position] ^= LocrlyScrambleKey(position);
}
