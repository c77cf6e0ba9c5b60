/*
 * Decodes the device's answers from raw bytes, one reader per answer kind. readPacket splits a
 * packet into code and payload, and the other readers take that payload with its length. Counts
 * and lengths found in the data are compared with the bytes present before a pointer is handed
 * out. Those pointers lead into the caller's buffer, which must outlive the answer structs; texts
 * are copied.
 */
#include "SdkWire.h"

#include <algorithm>
#include <cstring>

namespace SdkWire {

uint32_t u32(const uint8_t *at)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more does not run into the
    // sign of an int. The caller must have checked that four bytes are there.
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

void putU32(uint8_t *at, uint32_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
    at[2] = uint8_t(value >> 16);
    at[3] = uint8_t(value >> 24);
}

bool readPacket(const uint8_t *bytes, size_t available, Packet &packet)
{
    if (!bytes || available < kPacketHeader)
        return false;
    const uint32_t length = u32(bytes + 4);
    if (length > available - kPacketHeader)
        return false;
    packet.code = u32(bytes);
    packet.payload = bytes + kPacketHeader;
    packet.length = length;
    return true;
}

std::string textAt(const uint8_t *record, size_t length, size_t offset, size_t room)
{
    if (!record || offset >= length)
        return {};
    // The offset test above keeps this from wrapping. A text without a NUL ends at `room` or at
    // the record's end, whichever comes first.
    const size_t limit = std::min(room, length - offset);
    const char *text = reinterpret_cast<const char *>(record + offset);
    return std::string(text, strnlen(text, limit));
}

bool readLoginAnswer(const uint8_t *payload, size_t length, LoginAnswer &answer)
{
    // 44 bytes of session text, the 4-byte result and the flag byte make 49.
    if (!payload || length < 49)
        return false;
    answer.session = textAt(payload, length, 0, kSessionText);
    answer.result = int32_t(u32(payload + 44));
    answer.secondUser = payload[48] & 1;
    return true;
}

bool readDeviceInfo(const uint8_t *payload, size_t length, DeviceInfoAnswer &answer)
{
    if (!payload || length < kDeviceInfoBlock)
        return false;
    const int32_t cameras = int32_t(u32(payload + 780));
    // A negative camera count is taken as none instead of becoming a huge unsigned number. An
    // answer of 856 bytes has room for (856 - 800) / 14 = 4 entries.
    const size_t count = cameras > 0 ? size_t(cameras) : 0;
    if (count > (length - kDeviceInfoBlock) / kCameraEntry)
        return false;
    answer.block = payload;
    answer.cameraEntries = payload + kDeviceInfoBlock;
    answer.cameras = int(count);
    answer.dstEnd = u32(payload + 208);
    return true;
}

bool readMediaInfo(const uint8_t *payload, size_t length, MediaInfoAnswer &answer)
{
    if (!payload || length < 4)
        return false;
    const uint32_t count = u32(payload);
    if (count > (length - 4) / kMediaEntry)
        return false;
    answer.entries = payload + 4;
    answer.count = int(count);
    return true;
}

bool readRecordStatus(const uint8_t *payload, size_t length, RecordStatusAnswer &answer)
{
    if (!payload || length < 16)
        return false;
    const int32_t count = int32_t(u32(payload + 12));
    const size_t n = count > 0 ? size_t(count) : 0;
    if (n > (length - 16) / 4)
        return false;
    answer.values = payload + 16;
    answer.count = int(n);
    return true;
}

bool readSatelliteState(const uint8_t *payload, size_t length)
{
    return payload && length >= kSatelliteState;
}

int diskCount(const uint8_t *payload, size_t length)
{
    if (!payload || length < 4)
        return 0;
    // This is the count the device claims; it is not checked against the records present, so
    // readDiskName also tests the offset.
    return int(uint32_t(payload[2]) | uint32_t(payload[3]) << 8);
}

bool readDiskName(const uint8_t *payload, size_t length, int index, std::string &name)
{
    if (!payload || index < 0 || index >= diskCount(payload, length))
        return false;
    // Records start at 48 and are 232 bytes long, so disk 1 starts at 280. A last record that is
    // cut short still gives the part of its name that is there.
    const size_t offset = 48 + 232 * size_t(index);
    if (offset >= length)
        return false;
    name = textAt(payload, length, offset, 232);
    return true;
}

bool readFrame(const uint8_t *payload, size_t length, Frame &frame)
{
    if (!payload || length < kFrameHeader)
        return false;
    const uint32_t kind = u32(payload + 36);
    if (kind != 1 && kind != 2)
        return false;
    const uint32_t dataLength = u32(payload + 104);
    if (dataLength > length - kFrameHeader)
        return false;
    frame.mediaSec = u32(payload + 4);
    frame.mediaUsec = u32(payload + 8);
    frame.channel = u32(payload + 28);
    frame.kind = kind;
    frame.format1 = u32(payload + 40);
    frame.format2 = u32(payload + 44);
    frame.codec = u32(payload + 48);
    frame.flag = payload[52] == 1;
    frame.data = payload + kFrameHeader;
    frame.dataLength = dataLength;
    // For audio with the flag set, the word at 56 is the length of a leading header. With 160 data
    // bytes and a header of 44, data moves on by 44 and 116 bytes remain. A longer header fails
    // after the frame was filled in, so a frame must be dropped on false.
    if (kind == 2 && frame.flag) {
        const uint32_t header = u32(payload + 56);
        if (header > dataLength)
            return false;
        frame.data += header;
        frame.dataLength -= header;
    }
    return true;
}

uint32_t videoCodec(uint32_t deviceCodec)
{
    switch (deviceCodec) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 4:
        return 1;
    // Any other device code is reported as 2, whereas audioCodec answers 0 for one it does not
    // list.
    default:
        return 2;
    }
}

uint32_t audioCodec(uint32_t deviceCodec)
{
    switch (deviceCodec) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 4:
        return 1;
    case 8:
        return 5;
    default:
        return 0;
    }
}

int workStateOf(int32_t searchState, int unchanged)
{
    switch (searchState) {
    case 0:
        return -1;
    case 1:
    case 2:
        return 1;
    case 4:
    case 8:
        return 2;
    // The caller passes its present state as `unchanged`, so an unlisted progress word, negative
    // ones included, leaves that state as it is.
    default:
        return unchanged;
    }
}

} // namespace SdkWire
