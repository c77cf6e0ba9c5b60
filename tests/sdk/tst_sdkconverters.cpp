// The request payload converters against the wire layouts, one row per converter with the edge
// values of each: every byte of the expected payload is compared (a byte a row does not name must
// be zero), and the payload's length is the one its packet builder computes from the count field.
// Under AddressSanitizer a converter that allocates less than the builder sends fails here.
#include "Converters.h"

#include <QByteArray>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// The expected payload, built field by field (little-endian).
class Bytes
{
public:
    // The zero fill is what makes unnamed bytes count: an offset that no call below touches is
    // compared as 0, so stray data in a payload fails its row.
    explicit Bytes(int size)
        : m_data(size, '\0')
    { }
    // char(v) keeps the low eight bits, so callers may pass a wider value whole: 0x1FF is stored
    // as 0xFF. Returning the object lets a row be written as one chain.
    Bytes &u8(int at, uint32_t v)
    {
        m_data[at] = char(v);
        return *this;
    }
    // The low byte goes first, and u8 drops the rest of v: 0x1234 at 28 gives 0x34 at 28 and 0x12
    // at 29.
    Bytes &u16(int at, uint32_t v) { return u8(at, v).u8(at + 1, v >> 8); }
    Bytes &u32(int at, uint32_t v) { return u16(at, v).u16(at + 2, v >> 16); }
    // The replaced range is as long as the new bytes, so the payload keeps its size as long as at
    // + bytes.size() stays within it. A range running past the end would lengthen the expected
    // payload.
    Bytes &raw(int at, const QByteArray &bytes)
    {
        m_data.replace(at, bytes.size(), bytes);
        return *this;
    }
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
};

// A record of head H with room for `extra` bytes of entries behind it, zero-filled.
template<class H>
class Record
{
public:
    // The block is exactly the head plus `extra`, with no slack, so under AddressSanitizer a
    // converter that reads behind the entries it was given is reported.
    explicit Record(size_t extra = 0)
        : m_block(sizeof(H) + extra, 0)
    { }
    // The pointer leads into m_block and lives only as long as the record. The rows drop their
    // record once the converter returns, so a payload has to carry its own copy of everything.
    H *operator->() { return reinterpret_cast<H *>(m_block.data()); }
    H *get() { return reinterpret_cast<H *>(m_block.data()); }

private:
    std::vector<unsigned char> m_block;
};

// Test data in which a lost byte shows: for the seeds used here each value lies in 1 to 251, never
// 0. Seed 3 starts 4, 11, 18. The sequence repeats only after 251 bytes, so a shifted copy of a
// 128-byte block differs too.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((seed + i * 7) % 251 + 1);
    return bytes;
}

// One converter case. The name is more than a label: builderLength chooses its length formula by
// it.
struct Row
{
    const char *name;
    // Run by payloads() and not while the table is built. The caller owns the returned payload and
    // gives it back through cvt::delete_nv_pkt.
    std::function<void *()> make; // the converter's payload
    QByteArray expected;
    // An offset of four bytes that payloads() zeroes before comparing, so `expected` must hold
    // zeros there. The default -1 means that every byte is compared.
    int randomIdAt = -1; // a fresh random id here: not compared
};

// Reading byte by byte avoids any demand on the alignment of p and gives the same value on any
// host. Each byte is widened before its shift, since a promoted int shifted by 24 would reach the
// sign bit from 0x80 up.
uint32_t readU32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Builds the whole table anew on each call. The test data function and the test each call it and
// share only an index, so the order of the rows must not vary between calls. The lambdas outlive
// this function and therefore capture the helpers by value.
std::vector<Row> rows()
{
    using namespace cvt::SdkToPacket;
    std::vector<Row> table;

    // The frame family: request id 7, fields 0x11..0x44, channels 1 and 3 (stream 0x101 keeps 1).
    const auto frameList = [] {
        // Shared ownership lets the helper hand out a record that holds its own block. In
        // fn(frameList()->get()) the temporary lives until the full expression ends, which covers
        // the converter's run.
        auto list = std::make_shared<Record<_st_req_frame_list>>(2 * sizeof(_st_req_frame_entry));
        (*list)->request_id = 7;
        (*list)->field2 = 0x11;
        (*list)->field3 = 0x22;
        (*list)->field4 = 0x33;
        (*list)->field5 = 0x44;
        (*list)->count = 2;
        *(*list)->entry(0) = {1, 0, 0x55};
        *(*list)->entry(1) = {3, 0x101, 0x66};
        return list;
    };
    // The size is the 56-byte head plus two entries of 96 bytes, at 56 and 152. Field 0x44 is
    // expected twice, at 24 and 28. Within an entry the channel is at +0, the stream byte at +4
    // and the third value at +8; stream 0x101 shows as 1 at 156 with zeros behind it.
    const auto frameBytes = [](uint32_t action, uint32_t mode) {
        return Bytes(248)
            .u32(0, 7)
            .u32(4, 0x11)
            .u32(8, action)
            .u32(12, mode)
            .u32(16, 0x22)
            .u32(20, 0x33)
            .u32(24, 0x44)
            .u32(28, 0x44)
            .u32(52, 2)
            .u32(56, 1)
            .u32(64, 0x55)
            .u32(152, 3)
            .u8(156, 1)
            .u32(160, 0x66)
            .data();
    };
    using FrameFn = apiRequestFrame_ *(*)(_st_req_frame_list *);
    // The action depends on the verb alone (start 0, pause 2, resume 4, change 8) and the mode on
    // the family (live 0, play 1, export 2). The stop converters, with action 1, take no list and
    // have their own rows below.
    const struct
    {
        const char *name;
        FrameFn fn;
        uint32_t action, mode;
    } frames[] = {
        {"live_start", live_start, 0, 0},       {"live_pause", live_pause, 2, 0},
        {"live_resume", live_resume, 4, 0},     {"live_change", live_change, 8, 0},
        {"play_start", play_start, 0, 1},       {"play_pause", play_pause, 2, 1},
        {"play_resume", play_resume, 4, 1},     {"play_change", play_change, 8, 1},
        {"export_start", export_start, 0, 2},   {"export_pause", export_pause, 2, 2},
        {"export_resume", export_resume, 4, 2}, {"export_change", export_change, 8, 2},
    };
    for (const auto &frame : frames) {
        // The closure gets its own copy of the pointer, because the loop variable is gone by the
        // time the row runs.
        const FrameFn fn = frame.fn;
        table.push_back(
            {frame.name, [fn, frameList] { return fn(frameList()->get()); }, frameBytes(frame.action, frame.mode)});
    }
    // make_req_frame copies the head and entries but leaves action, mode and count 0.
    {
        // Only the count at 52 is cleared. Both entries stay expected at 56 and 152 and the size
        // stays 248, so the length can't be derived from the count in this row.
        QByteArray bare = frameBytes(0, 0);
        bare.replace(52, 4, QByteArray(4, '\0'));
        table.push_back({"make_req_frame", [frameList] { return make_req_frame(frameList()->get()); }, bare});
    }
    // Here a null list is valid input: the result is a zeroed 56-byte head, where live_start and
    // the other list converters return null.
    table.push_back({"make_req_frame, null list", [] { return make_req_frame(nullptr); }, Bytes(56).data()});
    // A negative count is taken as no entries: the head alone, count 0.
    table.push_back({"live_start, count -1",
                     [frameList] {
                         // Each call of frameList makes a new record, so changing the count here
                         // leaves the other rows as they were. The two entries are still in the
                         // record and must not reach the payload.
                         auto list = frameList();
                         (*list)->count = -1;
                         return live_start(list->get());
                     },
                     Bytes(56).u32(0, 7).u32(4, 0x11).u32(16, 0x22).u32(20, 0x33).u32(24, 0x44).u32(28, 0x44).data()});
    // The closing 0 is randomIdAt: the request id in bytes 0 to 3 is drawn anew for each stop, so
    // those bytes are masked. The rest of the head is compared, with action 1 at 8.
    table.push_back({"live_stop", [] { return live_stop(); }, Bytes(56).u32(8, 1).data(), 0});
    table.push_back({"play_stop", [] { return play_stop(); }, Bytes(56).u32(8, 1).u32(12, 1).data(), 0});
    table.push_back({"export_stop", [] { return export_stop(); }, Bytes(56).u32(8, 1).u32(12, 2).data(), 0});

    // The selector is never expected on the wire itself. It is turned into a number of seconds at
    // offset 8.
    const auto timelineOf = [](uint32_t selector) {
        return [selector] {
            _st_req_timeline record {9, selector, 0x33, 1000, 2000, 5};
            return timeline(&record);
        };
    };
    // The record's last value, 5, is expected twice, at 20 and at 24.
    const auto timelineBytes = [](uint32_t seconds) {
        return Bytes(60)
            .u32(0, 9)
            .u32(4, 0x33)
            .u32(8, seconds)
            .u32(12, 1000)
            .u32(16, 2000)
            .u32(20, 5)
            .u32(24, 5)
            .data();
    };
    table.push_back({"timeline, half hour", timelineOf(1), timelineBytes(1800)});
    table.push_back({"timeline, day", timelineOf(2), timelineBytes(86400)});
    // A selector other than the two known spans still yields a payload, with 0 seconds, and is not
    // refused.
    table.push_back({"timeline, selector 3", timelineOf(3), timelineBytes(0)});

    // Playback control: id 4, fields 3..6 = 0x30..0x60, direction 1, speeds 0x102 and 1 (low bytes).
    const auto play = [](uint32_t count) {
        // A count of 0 leaves just the head, which is enough for the control rows that send no
        // entries.
        auto record = std::make_shared<Record<_st_req_play_control>>(count * sizeof(_st_req_play_entry));
        (*record)->request_id = 4;
        (*record)->field3 = 0x30;
        (*record)->field4 = 0x40;
        (*record)->field5 = 0x50;
        (*record)->field6 = 0x60;
        (*record)->direction = 1;
        (*record)->speed1 = 0x102;
        (*record)->speed2 = 1;
        (*record)->count = count;
        // Each entry is packed into one 32-bit word. {5, 1, 1} becomes 0x00110005: 5 in the low
        // half, the second value from bit 16, the third as bit 20. The other two exceed their
        // places: 0x10005 is cut to 5, 17 arrives as 1, and a third value of 3 sets just bit 20.
        const _st_req_play_entry entries[] = {{5, 1, 1}, {0x10005, 17, 0}, {2, 0, 3}};
        // The array holds three entries, so count must not exceed 3.
        for (uint32_t i = 0; i < count; ++i)
            *(*record)->entry(i) = entries[i];
        return record;
    };
    // Start is the control that carries everything: field5 twice (16 and 20), field6 at 24, then
    // direction and the two speeds as single bytes, 0x102 being cut to 2. The code at offset 4 is
    // 0. The size is 36 + 3 * 4 = 48.
    table.push_back({"pb_ctl_start, 3 entries", [play] { return pb_ctl_start(play(3)->get()); },
                     Bytes(48)
                         .u32(0, 4)
                         .u32(8, 0x30)
                         .u32(12, 0x40)
                         .u32(16, 0x50)
                         .u32(20, 0x50)
                         .u32(24, 0x60)
                         .u8(28, 1)
                         .u8(29, 2)
                         .u8(30, 1)
                         .u32(32, 3)
                         .u32(36, 0x00110005)
                         .u32(40, 0x00010005)
                         .u32(44, 0x00100002)
                         .data()});
    // The record has its fields, direction and speeds set, yet just the id, the code 0x20 and the
    // entries may appear. The zeros between 8 and 31 check that nothing else is copied.
    table.push_back({"pb_ctl_media_change, 2 entries", [play] { return pb_ctl_media_change(play(2)->get()); },
                     Bytes(44).u32(0, 4).u32(4, 0x20).u32(32, 2).u32(36, 0x00110005).u32(40, 0x00010005).data()});
    // Fields 3 to 5 are sent as for a start, but field6, direction and the speeds must stay zero
    // although the record sets them.
    table.push_back({"pb_ctl_preview", [play] { return pb_ctl_preview(play(1)->get()); },
                     Bytes(40)
                         .u32(0, 4)
                         .u32(4, 0x200)
                         .u32(8, 0x30)
                         .u32(12, 0x40)
                         .u32(16, 0x50)
                         .u32(20, 0x50)
                         .u32(32, 1)
                         .u32(36, 0x00110005)
                         .data()});
    table.push_back({"pb_ctl_time_change", [play] { return pb_ctl_time_change(play(0)->get()); },
                     Bytes(36).u32(0, 4).u32(4, 4).u32(8, 0x30).u32(12, 0x40).u32(16, 0x50).u32(20, 0x50).data()});
    table.push_back({"pb_ctl_speed_change, 2 and 1",
                     [play] {
                         // The values set here must appear only as the bytes at 29 and 30. Offsets
                         // 8 and 12, where a time change puts field3 and field4, are expected to
                         // be zero.
                         auto record = play(0);
                         (*record)->field3 = 2;
                         (*record)->field4 = 1;
                         return pb_ctl_speed_change(record->get());
                     },
                     Bytes(36).u32(0, 4).u32(4, 16).u8(29, 2).u8(30, 1).data()});
    table.push_back({"pb_ctl_dir_change", [play] { return pb_ctl_dir_change(play(0)->get()); },
                     Bytes(36).u32(0, 4).u32(4, 8).u8(28, 1).data()});
    table.push_back({"pb_ctl_step_change", [play] { return pb_ctl_step_change(play(0)->get()); },
                     Bytes(36).u32(0, 4).u32(4, 0x100).u8(28, 1).data()});
    // Field3 lands at 24 here, the place that a start uses for field6. Offset 8 stays zero.
    table.push_back({"pb_ctl_audio_on", [play] { return pb_ctl_audio_on(play(0)->get()); },
                     Bytes(36).u32(0, 4).u32(4, 0x40).u32(24, 0x30).data()});
    using PlayFn = apiRequetPlaybackControl_ *(*)(_st_req_play_control *);
    // Controls that send nothing but the id and their code.
    const struct
    {
        const char *name;
        PlayFn fn;
        uint32_t code;
    } plain[] = {{"pb_ctl_stop", pb_ctl_stop, 0x8000},
                 {"pb_ctl_pause", pb_ctl_pause, 1},
                 {"pb_ctl_resume", pb_ctl_resume, 2},
                 {"pb_ctl_audio_off", pb_ctl_audio_off, 0x80},
                 {"pb_ctl_goto_first", pb_ctl_goto_first, 0x2000},
                 {"pb_ctl_goto_last", pb_ctl_goto_last, 0x4000}};
    for (const auto &control : plain) {
        const PlayFn fn = control.fn;
        // The record is given two entries on purpose: the payload must still be the bare 36 bytes
        // with count 0.
        table.push_back(
            {control.name, [fn, play] { return fn(play(2)->get()); }, Bytes(36).u32(0, 4).u32(4, control.code).data()});
    }

    table.push_back({"backup_size",
                     [] {
                         // The record is a local that dies when the lambda returns, before the
                         // payload is compared, so a payload that pointed into it would be caught.
                         Record<_st_req_backup_size> record(sizeof(_st_req_frame_entry));
                         // The sixth field, 0x15, is expected both at 20 and at 24. The count
                         // follows at 60 and the entry at 64, which gives 64 + 96 = 160 bytes.
                         for (uint32_t i = 0; i < 6; ++i)
                             record->fields[i] = 0x10 + i;
                         record->count = 1;
                         *record->entry(0) = {4, 1, 9};
                         return backup_size(record.get());
                     },
                     Bytes(160)
                         .u32(0, 0x10)
                         .u32(4, 0x11)
                         .u32(8, 0x12)
                         .u32(12, 0x13)
                         .u32(16, 0x14)
                         .u32(20, 0x15)
                         .u32(24, 0x15)
                         .u32(60, 1)
                         .u32(64, 4)
                         .u8(68, 1)
                         .u32(72, 9)
                         .data()});
    {
        // 204 bytes of head plus one entry of 96.
        Bytes expected(300);
        for (uint32_t i = 0; i < 8; ++i)
            expected.u32(int(4 * i), 0x20 + i);
        // The eighth field, 0x27, is repeated at 32. The 128-byte block fills 36 to 163, with
        // field9 right behind it. Stream 0x200 is cut to its low byte, hence the 0 written out at
        // 208.
        expected.u32(32, 0x27).raw(36, pattern(128, 3)).u32(164, 0x99).u32(200, 1).u32(204, 6).u8(208, 0).u32(212, 8);
        table.push_back({"backup_control",
                         [] {
                             Record<_st_req_backup_control> record(sizeof(_st_req_frame_entry));
                             for (uint32_t i = 0; i < 8; ++i)
                                 record->fields[i] = 0x20 + i;
                             memcpy(record->block, pattern(128, 3).constData(), 128);
                             record->field9 = 0x99;
                             record->count = 1;
                             *record->entry(0) = {6, 0x200, 8};
                             return backup_control(record.get());
                         },
                         expected.data()});
    }
    table.push_back({"backup_data",
                     [] {
                         _st_req_backup_data record {3, 4};
                         return backup_data(&record);
                     },
                     Bytes(40).u32(0, 3).u32(4, 4).data()});

    const auto eventList = [](uint32_t kind) {
        // Room for three 4-byte values, the most that any kind sends.
        auto record = std::make_shared<Record<_st_req_event_list>>(3 * 4);
        (*record)->request_id = 1;
        (*record)->kind = kind;
        (*record)->field3 = 3;
        (*record)->field4 = 4;
        (*record)->field5 = 5;
        (*record)->field6 = 6;
        (*record)->field7 = 7;
        // The kind decides which count is filled: count0 for kind 0, count1 together with the pair
        // for the others.
        if (kind == 0) {
            (*record)->count0 = 3;
        } else {
            (*record)->pair.value1 = 0x1234;
            (*record)->pair.value2 = 0x5678;
            (*record)->count1 = 2;
        }
        // Block and values are filled for every kind, so the rows also prove what is left out:
        // kind 0 must not send the block, kind 1 must stop after two of the three values, and kind
        // 2 sends neither, with a count of 0.
        memcpy((*record)->block, pattern(128, 5).constData(), 128);
        for (uint32_t i = 0; i < 3; ++i)
            *(*record)->value(i) = 0xA0 + i;
        return record;
    };
    // The part common to all kinds. The kind itself has no place in it, field6 is expected twice
    // (16 and 20), and n is the count at 160 that fixes the size: 164 + 4 * 3 = 176 for kind 0.
    const auto eventHead = [](int size, uint32_t n) {
        return Bytes(size).u32(0, 1).u32(4, 3).u32(8, 4).u32(12, 5).u32(16, 6).u32(20, 6).u32(24, 7).u32(160, n);
    };
    table.push_back({"event_list, kind 0", [eventList] { return event_list(eventList(0)->get()); },
                     eventHead(176, 3).u32(164, 0xA0).u32(168, 0xA1).u32(172, 0xA2).data()});
    table.push_back({"event_list, kind 1", [eventList] { return event_list(eventList(1)->get()); },
                     eventHead(172, 2)
                         .u16(28, 0x1234)
                         .u16(30, 0x5678)
                         .raw(32, pattern(128, 5))
                         .u32(164, 0xA0)
                         .u32(168, 0xA1)
                         .data()});
    table.push_back(
        {"event_list, kind 2", [eventList] { return event_list(eventList(2)->get()); }, eventHead(164, 0).data()});

    table.push_back({"thumbnail",
                     [] {
                         _st_req_thumbnail record {};
                         for (uint32_t i = 0; i < 5; ++i)
                             record.fields[i] = i + 1;
                         // A different seed for each block makes swapped blocks show: they begin
                         // with 1, 2 and 3.
                         for (int i = 0; i < 3; ++i)
                             memcpy(record.blocks[i], pattern(128, i).constData(), 128);
                         return thumbnail(&record);
                     },
                     Bytes(452)
                         .u32(0, 1)
                         .u32(4, 2)
                         .u32(8, 3)
                         .u32(12, 4)
                         .u32(16, 5)
                         .raw(20, pattern(128, 0))
                         .raw(148, pattern(128, 1))
                         .raw(276, pattern(128, 2))
                         .data()});
    // Six values fill seven places, because the fourth is written at both 12 and 16.
    table.push_back({"system_log",
                     [] {
                         _st_req_system_log record {{1, 2, 3, 4, 5, 6}};
                         return system_log(&record);
                     },
                     Bytes(28).u32(0, 1).u32(4, 2).u32(8, 3).u32(12, 4).u32(16, 4).u32(20, 5).u32(24, 6).data()});
    table.push_back({"disk_info",
                     [] {
                         _st_req_disk_info record {0x77};
                         return disk_info(&record);
                     },
                     Bytes(64).u32(0, 0x77).data()});
    table.push_back({"live_event",
                     [] {
                         Record<_st_req_live_event> record(2 * 4);
                         record->field1 = 1;
                         record->field2 = 2;
                         record->count = 2;
                         *record->value(0) = 0x10;
                         *record->value(1) = 0x20;
                         return live_event(record.get());
                     },
                     Bytes(20).u32(0, 1).u32(4, 2).u32(8, 2).u32(12, 0x10).u32(16, 0x20).data()});
    table.push_back({"alarm_status", [] { return alarm_status(true); }, Bytes(64).u32(0, 1).data()});
    table.push_back({"record_status, off", [] { return record_status(false); }, Bytes(64).data()});
    // The flag 3 is expected as the byte 1 at offset 4, not copied as it is, and the record's
    // second value moves behind it to 8.
    table.push_back({"event_trigger, flag byte 3",
                     [] {
                         _st_req_event_trigger record {5, 6, 3};
                         return event_trigger(&record);
                     },
                     Bytes(32).u32(0, 5).u8(4, 1).u32(8, 6).data()});
    // 0x12345 does not fit the 16-bit place and is cut to 0x2345. Of the two flags the 1 stays 1,
    // while the 2 becomes 0.
    table.push_back({"alarm_out_ctl, 0x12345",
                     [] {
                         _st_req_alarm_out_control record {0x12345, 1, 2, 9};
                         return alarm_out_ctl(&record);
                     },
                     Bytes(8).u16(0, 0x2345).u8(2, 1).u8(3, 0).u32(4, 9).data()});
    table.push_back({"alert_confirm",
                     [] {
                         _st_req_alert_confirm record {0, 1};
                         return alert_confirm(&record);
                     },
                     Bytes(16).u8(1, 1).data()});

    // All the rows pass the same ten parameters, so the command alone decides which of them reach
    // the payload.
    const auto ptz = [](uint32_t command) {
        return [command] {
            _st_req_ptz_control record {command, 0x42, {128, 40, 1, 30, 0, 0, 0, 0, 0, 0x1FF}};
            return ptz_ctl(&record);
        };
    };
    // Parameters are sent as single bytes from offset 8, the tenth at 8 + 9 = 17, where 0x1FF is
    // cut to 0xFF.
    table.push_back({"ptz_ctl, command 1", ptz(1),
                     Bytes(88).u32(0, 0x42).u32(4, 1).u8(8, 128).u8(9, 40).u8(10, 1).u8(11, 30).u8(17, 0xFF).data()});
    // This command takes no parameters: the ones in the record must not leak into the payload.
    table.push_back({"ptz_ctl, command 9", ptz(9), Bytes(88).u32(0, 0x42).u32(4, 9).data()});
    table.push_back({"ptz_ctl, command 15", ptz(15), Bytes(88).u32(0, 0x42).u32(4, 15).u8(8, 128).data()});
    // The first parameter is expected as a 32-bit value: 128 gives 0x80 and three zero bytes at 8
    // to 11.
    table.push_back({"ptz_ctl, command 17", ptz(17), Bytes(88).u32(0, 0x42).u32(4, 17).u32(8, 128).data()});
    // The command is passed on unchanged even when it is out of the usual range, and without
    // parameters.
    table.push_back({"ptz_ctl, command -1", ptz(0xFFFFFFFFu), Bytes(88).u32(0, 0x42).u32(4, 0xFFFFFFFFu).data()});
    table.push_back({"overlap_info",
                     [] {
                         _st_req_overlap_info record {0x31};
                         return overlap_info(&record);
                     },
                     Bytes(20).u32(0, 0x31).data()});
    // A length that is not a multiple of four shows that nothing is padded: 24 + 10 = 34 bytes.
    table.push_back({"push_control, 10 bytes",
                     [] {
                         Record<_st_push_control> record(10);
                         record->field1 = 0x51;
                         record->length = 10;
                         memcpy(record->data(), pattern(10, 9).constData(), 10);
                         return push_control(record.get());
                     },
                     Bytes(34).u32(0, 0x51).u32(20, 10).raw(24, pattern(10, 9)).data()});
    // The data is preceded by four fixed bytes at 64, so the length at 28 is 100 + 4 = 104 and the
    // payload has 64 + 104 = 168 bytes.
    table.push_back({"twoway_audio, 100 bytes",
                     [] {
                         Record<_st_req_2way_audio> record(100);
                         record->field1 = 1;
                         // Wider than a byte: 0xF2, its low part, is expected at 21.
                         record->field2 = 0x1F2;
                         record->field3 = 3;
                         record->field4 = 4;
                         record->field5 = 5;
                         record->field6 = 6;
                         record->length = 100;
                         memcpy(record->data(), pattern(100, 2).constData(), 100);
                         return twoway_audio(record.get());
                     },
                     Bytes(168)
                         .u32(0, 1)
                         .u32(4, 3)
                         .u32(8, 4)
                         .u32(12, 5)
                         .u32(16, 6)
                         .u8(20, 1)
                         .u8(21, 0xF2)
                         .u32(24, 4)
                         .u32(28, 104)
                         .raw(64, QByteArray::fromHex("00015000"))
                         .raw(68, pattern(100, 2))
                         .data()});
    table.push_back({"cam_status",
                     [] {
                         _st_req_cam_status record {1, 2};
                         return cam_status(&record);
                     },
                     Bytes(40).u32(0, 1).u32(4, 2).data()});
    table.push_back({"cam_config",
                     [] {
                         _st_req_cam_config record {3, 4};
                         return cam_config(&record);
                     },
                     Bytes(24).u32(0, 3).u32(4, 4).data()});
    // Two entries: a text of 1030 bytes (the field's 1024 and six of the next entry's head) and "ab".
    table.push_back({"meta_search, text cut to 1024",
                     [] {
                         Record<_st_req_meta_search> record(2 * sizeof(_st_req_meta_entry));
                         for (uint32_t i = 0; i < 5; ++i)
                             record->fields[i] = i + 1;
                         record->count = 2;
                         _st_req_meta_entry *first = record->entry(0);
                         first->field1 = 0x61;
                         first->field2 = 0x62;
                         first->field3 = 0x63;
                         // No terminator follows the 1024 bytes, and pattern() yields no zero, so
                         // a search for the end of the text runs on into the next entry.
                         memcpy(first->text, pattern(1024, 4).constData(), 1024);
                         // Overwrites the start of the second entry's head. The text search stops
                         // after these six bytes, at 1030. The same bytes are the entry's own
                         // fields, expected as 7a7a7a7a at 1140 and 7a7a0000 at 1152.
                         memcpy(record->entry(1), "zzzzzz", 6);
                         // Three bytes, so that the terminator is copied as well.
                         memcpy(record->entry(1)->text, "ab", 3);
                         // On the wire an entry takes 1080 bytes and its text begins at +56, so
                         // the first text fills 116 to 1139 and ends where the second entry
                         // begins. One byte more than 1024 would spill into that entry.
                         return meta_search(record.get());
                     },
                     Bytes(60 + 2 * 1080)
                         .u32(0, 1)
                         .u32(4, 2)
                         .u32(8, 3)
                         .u32(12, 4)
                         .u32(16, 5)
                         .u32(20, 5)
                         .u32(56, 2)
                         .u32(60, 0x61)
                         .u32(72, 0x62)
                         .u32(112, 0x63)
                         .raw(116, pattern(1024, 4))
                         .raw(1140, QByteArray::fromHex("7a7a7a7a"))
                         .raw(1140 + 12, QByteArray::fromHex("7a7a0000"))
                         .raw(1140 + 56, "ab")
                         .data()});
    table.push_back({"meta_search, count -5",
                     [] {
                         // No room for entries at all: reading even one would leave the block.
                         Record<_st_req_meta_search> record;
                         record->count = -5;
                         return meta_search(record.get());
                     },
                     Bytes(60).data()});
    return table;
}

// The wire length as the packet builder computes it from the payload's own count field.
qint64 builderLength(const QByteArray &expected, const uint8_t *p, const char *name)
{
    // The formula is chosen by the row's name, so a new or renamed row has to match the right test
    // below. Names that match none are treated as payloads of fixed size.
    const QByteArray n(name);
    // The bare frame leaves its count to the converter that calls it.
    if (n == "make_req_frame")
        return expected.size();
    // This must come before the "live_" test, which also matches the name and would read a count
    // at 52, beyond the 20 bytes of this payload.
    if (n.startsWith("live_event"))
        return 12 + 4 * qint64(readU32(p + 8));
    // "frame" still catches "make_req_frame, null list", which the exact comparison above lets
    // through. With two entries the result is 56 + 96 * 2 = 248, and the stop rows give 56 with
    // count 0.
    if (n.contains("frame") || n.startsWith("live_") || n.startsWith("play_") || n.startsWith("export_"))
        return 56 + 96 * qint64(readU32(p + 52));
    if (n.startsWith("pb_ctl"))
        return 36 + 4 * qint64(readU32(p + 32));
    if (n.startsWith("backup_size"))
        return 64 + 96 * qint64(readU32(p + 60));
    if (n.startsWith("backup_control"))
        return 204 + 96 * qint64(readU32(p + 200));
    // The count is widened before it is multiplied, as in the other formulas, so a bad count from
    // a converter gives a wrong length and not one that has wrapped.
    if (n.startsWith("event_list"))
        return 164 + 4 * qint64(readU32(p + 160));
    if (n.startsWith("live_event"))
        return 12 + 4 * qint64(readU32(p + 8));
    if (n.startsWith("push_control"))
        return 24 + qint64(readU32(p + 20));
    // The field at 28 already includes the four bytes in front of the audio data, so they are not
    // added again.
    if (n.startsWith("twoway_audio"))
        return 64 + qint64(readU32(p + 28));
    if (n.startsWith("meta_search"))
        return 60 + 1080 * qint64(readU32(p + 56));
    // No count field to read: the expected size is the length.
    return expected.size();
}

} // namespace

// The private slots are the test functions, which Qt Test finds through the meta-object. It pairs
// payloads_data with payloads by name, so the two must be renamed together.
class tst_SdkConverters : public QObject
{
    Q_OBJECT

private slots:
    void payloads_data()
    {
        // The column holds just an index: int is a type Qt Test can store as it is, whereas Row,
        // with its std::function, would have to be registered as a metatype first.
        QTest::addColumn<int>("row");
        const std::vector<Row> table = rows();
        for (size_t i = 0; i < table.size(); ++i)
            QTest::newRow(table[i].name) << int(i);
    }

    void payloads()
    {
        QFETCH(int, row);
        // Copied, because the table returned by rows() is a temporary that is gone after this
        // statement.
        const Row entry = rows()[size_t(row)];
        void *payload = entry.make();
        // A converter that refuses its input ends the test here, before the pointer is read.
        QVERIFY(payload);
        // Reading the expected length whole: under AddressSanitizer a shorter allocation fails.
        QByteArray got(static_cast<const char *>(payload), entry.expected.size());
        // The count is read from the payload itself, so this has to happen before the payload is
        // released.
        const qint64 wire = builderLength(entry.expected, static_cast<const uint8_t *>(payload), entry.name);
        // Released before the comparisons, because a failing QCOMPARE returns from the function at
        // once and would leak it. `got` is a deep copy and stays valid.
        cvt::delete_nv_pkt(payload);
        QCOMPARE(wire, qint64(entry.expected.size()));
        // Blanks the fresh id to match the zeros in the expected bytes.
        if (entry.randomIdAt >= 0)
            got.replace(entry.randomIdAt, 4, QByteArray(4, '\0'));
        // Compared as hex so that a failure prints readable digits, not raw bytes with zeros in
        // them.
        QCOMPARE(got.toHex(), entry.expected.toHex());
    }

    // Two stop requests draw two request ids.
    void stopIdsAreFresh()
    {
        apiRequestFrame_ *first = cvt::SdkToPacket::play_stop();
        apiRequestFrame_ *second = cvt::SdkToPacket::play_stop();
        const uint32_t a = readU32(reinterpret_cast<const uint8_t *>(first));
        const uint32_t b = readU32(reinterpret_cast<const uint8_t *>(second));
        // Both ids have been copied out, so the payloads can go before QVERIFY, which returns on
        // failure.
        cvt::delete_nv_pkt(first);
        cvt::delete_nv_pkt(second);
        QVERIFY(a != b);
    }

    // Every converter that takes a record gives null for a null one and allocates nothing.
    void nullRecords()
    {
        using namespace cvt::SdkToPacket;
        // The stop converters, alarm_status and record_status are not listed because they take no
        // record. In each line && ends at the first converter that returns something other than
        // null.
        QVERIFY(!live_start(nullptr) && !play_change(nullptr) && !export_pause(nullptr));
        QVERIFY(!timeline(nullptr) && !pb_ctl_start(nullptr) && !pb_ctl_stop(nullptr) && !pb_ctl_preview(nullptr));
        QVERIFY(!backup_size(nullptr) && !backup_control(nullptr) && !backup_data(nullptr));
        QVERIFY(!event_list(nullptr) && !thumbnail(nullptr) && !system_log(nullptr) && !disk_info(nullptr));
        QVERIFY(!live_event(nullptr) && !event_trigger(nullptr) && !alarm_out_ctl(nullptr) && !alert_confirm(nullptr));
        QVERIFY(!ptz_ctl(nullptr) && !overlap_info(nullptr) && !push_control(nullptr) && !twoway_audio(nullptr));
        QVERIFY(!cam_status(nullptr) && !cam_config(nullptr) && !meta_search(nullptr));
    }

    // Sizes are computed in 64 bits: 56 + 96 n with n = 44739243 is 88 in 32 bits, far beyond the
    // 10 MiB packet the receiving side takes; such payloads give null instead of a short block.
    // Only the counts are read, so the records need no room for their entries.
    void oversizePayloadsAreRefused()
    {
        using namespace cvt::SdkToPacket;
        Record<_st_req_frame_list> frames;
        // The 88 bytes of the wrapped size would hold the 56-byte head and only 32 bytes of the
        // first entry.
        frames->count = 44739243;
        QVERIFY(!live_start(frames.get()));
        QVERIFY(!make_req_frame(frames.get()));
        Record<_st_req_meta_search> search;
        // The smallest count that is refused: 9708 entries make 60 + 1080 * 9708 = 10484700 bytes,
        // which still fits with the header.
        search->count = 9709; // 60 + 1080 n = 10485780: a packet above 10485760 with its header
        QVERIFY(!meta_search(search.get()));
        Record<_st_req_event_list> events;
        // Kind 1 makes the converter go by count1, the field set next.
        events->kind = 1;
        // In 32 bits 4 * 0xFFFFFFFF is -4, so 164 + 4 n would come to 160, less than the head
        // alone.
        events->count1 = 0xFFFFFFFFu;
        QVERIFY(!event_list(events.get()));
        Record<_st_req_2way_audio> audio;
        audio->length = 0xFFFFFFFDu; // n + 4 wraps in 32 bits
        QVERIFY(!twoway_audio(audio.get()));
        Record<_st_push_control> push;
        // Nothing wraps here: 24 + 10485760 is simply above the limit, so this checks the limit by
        // itself.
        push->length = 10485760;
        QVERIFY(!push_control(push.get()));
    }

    // The largest payload whose packet fits 10 MiB with its 36-byte header is built; one more
    // byte is refused.
    void sizeLimitEdge()
    {
        // Sized for the larger of the two lengths, so the accepted call below can read all its
        // data from the same record.
        Record<_st_push_control> push(10485701);
        push->length = 10485701; // 24 + n = 10485725 payload bytes
        // With the 36-byte header the packet would be 10485761 bytes, one above the limit.
        QVERIFY(!cvt::SdkToPacket::push_control(push.get()));
        push->length = 10485700; // 24 + n = 10485724: a packet of exactly 10485760 bytes
        apiPushControl_ *payload = cvt::SdkToPacket::push_control(push.get());
        QVERIFY(payload);
        cvt::delete_nv_pkt(payload);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SdkConverters)
#include "tst_sdkconverters.moc"
