#pragma once

// Readers of the device protocol's answers as the device SDK hands them over (a 36-byte packet
// header whose first word is the answer code and second the payload length, then the payload).
// They never touch a device: each takes bytes and their length and answers false for anything
// that would read past them, so a short or lying answer is dropped instead of followed. All
// words are little-endian.
#include <cstddef>
#include <cstdint>
#include <string>

namespace SdkWire {

constexpr size_t kPacketHeader = 36;
constexpr size_t kFrameHeader = 124;
constexpr size_t kDeviceInfoBlock = 800;
constexpr size_t kDeviceInfoRecord = 280;
constexpr size_t kCameraEntry = 14;
constexpr size_t kMediaEntry = 444;
constexpr size_t kStreamNameEntry = 44; // eight of them per media entry, from its byte 104
constexpr size_t kSatelliteState = 19268;
constexpr size_t kSessionText = 44;

uint32_t u32(const uint8_t *at);
void putU32(uint8_t *at, uint32_t value);

// The whole length (header and payload) a delivered answer's header gives. Only for answers the
// device SDK has already framed by that header (callbacks, collected works): it reads the header
// without a bound, and the readers below check the payload against the length it gives.
inline size_t framedLength(const uint8_t *packet)
{
    return kPacketHeader + u32(packet + 4);
}

struct Packet
{
    uint32_t code = 0;
    const uint8_t *payload = nullptr;
    uint32_t length = 0; // of the payload
};
// The header of a packet of `available` bytes; the payload must lie within them.
bool readPacket(const uint8_t *bytes, size_t available, Packet &packet);

struct LoginAnswer
{
    std::string session; // at most 44 bytes, up to the first NUL
    int32_t result = -1;
    bool secondUser = false;
};
bool readLoginAnswer(const uint8_t *payload, size_t length, LoginAnswer &answer);

// The device information answer: the first 800 bytes and `cameras` 14-byte entries behind them.
struct DeviceInfoAnswer
{
    const uint8_t *block = nullptr; // 800 bytes
    const uint8_t *cameraEntries = nullptr;
    int cameras = 0;
    uint32_t dstEnd = 0; // word at 208
};
bool readDeviceInfo(const uint8_t *payload, size_t length, DeviceInfoAnswer &answer);

struct MediaInfoAnswer
{
    const uint8_t *entries = nullptr; // `count` entries of 444 bytes
    int count = 0;
};
bool readMediaInfo(const uint8_t *payload, size_t length, MediaInfoAnswer &answer);

struct RecordStatusAnswer
{
    const uint8_t *values = nullptr; // `count` signed words
    int count = 0;
};
bool readRecordStatus(const uint8_t *payload, size_t length, RecordStatusAnswer &answer);

bool readSatelliteState(const uint8_t *payload, size_t length);

// The name of disk `index` of a disk-information answer (count: the 16-bit word at 2), or false.
bool readDiskName(const uint8_t *payload, size_t length, int index, std::string &name);
int diskCount(const uint8_t *payload, size_t length);

// A NUL-terminated text of at most `room` bytes at `offset` of a record of `length` bytes.
std::string textAt(const uint8_t *record, size_t length, size_t offset, size_t room);

// A live, playback or export frame: the 124-byte frame header and its data, within the payload.
struct Frame
{
    uint32_t mediaSec = 0;
    uint32_t mediaUsec = 0;
    uint32_t channel = 0;
    uint32_t kind = 0; // 1 video, 2 audio
    uint32_t format1 = 0; // video width, audio first format value
    uint32_t format2 = 0; // video height, audio second format value
    uint32_t codec = 0; // the device's coding
    bool flag = false; // video: key frame; audio: a leading header is present
    const uint8_t *data = nullptr;
    uint32_t dataLength = 0;
};
// False for a frame of another kind than video or audio, a header or data past the payload, or
// an audio header longer than the data; the audio header is already cut off the data.
bool readFrame(const uint8_t *payload, size_t length, Frame &frame);

// The device's codec numbers in the plug-in interface's coding.
uint32_t videoCodec(uint32_t deviceCodec);
uint32_t audioCodec(uint32_t deviceCodec);

// Work state of a search answer's progress word; `unchanged` when it names none.
int workStateOf(int32_t searchState, int unchanged);

} // namespace SdkWire
