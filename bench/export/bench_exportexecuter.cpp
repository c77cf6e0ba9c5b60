/*
 * Starts a search server and an RTSP replay server on a generated clip, lets the export executor
 * fetch one minute from them as an MP4, then has ffmpeg copy the same minute from the same mount.
 * setup() builds the servers, hub, camera and executor once and leaves a text in its error string
 * on failure. ExportOnce() queues a task and waits until OnMessage() has stored that task's number
 * in g_ended. The benchmark compares this process's CPU time with that of its finished children.
 * main() ends the executor before the servers it reads from.
 */
#include "ExportExecuter.h"

#include "ClipTestSupport.h"
#include "RecordedHub.h"
#include "RecordedPeers.h"

#include "Session/AppServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <memory>

// What a whole export costs the program against ffmpeg: 60 s of 1080p25 H.264 (GOP 25) from the
// RTSP server's replay mount, through the recorded test plug-in and the export executor into an
// MP4 clip, next to `ffmpeg -c copy` of the same range of the same mount, in one run. Reported as
// CPU seconds of each and their ratio, the figure to watch (target: at most 1.5).

namespace {

// Used both for the hub's model record and for the camera in setup(); the two have to agree.
constexpr int kRecordedModel = 300;
const RecordedModel kRecorded {kRecordedModel, QStringLiteral("recorded"), 60, 1, QStringLiteral("model-param")};
// The path carries the day and the start time, 12:19:54. Utc(), the fixtures and ffmpeg's seek all
// rely on this same day and time, so they must change together.
const QString kReplayPath = QStringLiteral("/replay/1/20160502/121954/1/to/recording");

// Written by the message handler and polled by ExportOnce(), possibly from different threads,
// hence atomic.
std::atomic<unsigned long long> g_ended {0};

// Keeps just the last task that ended, which is enough because ExportOnce() has one task under way
// at a time.
void OnMessage(unsigned int message, unsigned long long task, unsigned long long)
{
    if (message == EXPORT_MSG_TASK_ENDED)
        g_ended = task;
}

// RUSAGE_SELF covers all threads, so the executor's work is included. RUSAGE_CHILDREN covers
// children that have ended and been waited for; a server still running adds nothing to it.
double CpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QDateTime Utc(int h, int mi, int s)
{
    return QDateTime(QDate(2016, 5, 2), QTime(h, mi, s), Qt::UTC);
}

// The executor is given a plain pointer to the hub and is therefore declared after it. The folder
// comes first, so it is removed last.
struct Setup
{
    QTemporaryDir dir;
    RecordedPeers peers;
    std::unique_ptr<CRecordedHub> hub;
    TySpDeviceInfo camera;
    std::unique_ptr<CExportExecuter> executer;
    QString error;
};

Setup &setup()
{
    static Setup s;
    static const bool ready = [] {
        // The chain stops at the first step that fails. The two answers place the recording
        // between 12:19 and 12:21, around the minute that is exported.
        if (!s.peers.prepare(s.dir.path()) || !QDir(s.dir.path()).mkpath(QStringLiteral("catalogue"))
            || !s.peers.write(QStringLiteral("fixtures/gotofirst"),
                              "res=0&year=2016&month=5&day=2&hour=12&minute=19&time_index=0")
            || !s.peers.write(QStringLiteral("fixtures/gotolast"),
                              "res=0&year=2016&month=5&day=2&hour=12&minute=21&time_index=1")) {
            s.error = QStringLiteral("cannot prepare the servers' folder");
            return false;
        }
        const QString clip = s.dir.filePath(QStringLiteral("recording1080.mp4"));
        int code = 0;
        // 80 s from 12:19:54 reach 12:21:14, which leaves 6 s before the exported minute and 14 s
        // after it. A key frame every 25 frames is one a second, so a cut at a full second can
        // start on one.
        RunTool(QStringLiteral("ffmpeg"),
                {"-v", "error",       "-y",   "-f",      "lavfi",   "-i",        "testsrc2=size=1920x1080:rate=25",
                 "-t", "80",          "-c:v", "libx264", "-preset", "ultrafast", "-g",
                 "25", "-keyint_min", "25",   "-bf",     "0",       "-pix_fmt",  "yuv420p",
                 clip},
                &code, &s.error);
        if (code != 0)
            return false;
        // Both servers are tried before the check, so that the error text can name the trouble of
        // both.
        s.peers.haveCgi = s.peers.cgi.start(QStringLiteral("lighttpd-search.sh"), s.dir.path(), 1, &s.peers.cgiError);
        s.peers.haveRtsp = s.peers.rtsp.start({QStringLiteral("--replay"), QStringLiteral("--replay-clip"), clip},
                                              &s.peers.rtspError);
        if (!s.peers.haveCgi || !s.peers.haveRtsp) {
            s.error = s.peers.cgiError + s.peers.rtspError;
            return false;
        }
        s.hub = std::make_unique<CRecordedHub>(s.dir.filePath(QStringLiteral("catalogue")), kRecorded);
        // Needs the servers running, because the camera is given the ports they listen on.
        s.camera = RecordedDevice(PX_DEVICE_ONVIF_CAMERA, kRecordedModel, QStringLiteral("camera"), 0,
                                  s.peers.cgi.port(), s.peers.rtsp.port());
        if (!s.hub->CreateDevice(s.camera, false, false))
            return false;
        s.executer = std::make_unique<CExportExecuter>();
        s.executer->SetGlobalConfig(s.hub.get());
        // The handler is registered before Start(), so that it is in place when the first task
        // ends.
        s.executer->RegisterHandler(&OnMessage, 0);
        s.executer->Start();
        return true;
    }();
    if (!ready && s.error.isEmpty())
        s.error = QStringLiteral("set-up failed");
    return s;
}

// One export of 12:20:00 to 12:21:00 through the executor; false when it did not succeed.
bool ExportOnce(Setup &s, const QString &base)
{
    _EXPORTTASK task;
    // A new number for each export keeps the value that an earlier task left in g_ended from
    // ending the wait below too soon.
    task.ullTaskID = _EXPORTTASK::ullNextTaskID++;
    task.strDeviceID = s.camera->GetGuid();
    task.nDeviceType = s.camera->GetDeviceType();
    task.vecExportDevices = {s.camera->GetGuid()};
    task.nExportFormat = 4;
    task.dtStart = Utc(12, 20, 0);
    task.dtEnd = Utc(12, 21, 0);
    task.nOverlappedID = -1;
    // The task gets the name with its [CH] mark and the finished name with [1]. The benchmark
    // deletes the latter, so the two spellings must stay in step.
    task.strFilePath = base + QStringLiteral("[CH]");
    task.listFileNames << base + QStringLiteral("[1].mp4");
    task.listChannels = {0};
    task.nStreamMask = 1;
    task.ullProgressMax = 100;
    // Has to match the span from dtStart to dtEnd, one minute.
    task.ullTotalSec = 60;
    s.executer->AddTask(task);
    QDeadlineTimer deadline(300000);
    // This loop runs no Qt events, so the handler must be reached without this thread's event
    // loop. The sleep keeps the polling itself from adding much to the measured CPU time.
    while (g_ended.load() != task.ullTaskID && !deadline.hasExpired())
        QThread::msleep(10);
    // Also decides after a timeout: an export still unfinished after five minutes does not count
    // as a success. The result is read before the task is removed.
    const bool done = s.executer->GetTaskResult(task.ullTaskID) == TASK_RESULT_SUCCESS;
    s.executer->TaskEndProc(task.ullTaskID);
    s.executer->RemoveTask(task.ullTaskID);
    return done;
}

void BM_ExportAgainstFfmpegCopy(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    const QString url = QStringLiteral("rtsp://127.0.0.1:%1%2").arg(s.peers.rtsp.port()).arg(kReplayPath);
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const QString base = s.dir.filePath(QStringLiteral("clip"));
        const double before = CpuSeconds(RUSAGE_SELF);
        const bool done = ExportOnce(s, base);
        ours += CpuSeconds(RUSAGE_SELF) - before;
        // Deleted before the result is looked at, so a failed export leaves no partial clip behind
        // either.
        QFile::remove(base + QStringLiteral("[1].mp4"));
        if (!done) {
            state.SkipWithError("the export did not succeed");
            return;
        }
        // The same minute: the recording starts at 12:19:54.
        const QString copy = s.dir.filePath(QStringLiteral("copy.mp4"));
        const double childBefore = CpuSeconds(RUSAGE_CHILDREN);
        int code = 0;
        QString errors;
        // 6 s into a recording that starts at 12:19:54 is 12:20:00, and 60 s from there end at
        // 12:21:00, the range in ExportOnce(). Standing before -i, -ss seeks in the input instead
        // of receiving and dropping the first seconds.
        RunTool(QStringLiteral("ffmpeg"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-rtsp_transport"),
                 QStringLiteral("tcp"), QStringLiteral("-ss"), QStringLiteral("6"), QStringLiteral("-i"), url,
                 QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-c"), QStringLiteral("copy"), copy},
                &code, &errors);
        theirs += CpuSeconds(RUSAGE_CHILDREN) - childBefore;
        QFile::remove(copy);
        if (code != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("ffmpeg failed: ") + errors));
            return;
        }
    }
    // The two times are sums that the library divides by the iterations. The ratio needs no such
    // division, since the count would cancel out.
    state.counters["cpu_s"] = benchmark::Counter(ours, benchmark::Counter::kAvgIterations);
    state.counters["ffmpeg_cpu_s"] = benchmark::Counter(theirs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_ExportAgainstFfmpegCopy)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setup &s = setup();
    // The static Setup outlives main(), so the executor is ended here first, then the servers,
    // then the services, all while the application object exists.
    s.executer.reset();
    s.peers.stop();
    CAppServices::ReleaseInstance();
    return 0;
}
