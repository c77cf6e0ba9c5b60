#pragma once

#include <QDateTime>

#include <cstddef>
#include <cstdint>

// Records of the search family that cross between a plug-in and the program by address, with
// search messages 56 to 59. Both sides compile this header, so the layouts are fixed and
// checked below (x86-64, little-endian).

// Record presence as a plug-in builds it: 32 rows (one per channel) of N slot flags, 1 when the
// slot holds recordings; then the start (seconds since 1970, its fields read as UTC) and the
// number of hours or days asked for.
template<int N>
struct REC_RANGE_INFO_T
{
    static constexpr int Rows = 32;
    static constexpr int Slots = N;
    int32_t flags[Rows][N];
    uint64_t start_time;
    int64_t count;
};
using REC_RANGE_1MIN_INFO = REC_RANGE_INFO_T<2880>; // message 57, count in hours
using REC_RANGE_30MIN_INFO = REC_RANGE_INFO_T<1488>; // message 58, count in hours
using REC_RANGE_1DAY_INFO = REC_RANGE_INFO_T<186>; // message 59, count in days

static_assert(sizeof(REC_RANGE_1MIN_INFO) == 368656 && offsetof(REC_RANGE_1MIN_INFO, start_time) == 368640
                  && offsetof(REC_RANGE_1MIN_INFO, count) == 368648,
              "one-minute presence record");
static_assert(sizeof(REC_RANGE_30MIN_INFO) == 190480 && offsetof(REC_RANGE_30MIN_INFO, start_time) == 190464
                  && offsetof(REC_RANGE_30MIN_INFO, count) == 190472,
              "thirty-minute presence record");
static_assert(sizeof(REC_RANGE_1DAY_INFO) == 23824 && offsetof(REC_RANGE_1DAY_INFO, start_time) == 23808
                  && offsetof(REC_RANGE_1DAY_INFO, count) == 23816,
              "one-day presence record");

namespace COMMONDEFINE {

// One channel of a time line as messages 57, 58 and 59 carry it: `items` status codes (0 nothing
// recorded, 20 to 23 the kinds of recording) and, for message 57 only, as many overlap flags (1
// for a minute inside the hour a clock repeats when daylight saving time ends); null otherwise.
struct REC_RANGE_CHANNEL_EX
{
    const int32_t *status = nullptr;
    const int32_t *overlap = nullptr;
    int64_t items = 0;
};

// The form in which messages 57, 58 and 59 carry record presence, and which the program's
// search-side handling reads: one entry per channel in channel order, then the start (seconds
// since 1970), the count of hours or days and two values kept 0. Entries and their values belong
// to the sender and live only during the handler call; a receiver copies what it keeps.
struct REC_RANGE_INFO_EX
{
    const REC_RANGE_CHANNEL_EX *channels = nullptr;
    int64_t channel_count = 0;
    uint64_t start_time = 0;
    int64_t count = 0;
    uint64_t reserved0 = 0;
    uint64_t reserved1 = 0;

    int64_t ChannelCount() const { return channels && channel_count > 0 ? channel_count : 0; }
    // The items of channel `c`, 0 for a channel the record does not hold.
    int64_t ItemCount(int64_t c) const
    {
        return c >= 0 && c < ChannelCount() && channels[c].status && channels[c].items > 0 ? channels[c].items : 0;
    }
    int64_t SlotCount() const { return ItemCount(0); }
};
static_assert(sizeof(REC_RANGE_CHANNEL_EX) == 24 && offsetof(REC_RANGE_CHANNEL_EX, overlap) == 8
                  && offsetof(REC_RANGE_CHANNEL_EX, items) == 16,
              "time-line channel entry");
struct REC_RANGE_1MIN_INFO_EX : REC_RANGE_INFO_EX
{ };
struct REC_RANGE_30MIN_INFO_EX : REC_RANGE_INFO_EX
{ };
struct REC_RANGE_1DAY_INFO_EX : REC_RANGE_INFO_EX
{ };

static_assert(sizeof(REC_RANGE_INFO_EX) == 48 && offsetof(REC_RANGE_INFO_EX, channel_count) == 8
                  && offsetof(REC_RANGE_INFO_EX, start_time) == 16 && offsetof(REC_RANGE_INFO_EX, count) == 24
                  && offsetof(REC_RANGE_INFO_EX, reserved0) == 32 && offsetof(REC_RANGE_INFO_EX, reserved1) == 40,
              "extended presence record");
static_assert(sizeof(REC_RANGE_1MIN_INFO_EX) == 48 && sizeof(REC_RANGE_30MIN_INFO_EX) == 48
                  && sizeof(REC_RANGE_1DAY_INFO_EX) == 48,
              "extended presence records");

} // namespace COMMONDEFINE

// Message 56: the recorded range. `now` is the time the record was built; the two overlap
// times bound the hour a clock repeats when daylight saving time ends (null when unknown).
struct REC_START_END_INFO
{
    QDateTime now;
    QDateTime first;
    QDateTime last;
    QDateTime overlap_start;
    QDateTime overlap_end;
};
static_assert(sizeof(REC_START_END_INFO) == 5 * sizeof(QDateTime) && offsetof(REC_START_END_INFO, last)
                  == 2 * sizeof(QDateTime),
              "recorded range record");
