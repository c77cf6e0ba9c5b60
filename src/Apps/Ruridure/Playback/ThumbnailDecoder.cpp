#include "ThumbnailDecoder.h"

#include "vistaro/ScalerFormat.h"

#include <QLoggingCategory>
#include <QMutexLocker>
#include <QThread>

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

Q_LOGGING_CATEGORY(lcThumbnailDecoder, "ruridure.playback.thumbnail", QtWarningMsg)

QMutex g_thumbnailDecoderMutex;

namespace {

// A thumbnail is one compressed picture; a device whose length field went wrong must not make us
// copy or decode more than this, nor allocate a picture larger than the biggest camera's.
constexpr int kMaxPacketBytes = 16 << 20;
constexpr int kMaxPictureSide = 8192;
constexpr int kRowAlign = 64;

bool SaneSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

} // namespace

ThumbnailDecoder::ThumbnailDecoder() = default;

ThumbnailDecoder::~ThumbnailDecoder()
{
    close();
}

bool ThumbnailDecoder::open_codec(AVCodecID id)
{
    QMutexLocker lock(&g_thumbnailDecoderMutex);
    closeLocked();
    const AVCodec *codec = avcodec_find_decoder(id);
    if (!codec || codec->type != AVMEDIA_TYPE_VIDEO) {
        qCWarning(lcThumbnailDecoder) << "ThumbnailDecoder: no video decoder for codec id" << int(id);
        return false;
    }
    m_codec = codec;
    m_codecId = id;
    m_context = avcodec_alloc_context3(codec);
    m_decodedFrame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_context || !m_decodedFrame || !m_packet) {
        qCWarning(lcThumbnailDecoder) << "ThumbnailDecoder: out of memory opening" << codec->name;
        closeLocked();
        return false;
    }
    m_context->thread_count = qMax(1, QThread::idealThreadCount());
    // Slices only: frame threads would hold each picture back by a frame per thread.
    m_context->thread_type = FF_THREAD_SLICE;
    m_context->idct_algo = FF_IDCT_AUTO;
    m_context->workaround_bugs = 0;
    m_context->error_concealment = FF_EC_DEBLOCK;
    m_context->pix_fmt = AV_PIX_FMT_YUV420P;
    // A cut frame must fail rather than come out concealed.
    m_context->err_recognition = AV_EF_EXPLODE;
    if (avcodec_open2(m_context, codec, nullptr) < 0) {
        qCWarning(lcThumbnailDecoder) << "ThumbnailDecoder: cannot open" << codec->name;
        closeLocked();
        return false;
    }
    m_opened = true;
    return true;
}

void ThumbnailDecoder::close()
{
    QMutexLocker lock(&g_thumbnailDecoderMutex);
    closeLocked();
}

void ThumbnailDecoder::closeLocked()
{
    std::vector<uchar>().swap(m_buffer);
    m_bufferStride = 0;
    m_bufferLength = 0;
    av_frame_free(&m_decodedFrame);
    av_packet_free(&m_packet);
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    avcodec_free_context(&m_context);
    m_codec = nullptr;
    m_codecId = AV_CODEC_ID_NONE;
    m_srcWidth = m_srcHeight = m_outWidth = m_outHeight = 0;
    m_srcFormat = -1;
    m_opened = false;
}

bool ThumbnailDecoder::reopen_codec(AVCodecID id)
{
    close();
    return open_codec(id);
}

bool ThumbnailDecoder::isOpened() const
{
    QMutexLocker lock(&g_thumbnailDecoderMutex);
    return m_opened;
}

AVCodecID ThumbnailDecoder::codecId() const
{
    QMutexLocker lock(&g_thumbnailDecoderMutex);
    return m_codecId;
}

bool ThumbnailDecoder::decode(const uchar *data, int size, int width, int height, uchar *output, int *outputLength)
{
    QMutexLocker lock(&g_thumbnailDecoderMutex);
    if (!data || !output || !outputLength || !m_opened)
        return false;
    if (size <= 0 || size > kMaxPacketBytes || *outputLength <= 0 || height < 0
        || (height > 0 && !SaneSize(width, height)))
        return false;

    // The decoder may read past the end of its input by up to the padding, so the device's bytes
    // go into a packet of its own rather than being pointed at.
    av_packet_unref(m_packet);
    if (av_new_packet(m_packet, size) < 0)
        return false;
    std::memcpy(m_packet->data, data, size_t(size));

    int result = avcodec_send_packet(m_context, m_packet);
    if (result >= 0) {
        result = avcodec_receive_frame(m_context, m_decodedFrame);
        if (result == AVERROR(EAGAIN)) {
            // Decoders that reorder hold a lone picture back until they are told no more follow.
            avcodec_send_packet(m_context, nullptr);
            result = avcodec_receive_frame(m_context, m_decodedFrame);
        }
    }
    // Every thumbnail stands alone: whatever else the packet held is dropped, and the next starts
    // from a clean decoder.
    avcodec_flush_buffers(m_context);
    av_packet_unref(m_packet);
    const bool corrupt
        = result >= 0 && ((m_decodedFrame->flags & AV_FRAME_FLAG_CORRUPT) || m_decodedFrame->decode_error_flags != 0);
    if (result < 0 || corrupt || !SaneSize(m_decodedFrame->width, m_decodedFrame->height)) {
        qCDebug(lcThumbnailDecoder) << "Thumbnail decod fail";
        av_frame_unref(m_decodedFrame);
        return false;
    }

    // The room is checked before anything of the picture's size is allocated.
    const qint64 needed = qint64(height == 0 ? m_decodedFrame->width : width)
        * qint64(height == 0 ? m_decodedFrame->height : height) * 4;
    if (needed > *outputLength || !prepareScaler(m_decodedFrame, width, height) || m_bufferLength > *outputLength) {
        av_frame_unref(m_decodedFrame);
        return false;
    }
    uint8_t *planes[4] = {m_buffer.data(), nullptr, nullptr, nullptr};
    int strides[4] = {m_bufferStride, 0, 0, 0};
    const int rows = sws_scale(m_scaler, m_decodedFrame->data, m_decodedFrame->linesize, 0, m_decodedFrame->height,
                               planes, strides);
    av_frame_unref(m_decodedFrame);
    if (rows != m_outHeight) {
        qCDebug(lcThumbnailDecoder) << "sws_scale Fail";
        return false;
    }
    av_image_copy_plane(output, m_outWidth * 4, m_buffer.data(), m_bufferStride, m_outWidth * 4, m_outHeight);
    *outputLength = m_bufferLength;
    return true;
}

bool ThumbnailDecoder::prepareScaler(const AVFrame *source, int width, int height)
{
    const int outWidth = height == 0 ? source->width : width;
    const int outHeight = height == 0 ? source->height : height;
    if (m_scaler && source->width == m_srcWidth && source->height == m_srcHeight && source->format == m_srcFormat
        && outWidth == m_outWidth && outHeight == m_outHeight)
        return true;

    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    std::vector<uchar>().swap(m_buffer);
    m_srcWidth = source->width;
    m_srcHeight = source->height;
    m_srcFormat = source->format;
    m_outWidth = outWidth;
    m_outHeight = outHeight;
    m_bufferStride = FFALIGN(outWidth * 4, kRowAlign);
    m_bufferLength = outWidth * outHeight * 4;
    m_buffer.resize(size_t(m_bufferStride) * size_t(outHeight) + kRowAlign);

    bool fullRange = source->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat format = Vistaro::PlainScalerFormat(AVPixelFormat(source->format), &fullRange);
    if (format != AV_PIX_FMT_NONE && sws_isSupportedInput(format))
        m_scaler = sws_getContext(source->width, source->height, format, outWidth, outHeight, AV_PIX_FMT_BGRA,
                                  SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler) {
        qCWarning(lcThumbnailDecoder) << "Cannot initialize the conversion context!";
        m_srcWidth = m_srcHeight = m_outWidth = m_outHeight = 0;
        m_srcFormat = -1;
        m_bufferLength = 0;
        return false;
    }
    Vistaro::SetScalerSourceRange(m_scaler, fullRange);
    return true;
}
