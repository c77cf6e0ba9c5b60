#pragma once

#include <QMutex>
#include <QtGlobal>

#include <vector>

extern "C" {
#include <libavcodec/codec_id.h>
}

struct AVCodec;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// Held by open_codec, close and decode of every thumbnail decoder in the process for their whole run.
extern QMutex g_thumbnailDecoderMutex;

// Turns one encoded frame that a device sends as a thumbnail into a small BGRA picture (Qt's
// 32-bit RGB layout on a little-endian machine). The frame comes from the device, so a packet is
// copied into a padded buffer of its own, yields at most one picture, and a picture larger than
// the caller's room is never written.
class ThumbnailDecoder
{
public:
    // The picture the time line shows: 125 x 78 BGRA pixels, 39,000 bytes.
    static constexpr int kWidth = 125;
    static constexpr int kHeight = 78;
    static constexpr int kBytes = kWidth * kHeight * 4;

    ThumbnailDecoder();
    ~ThumbnailDecoder();
    ThumbnailDecoder(const ThumbnailDecoder &) = delete;
    ThumbnailDecoder &operator=(const ThumbnailDecoder &) = delete;

    bool open_codec(AVCodecID id);
    void close();
    bool reopen_codec(AVCodecID id);

    // Decodes one complete encoded picture and writes it scaled to (width, height), or at its own
    // size when height is 0, into `output`. `outputLength` holds the room in `output` on entry and
    // the bytes written on success; on failure `output` is left as it was.
    bool decode(const uchar *data, int size, int width, int height, uchar *output, int *outputLength);

    bool isOpened() const;
    AVCodecID codecId() const;

private:
    // Both called with the mutex held.
    void closeLocked();
    // Rebuilds the scaler and the buffer when the source or the requested picture changed since the
    // last build; false when no scaler can be built.
    bool prepareScaler(const AVFrame *source, int width, int height);

    AVCodecID m_codecId = AV_CODEC_ID_NONE;
    const AVCodec *m_codec = nullptr;
    AVCodecContext *m_context = nullptr;
    SwsContext *m_scaler = nullptr;
    AVFrame *m_decodedFrame = nullptr;
    AVPacket *m_packet = nullptr;
    int m_srcWidth = 0;
    int m_srcHeight = 0;
    int m_srcFormat = -1;
    int m_outWidth = 0;
    int m_outHeight = 0;
    // The scaled picture with rows aligned for the scaler; copied packed into the caller's room.
    std::vector<uchar> m_buffer;
    int m_bufferStride = 0;
    int m_bufferLength = 0; // packed bytes of the scaled picture
    bool m_opened = false;
};
