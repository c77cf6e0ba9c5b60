/*
 * Copies captured video frames into a container file through libavformat, without re-encoding.
 * write() passes over records until a key frame arrives; openVideo() then takes the parameter sets
 * from that frame, opens the output and writes the header, and writePacket() stores frames with
 * times counted from the first one. close(), discard() and the destructor all end in release(),
 * which renames or removes the part file. setFilePath() has to come before the first key frame,
 * because the path is read when the output is opened and again at the rename.
 */
#include "FFFileWriter.h"

#include <QFile>
#include <QLoggingCategory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <cstring>

namespace {

Q_LOGGING_CATEGORY(lcFileWriter, "ruridure.playback.filewriter", QtWarningMsg)

// Frame times are milliseconds; the muxer rescales them to its own time scale.
constexpr AVRational kMilliseconds {1, 1000};

QByteArray errorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QByteArray(text);
}

// An unknown format gives AV_CODEC_ID_NONE, which makes openVideo() skip the frame before any file
// is created.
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

// The next start code (00 00 01) at or after `from`, or `size`.
int nextStartCode(const uint8_t *data, int size, int from)
{
    // The bound i + 3 <= size keeps the read of data[i + 2] inside the buffer. For 00 00 00 01 the
    // result is 1, not 0, since the match is on the last three bytes of the code.
    for (int i = from; i + 3 <= size; ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1)
            return i;
    }
    return size;
}

} // namespace

QRecursiveMutex FFFileWriter::m_mutexFFmpegInit;

FileWriterOpenParam::FileWriterOpenParam(const FileWriterOpenParam *other)
{
    // A null source leaves the member defaults in place.
    if (other)
        *this = *other;
}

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

void FileWriter::close()
{
    qCDebug(lcFileWriter, "FileWriter closed\n");
}

FFFileWriter::FFFileWriter() = default;

FFFileWriter::~FFFileWriter()
{
    qCDebug(lcFileWriter, "close writer");
    // A writer that nobody closed did not finish its file.
    release(false);
}

void FFFileWriter::setFilePath(const char *path)
{
    // Clearing the whole array and copying one byte less than its size keeps the path terminated;
    // a null path leaves it empty.
    std::memset(m_path, 0, sizeof m_path);
    if (path)
        std::strncpy(m_path, path, sizeof m_path - 1);
}

// Walks the start-code units and stops at the first picture, so sets that follow picture data are
// not collected. Other units in front of the picture are passed over. The result is in the order
// of the payload, each set behind a four-byte start code whatever length it had before.
QByteArray FFFileWriter::ParameterSets(const uint8_t *payload, int size, bool hevc)
{
    QByteArray sets;
    if (!payload || size < 4)
        return sets;
    int at = nextStartCode(payload, size, 0);
    while (at < size) {
        const int begin = at + 3;
        const int end = nextStartCode(payload, size, begin);
        // A four-byte start code leaves its leading zero at the end of the previous unit.
        int last = end;
        // Trims only when another start code follows; the last unit of the payload keeps its
        // trailing zeros.
        while (end < size && last > begin && payload[last - 1] == 0)
            --last;
        if (begin < last) {
            const uint8_t header = payload[begin];
            // The unit type sits in different bits: an H.264 header 0x67 gives 0x67 & 0x1f = 7, a
            // sequence parameter set, while an HEVC header 0x40 gives 0x40 >> 1 = 32, a video
            // parameter set.
            const int type = hevc ? (header >> 1) & 0x3f : header & 0x1f;
            const bool parameterSet = hevc ? type >= 32 && type <= 34 : type == 7 || type == 8;
            const bool picture = hevc ? type < 32 : type >= 1 && type <= 5;
            if (picture)
                break;
            if (parameterSet) {
                sets.append("\0\0\0\1", 4);
                sets.append(reinterpret_cast<const char *>(payload + begin), last - begin);
            }
        }
        at = end;
    }
    return sets;
}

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
    if (!(m_context->oformat->flags & AVFMT_NOFILE)) {
        const int opened = avio_open2(&m_context->pb, m_partPath.constData(), AVIO_FLAG_WRITE, nullptr, nullptr);
        if (opened < 0) {
            qCWarning(lcFileWriter, "avio_open failed, err: %d, %s\n", opened, errorText(opened).constData());
            avformat_free_context(m_context);
            // A null m_context tells write() that no output exists, so a later frame can attempt
            // the open again.
            m_context = nullptr;
            return -1;
        }
    }
    return FileWriter::open(path, param);
}

// Returns 0 with m_video still null when the frame is merely unsuitable, and -1 when opening
// fails; write() therefore checks both the result and m_video.
int FFFileWriter::openVideo(const MCX_CAP_DATA *record)
{
    const AVCodecID codec = videoCodec(record->format);
    if (codec == AV_CODEC_ID_NONE)
        return 0;
    const QByteArray sets = ParameterSets(record->payload, record->payloadSize, codec == AV_CODEC_ID_HEVC);
    // MPEG-4 Part 2 carries its configuration in the stream itself.
    if (sets.isEmpty() && codec != AV_CODEC_ID_MPEG4) {
        // Clearing the flag sends write() back to waiting for a key frame, so the file does not
        // begin with a frame that cannot be decoded without its parameter sets.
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
        return -1;

    QMutexLocker lock(&m_mutexFFmpegInit);
    m_video = avformat_new_stream(m_context, nullptr);
    if (!m_video) {
        qCWarning(lcFileWriter, "avformat_new_stream failed");
        return -1;
    }
    AVCodecParameters *par = m_video->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = codec;
    par->width = param.width ? param.width : 1280;
    par->height = param.height ? param.height : 720;
    par->format = AV_PIX_FMT_YUV420P;
    if (!sets.isEmpty()) {
        // libavformat frees extradata together with the context, so it must come from FFmpeg's
        // allocator; the zeroed padding is there because its bitstream readers may read past the
        // end.
        par->extradata = static_cast<uint8_t *>(av_mallocz(size_t(sets.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!par->extradata)
            return -1;
        std::memcpy(par->extradata, sets.constData(), size_t(sets.size()));
        par->extradata_size = sets.size();
    }
    // This is a request: avformat_write_header() may replace it with a time base of the muxer's
    // choosing, which is why writePacket() rescales every packet.
    m_video->time_base = kMilliseconds;
    const int written = avformat_write_header(m_context, nullptr);
    if (written < 0) {
        qCWarning(lcFileWriter) << "avformat_write_header failed, err: " << written;
        m_started = false;
        return -1;
    }
    m_headerWritten = true;
    m_packet = av_packet_alloc();
    return m_packet ? 0 : -1;
}

int FFFileWriter::write(MCX_CAP_DATA *record)
{
    if (!record)
        return -1;
    const bool keyFrame = record->kind == MCX_CAP_VIDEO && record->video.keyFrame == 1;
    if (!m_started) {
        if (!keyFrame)
            return 0;
        m_started = true;
    }
    if (record->kind == MCX_CAP_AUDIO)
        return 0; // audio waits for its encoder
    if (record->kind != MCX_CAP_VIDEO)
        return -1;
    if (!record->payload || record->payloadSize <= 0)
        return 0;
    // The cast comes before the multiplication so that the product is formed in 64 bits:
    // 1,700,000,000 s becomes 1,700,000,000,000 ms, beyond a 32-bit range.
    const int64_t t = int64_t(record->seconds) * 1000 + int64_t(record->milliseconds);
    if (!m_video) {
        if (m_context)
            return -1; // the header could not be written: nothing more goes into this file
        const int opened = openVideo(record);
        if (opened != 0 || !m_video)
            return opened;
        // Must follow openVideo(), because FileWriter::open() resets both bases to 0. With it the
        // first stored frame gets time 0.
        m_ptsBase = m_dtsBase = t;
    }
    return writePacket(record, t);
}

int FFFileWriter::writePacket(const MCX_CAP_DATA *record, int64_t t)
{
    if (t < m_ptsBase)
        return -1;
    // A device may stamp two frames with one millisecond; the container needs rising times.
    int64_t dts = t - m_dtsBase;
    // With a base of 1000, frames stamped 1000, 1000 and 1040 get 0, 1 and 40. m_lastDts starts at
    // -1, so the first frame's 0 passes unchanged.
    if (dts <= m_lastDts)
        dts = m_lastDts + 1;
    m_lastDts = dts;
    m_packet->data = const_cast<uint8_t *>(record->payload);
    m_packet->size = record->payloadSize;
    m_packet->stream_index = m_video->index;
    m_packet->flags = record->video.keyFrame == 1 ? AV_PKT_FLAG_KEY : 0;
    // Both times are equal, so frames are shown in the order they are written.
    m_packet->pts = m_packet->dts = dts;
    m_packet->duration = 0;
    // If the muxer chose 1/16000, for example, 40 ms becomes 640.
    av_packet_rescale_ts(m_packet, kMilliseconds, m_video->time_base);
    const int error = av_write_frame(m_context, m_packet);
    if (error < 0)
        qCWarning(lcFileWriter, "av_write_frame::Error = %d\n", error);
    // The payload is the producer's: the packet must not keep or free it.
    m_packet->data = nullptr;
    m_packet->size = 0;
    av_packet_unref(m_packet);
    return 0;
}

void FFFileWriter::close()
{
    release(true);
}

void FFFileWriter::discard()
{
    release(false);
}

// The order matters: the trailer needs the output still open, the output handle is reached through
// the context, and the file is renamed only once it is closed. A second call finds no context and
// changes nothing on disk.
void FFFileWriter::release(bool keep)
{
    QMutexLocker lock(&m_mutexFFmpegInit);
    if (m_context) {
        if (keep && m_headerWritten)
            av_write_trailer(m_context);
        if (!(m_context->oformat->flags & AVFMT_NOFILE))
            avio_closep(&m_context->pb);
        avformat_free_context(m_context);
        m_context = nullptr;
        // The stream belongs to the context just freed, so the pointer must go with it; write()
        // also reads null here as "not opened yet".
        m_video = nullptr;
        const QString part = QString::fromUtf8(m_partPath);
        const QString name = QString::fromUtf8(m_path);
        if (keep && m_headerWritten) {
            // QFile::rename() refuses to overwrite, so an earlier file of that name is removed
            // first.
            QFile::remove(name);
            if (!QFile::rename(part, name))
                qCWarning(lcFileWriter) << "cannot name the clip" << name;
        } else {
            QFile::remove(part);
        }
        FileWriter::close();
    }
    av_packet_free(&m_packet);
    // These resets, together with the cleared pointers, let the same writer begin another file at
    // its next key frame.
    m_headerWritten = false;
    m_started = false;
    m_lastDts = -1;
}
