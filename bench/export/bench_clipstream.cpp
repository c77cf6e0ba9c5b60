/*
 * Encodes a test stream once with ffmpeg, keeps its pictures in memory and pushes them through a
 * new clip stream object for each run, measuring the process's CPU time around it. setup() owns
 * what the runs share: the folder, the frames, the plug-in hub and the session. An empty error
 * string in it means that all of this is ready. ExportOnce() makes and deletes one clip, and the
 * benchmark averages the runs before it sets them against a single ffmpeg copy. main() drops the
 * session before it releases the application services.
 */
#include "XDIClipStream.h"
#include "XDIManage.h"
#include "livestream/LiveStreamFixture.h"

#include "Framework/XDIRecords.h"
#include "Session/AppServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <vector>

// What an MP4 export costs the program: every frame of 60 s of 1080p25 H.264 (GOP 25) handed to
// the clip stream as the export plug-in would, copied into the clip by the MP4 writer, and the
// clip finished. Reported as CPU seconds per run next to `ffmpeg -c copy` of the same stream
// into MP4; the ratio is the figure to watch (target: under 1.5).

namespace {

// 1,500 frames of 40 ms are the 60 s of the clip; the start, end and total time in ExportOnce()
// are computed from these two.
constexpr int kFrames = 1500;
constexpr int kFrameMs = 40;

// The session holds a plain pointer to the hub, so it is declared after the hub and goes first
// when the members are destroyed.
struct Setup
{
    QTemporaryDir dir;
    QString stream;
    std::vector<ClipFrame> frames;
    std::unique_ptr<CPluginHub> hub;
    std::unique_ptr<CXDIManage> session;
    QString key;
    QString error;
};

// The static flag makes the lambda run once. A failure is not tried again: later calls return the
// same object with its error text.
Setup &setup()
{
    static Setup s;
    static const bool ready = [] {
        s.stream = s.dir.filePath(QStringLiteral("export1080.h264"));
        QProcess process;
        // Without B-frames the file order is the display order, so ExportOnce() can stamp the
        // frames with steadily rising times. The inserted delimiters mark where each picture
        // starts in a raw stream that has no container, and repeated headers put the parameter
        // sets at each key frame.
        process.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                      {"-v",
                       "error",
                       "-y",
                       "-f",
                       "lavfi",
                       "-i",
                       "testsrc2=size=1920x1080:rate=25",
                       "-frames:v",
                       QString::number(kFrames),
                       "-c:v",
                       "libx264",
                       "-preset",
                       "ultrafast",
                       "-bf",
                       "0",
                       "-g",
                       "25",
                       "-x264-params",
                       "repeat-headers=1",
                       "-pix_fmt",
                       "yuv420p",
                       "-bsf:v",
                       "h264_metadata=aud=insert",
                       "-f",
                       "h264",
                       s.stream});
        if (!process.waitForFinished(900000) || process.exitCode() != 0) {
            s.error = QStringLiteral("cannot make the stream with ffmpeg");
            return false;
        }
        QFile file(s.stream);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // The whole stream is read and split here, so that neither disk reads nor parsing count in
        // the measured runs.
        s.frames = ReadAccessUnits(file.readAll(), 1920, 1080);
        s.hub.reset(new CPluginHub(QStringLiteral("DevProtoSkeleton")));
        TySpDeviceInfo device(new DEVICE_INFO);
        device->SetXDIModelID(int(CPluginHub::kModelId));
        device->SetDeviceChannel(0);
        if (!s.hub->CreateDevice(device, false, false))
            return false;
        s.key = device->GetGuid();
        s.session.reset(
            new CXDIManage(1, PX_DEVICE_ONVIF_CAMERA, s.key, int(CPluginHub::kModelId), s.hub.get(), false));
        return int(s.frames.size()) == kFrames;
    }();
    // Gives the failures that set no text of their own a general one, since callers test the error
    // string and not the flag.
    if (!ready && s.error.isEmpty())
        s.error = QStringLiteral("setup failed");
    return s;
}

// User plus system time. With 2 s and 600,000 us of user time and 1 s and 700,000 us of system
// time it gives 3 + 1.3 = 4.3.
double CpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of `ffmpeg -c copy` of the stream into MP4, from one run.
double FfmpegCopyCpu(Setup &s)
{
    static const double cpu = [&s] {
        // The children's total already holds the encoding run from setup(), so the difference is
        // taken. A child is counted once it has been waited for, hence the second reading after
        // waitForFinished(). A failed copy yields 0.
        const double start = CpuSeconds(RUSAGE_CHILDREN);
        QProcess process;
        process.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                      {"-v", "error", "-y", "-framerate", "25", "-i", s.stream, "-c", "copy",
                       s.dir.filePath(QStringLiteral("copy.mp4"))});
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            return 0.0;
        return CpuSeconds(RUSAGE_CHILDREN) - start;
    }();
    return cpu;
}

bool ExportOnce(Setup &s, int run)
{
    CXDIClipStream clip(*s.session, 1, CPluginHub::kModelId, nullptr, false);
    clip.m_nFormat = 4;
    clip.m_strFilePath = s.dir.filePath(QStringLiteral("export%1[CH]").arg(run));
    // A fixed UTC time, so the clip does not depend on the local zone. The last frame, number
    // 1499, falls 59,960 ms after it, just inside the end time.
    const qint64 start = QDateTime(QDate(2021, 6, 1), QTime(8, 0, 0), Qt::UTC).toMSecsSinceEpoch();
    clip.m_startTime = QDateTime::fromMSecsSinceEpoch(start, Qt::UTC);
    clip.m_endTime = clip.m_startTime.addSecs(kFrames * kFrameMs / 1000);
    clip.setTotalBackupTime(kFrames * kFrameMs / 1000);
    clip.SetDeviceKeys({s.key});
    if (!clip.Initialize())
        return false;
    for (int i = 0; i < kFrames; ++i) {
        // The record lives for one pass of the loop, so the pointer handed to OnReceive() is valid
        // no longer than that.
        FrameRecord frame(s.frames[size_t(i)], start + qint64(kFrameMs) * i, start + qint64(kFrameMs) * i);
        clip.OnReceive(&frame.record);
    }
    _XDINOTIFYMSG end;
    end.type = 71;
    clip.OnNotifyMessage(&end);
    // The [CH] of the path given above appears as [1] in the finished name: run 3 leaves
    // export3[1].mp4.
    const QString name = s.dir.filePath(QStringLiteral("export%1[1].mp4").arg(run));
    // The size is 0 for a missing file as well, so one test covers a clip never made and an empty
    // one.
    const bool written = QFileInfo(name).size() > 0;
    QFile::remove(name);
    return written;
}

void BM_ClipStreamToMp4(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    double cpu = 0;
    int run = 0;
    for (auto _ : state) {
        const double start = CpuSeconds(RUSAGE_SELF);
        if (!ExportOnce(s, run++)) {
            state.SkipWithError("the clip stream wrote no clip");
            return;
        }
        // RUSAGE_SELF takes in all threads of the process, so work done outside this thread counts
        // too.
        cpu += CpuSeconds(RUSAGE_SELF) - start;
    }
    const double perRun = cpu / double(state.iterations());
    state.counters["cpu_s_per_60s_clip"] = perRun;
    const double ffmpeg = FfmpegCopyCpu(s);
    // 0 means that ffmpeg's run failed; the two counters are then left out, which also avoids a
    // division by zero.
    if (ffmpeg > 0) {
        state.counters["ffmpeg_copy_cpu_s"] = ffmpeg;
        state.counters["ratio_to_ffmpeg"] = perRun / ffmpeg;
    }
}
BENCHMARK(BM_ClipStreamToMp4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The static Setup would keep the session until after main(), so it is ended here, before the
    // services are released and while the application object exists.
    setup().session.reset();
    CAppServices::ReleaseInstance();
    return 0;
}
