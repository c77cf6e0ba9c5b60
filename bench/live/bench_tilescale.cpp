// What a live tile's picture costs to make: one 1080p H.264 picture from libavcodec scaled and
// converted in one pass to a 16-tile wall's tile (478 x 268, RGB32), with each swscale filter,
// and how far each lands from a bicubic scaling of the same tile (PSNR over the three colours);
// then the same with the picture halved first, as the display does for a tile less than half its
// size. The display's way is the cheapest that stays at 35 dB or above.
#include "vistaro/PlaneHalving.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kTileWidth = 478;
constexpr int kTileHeight = 268;
constexpr int kFrames = 30;

// Decoded pictures of the wall's test pattern, made once.
std::vector<AVFrame *> &pictures()
{
    static std::vector<AVFrame *> frames;
    static const bool made = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tile1080.h264"));
        QProcess ffmpeg;
        ffmpeg.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                     {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30", "-frames:v",
                      QString::number(kFrames), "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-f",
                      "h264", path});
        if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0)
            return false;
        AVFormatContext *input = nullptr;
        if (avformat_open_input(&input, path.toUtf8().constData(), nullptr, nullptr) < 0)
            return false;
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        AVCodecContext *decoder = avcodec_alloc_context3(codec);
        decoder->thread_count = 1;
        avcodec_open2(decoder, codec, nullptr);
        AVPacket *packet = av_packet_alloc();
        auto drain = [&] {
            AVFrame *frame = av_frame_alloc();
            while (avcodec_receive_frame(decoder, frame) == 0) {
                frames.push_back(frame);
                frame = av_frame_alloc();
            }
            av_frame_free(&frame);
        };
        while (av_read_frame(input, packet) >= 0) {
            avcodec_send_packet(decoder, packet);
            av_packet_unref(packet);
            drain();
        }
        avcodec_send_packet(decoder, nullptr);
        drain();
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&input);
        return !frames.empty();
    }();
    static std::vector<AVFrame *> none;
    return made ? frames : none;
}

struct Tile
{
    std::vector<uint8_t> bits = std::vector<uint8_t>(size_t(stride) * kTileHeight);
    static constexpr int stride = (kTileWidth * 4 + 63) / 64 * 64;
};

void scale(SwsContext *context, const AVFrame *frame, Tile &tile)
{
    uint8_t *planes[4] = {tile.bits.data(), nullptr, nullptr, nullptr};
    int strides[4] = {Tile::stride, 0, 0, 0};
    sws_scale(context, frame->data, frame->linesize, 0, frame->height, planes, strides);
}

SwsContext *scaler(const AVFrame *frame, int filter)
{
    return sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), kTileWidth,
                          kTileHeight, AV_PIX_FMT_BGRA, filter, nullptr, nullptr, nullptr);
}

// The picture halved (PlaneHalving.h), then scaled by `context` (made for the halved size).
struct Halved
{
    std::vector<uint8_t> bits;
    uint8_t *planes[4] = {};
    int strides[4] = {};
};

void halveAndScale(SwsContext *context, const AVFrame *frame, Halved &half, Tile &tile)
{
    const int width = frame->width / 2;
    const int height = frame->height / 2;
    if (half.bits.empty()) {
        half.bits.resize(size_t(av_image_get_buffer_size(AV_PIX_FMT_YUV420P, width, height, 64)));
        av_image_fill_arrays(half.planes, half.strides, half.bits.data(), AV_PIX_FMT_YUV420P, width, height, 64);
    }
    HalvePlane(frame->data[0], frame->linesize[0], frame->width, frame->height, half.planes[0], half.strides[0]);
    for (int plane = 1; plane < 3; ++plane)
        HalvePlane(frame->data[plane], frame->linesize[plane], width, height, half.planes[plane], half.strides[plane]);
    uint8_t *planes[4] = {tile.bits.data(), nullptr, nullptr, nullptr};
    int strides[4] = {Tile::stride, 0, 0, 0};
    sws_scale(context, half.planes, half.strides, 0, height, planes, strides);
}

SwsContext *halvedScaler(const AVFrame *frame, int filter)
{
    return sws_getContext(frame->width / 2, frame->height / 2, AV_PIX_FMT_YUV420P, kTileWidth, kTileHeight,
                          AV_PIX_FMT_BGRA, filter, nullptr, nullptr, nullptr);
}

// PSNR of every picture's tile against the bicubic one, over B, G and R.
double psnrToBicubic(int filter, bool halved)
{
    const std::vector<AVFrame *> &frames = pictures();
    SwsContext *reference = scaler(frames.front(), SWS_BICUBIC);
    SwsContext *tested = halved ? halvedScaler(frames.front(), filter) : scaler(frames.front(), filter);
    Tile expected, got;
    Halved half;
    double squared = 0;
    qint64 samples = 0;
    for (const AVFrame *frame : frames) {
        scale(reference, frame, expected);
        if (halved)
            halveAndScale(tested, frame, half, got);
        else
            scale(tested, frame, got);
        for (int y = 0; y < kTileHeight; ++y) {
            const uint8_t *a = expected.bits.data() + size_t(y) * Tile::stride;
            const uint8_t *b = got.bits.data() + size_t(y) * Tile::stride;
            for (int x = 0; x < kTileWidth * 4; ++x) {
                if (x % 4 == 3)
                    continue;
                const double difference = double(a[x]) - double(b[x]);
                squared += difference * difference;
                ++samples;
            }
        }
    }
    sws_freeContext(reference);
    sws_freeContext(tested);
    const double mse = squared / double(samples);
    return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
}

void BM_TileScale(benchmark::State &state)
{
    const std::vector<AVFrame *> &frames = pictures();
    if (frames.empty()) {
        state.SkipWithError("cannot make the pictures with ffmpeg");
        return;
    }
    const int filter = int(state.range(0));
    SwsContext *context = scaler(frames.front(), filter);
    Tile tile;
    size_t next = 0;
    for (auto _ : state) {
        scale(context, frames[next], tile);
        next = (next + 1) % frames.size();
        benchmark::DoNotOptimize(tile.bits.data());
    }
    sws_freeContext(context);
    state.counters["psnr_to_bicubic_dB"] = psnrToBicubic(filter, false);
}

void BM_TileScaleHalved(benchmark::State &state)
{
    const std::vector<AVFrame *> &frames = pictures();
    if (frames.empty() || frames.front()->format != AV_PIX_FMT_YUV420P) {
        state.SkipWithError("cannot make the pictures with ffmpeg");
        return;
    }
    const int filter = int(state.range(0));
    SwsContext *context = halvedScaler(frames.front(), filter);
    Tile tile;
    Halved half;
    size_t next = 0;
    for (auto _ : state) {
        halveAndScale(context, frames[next], half, tile);
        next = (next + 1) % frames.size();
        benchmark::DoNotOptimize(tile.bits.data());
    }
    sws_freeContext(context);
    state.counters["psnr_to_bicubic_dB"] = psnrToBicubic(filter, true);
}

BENCHMARK(BM_TileScale)
    ->ArgName("filter")
    ->Arg(SWS_POINT)
    ->Arg(SWS_FAST_BILINEAR)
    ->Arg(SWS_BILINEAR)
    ->Arg(SWS_AREA)
    ->Arg(SWS_BICUBIC)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileScaleHalved)
    ->ArgName("filter")
    ->Arg(SWS_FAST_BILINEAR)
    ->Arg(SWS_BILINEAR)
    ->Arg(SWS_AREA)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
