#pragma once

// The typed request records: plain, byte-packed records owned by the caller. A record with entries
// is its head followed in the same block by `count` entries (the caller allocates room for them);
// `entry(i)` finds entry i. The converters read a record only during the call.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

namespace sdkrecords {
// Entry i of the block that follows `head`; the caller guarantees the block holds it.
template<class Entry, class Head>
Entry *entryAfter(Head *head, size_t i)
{
    return reinterpret_cast<Entry *>(reinterpret_cast<unsigned char *>(head) + sizeof(Head) + sizeof(Entry) * i);
}
template<class Entry, class Head>
const Entry *entryAfter(const Head *head, size_t i)
{
    return reinterpret_cast<const Entry *>(reinterpret_cast<const unsigned char *>(head) + sizeof(Head)
                                           + sizeof(Entry) * i);
}
} // namespace sdkrecords

// A channel of a frame, backup-size or backup-control request.
struct _st_req_frame_entry
{
    uint32_t channel;
    uint32_t stream; // its low byte is sent: 0 a channel's first stream, 1 its second
    uint32_t value;
};

struct _st_req_frame_list
{
    uint32_t request_id;
    uint32_t field2;
    uint32_t field3;
    uint32_t field4;
    uint32_t field5;
    int32_t count; // negative: no entries
    _st_req_frame_entry *entry(size_t i) { return sdkrecords::entryAfter<_st_req_frame_entry>(this, i); }
    const _st_req_frame_entry *entry(size_t i) const { return sdkrecords::entryAfter<_st_req_frame_entry>(this, i); }
};

struct _st_req_timeline
{
    uint32_t request_id;
    uint32_t interval; // 0 a minute, 1 half an hour, 2 a day
    uint32_t field3;
    uint32_t start_time;
    uint32_t end_time;
    uint32_t overlap_id;
};

struct _st_req_play_entry
{
    uint32_t channel;
    uint32_t stream;
    uint8_t flag;
};

struct _st_req_play_control
{
    uint32_t request_id;
    uint32_t unused;
    uint32_t field3; // time, audio-on value, direction or first speed byte, by converter
    uint32_t field4;
    uint32_t field5;
    uint32_t field6;
    uint32_t direction;
    uint32_t speed1;
    uint32_t speed2;
    uint32_t count;
    const _st_req_play_entry *entry(size_t i) const { return sdkrecords::entryAfter<_st_req_play_entry>(this, i); }
    _st_req_play_entry *entry(size_t i) { return sdkrecords::entryAfter<_st_req_play_entry>(this, i); }
};

struct _st_req_backup_size
{
    uint32_t fields[6];
    int32_t count;
    const _st_req_frame_entry *entry(size_t i) const { return sdkrecords::entryAfter<_st_req_frame_entry>(this, i); }
    _st_req_frame_entry *entry(size_t i) { return sdkrecords::entryAfter<_st_req_frame_entry>(this, i); }
};

struct _st_req_backup_control
{
    uint32_t fields[8];
    uint8_t block[128];
    uint32_t field9;
    int32_t count;
    const _st_req_frame_entry *entry(size_t i) const { return sdkrecords::entryAfter<_st_req_frame_entry>(this, i); }
    _st_req_frame_entry *entry(size_t i) { return sdkrecords::entryAfter<_st_req_frame_entry>(this, i); }
};

struct _st_req_backup_data
{
    uint32_t field1;
    uint32_t field2;
};

struct _st_req_event_list
{
    uint32_t request_id;
    uint32_t kind; // 0 or 1 choose what is copied; it is not sent
    uint32_t field3;
    uint32_t field4;
    uint32_t field5;
    uint32_t field6;
    uint32_t field7;
    union {
        uint32_t count0; // kind 0
        struct
        {
            uint16_t value1;
            uint16_t value2;
        } pair; // kind 1
    };
    uint8_t block[128];
    uint32_t count1; // kind 1
    // The values both kinds send.
    const uint32_t *value(size_t i) const { return sdkrecords::entryAfter<uint32_t>(this, i); }
    uint32_t *value(size_t i) { return sdkrecords::entryAfter<uint32_t>(this, i); }
};

struct _st_req_thumbnail
{
    uint32_t fields[5];
    uint8_t blocks[3][128];
};

struct _st_req_system_log
{
    uint32_t fields[6];
};

struct _st_req_disk_info
{
    uint32_t field1;
};

struct _st_req_live_event
{
    uint32_t field1;
    uint32_t field2;
    uint32_t count;
    const uint32_t *value(size_t i) const { return sdkrecords::entryAfter<uint32_t>(this, i); }
    uint32_t *value(size_t i) { return sdkrecords::entryAfter<uint32_t>(this, i); }
};

// Flags are bytes whose lowest bit counts.
struct _st_req_event_trigger
{
    uint32_t field1;
    uint32_t field2;
    uint8_t flag;
};

struct _st_req_alarm_out_control
{
    uint32_t field1; // its low 16 bits are sent
    uint8_t flag1;
    uint8_t flag2;
    uint32_t field2;
};

struct _st_req_alert_confirm
{
    uint8_t flag1;
    uint8_t flag2;
};

struct _st_req_ptz_control
{
    uint32_t command;
    uint32_t field2;
    uint32_t params[10];
};

struct _st_req_overlap_info
{
    uint32_t field1;
};

struct _st_push_control
{
    uint32_t field1;
    uint32_t length;
    const uint8_t *data() const { return sdkrecords::entryAfter<uint8_t>(this, 0); }
    uint8_t *data() { return sdkrecords::entryAfter<uint8_t>(this, 0); }
};

struct _st_req_2way_audio
{
    uint32_t field1;
    uint32_t field2; // its low byte is sent
    uint32_t field3;
    uint32_t field4;
    uint32_t field5;
    uint32_t field6;
    uint32_t length;
    const uint8_t *data() const { return sdkrecords::entryAfter<uint8_t>(this, 0); }
    uint8_t *data() { return sdkrecords::entryAfter<uint8_t>(this, 0); }
};

struct _st_req_cam_status
{
    uint32_t field1;
    uint32_t field2;
};

struct _st_req_cam_config
{
    uint32_t field1;
    uint32_t field2;
};

struct _st_req_meta_entry
{
    uint32_t field1;
    uint32_t field2;
    uint32_t field3;
    char text[1024]; // need not be zero-terminated
};

struct _st_req_meta_search
{
    uint32_t fields[5];
    int32_t count;
    const _st_req_meta_entry *entry(size_t i) const { return sdkrecords::entryAfter<_st_req_meta_entry>(this, i); }
    _st_req_meta_entry *entry(size_t i) { return sdkrecords::entryAfter<_st_req_meta_entry>(this, i); }
};

#pragma pack(pop)

static_assert(sizeof(_st_req_frame_entry) == 12, "frame entry record");
static_assert(sizeof(_st_req_frame_list) == 24, "frame list head");
static_assert(offsetof(_st_req_frame_list, count) == 20, "frame list count");
static_assert(sizeof(_st_req_timeline) == 24, "timeline record");
static_assert(sizeof(_st_req_play_entry) == 9, "play entry is 9 bytes");
static_assert(sizeof(_st_req_play_control) == 40, "play control head");
static_assert(sizeof(_st_req_backup_size) == 28, "backup size head");
static_assert(sizeof(_st_req_backup_control) == 168, "backup control head");
static_assert(offsetof(_st_req_event_list, count0) == 28, "event list kind-0 count");
static_assert(offsetof(_st_req_event_list, count1) == 160, "event list kind-1 count");
static_assert(sizeof(_st_req_event_list) == 164, "event list head");
static_assert(sizeof(_st_req_thumbnail) == 404, "thumbnail record");
static_assert(sizeof(_st_req_event_trigger) == 9, "event trigger record");
static_assert(sizeof(_st_req_alarm_out_control) == 10, "alarm out record");
static_assert(sizeof(_st_req_ptz_control) == 48, "ptz record");
static_assert(sizeof(_st_push_control) == 8, "push control head");
static_assert(sizeof(_st_req_2way_audio) == 28, "two-way audio head");
static_assert(sizeof(_st_req_meta_entry) == 1036, "meta search entry");
static_assert(sizeof(_st_req_meta_search) == 24, "meta search head");
