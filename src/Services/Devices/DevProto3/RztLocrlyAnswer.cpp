#include "RztLocrlyAnswer.h"

#include "Basis/Common/LocrlyPacket.h"

#include <cstring>

namespace rzt {

LocrlyAnswer ReadLocrlyAnswer(const uint8_t *bytes, size_t size)
{
    LocrlyAnswer result;
    if (size < _stLocrlyPacket::HeaderSize)
        return result;
    _stLocrlyPacket answer;
    std::memcpy(&answer.header, bytes, _stLocrlyPacket::HeaderSize);
    result.status = LocrlyAnswer::Refused;
    if (answer.header.magic != _stLocrlyPacketHeader::Magic) {
        result.problem = QStringLiteral("look-up answer without its magic");
        return result;
    }
    const size_t payload = answer.header.payloadLength;
    if (payload > _stLocrlyPacket::MaxPayload) {
        result.problem = QStringLiteral("look-up answer past its size");
        return result;
    }
    if (size < _stLocrlyPacket::HeaderSize + payload) {
        result.status = LocrlyAnswer::NeedMore;
        return result;
    }
    std::memcpy(answer.payload, bytes + _stLocrlyPacket::HeaderSize, payload);
    LocrlyScramble(answer.payload, payload);
    if (answer.GetErrorCode() != 0) {
        const char *text = _stLocrlyPacket::ErrorCodeText(answer.GetErrorCode());
        result.error = QString::fromLatin1(text ? text : "");
        result.problem = QStringLiteral("Error : ") + result.error;
        return result;
    }
    const uint32_t ip = payload >= 4 ? uint32_t(answer.payload[0]) << 24 | uint32_t(answer.payload[1]) << 16
            | uint32_t(answer.payload[2]) << 8 | answer.payload[3]
                                     : 0u;
    // Neither unset, multicast (224.0.0.0/4) nor the broadcast address.
    if (ip == 0 || (ip >> 28) == 0xE || ip == 0xFFFFFFFFu) {
        result.problem = QStringLiteral("look-up answer without a unicast IPv4 address");
        return result;
    }
    result.status = LocrlyAnswer::Found;
    result.address
        = QStringLiteral("%1.%2.%3.%4").arg(ip >> 24).arg((ip >> 16) & 0xFF).arg((ip >> 8) & 0xFF).arg(ip & 0xFF);
    return result;
}

} // namespace rzt
