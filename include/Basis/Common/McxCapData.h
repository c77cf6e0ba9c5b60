#pragma once

#include <cstddef>
#include <cstdint>

// One compressed video or audio frame, or the end of an export, on its way to a file writer.
// The one declaration for every party that exchanges the record in a process: the session's clip
// stream and the emergency recording fill it, the file writers read it, and the capture library
// hands out records of the same type; the assertions below hold the layout for all of them.
// The record owns nothing: the producer builds it on its stack, the payload stays the
// producer's, and a writer copies what it keeps before it returns.
enum MCX_CAP_KIND : uint32_t {
    MCX_CAP_VIDEO = 1,
    MCX_CAP_AUDIO = 2,
    MCX_CAP_TEXT = 7,
    MCX_CAP_END = 10,
};

enum VIDEO_FORMAT : uint32_t {
    VIDEO_FORMAT_JPEG = 80,
    VIDEO_FORMAT_MPEG4 = 96,
    VIDEO_FORMAT_H264 = 112,
    VIDEO_FORMAT_H265 = 128,
};

enum AUDIO_FORMAT : uint32_t {
    AUDIO_FORMAT_G711A = 80,
    AUDIO_FORMAT_G711U = 81,
    AUDIO_FORMAT_G726 = 82,
    AUDIO_FORMAT_AAC = 83,
};

struct MCX_CAP_DATA
{
    char deviceName[64]; // filled only by the capture library
    uint32_t kind; // MCX_CAP_KIND
    uint32_t deviceNumber;
    int32_t channel; // the session's channel number of the producing device
    // The calendar breakdown of `seconds`, taken without a time-zone shift.
    uint16_t year;
    uint16_t month;
    uint16_t dayOfWeek; // 1 Monday .. 7 Sunday
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t millisecondCopy;
    uint64_t seconds; // since 1970-01-01 00:00:00
    uint64_t milliseconds; // 0 .. 999
    uint64_t reserved0;
    uint32_t format; // VIDEO_FORMAT or AUDIO_FORMAT; 0 for a codec without a code
    const uint8_t *payload;
    int32_t payloadSize;
    union {
        struct
        {
            uint8_t keyFrame;
            uint8_t headerFlag;
            uint8_t frameRate;
            uint8_t spare;
        } video;
        uint32_t bitRate; // audio
    };
    union {
        uint64_t sequence; // video, capture library only
        struct
        {
            uint32_t sampleRate;
            uint32_t unused;
        } audio;
    };
    uint16_t width;
    uint16_t height;
    uint8_t reserved1[6];
    uint8_t syncFlag;
    uint8_t reserved2[5];
};

static_assert(sizeof(MCX_CAP_DATA::video) == 4, "key-frame field of four bytes");
static_assert(offsetof(MCX_CAP_DATA, kind) == 64, "kind after the device name");
static_assert(offsetof(MCX_CAP_DATA, seconds) == 96, "seconds after the date fields");
static_assert(offsetof(MCX_CAP_DATA, payload) == 128, "payload pointer after the format");
static_assert(sizeof(MCX_CAP_DATA) == 168, "record size");
