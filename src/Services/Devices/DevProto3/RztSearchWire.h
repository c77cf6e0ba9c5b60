#pragma once

// The search connection's requests and answers as bytes: the recorder's information text, the
// three wire forms of a time, the answer sizes of the record-information codes and the export
// size. Functions that never touch a socket.
#include "RztPacket.h"

#include <QByteArray>
#include <QDate>

#include <cstdint>

namespace rzt {

enum SearchCode : uint32_t {
    kStreamMode = 0,
    kFastForwardStep = 8,
    kFastRewind = 9,
    kPbPause = 10,
    kPbPlay = 12,
    kPbStart = 14,
    kCalendar = 33,
    kOverlap = 48,
    kDayInfo = 51,
    kHours24Info = 53,
    kStepBack = 58,
    kStepNext = 59,
    kExportSize = 62,
    kPreview = 69,
    kPbPauseZovivevo = 70,
    kPbPlayZovivevo = 71,
    kInformation = 72,
    kPbStartFirst = 83,
    kPbStartSecond = 84,
    kPreviewFirst = 85,
    kPreviewSecond = 86,
    kV9Range = 89,
    kV9OneMinute = 90,
    kV9ThirtyMinutes = 91,
    kV9OneDay = 92,
    kThumbnailRequest = 93,
    kV9Forward = 94,
    kV9Backward = 95,
    kVeldMode = 97,
    kDxauStatus = 107,
    kDxauLogin = 108,
};

// The bytes each record-information answer occupies (header included); 0 for other codes.
size_t RecordAnswerSize(uint32_t code);

// What an information answer's text announces.
struct SearchCapabilities
{
    bool zovivevoPause = false;
    bool eventSearch = false;
    bool posSearch = false;
    bool v9 = false;
    bool dualRecording = false;
    bool syncPlayback = false;
    bool syncPlaybackNamed = false; // a part named SYNC_PLAYBACK at all
    bool maskedKeyFrames = false;
    // The hour repeated at the end of daylight saving time, as UTC seconds of the wall clock.
    bool dstWindowValid = false;
    bool dstWindowNamed = false; // a part named DST_END at all
    qint64 dstWindowStart = 0;
    qint64 dstWindowEnd = 0;
    // The end of daylight saving time of a V9 recorder (0 unknown).
    uint8_t dstMonth = 0;
    uint8_t dstDay = 0;
    uint8_t dstHour = 0;
};

// Reads the information text (parts split at single blanks, keys found without regard to
// case); `today` gives the year of the DST window.
SearchCapabilities ParseSearchInformation(const QByteArray &text, const QDate &today);

// The byte time: year - 2000, month, day, hour, minute, second, then two zero bytes.
void WriteByteTime(uint8_t *at, const _DATETIME_PARAM &time);
// The field time: the six values as 32-bit words.
void WriteFieldTime(uint8_t *at, const _DATETIME_PARAM &time);

// The wall-clock time of a video header (bytes 56-59, 72, 73) as UTC seconds.
qint64 VideoWallClockSeconds(const uint8_t *header);

// The export size answer's byte count: whole GiB (unsigned) and remaining bytes (signed).
uint64_t ExportSizeBytes(uint32_t gib, int32_t remaining);

// The second-user login (code 108): the plain login's fields from 16, no OEM bytes; scrambled
// with byte 72 set to 11 when `scrambled`.
QByteArray DxauLoginRequest(const QByteArray &id, const QByteArray &password, uint32_t purpose, bool scrambled);

} // namespace rzt
