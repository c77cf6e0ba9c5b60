// The display surface's own cost for a sixteen-tile 1080p wall: each round repaints two tiles far
// apart, as the pictures of two streams arriving together make the GUI thread do, with each tile's
// caption bar and the time of day on. The wall's repaints run on the GUI thread beside sixteen
// decodes, so their cost counts in the live wall's ratio to ffmpeg. Machine time is noisy on a
// shared host: compare builds by instructions, for example
//   valgrind --tool=callgrind --instr-atstart=no build/bench/bench_wallrepaint --benchmark_min_time=0.01
// (the repaint loop alone is instrumented: its instructions over the iterations printed are one
// round's; 1.77 million before the frame lines became fills and the tiles outside the region were
// left alone, 0.84 million after). A picture repaints its tile inside the frame line (argument 1:
// 0.72 million, the lines left as drawn), a change of the tile's state the whole tile (argument 0,
// 0.83 million).
#include "vistaro/Vistaro.h"

#include <QApplication>
#include <QRegion>
#include <QWidget>

#include <benchmark/benchmark.h>

// Valgrind's header is there only where valgrind is installed; without it the marks do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int Layout4x4 = 10003;
constexpr int Tiles = 16;

void BM_WallRepaintTwoTiles(benchmark::State &state)
{
    const bool inside = state.range(0) != 0;
    auto parent = std::make_unique<QWidget>();
    parent->resize(1920, 1080);
    // The display goes before the widget its surface lies in, as a panel lets it go.
    const std::unique_ptr<CVistaro, void (*)(CVistaro *)> display(CVistaro::CreateVistaro(), &CVistaro::DestroyVistaro);
    display->SetViewLayout(Layout4x4);
    if (!display->Create(64, QRect(0, 0, 1920, 1080), false, parent.get())) {
        state.SkipWithError("the display was not made");
        return;
    }
    parent->show();
    display->SetDateTimeFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    display->ShowDateTime(true);
    std::vector<uint32_t> pixels(64 * 48, 0xFF808080u);
    for (int tile = 0; tile < Tiles; ++tile) {
        display->EnableControl(tile, true);
        display->SetCaption(tile, QStringLiteral("camera %1").arg(tile + 1));
        _MEDIA_INFO_T info {};
        info.tile = tile;
        info.mediaType = AV_CODEC_H264;
        info.planes[0] = reinterpret_cast<uint8_t *>(pixels.data());
        info.stride0 = 64 * 4;
        info.width = 64;
        info.height = 48;
        info.format = DISP_VIDEO_OUTPUT_RGB32;
        info.pictureSize = 64 * 48 * 4;
        // From a thread of its own, as a stream's decoding thread gives it.
        std::thread([&] { display->MediaRender(&info, false); }).join();
    }
    QCoreApplication::processEvents();
    QWidget *surface = display->GetSurface();
    int round = 0;
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) {
        QRegion region;
        for (int tile : {round % Tiles, (round * 7 + 5) % Tiles}) {
            QRect place;
            display->GetRect(tile, place);
            region += inside ? place.adjusted(1, 1, -1, -1) : place;
        }
        surface->repaint(region);
        ++round;
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WallRepaintTwoTiles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
