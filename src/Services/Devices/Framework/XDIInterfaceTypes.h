#pragma once

#include <cstddef>

// Enumerations of the plug-in interface that the program's adapters carry unchanged between
// the session and a plug-in, and the plain records they pass by address without touching a
// field. The values are the interface's; what a plug-in does with each is its own.

#include <cstdint>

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

// Records of the decoder devices' live functions: the program passes them by address; their
// layouts come with the plug-in that fills them.
struct _XDI_CHANNEL_CONFIG;
struct _XDI_PATH;

// A decoder's state as its live plug-in fills it: 260 bytes of state, then one 296-byte slot
// per channel whose text is the channel's camera title (Latin-1, zero-terminated within the
// slot). The record has room for MaxChannels channels; a reader takes no more than that, and no
// byte of a title beyond its slot.
struct _XDI_SATELLITE_STATE
{
    static constexpr int MaxChannels = 64;
    static constexpr int TitleOffset = 260;
    static constexpr int TitleSize = 296;

    unsigned char state[TitleOffset];
    char titles[MaxChannels][TitleSize];
};
static_assert(sizeof(_XDI_SATELLITE_STATE) == 260 + 296 * 64 && offsetof(_XDI_SATELLITE_STATE, titles) == 260,
              "satellite state record");
