/*
 * Plays a media file as a live source: it opens the file with libavformat, reads packets in file
 * order and turns the wanted video and audio ones into stream records with codec headers.
 * Everything runs in one blocking loop on the calling thread, so the caller's stop function is the
 * only way to end it before the file does. The same function also shortens the wait between video
 * packets. Each record is built anew for its packet and borrows the packet's memory.
 */
#include "SkeletonMediaSource.h"

#include <QDateTime>
#include <QDebug>
#include <QThread>

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

// FFmpeg's codec ids and the frame-header codes of the plug-in interface, in one place.
struct CodecName
{
    AVCodecID id;
    uint32_t codec;
};
constexpr CodecName VideoCodecs[] = {
    {AV_CODEC_ID_MJPEG, XDI_VIDEO_CODEC_MJPEG},
    {AV_CODEC_ID_MPEG4, XDI_VIDEO_CODEC_MPEG4},
    {AV_CODEC_ID_H264, XDI_VIDEO_CODEC_H264},
    {AV_CODEC_ID_HEVC, XDI_VIDEO_CODEC_H265},
};
constexpr CodecName AudioCodecs[] = {
    {AV_CODEC_ID_PCM_S16BE, XDI_AUDIO_CODEC_PCM},  {AV_CODEC_ID_PCM_MULAW, XDI_AUDIO_CODEC_G711U},
    {AV_CODEC_ID_PCM_ALAW, XDI_AUDIO_CODEC_G711A}, {AV_CODEC_ID_ADPCM_G726LE, XDI_AUDIO_CODEC_G726},
    {AV_CODEC_ID_AAC, XDI_AUDIO_CODEC_AAC},
};

// The array size N is deduced, so a new table row needs no other change. An id without a row gives
// 0, and the packet is still delivered with that codec value.
template<size_t N>
uint32_t codecOf(const CodecName (&table)[N], AVCodecID id)
{
    for (const CodecName &name : table) {
        if (name.id == id)
            return name.codec;
    }
    return 0;
}

// Closes the input on every return path of Play. After a failed open the pointer is null, which
// avformat_close_input accepts.
struct InputCloser
{
    AVFormatContext *context = nullptr;
    ~InputCloser() { avformat_close_input(&context); }
};

// With SKELETON_FRAME_MS set, the device sends its video at that pace, as a camera would;
// otherwise as fast as the file reads. The wait ends early when the stream is stopped.
void pace(const std::function<bool()> &stop)
{
    // Read once, at the first video packet of the process; later changes of the variable have no
    // effect. Unset reads as 0, so there is no wait.
    static const int frameMs = qEnvironmentVariableIntValue("SKELETON_FRAME_MS");
    // Steps of 5 ms bound the delay after a stop and round the pace up: 33 gives seven sleeps, 35
    // ms in all.
    for (int waited = 0; waited < frameMs && !stop(); waited += 5)
        QThread::msleep(5);
}

} // namespace

bool CSkeletonMediaSource::Play(const QString &path, int channel, int dataTypes, const std::function<bool()> &stop,
                                const Deliver &deliver)
{
    InputCloser input;
    if (avformat_open_input(&input.context, path.toUtf8().constData(), nullptr, nullptr) < 0) {
        qWarning() << "Skeleton: cannot open" << path;
        return false;
    }
    if (avformat_find_stream_info(input.context, nullptr) < 0)
        return false;
    AVPacket *packet = av_packet_alloc();
    if (!packet)
        return false;
    // End of file and a read error both end the loop, and Play returns true for either.
    while (!stop() && av_read_frame(input.context, packet) >= 0) {
        const AVStream *stream = input.context->streams[packet->stream_index];
        const AVCodecParameters *parameters = stream->codecpar;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        _XDISTREAMDATA record;
        record.marker = 1;
        record.channel = channel;
        record.data = packet->data;
        record.length = static_cast<uint32_t>(packet->size);
        record.arrivalSec = now.toSecsSinceEpoch();
        record.arrivalMsec = now.time().msec();
        if (packet->pts != AV_NOPTS_VALUE) {
            // Converts from the stream's own time base: pts 135000 at 1/90000 is 1500 ms, stored
            // as 1 s and 500 ms.
            const int64_t ms = av_rescale_q(packet->pts, stream->time_base, AVRational {1, 1000});
            record.mediaSec = ms / 1000;
            record.mediaMsec = ms % 1000;
        }
        _XDIDATAVIDEO video;
        _XDIDATAAUDIO audio;
        if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && (dataTypes & XDI_STREAM_DATA_VIDEO)) {
            record.dataType = XDI_STREAM_DATA_VIDEO;
            video.codec = codecOf(VideoCodecs, parameters->codec_id);
            video.width = static_cast<uint32_t>(parameters->width);
            video.height = static_cast<uint32_t>(parameters->height);
            // Any packet without the key flag is reported as P, B frames included.
            video.frameType = (packet->flags & AV_PKT_FLAG_KEY) ? XDI_FRAME_I : XDI_FRAME_P;
            record.header = &video;
            deliver(&record);
            pace(stop);
        } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO && (dataTypes & XDI_STREAM_DATA_AUDIO)) {
            record.dataType = XDI_STREAM_DATA_AUDIO;
            audio.codec = codecOf(AudioCodecs, parameters->codec_id);
            audio.channels = parameters->ch_layout.nb_channels;
            audio.rate = static_cast<int32_t>(parameters->bit_rate);
            audio.clockRate = parameters->sample_rate;
            // Longer extradata is cut to MaxConfig bytes.
            const int config = std::min(parameters->extradata_size, static_cast<int>(_XDIDATAAUDIO::MaxConfig));
            if (config > 0) {
                memcpy(audio.config, parameters->extradata, static_cast<size_t>(config));
                audio.configLength = static_cast<uint8_t>(config);
            }
            record.header = &audio;
            deliver(&record);
        }
        // Releases the payload that record.data pointed to, also for packets that were skipped,
        // before the next read reuses the packet.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return true;
}
