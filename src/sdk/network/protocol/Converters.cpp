/*
 * Turns a received answer into a packed record by copying fields from payload offsets to record
 * offsets. toSdk selects a converter by code; most converters take the payload through payloadOf,
 * test its length, and then hand the work to copyHead, table, headAndBytes or sameLayout, which
 * size, allocate and fill the record. Fixed fields are tested for presence before a count or
 * length is read from them, and that count is tested before the entries are copied. No state is
 * shared between calls. The caller owns a returned record, except from frame, which returns a
 * pointer into the packet itself.
 */
#include "Converters.h"
#include "Framing.h"

#include <cstring>
#include <initializer_list>

using doroze::readU16;
using doroze::readU32;
using doroze::writeU32;

namespace {

constexpr uint64_t kU32Max = 0xffffffffull;

// One copy step. The two offsets drift apart because the payload has gaps between fields that the
// packed record leaves out: in device_info a one-byte field at 200 is followed by a word at 204 in
// the payload but at 201 in the record.
struct Field
{
    uint32_t from; // payload offset
    uint32_t to; // record offset
    uint32_t width;
};

// The payload of a packet and its stated length (guaranteed present by the frame cutter).
struct Payload
{
    const uint8_t *data;
    uint32_t length;
};

// The length is taken from the header as it stands and is not compared with a buffer size here, so
// a packet must be complete before it reaches a converter.
Payload payloadOf(const char *packet)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(packet);
    return {bytes + doroze::kPacketHeaderLength, readU32(bytes + 4)};
}

// A zero-filled record of `size` bytes, or none when the size is beyond 32 bits.
uint8_t *allocate(uint64_t size)
{
    // This limit keeps the later uint32_t(size) casts lossless. It is the one case that gives
    // null, since a plain new throws when memory runs out.
    if (size > kU32Max)
        return nullptr;
    // The trailing parentheses zero the block, so record bytes that no field writes, such as
    // unused interface slots, read as 0.
    return reinterpret_cast<uint8_t *>(new char[size_t(size)]());
}

// Checks no bounds: the caller must have proved that both the source and the record cover each
// field. Copying with memcpy lets fields sit at unaligned offsets such as 201.
void copyFields(uint8_t *record, const uint8_t *source, std::initializer_list<Field> fields)
{
    for (const Field &field : fields)
        memcpy(record + field.to, source + field.from, field.width);
}

// A record that is the first `size` payload bytes unchanged, when the payload holds them.
cvt::Record copyHead(const char *packet, uint64_t size)
{
    const Payload p = payloadOf(packet);
    if (p.length < size)
        return {nullptr, 0};
    uint8_t *record = allocate(size);
    if (!record)
        return {nullptr, 0};
    memcpy(record, p.data, size_t(size));
    return {record, uint32_t(size)};
}

// Fixed part of `head` bytes, then `count` entries of `entry` bytes: whether the payload holds them.
bool holds(const Payload &p, uint64_t head, uint64_t count, uint64_t entry)
{
    // The 64-bit operands keep the product exact: a full 32-bit count times the largest entry
    // here, 1080 bytes, stays far below 2^64, so a huge count fails the test instead of wrapping
    // past it.
    return head + count * entry <= p.length;
}

// A fixed part of `head` payload bytes, then `count` entries of `wire` bytes: the record is
// `recordHead` bytes that fillHead(record) writes, then `count` entries of `recordEntry` bytes,
// each written by fillEntry(recordEntry, wireEntry).
template<class Head, class Entry>
cvt::Record table(const Payload &p, uint64_t head, uint32_t count, uint64_t wire, uint64_t recordHead,
                  uint64_t recordEntry, Head fillHead, Entry fillEntry)
{
    // Tested before the allocation, so an announced count cannot request memory that the payload
    // does not back. The callers' record entries are no larger than their wire entries, which
    // bounds the record by the payload too.
    if (!holds(p, head, count, wire))
        return {nullptr, 0};
    const uint64_t size = recordHead + recordEntry * count;
    uint8_t *r = allocate(size);
    if (!r)
        return {nullptr, 0};
    fillHead(r);
    for (uint32_t i = 0; i < count; ++i)
        fillEntry(r + recordHead + recordEntry * i, p.data + head + wire * i);
    return {r, uint32_t(size)};
}

// A fixed part of `head` payload bytes whose u32 at `lengthOffset` counts the bytes after it:
// the record is the first `keep` payload bytes, that length again as u32 when `restateLength`,
// then those bytes.
cvt::Record headAndBytes(const char *packet, uint32_t head, uint32_t lengthOffset, uint32_t keep, bool restateLength)
{
    const Payload p = payloadOf(packet);
    if (p.length < head)
        return {nullptr, 0};
    // Held in 64 bits so that head + length cannot wrap: a length of 0xffffffff with a head of 40
    // stays above p.length and is refused.
    const uint64_t length = readU32(p.data + lengthOffset);
    if (head + length > p.length)
        return {nullptr, 0};
    // The bytes start after the kept part and the optional length word. With keep 4, a restated
    // length and 10 bytes, they start at 8 and the record is 18 bytes long.
    const uint64_t at = keep + (restateLength ? 4 : 0);
    const uint64_t size = at + length;
    uint8_t *r = allocate(size);
    if (!r)
        return {nullptr, 0};
    memcpy(r, p.data, keep);
    if (restateLength)
        writeU32(r + keep, uint32_t(length));
    memcpy(r + at, p.data + head, size_t(length));
    return {r, uint32_t(size)};
}

} // namespace

// The area argument must match how the record was built, as it sets the stride; event_list copies
// the deciding word to offset 8 of the record, where 1 means area entries.
const uint8_t *event_list_entry(const uint8_t *record, uint32_t size, uint32_t i, bool area)
{
    if (!record || size < kResEventListSize)
        return nullptr;
    const uint32_t count = readU32(record + 12);
    const uint64_t entry = area ? kResEventAreaLogSize : kResEventLogSize;
    const uint64_t offset = kResEventListSize + entry * i;
    // Both limits are needed: the count comes from the record's content, the size from the caller.
    // Area entry 2 starts at 16 + 2 * 144 = 304 and is returned only if the size is at least 448.
    if (i >= count || offset + entry > size)
        return nullptr;
    return record + offset;
}

namespace cvt {

Record PacketToSdk::toSdk(unsigned int code, char *packet)
{
    if (!packet)
        return {nullptr, 0};
    switch (static_cast<int32_t>(code)) {
    case int32_t(0x80000001u):
        return login(packet);
    case int32_t(0x80000002u):
        return device_info(packet);
    case int32_t(0x80000003u):
        return media_info(packet);
    case int32_t(0x80000004u):
        return keep_alive(packet);
    case int32_t(0x80001000u):
    case int32_t(0x80001001u):
    case int32_t(0x80001002u):
        return frame(packet);
    case int32_t(0x80001100u):
        return twoway_audio(packet);
    case int32_t(0x80002000u):
        return timeline(packet);
    case int32_t(0x80002100u):
        return event_list(packet);
    case int32_t(0x80002102u):
    case int32_t(0x80002300u):
        return meta_search(packet);
    case int32_t(0x80002200u):
        return thumbnail(packet);
    case int32_t(0x80002400u):
        return system_log(packet);
    case int32_t(0x80003000u):
        return pb_status(packet);
    case int32_t(0x80004000u):
        return backup_size(packet);
    case int32_t(0x80004001u):
        return backup_control(packet);
    case int32_t(0x80004002u):
        return backup_data(packet);
    case int32_t(0x80004100u):
        return disk_info(packet);
    case int32_t(0x80005000u):
        return live_event(packet);
    case int32_t(0x80005001u):
        return alarm_inout_status(packet);
    case int32_t(0x80005002u):
        return record_status(packet);
    case int32_t(0x80007000u):
        return overlap_info(packet);
    case int32_t(0x80008000u):
        return push_control(packet);
    case int32_t(0x80009000u):
        return cam_status(packet);
    case int32_t(0x80009001u):
        return cam_config(packet);
    case int32_t(0x88000000u):
        return discovery(packet);
    default:
        return {nullptr, 0};
    }
}

// Offsets here count from the start of the datagram, so payloadOf must not be used. The required
// 580 bytes cover the last field read, 2 bytes at 578.
Record PacketToSdk::discovery(char *packet)
{
    const auto *d = reinterpret_cast<const uint8_t *>(packet);
    if (readU16(d + 8) < 580)
        return {nullptr, 0};
    const uint32_t interfaces = readU32(d + 224);
    // Eight entries fill the room exactly on both sides: 228 + 8 * 40 = 548 and 212 + 8 * 43 =
    // 556, which is where the closing fields begin. A ninth would run into them.
    if (interfaces > 8)
        return {nullptr, 0};
    uint8_t *r = allocate(kResDiscoverySize);
    copyFields(r, d,
               {{16, 0, 4}, {20, 4, 64}, {84, 68, 4}, {88, 72, 128}, {216, 200, 4}, {220, 204, 4}, {224, 208, 4}});
    for (uint32_t i = 0; i < interfaces; ++i) {
        const uint8_t *from = d + 228 + 40 * i;
        uint8_t *to = r + 212 + 43 * i;
        // The entry's first byte is widened to a 32-bit word, which is why a 40-byte wire entry
        // becomes 43 bytes in the record.
        writeU32(to, from[0]);
        copyFields(to, from, {{1, 4, 1}, {2, 5, 6}, {8, 11, 32}});
    }
    copyFields(r, d,
               {{548, 556, 8},
                {556, 564, 8},
                {564, 572, 1},
                {565, 573, 1},
                {568, 574, 4},
                {572, 578, 2},
                {574, 580, 2},
                {576, 582, 2},
                {578, 584, 2}});
    return {r, kResDiscoverySize};
}

Record PacketToSdk::login(char *packet)
{
    return copyHead(packet, kResLoginSize);
}

Record PacketToSdk::device_info(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 800)
        return {nullptr, 0};
    const uint32_t networks = readU32(p.data + 280);
    const uint32_t cameras = readU32(p.data + 780);
    // The network limit protects the fixed table, which ends at 284 + 8 * 40 = 604 in the payload
    // and at 581 in the record. Cameras are limited by the payload alone: 4 of them need 800 + 56
    // bytes and give a record of 774 + 56 = 830.
    if (networks > 8 || !holds(p, 800, cameras, 14))
        return {nullptr, 0};
    const uint64_t size = uint64_t(kResDeviceInfoSize) + uint64_t(kResDeviceInfoCameraSize) * cameras;
    uint8_t *r = allocate(size);
    if (!r)
        return {nullptr, 0};
    copyFields(r, p.data,
               {{0, 0, 4},
                {4, 4, 64},
                {68, 68, 32},
                {100, 100, 32},
                {132, 132, 32},
                {164, 164, 4},
                {168, 168, 32},
                {200, 200, 1},
                {204, 201, 4},
                {208, 205, 4},
                {232, 209, 4},
                {236, 213, 32},
                {268, 245, 4},
                {272, 249, 4},
                {276, 253, 4},
                {280, 257, 4}});
    for (uint32_t i = 0; i < networks; ++i)
        memcpy(r + 261 + 40 * i, p.data + 284 + 40 * i, 40);
    copyFields(r, p.data, {{604, 581, 1}, {605, 582, 1}, {608, 583, 2}, {610, 585, 2},  {612, 587, 2},  {614, 589, 2},
                           {616, 591, 8}, {624, 599, 8}, {632, 607, 4}, {636, 611, 64}, {700, 675, 64}, {764, 739, 4},
                           {768, 743, 4}, {772, 747, 4}, {776, 751, 1}, {777, 752, 1},  {778, 753, 1},  {780, 754, 4},
                           {784, 758, 4}, {788, 762, 4}, {792, 766, 4}, {796, 770, 4}});
    for (uint32_t j = 0; j < cameras; ++j)
        memcpy(r + 774 + 14 * uint64_t(j), p.data + 800 + 14 * uint64_t(j), 14);
    return {r, uint32_t(size)};
}

// Each 444-byte entry is a 92-byte part plus 8 blocks of 44; in the record it is 91 plus 8 blocks
// of 43, or 435. One padding byte goes from the fixed part and one from each block, so the sizes
// and field lists must change together.
Record PacketToSdk::media_info(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 4)
        return {nullptr, 0};
    const uint32_t n = readU32(p.data);
    return table(
        p, 4, n, 444, kResMediaInfoSize, kResMediaSize, [n](uint8_t *r) { writeU32(r, n); },
        [](uint8_t *to, const uint8_t *from) {
            copyFields(to, from,
                       {{0, 0, 4},
                        {4, 4, 4},
                        {8, 8, 4},
                        {12, 12, 1},
                        {13, 13, 1},
                        {14, 14, 1},
                        {16, 15, 4},
                        {20, 19, 4},
                        {24, 23, 4},
                        {28, 27, 64}});
            for (uint32_t k = 0; k < 8; ++k)
                copyFields(to + 91 + 43 * k, from + 92 + 44 * k,
                           {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {4, 3, 4}, {8, 7, 4}, {12, 11, 32}});
        });
}

Record PacketToSdk::keep_alive(char *packet)
{
    return copyHead(packet, 16);
}

// Copies nothing: the record is valid only as long as the packet and must not be freed on its own.
// Its size is the 124-byte fixed part plus the byte count at 104, which may be less than the
// payload.
Record PacketToSdk::frame(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 124)
        return {nullptr, 0};
    const uint64_t size = 124 + uint64_t(readU32(p.data + 104));
    if (size > p.length)
        return {nullptr, 0};
    return {const_cast<uint8_t *>(p.data), uint32_t(size)};
}

Record PacketToSdk::twoway_audio(char *packet)
{
    return copyHead(packet, 12);
}

Record PacketToSdk::timeline(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 56)
        return {nullptr, 0};
    const uint64_t a = readU32(p.data + 24);
    const uint64_t b = readU32(p.data + 28);
    const bool wide = p.data[32] == 1;
    const uint64_t cellBytes = wide ? 4 : 2;
    // Checked before multiplying: a * b * 4 wraps in 64 bits (2^31 * 2^31 * 4 is 0).
    if (a && b > (p.length - 56) / cellBytes / a)
        return {nullptr, 0};
    const uint64_t cells = a * b * cellBytes;
    if (cells > kU32Max - 56)
        return {nullptr, 0};
    const uint64_t size = 29 + cells;
    uint8_t *r = allocate(size);
    if (!r)
        return {nullptr, 0};
    // The two dimensions change places: the word at 28 goes to 20, while the one at 24 stays. The
    // width flag lands at 28, so a reader can tell 4-byte cells (flag 1) from 2-byte ones.
    copyFields(r, p.data, {{0, 0, 4}, {8, 8, 4}, {12, 12, 4}, {16, 16, 4}, {28, 20, 4}, {24, 24, 4}, {32, 28, 1}});
    const uint32_t unit = readU32(p.data + 4);
    // The raw unit is replaced by a small code: 1800 becomes 1, 86400 becomes 2, and other values
    // become 0.
    writeU32(r + 4, unit == 1800 ? 1 : unit == 86400 ? 2 : 0);
    memcpy(r + 29, p.data + 56, size_t(cells));
    return {r, uint32_t(size)};
}

// The word at 8 selects the entry form for the whole list. Record entries are the leading bytes of
// the wire entries, 144 of 164 or 24 of 40, and the rest is dropped.
Record PacketToSdk::event_list(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 16)
        return {nullptr, 0};
    const bool area = readU32(p.data + 8) == 1;
    const uint64_t entry = area ? kResEventAreaLogSize : kResEventLogSize;
    return table(
        p, 16, readU32(p.data + 12), area ? 164 : 40, kResEventListSize, entry,
        [&p](uint8_t *r) { memcpy(r, p.data, 16); },
        [entry](uint8_t *to, const uint8_t *from) { memcpy(to, from, size_t(entry)); });
}

Record PacketToSdk::thumbnail(char *packet)
{
    return headAndBytes(packet, 40, 16, 37, false);
}

Record PacketToSdk::meta_search(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 48)
        return {nullptr, 0};
    return table(
        p, 48, readU32(p.data + 44), 1080, kResMetaSearchSize, kResMetaDataSize,
        [&p](uint8_t *r) {
            // The count moves from 44 to 12, next to the three leading words; the payload bytes
            // between them are not carried over.
            copyFields(r, p.data, {{0, 0, 4}, {4, 4, 4}, {8, 8, 4}, {44, 12, 4}});
        },
        [](uint8_t *to, const uint8_t *from) {
            copyFields(to, from, {{0, 0, 20}, {52, 20, 4}});
            const char *text = reinterpret_cast<const char *>(from + 56);
            // The bound keeps the read inside the 1080-byte wire entry (56 + 1024) and the write
            // inside the 1048-byte record entry (24 + 1024). Shorter text is followed by zeros
            // from the allocation, but text of the full 1024 bytes has no terminator, so readers
            // must bound it.
            memcpy(to + 24, text, strnlen(text, 1024));
        });
}

namespace {
// Fixed part of `head` bytes with a u32 count at `countOffset`, then count entries of `entry`
// bytes, the same layout on both sides.
Record sameLayout(char *packet, uint32_t head, uint32_t countOffset, uint32_t entry)
{
    const Payload p = payloadOf(packet);
    if (p.length < head)
        return {nullptr, 0};
    const uint32_t n = readU32(p.data + countOffset);
    if (!holds(p, head, n, entry))
        return {nullptr, 0};
    // The total is computed in 64 bits, and the entries were tested just above, so copyHead
    // receives a size the payload is known to hold.
    return copyHead(packet, head + uint64_t(entry) * n);
}
} // namespace

Record PacketToSdk::system_log(char *packet)
{
    return sameLayout(packet, 12, 8, 12);
}

Record PacketToSdk::pb_status(char *packet)
{
    return sameLayout(packet, 20, 16, 4);
}

Record PacketToSdk::backup_size(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 12)
        return {nullptr, 0};
    uint8_t *r = allocate(8);
    // The word at payload offset 4 is left out, so the word at 8 moves up to 4.
    copyFields(r, p.data, {{0, 0, 4}, {8, 4, 4}});
    return {r, 8};
}

Record PacketToSdk::backup_control(char *packet)
{
    return copyHead(packet, 20);
}

Record PacketToSdk::backup_data(char *packet)
{
    return copyHead(packet, 12);
}

Record PacketToSdk::disk_info(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 32)
        return {nullptr, 0};
    // The count is only 16 bits wide, at offset 2, and stays there because the first 4 payload
    // bytes are kept as the record's head. Entries shrink from 232 to 166 bytes, mostly by leaving
    // out payload bytes 152 to 211.
    return table(
        p, 32, readU16(p.data + 2), 232, 4, 166, [&p](uint8_t *r) { memcpy(r, p.data, 4); },
        [](uint8_t *to, const uint8_t *from) {
            copyFields(to, from,
                       {{0, 0, 8},
                        {8, 8, 4},
                        {12, 12, 4},
                        {16, 16, 128},
                        {144, 144, 4},
                        {148, 148, 4},
                        {212, 152, 4},
                        {216, 156, 4},
                        {220, 160, 4},
                        {228, 164, 1},
                        {229, 165, 1}});
        });
}

Record PacketToSdk::live_event(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 20)
        return {nullptr, 0};
    // The record takes the whole payload, so its size varies with the packet; 20 bytes is only the
    // minimum.
    return copyHead(packet, p.length);
}

Record PacketToSdk::alarm_inout_status(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 12)
        return {nullptr, 0};
    // Bytes 9 to 11 are dropped and everything from 12 on moves down by 3: a 20-byte payload gives
    // 9 + 8 = 17 bytes. The length test above keeps the subtraction from going below zero.
    const uint64_t size = p.length - 3ull;
    uint8_t *r = allocate(size);
    copyFields(r, p.data, {{0, 0, 4}, {4, 4, 4}, {8, 8, 1}});
    memcpy(r + 9, p.data + 12, p.length - 12);
    return {r, uint32_t(size)};
}

Record PacketToSdk::record_status(char *packet)
{
    return sameLayout(packet, 16, 12, 4);
}

Record PacketToSdk::overlap_info(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 24)
        return {nullptr, 0};
    // The record keeps 8 of the 24 head bytes. The count at 4 lies within them, so it needs no
    // separate write.
    return table(
        p, 24, readU32(p.data + 4), 4, 8, 4, [&p](uint8_t *r) { memcpy(r, p.data, 8); },
        [](uint8_t *to, const uint8_t *from) { memcpy(to, from, 4); });
}

Record PacketToSdk::push_control(char *packet)
{
    // The length word moves from 20 to 4, directly before its bytes; payload bytes 4 to 19 are
    // left out.
    return headAndBytes(packet, 24, 20, 4, true);
}

Record PacketToSdk::cam_status(char *packet)
{
    const Payload p = payloadOf(packet);
    if (p.length < 28)
        return {nullptr, 0};
    // The count at 8 is the last word of the 12 head bytes kept. Entries shrink from 228 to 206
    // bytes, so the strides on the two sides differ.
    return table(
        p, 28, readU32(p.data + 8), 228, 12, 206, [&p](uint8_t *r) { memcpy(r, p.data, 12); },
        [](uint8_t *to, const uint8_t *from) {
            copyFields(to, from,
                       {{0, 0, 4},
                        {4, 4, 4},
                        {8, 8, 64},
                        {72, 72, 1},
                        {76, 73, 8},
                        {84, 81, 8},
                        {92, 89, 64},
                        {156, 153, 44},
                        {200, 197, 5},
                        {208, 202, 4}});
        });
}

Record PacketToSdk::cam_config(char *packet)
{
    // The length keeps its offset 8 because it is written again after the 8 bytes kept, while
    // payload bytes 12 to 27 are dropped. With 100 bytes of content the record is 8 + 4 + 100 =
    // 112 bytes.
    return headAndBytes(packet, 28, 8, 8, true);
}

} // namespace cvt
