/*
 * Times decoding of one generated H.264 clip in three ways: through the decoder object, straight
 * through the library's entries, and by an ffmpeg process. The benchmarks share the clip that
 * clip() makes on first use, and each skips with an error when it could not be made. The two
 * in-process ones feed frames already in memory, then an empty record that drains the held
 * pictures, so file reading stays out of their times.
 */
#include "Framework/XDIDecoder.h"

#include "vistaro/MediaApi.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

struct Clip
{
    // Removes the folder when destroyed. The one Clip is static, so the file stays until exit for
    // BM_FfmpegNull, which reads it by path.
    QTemporaryDir dir;
    QString path;
    std::vector<std::vector<uint8_t>> frames;
    // Parallel to frames: keys[i] belongs to frames[i], so both must grow together.
    std::vector<bool> keys;
    bool ok = false;
};

// A 1080p H.264 clip of 120 frames with B-frames (libx264 defaults), split into frames once.
Clip &clip()
{
    static Clip clip;
    // Runs once, on failure too: false is kept, so later benchmarks skip without trying ffmpeg
    // again.
    static const bool made = [] {
        clip.path = clip.dir.filePath(QStringLiteral("bench1080.h264"));
        QProcess ffmpeg;
        ffmpeg.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                     {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30", "-frames:v", "120",
                      "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-f", "h264", clip.path});
        if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0)
            return false;
        AVFormatContext *input = nullptr;
        if (avformat_open_input(&input, clip.path.toUtf8().constData(), nullptr, nullptr) < 0)
            return false;
        AVPacket *packet = av_packet_alloc();
        while (av_read_frame(input, packet) >= 0) {
            // Copies the bytes, because av_packet_unref below may free the packet's buffer.
            clip.frames.emplace_back(packet->data, packet->data + packet->size);
            clip.keys.push_back((packet->flags & AV_PKT_FLAG_KEY) != 0);
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        avformat_close_input(&input);
        return !clip.frames.empty();
    }();
    clip.ok = made;
    return clip;
}

// Every frame through the decoder object as a plug-in drives it, pictures converted to the
// default output (I420, decoded size), then the held pictures drained.
void BM_DecoderObject(benchmark::State &state)
{
    Clip &source = clip();
    if (!source.ok) {
        state.SkipWithError("cannot make the clip with ffmpeg");
        return;
    }
    CXDIDecoder decoder;
    if (!decoder.LoadDisplayLibrary(QStringLiteral(VISTARO_LIBRARY))) {
        state.SkipWithError("cannot load libVistaro");
        return;
    }
    _XDIDATAVIDEO header;
    header.codec = XDI_VIDEO_CODEC_H264;
    header.width = 1920;
    header.height = 1080;
    int64_t pictures = 0;
    for (auto _ : state) {
        // One pass more than there are frames: with 120, passes 0 to 119 send frames and pass 120
        // sends the null record.
        for (size_t i = 0; i <= source.frames.size(); ++i) {
            const bool end = i == source.frames.size();
            // Testing end first keeps the last pass from reading keys past its end.
            header.frameType = !end && source.keys[i] ? XDI_FRAME_I : XDI_FRAME_P;
            _XDISTREAMDATA record;
            record.dataType = XDI_STREAM_DATA_VIDEO;
            record.channel = 0;
            record.header = &header;
            record.data = end ? nullptr : source.frames[i].data();
            record.length = end ? 0 : static_cast<uint32_t>(source.frames[i].size());
            _XDIDECODEDATA result;
            // A frame takes at most one picture and then breaks off. The null record is sent again
            // until Decode returns false, which empties the decoder before the next iteration.
            while (decoder.Decode(&record, &result)) {
                ++pictures;
                if (!end)
                    break;
            }
        }
    }
    // The count runs over all iterations, hence the division below: 360 pictures in 3 iterations
    // give 120.
    state.SetItemsProcessed(pictures);
    state.counters["pictures/iteration"] = static_cast<double>(pictures) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DecoderObject)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same decode straight through the library's entries in its throughput mode (frame
// threads), for what the machine allows when delay does not matter.
void BM_VistaroFrameThreads(benchmark::State &state)
{
    Clip &source = clip();
    if (!source.ok) {
        state.SkipWithError("cannot make the clip with ffmpeg");
        return;
    }
    // Created and released outside the timed loop, so neither cost is measured.
    void *instance = DECODER_Create();
    DECODER_SetDecodeMode(instance, 2);
    int64_t pictures = 0;
    for (auto _ : state) {
        for (size_t i = 0; i <= source.frames.size(); ++i) {
            const bool end = i == source.frames.size();
            _MEDIA_BUFFER_T buffer {};
            buffer.codec = AV_CODEC_H264;
            buffer.data = end ? nullptr : source.frames[i].data();
            buffer.length = end ? 0 : static_cast<uint32_t>(source.frames[i].size());
            _MEDIA_INFO_T info {};
            while (DECODER_Decode(instance, &buffer, &info, nullptr)) {
                ++pictures;
                if (!end)
                    break;
            }
        }
    }
    DECODER_Release(&instance);
    state.SetItemsProcessed(pictures);
}
// Wall-clock time, since work on the decoder's own threads would not show in the calling thread's
// CPU time.
BENCHMARK(BM_VistaroFrameThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ffmpeg command on the same file: a full decode into the null muxer, process start included.
void BM_FfmpegNull(benchmark::State &state)
{
    Clip &source = clip();
    if (!source.ok) {
        state.SkipWithError("cannot make the clip with ffmpeg");
        return;
    }
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    for (auto _ : state) {
        QProcess process;
        process.start(ffmpeg, {"-v", "error", "-i", source.path, "-f", "null", "-"});
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
    }
    // Counts the frames split in clip(), not ffmpeg's output: 5 iterations of 120 frames give 600
    // items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.frames.size()));
}
BENCHMARK(BM_FfmpegNull)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// No Qt event loop runs under this main; the blocking waitForFinished calls need none.
BENCHMARK_MAIN();
