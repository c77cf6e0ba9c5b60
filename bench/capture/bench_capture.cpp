// 60 s of 1080p25 H.264 (a clip made once with ffmpeg, sent as it is by GStreamer's RTSP server
// under the camera's path) through libMCX's tunnelled camera into the capture callback, next to
// ffmpeg taking the same stream over the same tunnel (-threads 1 -rtsp_transport http -c copy
// -f null) in the same run. Counters: mcx_cpu_s and ffmpeg_cpu_s (user + system time of each),
// ratio (mcx / ffmpeg, aimed at 1.5 at most), frames (pictures the callback received).
#include "RtspPeer.h"

#include "capture/Mcx.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <cstring>

namespace {

double CpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::atomic<int> g_frames {0};
std::atomic<long long> g_bytes {0};

bool OnCapture(MCX_CAP_DATA *cap, void *)
{
    if (cap->kind == MCX_CAP_VIDEO && cap->sequence > 1) {
        ++g_frames;
        g_bytes += cap->payloadSize;
    }
    return true;
}

bool OnCommand(_MCX_CMD_DATA *, void *)
{
    return true;
}

void BM_TunnelledCamera(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip1080.mp4"));
    QProcess make;
    make.start(QStringLiteral("ffmpeg"),
               {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25", "-t", "60", "-c:v", "libx264",
                "-preset", "veryfast", "-g", "50", "-pix_fmt", "yuv420p", clip});
    if (!make.waitForFinished(300000) || make.exitCode() != 0) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    RtspPeer server;
    QString error;
    if (!server.start({"--clip", clip, "--alias", "/1/stream1=/clip", "--session-timeout", "65"}, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        g_frames = 0;
        g_bytes = 0;
        const double before = CpuSeconds(RUSAGE_SELF);
        MCX_HANDLE mcx = MCX_Create();
        MCX_Open(mcx, OnCapture, OnCommand, nullptr, nullptr, "bench");
        MCX_DEV_INFO info;
        std::memset(&info, 0, sizeof(info));
        std::strcpy(info.szDevID, "camera");
        info.nKind = 1;
        std::strcpy(info.szHost, "127.0.0.1");
        info.nPort = static_cast<uint16_t>(server.port());
        std::strcpy(info.szUser, "admin");
        std::strcpy(info.szPassword, "secret");
        info.nTransport = 2;
        MCX_AddDevice(mcx, &info);
        _MCX_CMD_DATA cmd;
        std::memset(&cmd, 0, sizeof(cmd));
        std::strcpy(cmd.szDevID, "camera");
        cmd.nCode = MCX_CMD_START;
        MCX_Command(mcx, &cmd);
        cmd.nCode = MCX_CMD_OPEN_VIDEO;
        MCX_Command(mcx, &cmd);
        QDeadlineTimer deadline(90000);
        while (g_frames < 1495 && !deadline.hasExpired())
            QThread::msleep(50);
        MCX_Delete(mcx);
        const double mcxCpu = CpuSeconds(RUSAGE_SELF) - before;

        const double childrenBefore = CpuSeconds(RUSAGE_CHILDREN);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-threads", "1", "-rtsp_transport", "http", "-i",
                      QStringLiteral("rtsp://127.0.0.1:%1/1/stream1").arg(server.port()), "-c", "copy", "-f", "null",
                      "-"});
        if (!ffmpeg.waitForFinished(90000)) {
            ffmpeg.kill();
            ffmpeg.waitForFinished(5000);
        }
        const double ffmpegCpu = CpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
        state.counters["mcx_cpu_s"] = mcxCpu;
        state.counters["ffmpeg_cpu_s"] = ffmpegCpu;
        state.counters["ratio"] = ffmpegCpu > 0 ? mcxCpu / ffmpegCpu : 0;
        state.counters["frames"] = g_frames.load();
        state.counters["mbytes"] = double(g_bytes.load()) / 1e6;
    }
}

} // namespace

BENCHMARK(BM_TunnelledCamera)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_MAIN();
