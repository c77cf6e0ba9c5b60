#pragma once

// The event-list answer and its record with their entry accessors. The answer's entries follow
// its 16-byte head on the wire; the record's follow its head in the same block (the converters
// build it with exactly `count` entries). Both are packed, little-endian as the device sends them.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct apiEventAreaLog_
{
    uint8_t bytes[164];
};
struct apiEventLog_
{
    uint8_t bytes[40];
};

struct apiResponseEventList_
{
    uint32_t sequence_id;
    uint32_t search_state;
    uint32_t area_result; // 1: area logs follow, else event logs
    uint32_t count;

    // Entry i of the answer, or null when i is not below its count. The caller guarantees the
    // answer holds `count` entries (the converter checks it against the payload length first).
    template<class Entry>
    const Entry *getEventLog(unsigned int i) const
    {
        if (i >= count)
            return nullptr;
        return reinterpret_cast<const Entry *>(reinterpret_cast<const uint8_t *>(this) + 16 + sizeof(Entry) * i);
    }
};

struct _st_event_area_log
{
    uint8_t bytes[144];
};
struct _st_event_log
{
    uint8_t bytes[24];
};

struct _st_res_event_list
{
    uint32_t sequence_id;
    uint32_t search_state;
    uint32_t area_result;
    uint32_t count;

    // Entry i of the record, or null when i is not below its count.
    template<class Entry>
    Entry *get_event_log(unsigned int i)
    {
        if (i >= count)
            return nullptr;
        return reinterpret_cast<Entry *>(reinterpret_cast<uint8_t *>(this) + 16 + sizeof(Entry) * i);
    }
};

#pragma pack(pop)

static_assert(sizeof(apiEventAreaLog_) == 164, "an area log is 164 bytes on the wire");
static_assert(sizeof(apiEventLog_) == 40, "an event log is 40 bytes on the wire");
static_assert(sizeof(apiResponseEventList_) == 16, "the event-list answer's head is 16 bytes");
static_assert(offsetof(apiResponseEventList_, count) == 12, "the event count at 12");
static_assert(sizeof(_st_event_area_log) == 144, "an area log record is 144 bytes");
static_assert(sizeof(_st_event_log) == 24, "an event log record is 24 bytes");
static_assert(sizeof(_st_res_event_list) == 16, "the event-list record's head is 16 bytes");
static_assert(offsetof(_st_res_event_list, count) == 12, "the record's count at 12");
