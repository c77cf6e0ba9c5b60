// The live wall's cost: 16 cameras in the 16 tiles of a live panel ("live_stream" on the first
// stream), each receiving 1080p30 H.264 on its first stream and 640x360 on its second (as a
// camera sends them; the camera plug-in receives both) from the tests' RTSP server, which plays
// clips made once with ffmpeg (it encodes nothing). The panel decodes and draws every picture
// (offscreen). Its CPU time over a steady stretch is set against 16 `ffmpeg -threads 1 -i
// rtsp://... -f null -` receiving and decoding the first stream for as long. The machine is
// shared, so the two are measured in interleaved pairs, each pair's ratio reported and their
// median the figure; ffmpeg runs while the panel is hidden, so that neither shares the machine
// with the other's decodes. A 17th decode at the clip's pace runs beside both as the host's gauge:
// each round also gives its ratio with both sides' CPU time in the gauge's units (a gauge slowed
// by one side's own load on the shared caches lowers that side's part, so the raw ratio stays the
// figure). Memory per stream from the resident size, beside ffmpeg's own for its
// decode: the resident size of a `-threads 1` receiver above that of a `-c copy` one, each the
// mean of its 16 halfway through their run. Then the panel hidden and minimised against 16 `ffmpeg
// ... -c copy -f null -` receptions.
#include "LivePanel.h"

#include "BenchLiveHub.h"
#include "LighttpdPeer.h"
#include "ProcessFigures.h"
#include "RtspPeer.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Basis/Common/HeapSettings.h"
#include "Config/GlobalConfig.h"
#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "MainFrame/MainFrameCallback.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "vistaro/Vistaro.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kCameras = 16;
constexpr int kMeasureSeconds = 15;
constexpr int kIdleSeconds = 10;
constexpr int kRounds = 3;
constexpr int kFramesPerSecond = 30;
// Longer than the whole run: a stream that reaches the clip's end falls silent until it is set
// up again, and a stretch measured then would count no receiving or decoding at all.
constexpr int kClipSeconds = 240;

void BM_LiveWall16x1080p(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    // RURIDURE_BENCH_CLIP and RURIDURE_BENCH_SUB_CLIP name clips made so before (as long), to
    // spare repeated runs the encoding. A camera's second stream is its smaller one, as a
    // camera's is: the camera plug-in receives both while it shows one.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    auto clipOf = [&](const char *variable, const QString &name, const QString &size) {
        const QString given = qEnvironmentVariable(variable);
        const QString clip = !given.isEmpty() ? given : dir.filePath(name);
        if (!given.isEmpty() && QFile::exists(clip))
            return clip;
        QProcess make;
        make.start(ffmpeg,
                   {"-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1:rate=30").arg(size),
                    "-t", QString::number(kClipSeconds), "-c:v", "libx264", "-preset", "veryfast", "-g", "30",
                    "-pix_fmt", "yuv420p", clip});
        return make.waitForFinished(600000) && make.exitCode() == 0 ? clip : QString();
    };
    const QString clip = clipOf("RURIDURE_BENCH_CLIP", QStringLiteral("wall1080.mp4"), QStringLiteral("1920x1080"));
    const QString subClip = clipOf("RURIDURE_BENCH_SUB_CLIP", QStringLiteral("wall360.mp4"), QStringLiteral("640x360"));
    if (clip.isEmpty() || subClip.isEmpty()) {
        state.SkipWithError("cannot make the clips with ffmpeg");
        return;
    }
    QTemporaryDir web;
    QDir().mkpath(web.filePath(QStringLiteral("docroot")));
    QFile config(web.filePath(QStringLiteral("docroot/config.txt")));
    config.open(QIODevice::WriteOnly);
    config.write("model=wall\nhttps_mode=HTTP\n");
    config.close();
    QString error;
    LighttpdPeer lighttpd;
    RtspPeer rtsp;
    if (!lighttpd.start(QStringLiteral("lighttpd-device.sh"), web.path(), 1, &error)
        || !rtsp.start({QStringLiteral("--clip"), clip, QStringLiteral("--sub-clip"), subClip}, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QString url = QStringLiteral("rtsp://127.0.0.1:%1/clip").arg(rtsp.port());
    const QString subUrl = QStringLiteral("rtsp://127.0.0.1:%1/subclip").arg(rtsp.port());

    GUI_SKIN::CSkinEntry *skin = startBenchLiveHub();
    if (!skin) {
        state.SkipWithError("no skin or configuration");
        return;
    }
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    CXDIManager *registry = GetXDIManager();

    QList<TySpDeviceInfo> cameras;
    for (int i = 0; i < kCameras; ++i) {
        TySpDeviceInfo camera
            = benchCamera(QStringLiteral("wall %1").arg(i + 1), lighttpd.port(), rtsp.port(), url, subUrl);
        connectBenchCamera(camera);
        cameras << camera;
    }

    TestContainer container;
    container.m_pSkinEntry = skin;
    BenchMainFrame callback;
    auto panel = std::make_unique<REZEZIVED2::LivePanel>(hub, nullptr, &container, &callback, 0);
    // On every way out, an error's too: streams left open keep the process from ending.
    const auto teardown = qScopeGuard([&] {
        panel->CloseStreamAll();
        panel.reset();
        registry->DeleteAll();
        QReconnectManager::GetInstance()->SetSessions(nullptr);
        hub->SetXDIManager(nullptr);
    });
    panel->resize(1920, 1080);
    panel->show();
    panel->ChangeLayout(10003);
    const double before = residentMB();
    emit panel->signalNeedConnectDevices({}, cameras, 0);
    QDeadlineTimer deadline(60000);
    auto allShowing = [&] {
        for (int tile = 0; tile < kCameras; ++tile)
            if (!panel->m_pDisplay->IsVideoOn(tile))
                return false;
        return true;
    };
    while (!allShowing() && !deadline.hasExpired())
        QTest::qWait(100);
    if (!allShowing()) {
        state.SkipWithError("not every tile showed pictures");
        return;
    }
    spin(5000); // past the streams' start

    // The same 16 receptions by ffmpeg, one process each, run together for as long, with the
    // given thread option: with one thread each it is the efficient bare decode.
    // The mean resident size of the 16 ffmpeg processes halfway through their run.
    auto meanResident = [](const std::vector<std::unique_ptr<QProcess>> &processes) {
        double sum = 0;
        int counted = 0;
        for (const auto &process : processes) {
            const double mb = residentMB(process->processId());
            if (mb > 0) {
                sum += mb;
                ++counted;
            }
        }
        return counted == int(processes.size()) ? sum / counted : 0.0;
    };
    double decodingResidentMB = 0;
    auto receive = [&](const QStringList &threads) {
        const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
        std::vector<std::unique_ptr<QProcess>> receivers;
        for (int i = 0; i < kCameras; ++i) {
            auto process = std::make_unique<QProcess>();
            process->start(ffmpeg,
                           QStringList {"-v", "error"} + threads
                               + QStringList {"-rtsp_transport", "tcp", "-i", url, "-t",
                                              QString::number(kMeasureSeconds + 5), "-f", "null", "-"});
            receivers.push_back(std::move(process));
        }
        // Blocked meanwhile as in the wait for their end: the panel's event loop does no more
        // during their run than before.
        QThread::msleep((kMeasureSeconds + 5) * 1000 / 2);
        if (!threads.isEmpty() && decodingResidentMB == 0)
            decodingResidentMB = meanResident(receivers);
        for (auto &process : receivers)
            process->waitForFinished(120000);
        // ffmpeg ran 5 s longer to cover its own start; scaled to the measured stretch.
        return (cpuSeconds(RUSAGE_CHILDREN) - childrenBefore) * kMeasureSeconds / (kMeasureSeconds + 5);
    };
    auto pictures = [&] {
        quint64 count = 0;
        for (int tile = 0; tile < kCameras; ++tile)
            count += panel->m_pDisplay->GetPictureCount(tile);
        return count;
    };

    // On a loaded machine the panel may show fewer pictures than the camera sends (a picture
    // behind a newer one, or too late, is not drawn), where ffmpeg decodes every one: the ratio
    // per picture sets the panel's CPU time per shown picture against ffmpeg's per decoded one.
    std::vector<double> ours, theirs, ratios, perPictureRatios;
    double picturesPerTileSecond = 0;
    double perStreamMB = 0;
    // RURIDURE_BENCH_ROUNDS=0 measures only the hidden and minimised stretches.
    const int rounds = qEnvironmentVariableIsSet("RURIDURE_BENCH_ROUNDS")
        ? std::clamp(qEnvironmentVariableIntValue("RURIDURE_BENCH_ROUNDS"), 0, 10)
        : kRounds;
    // The host's speed beside both: a 17th decode of the clip at its pace, `ffmpeg -threads 1 -re`,
    // on the same cores through every round. Its CPU per second in each stretch gauges what the
    // shared machine gave then, and the gauged ratio sets the two stretches' CPU time apart from it.
    QProcess gauge;
    if (rounds > 0)
        gauge.start(ffmpeg,
                    {"-v", "error", "-threads", "1", "-re", "-stream_loop", "-1", "-i", clip, "-f", "null", "-"});
    const bool gauged = rounds > 0 && gauge.waitForStarted(10000);
    auto gaugeSeconds = [&] { return gauged ? processCpuSeconds(gauge.processId()) : 0.0; };
    std::vector<double> gaugedRatios;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            if (round > 0) {
                panel->show();
                spin(3000); // to the next key frame and past it
            }
            const quint64 picturesBefore = pictures();
            const double start = cpuSeconds(RUSAGE_SELF);
            const double gaugeStart = gaugeSeconds();
            spin(kMeasureSeconds * 1000);
            ours.push_back(cpuSeconds(RUSAGE_SELF) - start);
            const double gaugeOurs = (gaugeSeconds() - gaugeStart) / kMeasureSeconds;
            const double shown = double(pictures() - picturesBefore);
            picturesPerTileSecond += shown / kCameras / kMeasureSeconds / rounds;
            if (round == 0)
                perStreamMB = (residentMB() - before) / kCameras;
            panel->hide();
            const double gaugeBefore = gaugeSeconds();
            QElapsedTimer receiving;
            receiving.start();
            theirs.push_back(receive({"-threads", "1"}));
            const double gaugeTheirs = (gaugeSeconds() - gaugeBefore) / std::max<qint64>(1, receiving.elapsed()) * 1000;
            ratios.push_back(theirs.back() > 0 ? ours.back() / theirs.back() : 0);
            gaugedRatios.push_back(gaugeOurs > 0 && gaugeTheirs > 0 ? ratios.back() * gaugeTheirs / gaugeOurs : 0);
            const double decoded = double(kCameras) * kFramesPerSecond * kMeasureSeconds;
            perPictureRatios.push_back(
                shown > 0 && theirs.back() > 0 ? (ours.back() / shown) / (theirs.back() / decoded) : 0);
            std::printf(
                "round %d: cpu_s %.2f ffmpeg_1thread_cpu_s %.2f ratio %.3f pictures_per_tile_s %.2f gauge_cpu_per_s "
                "%.3f / %.3f gauged_ratio %.3f\n",
                round + 1, ours.back(), theirs.back(), ratios.back(), shown / kCameras / kMeasureSeconds, gaugeOurs,
                gaugeTheirs, gaugedRatios.back());
            std::fflush(stdout);
        }
    }
    // Ended and reaped before the next reception, whose children's CPU time would count it.
    gauge.kill();
    gauge.waitForFinished(10000);
    const double theirsDefault = rounds > 0 ? receive({}) : 0;
    panel->show();
    spin(3000);

    // Hidden, then minimised: the streams keep receiving but decode nothing for the panel.
    auto measure = [](int seconds) {
        const double start = cpuSeconds(RUSAGE_SELF);
        spin(seconds * 1000);
        return cpuSeconds(RUSAGE_SELF) - start;
    };
    panel->hide();
    spin(2000);
    const ThreadTimes hiddenStart = ThreadTimes::now();
    const double hidden = measure(kIdleSeconds);
    ThreadTimes::now().printSince(hiddenStart, "hidden");
    panel->showMinimized();
    spin(2000);
    const ThreadTimes minimisedStart = ThreadTimes::now();
    const double minimised = panel->IsOnScreen() ? -1 : measure(kIdleSeconds);
    ThreadTimes::now().printSince(minimisedStart, "minimised");
    panel->showNormal();

    // 16 plain receptions without decoding, for as long.
    const double copyBefore = cpuSeconds(RUSAGE_CHILDREN);
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < kCameras; ++i) {
        auto process = std::make_unique<QProcess>();
        process->start(ffmpeg,
                       {"-v", "error", "-rtsp_transport", "tcp", "-i", url, "-t", QString::number(kIdleSeconds + 5),
                        "-c", "copy", "-f", "null", "-"});
        copies.push_back(std::move(process));
    }
    QThread::msleep((kIdleSeconds + 5) * 1000 / 2);
    const double receivingResidentMB = meanResident(copies);
    for (auto &process : copies)
        process->waitForFinished(120000);
    const double copy = (cpuSeconds(RUSAGE_CHILDREN) - copyBefore) * kIdleSeconds / (kIdleSeconds + 5);
    state.counters["hidden_cpu_s"] = hidden;
    state.counters["minimised_cpu_s"] = minimised;
    state.counters["ffmpeg_copy_cpu_s"] = copy;
    state.counters["hidden_ratio_to_copy"] = copy > 0 ? hidden / copy : 0;
    state.counters["minimised_ratio_to_copy"] = copy > 0 && minimised >= 0 ? minimised / copy : 0;

    state.counters["panel_cpu_s"] = median(ours);
    state.counters["ffmpeg_cpu_s"] = theirsDefault;
    state.counters["ratio_to_ffmpeg"] = theirsDefault > 0 ? median(ours) / theirsDefault : 0;
    state.counters["ffmpeg_1thread_cpu_s"] = median(theirs);
    state.counters["ratio_to_ffmpeg_1thread"] = median(ratios);
    state.counters["gauged_ratio_to_ffmpeg_1thread"] = median(gaugedRatios);
    if (!ratios.empty()) {
        state.counters["ratio_to_ffmpeg_1thread_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["ratio_to_ffmpeg_1thread_max"] = *std::max_element(ratios.begin(), ratios.end());
    }
    state.counters["pictures_per_tile_s"] = picturesPerTileSecond;
    state.counters["ratio_per_picture_to_ffmpeg_1thread"] = median(perPictureRatios);
    state.counters["rss_per_stream_MB"] = perStreamMB;
    // ffmpeg's own cost of a decode in memory: what its decoding receiver holds above its copying one.
    const double ffmpegDecodeMB
        = decodingResidentMB > 0 && receivingResidentMB > 0 ? decodingResidentMB - receivingResidentMB : 0;
    state.counters["ffmpeg_1thread_rss_MB"] = decodingResidentMB;
    state.counters["ffmpeg_copy_rss_MB"] = receivingResidentMB;
    state.counters["ffmpeg_1thread_decode_rss_MB"] = ffmpegDecodeMB;
    state.counters["rss_per_stream_ratio_to_ffmpeg_1thread"] = ffmpegDecodeMB > 0 ? perStreamMB / ffmpegDecodeMB : 0;
}

BENCHMARK(BM_LiveWall16x1080p)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // As the program does, before any thread starts: the memory per stream is the program's.
    Basis::SetUpHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // And, as the program does, the heap's free pages given back once a minute.
    QTimer heapTrim;
    heapTrim.callOnTimeout(&Basis::TrimHeap);
    heapTrim.start(Basis::kHeapTrimIntervalMs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
