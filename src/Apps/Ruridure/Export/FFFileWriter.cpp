/*
 * Turns a stream of captured video and audio records into one clip file with pictures, AAC sound
 * and a timed text showing the date and time. Nothing is opened until write meets a key frame with
 * usable parameter sets; openVideo then creates the container, its three streams and the header.
 * Video payloads are copied as they are, while sound is decoded, resampled, gathered in m_pcm and
 * encoded again. All times count from that first key frame. The data goes to a ".part" file, which
 * release renames to the clip's name only when every step succeeded. After fail, write refuses
 * every record.
 */
#include "FFFileWriter.h"

#include <QFile>
#include <QLoggingCategory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

namespace {

Q_LOGGING_CATEGORY(lcFileWriter, "ruridure.playback.filewriter", QtWarningMsg)

// Frame times are milliseconds; the muxer rescales them to its own time scale.
constexpr AVRational kMilliseconds {1, 1000};

// Returns a copy of the stack buffer, so a caller can pass constData() straight to a log call: the
// temporary lives until that full expression ends.
QByteArray errorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QByteArray(text);
}

// AV_CODEC_ID_NONE for an unlisted format makes openVideo fail the whole clip.
AVCodecID videoCodec(uint32_t format)
{
    switch (format) {
    case VIDEO_FORMAT_MPEG4:
        return AV_CODEC_ID_MPEG4;
    case VIDEO_FORMAT_H264:
        return AV_CODEC_ID_H264;
    case VIDEO_FORMAT_H265:
        return AV_CODEC_ID_HEVC;
    default:
        return AV_CODEC_ID_NONE;
    }
}

// AV_CODEC_ID_NONE for an unlisted format costs only the sound: writeAudio drops the frame and the
// clip goes on.
AVCodecID audioDecoderCodec(uint32_t format)
{
    switch (format) {
    case AUDIO_FORMAT_G711A:
        return AV_CODEC_ID_PCM_ALAW;
    case AUDIO_FORMAT_G711U:
        return AV_CODEC_ID_PCM_MULAW;
    case AUDIO_FORMAT_G726:
        return AV_CODEC_ID_ADPCM_G726;
    case AUDIO_FORMAT_AAC:
        return AV_CODEC_ID_AAC;
    default:
        return AV_CODEC_ID_NONE;
    }
}

// The style the timed text is drawn with; %1 and %2 are the picture's width and height.
const char kSubtitleHeader[]
    = "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: %1\r\nPlayResY: %2\r\n\r\n[V4+ Styles]\r\nFormat: Name, "
      "Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, "
      "StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
      "MarginV, Encoding\r\nStyle: Default,Arial,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,"
      "0\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

// A subtitle is shown for just under a second, until the next one.
constexpr int kSubtitleMs = 999;

} // namespace

// One mutex for all writers. It has to be recursive because the methods that take it nest: release
// calls closeCodecs, which calls CloseFFAudioDecoder, and each of them locks it. Writing packets
// during a recording does not take it.
QRecursiveMutex FFFileWriter::m_mutexFFmpegInit;

// A null pointer leaves the members at their defaults.
FileWriterOpenParam::FileWriterOpenParam(const FileWriterOpenParam *other)
{
    if (other)
        *this = *other;
}

// Puts both time bases back to zero. FFFileWriter::open ends with this call, so the real bases can
// only be set after the file is open, as write does.
int FileWriter::open(char *path, FileWriterOpenParam &param)
{
    m_ptsBase = m_dtsBase = 0;
    m_openValue = param.trailing1;
    qCDebug(lcFileWriter, "FileWriter %s file opened\n", path);
    return 0;
}

int FileWriter::write(MediaBuffer *)
{
    return 0;
}

bool FileWriter::close()
{
    qCDebug(lcFileWriter, "FileWriter closed\n");
    return true;
}

FFFileWriter::FFFileWriter() = default;

FFFileWriter::~FFFileWriter()
{
    qCDebug(lcFileWriter, "close writer");
    // A writer that nobody closed did not finish its file.
    release(false);
}

// Clearing the whole array and copying at most one byte less than its size keeps the path
// terminated; a longer path is cut. A null path leaves it empty.
void FFFileWriter::setFilePath(const char *path)
{
    std::memset(m_path, 0, sizeof m_path);
    if (path)
        std::strncpy(m_path, path, sizeof m_path - 1);
}

// Allocates the container and opens the part file; streams and header are left to openVideo. The
// path must be the one held in m_path, because release renames the part file to m_path. On failure
// m_context is null again, so release has nothing to finish.
int FFFileWriter::open(char *path, FileWriterOpenParam &param)
{
    QMutexLocker lock(&m_mutexFFmpegInit);
    // The container follows the clip's own name, not that of the file it is written under.
    const int error = avformat_alloc_output_context2(&m_context, nullptr, nullptr, path);
    if (error < 0 || !m_context) {
        qCWarning(lcFileWriter, "avformat_alloc_output_context2 failed, err: %d, %s\n", error,
                  errorText(error).constData());
        m_context = nullptr;
        return -1;
    }
    m_partPath = QByteArray(path) + ".part";
    // Formats with AVFMT_NOFILE do their own input and output and must not be given a file handle;
    // release makes the same test before closing it.
    if (!(m_context->oformat->flags & AVFMT_NOFILE)) {
        const int opened = avio_open2(&m_context->pb, m_partPath.constData(), AVIO_FLAG_WRITE, nullptr, nullptr);
        if (opened < 0) {
            qCWarning(lcFileWriter, "avio_open failed, err: %d, %s\n", opened, errorText(opened).constData());
            avformat_free_context(m_context);
            m_context = nullptr;
            return -1;
        }
    }
    return FileWriter::open(path, param);
}

// Marks the clip as lost and returns -1 so that callers can return its result directly. Only the
// first call logs. It frees nothing: the part file stays open until release closes and deletes it.
int FFFileWriter::fail()
{
    if (!m_failed)
        qCWarning(lcFileWriter) << "no clip can be made at" << m_path;
    m_failed = true;
    m_started = false;
    return -1;
}

// Builds the file from the first key frame. Returns 0 with m_video still null when the frame lacks
// its parameter sets, and -1 after fail. The order matters: streams and their parameters have to
// be complete before avformat_write_header, and packets may only follow it.
int FFFileWriter::openVideo(const MCX_CAP_DATA *record)
{
    const AVCodecID codec = videoCodec(record->format);
    // The stream keeps its codec: no later frame would be written either.
    if (codec == AV_CODEC_ID_NONE) {
        qCWarning(lcFileWriter, "video format %u has no place in the clip", unsigned(record->format));
        return fail();
    }
    // H.264 and HEVC need these sets in the stream's extra data before the header is written.
    // Without them m_started is cleared, so write skips everything up to the next key frame and
    // tries again there.
    const QByteArray sets = ParameterSets(record->payload, record->payloadSize, codec == AV_CODEC_ID_HEVC);
    // MPEG-4 Part 2 carries its configuration in the stream itself.
    if (sets.isEmpty() && codec != AV_CODEC_ID_MPEG4) {
        m_started = false;
        return 0;
    }
    FileWriterOpenParam param;
    param.videoCodecId = codec;
    param.width = record->width;
    param.height = record->height;
    param.audioCodecId = AV_CODEC_ID_AAC;
    param.audioChannels = 1;
    param.audioSampleRate = 8000;
    param.videoExtraData = sets;
    if (open(m_path, param) != 0)
        return fail();

    QMutexLocker lock(&m_mutexFFmpegInit);
    m_video = avformat_new_stream(m_context, nullptr);
    if (!m_video) {
        qCWarning(lcFileWriter, "avformat_new_stream failed");
        return fail();
    }
    AVCodecParameters *par = m_video->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = codec;
    // A record that gives no size is entered as 1280 x 720.
    par->width = param.width ? param.width : 1280;
    par->height = param.height ? param.height : 720;
    par->format = AV_PIX_FMT_YUV420P;
    if (!sets.isEmpty()) {
        // Allocated with FFmpeg's allocator because the stream's parameters own the block and free
        // it with the context. The zeroed padding is for parsers that read past the end, and
        // extradata_size leaves it out.
        par->extradata = static_cast<uint8_t *>(av_mallocz(size_t(sets.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!par->extradata)
            return fail();
        std::memcpy(par->extradata, sets.constData(), size_t(sets.size()));
        par->extradata_size = sets.size();
    }
    // Only a wish: avformat_write_header may choose another time base, which is why packets are
    // rescaled to the stream's value just before they are written.
    m_video->time_base = kMilliseconds;
    // A clip without sound or timed text still plays; one without pictures does not.
    if (!addAudioStream())
        qCWarning(lcFileWriter) << "no audio stream in" << m_path;
    addSubtitleStream(par->width, par->height);
    const int written = avformat_write_header(m_context, nullptr);
    if (written < 0) {
        qCWarning(lcFileWriter) << "avformat_write_header failed, err: " << written;
        return fail();
    }
    // The flag below is set only once the packet exists, so writePacket and writeSubtitle may use
    // m_packet whenever m_headerWritten is true.
    m_packet = av_packet_alloc();
    if (!m_packet)
        return fail();
    m_headerWritten = true;
    return 0;
}

// Takes one record and returns 0 when it was written or skipped without harm, and -1 when it was
// refused or the clip has failed. Records before the first key frame are skipped, since a decoder
// could not start from them. A refused record does not by itself end the clip; only fail does.
int FFFileWriter::write(MCX_CAP_DATA *record)
{
    if (!record || m_failed)
        return -1;
    const bool keyFrame = record->kind == MCX_CAP_VIDEO && record->video.keyFrame == 1;
    if (!m_started) {
        if (!keyFrame)
            return 0;
        m_started = true;
    }
    if (record->kind != MCX_CAP_VIDEO && record->kind != MCX_CAP_AUDIO)
        return -1;
    if (!record->payload || record->payloadSize <= 0)
        return 0;
    // Widened before the multiplication: 1700000000 seconds times 1000 does not fit into 32 bits.
    const int64_t t = int64_t(record->seconds) * 1000 + int64_t(record->milliseconds);
    if (record->kind == MCX_CAP_AUDIO) {
        const int written = writeAudio(record, t);
        // An AAC packet the container refused leaves a hole in the clip.
        return m_failed ? -1 : written;
    }
    if (!m_video) {
        if (m_context)
            return fail(); // a file without its pictures' stream
        const int opened = openVideo(record);
        if (opened != 0 || !m_video)
            return opened;
        // This frame becomes time zero for pictures, sound and timed text. It has to come after
        // openVideo, whose call to open resets the bases, and before writePacket, which subtracts
        // them.
        m_ptsBase = m_dtsBase = t;
        return writePacket(record, t);
    }
    // Timed text follows a picture that was written. A picture refused for its time returns -1
    // without touching m_failed, so later ones are still accepted.
    const int written = writePacket(record, t);
    if (written == 0)
        writeSubtitle(record, t);
    return m_failed ? -1 : written;
}

// The numbers are not padded with zeros: 7 March 2024, 09:05:02 gives "2024-3-7 9:5:2".
QByteArray FFFileWriter::SubtitleText(const MCX_CAP_DATA *record)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(record->year)
        .arg(record->month)
        .arg(record->day)
        .arg(record->hour)
        .arg(record->minute)
        .arg(record->second)
        .toUtf8();
}

// Replaces any earlier encoder and leaves either all three of encoder, frame and packet ready or
// all three null, so testing m_encoder is enough elsewhere.
bool FFFileWriter::OpenAACEncoder(unsigned long sampleRate, unsigned long channels)
{
    QMutexLocker lock(&m_mutexFFmpegInit);
    avcodec_free_context(&m_encoder);
    av_frame_free(&m_encoderFrame);
    av_packet_free(&m_encoderPacket);
    const AVCodec *codec = avcodec_find_encoder_by_name("aac");
    if (!codec) {
        qCWarning(lcFileWriter, "no AAC encoder");
        return false;
    }
    m_encoder = avcodec_alloc_context3(codec);
    if (!m_encoder)
        return false;
    m_encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_encoder->sample_rate = int(sampleRate);
    av_channel_layout_default(&m_encoder->ch_layout, int(channels));
    // Low Complexity, as many bits per second and channel as samples.
    m_encoder->profile = FF_PROFILE_AAC_LOW;
    // One bit per sample and channel: 8000 Hz mono gives 8000 bits per second.
    m_encoder->bit_rate = int64_t(sampleRate) * int64_t(channels);
    // With this time base a frame's pts is simply a count of samples, which is how encodeAudio
    // advances it.
    m_encoder->time_base = AVRational {1, int(sampleRate)};
    // Raw frames: the configuration goes into the stream's extra data.
    m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(m_encoder, codec, nullptr);
    m_encoderFrame = av_frame_alloc();
    m_encoderPacket = av_packet_alloc();
    if (opened < 0 || !m_encoderFrame || !m_encoderPacket) {
        qCWarning(lcFileWriter, "AAC encoder not opened: %s", errorText(opened).constData());
        avcodec_free_context(&m_encoder);
        av_frame_free(&m_encoderFrame);
        av_packet_free(&m_encoderPacket);
        return false;
    }
    m_encoderFrame->format = m_encoder->sample_fmt;
    m_encoderFrame->sample_rate = m_encoder->sample_rate;
    // The encoder fixes how many samples a frame holds; encodeAudio reads the number back from
    // this frame. 1024 stands in when the encoder reports none.
    m_encoderFrame->nb_samples = m_encoder->frame_size > 0 ? m_encoder->frame_size : 1024;
    if (av_channel_layout_copy(&m_encoderFrame->ch_layout, &m_encoder->ch_layout) < 0
        || av_frame_get_buffer(m_encoderFrame, 0) < 0) {
        avcodec_free_context(&m_encoder);
        av_frame_free(&m_encoderFrame);
        av_packet_free(&m_encoderPacket);
        return false;
    }
    return true;
}

// The encoder has to be open before its parameters are copied, because opening it produces the
// configuration that the stream's extra data needs. A false result leaves the clip without sound
// but does not fail it.
bool FFFileWriter::addAudioStream()
{
    if (!OpenAACEncoder(kAudioRate, 1))
        return false;
    QMutexLocker lock(&m_mutexFFmpegInit);
    m_audio = avformat_new_stream(m_context, nullptr);
    if (!m_audio) {
        qCWarning(lcFileWriter, "avformat_new_stream failed");
        return false;
    }
    if (avcodec_parameters_from_context(m_audio->codecpar, m_encoder) < 0)
        return false;
    m_audio->time_base = AVRational {1, kAudioRate};
    return true;
}

// Returns false only when the stream cannot be created. Without a working encoder the stream stays
// in the file and m_subtitleEncoder is null, which makes writeSubtitle return at once.
bool FFFileWriter::addSubtitleStream(int width, int height)
{
    QMutexLocker lock(&m_mutexFFmpegInit);
    m_subtitle = avformat_new_stream(m_context, nullptr);
    if (!m_subtitle) {
        qCWarning(lcFileWriter, "avformat_new_stream failed");
        return false;
    }
    AVCodecParameters *par = m_subtitle->codecpar;
    par->codec_type = AVMEDIA_TYPE_SUBTITLE;
    par->codec_id = AV_CODEC_ID_MOV_TEXT;
    par->width = width;
    par->height = height;
    m_subtitle->time_base = kMilliseconds;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MOV_TEXT);
    m_subtitleEncoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!m_subtitleEncoder)
        return true;
    m_subtitleEncoder->width = width;
    m_subtitleEncoder->height = height;
    m_subtitleEncoder->time_base = kMilliseconds;
    m_subtitleEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const QByteArray header = QString::fromLatin1(kSubtitleHeader).arg(width).arg(height).toLatin1();
    m_subtitleEncoder->subtitle_header = static_cast<uint8_t *>(av_mallocz(size_t(header.size()) + 1));
    if (m_subtitleEncoder->subtitle_header) {
        std::memcpy(m_subtitleEncoder->subtitle_header, header.constData(), size_t(header.size()));
        // Counts the terminating zero, which av_mallocz supplied through the extra byte.
        m_subtitleEncoder->subtitle_header_size = header.size() + 1;
    }
    const int opened = avcodec_open2(m_subtitleEncoder, codec, nullptr);
    if (opened < 0) {
        // The stream stays; its subtitles are skipped.
        qCDebug(lcFileWriter, "timed-text encoder not opened: %s", errorText(opened).constData());
        avcodec_free_context(&m_subtitleEncoder);
        return true;
    }
    // Runs after opening so that the extra data the encoder made from the style header reaches the
    // container.
    avcodec_parameters_from_context(par, m_subtitleEncoder);
    return true;
}

// Writes at most one text per second of the device's clock, timed by the picture just written. The
// text ends with its second: a frame at 12345 ms lasts min(999, 13000 - 12345) = 655 ms, one at
// 12000 ms lasts 999 ms. A text that cannot be encoded is skipped, but a failed write ends the
// clip.
void FFFileWriter::writeSubtitle(const MCX_CAP_DATA *record, int64_t t)
{
    if (!m_subtitle || !m_subtitleEncoder || !m_headerWritten || m_failed)
        return;
    const int64_t second = t / 1000;
    if (second == m_lastSubtitleSecond)
        return;
    // Stored before the remaining checks, so a second whose text is rejected or not encoded is not
    // tried again with each further frame.
    m_lastSubtitleSecond = second;
    const int64_t at = t - m_ptsBase;
    // A device whose clock went back would give the container falling times.
    if (at <= m_lastSubtitleDts)
        return;
    // The event's fields after its timing, which the packet carries.
    QByteArray line = "0,0,Default,,0,0,0,," + SubtitleText(record);
    AVSubtitleRect rect;
    std::memset(&rect, 0, sizeof rect);
    rect.type = SUBTITLE_ASS;
    rect.ass = line.data();
    AVSubtitleRect *rects[] = {&rect};
    AVSubtitle subtitle;
    std::memset(&subtitle, 0, sizeof subtitle);
    subtitle.num_rects = 1;
    subtitle.rects = rects;
    subtitle.start_display_time = 0;
    subtitle.end_display_time = kSubtitleMs;
    // AVSubtitle counts its pts in microseconds, unlike the packet below, which starts in
    // milliseconds.
    subtitle.pts = av_rescale_q(at, kMilliseconds, AV_TIME_BASE_Q);
    // One buffer of 1 MiB, allocated at the first text and reused for the later ones.
    if (m_subtitleBuffer.isEmpty())
        m_subtitleBuffer = QByteArray(1 << 20, '\0');
    const int size = avcodec_encode_subtitle(m_subtitleEncoder, reinterpret_cast<uint8_t *>(m_subtitleBuffer.data()),
                                             m_subtitleBuffer.size(), &subtitle);
    if (size <= 0) {
        qCDebug(lcFileWriter, "timed text not encoded: %s", errorText(size).constData());
        return;
    }
    m_lastSubtitleDts = at;
    m_packet->data = reinterpret_cast<uint8_t *>(m_subtitleBuffer.data());
    m_packet->size = size;
    m_packet->stream_index = m_subtitle->index;
    m_packet->flags = AV_PKT_FLAG_KEY;
    m_packet->pts = m_packet->dts = at;
    // Shown until the next second begins, when the next one may come.
    m_packet->duration = std::min<int64_t>(kSubtitleMs, (second + 1) * 1000 - t);
    av_packet_rescale_ts(m_packet, kMilliseconds, m_subtitle->time_base);
    const int error = av_write_frame(m_context, m_packet);
    // The bytes belong to m_subtitleBuffer; the packet only borrowed them, and it is used next for
    // a picture.
    m_packet->data = nullptr;
    m_packet->size = 0;
    av_packet_unref(m_packet);
    if (error < 0) {
        qCWarning(lcFileWriter, "av_write_frame::Error = %d\n", error);
        fail();
    }
}

// Opens a mono decoder in place of any earlier one. On failure everything is closed again, so
// m_decoder stays null and writeAudio tries anew with the next audio frame.
bool FFFileWriter::OpenFFAudioDecoder(int sampleRate, int bitRate, int codecId)
{
    QMutexLocker lock(&m_mutexFFmpegInit);
    CloseFFAudioDecoder();
    const AVCodec *codec = avcodec_find_decoder(AVCodecID(codecId));
    if (!codec)
        return false;
    m_decoder = avcodec_alloc_context3(codec);
    m_decoded = av_frame_alloc();
    m_decoderPacket = av_packet_alloc();
    if (!m_decoder || !m_decoded || !m_decoderPacket) {
        CloseFFAudioDecoder();
        return false;
    }
    // A device that reports no sample rate is taken to use kAudioRate; the value also divides the
    // bit rate below, so it must not be zero.
    const int rate = sampleRate > 0 ? sampleRate : kAudioRate;
    m_decoder->sample_rate = rate;
    m_decoder->bit_rate = bitRate;
    av_channel_layout_default(&m_decoder->ch_layout, 1);
    if (codecId == AV_CODEC_ID_ADPCM_G726) {
        // Devices give G.726 either as its bit rate or as its bits per sample.
        int bits = bitRate >= 2 && bitRate <= 5 ? bitRate : (bitRate + rate / 2) / rate;
        // The rounded division gives 4 bits for 32000 bit/s at 8000 Hz, as (32000 + 4000) / 8000 =
        // 4. A quotient of 6, as from 48000 bit/s, is brought down to 5, the largest size G.726
        // has.
        if (bits == 6)
            bits = 5;
        m_decoder->bits_per_coded_sample = bits;
    }
    if (avcodec_open2(m_decoder, codec, nullptr) < 0) {
        CloseFFAudioDecoder();
        return false;
    }
    m_decoderCodec = codecId;
    return true;
}

// Frees the resampler too, because it was set up for this decoder's output; the next decoder's
// first frame makes a new one. Calling it with nothing open is harmless, as each free function
// accepts a null pointer.
void FFFileWriter::CloseFFAudioDecoder()
{
    QMutexLocker lock(&m_mutexFFmpegInit);
    avcodec_free_context(&m_decoder);
    av_frame_free(&m_decoded);
    av_packet_free(&m_decoderPacket);
    swr_free(&m_resampler);
    m_decoderCodec = 0;
}

// Decodes one frame into m_pcm and encodes as many full AAC frames as have gathered there. The
// first usable frame chooses the decoder, which then serves until it is closed. Sound in an
// unknown format is dropped with 0.
int FFFileWriter::writeAudio(const MCX_CAP_DATA *record, int64_t t)
{
    if (!m_audio || !m_encoder)
        return -1;
    // Sound from before the first picture has no place on the time line, which starts at zero.
    if (t < m_ptsBase)
        return -1;
    if (!m_decoder) {
        const AVCodecID codec = audioDecoderCodec(record->format);
        if (codec == AV_CODEC_ID_NONE
            || !OpenFFAudioDecoder(int(record->audio.sampleRate), int(record->bitRate), codec))
            return 0;
    }
    // The sound starts where its first frame lies on the video's time line.
    if (m_nextSample < 0)
        m_nextSample = (t - m_ptsBase) * kAudioRate / 1000;
    // m_nextSample is set once, just above: sound that starts 250 ms after the first picture
    // begins at sample 2000 for a rate of 8000. From then on only encodeAudio moves it, by the
    // samples encoded, so jitter in the record times does not reach the sound.
    decodeAudio(record);
    encodeAudio(false);
    return 0;
}

// Appends the frame's sound to m_pcm as 16-bit mono samples at kAudioRate. Frames above
// kMaxAudioFrame and frames the decoder rejects add nothing.
void FFFileWriter::decodeAudio(const MCX_CAP_DATA *record)
{
    // A device's frame is its producer's, exactly as long as it says: the decoders read past the
    // end of their input in blocks, so they get a copy with the zeroed tail they may read.
    if (record->payloadSize > kMaxAudioFrame)
        return;
    m_audioInput.resize(record->payloadSize + AV_INPUT_BUFFER_PADDING_SIZE);
    std::memcpy(m_audioInput.data(), record->payload, size_t(record->payloadSize));
    std::memset(m_audioInput.data() + record->payloadSize, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    m_decoderPacket->data = reinterpret_cast<uint8_t *>(m_audioInput.data());
    m_decoderPacket->size = record->payloadSize;
    const int sent = avcodec_send_packet(m_decoder, m_decoderPacket);
    m_decoderPacket->data = nullptr;
    m_decoderPacket->size = 0;
    if (sent < 0)
        return;
    // One packet can yield no frame or several, so the decoder is read until it has no more to
    // give.
    while (avcodec_receive_frame(m_decoder, m_decoded) == 0) {
        // Made from the first decoded frame, since only then are the real sample format, rate and
        // channel layout known.
        if (!m_resampler) {
            AVChannelLayout mono;
            av_channel_layout_default(&mono, 1);
            AVChannelLayout in;
            if (m_decoded->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m_decoded->ch_layout.nb_channels < 1)
                av_channel_layout_default(&in, std::max(1, m_decoded->ch_layout.nb_channels));
            else
                av_channel_layout_copy(&in, &m_decoded->ch_layout);
            const int rate = m_decoded->sample_rate > 0 ? m_decoded->sample_rate : kAudioRate;
            const int made = swr_alloc_set_opts2(&m_resampler, &mono, AV_SAMPLE_FMT_S16, kAudioRate, &in,
                                                 AVSampleFormat(m_decoded->format), rate, 0, nullptr);
            av_channel_layout_uninit(&in);
            if (made < 0 || swr_init(m_resampler) < 0) {
                swr_free(&m_resampler);
                av_frame_unref(m_decoded);
                return;
            }
        }
        // An upper bound that includes samples the resampler still holds back. The buffer grows by
        // that much, two bytes a sample, and is cut to the number really delivered after the
        // conversion; a failed conversion cuts it back to its old size.
        const int room = swr_get_out_samples(m_resampler, m_decoded->nb_samples);
        if (room > 0) {
            const int before = m_pcm.size();
            m_pcm.resize(before + 2 * room);
            auto *out = reinterpret_cast<uint8_t *>(m_pcm.data() + before);
            const int got = swr_convert(m_resampler, &out, room, const_cast<const uint8_t **>(m_decoded->extended_data),
                                        m_decoded->nb_samples);
            m_pcm.resize(before + 2 * std::max(0, got));
        }
        av_frame_unref(m_decoded);
    }
}

// Cuts m_pcm into frames of the encoder's size: 1024 samples take 2048 bytes. What is left over
// stays for the next call. With flush the encoder is also told that no more input comes; it then
// accepts no further frames, so only release asks for it.
void FFFileWriter::encodeAudio(bool flush)
{
    if (!m_encoder || !m_audio)
        return;
    const int samples = m_encoderFrame->nb_samples;
    const int bytes = 2 * samples;
    while (m_pcm.size() >= bytes) {
        // The encoder may still hold a reference to the buffer of the previous frame; writing into
        // it unchecked would change sound not yet encoded.
        if (av_frame_make_writable(m_encoderFrame) < 0)
            return;
        auto *out = reinterpret_cast<float *>(m_encoderFrame->data[0]);
        const char *in = m_pcm.constData();
        for (int i = 0; i < samples; ++i) {
            int16_t sample = 0;
            std::memcpy(&sample, in + 2 * i, sizeof sample);
            // Maps the 16-bit range to floats from -1 to just below 1: -32768 becomes -1.0 and
            // 16384 becomes 0.5.
            out[i] = float(sample) / 32768.0f;
        }
        m_pcm.remove(0, bytes);
        // The encoder's output lags its input by its padding; its packets then carry the input's times.
        m_encoderFrame->pts = m_nextSample + m_encoder->initial_padding;
        // Advanced before the frame is sent, so a frame the encoder refuses leaves a gap and the
        // sound after it keeps its time.
        m_nextSample += samples;
        if (avcodec_send_frame(m_encoder, m_encoderFrame) < 0)
            continue;
        drainAudio();
    }
    if (flush && avcodec_send_frame(m_encoder, nullptr) == 0)
        drainAudio();
}

// Writes every packet the encoder has ready. After a failed write the loop goes on, but only to
// take out and release the remaining packets, since m_failed now blocks the writing.
void FFFileWriter::drainAudio()
{
    while (avcodec_receive_packet(m_encoder, m_encoderPacket) == 0) {
        m_encoderPacket->stream_index = m_audio->index;
        if (!m_video)
            m_encoderPacket->flags |= AV_PKT_FLAG_KEY;
        av_packet_rescale_ts(m_encoderPacket, AVRational {1, kAudioRate}, m_audio->time_base);
        int error = 0;
        // Packets that would begin before time zero hold only the encoder's lead-in and are left
        // out when the sound starts with the clip.
        if (m_encoderPacket->dts >= 0 && m_headerWritten && !m_failed)
            error = av_write_frame(m_context, m_encoderPacket);
        av_packet_unref(m_encoderPacket);
        if (error < 0) {
            qCWarning(lcFileWriter, "av_write_frame::Error = %d\n", error);
            fail();
        }
    }
}

// Writes one picture unchanged, with pts equal to dts. With a first frame at 5000 ms, stamps of
// 5000, 5040 and 5040 become times 0, 40 and 41 with durations 0, 40 and 1.
int FFFileWriter::writePacket(const MCX_CAP_DATA *record, int64_t t)
{
    if (!m_headerWritten || m_failed)
        return -1;
    // The device's clock has gone back past the clip's start. The frame is refused, but the clip
    // stays usable.
    if (t < m_ptsBase)
        return -1;
    // A device may stamp two frames with one millisecond; the container needs rising times.
    int64_t dts = t - m_dtsBase;
    if (dts <= m_lastDts)
        dts = m_lastDts + 1;
    // A frame lasts as long as the one before it: the container gives the last frame of the
    // clip the duration of its packet, and a frame of no duration would not be shown.
    const int64_t duration = m_lastDts < 0 ? 0 : dts - m_lastDts;
    m_lastDts = dts;
    m_packet->data = const_cast<uint8_t *>(record->payload);
    m_packet->size = record->payloadSize;
    m_packet->stream_index = m_video->index;
    m_packet->flags = record->video.keyFrame == 1 ? AV_PKT_FLAG_KEY : 0;
    m_packet->pts = m_packet->dts = dts;
    m_packet->duration = duration;
    av_packet_rescale_ts(m_packet, kMilliseconds, m_video->time_base);
    const int error = av_write_frame(m_context, m_packet);
    // The payload is the producer's: the packet must not keep or free it.
    m_packet->data = nullptr;
    m_packet->size = 0;
    av_packet_unref(m_packet);
    if (error < 0) {
        // A clip with a hole (a full disk) is no clip.
        qCWarning(lcFileWriter, "av_write_frame::Error = %d\n", error);
        return fail();
    }
    return 0;
}

// True only when a finished clip now stands under its own name; false also when no key frame ever
// opened a file.
bool FFFileWriter::close()
{
    return release(true);
}

// Ends the recording and deletes the part file, even if everything written so far was good.
void FFFileWriter::discard()
{
    release(false);
}

// Frees the codecs and resets the sound and text state for the next clip. In release it must come
// after the flush, which still needs the encoder.
void FFFileWriter::closeCodecs()
{
    QMutexLocker lock(&m_mutexFFmpegInit);
    CloseFFAudioDecoder();
    avcodec_free_context(&m_encoder);
    av_frame_free(&m_encoderFrame);
    av_packet_free(&m_encoderPacket);
    avcodec_free_context(&m_subtitleEncoder);
    m_pcm.clear();
    // Negative means that the sound has no position yet; the next clip's first audio frame sets
    // it.
    m_nextSample = -1;
    m_lastSubtitleSecond = 999999;
    // Below zero, so that a text at time 0 still counts as rising.
    m_lastSubtitleDts = -1;
}

// The single way out for close, discard and the destructor. To keep a clip it flushes the encoder,
// writes the trailer, closes the file and renames it, in that order; a failure at any step deletes
// the part file instead. A second call finds no context and returns false. m_failed is not reset
// here.
bool FFFileWriter::release(bool keep)
{
    QMutexLocker lock(&m_mutexFFmpegInit);
    bool kept = false;
    if (m_context) {
        // Without a header there is nothing a trailer could complete, and a failed clip is not
        // worth finishing.
        keep = keep && m_headerWritten && !m_failed;
        // What the encoder still holds belongs at the clip's end.
        if (keep)
            encodeAudio(true);
        if (keep && !m_failed) {
            const int error = av_write_trailer(m_context);
            if (error < 0) {
                qCWarning(lcFileWriter, "av_write_trailer failed, err: %d, %s", error, errorText(error).constData());
                fail();
            }
        }
        // Closing writes what the buffer still holds: a failure there cuts the clip too.
        if (!(m_context->oformat->flags & AVFMT_NOFILE) && avio_closep(&m_context->pb) < 0 && keep)
            fail();
        // Frees the streams as well, so the three stream pointers are cleared along with it.
        avformat_free_context(m_context);
        m_context = nullptr;
        m_video = nullptr;
        m_audio = nullptr;
        m_subtitle = nullptr;
        const QString part = QString::fromUtf8(m_partPath);
        const QString name = QString::fromUtf8(m_path);
        if (keep && !m_failed) {
            // QFile::rename does not overwrite, so an earlier clip of the same name has to go
            // first. This happens only after the new file has been closed without error.
            QFile::remove(name);
            kept = QFile::rename(part, name);
            if (!kept)
                qCWarning(lcFileWriter) << "cannot name the clip" << name;
        }
        if (!kept)
            QFile::remove(part);
        FileWriter::close();
    }
    av_packet_free(&m_packet);
    closeCodecs();
    m_headerWritten = false;
    m_started = false;
    // Lets the next clip's first frame take time 0 and marks it as having no predecessor, which
    // gives it duration 0.
    m_lastDts = -1;
    return kept;
}
