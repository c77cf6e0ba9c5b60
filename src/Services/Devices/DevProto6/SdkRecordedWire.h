#pragma once

// Readers of the recorded-data answers (whole packets: the 36-byte header, then the payload).
// Offsets are from the packet's start. Each reader checks that what it reads lies within the
// payload length the header gives and within the bytes it was handed, and answers false
// otherwise; a reader of a list stops at the last whole entry the payload holds.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace SdkWire {

// The packet's payload length, or false when the header or the payload passes `available`.
bool packetLength(const uint8_t *packet, size_t available, size_t &whole);

struct Thumbnail
{
    uint32_t channel = 0;
    uint32_t time = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t codec = 0;
    uint8_t frameByte = 0;
    const uint8_t *data = nullptr;
    uint32_t dataLength = 0;
};
bool readThumbnail(const uint8_t *packet, size_t available, Thumbnail &thumbnail);

struct TimeLine
{
    uint32_t unit = 0;
    int32_t start = 0;
    int32_t end = 0;
    uint32_t items = 0; // per channel
    uint32_t channels = 0;
    const uint8_t *flags = nullptr; // 16-bit flags, channel after channel
    uint16_t flag(uint32_t channel, uint32_t item) const;
};
// False also for more than 512 channels.
bool readTimeLine(const uint8_t *packet, size_t available, TimeLine &line);
// The status code of an item's flags: 23, 20, 22, 21, 22 or 0.
int timeLineStatus(uint16_t flags);

// What a time line tells the program: message 57 (1-minute items, with overlap flags), 58
// (30 minutes) or 59 (days), 0 for a unit above a day; the span in hours (57, 58) or days (59).
struct TimeLineCodes
{
    int message = 0;
    int64_t count = 0;
    std::vector<std::vector<int32_t>> status; // per channel
    std::vector<std::vector<int32_t>> overlap; // per channel, message 57 only
};
// With a daylight-saving end (`dst`), the minutes from dstStart to dstEnd inside the span are
// flagged as the repeated hour.
TimeLineCodes timeLineCodes(const TimeLine &line, bool dst, int64_t dstStart, int64_t dstEnd);

// The overlapped-section ids of an overlap answer, appended in answer order.
bool readOverlapIds(const uint8_t *packet, size_t available, std::vector<int> &ids);

bool readEventCount(const uint8_t *packet, size_t available, uint32_t &count);

struct EventEntry
{
    uint32_t channel = 0;
    uint32_t time = 0;
    uint32_t bits = 0;
    std::string text; // POS only
};
// An event-list answer's entries (none for an area result), appended.
bool readEventList(const uint8_t *packet, size_t available, std::vector<EventEntry> &entries);
// A VA or POS answer: its count and, when `entries` is given, its entries, appended.
bool readMetaAnswer(const uint8_t *packet, size_t available, uint32_t &count, std::vector<EventEntry> *entries,
                    bool withText);
bool readBackupSize(const uint8_t *packet, size_t available, uint32_t &mebibytes);

// A backup-control answer's state (payload 4) and progress in per cent (payload 12, 0 when the
// answer is shorter); state 6 or progress 100 end the backup.
struct BackupState
{
    int32_t state = 0;
    uint32_t progress = 0;
};
bool readBackupState(const uint8_t *packet, size_t available, BackupState &backup);

// The keyword of a POS Filter ("Name=value" pairs joined by ","; the last "Keyword" pair wins; a
// pair with two or more "=" is ignored).
QString filterKeyword(const QString &filter);

// The event-type code of an entry's bits, first set bit in the family's order; 0 for none.
int eventCodeOf(uint32_t bits);
int vaCodeOf(uint32_t bits);

} // namespace SdkWire
