#include "RztSetupWire.h"

namespace rzt {

QByteArray UpgradePacket(uint32_t code, uint32_t sizeWord, uint32_t resultWord)
{
    QByteArray packet = Packet(kFirmware, code);
    WriteU32(packet, 40, sizeWord);
    WriteU32(packet, 52, resultWord);
    return packet;
}

QByteArray UpgradeFileName(const QString &name)
{
    QByteArray packet = Packet(kFirmware, kUpgFileName, int(kHeaderSize) + kUpgradeNameField);
    const QByteArray bytes = Utf8CutAt(name, kUpgradeNameField);
    packet.replace(int(kHeaderSize), bytes.size(), bytes);
    return packet;
}

QByteArray UpgradeChunk(const QByteArray &bytes, uint32_t sequence)
{
    QByteArray packet = Packet(kFirmware, kUpgReqData);
    WriteU32(packet, 44, uint32_t(bytes.size()));
    WriteU32(packet, 48, sequence);
    return packet + bytes;
}

QByteArray Utf8CutAt(const QString &text, int limit)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit)
        return bytes;
    int end = limit;
    // Back over continuation bytes (10xxxxxx) to the start of the character that would be cut.
    while (end > 0 && (uint8_t(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}

} // namespace rzt
