#include "vistaro/MediaDecoder.h"
#include "VistaroLog.h"
#include "vistaro/ScalerFormat.h"
#include "vistaro/TileConverter.h"

#include <QDebug>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

Q_LOGGING_CATEGORY(lcVistaroDecoder, "ruridure.vistaro.decoder", QtInfoMsg)

namespace {

// Whether an H.264 access unit in start-code form holds more than one coded slice. Only a start
// code's 0x01 is looked for: it is rare in coded data, so the search skips most of the payload.
bool hasSeveralSlices(const uint8_t *data, size_t size)
{
    int slices = 0;
    const uint8_t *end = data + size;
    for (const uint8_t *at = data; at < end;) {
        const auto *one = static_cast<const uint8_t *>(memchr(at, 1, size_t(end - at)));
        if (!one || one + 1 >= end)
            return false;
        if (one - data >= 2 && one[-1] == 0 && one[-2] == 0) {
            const int type = one[1] & 0x1f;
            if ((type == 1 || type == 5) && ++slices > 1)
                return true;
        }
        at = one + 1;
    }
    return false;
}

// Larger frames than this are refused rather than copied: no camera sends them, and a length
// field gone wrong must not make the decoder allocate gigabytes.
constexpr uint32_t MaxFrameBytes = 64u << 20;
constexpr int MaxPictureSide = 16384;
// Line alignment of the pictures the scaler writes, as FFmpeg aligns its own frames.
constexpr int PictureAlign = 64;

// The system's codec numbers and FFmpeg's codec ids, in one place.
struct CodecName
{
    int codec;
    AVCodecID id;
};
constexpr CodecName CodecIds[] = {
    {AV_CODEC_MJPEG, AV_CODEC_ID_MJPEG},    {AV_CODEC_MPEG4, AV_CODEC_ID_MPEG4},
    {AV_CODEC_H264, AV_CODEC_ID_H264},      {AV_CODEC_H265, AV_CODEC_ID_HEVC},
    {AV_CODEC_PCM, AV_CODEC_ID_PCM_S16BE},  {AV_CODEC_G711U, AV_CODEC_ID_PCM_MULAW},
    {AV_CODEC_G711A, AV_CODEC_ID_PCM_ALAW}, {AV_CODEC_G726, AV_CODEC_ID_ADPCM_G726LE},
    {AV_CODEC_AAC, AV_CODEC_ID_AAC},
};

AVCodecID codecId(int codec)
{
    for (const CodecName &name : CodecIds) {
        if (name.codec == codec)
            return name.id;
    }
    return AV_CODEC_ID_NONE;
}

AVPixelFormat pixelFormat(int output)
{
    switch (output) {
    case DISP_VIDEO_OUTPUT_I420:
    case DISP_VIDEO_OUTPUT_YV12:
        return AV_PIX_FMT_YUV420P;
    case DISP_VIDEO_OUTPUT_YUY2:
        return AV_PIX_FMT_YUYV422;
    case DISP_VIDEO_OUTPUT_UYVY:
        return AV_PIX_FMT_UYVY422;
    case DISP_VIDEO_OUTPUT_RGB32:
        return AV_PIX_FMT_BGRA;
    case DISP_VIDEO_OUTPUT_RGB24:
        return AV_PIX_FMT_RGB24;
    case DISP_VIDEO_OUTPUT_RGB565:
        return AV_PIX_FMT_RGB565LE;
    default:
        return AV_PIX_FMT_NONE;
    }
}

QString errorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}

void rotatePlane(const uint8_t *src, int srcStride, int srcWidth, int srcHeight, uint8_t *dst, int dstStride,
                 bool clockwise)
{
    // The destination is srcHeight wide and srcWidth high.
    for (int y = 0; y < srcWidth; ++y) {
        uint8_t *row = dst + static_cast<ptrdiff_t>(y) * dstStride;
        for (int x = 0; x < srcHeight; ++x) {
            const int sx = clockwise ? y : srcWidth - 1 - y;
            const int sy = clockwise ? srcHeight - 1 - x : x;
            row[x] = src[static_cast<ptrdiff_t>(sy) * srcStride + sx];
        }
    }
}

int16_t toSample(float value)
{
    const float scaled = std::round(value * 32767.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

} // namespace

CVistaroDecoder::CVistaroDecoder()
    : m_packet(av_packet_alloc())
    , m_frame(av_frame_alloc())
    , m_shownFrame(av_frame_alloc())
    , m_audioFrame(av_frame_alloc())
{ }

CVistaroDecoder::~CVistaroDecoder()
{
    closeVideo();
    closeAudio();
    sws_freeContext(m_swsImage);
    av_frame_free(&m_audioFrame);
    av_frame_free(&m_shownFrame);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    av_buffer_unref(&m_packetBuffer);
}

void CVistaroDecoder::SetDecodeMode(int mode)
{
    if (mode < 0 || mode > 2 || mode == m_mode)
        return;
    m_mode = mode;
    closeVideo(); // reopened in the new mode by the next frame
}

void CVistaroDecoder::SetVideoOutput(int output)
{
    if (pixelFormat(output) == AV_PIX_FMT_NONE) {
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: unknown video output" << output << "- keeping"
                                    << m_videoOutput;
        return;
    }
    m_videoOutput = output;
}

bool CVistaroDecoder::openVideo(int codec)
{
    closeVideo();
    const AVCodec *decoder = avcodec_find_decoder(codecId(codec));
    if (!decoder || decoder->type != AVMEDIA_TYPE_VIDEO) {
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: no video decoder for codec" << codec;
        return false;
    }
    m_video = avcodec_alloc_context3(decoder);
    if (!m_video)
        return false;
    // Slice threads cost no delay; frame threads hold each picture back by a frame per thread,
    // which a live view cannot afford, so only mode 2 uses them.
    m_video->thread_count = m_mode == 0 ? 1 : 0; // 0: as many as libavcodec finds useful
    m_video->thread_type = m_mode == 2 ? FF_THREAD_FRAME | FF_THREAD_SLICE : FF_THREAD_SLICE;
    // The H.264 decoder hands each band of finished lines over, and the tile's lines are shrunk
    // from it while it is in the cache (CTileConverter::Band) instead of from the whole picture
    // read again afterwards. A picture of one slice is decoded on the thread that renders it;
    // a picture of several slices on slice threads is filtered after its bands were handed over,
    // so they are not taken (decodeVideo), and the picture is shrunk whole. Frame threads decode
    // every picture elsewhere.
    if (m_mode != 2 && decoder->id == AV_CODEC_ID_H264) {
        m_video->draw_horiz_band = &CVistaroDecoder::bandDecoded;
        m_video->opaque = this;
    }
    const int result = avcodec_open2(m_video, decoder, nullptr);
    if (result < 0) {
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: cannot open" << decoder->name << ":" << errorText(result);
        avcodec_free_context(&m_video);
        return false;
    }
    m_videoCodec = codec;
    return true;
}

void CVistaroDecoder::bandDecoded(AVCodecContext *context, const AVFrame *frame, int *, int firstRow, int structure,
                                  int rows)
{
    // Bands of a whole frame only (3); a field's lines are every other one. A stream that reorders
    // its pictures gives each out after decoding others, and keeping their shrunk lines until then
    // cost each stream more memory (a shrunk picture for every one waiting) than the saved read.
    if (!context || !frame || structure != 3 || context->has_b_frames > 0
        || !static_cast<const CVistaroDecoder *>(context->opaque)->m_bandsFinal)
        return;
    const uint8_t *planes[3] = {frame->data[0], frame->data[1], frame->data[2]};
    const int strides[3] = {frame->linesize[0], frame->linesize[1], frame->linesize[2]};
    ThreadTileConverter().Band(planes, strides, context->width, context->height, context->pix_fmt, firstRow, rows);
}

void CVistaroDecoder::closeVideo()
{
    avcodec_free_context(&m_video);
    m_videoCodec = -1;
    m_draining = false;
    sws_freeContext(m_sws);
    m_sws = nullptr;
    sws_freeContext(m_swsRotated);
    m_swsRotated = nullptr;
}

bool CVistaroDecoder::openAudio(const _MEDIA_BUFFER_T &buffer)
{
    const int rate = buffer.width > 0 ? buffer.width : 8000;
    const int bits = buffer.height;
    const std::string config = buffer.codec == AV_CODEC_AAC && buffer.config && buffer.configLength > 0
        ? std::string(reinterpret_cast<const char *>(buffer.config), static_cast<size_t>(buffer.configLength))
        : std::string();
    if (m_audio && m_audioCodec == buffer.codec && m_audioRate == rate && m_audioBits == bits
        && m_audioConfig == config)
        return true;
    closeAudio();
    const AVCodec *decoder = avcodec_find_decoder(codecId(buffer.codec));
    if (!decoder || decoder->type != AVMEDIA_TYPE_AUDIO) {
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: no audio decoder for codec" << buffer.codec;
        return false;
    }
    m_audio = avcodec_alloc_context3(decoder);
    if (!m_audio)
        return false;
    m_audio->sample_rate = rate;
    av_channel_layout_default(&m_audio->ch_layout, 1);
    if (buffer.codec == AV_CODEC_G726) {
        // The code size follows from the bit rate (16, 24, 32 or 40 kbit/s); 32 kbit/s when
        // the stream gives none.
        int codeSize = bits > 0 ? (bits + rate / 2) / rate : 4;
        if (codeSize == 6)
            codeSize = 5;
        m_audio->bits_per_coded_sample = std::clamp(codeSize, 2, 5);
    }
    if (!config.empty()) {
        m_audio->extradata = static_cast<uint8_t *>(av_mallocz(config.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!m_audio->extradata) {
            avcodec_free_context(&m_audio);
            return false;
        }
        memcpy(m_audio->extradata, config.data(), config.size());
        m_audio->extradata_size = static_cast<int>(config.size());
    }
    const int result = avcodec_open2(m_audio, decoder, nullptr);
    if (result < 0) {
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: cannot open" << decoder->name << ":" << errorText(result);
        avcodec_free_context(&m_audio);
        return false;
    }
    m_audioCodec = buffer.codec;
    m_audioRate = rate;
    m_audioBits = bits;
    m_audioConfig = config;
    return true;
}

void CVistaroDecoder::closeAudio()
{
    avcodec_free_context(&m_audio);
    m_audioCodec = -1;
}

bool CVistaroDecoder::setPacket(const _MEDIA_BUFFER_T &buffer)
{
    if (buffer.length > MaxFrameBytes) {
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: refusing a frame of" << buffer.length << "bytes";
        return false;
    }
    if (buffer.length > 0 && !buffer.data) {
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: frame of" << buffer.length << "bytes without data";
        return false;
    }
    av_packet_unref(m_packet);
    // The payload is copied once, into a counted buffer libavcodec takes by reference (it copies
    // a packet without one again). The buffer serves the next frame too once the codec let go
    // of it; only its padding needs clearing.
    const size_t needed = size_t(buffer.length) + AV_INPUT_BUFFER_PADDING_SIZE;
    if (!m_packetBuffer || !av_buffer_is_writable(m_packetBuffer) || size_t(m_packetBuffer->size) < needed) {
        av_buffer_unref(&m_packetBuffer);
        m_packetBuffer = av_buffer_alloc(needed + needed / 2); // room for the next larger frames
        if (!m_packetBuffer)
            return false;
    }
    if (buffer.length > 0)
        memcpy(m_packetBuffer->data, buffer.data, buffer.length);
    memset(m_packetBuffer->data + buffer.length, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    m_packet->buf = av_buffer_ref(m_packetBuffer);
    if (!m_packet->buf)
        return false;
    m_packet->data = m_packetBuffer->data;
    m_packet->size = static_cast<int>(buffer.length);
    if (buffer.keyFrame)
        m_packet->flags |= AV_PKT_FLAG_KEY;
    return true;
}

int CVistaroDecoder::decodeVideo(const _MEDIA_BUFFER_T &buffer)
{
    if (codecId(buffer.codec) == AV_CODEC_ID_NONE || buffer.codec > AV_CODEC_H265) {
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: video frame of unknown codec" << buffer.codec;
        return -1;
    }
    const bool endOfStream = buffer.length == 0;
    if (endOfStream) {
        if (!m_video)
            return 0;
        if (!m_draining) {
            m_draining = true;
            avcodec_send_packet(m_video, nullptr);
        }
    } else {
        if (m_video && m_videoCodec == buffer.codec && m_draining) {
            avcodec_flush_buffers(m_video);
            m_draining = false;
        } else if (!m_video || m_videoCodec != buffer.codec) {
            if (!openVideo(buffer.codec))
                return -1;
        }
        if (!setPacket(buffer))
            return -1;
        // With slice threads, the H.264 decoder filters the edges of a picture of several slices
        // once all its slices are decoded, after it handed their bands over: those bands are not
        // the picture shown.
        m_bandsFinal = !m_video->draw_horiz_band || !(m_video->active_thread_type & FF_THREAD_SLICE)
            || !hasSeveralSlices(m_packet->data, size_t(m_packet->size));
        int result = avcodec_send_packet(m_video, m_packet);
        if (result == AVERROR(EAGAIN)) {
            // A picture is waiting: take it now, and the frame goes in after it.
            if (avcodec_receive_frame(m_video, m_frame) < 0)
                return -1;
            result = avcodec_send_packet(m_video, m_packet);
            if (result < 0)
                qCWarning(lcVistaroDecoder) << "Vistaro decoder: frame refused:" << errorText(result);
            return 1;
        }
        if (result < 0) {
            qCWarning(lcVistaroDecoder) << "Vistaro decoder: frame refused:" << errorText(result);
            return -1;
        }
    }
    const int result = avcodec_receive_frame(m_video, m_frame);
    if (result == 0)
        return 1;
    if (result == AVERROR_EOF) {
        // Every held picture is out: ready for the next stream.
        avcodec_flush_buffers(m_video);
        m_draining = false;
        return 0;
    }
    if (result != AVERROR(EAGAIN))
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: decoding failed:" << errorText(result);
    return result == AVERROR(EAGAIN) ? 0 : -1;
}

bool CVistaroDecoder::convertPicture(uint32_t filter, int requestWidth, int requestHeight)
{
    const int width = m_frame->width;
    const int height = m_frame->height;
    const auto source = static_cast<AVPixelFormat>(m_frame->format);
    if (width <= 0 || height <= 0 || source == AV_PIX_FMT_NONE)
        return false;
    const bool rotate = (filter & (DISP_FILTER_ROTATE_CW90 | DISP_FILTER_ROTATE_ACW90)) != 0;
    const bool clockwise = (filter & DISP_FILTER_ROTATE_CW90) != 0;

    int outWidth = rotate ? height : width;
    int outHeight = rotate ? width : height;
    if (requestWidth > 0 && requestHeight > 0) {
        if (requestWidth <= MaxPictureSide && requestHeight <= MaxPictureSide) {
            outWidth = requestWidth;
            outHeight = requestHeight;
        } else {
            qCWarning(lcVistaroDecoder) << "Vistaro decoder: ignoring output size" << requestWidth << "x"
                                        << requestHeight;
        }
    }
    const int output = m_videoOutput;
    const AVPixelFormat target = pixelFormat(output);

    // The codec's planes are in the format asked for: they are handed out as they are, also
    // when a smaller size was asked for, and the renderer scales them once, straight into its
    // tile (a scaling here would only be scaled again). The size asked for stays the picture's
    // size for GetImage and GetPicture.
    if (!(filter & (DISP_FILTER_ROTATE_CW90 | DISP_FILTER_ROTATE_ACW90 | DISP_FILTER_DEINTERLACE))
        && target == AV_PIX_FMT_YUV420P && source == AV_PIX_FMT_YUV420P && outWidth <= width && outHeight <= height
        && m_frame->data[0] && m_frame->data[1] && m_frame->data[2] && m_frame->linesize[0] > 0
        && m_frame->linesize[1] > 0 && m_frame->linesize[1] == m_frame->linesize[2]) {
        {
            // The picture as its bands were shrunk, unless concealment painted over them.
            const uint8_t *given[3] = {m_frame->data[0], m_frame->data[1], m_frame->data[2]};
            ThreadTileConverter().GivenOut(given,
                                           m_video && m_video->draw_horiz_band && m_frame->decode_error_flags == 0
                                               && !(m_frame->flags & AV_FRAME_FLAG_CORRUPT));
        }
        std::lock_guard<std::mutex> locker(m_pictureLock);
        av_frame_unref(m_shownFrame);
        if (av_frame_ref(m_shownFrame, m_frame) < 0)
            return false;
        const bool yv12 = output == DISP_VIDEO_OUTPUT_YV12;
        m_planes[0] = m_shownFrame->data[0];
        m_planes[1] = m_shownFrame->data[yv12 ? 2 : 1];
        m_planes[2] = m_shownFrame->data[yv12 ? 1 : 2];
        m_strides[0] = m_shownFrame->linesize[0];
        m_strides[1] = m_strides[2] = m_shownFrame->linesize[1];
        m_pictureInFrame = true;
        m_planeWidth = width;
        m_planeHeight = height;
        m_pictureWidth = outWidth;
        m_pictureHeight = outHeight;
        m_pictureFormat = output;
        m_outputFormat = output;
        return true;
    }

    {
        // A picture of its own: no bands shrunk ahead are this one's.
        const uint8_t *none[3] = {nullptr, nullptr, nullptr};
        ThreadTileConverter().GivenOut(none, false);
    }
    // Deinterlacing keeps the first field: every other line of each plane, scaled back up.
    const uint8_t *srcPlanes[4] = {m_frame->data[0], m_frame->data[1], m_frame->data[2], m_frame->data[3]};
    int srcStrides[4] = {m_frame->linesize[0], m_frame->linesize[1], m_frame->linesize[2], m_frame->linesize[3]};
    int srcHeight = height;
    const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(source);
    if ((filter & DISP_FILTER_DEINTERLACE) && descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_PLANAR)
        && height >= 4) {
        for (int &stride : srcStrides)
            stride *= 2;
        srcHeight = height / 2;
    }

    // Lines padded to the scaler's alignment: its vector code writes (and a reader's scaler
    // reads) whole groups of pixels, past the end of a packed last line.
    const int size = av_image_get_buffer_size(target, outWidth, outHeight, PictureAlign);
    if (size <= 0)
        return false;
    m_nextPicture.resize(static_cast<size_t>(size));
    uint8_t *planes[4] = {nullptr, nullptr, nullptr, nullptr};
    int strides[4] = {0, 0, 0, 0};
    av_image_fill_arrays(planes, strides, m_nextPicture.data(), target, outWidth, outHeight, PictureAlign);

    if (!rotate) {
        m_sws = Vistaro::CachedScaler(m_sws, width, srcHeight, source, outWidth, outHeight, target, SWS_BILINEAR);
        if (!m_sws)
            return false;
        sws_scale(m_sws, srcPlanes, srcStrides, 0, srcHeight, planes, strides);
    } else {
        // Scaled to the rotated size first, in I420, turned plane by plane, then converted.
        const int preWidth = outHeight;
        const int preHeight = outWidth;
        const int preSize = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, preWidth, preHeight, PictureAlign);
        const int rotatedSize = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, outWidth, outHeight, PictureAlign);
        if (preSize <= 0 || rotatedSize <= 0)
            return false;
        m_rotateSource.resize(static_cast<size_t>(preSize));
        m_rotated.resize(static_cast<size_t>(rotatedSize));
        uint8_t *pre[4] = {};
        int preStrides[4] = {};
        av_image_fill_arrays(pre, preStrides, m_rotateSource.data(), AV_PIX_FMT_YUV420P, preWidth, preHeight,
                             PictureAlign);
        m_sws = Vistaro::CachedScaler(m_sws, width, srcHeight, source, preWidth, preHeight, AV_PIX_FMT_YUV420P,
                                      SWS_BILINEAR);
        if (!m_sws)
            return false;
        sws_scale(m_sws, srcPlanes, srcStrides, 0, srcHeight, pre, preStrides);
        uint8_t *turned[4] = {};
        int turnedStrides[4] = {};
        av_image_fill_arrays(turned, turnedStrides, m_rotated.data(), AV_PIX_FMT_YUV420P, outWidth, outHeight,
                             PictureAlign);
        rotatePlane(pre[0], preStrides[0], preWidth, preHeight, turned[0], turnedStrides[0], clockwise);
        for (int plane = 1; plane < 3; ++plane)
            rotatePlane(pre[plane], preStrides[plane], (preWidth + 1) / 2, (preHeight + 1) / 2, turned[plane],
                        turnedStrides[plane], clockwise);
        if (target == AV_PIX_FMT_YUV420P) {
            memcpy(m_nextPicture.data(), m_rotated.data(), m_rotated.size());
        } else {
            m_swsRotated = Vistaro::CachedScaler(m_swsRotated, outWidth, outHeight, AV_PIX_FMT_YUV420P, outWidth,
                                                 outHeight, target, SWS_BILINEAR);
            if (!m_swsRotated)
                return false;
            sws_scale(m_swsRotated, turned, turnedStrides, 0, outHeight, planes, strides);
        }
    }
    if (output == DISP_VIDEO_OUTPUT_YV12)
        std::swap(planes[1], planes[2]);

    std::lock_guard<std::mutex> locker(m_pictureLock);
    m_picture.swap(m_nextPicture);
    m_pictureInFrame = false;
    // The plane pointers were computed into the buffer that has just become m_picture.
    for (int plane = 0; plane < 3; ++plane) {
        m_planes[plane] = planes[plane];
        m_strides[plane] = strides[plane];
    }
    m_pictureWidth = outWidth;
    m_pictureHeight = outHeight;
    m_pictureFormat = output;
    m_outputFormat = output;
    av_frame_unref(m_shownFrame);
    av_frame_ref(m_shownFrame, m_frame);
    return true;
}

bool CVistaroDecoder::Decode(const _MEDIA_BUFFER_T &buffer, _MEDIA_INFO_T *info, const _DISP_FILTER_OPTION *filter)
{
    if (!info)
        return false;
    m_lastFilter = filter ? filter->filter : 0;
    m_filterOption = filter && filter->option ? std::string(filter->option) : std::string();
    if (buffer.audio) {
        if (!decodeAudio(buffer))
            return false;
        info->planes[0] = reinterpret_cast<uint8_t *>(m_samples.data());
        info->planes[1] = nullptr;
        info->planes[2] = nullptr;
        info->stride0 = static_cast<int32_t>(m_samples.size() * sizeof(int16_t));
        const int channels = m_audio->ch_layout.nb_channels > 0 ? m_audio->ch_layout.nb_channels : 1;
        info->stride12 = static_cast<int32_t>(m_samples.size() / static_cast<size_t>(channels));
        info->width = channels;
        info->height = m_audio->sample_rate;
        info->format = 0;
        info->pictureSize = 0;
        info->audioChannels = channels;
        info->audioSampleRate = m_audio->sample_rate;
        return true;
    }
    if (decodeVideo(buffer) != 1)
        return false;
    if (!convertPicture(m_lastFilter, info->requestWidth, info->requestHeight))
        return false;
    info->mediaType = m_videoCodec;
    info->planes[0] = m_planes[0];
    info->planes[1] = m_planes[1];
    info->planes[2] = m_planes[2];
    info->stride0 = m_strides[0];
    info->stride12 = m_strides[1];
    info->width = m_pictureInFrame ? m_planeWidth : m_pictureWidth;
    info->height = m_pictureInFrame ? m_planeHeight : m_pictureHeight;
    info->format = m_pictureFormat;
    info->pictureSize = m_pictureInFrame ? static_cast<int32_t>(int64_t(m_strides[0]) * m_planeHeight
                                                                + 2 * int64_t(m_strides[1]) * ((m_planeHeight + 1) / 2))
                                         : static_cast<int32_t>(m_picture.size());
    info->outputFormat = &m_outputFormat;
    return true;
}

bool CVistaroDecoder::Process(const _MEDIA_BUFFER_T &buffer, const _DISP_FILTER_OPTION *filter)
{
    m_lastFilter = filter ? filter->filter : 0;
    m_filterOption = filter && filter->option ? std::string(filter->option) : std::string();
    if (buffer.audio)
        return decodeAudio(buffer);
    // Decoded for its references only: no conversion, and the shown picture stays.
    return decodeVideo(buffer) >= 0;
}

bool CVistaroDecoder::decodeAudio(const _MEDIA_BUFFER_T &buffer)
{
    if (!m_decodeAudio)
        return false;
    if (buffer.codec < AV_CODEC_PCM || buffer.codec > AV_CODEC_AAC) {
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: audio frame of unknown codec" << buffer.codec;
        return false;
    }
    if (buffer.length == 0 || !openAudio(buffer) || !setPacket(buffer))
        return false;
    int result = avcodec_send_packet(m_audio, m_packet);
    if (result < 0) {
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: audio frame refused:" << errorText(result);
        return false;
    }
    m_samples.clear();
    while ((result = avcodec_receive_frame(m_audio, m_audioFrame)) == 0) {
        const int channels = m_audioFrame->ch_layout.nb_channels;
        const int count = m_audioFrame->nb_samples;
        const auto format = static_cast<AVSampleFormat>(m_audioFrame->format);
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                switch (format) {
                case AV_SAMPLE_FMT_S16:
                    m_samples.push_back(reinterpret_cast<const int16_t *>(m_audioFrame->data[0])[i * channels + c]);
                    break;
                case AV_SAMPLE_FMT_S16P:
                    m_samples.push_back(reinterpret_cast<const int16_t *>(m_audioFrame->extended_data[c])[i]);
                    break;
                case AV_SAMPLE_FMT_FLT:
                    m_samples.push_back(
                        toSample(reinterpret_cast<const float *>(m_audioFrame->data[0])[i * channels + c]));
                    break;
                case AV_SAMPLE_FMT_FLTP:
                    m_samples.push_back(toSample(reinterpret_cast<const float *>(m_audioFrame->extended_data[c])[i]));
                    break;
                default:
                    break;
                }
            }
        }
        av_frame_unref(m_audioFrame);
    }
    if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
        qCWarning(lcVistaroDecoder) << "Vistaro decoder: audio decoding failed:" << errorText(result);
    return !m_samples.empty();
}

bool CVistaroDecoder::GetPicture(unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format)
{
    if (m_pictureInFrame) {
        // Handed out in the codec's planes: packed (and scaled to the size asked for) here, for
        // the callers that want one buffer.
        const int bytes = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, m_pictureWidth, m_pictureHeight, 1);
        if (bytes <= 0)
            return false;
        m_picture.resize(static_cast<size_t>(bytes));
        const uint8_t *planes[4] = {m_planes[0], m_planes[1], m_planes[2], nullptr};
        const int strides[4] = {m_strides[0], m_strides[1], m_strides[2], 0};
        if (m_pictureWidth == m_planeWidth && m_pictureHeight == m_planeHeight) {
            av_image_copy_to_buffer(m_picture.data(), bytes, planes, strides, AV_PIX_FMT_YUV420P, m_pictureWidth,
                                    m_pictureHeight, 1);
        } else {
            // Into lines padded to the scaler's alignment first: it writes past a packed line.
            const int padded
                = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, m_pictureWidth, m_pictureHeight, PictureAlign);
            if (padded <= 0)
                return false;
            m_nextPicture.resize(static_cast<size_t>(padded));
            uint8_t *scaled[4] = {};
            int scaledStrides[4] = {};
            av_image_fill_arrays(scaled, scaledStrides, m_nextPicture.data(), AV_PIX_FMT_YUV420P, m_pictureWidth,
                                 m_pictureHeight, PictureAlign);
            m_sws = Vistaro::CachedScaler(m_sws, m_planeWidth, m_planeHeight, AV_PIX_FMT_YUV420P, m_pictureWidth,
                                          m_pictureHeight, AV_PIX_FMT_YUV420P, SWS_BILINEAR);
            if (!m_sws)
                return false;
            sws_scale(m_sws, planes, strides, 0, m_planeHeight, scaled, scaledStrides);
            av_image_copy_to_buffer(m_picture.data(), bytes, scaled, scaledStrides, AV_PIX_FMT_YUV420P, m_pictureWidth,
                                    m_pictureHeight, 1);
        }
        m_pictureInFrame = false;
    }
    if (m_picture.empty() || m_pictureWidth <= 0)
        return false;
    if (data)
        *data = m_picture.data();
    if (size)
        *size = static_cast<int>(m_picture.size());
    if (format)
        *format = static_cast<_DISP_VIDEO_OUTPUT>(m_pictureFormat);
    return true;
}

bool CVistaroDecoder::GetImage(int &format, unsigned char **data, int *size, bool original, QSize *imageSize)
{
    if (!m_shownFrame || m_shownFrame->width <= 0 || m_shownFrame->height <= 0 || m_shownFrame->format < 0)
        return false;
    const int width = original || m_pictureWidth <= 0 ? m_shownFrame->width : m_pictureWidth;
    const int height = original || m_pictureHeight <= 0 ? m_shownFrame->height : m_pictureHeight;
    const int bytes = av_image_get_buffer_size(AV_PIX_FMT_BGRA, width, height, 1);
    const int paddedBytes = av_image_get_buffer_size(AV_PIX_FMT_BGRA, width, height, PictureAlign);
    if (bytes <= 0 || paddedBytes <= 0)
        return false;
    m_swsImage = Vistaro::CachedScaler(m_swsImage, m_shownFrame->width, m_shownFrame->height,
                                       static_cast<AVPixelFormat>(m_shownFrame->format), width, height, AV_PIX_FMT_BGRA,
                                       SWS_BILINEAR);
    if (!m_swsImage)
        return false;
    // Scaled into padded lines (the scaler writes past a packed last line), then packed for
    // the caller, who reads width * 4 bytes a line.
    m_imageScratch.resize(static_cast<size_t>(paddedBytes));
    uint8_t *planes[4] = {nullptr, nullptr, nullptr, nullptr};
    int strides[4] = {0, 0, 0, 0};
    av_image_fill_arrays(planes, strides, m_imageScratch.data(), AV_PIX_FMT_BGRA, width, height, PictureAlign);
    sws_scale(m_swsImage, m_shownFrame->data, m_shownFrame->linesize, 0, m_shownFrame->height, planes, strides);
    m_image.resize(static_cast<size_t>(bytes));
    av_image_copy_plane(m_image.data(), width * 4, planes[0], strides[0], width * 4, height);
    format = DISP_VIDEO_OUTPUT_RGB32;
    if (data)
        *data = m_image.data();
    if (size)
        *size = bytes;
    if (imageSize)
        *imageSize = QSize(width, height);
    return true;
}

bool CVistaroDecoder::AddCallback(unsigned int id, CVistaro *display, unsigned int tile)
{
    for (Callback &callback : m_callbacks) {
        if (callback.id == id) {
            callback.display = display;
            callback.tile = tile;
            return true;
        }
    }
    m_callbacks.push_back({id, display, tile});
    return true;
}

bool CVistaroDecoder::RemoveCallback(unsigned int id, CVistaro *display, unsigned int tile, bool all)
{
    const auto before = m_callbacks.size();
    m_callbacks.erase(std::remove_if(m_callbacks.begin(), m_callbacks.end(),
                                     [&](const Callback &c) {
                                         return c.id == id && (all || (c.display == display && c.tile == tile));
                                     }),
                      m_callbacks.end());
    return m_callbacks.size() != before;
}

bool CVistaroDecoder::RemoveAllCallbacks()
{
    const bool any = !m_callbacks.empty();
    m_callbacks.clear();
    return any;
}

void CVistaroDecoder::SetFisheyeControl(const _FISHEYE_CONTROL &control)
{
    m_fisheye = control;
    m_fisheyeSet = true;
}

bool CVistaroDecoder::GetFisheyePosition(float *pan, float *tilt, float *zoom) const
{
    constexpr uint32_t fisheyeFilters = DISP_FILTER_FISHEYE_QUAD_CEILING | DISP_FILTER_FISHEYE_QUAD_WALL
        | DISP_FILTER_FISHEYE_PERI_CEILING | DISP_FILTER_FISHEYE_PERI_WALL;
    if (!m_fisheyeSet || !(m_lastFilter & fisheyeFilters))
        return false;
    if (pan)
        *pan = m_fisheye.pan;
    if (tilt)
        *tilt = m_fisheye.tilt;
    if (zoom)
        *zoom = static_cast<float>(m_fisheye.zoom);
    return true;
}
