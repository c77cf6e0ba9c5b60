#pragma once

#include <cstddef>

// Enumerations of the plug-in interface that the program's adapters carry unchanged between
// the session and a plug-in, and the plain records they pass by address without touching a
// field. The values are the interface's; what a plug-in does with each is its own.

#include <cstdint>

#include <QString>

// Which kind of channel a status request is about; the session asks about video channels.
enum XDI_CHANNEL_TYPE : int {
    XDI_CHANNEL_NONE = 0, // the record's default; plug-ins echo it
    XDI_CHANNEL_CAMERA = 1,
};

// Status kinds of channel-status items, as bits of a request and one per answered item.
enum XDI_CHANNEL_STATUS_TYPE : int {
    XDI_CHANNEL_STATUS_ALL = -1,
    XDI_CHANNEL_STATUS_NONE = 0,
    XDI_CHANNEL_STATUS_CONNECTION = 0x1,
    XDI_CHANNEL_STATUS_RECORDING = 0x10000,
    XDI_CHANNEL_STATUS_FRAMERATE = 0x200000,
    XDI_CHANNEL_STATUS_BITRATE = 0x400000,
    XDI_CHANNEL_STATUS_CODEC = 0x800000,
    XDI_CHANNEL_STATUS_RESOLUTION = 0x1000000,
    XDI_CHANNEL_STATUS_FIRMWARE = 0x8000000,
};

// Pan/tilt direction of a _XDIPTZPANTILT record: 0 leaves pan and tilt alone.
enum XDI_PTZ_DIRECTION_TYPE : int {
    XDI_PTZ_DIRECTION_NONE = 0,
    XDI_PTZ_DIRECTION_STOP = 1,
    XDI_PTZ_DIRECTION_UP = 2,
    XDI_PTZ_DIRECTION_UP_LEFT = 3,
    XDI_PTZ_DIRECTION_LEFT = 4,
    XDI_PTZ_DIRECTION_DOWN_LEFT = 5,
    XDI_PTZ_DIRECTION_DOWN = 6,
    XDI_PTZ_DIRECTION_DOWN_RIGHT = 7,
    XDI_PTZ_DIRECTION_RIGHT = 8,
    XDI_PTZ_DIRECTION_UP_RIGHT = 9,
};

// Zoom, focus and iris directions of a _XDIPTZPANTILT record: 0 leaves the lens alone, 1 stops
// it, 2 zooms in (tele), focuses far or closes the iris, 3 the opposite; 4 is focus on its own
// (smart focus). The session also passes focus values 5 and 6, which the plug-ins define.
enum XDI_LENS_DIRECTION_TYPE : int {
    XDI_LENS_DIRECTION_NONE = 0,
    XDI_LENS_DIRECTION_STOP = 1,
    XDI_LENS_DIRECTION_IN = 2,
    XDI_LENS_DIRECTION_OUT = 3,
    XDI_LENS_DIRECTION_AUTO = 4,
    XDI_LENS_DIRECTION_VALUE5 = 5,
    XDI_LENS_DIRECTION_VALUE6 = 6,
};

enum XDI_PTZ_TOUR_TYPE : int {
    XDI_PTZ_TOUR_PRESET = 1,
    XDI_PTZ_TOUR_PATTERN = 2,
    XDI_PTZ_TOUR_SCAN = 3,
};

// Screen-division commands of a decoder device; 2 and 4 the program never sends.
enum XDI_CMD_DIVISON_CTRL : int {
    XDI_CMD_DIVISON_NONE = 0,
    XDI_CMD_DIVISON_LAYOUT = 1,
    XDI_CMD_DIVISON_VALUE2 = 2,
    XDI_CMD_DIVISON_VALUE4 = 4,
    XDI_CMD_DIVISON_AUDIO_OUTPUT = 8,
    XDI_CMD_DIVISON_ALARM_OUTPUT = 16,
};

enum XDI_PLAYBACK_STREAM_TYPE : int {
    XDI_PLAYBACK_STREAM_FIRST = 0,
    XDI_PLAYBACK_STREAM_SECOND = 1,
    XDI_PLAYBACK_STREAM_AUTO = 2,
};

enum XDI_LIVE_STREAM_TYPE : int { XDI_LIVE_STREAM_FIRST = 0, XDI_LIVE_STREAM_SECOND = 1, XDI_LIVE_STREAM_AUTO = 2 };

enum XDI_PLAYBACK_TYPE : int {
    XDI_PLAYBACK_STOP = 0,
    XDI_PLAYBACK_FORWARD_PLAY = 1,
    XDI_PLAYBACK_BACKWARD_PLAY = 2,
    XDI_PLAYBACK_PREVIOUS_STEP = 3,
    XDI_PLAYBACK_NEXT_STEP = 4,
    XDI_PLAYBACK_SEEK_FIRST = 5,
    XDI_PLAYBACK_SEEK_LAST = 6,
    XDI_PLAYBACK_SEEK = 7,
};

enum XDI_RECORD_STATUS_UNIT_TYPE : int {
    XDI_RECORD_STATUS_UNIT_MONTH = 1,
    XDI_RECORD_STATUS_UNIT_DAY = 2,
    XDI_RECORD_STATUS_UNIT_HOUR = 3,
    XDI_RECORD_STATUS_UNIT_MINUTE = 4,
    XDI_RECORD_STATUS_UNIT_START_END_RANGE = 6,
    XDI_RECORD_STATUS_UNIT_V9_1MIN = 7,
    XDI_RECORD_STATUS_UNIT_V9_30MIN = 8,
    XDI_RECORD_STATUS_UNIT_V9_1DAY = 9,
};

// Colour spaces that the program may ask the decoder for.
enum XDI_CSP_TYPE : uint32_t {
    XDI_CSP_I420 = 4,
    XDI_CSP_YV12 = 8,
    XDI_CSP_RGB32 = 32,
    XDI_CSP_YUY2 = 64,
    XDI_CSP_RGB24 = 256,
    XDI_CSP_RGB565 = 512,
};

// Records of the decoder devices' live functions: the program passes them by address.
// One entry of a folder listing on the device.
struct _XDI_PATH
{
    QString name;
    bool folder = false;
    bool file = false;
};

// What a decoder monitor's split window shows: one record per source camera, handed unchanged to
// the decoder's plug-in, zero-filled before use, little-endian. Texts are byte copies cut at the
// field's width; a shorter one ends with a zero byte.
struct _XDI_CHANNEL_CONFIG
{
    static constexpr int LoginSize = 32;
    static constexpr int AddressSize = 128;

    int32_t sourceKind; // 2 a camera of its own, 1 an SDK recorder's channel, 3 an NVR/DVR channel, 0 other
    uint16_t decoderChannel; // the monitor's split window, 0-based
    uint16_t streamPort;
    uint8_t ipAddress[4]; // first dotted part first
    uint8_t reserved12[12];
    uint16_t webPort;
    uint16_t recorderChannel; // the camera's channel on its recorder; 0 otherwise
    char loginID[LoginSize];
    char loginPassword[LoginSize];
    uint8_t enable; // 1
    uint8_t reserved93[3];
    char highStreamAddress[AddressSize]; // RTSP address; for a decoder's file, the file's path
    char lowStreamAddress[AddressSize];
    uint8_t reserved352[16];
};
static_assert(sizeof(_XDI_CHANNEL_CONFIG) == 368, "channel configuration record");
static_assert(offsetof(_XDI_CHANNEL_CONFIG, sourceKind) == 0 && offsetof(_XDI_CHANNEL_CONFIG, decoderChannel) == 4
                  && offsetof(_XDI_CHANNEL_CONFIG, streamPort) == 6 && offsetof(_XDI_CHANNEL_CONFIG, ipAddress) == 8
                  && offsetof(_XDI_CHANNEL_CONFIG, reserved12) == 12 && offsetof(_XDI_CHANNEL_CONFIG, webPort) == 24
                  && offsetof(_XDI_CHANNEL_CONFIG, recorderChannel) == 26
                  && offsetof(_XDI_CHANNEL_CONFIG, loginID) == 28 && offsetof(_XDI_CHANNEL_CONFIG, loginPassword) == 60
                  && offsetof(_XDI_CHANNEL_CONFIG, enable) == 92
                  && offsetof(_XDI_CHANNEL_CONFIG, highStreamAddress) == 96
                  && offsetof(_XDI_CHANNEL_CONFIG, lowStreamAddress) == 224
                  && offsetof(_XDI_CHANNEL_CONFIG, reserved352) == 352,
              "channel configuration record offsets");

// A decoder's state as its live plug-in fills it (a byte copy of the device's answer): 260 bytes
// of state, one 296-byte slot per channel whose text is the channel's camera title (Latin-1,
// zero-terminated within the slot), then the decoder's window and output state. The record has
// room for MaxChannels channels; a reader takes no more than that, and no byte of a title beyond
// its slot.
struct _XDI_SATELLITE_STATE
{
    static constexpr int MaxChannels = 64;
    static constexpr int TitleOffset = 260;
    static constexpr int TitleSize = 296;

    unsigned char state[TitleOffset];
    char titles[MaxChannels][TitleSize];
    unsigned char reserved19204[32];
    uint16_t firstWindowValues[4]; // read by index of the monitor when its channels are configured
    uint16_t secondWindowValues[4];
    int16_t audioOutputChannel; // the decoder's current audio-output channel
    uint8_t alarmOutputState; // bit 0: the alarm outputs are on
    unsigned char reserved19255[13];
};
static_assert(sizeof(_XDI_SATELLITE_STATE) == 19268, "satellite state record");
static_assert(offsetof(_XDI_SATELLITE_STATE, titles) == 260
                  && offsetof(_XDI_SATELLITE_STATE, reserved19204) == 260 + 296 * 64
                  && offsetof(_XDI_SATELLITE_STATE, firstWindowValues) == 19236
                  && offsetof(_XDI_SATELLITE_STATE, secondWindowValues) == 19244
                  && offsetof(_XDI_SATELLITE_STATE, audioOutputChannel) == 19252
                  && offsetof(_XDI_SATELLITE_STATE, alarmOutputState) == 19254,
              "satellite state record offsets");
