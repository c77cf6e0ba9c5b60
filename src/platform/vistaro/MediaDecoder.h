#pragma once

#include "vistaro/MediaTypes.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct AVBufferRef;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
class CVistaro;
class QSize;

// One decoder instance of the display library: a video decoder and an audio decoder over
// libavcodec, opened for the codec of the frames they are given and reopened when it changes,
// and the last picture converted to the output colour space and size.
//
// Driven by one thread at a time; the picture lock alone is taken from a renderer's thread.
class CVistaroDecoder
{
public:
    CVistaroDecoder();
    ~CVistaroDecoder();

    CVistaroDecoder(const CVistaroDecoder &) = delete;
    CVistaroDecoder &operator=(const CVistaroDecoder &) = delete;

    void SetDecodeMode(int mode);
    void SetDecodeAudio(bool enable) { m_decodeAudio = enable; }
    void SetVideoOutput(int output);

    bool Decode(const _MEDIA_BUFFER_T &buffer, _MEDIA_INFO_T *info, const _DISP_FILTER_OPTION *filter);
    bool Process(const _MEDIA_BUFFER_T &buffer, const _DISP_FILTER_OPTION *filter);

    void LockPicture() { m_pictureLock.lock(); }
    void UnlockPicture() { m_pictureLock.unlock(); }
    bool GetPicture(unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format);
    int Width() const { return m_pictureWidth; }
    int Height() const { return m_pictureHeight; }
    void EnableHW(bool enable) { m_hwRequested = enable; }
    bool IsEnabledHW() const { return false; }
    bool GetImage(int &format, unsigned char **data, int *size, bool original, QSize *imageSize);

    bool AddCallback(unsigned int id, CVistaro *display, unsigned int tile);
    bool RemoveCallback(unsigned int id, CVistaro *display, unsigned int tile, bool all);
    bool RemoveAllCallbacks();

    void SetFisheyeControl(const _FISHEYE_CONTROL &control);
    bool GetFisheyePosition(float *pan, float *tilt, float *zoom) const;

private:
    struct Callback
    {
        unsigned int id;
        CVistaro *display;
        unsigned int tile;
    };

    bool openVideo(int codec);
    bool openAudio(const _MEDIA_BUFFER_T &buffer);
    void closeVideo();
    static void bandDecoded(AVCodecContext *context, const AVFrame *frame, int *offsets, int firstRow, int structure,
                            int rows);
    void closeAudio();
    // Sends the frame (or the end of stream for an empty one) and takes at most one picture.
    // 1: a picture is in m_frame; 0: none yet; -1: the frame was refused.
    int decodeVideo(const _MEDIA_BUFFER_T &buffer);
    bool convertPicture(uint32_t filter, int requestWidth, int requestHeight);
    bool decodeAudio(const _MEDIA_BUFFER_T &buffer);
    bool setPacket(const _MEDIA_BUFFER_T &buffer);

    // Video
    AVCodecContext *m_video = nullptr;
    int m_videoCodec = -1;
    bool m_draining = false;
    // Whether the bands the decoder hands over during this frame are the picture's final lines
    // (see decodeVideo); read by bandDecoded on the decoder's slice threads too.
    bool m_bandsFinal = true;
    int m_mode = 0; // DECODER_SetDecodeMode
    AVPacket *m_packet = nullptr;
    AVFrame *m_frame = nullptr; // the codec's latest output
    AVFrame *m_shownFrame = nullptr; // the picture last converted, as the codec gave it (GetImage)
    AVBufferRef *m_packetBuffer = nullptr; // the payload with the padding libavcodec reads past its end
    SwsContext *m_sws = nullptr;
    SwsContext *m_swsRotated = nullptr;
    std::vector<uint8_t> m_rotateSource;
    std::vector<uint8_t> m_rotated;
    int m_videoOutput = DISP_VIDEO_OUTPUT_I420;
    int32_t m_outputFormat = DISP_VIDEO_OUTPUT_I420; // handed out by address in _MEDIA_INFO_T

    // The picture that the renderer reads, guarded by m_pictureLock while it is replaced.
    std::mutex m_pictureLock;
    std::vector<uint8_t> m_picture;
    std::vector<uint8_t> m_nextPicture;
    uint8_t *m_planes[3] = {nullptr, nullptr, nullptr};
    int m_strides[3] = {0, 0, 0};
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    int m_pictureFormat = DISP_VIDEO_OUTPUT_I420;
    bool m_pictureInFrame = false; // m_planes point into m_shownFrame, m_picture is not filled
    int m_planeWidth = 0; // of the codec's planes while m_pictureInFrame
    int m_planeHeight = 0;

    std::vector<uint8_t> m_image; // GetImage's copy
    std::vector<uint8_t> m_imageScratch; // GetImage's scaled picture before packing
    SwsContext *m_swsImage = nullptr;

    // Audio
    bool m_decodeAudio = false;
    AVCodecContext *m_audio = nullptr;
    int m_audioCodec = -1;
    int m_audioRate = 0;
    int m_audioBits = 0;
    std::string m_audioConfig;
    AVFrame *m_audioFrame = nullptr;
    std::vector<int16_t> m_samples;

    std::vector<Callback> m_callbacks;
    _FISHEYE_CONTROL m_fisheye {};
    bool m_fisheyeSet = false;
    uint32_t m_lastFilter = 0;
    std::string m_filterOption; // the option text that came with the last frame
    bool m_hwRequested = false;
};
