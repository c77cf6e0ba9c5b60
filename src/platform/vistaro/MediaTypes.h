#pragma once

#include <cstddef>
#include <cstdint>

// The records that the display library's decoder and encoder entry points (MediaApi.h) take.
// Callers fill them field by field on one side and the library reads them on the other, so
// their byte layout is fixed: packed, little-endian, checked below.

// Codec numbering of the display library, for video and audio alike.
enum _AV_CODEC_TYPE : int32_t {
    AV_CODEC_NONE = -1,
    AV_CODEC_MJPEG = 0,
    AV_CODEC_MPEG4 = 1,
    AV_CODEC_H264 = 2,
    AV_CODEC_H265 = 3,
    AV_CODEC_PCM = 4, // 16-bit linear PCM in network byte order (RTP L16)
    AV_CODEC_G711U = 5,
    AV_CODEC_G711A = 6,
    AV_CODEC_G726 = 7, // RTP packing (little-endian code words)
    AV_CODEC_AAC = 8, // raw access units; the configuration travels beside them
};

// Output colour space of decoded pictures.
enum _DISP_VIDEO_OUTPUT : int32_t {
    DISP_VIDEO_OUTPUT_I420 = 0, // planar Y, U, V
    DISP_VIDEO_OUTPUT_YV12 = 1, // planar Y, V, U
    DISP_VIDEO_OUTPUT_YUY2 = 2, // packed Y0 U Y1 V
    DISP_VIDEO_OUTPUT_UYVY = 3, // packed U Y0 V Y1
    DISP_VIDEO_OUTPUT_RGB32 = 4, // B, G, R, 0xFF per pixel (QImage::Format_RGB32 on little-endian)
    DISP_VIDEO_OUTPUT_RGB24 = 5, // R, G, B per pixel
    DISP_VIDEO_OUTPUT_RGB565 = 6, // 16-bit little-endian
};

// Frame kinds of the display library. Callers that cannot tell pass -1.
enum _DISP_FRAME_TYPE : int32_t {
    DISP_FRAME_UNKNOWN = -1,
    DISP_FRAME_KEY = 0, // MJPEG pictures, MPEG-4 I-VOPs
    DISP_FRAME_MPEG4_P = 1,
    DISP_FRAME_MPEG4_B = 2,
    DISP_FRAME_H264_SPS = 3,
    DISP_FRAME_H264_PPS = 4,
    DISP_FRAME_H264_SEI = 5,
    DISP_FRAME_H264_P = 10,
    DISP_FRAME_H264_B = 11,
    DISP_FRAME_H264_I = 12,
    DISP_FRAME_H265_B = 50,
    DISP_FRAME_H265_P = 51,
    DISP_FRAME_H265_I = 52,
    DISP_FRAME_H265_VPS_SPS = 54,
    DISP_FRAME_H265_PPS = 55,
    DISP_FRAME_H265_SEI = 56,
};

// Filter bits of _DISP_FILTER_OPTION::filter.
enum : uint32_t {
    DISP_FILTER_DEINTERLACE = 0x1,
    DISP_FILTER_ROTATE_CW90 = 0x2,
    DISP_FILTER_ROTATE_ACW90 = 0x4,
    DISP_FILTER_FISHEYE_QUAD_CEILING = 0x100000,
    DISP_FILTER_FISHEYE_QUAD_WALL = 0x200000,
    DISP_FILTER_FISHEYE_PERI_CEILING = 0x10000000,
    DISP_FILTER_FISHEYE_PERI_WALL = 0x20000000,
};

#pragma pack(push, 1)

// One encoded frame handed to the decoder. The payload stays the caller's.
struct _MEDIA_BUFFER_T
{
    int64_t channel;
    int32_t audio; // 0 video, 1 audio
    int32_t codec; // _AV_CODEC_TYPE
    int32_t frameType; // _DISP_FRAME_TYPE
    int32_t width; // video: width; audio: sample rate in Hz (0: 8000)
    int32_t height; // video: height; audio: bits per sample or bit rate (G.726 derives its code size from it)
    const uint8_t *data;
    uint32_t length; // 0 with a null payload: hand out a picture the decoder still holds (end of stream)
    const uint8_t *config; // AAC: AudioSpecificConfig bytes
    int32_t configLength;
    uint8_t keyFrame;
    uint8_t reserved[3];
    int64_t timeSec;
    int64_t timeMsec;
};

// What a decode produced. Bytes 8 to 55 describe the picture (or the samples); they are copied
// as they are into the callers' own records, so their layout is part of this contract:
//
//   video                                     audio
//   8  plane 0 (Y, or the packed picture)     8  samples: signed 16-bit, interleaved
//   16 plane 1 (U; V for YV12; else null)     16 null
//   24 plane 2 (V; U for YV12; else null)     24 null
//   32 stride of plane 0 in bytes             32 size of the samples in bytes
//   36 stride of planes 1 and 2               36 samples per channel
//   40 picture width                          40 channel count
//   44 picture height                         44 sample rate
//   48 _DISP_VIDEO_OUTPUT of the planes       48 0
//   52 size of the whole picture in bytes     52 0
//
// The planes are one contiguous buffer of the decoder instance, valid until its next Decode,
// Process or Release; a reader on another thread brackets its use with DECODER_LockPicture.
//
// The same record carries a picture or an audio block into CVistaro::MediaRender, filled by the
// caller: `tile`; `mediaType` 0 to 3 a picture, 4 to 8 audio (_AV_CODEC_TYPE); bytes 8 to 55
// as a decode left them; at 56 and 60 the frame's width and height; at 64, 68 and 72 the audio
// header's first and third fields after its codec (the third the clock rate) and 16; at 76 the
// address of the decode record's output format value; at 84 the media time in seconds; at 96
// and 100 the frame size again, at 104 the view mode and at 108 the frame's analytics
// metadata. The renderer reads only `tile`, `mediaType`, bytes 8 to 55, for a picture the media
// time at 84 (the clock of CVistaro::ShowPictureTime) and, for audio whose decode gave no rate,
// the clock rate at 68.
struct _MEDIA_INFO_T
{
    int32_t tile;
    int32_t mediaType; // _AV_CODEC_TYPE
    uint8_t *planes[3];
    int32_t stride0;
    int32_t stride12;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t pictureSize;
    int32_t requestWidth; // into the decode: the output size wanted; 0 and 0 for the decoded size
    int32_t requestHeight;
    int32_t audioChannels; // out of an audio decode
    int32_t audioSampleRate;
    int32_t audioBits;
    int32_t *outputFormat; // out: the decoder's output format value
    int64_t mediaTimeSec;
    int32_t reserved0;
    int32_t frameWidth;
    int32_t frameHeight;
    int32_t viewMode;
    void *metadata;
};

// Filters and the free option text that go with every frame.
struct _DISP_FILTER_OPTION
{
    uint32_t filter;
    const char *option; // zero-terminated, may be null
};

// Fisheye view position.
struct _FISHEYE_CONTROL
{
    float pan;
    float tilt;
    int32_t zoom;
    uint8_t carried[4];
    int32_t view;
    uint8_t enable;
    uint8_t reserved[7];
};

#pragma pack(pop)

static_assert(sizeof(_MEDIA_BUFFER_T) == 72, "media buffer layout");
static_assert(offsetof(_MEDIA_BUFFER_T, audio) == 8 && offsetof(_MEDIA_BUFFER_T, codec) == 12
                  && offsetof(_MEDIA_BUFFER_T, frameType) == 16 && offsetof(_MEDIA_BUFFER_T, width) == 20
                  && offsetof(_MEDIA_BUFFER_T, height) == 24 && offsetof(_MEDIA_BUFFER_T, data) == 28
                  && offsetof(_MEDIA_BUFFER_T, length) == 36 && offsetof(_MEDIA_BUFFER_T, config) == 40
                  && offsetof(_MEDIA_BUFFER_T, configLength) == 48 && offsetof(_MEDIA_BUFFER_T, keyFrame) == 52
                  && offsetof(_MEDIA_BUFFER_T, timeSec) == 56 && offsetof(_MEDIA_BUFFER_T, timeMsec) == 64,
              "media buffer layout");
static_assert(sizeof(_MEDIA_INFO_T) == 116, "media information layout");
static_assert(offsetof(_MEDIA_INFO_T, planes) == 8 && offsetof(_MEDIA_INFO_T, stride0) == 32
                  && offsetof(_MEDIA_INFO_T, width) == 40 && offsetof(_MEDIA_INFO_T, pictureSize) == 52
                  && offsetof(_MEDIA_INFO_T, requestWidth) == 56 && offsetof(_MEDIA_INFO_T, requestHeight) == 60
                  && offsetof(_MEDIA_INFO_T, audioChannels) == 64 && offsetof(_MEDIA_INFO_T, audioSampleRate) == 68
                  && offsetof(_MEDIA_INFO_T, outputFormat) == 76 && offsetof(_MEDIA_INFO_T, mediaTimeSec) == 84
                  && offsetof(_MEDIA_INFO_T, frameWidth) == 96 && offsetof(_MEDIA_INFO_T, viewMode) == 104
                  && offsetof(_MEDIA_INFO_T, metadata) == 108,
              "media information layout");
static_assert(sizeof(_DISP_FILTER_OPTION) == 12 && offsetof(_DISP_FILTER_OPTION, option) == 4, "filter option layout");
static_assert(sizeof(_FISHEYE_CONTROL) == 28 && offsetof(_FISHEYE_CONTROL, view) == 16
                  && offsetof(_FISHEYE_CONTROL, enable) == 20,
              "fisheye control layout");
