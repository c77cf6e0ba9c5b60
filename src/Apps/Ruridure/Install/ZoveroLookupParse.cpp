#include "ZoveroLookup.h"
#include "ZoveroLookupLog.h"

#include <cstring>

Q_LOGGING_CATEGORY(lcZoveroLookup, "ruridure.install.zovero", QtWarningMsg)

bool CZoveroLookup::ParseZoveroPacket(const char *data, unsigned long size, _stLocrlyPacket &packet)
{
    if (!data || size < _stLocrlyPacket::HeaderSize)
        return false;
    packet.Reset();
    std::memset(static_cast<void *>(&packet), 0, sizeof(packet));
    _stLocrlyPacketHeader header;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != _stLocrlyPacketHeader::Magic)
        return false;
    // A payload longer than a packet holds is refused before anything is copied.
    if (header.payloadLength > _stLocrlyPacket::MaxPayload)
        return false;
    const unsigned long total = static_cast<unsigned long>(header.payloadLength) + _stLocrlyPacket::HeaderSize;
    if (total > size)
        return false;
    std::memcpy(static_cast<void *>(&packet), data, total);
    LocrlyScramble(packet.payload, packet.header.payloadLength);
    if (!packet.IsError())
        return true;
    const char *text = _stLocrlyPacket::ErrorCodeText(packet.GetErrorCode());
    qCDebug(lcZoveroLookup).noquote() << "Error : " + QString::fromLatin1(text ? text : "");
    return false;
}

