#include "CamAssignWire.h"

#include <algorithm>
#include <cstring>

namespace CamAssignWire {

void writePacketHeader(uint8_t *at, uint32_t command, uint32_t payloadLength)
{
    std::memset(at, 0, kPacketHeaderSize);
    writeWord(at, command);
    writeWord(at + 4, payloadLength);
    writeWord(at + 8, 0);
    writeWord(at + 12, 4);
    writeWord(at + 24, payloadLength);
}

namespace {

// A text field: the text's first bytes, zero-padded; a text of the field's size has no zero.
void writeText(uint8_t *field, const std::string &text, size_t fieldSize)
{
    std::memset(field, 0, fieldSize);
    std::memcpy(field, text.data(), std::min(text.size(), fieldSize));
}

} // namespace

void writeLogin(uint8_t *out, const std::string &userId, const std::string &password)
{
    std::memset(out, 0, kLoginRequestSize);
    // Before the login there is no session id to carry in the connect header.
    writeWord(out, kConnectMagic);
    uint8_t *packet = out + kConnectHeaderSize;
    writePacketHeader(packet, kCmdLogin, kLoginPayloadSize);
    uint8_t *payload = packet + kPacketHeaderSize;
    writeWord(payload, 1);
    writeText(payload + 4, userId, kCredentialSize);
    writeText(payload + 36, password, kCredentialSize);
}

size_t registerSize(size_t count)
{
    return kPacketHeaderSize + kRegisterHeadSize + kCameraEntrySize * count;
}

void writeRegister(uint8_t *out, uint32_t sequence, const uint8_t *entries, size_t count)
{
    const size_t payloadLength = kRegisterHeadSize + kCameraEntrySize * count;
    writePacketHeader(out, kCmdRegister, uint32_t(payloadLength));
    uint8_t *payload = out + kPacketHeaderSize;
    std::memset(payload, 0, kRegisterHeadSize);
    writeWord(payload, sequence);
    writeWord(payload + 4, uint32_t(count));
    if (count)
        std::memcpy(payload + kRegisterHeadSize, entries, kCameraEntrySize * count);
}

Framing frame(const uint8_t *data, size_t size, Packet &packet)
{
    if (size < 8)
        return Framing::Incomplete;
    const uint32_t length = readWord(data + 4);
    if (length > kMaxPayload)
        return Framing::Oversized;
    if (size < kPacketHeaderSize + length)
        return Framing::Incomplete;
    packet.command = readWord(data);
    packet.length = length;
    packet.payload = data + kPacketHeaderSize;
    return Framing::Complete;
}

LoginAnswer readLoginAnswer(const Packet &packet)
{
    LoginAnswer answer;
    if (packet.length < kLoginAnswerMinimum)
        return answer;
    const char *text = reinterpret_cast<const char *>(packet.payload);
    answer.sessionId.assign(text, strnlen(text, kSessionIdSize));
    answer.result = readWord(packet.payload + 44);
    answer.complete = true;
    return answer;
}

RegisterAnswer readRegisterAnswer(const Packet &packet)
{
    RegisterAnswer answer;
    if (packet.length < kRegisterAnswerMinimum)
        return answer;
    answer.sequence = readWord(packet.payload);
    answer.result = readWord(packet.payload + 4);
    answer.complete = true;
    return answer;
}

} // namespace CamAssignWire
