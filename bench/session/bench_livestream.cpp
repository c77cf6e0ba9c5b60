#include "livestream/LiveStreamFixture.h"

#include "Session/AppServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <vector>

// What one live stream costs: every frame of a 1080p30 H.264 clip through the stream's frame
// entry, its worker's decode (the skeleton plug-in's decoder object over libVistaro) and the draw
// into one tile of an offscreen display panel. Reported per second of video, next to the CPU
// time of `ffmpeg -i clip -f null -` on the same clip, and as memory per open stream.

namespace {

const QString kKey = QStringLiteral("{0b8f1f2e-0000-4000-8000-00000000b001}");
constexpr int kFrames = 120;
constexpr double kClipSeconds = kFrames / 30.0;

struct Setup
{
    QTemporaryDir dir;
    QString clip;
    std::vector<ClipFrame> frames;
    std::unique_ptr<CPluginHub> hub;
    std::unique_ptr<CXDIManage> session;
    std::unique_ptr<REZEZIVED2::DispPanel> panel;
    QString error;
};

Setup &setup()
{
    static Setup s;
    static const bool ready = [] {
        s.clip = s.dir.filePath(QStringLiteral("live1080.h264"));
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        QProcess process;
        process.start(ffmpeg,
                      {"-v",
                       "error",
                       "-y",
                       "-f",
                       "lavfi",
                       "-i",
                       "testsrc2=size=1920x1080:rate=30",
                       "-frames:v",
                       QString::number(kFrames),
                       "-c:v",
                       "libx264",
                       "-preset",
                       "veryfast",
                       "-bf",
                       "0",
                       "-g",
                       "30",
                       "-x264-params",
                       "repeat-headers=1",
                       "-pix_fmt",
                       "yuv420p",
                       "-bsf:v",
                       "h264_metadata=aud=insert",
                       "-f",
                       "h264",
                       s.clip});
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            s.error = QStringLiteral("cannot make the clip with ffmpeg");
            return false;
        }
        QFile file(s.clip);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        s.frames = ReadAccessUnits(file.readAll(), 1920, 1080);
        s.hub.reset(new CPluginHub(QStringLiteral("DevProtoSkeleton")));
        s.session.reset(
            new CXDIManage(1, PX_DEVICE_DOROZE_CAMERA, kKey, int(CPluginHub::kModelId), s.hub.get(), false));
        if (s.session->GetLiveAdapter()->GetHandle() == 0) {
            s.error = QStringLiteral("the session did not bind the skeleton plug-in");
            return false;
        }
        s.panel.reset(new REZEZIVED2::DispPanel(s.hub.get(), nullptr, nullptr, nullptr, 0));
        // One tile as large as the picture: the decoder delivers the stream's own size.
        s.panel->SetViewLayout(10000);
        s.panel->resize(1920, 1080);
        s.panel->show();
        return int(s.frames.size()) == kFrames;
    }();
    if (!ready && s.error.isEmpty())
        s.error = QStringLiteral("setup failed");
    return s;
}

double CpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The resident size of this process, or of the running process `pid` (0 when it is gone).
double ResidentMiB(qint64 pid = 0)
{
    QFile statm(pid ? QStringLiteral("/proc/%1/statm").arg(pid) : QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// CPU seconds of `ffmpeg -i clip -f null -` per second of video, from one run, with ffmpeg's
// default threads (`single` false) or one thread (the efficient bare decode).
double FfmpegCpuPerVideoSecond(const Setup &s, bool single)
{
    const auto run = [&s](bool oneThread) {
        const double start = CpuSeconds(RUSAGE_CHILDREN);
        QProcess process;
        QStringList arguments {"-v", "error"};
        if (oneThread)
            arguments << "-threads"
                      << "1";
        arguments << "-i" << s.clip << "-f"
                  << "null"
                  << "-";
        process.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), arguments);
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            return 0.0;
        return (CpuSeconds(RUSAGE_CHILDREN) - start) / kClipSeconds;
    };
    static const double perSecond = run(false);
    static const double perSecondSingle = run(true);
    return single ? perSecondSingle : perSecond;
}

// Feeds the whole clip and waits until the worker has drawn or dropped every frame.
bool PlayClip(Setup &s, CXDILiveStream &stream, size_t liveBefore)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < kFrames; ++i) {
        FrameRecord frame(s.frames[size_t(i)], 33 * i, now + 33 * i);
        stream.OnXDIStream(s.session->GetLiveAdapter()->GetHandle(), &frame.record);
    }
    QElapsedTimer waited;
    waited.start();
    while (_XDISTREAMDATA2::LiveCount() > liveBefore) {
        QCoreApplication::processEvents();
        if (waited.elapsed() > 120000)
            return false;
        QThread::usleep(500);
    }
    QCoreApplication::processEvents();
    return true;
}

void BM_LiveStreamDecodeAndDraw(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    CXDILiveStream stream(s.session.get(), 0, kKey, CPluginHub::kProtocolId);
    stream.Start();
    stream.AddRenderChannel(s.panel.get(), 0);
    const size_t liveBefore = _XDISTREAMDATA2::LiveCount();
    double cpu = 0;
    for (auto _ : state) {
        const double start = CpuSeconds(RUSAGE_SELF);
        if (!PlayClip(s, stream, liveBefore)) {
            state.SkipWithError("the stream did not finish the clip");
            return;
        }
        cpu += CpuSeconds(RUSAGE_SELF) - start;
    }
    const double perSecond = cpu / (double(state.iterations()) * kClipSeconds);
    state.counters["cpu_s_per_video_s"] = perSecond;
    const double ffmpeg = FfmpegCpuPerVideoSecond(s, false);
    if (ffmpeg > 0)
        state.counters["ratio_to_ffmpeg"] = perSecond / ffmpeg;
    const double ffmpegSingle = FfmpegCpuPerVideoSecond(s, true);
    if (ffmpegSingle > 0)
        state.counters["ratio_to_ffmpeg_1thread"] = perSecond / ffmpegSingle;
}
BENCHMARK(BM_LiveStreamDecodeAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The ffmpeg command on the same clip; the ratio of the two counters is the figure to watch.
void BM_FfmpegNull(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    double cpu = 0;
    for (auto _ : state) {
        const double start = CpuSeconds(RUSAGE_CHILDREN);
        QProcess process;
        process.start(ffmpeg, {"-v", "error", "-i", s.clip, "-f", "null", "-"});
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        cpu += CpuSeconds(RUSAGE_CHILDREN) - start;
    }
    state.counters["cpu_s_per_video_s"] = cpu / (double(state.iterations()) * kClipSeconds);
}
BENCHMARK(BM_FfmpegNull)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The resident size of `ffmpeg -re -i clip` decoding with one thread (`decode`) or copying
// (nothing decoded) to null, read a second and a half into its run, before the clip ends.
double FfmpegResidentMiB(const Setup &s, bool decode)
{
    QProcess process;
    QStringList arguments {"-v", "error", "-re", "-i", s.clip};
    arguments << (decode ? QStringList {"-threads", "1"} : QStringList {"-c", "copy"});
    arguments << "-f"
              << "null"
              << "-";
    process.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), arguments);
    if (!process.waitForStarted())
        return 0;
    QThread::msleep(1500);
    const double resident = ResidentMiB(process.processId());
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return 0;
    return resident;
}

// Resident memory that each further open stream adds once it has shown the clip (its decoder,
// its pictures, its share of the frame pools), over four streams; beside it ffmpeg's own for the
// decode of the clip, its one-thread decoding run's resident size above its copying run's.
void BM_MemoryPerStream(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    constexpr int kStreams = 4;
    double perStream = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<CXDILiveStream>> streams;
        const size_t liveBefore = _XDISTREAMDATA2::LiveCount();
        const double before = ResidentMiB();
        for (int i = 0; i < kStreams; ++i) {
            streams.emplace_back(new CXDILiveStream(s.session.get(), 0, kKey, CPluginHub::kProtocolId));
            streams.back()->Start();
            streams.back()->AddRenderChannel(s.panel.get(), 0);
            if (!PlayClip(s, *streams.back(), liveBefore)) {
                state.SkipWithError("the stream did not finish the clip");
                return;
            }
        }
        perStream = (ResidentMiB() - before) / kStreams;
    }
    state.counters["rss_MiB_per_stream"] = perStream;
    const double decoding = FfmpegResidentMiB(s, true);
    const double copying = FfmpegResidentMiB(s, false);
    if (decoding > 0 && copying > 0) {
        state.counters["ffmpeg_1thread_rss_MiB"] = decoding;
        state.counters["ffmpeg_copy_rss_MiB"] = copying;
        state.counters["ffmpeg_1thread_decode_rss_MiB"] = decoding - copying;
        if (decoding > copying)
            state.counters["rss_per_stream_ratio_to_ffmpeg_1thread"] = perStream / (decoding - copying);
    }
}
BENCHMARK(BM_MemoryPerStream)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    setup().panel.reset();
    setup().session.reset();
    CAppServices::ReleaseInstance();
    return 0;
}
