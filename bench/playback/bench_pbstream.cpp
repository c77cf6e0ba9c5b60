#include "livestream/LiveStreamFixture.h"

#include "PBManage.h"
#include "XDISearchStream.h"

#include "Framework/XdiStreamData2.h"
#include "Session/AppServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

// What a sixteen-tile playback costs: one playback stream with sixteen channels, each decoded by
// its own worker (the skeleton plug-in's decoder over libVistaro) into its tile of a shown
// offscreen display panel, in timed play at speed 1 paced by the stream's 5 ms clock. Every frame
// of a 1080p25 H.264 clip reaches the stream-data handler on all sixteen channels at the clip's
// pace for a minute. The figure to watch is the CPU time against sixteen `ffmpeg -threads 1 -re -i
// clip -f null -` runs of the same clip, in rounds with the program's plays: at most 1.1 times theirs.

namespace {

const QString kKey = QStringLiteral("{0b8f1f2e-0000-4000-8000-00000000b016}");
constexpr int kChannels = 16;
constexpr int kSeconds = 60;
constexpr int kFrames = kSeconds * 25;
constexpr int kLayout4x4 = 10003;

struct Setup
{
    QTemporaryDir dir;
    QString raw;
    QString clip;
    std::vector<ClipFrame> frames;
    std::unique_ptr<CPluginHub> hub;
    std::unique_ptr<CXDIManage> session;
    std::unique_ptr<REZEZIVED2::DispPanel> panel;
    QString error;
};

bool Ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                  QStringList({"-v", "error", "-y"}) + arguments);
    return process.waitForFinished(900000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

Setup &setup()
{
    static Setup s;
    static const bool ready = [] {
        s.raw = s.dir.filePath(QStringLiteral("playback1080.h264"));
        s.clip = s.dir.filePath(QStringLiteral("playback1080.mp4"));
        if (!Ffmpeg({"-f",           "lavfi",
                     "-i",           "testsrc2=size=1920x1080:rate=25",
                     "-frames:v",    QString::number(kFrames),
                     "-c:v",         "libx264",
                     "-preset",      "veryfast",
                     "-bf",          "0",
                     "-g",           "25",
                     "-x264-params", "repeat-headers=1",
                     "-pix_fmt",     "yuv420p",
                     "-bsf:v",       "h264_metadata=aud=insert",
                     "-f",           "h264",
                     s.raw})
            || !Ffmpeg({"-framerate", "25", "-i", s.raw, "-c", "copy", s.clip})) {
            s.error = QStringLiteral("cannot make the clip with ffmpeg");
            return false;
        }
        QFile file(s.raw);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        s.frames = ReadAccessUnits(file.readAll(), 1920, 1080);
        s.hub.reset(new CPluginHub(QStringLiteral("DevProtoSkeleton")));
        s.session.reset(new CXDIManage(1, PX_DEVICE_DOROZE_NVR, kKey, int(CPluginHub::kModelId), s.hub.get(), false));
        s.panel.reset(new REZEZIVED2::DispPanel(s.hub.get(), nullptr, nullptr, nullptr, 0));
        s.panel->SetViewLayout(kLayout4x4);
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

// CPU seconds of sixteen `ffmpeg -re` runs of the clip at once, with ffmpeg's default threads
// (`oneThread` false) or one thread each (the efficient bare decode); 0 when one of them failed.
double FfmpegCpu(const Setup &s, bool oneThread)
{
    const double start = CpuSeconds(RUSAGE_CHILDREN);
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < kChannels; ++i) {
        runs.emplace_back(new QProcess);
        QStringList arguments {"-v", "error"};
        if (oneThread)
            arguments << "-threads"
                      << "1";
        arguments << "-re"
                  << "-i" << s.clip << "-f"
                  << "null"
                  << "-";
        runs.back()->start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), arguments);
    }
    bool failed = false;
    for (auto &process : runs) {
        if (!process->waitForFinished(600000) || process->exitCode() != 0)
            failed = true;
    }
    return failed ? 0.0 : CpuSeconds(RUSAGE_CHILDREN) - start;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Hands every frame to all sixteen channels at the clip's pace, then waits until the stream
// has shown or dropped them all. The thread sleeps on the event loop until the next frame is due,
// repainting the panel meanwhile as the program's GUI thread does: waking every millisecond to
// look at the clock was CPU of this loop's own, which the ffmpeg runs, asleep in their own pacing,
// never spend.
bool PlayClip(Setup &s, CXDISearchStream &stream, size_t liveBefore)
{
    const QDateTime start(QDate(2016, 5, 2), QTime(12, 0, 0), Qt::UTC);
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer pace;
    pace.setSingleShot(true);
    pace.setTimerType(Qt::PreciseTimer);
    int next = 0;
    const auto feed = [&] {
        // Every frame due by now: a late wake-up catches up at once, as the loop before did.
        while (next < kFrames && qint64(next) * 40 <= clock.elapsed()) {
            const qint64 due = qint64(next) * 40;
            for (int channel = 0; channel < kChannels; ++channel) {
                FrameRecord frame(s.frames[size_t(next)], start.toMSecsSinceEpoch() + due,
                                  QDateTime::currentMSecsSinceEpoch(), channel);
                stream.OnXDIStreamCore(0, &frame.record);
            }
            ++next;
        }
        if (next < kFrames)
            pace.start(int(qMax<qint64>(0, qint64(next) * 40 - clock.elapsed())));
        else
            loop.quit();
    };
    QObject::connect(&pace, &QTimer::timeout, &loop, feed);
    pace.start(0);
    loop.exec();

    // The stream gives no sign when its queues are empty: the count of frame records is looked at
    // every 10 ms, for the few seconds the stream takes to catch up.
    QElapsedTimer waited;
    waited.start();
    QTimer drained;
    drained.setInterval(10);
    QObject::connect(&drained, &QTimer::timeout, &loop, [&] {
        if (_XDISTREAMDATA2::LiveCount() <= liveBefore || waited.elapsed() > 120000)
            loop.quit();
    });
    if (_XDISTREAMDATA2::LiveCount() > liveBefore) {
        drained.start();
        loop.exec();
    }
    return _XDISTREAMDATA2::LiveCount() <= liveBefore;
}

// One stream of sixteen channels, made for a round and taken down after it, as a playback of
// the wall sets up its own.
struct Round
{
    CPBManage engine;
    std::unique_ptr<CXDISearchStream> stream;

    explicit Round(Setup &s)
    {
        engine.SetDisplayControl(s.panel.get());
        engine.m_nSpeed = 1;
        engine.SetPBState(CPBManage::kStateForward);
        stream.reset(new CXDISearchStream(&engine, s.session.get(), 0, CPluginHub::kProtocolId, kChannels));
        stream->Initialize();
        for (int channel = 0; channel < kChannels; ++channel) {
            QSharedPointer<DEVICE_INFO> camera(new DEVICE_INFO);
            camera->SetDeviceChannel(channel);
            stream->AddDecoder(channel, camera);
        }
    }
    ~Round() { stream->Uninitialize(); }
};

// The machine is shared, so the program and the sixteen single-thread ffmpeg runs take turns in
// rounds (RURIDURE_BENCH_ROUNDS, 3), neither sharing the machine with the other's decodes: each
// round's ratio is its own play against the ffmpeg runs right after it, and their median the
// figure. The ffmpeg runs with their default threads once, after the rounds.
void BM_PlaybackSixteenTiles(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    const int rounds = qEnvironmentVariableIsSet("RURIDURE_BENCH_ROUNDS")
        ? std::clamp(qEnvironmentVariableIntValue("RURIDURE_BENCH_ROUNDS"), 1, 10)
        : 3;
    std::vector<double> ours, theirs, ratios;
    double shown = 0;
    double gui = 0; // of the round's CPU, the GUI thread's: feeding the channels and painting
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            quint64 shownBefore = 0;
            for (int channel = 0; channel < kChannels; ++channel)
                shownBefore += s.panel->m_pDisplay->GetPictureCount(channel);
            {
                Round play(s);
                const size_t liveBefore = _XDISTREAMDATA2::LiveCount();
                const double before = CpuSeconds(RUSAGE_SELF);
                const double guiBefore = CpuSeconds(RUSAGE_THREAD);
                if (!PlayClip(s, *play.stream, liveBefore)) {
                    state.SkipWithError("the stream did not finish the clip");
                    return;
                }
                ours.push_back(CpuSeconds(RUSAGE_SELF) - before);
                gui = CpuSeconds(RUSAGE_THREAD) - guiBefore;
            }
            quint64 shownAfter = 0;
            for (int channel = 0; channel < kChannels; ++channel)
                shownAfter += s.panel->m_pDisplay->GetPictureCount(channel);
            shown += double(shownAfter - shownBefore) / rounds;
            theirs.push_back(FfmpegCpu(s, true));
            ratios.push_back(theirs.back() > 0 ? ours.back() / theirs.back() : 0);
            std::printf("round %d: cpu_s %.2f (gui thread %.2f) ffmpeg_1thread_cpu_s %.2f ratio %.3f pictures_shown %llu\n",
                        round + 1, ours.back(), gui, theirs.back(), ratios.back(),
                        static_cast<unsigned long long>(shownAfter - shownBefore));
            std::fflush(stdout);
        }
    }
    const double ffmpeg = FfmpegCpu(s, false);
    state.counters["cpu_s"] = Median(ours);
    state.counters["pictures_shown"] = shown;
    state.counters["ffmpeg_1thread_cpu_s"] = Median(theirs);
    state.counters["ratio_to_ffmpeg_1thread"] = Median(ratios);
    state.counters["ratio_to_ffmpeg_1thread_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_to_ffmpeg_1thread_max"] = *std::max_element(ratios.begin(), ratios.end());
    if (ffmpeg > 0) {
        state.counters["ffmpeg_cpu_s"] = ffmpeg;
        state.counters["ratio_to_ffmpeg"] = Median(ours) / ffmpeg;
    }
}
BENCHMARK(BM_PlaybackSixteenTiles)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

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
