/*
 * Measures the CPU time that four dewarping objects need to render one source picture, and the
 * time that four parallel ffmpeg processes need for the same number of views. The first side works
 * on a picture painted in memory and is read from this process's usage. The second works on a
 * generated clip and is read from the usage of finished children. Both divide by source frames,
 * not by tiles or views, which is what makes their counters comparable.
 */
#include "vistaro/FisheyeDewarp.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

// CPU per 1080p fisheye frame: our dewarp into the four views of a "4Pane" tile, four tiles,
// against ffmpeg turning the same frames into four v360 flat views (-f null). ffmpeg's count
// includes decoding its clip; ours starts from the decoded picture, so the ratio flatters
// neither side much at these sizes. Compare the "cpu_ms_per_frame" counters.

namespace {

// Length of ffmpeg's clip, and so the number of frames credited to each of its passes.
constexpr int Frames = 30;
const QSize Source(1920, 1080);
const QSize Tile(960, 540);

// Counts children that have ended and been waited for, so a reading taken while ffmpeg still runs
// would miss its time.
double childCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double selfCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

QImage fisheyeFrame()
{
    QImage image(Source, QImage::Format_RGB32);
    // Varied values in all three channels: pixel (300, 10) gets red 44, green 10 and blue 38,
    // since 300 ^ 10 is 294 and 294 & 0xff is 38.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff));
    return image;
}

void BM_Dewarp4PaneFourTiles(benchmark::State &state)
{
    const QImage frame = fisheyeFrame();
    CFisheyeDewarp tiles[4];
    for (CFisheyeDewarp &tile : tiles)
        tile.SetMode(8, "IMV1-1/3");
    for (CFisheyeDewarp &tile : tiles)
        benchmark::DoNotOptimize(tile.Render(frame, Tile)); // tables made once
    // Read after the first rendering, so that the one-time preparation stays out of the average.
    const double before = selfCpuMs();
    qint64 frames = 0;
    for (auto _ : state) {
        for (CFisheyeDewarp &tile : tiles)
            benchmark::DoNotOptimize(tile.Render(frame, Tile));
        // One frame for all four tiles together, so the counter gives the cost of the whole wall
        // for each source picture.
        ++frames;
    }
    state.counters["cpu_ms_per_frame"] = (selfCpuMs() - before) / double(frames);
}
BENCHMARK(BM_Dewarp4PaneFourTiles)->Unit(benchmark::kMillisecond);

void BM_FfmpegV360FourViewsFourTiles(benchmark::State &state)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QTemporaryDir dir;
    if (ffmpeg.isEmpty() || !dir.isValid()) {
        state.SkipWithError("ffmpeg is needed");
        return;
    }
    const QString clip = dir.filePath(QStringLiteral("fisheye.mp4"));
    QProcess make;
    // The fisheye circle is a 1080 x 1080 square, padded by (1920 - 1080) / 2 = 420 pixels on the
    // left and as much on the right.
    make.start(ffmpeg,
               {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                QStringLiteral("testsrc2=size=3840x1920:rate=30,v360=input=equirect:output=fisheye:h_fov=180:"
                               "v_fov=180:w=%1:h=%2")
                    .arg(Source.height())
                    .arg(Source.height()),
                "-vf", QStringLiteral("pad=%1:%2:(ow-iw)/2:0").arg(Source.width()).arg(Source.height()), "-frames:v",
                QString::number(Frames), "-c:v", "libx264", "-preset", "ultrafast", clip});
    if (!make.waitForFinished(300000) || make.exitCode() != 0) {
        state.SkipWithError("the clip could not be made");
        return;
    }
    // Four flat views of one tile, as many processes as tiles.
    QString graph = QStringLiteral("split=4[a][b][c][d]");
    const char *labels[] = {"a", "b", "c", "d"};
    // The yaw angles come out as -135, -45, 45 and 135 degrees. Each view is 480 x 270, so four of
    // them fill one 960 x 540 tile. The label replaces both %1 marks, so [a] leads to [oa].
    for (int n = 0; n < 4; ++n)
        graph += QStringLiteral(";[%1]v360=input=fisheye:ih_fov=180:iv_fov=180:output=flat:h_fov=80:v_fov=50:w=%2:h=%3:"
                                "yaw=%4:pitch=-30[o%1]")
                     .arg(labels[n])
                     .arg(Tile.width() / 2)
                     .arg(Tile.height() / 2)
                     .arg(-135 + 90 * n);
    QStringList arguments {"-hide_banner", "-loglevel", "error", "-i", clip, "-filter_complex", graph};
    // Each labelled output of the graph needs a -map and an output of its own; the null format
    // drops the pictures once they are made.
    for (const char *label : labels)
        arguments << "-map" << QStringLiteral("[o%1]").arg(label) << "-f"
                  << "null"
                  << "-";
    double cpu = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        const double before = childCpuMs();
        QProcess runs[4];
        // All four are started before the first wait, so that they run side by side.
        for (QProcess &run : runs)
            run.start(ffmpeg, arguments);
        for (QProcess &run : runs)
            run.waitForFinished(300000);
        cpu += childCpuMs() - before;
        // Adds 30 and not 120, because the four processes stand for four tiles showing the same
        // frames. Two passes thus divide the time by 60.
        frames += Frames;
    }
    state.counters["cpu_ms_per_frame"] = cpu / double(frames);
}
BENCHMARK(BM_FfmpegV360FourViewsFourTiles)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
