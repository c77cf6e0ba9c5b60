// What a live tile's picture costs to make: one 1080p H.264 picture from libavcodec made into a
// wall's tile (RGB32) of a 16-tile wall (478 x 268, and 477 x 257 as a panel has some) and a
// 9-tile one (638 x 358), and how far each way lands from a bicubic scaling of the same tile (PSNR
// over the three colours):
// - the scaler alone, in one pass, with each of its filters;
// - the display's converter (TileConverter.h): the planes shrunk to the tile's height (and across
//   by four or two for a tile that much narrower), then the scaler across with each filter ("display_filter" marks the display's own). Its filter is the
//   cheapest of these whose tiles stay at 35 dB or more. The tile of odd width takes no filter: its
//   lines are narrowed and converted by the converter itself, so its rows differ in nothing.
#include "vistaro/TileConverter.h"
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

constexpr int kFrames = 30;
// The 16- and 9-tile walls' inner tiles, and a 16-tile wall's tile of odd sides as a 1920 x 1080
// panel has them.
constexpr int kTileSizes[][2] = {{478, 268}, {638, 358}, {477, 257}};
constexpr int kTileKinds = int(sizeof(kTileSizes) / sizeof(kTileSizes[0]));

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
    Tile(int width, int height)
        : width(width)
        , height(height)
        , stride((width * 4 + 63) / 64 * 64)
        , bits(size_t(stride) * size_t(height))
    { }
    int width, height, stride;
    std::vector<uint8_t> bits;
};

// One way of making a tile from a decoded picture.
class TileMaker
{
public:
    virtual ~TileMaker() = default;
    virtual void make(const AVFrame *frame, Tile &tile) = 0;
};

// The scaler alone, in one pass.
class ScalerTile : public TileMaker
{
public:
    explicit ScalerTile(int filter)
        : m_filter(filter)
    { }
    ~ScalerTile() override { sws_freeContext(m_context); }
    void make(const AVFrame *frame, Tile &tile) override
    {
        m_context
            = sws_getCachedContext(m_context, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                   tile.width, tile.height, AV_PIX_FMT_BGRA, m_filter, nullptr, nullptr, nullptr);
        uint8_t *planes[4] = {tile.bits.data(), nullptr, nullptr, nullptr};
        int strides[4] = {tile.stride, 0, 0, 0};
        sws_scale(m_context, frame->data, frame->linesize, 0, frame->height, planes, strides);
    }

private:
    int m_filter;
    SwsContext *m_context = nullptr;
};

// The display's converter, with the scaler filter given.
class ConverterTile : public TileMaker
{
public:
    explicit ConverterTile(int filter)
        : m_converter(filter)
    { }
    void make(const AVFrame *frame, Tile &tile) override
    {
        CTileConverter::Source source;
        source.format = static_cast<AVPixelFormat>(frame->format);
        for (int plane = 0; plane < 3; ++plane) {
            source.planes[plane] = frame->data[plane];
            source.strides[plane] = frame->linesize[plane];
        }
        source.width = frame->width;
        source.height = frame->height;
        m_converter.Convert(source, tile.bits.data(), tile.stride, tile.width, tile.height);
    }

private:
    CTileConverter m_converter;
};

// PSNR of every picture's tile against the bicubic one, over B, G and R.
double psnrToBicubic(TileMaker &tested, int width, int height)
{
    ScalerTile reference(SWS_BICUBIC);
    Tile expected(width, height), got(width, height);
    double squared = 0;
    qint64 samples = 0;
    for (const AVFrame *frame : pictures()) {
        reference.make(frame, expected);
        tested.make(frame, got);
        for (int y = 0; y < height; ++y) {
            const uint8_t *a = expected.bits.data() + size_t(y) * size_t(expected.stride);
            const uint8_t *b = got.bits.data() + size_t(y) * size_t(got.stride);
            for (int x = 0; x < width * 4; ++x) {
                if (x % 4 == 3)
                    continue;
                const double difference = double(a[x]) - double(b[x]);
                squared += difference * difference;
                ++samples;
            }
        }
    }
    const double mse = squared / double(samples);
    return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
}

// Tiles of size kTileSizes[state.range(0)] made one picture after the other by `maker`.
void run(benchmark::State &state, TileMaker &maker)
{
    const std::vector<AVFrame *> &frames = pictures();
    if (frames.empty() || frames.front()->format != AV_PIX_FMT_YUV420P) {
        state.SkipWithError("cannot make the pictures with ffmpeg");
        return;
    }
    const int width = kTileSizes[state.range(0)][0];
    const int height = kTileSizes[state.range(0)][1];
    Tile tile(width, height);
    size_t next = 0;
    for (auto _ : state) {
        maker.make(frames[next], tile);
        next = (next + 1) % frames.size();
        benchmark::DoNotOptimize(tile.bits.data());
    }
    state.counters["psnr_to_bicubic_dB"] = psnrToBicubic(maker, width, height);
}

void BM_TileScale(benchmark::State &state)
{
    ScalerTile maker(int(state.range(1)));
    run(state, maker);
}

void BM_TileConverter(benchmark::State &state)
{
    ConverterTile maker(int(state.range(1)));
    run(state, maker);
    state.counters["display_filter"] = state.range(1) == CTileConverter::TileFilter ? 1 : 0;
}

void filters(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"tile", "filter"});
    for (int tile = 0; tile < kTileKinds; ++tile)
        for (int filter : {SWS_POINT, SWS_FAST_BILINEAR, SWS_BILINEAR, SWS_AREA, SWS_BICUBIC})
            benchmark->Args({tile, filter});
}

BENCHMARK(BM_TileScale)->Apply(filters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileConverter)->Apply(filters)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
