// Four fisheye cameras in "4Pane": four tiles of a live panel, each receiving 1080p30 H.264 of a
// 180-degree fisheye picture (made once with ffmpeg's v360 from an equirect test pattern) from the
// tests' RTSP server on /clip. The panel decodes, dewarps the four views of each tile and draws
// them (offscreen). Its CPU time over a steady stretch is set against four ffmpeg processes that
// receive and decode the same mount for as long, each making the four v360 flat views of one tile
// (-f null). The ratio ours / ffmpeg's is the number to watch; at most 1.5 is the aim.
#include "LivePanel.h"

#include "BenchLiveHub.h"
#include "LighttpdPeer.h"
#include "ProcessFigures.h"
#include "RtspPeer.h"
#include "SkinLoader.h"
#include "TestContainer.h"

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
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCameras = 4;
constexpr int kMeasureSeconds = 15;

void BM_FisheyeWall4x1080p4Pane(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    const QString clip = dir.filePath(QStringLiteral("fisheye1080.mp4"));
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    {
        // The circle of a 180-degree lens in the middle of a 1080p picture.
        QProcess make;
        make.start(ffmpeg,
                   {"-v", "error", "-y", "-f", "lavfi", "-i",
                    "testsrc2=size=3840x1920:rate=30,v360=input=equirect:output=fisheye:h_fov=180:v_fov=180:"
                    "w=1080:h=1080,pad=1920:1080:(ow-iw)/2:0",
                    "-t", "60", "-c:v", "libx264", "-preset", "veryfast", "-g", "30", "-pix_fmt", "yuv420p", clip});
        if (!make.waitForFinished(900000) || make.exitCode() != 0) {
            state.SkipWithError("cannot make the clip with ffmpeg");
            return;
        }
    }
    QTemporaryDir web;
    QDir().mkpath(web.filePath(QStringLiteral("docroot")));
    QFile config(web.filePath(QStringLiteral("docroot/config.txt")));
    config.open(QIODevice::WriteOnly);
    config.write("model=fisheye\nhttps_mode=HTTP\n");
    config.close();
    QString error;
    LighttpdPeer lighttpd;
    RtspPeer rtsp;
    if (!lighttpd.start(QStringLiteral("lighttpd-device.sh"), web.path(), 1, &error)
        || !rtsp.start({QStringLiteral("--clip"), clip}, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QString url = QStringLiteral("rtsp://127.0.0.1:%1/clip").arg(rtsp.port());

    GUI_SKIN::CSkinEntry *skin = startBenchLiveHub();
    if (!skin) {
        state.SkipWithError("no skin or configuration");
        return;
    }
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    CXDIManager *registry = GetXDIManager();

    QList<TySpDeviceInfo> cameras;
    for (int i = 0; i < kCameras; ++i) {
        TySpDeviceInfo camera = benchCamera(QStringLiteral("fisheye %1").arg(i + 1), lighttpd.port(), rtsp.port(), url);
        camera->SetSupportFishEyeLens(true);
        camera->SetFishEyeLensModel(QStringLiteral("IMV1-1/3"));
        connectBenchCamera(camera);
        cameras << camera;
    }

    TestContainer container;
    container.m_pSkinEntry = skin;
    BenchMainFrame callback;
    auto panel = std::make_unique<REZEZIVED2::LivePanel>(hub, nullptr, &container, &callback, 0);
    panel->resize(1920, 1080);
    panel->show();
    panel->ChangeLayout(10001); // 2 x 2: one 960 x 540 tile a camera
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
    // "Fisheye Filter", "Celling", "4Pane" on each tile, as the menu does.
    for (int tile = 0; tile < kCameras; ++tile) {
        panel->m_pDisplay->SetSelect(tile);
        panel->slotFisheye4Pane(true);
    }
    for (int tile = 0; tile < kCameras; ++tile)
        if (panel->m_pDisplay->GetIMVMode(tile) < 0) {
            state.SkipWithError("a tile took no fisheye view");
            return;
        }
    spin(5000); // past the streams' start and the remap tables

    double ours = 0;
    for (auto _ : state) {
        const double start = cpuSeconds(RUSAGE_SELF);
        spin(kMeasureSeconds * 1000);
        ours = cpuSeconds(RUSAGE_SELF) - start;
    }

    // The same four receptions by ffmpeg, each making its tile's four flat views.
    QString graph = QStringLiteral("split=4[a][b][c][d]");
    const char *labels[] = {"a", "b", "c", "d"};
    for (int n = 0; n < 4; ++n)
        graph += QStringLiteral(";[%1]v360=input=fisheye:ih_fov=180:iv_fov=180:output=flat:h_fov=80:v_fov=50:"
                                "w=480:h=270:yaw=%2:pitch=-30[o%1]")
                     .arg(labels[n])
                     .arg(-135 + 90 * n);
    QStringList arguments {"-v",
                           "error",
                           "-rtsp_transport",
                           "tcp",
                           "-i",
                           url,
                           "-t",
                           QString::number(kMeasureSeconds + 5),
                           "-filter_complex",
                           graph};
    for (const char *label : labels)
        arguments << "-map" << QStringLiteral("[o%1]").arg(label) << "-f"
                  << "null"
                  << "-";
    // Once with ffmpeg's default threads, once with one thread each (the efficient bare decode).
    auto receive = [&](const QStringList &threads) {
        const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
        std::vector<std::unique_ptr<QProcess>> receivers;
        for (int i = 0; i < kCameras; ++i) {
            auto process = std::make_unique<QProcess>();
            process->start(ffmpeg, threads + arguments);
            receivers.push_back(std::move(process));
        }
        for (auto &process : receivers)
            process->waitForFinished(120000);
        // ffmpeg ran 5 s longer to cover its own start; scaled to the measured stretch.
        return (cpuSeconds(RUSAGE_CHILDREN) - childrenBefore) * kMeasureSeconds / (kMeasureSeconds + 5);
    };
    const double theirsScaled = receive({});
    const double theirsSingle = receive({"-threads", "1"});

    state.counters["panel_cpu_s"] = ours;
    state.counters["ffmpeg_cpu_s"] = theirsScaled;
    state.counters["ratio_to_ffmpeg"] = theirsScaled > 0 ? ours / theirsScaled : 0;
    state.counters["ffmpeg_1thread_cpu_s"] = theirsSingle;
    state.counters["ratio_to_ffmpeg_1thread"] = theirsSingle > 0 ? ours / theirsSingle : 0;

    panel->CloseStreamAll();
    panel.reset();
    registry->DeleteAll();
    QReconnectManager::GetInstance()->SetSessions(nullptr);
    hub->SetXDIManager(nullptr);
}

BENCHMARK(BM_FisheyeWall4x1080p4Pane)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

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
