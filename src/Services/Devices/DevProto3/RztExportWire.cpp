#include "RztExportWire.h"

#include "RztSearchWire.h"

namespace rzt {

namespace {

constexpr uint32_t kDstMark = 99;

} // namespace

QByteArray ExportWindowRequest(uint32_t code, int32_t overlapId, uint32_t channelMask, const _DATETIME_PARAM &start,
                               const _DATETIME_PARAM &end, bool startDst, bool endDst)
{
    QByteArray packet = ControlRequest(code, {uint32_t(overlapId), channelMask});
    WriteByteTime(reinterpret_cast<uint8_t *>(packet.data()) + 24, start);
    WriteByteTime(reinterpret_cast<uint8_t *>(packet.data()) + 36, end);
    WriteU32(packet, 68, endDst ? kDstMark : 0);
    WriteU32(packet, 72, startDst ? kDstMark : 0);
    return packet;
}

QByteArray OverlapQuery(const _DATETIME_PARAM &time)
{
    QByteArray packet = ControlRequest(kExportOverlapInfo);
    WriteU32(packet, 24, PackTime(time));
    return packet;
}

} // namespace rzt
