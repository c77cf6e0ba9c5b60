#pragma once

// The export connection's requests as bytes: the window requests (size and start share one
// layout), the overlapped-section query and the channel change. Functions that never touch a
// socket.
#include "RztPacket.h"

#include <QByteArray>

#include <cstdint>

namespace rzt {

enum ExportCode : uint32_t {
    kExportChannelChange = 0,
    kExportOverlapInfo = 48,
    kExportSizeQuery = 62,
    kExportStart = 63,
    kExportInformation = 72,
    kExportDxauStatus = 107,
    kExportDxauLogin = 108,
};

// The bytes the recorder's answers of the export connection occupy, header included.
constexpr size_t kOverlapAnswerSize = 204;
constexpr size_t kOverlapTableSize = 128;
constexpr size_t kSizeAnswerSize = 84;

// The export window (codes 62 and 63): the overlap id, the channel mask, the start and end as
// byte times and 99 at 72 and 68 for a start or end in the repeated daylight-saving hour.
QByteArray ExportWindowRequest(uint32_t code, int32_t overlapId, uint32_t channelMask, const _DATETIME_PARAM &start,
                               const _DATETIME_PARAM &end, bool startDst, bool endDst);
// The overlapped sections at `time` (code 48): the packed time at 24.
QByteArray OverlapQuery(const _DATETIME_PARAM &time);

} // namespace rzt
