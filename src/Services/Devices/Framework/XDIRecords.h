#pragma once

#include <cstddef>
#include <cstdint>

// The plain records that cross between a device-protocol plug-in and the program. Both sides
// compile this header and read the records field by field, so the byte layout is fixed and
// checked at the end of the file (x86-64, little-endian). Every record starts with its table
// of virtual operations and its own size in bytes; copy one with CopyTo, which copies no more
// than the smaller of the two sizes.

enum XDI_MESSAGE_TYPE : uint32_t {
    XDI_MSG_CONNECTED = 1,
    XDI_MSG_DISCONNECTED = 2,
    XDI_MSG_STREAM_OPENED = 3,
    XDI_MSG_STREAM_CLOSED = 4,
    XDI_MSG_PLAYBACK_STOPPED = 5,
    XDI_MSG_SECOND_LOGIN = 9,
    XDI_MSG_LOGIN_FAILED = 10,
    XDI_MSG_EVENT = 50,
    XDI_MSG_DECODE_REQUEST = 53,
    XDI_MSG_RECORD_TABLE = 55,
    XDI_MSG_RECORD_RANGE = 56,
    XDI_MSG_RECORD_STATUS_1 = 57,
    XDI_MSG_RECORD_STATUS_2 = 58,
    XDI_MSG_RECORD_STATUS_3 = 59,
    XDI_MSG_PLAYBACK_LAYOUT = 60,
    XDI_MSG_EXPORT_ERROR = 71,
    XDI_MSG_EXPORT_SIZE = 73,
    XDI_MSG_FWUPGRADE_PROGRESS = 80,
    XDI_MSG_FWUPGRADE_STATUS = 81,
};

enum XDI_STREAM_DATA_TYPE : uint32_t {
    XDI_STREAM_DATA_VIDEO = 1,
    XDI_STREAM_DATA_AUDIO = 2,
    XDI_STREAM_DATA_EVENT = 4,
    XDI_STREAM_DATA_THUMBNAIL = 32,
};

enum XDI_VIDEO_CODEC_TYPE : uint32_t {
    XDI_VIDEO_CODEC_MJPEG = 1,
    XDI_VIDEO_CODEC_MPEG4 = 2,
    XDI_VIDEO_CODEC_H264 = 3,
    XDI_VIDEO_CODEC_H265 = 4,
};

enum XDI_VIDEO_FRAME_TYPE : uint32_t {
    XDI_FRAME_UNKNOWN = 0,
    XDI_FRAME_I = 1,
    XDI_FRAME_P = 2,
    XDI_FRAME_B = 3,
    XDI_FRAME_SPS = 4,
    XDI_FRAME_PPS = 5,
    XDI_FRAME_SPS_PPS = 6,
    XDI_FRAME_SEI = 7,
};

enum XDI_AUDIO_CODEC_TYPE : uint32_t {
    XDI_AUDIO_CODEC_PCM = 1,
    XDI_AUDIO_CODEC_G711U = 2,
    XDI_AUDIO_CODEC_G711A = 3,
    XDI_AUDIO_CODEC_G726 = 4,
    XDI_AUDIO_CODEC_AAC = 5, // carries its configuration bytes in the header
};

enum XDI_PTZ_ACTION_TYPE : int32_t {
    XDI_PTZ_ACTION_PANTILT = 1,
    XDI_PTZ_ACTION_PRESET = 2,
    XDI_PTZ_ACTION_TOUR = 3,
    XDI_PTZ_ACTION_AUX = 4,
};

// The handler kinds of the four families' RegisterHandler functions.
enum XDI_LIVE_HANDLER_TYPE : int32_t { XDI_LIVE_HANDLER_MESSAGE = 0, XDI_LIVE_HANDLER_STREAM = 1 };
enum XDI_SEARCH_HANDLER_TYPE : int32_t { XDI_SEARCH_HANDLER_MESSAGE = 0, XDI_SEARCH_HANDLER_STREAM = 1 };
enum XDI_EXPORT_HANDLER_TYPE : int32_t { XDI_EXPORT_HANDLER_MESSAGE = 0, XDI_EXPORT_HANDLER_STREAM = 1 };
enum XDI_SETUP_HANDLER_TYPE : int32_t { XDI_SETUP_HANDLER_MESSAGE = 0, XDI_SETUP_HANDLER_STREAM = 1 };

struct _XDISTRUCTUREBASE
{
    explicit _XDISTRUCTUREBASE(int32_t size)
        : m_size(size)
    { }
    _XDISTRUCTUREBASE(const _XDISTRUCTUREBASE &) = default;
    _XDISTRUCTUREBASE &operator=(const _XDISTRUCTUREBASE &) = default;

    // Copies the first min(destination size, own size) bytes, table pointer included, over the
    // destination. A null destination or a non-positive size copies nothing.
    virtual void CopyTo(_XDISTRUCTUREBASE *destination) const;

    int32_t m_size;

protected:
    ~_XDISTRUCTUREBASE() = default;
};

struct _XDINOTIFYMSG : _XDISTRUCTUREBASE
{
    _XDINOTIFYMSG()
        : _XDISTRUCTUREBASE(sizeof(_XDINOTIFYMSG))
    { }

    uint32_t type = 0; // XDI_MESSAGE_TYPE
    uint64_t param1 = 0; // a value, or a record valid only during the handler call
    int32_t param2 = 0;
    // Details of a connected message (control-protocol devices); zero otherwise.
    uint8_t hasDetails = 0;
    uint8_t detailFlags[4] = {0, 0, 0, 0};
    uint8_t detailByte = 0;
    uint64_t detailValue1 = 0;
    uint64_t detailValue2 = 0;
    uint64_t detailValue3 = 0;
};

struct _XDISTREAMDATA : _XDISTRUCTUREBASE
{
    _XDISTREAMDATA()
        : _XDISTRUCTUREBASE(sizeof(_XDISTREAMDATA))
    { }

    uint32_t marker = 0;
    uint32_t dataType = 0; // XDI_STREAM_DATA_TYPE
    int32_t channel = -1;
    const uint8_t *data = nullptr; // the plug-in's, valid only during the handler call
    uint32_t length = 0;
    _XDISTRUCTUREBASE *header = nullptr; // _XDIDATAVIDEO or _XDIDATAAUDIO, the plug-in's
    int64_t arrivalSec = 0;
    int64_t arrivalMsec = 0;
    int64_t mediaSec = 0;
    int64_t mediaMsec = 0;
    uint64_t reserved0 = 0;
    void *consumer = nullptr; // the program's while its handler runs
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3[6] = {};
    uint32_t flag = 0;
};

struct _XDIDATAVIDEO : _XDISTRUCTUREBASE
{
    _XDIDATAVIDEO()
        : _XDISTRUCTUREBASE(sizeof(_XDIDATAVIDEO))
    { }

    uint32_t codec = 0; // XDI_VIDEO_CODEC_TYPE
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t one = 1;
    uint32_t frameType = XDI_FRAME_UNKNOWN; // XDI_VIDEO_FRAME_TYPE
    uint8_t oneByte = 1;
    uint8_t reserved0 = 0;
    uint8_t reserved1 = 0;
};

struct _XDIDATAAUDIO : _XDISTRUCTUREBASE
{
    static constexpr int MaxConfig = 67;

    _XDIDATAAUDIO()
        : _XDISTRUCTUREBASE(sizeof(_XDIDATAAUDIO))
    { }

    uint32_t codec = 0; // XDI_AUDIO_CODEC_TYPE
    int32_t channels = 0; // the source's channel; after a decode the decoded channel count
    int32_t rate = 0; // bits per sample, bit rate, or AAC bit rate
    int32_t clockRate = 0; // sample rate; after a decode the decoded sample rate
    uint8_t configLength = 0; // at most MaxConfig
    uint8_t config[MaxConfig] = {};
    uint64_t reserved0 = 0;
    uint32_t reserved1 = 0;
};

struct _XDIMSGSTREAMPARAM : _XDISTRUCTUREBASE
{
    _XDIMSGSTREAMPARAM()
        : _XDISTRUCTUREBASE(sizeof(_XDIMSGSTREAMPARAM))
    { }

    int32_t channel = 0;
    int32_t dataTypeMask = -1;
};

struct _XDIEVENTDATA : _XDISTRUCTUREBASE
{
    _XDIEVENTDATA()
        : _XDISTRUCTUREBASE(sizeof(_XDIEVENTDATA))
    { }

    uint32_t eventType = 0;
    int32_t value = 0;
    int32_t value2 = 0;
    int32_t channel = 0;
    int32_t reserved0 = 0;
    uint64_t reserved1 = 0;
    uint64_t reserved2 = 0;
    int64_t eventTime = 0;
};

struct _XDIPTZBASE : _XDISTRUCTUREBASE
{
    int32_t channel = 0;
    int32_t actionType = 0; // XDI_PTZ_ACTION_TYPE
    int32_t result = 0;

protected:
    _XDIPTZBASE(int32_t size, int32_t type)
        : _XDISTRUCTUREBASE(size)
        , actionType(type)
    { }
};

struct _XDIPTZPANTILT : _XDIPTZBASE
{
    _XDIPTZPANTILT()
        : _XDIPTZBASE(sizeof(_XDIPTZPANTILT), XDI_PTZ_ACTION_PANTILT)
    { }

    int32_t direction = 0; // XDI_PTZ_DIRECTION_TYPE
    int32_t zoom = 0; // XDI_LENS_DIRECTION_TYPE
    int32_t focus = 0;
    int32_t iris = 0;
    int32_t panSpeed = 0;
    int32_t tiltSpeed = 0;
};

struct _XDIPTZPRESET : _XDIPTZBASE
{
    _XDIPTZPRESET()
        : _XDIPTZBASE(sizeof(_XDIPTZPRESET), XDI_PTZ_ACTION_PRESET)
    { }

    int32_t presetAction = 1; // 1 move to the preset, 2 store it
    int32_t preset = 0; // 0-based
};

struct _XDIPTZTOUR : _XDIPTZBASE
{
    _XDIPTZTOUR()
        : _XDIPTZBASE(sizeof(_XDIPTZTOUR), XDI_PTZ_ACTION_TOUR)
    { }

    int32_t tourType = 0; // XDI_PTZ_TOUR_TYPE
    int32_t tour = 0;
    int32_t on = 0;
};

struct _XDIPTZAUX : _XDIPTZBASE
{
    _XDIPTZAUX()
        : _XDIPTZBASE(sizeof(_XDIPTZAUX), XDI_PTZ_ACTION_AUX)
    { }

    int32_t auxKind = 0; // 0 numbered output, 1 wiper, 2 light
    int32_t aux = 0;
    int32_t on = 0;
};

struct _XDIPTZACTIONS : _XDISTRUCTUREBASE
{
    _XDIPTZACTIONS()
        : _XDISTRUCTUREBASE(sizeof(_XDIPTZACTIONS))
    { }

    int32_t count = 0;
    _XDIPTZBASE **actions = nullptr;
};

struct _XDITRIGGERBASE : _XDISTRUCTUREBASE
{
    _XDITRIGGERBASE()
        : _XDISTRUCTUREBASE(sizeof(_XDITRIGGERBASE))
    { }

    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t result = 0;
};

// offsetof on records with a table of virtual operations is conditionally supported; GCC and
// Clang give the real offsets, which is what the other side of the boundary reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(_XDISTRUCTUREBASE) == 16 && offsetof(_XDISTRUCTUREBASE, m_size) == 8, "record head");
static_assert(sizeof(_XDINOTIFYMSG) == 64 && offsetof(_XDINOTIFYMSG, type) == 12
                  && offsetof(_XDINOTIFYMSG, param1) == 16 && offsetof(_XDINOTIFYMSG, param2) == 24
                  && offsetof(_XDINOTIFYMSG, hasDetails) == 28 && offsetof(_XDINOTIFYMSG, detailFlags) == 29
                  && offsetof(_XDINOTIFYMSG, detailByte) == 33 && offsetof(_XDINOTIFYMSG, detailValue1) == 40
                  && offsetof(_XDINOTIFYMSG, detailValue2) == 48 && offsetof(_XDINOTIFYMSG, detailValue3) == 56,
              "message record");
static_assert(sizeof(_XDISTREAMDATA) == 112 && offsetof(_XDISTREAMDATA, marker) == 12
                  && offsetof(_XDISTREAMDATA, dataType) == 16 && offsetof(_XDISTREAMDATA, channel) == 20
                  && offsetof(_XDISTREAMDATA, data) == 24 && offsetof(_XDISTREAMDATA, length) == 32
                  && offsetof(_XDISTREAMDATA, header) == 40 && offsetof(_XDISTREAMDATA, arrivalSec) == 48
                  && offsetof(_XDISTREAMDATA, arrivalMsec) == 56 && offsetof(_XDISTREAMDATA, mediaSec) == 64
                  && offsetof(_XDISTREAMDATA, mediaMsec) == 72 && offsetof(_XDISTREAMDATA, reserved0) == 80
                  && offsetof(_XDISTREAMDATA, consumer) == 88 && offsetof(_XDISTREAMDATA, reserved1) == 96
                  && offsetof(_XDISTREAMDATA, reserved2) == 97 && offsetof(_XDISTREAMDATA, flag) == 104,
              "stream record");
static_assert(sizeof(_XDIDATAVIDEO) == 40 && offsetof(_XDIDATAVIDEO, codec) == 12
                  && offsetof(_XDIDATAVIDEO, width) == 16 && offsetof(_XDIDATAVIDEO, height) == 20
                  && offsetof(_XDIDATAVIDEO, one) == 24 && offsetof(_XDIDATAVIDEO, frameType) == 28
                  && offsetof(_XDIDATAVIDEO, oneByte) == 32 && offsetof(_XDIDATAVIDEO, reserved1) == 34,
              "video header");
static_assert(sizeof(_XDIDATAAUDIO) == 112 && offsetof(_XDIDATAAUDIO, codec) == 12
                  && offsetof(_XDIDATAAUDIO, channels) == 16 && offsetof(_XDIDATAAUDIO, rate) == 20
                  && offsetof(_XDIDATAAUDIO, clockRate) == 24 && offsetof(_XDIDATAAUDIO, configLength) == 28
                  && offsetof(_XDIDATAAUDIO, config) == 29 && offsetof(_XDIDATAAUDIO, reserved0) == 96
                  && offsetof(_XDIDATAAUDIO, reserved1) == 104,
              "audio header");
static_assert(sizeof(_XDIMSGSTREAMPARAM) == 24 && offsetof(_XDIMSGSTREAMPARAM, channel) == 12
                  && offsetof(_XDIMSGSTREAMPARAM, dataTypeMask) == 16,
              "stream message parameter");
static_assert(sizeof(_XDIEVENTDATA) == 56 && offsetof(_XDIEVENTDATA, eventType) == 12
                  && offsetof(_XDIEVENTDATA, value) == 16 && offsetof(_XDIEVENTDATA, value2) == 20
                  && offsetof(_XDIEVENTDATA, channel) == 24 && offsetof(_XDIEVENTDATA, reserved1) == 32
                  && offsetof(_XDIEVENTDATA, reserved2) == 40 && offsetof(_XDIEVENTDATA, eventTime) == 48,
              "event record");
static_assert(sizeof(_XDIPTZBASE) == 24 && offsetof(_XDIPTZBASE, channel) == 12
                  && offsetof(_XDIPTZBASE, actionType) == 16 && offsetof(_XDIPTZBASE, result) == 20,
              "PTZ head");
static_assert(sizeof(_XDIPTZPANTILT) == 48 && offsetof(_XDIPTZPANTILT, direction) == 24
                  && offsetof(_XDIPTZPANTILT, zoom) == 28 && offsetof(_XDIPTZPANTILT, iris) == 36
                  && offsetof(_XDIPTZPANTILT, panSpeed) == 40 && offsetof(_XDIPTZPANTILT, tiltSpeed) == 44,
              "pan/tilt record");
static_assert(sizeof(_XDIPTZPRESET) == 32 && offsetof(_XDIPTZPRESET, presetAction) == 24
                  && offsetof(_XDIPTZPRESET, preset) == 28,
              "preset record");
static_assert(sizeof(_XDIPTZTOUR) == 40 && offsetof(_XDIPTZTOUR, tourType) == 24 && offsetof(_XDIPTZTOUR, tour) == 28
                  && offsetof(_XDIPTZTOUR, on) == 32,
              "tour record");
static_assert(sizeof(_XDIPTZAUX) == 40 && offsetof(_XDIPTZAUX, auxKind) == 24 && offsetof(_XDIPTZAUX, aux) == 28
                  && offsetof(_XDIPTZAUX, on) == 32,
              "auxiliary record");
static_assert(sizeof(_XDIPTZACTIONS) == 24 && offsetof(_XDIPTZACTIONS, count) == 12
                  && offsetof(_XDIPTZACTIONS, actions) == 16,
              "PTZ list");
static_assert(sizeof(_XDITRIGGERBASE) == 24 && offsetof(_XDITRIGGERBASE, value1) == 12
                  && offsetof(_XDITRIGGERBASE, value2) == 16 && offsetof(_XDITRIGGERBASE, result) == 20,
              "trigger record");
#pragma GCC diagnostic pop
