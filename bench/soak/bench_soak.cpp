// Soak runs of the live wall on the real program's classes, each bounded in cycles and time and
// talking only to loopback servers:
//
//   BM_DropCycles      one camera on the tests' RTSP server (/h264) and one SDK recorder channel on
//                      the device emulator, both taken away and brought back RURIDURE_SOAK_CYCLES
//                      times (1000) at random intervals, 1-5 s away and 3-8 s back, or fewer when
//                      RURIDURE_SOAK_SECONDS of cycles have passed (a shared machine that starts
//                      the emulator slowly still ends with its figures). Per cycle, the
//                      time from the server's "DONE RESUME" (the emulator's "LISTENING") to the
//                      tile's next picture; at the end, resident size, threads, descriptors and
//                      sockets against the start.
//   BM_SixteenTiles    16 tiles of 1080p30 from a clip mount for RURIDURE_SOAK_MINUTES (60) minutes
//                      of RURIDURE_SOAK_MINUTE_MS (60000) each: resident size and CPU per minute,
//                      one tile closed and opened again every minute on a rotating camera (every
//                      tile's first picture awaited for RURIDURE_SOAK_START_MS, 60000). Once every
//                      tile has been reopened (minute 16), the resident size is to stay level.
//   BM_FirstFrame      a camera dropped on a tile RURIDURE_SOAK_DROPS (100) times, on /h264 (a 1 s
//                      GOP), on a clip with a 4 s GOP, and on that clip with two B-frames between
//                      its other frames: the time from the drop to its first picture. The two
//                      clips are served as a camera sends them, a new session joining inside a GOP
//                      (the server's --clip-live), so that it waits for the next key frame.
//
// A missed target prints "CHECK FAILED" and makes the program end with status 1. Run from the
// program's folder (the hub reads the catalogue beside it and the sessions load their plug-ins
// from there), for example:
//   RURIDURE_SOAK_CYCLES=20 build/bin/bench_soak --benchmark_filter=BM_DropCycles
// Under AddressSanitizer and UndefinedBehaviorSanitizer, from a folder configured with -DSANITIZE=ON,
// at a tenth of the bounds and with ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 (the process's
// singletons live to its end).
#include "LivePanel.h"

#include "Basis/Common/HeapSettings.h"

#include "SoakFigures.h"

#include "BenchLiveHub.h"
#include "DevicePeer.h"
#include "LighttpdPeer.h"
#include "RtspPeer.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "Framework/XdiStreamData2.h"
#include "Session/AppServices.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Shell/DeviceStatusManager.h"
#include "vistaro/Vistaro.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRecorderModel = 11;
constexpr int kRecorderProtocol = 6;

class NoShell : public IStatusShell
{
public:
    bool IsDoingSetupApply() override { return false; }
    void NotifyDeviceRename() override { }
};

bool runFfmpeg(const QStringList &arguments, QString *error)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), arguments);
    if (!ffmpeg.waitForFinished(900000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        *error = QStringLiteral("ffmpeg: ") + QString::fromUtf8(ffmpeg.readAll()).trimmed();
        return false;
    }
    return true;
}

// A 1920x1080 H.264 clip of `seconds` at `fps` with a key frame every `gop` frames and no B-frames,
// as a camera sends it, or with `bFrames` B-frames between its other frames.
bool makeClip(const QString &clip, int seconds, int fps, int gop, QString *error, int bFrames = 0)
{
    return runFfmpeg({"-v",
                      "error",
                      "-y",
                      "-f",
                      "lavfi",
                      "-i",
                      QStringLiteral("testsrc2=size=1920x1080:rate=%1").arg(fps),
                      "-t",
                      QString::number(seconds),
                      "-c:v",
                      "libx264",
                      "-preset",
                      "veryfast",
                      "-g",
                      QString::number(gop),
                      "-keyint_min",
                      QString::number(gop),
                      "-sc_threshold",
                      "0",
                      "-bf",
                      QString::number(bFrames),
                      "-pix_fmt",
                      "yuv420p",
                      clip},
                     error);
}

// The process's live hub, a lighttpd device server for the cameras' configuration query, and a
// live panel of the real classes, offscreen.
class Wall
{
public:
    bool start(QString *error)
    {
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        QDir().mkpath(m_web.filePath(QStringLiteral("docroot")));
        QFile config(m_web.filePath(QStringLiteral("docroot/config.txt")));
        if (!config.open(QIODevice::WriteOnly) || config.write("model=soak\nhttps_mode=HTTP\n") <= 0) {
            *error = QStringLiteral("cannot write the device server's config.txt");
            return false;
        }
        config.close();
        if (!m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_web.path(), 1, error))
            return false;
        m_skin = startBenchLiveHub();
        if (!m_skin) {
            *error = QStringLiteral("no skin or configuration");
            return false;
        }
        m_container.m_pSkinEntry = m_skin;
        panel = std::make_unique<REZEZIVED2::LivePanel>(QGlobalConfig::GetInstance(), nullptr, &m_container,
                                                        &m_callback, 0);
        panel->resize(1920, 1080);
        panel->show();
        return true;
    }

    ~Wall()
    {
        if (panel)
            panel->CloseStreamAll();
        panel.reset();
        if (QDeviceStatusManager::HasInstance())
            QDeviceStatusManager::GetInstance()->Pause();
        GetXDIManager()->DeleteAll();
        QReconnectManager::GetInstance()->SetSessions(nullptr);
        QGlobalConfig::GetInstance()->SetXDIManager(nullptr);
    }

    // A camera of the device server whose streams are `url` on `rtspPort`, its session connected.
    TySpDeviceInfo addCamera(const QString &name, int rtspPort, const QString &url)
    {
        TySpDeviceInfo camera = benchCamera(name, m_lighttpd.port(), rtspPort, url);
        connectBenchCamera(camera);
        return camera;
    }

    // An SDK recorder with one channel on the emulator at `port` (its web server at `webPort`);
    // returns the channel.
    TySpDeviceInfo addRecorder(int port, int webPort)
    {
        QGlobalConfig *hub = QGlobalConfig::GetInstance();
        TySpDeviceInfo recorder(new DEVICE_INFO);
        recorder->SetDeviceType(PX_DEVICE_VAROD_SDK_NVR);
        recorder->SetXDIModelID(kRecorderModel);
        recorder->SetXDIProtocolID(kRecorderProtocol);
        recorder->SetDeviceName(QStringLiteral("soak recorder"));
        recorder->SetAddress(QStringLiteral("127.0.0.1"));
        recorder->SetHTTPPort(unsigned(webPort));
        recorder->SetStreamPort(unsigned(port));
        recorder->SetSetupPort(unsigned(port));
        recorder->SetEnableSSL(false);
        recorder->SetLoginID(QStringLiteral("admin"));
        recorder->SetLoginPassword(QStringLiteral("secret"));
        recorder->SetProtocolType(2);
        recorder->SetDeviceMaxChannel(1);
        // Its web page is the emulator's own server; the configuration is the one it would give.
        recorder->SetConfigTxt(QStringLiteral("model=sdk\nhttps_mode=HTTP\n"));
        hub->CreateDevice(recorder, true, false);
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_VAROD_SDK_NVR_CAM);
        channel->SetXDIModelID(kRecorderModel);
        channel->SetXDIProtocolID(kRecorderProtocol);
        channel->SetDeviceName(QStringLiteral("soak channel"));
        channel->SetAddress(QStringLiteral("127.0.0.1"));
        channel->SetParentDeviceIndex(recorder->GetDeviceIndex());
        channel->SetParentGuid(recorder->GetGuid());
        channel->SetDeviceChannel(0);
        hub->CreateDevice(channel, true, false);
        recorder->childDevices.append(channel);
        QDeviceEventManager::GetInstance()->AddDeviceStatus(recorder);
        CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_VAROD_SDK_NVR, recorder->GetGuid(), kRecorderModel, false);
        recorder->SetManagerID(unsigned(session->GetManagerID()));
        channel->SetManagerID(unsigned(session->GetManagerID()));
        session->Connect(recorder->GetAddress(), port, webPort, recorder->GetLoginID(), recorder->GetLoginPassword(),
                         LIVE_PROTOCOL_DEFAULT, false);
        return channel;
    }

    quint64 pictures(int tile) const { return panel->m_pDisplay->GetPictureCount(tile); }
    // Waits (bounded) until every one of `tiles` has shown a picture.
    bool waitForPictures(const QList<int> &tiles, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        auto all = [&] {
            for (int tile : tiles)
                if (pictures(tile) == 0)
                    return false;
            return true;
        };
        while (!all() && !deadline.hasExpired())
            QTest::qWait(20);
        return all();
    }

    std::unique_ptr<REZEZIVED2::LivePanel> panel;

private:
    QTemporaryDir m_home;
    QTemporaryDir m_web;
    LighttpdPeer m_lighttpd;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    BenchMainFrame m_callback;
};

// Waits on the event loop until the tile's count passes `from`, at most `timeoutMs`; returns the
// milliseconds since `clock` started, or -1 when no picture came.
double msToPicture(Wall &wall, int tile, quint64 from, const QElapsedTimer &clock, int timeoutMs)
{
    while (clock.elapsed() < timeoutMs) {
        if (wall.pictures(tile) > from)
            return double(clock.nsecsElapsed()) / 1e6;
        QTest::qWait(5);
    }
    return -1;
}

// The frames waiting for the live streams' decoding workers: when the process gets less CPU than
// the streams need, each stream's queue holds up to the age at which a frame is skipped, and the
// heap in use follows.
int queuedFrames()
{
    CThreadPool *pool = CAppServices::GetInstance()->GetThreadPool();
    int queued = 0;
    for (int worker = 0; worker < pool->GetThreadCount(); ++worker)
        queued += pool->GetWorkerFuncParamCount(worker);
    return queued;
}

// The frame copies' payload pools: chunks handed out now and at most so far, by chunk size.
void printPayloadPools()
{
    QByteArray line = "  payload chunks (now / peak):";
    for (std::size_t kb : {10, 20, 40, 60, 80, 100, 150, 200, 400, 600, 1024}) {
        const std::size_t chunk = kb * 1024;
        line += ' ' + QByteArray::number(qulonglong(kb)) + "K "
            + QByteArray::number(qulonglong(_XDISTREAMDATA2::PayloadChunksInUse(chunk))) + '/'
            + QByteArray::number(qulonglong(_XDISTREAMDATA2::PayloadChunksPeak(chunk)));
    }
    line += " heap " + QByteArray::number(qulonglong(_XDISTREAMDATA2::PayloadChunksInUse(0)));
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

void printResources(const char *when, const Soak::Resources &r)
{
    std::printf("%s: rss %.2f MB (heap in use %.2f MB of %.2f MB), %d threads, %d descriptors, %d sockets\n", when,
                r.rssMB, Soak::heapInUseMB(), Soak::heapHeldMB(), r.threads, r.descriptors, r.sockets);
    std::fflush(stdout);
}

// Prints the median and 99th percentile of a list of times (a missing picture counts as never)
// and checks them against the targets.
void reportTimes(benchmark::State &state, const char *who, const std::vector<double> &times, double medianLimit,
                 double p99Limit)
{
    const double median = Soak::percentile(times, 50);
    const double p99 = Soak::percentile(times, 99);
    int missing = 0;
    for (double t : times)
        missing += std::isinf(t) ? 1 : 0;
    std::printf("%s: %zu cycles, median %.0f ms, p99 %.0f ms, max %.0f ms, %d without a picture in time\n", who,
                times.size(), median, p99, Soak::percentile(times, 100), missing);
    state.counters[std::string(who) + "_median_ms"] = median;
    state.counters[std::string(who) + "_p99_ms"] = p99;
    state.counters[std::string(who) + "_missing"] = missing;
    Soak::check(median <= medianLimit, (std::string(who) + " median ms").c_str(), median, medianLimit);
    Soak::check(p99 <= p99Limit, (std::string(who) + " p99 ms").c_str(), p99, p99Limit);
}

void BM_DropCycles(benchmark::State &state)
{
    const int cycles = Soak::bound("RURIDURE_SOAK_CYCLES", 1000);
    const qint64 secondsBound = Soak::bound("RURIDURE_SOAK_SECONDS", std::numeric_limits<int>::max());
    QTemporaryDir clips;
    QString error;
    const QString clip = clips.filePath(QStringLiteral("channel.h264"));
    if (!runFfmpeg({"-v",
                    "error",
                    "-y",
                    "-f",
                    "lavfi",
                    "-i",
                    "testsrc=size=640x360:rate=30",
                    "-t",
                    "4",
                    "-pix_fmt",
                    "yuv420p",
                    "-c:v",
                    "libx264",
                    "-g",
                    "30",
                    "-bf",
                    "0",
                    "-bsf:v",
                    "h264_metadata=aud=insert",
                    "-f",
                    "h264",
                    clip},
                   &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QStringList emulatorOptions {"--plugin-layout", "--cameras",        "1",      "--names",
                                       "soak channel",    "--channel-clips",  clip,     "--login-id",
                                       "admin",           "--login-password", "secret", "--endless"};
    RtspPeer rtsp;
    DevicePeer emulator;
    Wall wall;
    if (!rtsp.start({}, &error) || !emulator.start(emulatorOptions, &error) || !wall.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    // Without the status poller a lost SDK recorder never comes back.
    NoShell shell;
    QDeviceStatusManager *poller = QDeviceStatusManager::GetInstance();
    poller->SetShell(&shell);

    const TySpDeviceInfo camera = wall.addCamera(QStringLiteral("soak camera"), rtsp.port(),
                                                 QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(rtsp.port()));
    const TySpDeviceInfo channel = wall.addRecorder(emulator.port(), emulator.webPort());
    const int emulatorPort = emulator.port();
    const int cameraPort = rtsp.port();
    const int webPort = emulator.webPort();
    wall.panel->ChangeLayout(10001);
    emit wall.panel->signalNeedConnectDevices({}, {camera, channel}, 0);
    if (!wall.waitForPictures({0, 1}, 60000)) {
        state.SkipWithError(qPrintable(QStringLiteral("the camera and the recorder channel did not both show pictures "
                                                      "(%1 and %2)")
                                           .arg(wall.pictures(0))
                                           .arg(wall.pictures(1))));
        return;
    }
    spin(10000); // past the streams' and the poller's start
    std::printf("start: rss %.2f MB before the heap is trimmed\n", residentMB());
    const Soak::Resources before = Soak::Resources::now();
    printResources("start", before);
    // The test server's log (a few lines a cycle) is let go of at every cycle: kept whole, it grew
    // this process by more than the program did.
    rtsp.forgetLog();

    std::vector<double> cameraTimes;
    std::vector<double> recorderTimes;
    // The figures after the first cycles as well: what the first drops and returns make once (the
    // reconnections' own buffers and the threads' allocator caches) apart from what each cycle
    // would keep.
    constexpr int kWarmUpCycles = 10;
    Soak::Resources warm;
    bool warmTaken = false;
    int serverRestarts = 0;
    QElapsedTimer run;
    run.start();
    for (auto _ : state) {
        for (int cycle = 0; cycle < cycles && run.elapsed() / 1000 < secondsBound; ++cycle) {
            const int down = QRandomGenerator::global()->bounded(1000, 5001);
            const int up = QRandomGenerator::global()->bounded(3000, 6001);
            if (!rtsp.suspend()) {
                state.SkipWithError("the RTSP server did not suspend");
                return;
            }
            emulator.stop();
            spin(down);
            // The emulator first: its start blocks the event loop, which the camera's clock must not
            // count.
            QElapsedTimer recorderClock;
            const quint64 recorderFrom = wall.pictures(1);
            if (!emulator.start(emulatorOptions + QStringList {"--web-port", QString::number(webPort)}, &error,
                                emulatorPort)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
            recorderClock.start();
            const quint64 cameraFrom = wall.pictures(0);
            if (!rtsp.resume()) {
                state.SkipWithError("the RTSP server did not resume");
                return;
            }
            QElapsedTimer cameraClock;
            cameraClock.start();
            double cameraMs = -1;
            double recorderMs = -1;
            while (cameraClock.elapsed() < up) {
                if (cameraMs < 0 && wall.pictures(0) > cameraFrom)
                    cameraMs = double(cameraClock.nsecsElapsed()) / 1e6;
                if (recorderMs < 0 && wall.pictures(1) > recorderFrom)
                    recorderMs = double(recorderClock.nsecsElapsed()) / 1e6;
                QTest::qWait(5);
            }
            // GStreamer's server has been seen to fall, about once in two thousand drops, into a
            // loop of criticals in which it serves no one. That fault is the test server's, not the
            // program's: it is restarted on its port, and the cycle is counted apart.
            const QString serverFault = cameraMs < 0 ? rtsp.firstCritical() : QString();
            rtsp.forgetLog();
            if (!serverFault.isEmpty()) {
                ++serverRestarts;
                std::printf("cycle %d: the RTSP server went wrong (%s); restarted, the cycle left out of the times\n",
                            cycle + 1, qPrintable(serverFault.trimmed().left(200)));
                rtsp.stop();
                const quint64 restartFrom = wall.pictures(0);
                QElapsedTimer back;
                back.start();
                if (!rtsp.start({}, &error, QStringLiteral("127.0.0.1"), cameraPort)) {
                    state.SkipWithError(qPrintable(error));
                    return;
                }
                while (wall.pictures(0) == restartFrom && back.elapsed() < 30000)
                    QTest::qWait(20);
                rtsp.forgetLog();
                std::fflush(stdout);
                continue;
            }
            cameraTimes.push_back(cameraMs < 0 ? std::numeric_limits<double>::infinity() : cameraMs);
            recorderTimes.push_back(recorderMs < 0 ? std::numeric_limits<double>::infinity() : recorderMs);
            std::printf("cycle %d: down %d ms, up %d ms, camera %.0f ms, recorder %.0f ms, rss %.2f MB, heap in use "
                        "%.2f MB of %.2f MB\n",
                        cycle + 1, down, up, cameraMs, recorderMs, residentMB(), Soak::heapInUseMB(),
                        Soak::heapHeldMB());
            std::fflush(stdout);
            if (int(cameraTimes.size()) == kWarmUpCycles) {
                warm = Soak::Resources::now();
                warmTaken = true;
                printResources("after the first cycles", warm);
            }
        }
    }
    // Both back before the last count: what a cycle left running has had time to end.
    QElapsedTimer settle;
    settle.start();
    const quint64 cameraLast = wall.pictures(0);
    const quint64 recorderLast = wall.pictures(1);
    while ((wall.pictures(0) == cameraLast || wall.pictures(1) == recorderLast) && settle.elapsed() < 30000)
        QTest::qWait(20);
    spin(10000);
    std::printf("end: rss %.2f MB before the heap is trimmed\n", residentMB());
    const Soak::Resources after = Soak::Resources::now();
    printResources("end", after);
    const double growthMB = after.rssMB - before.rssMB;
    std::printf("resident growth %.2f MB\n", growthMB);
    Soak::printMappingChanges(before.mappings, after.mappings);
    if (warmTaken) {
        std::printf("resident growth from cycle %d %.2f MB\n", kWarmUpCycles, after.rssMB - warm.rssMB);
        Soak::printMappingChanges(warm.mappings, after.mappings);
        state.counters["rss_growth_after_warm_up_MB"] = after.rssMB - warm.rssMB;
    }
    std::printf("%zu cycles in %.0f s, %d more in which the RTSP server went wrong\n", cameraTimes.size(),
                run.elapsed() / 1000.0, serverRestarts);

    reportTimes(state, "camera", cameraTimes, 1000, 2000);
    reportTimes(state, "recorder", recorderTimes, 1000, 2000);
    state.counters["rss_growth_MB"] = growthMB;
    state.counters["thread_growth"] = after.threads - before.threads;
    state.counters["descriptor_growth"] = after.descriptors - before.descriptors;
    state.counters["socket_growth"] = after.sockets - before.sockets;
    Soak::check(growthMB <= 2.0, "resident growth MB", growthMB, 2.0);
    Soak::check(after.threads <= before.threads, "thread growth", after.threads - before.threads, 0);
    Soak::check(after.descriptors <= before.descriptors, "descriptor growth", after.descriptors - before.descriptors,
                0);
    Soak::check(after.sockets <= before.sockets, "socket growth", after.sockets - before.sockets, 0);
    poller->Pause();
}

void BM_SixteenTiles(benchmark::State &state)
{
    constexpr int kTiles = 16;
    const int minutes = Soak::bound("RURIDURE_SOAK_MINUTES", 60);
    const int minuteMs = Soak::bound("RURIDURE_SOAK_MINUTE_MS", 60000);
    QTemporaryDir clips;
    QString error;
    // A minute made once, repeated by copying for as long as the run (nothing is encoded twice).
    const QString minuteClip = clips.filePath(QStringLiteral("minute.mp4"));
    const QString clip = clips.filePath(QStringLiteral("soak.mp4"));
    const int seconds = minutes * minuteMs / 1000 + 120;
    constexpr int kFps = 30;
    if (!makeClip(minuteClip, 60, kFps, kFps, &error)
        || !runFfmpeg({"-v", "error", "-y", "-stream_loop", QString::number(seconds / 60 + 1), "-i", minuteClip, "-c",
                       "copy", clip},
                      &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    // Four servers of four cameras each: one server sends all its clients' packets from one main
    // thread, which for sixteen 1080p streams took 60 to 90 % of a core and fell behind whenever
    // the host took some of it, and the tiles' CPU with it.
    constexpr int kServers = 4;
    RtspPeer rtsp[kServers];
    Wall wall;
    for (RtspPeer &server : rtsp) {
        if (!server.start({QStringLiteral("--clip"), clip}, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    if (!wall.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    QList<TySpDeviceInfo> cameras;
    for (int i = 0; i < kTiles; ++i) {
        const int port = rtsp[i % kServers].port();
        cameras << wall.addCamera(QStringLiteral("tile %1").arg(i + 1), port,
                                  QStringLiteral("rtsp://127.0.0.1:%1/clip").arg(port));
    }
    wall.panel->ChangeLayout(10003);
    emit wall.panel->signalNeedConnectDevices({}, cameras, 0);
    QList<int> all;
    for (int i = 0; i < kTiles; ++i)
        all << i;
    // A sanitized build on a busy machine may need longer for sixteen first pictures.
    if (!wall.waitForPictures(all, Soak::bound("RURIDURE_SOAK_START_MS", 60000))) {
        state.SkipWithError("not every tile showed pictures");
        return;
    }

    // The machine's own speed moves from minute to minute (a shared host: a fixed decode took
    // 2.3 to 4.1 s of CPU in the minutes of one hour); a 17th decode of the clip beside the tiles,
    // `ffmpeg -threads 1` at the clip's pace on the same cores, measures it in the same minutes,
    // and the tiles' CPU is also given in its units.
    QProcess referenceDecode;
    referenceDecode.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                          {"-v", "error", "-threads", "1", "-re", "-i", clip, "-f", "null", "-"});
    if (!referenceDecode.waitForStarted(10000)) {
        state.SkipWithError("cannot start the reference decode");
        return;
    }
    const auto stopReference = qScopeGuard([&] {
        referenceDecode.kill();
        referenceDecode.waitForFinished(10000);
    });
    std::vector<double> rss;
    std::vector<double> cpu;
    std::vector<double> referenceCpu;
    std::vector<double> shownPerMinute;
    std::vector<double> reopenMs;
    std::vector<double> trimmed;
    QMap<QByteArray, qint64> lastMappings;
    QMap<QByteArray, qint64> referenceMappings;
    const auto shownPictures = [&] {
        quint64 count = 0;
        for (int tile = 0; tile < kTiles; ++tile)
            count += wall.pictures(tile);
        return count;
    };
    for (auto _ : state) {
        for (int minute = 1; minute <= minutes; ++minute) {
            const double cpuStart = cpuSeconds();
            const double referenceStart = processCpuSeconds(referenceDecode.processId());
            const quint64 shownBefore = shownPictures();
            QElapsedTimer clock;
            clock.start();
            // The minute's tile closed and opened again, then the rest of the minute watched.
            const int tile = (minute - 1) % kTiles;
            wall.panel->CloseStream(tile);
            QTest::qWait(200);
            const quint64 from = wall.pictures(tile);
            QElapsedTimer reopen;
            reopen.start();
            emit wall.panel->signalNeedConnectDevices({}, {cameras[tile]}, tile);
            reopenMs.push_back(msToPicture(wall, tile, from, reopen, 20000));
            spin(int(std::max<qint64>(0, minuteMs - clock.elapsed())));
            cpu.push_back(cpuSeconds() - cpuStart);
            referenceCpu.push_back(processCpuSeconds(referenceDecode.processId()) - referenceStart);
            rss.push_back(residentMB());
            // A loaded machine shows fewer pictures (one behind a newer is not drawn): the count
            // tells such a minute's lower CPU from the program's own.
            const quint64 shown = shownPictures() - shownBefore;
            shownPerMinute.push_back(double(shown));
            std::printf("minute %d: rss %.1f MB, heap in use %.1f MB of %.1f MB, %d frames queued for decoding, cpu "
                        "%.2f s (%.1f reference decodes of %.2f s), %llu pictures shown, tile %d back in %.0f ms\n",
                        minute, rss.back(), Soak::heapInUseMB(), Soak::heapHeldMB(), queuedFrames(), cpu.back(),
                        referenceCpu.back() > 0 ? cpu.back() / referenceCpu.back() : 0.0, referenceCpu.back(),
                        static_cast<unsigned long long>(shown), tile + 1, reopenMs.back());
            // And with the heap's free pages given back, as the program's trim gives them back once a
            // minute: what the process holds apart from what its last seconds freed.
            malloc_trim(0);
            trimmed.push_back(residentMB());
            std::printf("minute %d: rss %.1f MB with the heap's free pages given back\n", minute, trimmed.back());
            Soak::printArenas();
            printPayloadPools();
            // Where the minute's resident change lies (mappings read trimmed, as the size above).
            QMap<QByteArray, qint64> mappings = Soak::residentByMapping();
            if (!lastMappings.isEmpty())
                Soak::printMappingChanges(lastMappings, mappings);
            if (minute == 5)
                referenceMappings = mappings;
            lastMappings = std::move(mappings);
        }
    }
    if (!referenceMappings.isEmpty()) {
        std::printf("resident change from minute 5 to the end by mapping:\n");
        Soak::printMappingChanges(referenceMappings, lastMappings);
    }
    // The spread of the resident size over the last half of the run, read as measured and trimmed.
    const auto spread = [](const std::vector<double> &values) {
        const auto half = values.begin() + std::ptrdiff_t(std::min<size_t>(4, values.size() / 2));
        const auto [low, high] = std::minmax_element(half, values.end());
        return *high - *low;
    };
    if (!rss.empty())
        std::printf("resident from minute %zu to the end: %.1f to %.1f MB (spread %.1f MB), trimmed %.1f to %.1f MB "
                    "(spread %.1f MB)\n",
                    std::min<size_t>(4, rss.size() / 2) + 1, rss[std::min<size_t>(4, rss.size() / 2)], rss.back(),
                    spread(rss), trimmed[std::min<size_t>(4, trimmed.size() / 2)], trimmed.back(), spread(trimmed));
    // A tile's first reopen frees blocks made while all sixteen streams started together, among
    // the other tiles' live blocks, and its new stream's blocks land on pages of their own; a
    // later reopen frees blocks made by a stream that started alone. So the size is read apart
    // once every tile has been reopened: from there on it is to stay level.
    const size_t firstPass = size_t(kTiles) - 1;
    const size_t laterReopens = trimmed.size() > firstPass ? trimmed.size() - 1 - firstPass : 0;
    if (laterReopens > 0) {
        const auto [low, high] = std::minmax_element(trimmed.begin() + std::ptrdiff_t(firstPass), trimmed.end());
        std::printf("trimmed resident after every tile's first reopen (minute %zu): %.1f MB, %.2f MB more a reopen "
                    "since minute 1; over the %zu reopens after it: %.1f to %.1f MB (spread %.1f MB)\n",
                    firstPass + 1, trimmed[firstPass], (trimmed[firstPass] - trimmed.front()) / double(firstPass),
                    laterReopens, *low, *high, *high - *low);
        if (laterReopens >= 5)
            Soak::check(*high - *low <= 1.0, "trimmed resident spread once every tile was reopened (MB)",
                        *high - *low, 1.0);
    }
    // Memory is compared from the fifth minute (or the middle of a shorter run), when the streams'
    // buffers have grown to their working size; CPU from the second.
    const size_t reference = std::min<size_t>(4, rss.size() / 2);
    const double rssGrowth = rss.back() / rss[reference] - 1.0;
    const auto fromSecond = [](const std::vector<double> &values) {
        return std::vector<double>(values.begin() + std::min<size_t>(1, values.size() - 1), values.end());
    };
    const auto worstDeviation = [](const std::vector<double> &values) {
        const double median = Soak::percentile(values, 50);
        double worst = 0;
        for (double value : values)
            worst = std::max(worst, median > 0 ? std::abs(value / median - 1.0) : 1.0);
        return worst;
    };
    const std::vector<double> steady = fromSecond(cpu);
    const double median = Soak::percentile(steady, 50);
    const double worst = worstDeviation(steady);
    std::vector<double> inReference;
    for (size_t i = 0; i < cpu.size(); ++i)
        inReference.push_back(referenceCpu[i] > 0 ? cpu[i] / referenceCpu[i] : 0);
    const double worstInReference = worstDeviation(fromSecond(inReference));
    const double referenceWorst = worstDeviation(fromSecond(referenceCpu));
    // Where the host took so much of the machine that the tiles fell behind (fewer than 99 % of
    // the clip's pictures shown), they converted and drew less while the one reference decode kept
    // up: those minutes measure the host. The others, counted apart:
    const double fullMinute = 0.99 * kTiles * kFps * minuteMs / 1000.0;
    std::vector<double> carried;
    for (size_t i = 1; i < inReference.size(); ++i)
        if (shownPerMinute[i] >= fullMinute)
            carried.push_back(inReference[i]);
    const double worstCarried = carried.empty() ? 1.0 : worstDeviation(carried);
    std::printf(
        "minutes that showed 99 %% of the clip's pictures or more: %zu of %zu, their CPU in reference decodes: largest "
        "deviation %.1f %%\n",
        carried.size(), inReference.size() - std::min<size_t>(1, inReference.size()), 100 * worstCarried);
    std::printf("CPU per minute: median %.2f s, largest deviation %.1f %%; the reference decode's own %.1f %%; in "
                "reference decodes: median %.2f, largest deviation %.1f %%\n",
                median, 100 * worst, 100 * referenceWorst, Soak::percentile(fromSecond(inReference), 50),
                100 * worstInReference);
    state.counters["rss_first_MB"] = rss[reference];
    state.counters["rss_last_MB"] = rss.back();
    state.counters["cpu_median_s_per_minute"] = median;
    state.counters["cpu_worst_deviation"] = worst;
    state.counters["cpu_in_reference_worst_deviation"] = worstInReference;
    state.counters["cpu_in_reference_carried_worst_deviation"] = worstCarried;
    Soak::check(std::abs(rssGrowth) <= 0.05, "resident change from the reference minute", rssGrowth, 0.05);
    Soak::check(worst <= 0.10, "CPU per minute, largest deviation from the median", worst, 0.10);
    Soak::check(worstInReference <= 0.10, "CPU per minute in reference decodes, largest deviation from the median",
                worstInReference, 0.10);
    Soak::check(Soak::percentile(reopenMs, 100) >= 0, "every reopened tile showed a picture (ms, worst)",
                Soak::percentile(reopenMs, 100), 20000);
    for (double t : reopenMs)
        if (t < 0)
            Soak::check(false, "a reopened tile showed no picture within (ms)", 20000, 20000);
}

// The times from the drop of the camera on tile 0 to its first picture, `drops` times.
std::vector<double> firstFrames(Wall &wall, const TySpDeviceInfo &camera, int drops)
{
    std::vector<double> times;
    for (int drop = 0; drop < drops; ++drop) {
        wall.panel->CloseStream(0);
        // The stream's session is given up before the next drop sets up a new one.
        QTest::qWait(300);
        const quint64 from = wall.pictures(0);
        QElapsedTimer clock;
        clock.start();
        emit wall.panel->signalNeedConnectDevices({}, {camera}, 0);
        const double ms = msToPicture(wall, 0, from, clock, 20000);
        times.push_back(ms < 0 ? std::numeric_limits<double>::infinity() : ms);
    }
    return times;
}

void BM_FirstFrame(benchmark::State &state)
{
    const int drops = Soak::bound("RURIDURE_SOAK_DROPS", 100);
    QTemporaryDir clips;
    QString error;
    const QString longGop = clips.filePath(QStringLiteral("gop4s.mp4"));
    const QString bFrames = clips.filePath(QStringLiteral("gop4s-b.mp4"));
    if (!makeClip(longGop, 30, 25, 100, &error) || !makeClip(bFrames, 30, 25, 100, &error, 2)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    RtspPeer live;
    RtspPeer file;
    RtspPeer bFile;
    Wall wall;
    if (!live.start({}, &error)
        || !file.start({QStringLiteral("--clip"), longGop, QStringLiteral("--clip-live")}, &error)
        || !bFile.start({QStringLiteral("--clip"), bFrames, QStringLiteral("--clip-live")}, &error)
        || !wall.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const TySpDeviceInfo shortGopCamera = wall.addCamera(QStringLiteral("1 s GOP"), live.port(),
                                                         QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(live.port()));
    const TySpDeviceInfo longGopCamera = wall.addCamera(QStringLiteral("4 s GOP"), file.port(),
                                                        QStringLiteral("rtsp://127.0.0.1:%1/clip").arg(file.port()));
    const TySpDeviceInfo bFrameCamera = wall.addCamera(QStringLiteral("4 s GOP, B-frames"), bFile.port(),
                                                       QStringLiteral("rtsp://127.0.0.1:%1/clip").arg(bFile.port()));
    wall.panel->ChangeLayout(10000);
    for (auto _ : state) {
        emit wall.panel->signalNeedConnectDevices({}, {shortGopCamera}, 0);
        if (!wall.waitForPictures({0}, 60000)) {
            state.SkipWithError("the camera showed no picture");
            return;
        }
        const std::vector<double> shortGop = firstFrames(wall, shortGopCamera, drops);
        const std::vector<double> longGopTimes = firstFrames(wall, longGopCamera, drops);
        const std::vector<double> bFrameTimes = firstFrames(wall, bFrameCamera, drops);
        reportTimes(state, "gop1s", shortGop, 1000 + 200, std::numeric_limits<double>::infinity());
        // Joined inside a GOP, a drop waits up to a GOP for its key frame: all but the odd one
        // within the GOP and 200 ms.
        reportTimes(state, "gop4s", longGopTimes, 4000 + 200, 4000 + 200);
        reportTimes(state, "gop4s_bframes", bFrameTimes, 4000 + 200, 4000 + 200);
    }
}

BENCHMARK(BM_DropCycles)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SixteenTiles)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // As the program does, before any thread starts.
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
    return Soak::failed() ? 1 : 0;
}
