// Live video of 16 channels of 1080p30 H.264 at 6 Mbit/s from the test recorder
// (tests/peers/rzt_recorder.py, a clip made once with ffmpeg, every channel streaming it looped),
// received two ways from the same recorder: through the plug-in (its live session, as the program
// opens it, to a byte-counting stream handler), and by a bare socket that logs in once, asks for
// the same 16 channels and cuts the frames by their headers. Each run counts this process's CPU
// time (user and system, every thread's) per MB of video, from before the connection to the last
// frame; the two are measured in interleaved rounds and the median of the rounds' ratios is the
// figure ("ratio"). The recorder sends at 20 times the clip's rate (a tick of 16 frames every
// 1.7 ms instead of every 33 ms, each frame as it would come live), so that a round carries about
// 4 GB a side (four runs of 1 GB, interleaved with the other side's) and each side spends over a
// second of CPU in it: at the real rate a run of ten seconds cost 50-110 ms, and the ratio of two
// such figures was noise. The plug-in's road is to stay within 1.5 times the bare loop's, with
// no copy or allocation of its own per frame. RZT_LIVE_ROUNDS sets the rounds (5).
#include "DevicePeer.h"
#include "ProcessFigures.h"
#include "RztPacket.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIParams.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kFps = 600; // the recorder's ticks a second
constexpr int kFrames = 2000; // per channel and run: 3.3 s at kFps
constexpr int kSlices = 4; // runs a side in a round
constexpr uint32_t kVideo = 2;
constexpr int kRounds = 5;

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

uint32_t u32(const uint8_t *p)
{
    uint32_t value;
    memcpy(&value, p, 4); // little-endian, as the protocol
    return value;
}

// The clip and the recorder, made once for the run.
struct Recorder
{
    QTemporaryDir folder;
    DevicePeer device {QStringLiteral("rzt_recorder.py")};
    std::string problem;

    Recorder()
    {
        const QString clip = folder.filePath(QStringLiteral("clip1080.h264"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"),
                      QStringLiteral("error"),
                      QStringLiteral("-f"),
                      QStringLiteral("lavfi"),
                      QStringLiteral("-i"),
                      QStringLiteral("testsrc2=size=1920x1080:rate=30,noise=alls=12:allf=t"),
                      QStringLiteral("-t"),
                      QStringLiteral("2"),
                      QStringLiteral("-c:v"),
                      QStringLiteral("libx264"),
                      QStringLiteral("-preset"),
                      QStringLiteral("veryfast"),
                      QStringLiteral("-b:v"),
                      QStringLiteral("6M"),
                      QStringLiteral("-maxrate"),
                      QStringLiteral("6M"),
                      QStringLiteral("-bufsize"),
                      QStringLiteral("12M"),
                      QStringLiteral("-g"),
                      QStringLiteral("30"),
                      QStringLiteral("-bf"),
                      QStringLiteral("0"),
                      QStringLiteral("-bsf:v"),
                      QStringLiteral("h264_metadata=aud=insert"),
                      QStringLiteral("-f"),
                      QStringLiteral("h264"),
                      clip});
        if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0) {
            problem = "ffmpeg could not make the clip";
            return;
        }
        QString error;
        if (!device.start({QStringLiteral("--channel-clips"), clip, QStringLiteral("--width"), QStringLiteral("1920"),
                           QStringLiteral("--height"), QStringLiteral("1080"), QStringLiteral("--fps"),
                           QString::number(kFps)},
                          &error))
            problem = "the test recorder did not start: " + error.toStdString();
    }
};

Recorder &recorder()
{
    static Recorder instance;
    return instance;
}

struct Usage
{
    double cpuMs, userMs, systemMs, switches;
    static Usage now()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return {processCpuMs(), ms(usage.ru_utime), ms(usage.ru_stime), double(usage.ru_nvcsw + usage.ru_nivcsw)};
    }
};

// What one run counted, and the wait for its last frame: woken once by that frame, so that the
// wait costs no CPU of its own beside the road it measures.
struct Counter
{
    std::atomic<long long> frames {0};
    std::atomic<long long> bytes {0};
    // The usage and the bytes once the first frames of every channel are in: the steady stretch
    // begins there, past the connection's start.
    Usage steady {};
    long long steadyBytes = 0;
    std::mutex lock;
    std::condition_variable done;
    void reset()
    {
        frames = 0;
        bytes = 0;
        steadyBytes = 0;
    }
    void add(long long length)
    {
        const long long total = bytes += length;
        const long long count = ++frames;
        if (count == kChannels) {
            steady = Usage::now();
            steadyBytes = total;
        }
        if (count == kChannels * kFrames) {
            std::lock_guard<std::mutex> guard(lock);
            done.notify_all();
        }
    }
    bool waitForAll(int timeoutMs)
    {
        std::unique_lock<std::mutex> guard(lock);
        return done.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                             [this] { return frames.load() >= kChannels * kFrames; });
    }
};
Counter g_counter;

// Reads what the recorder logged, so that its output pipe never fills (between runs).
void drain()
{
    recorder().device.waitFor([](const QJsonObject &) { return false; }, 1, 50);
}

// What one run cost this process: CPU time (user and system), context switches (its threads'
// wake-ups, near enough) and the megabytes of video counted.
struct Run
{
    double cpuMs = 0;
    double userMs = 0;
    double systemMs = 0;
    double switches = 0;
    double megabytes = 0;
    double wallMs = 0;
    double steadyCpuMs = 0; // from the first frame of every channel on
    double steadyMegabytes = 0;
    bool ok = false;
    double perMB(double value) const { return megabytes > 0 ? value / megabytes : 0; }
    // The sum of a round's runs.
    Run &operator+=(const Run &other)
    {
        cpuMs += other.cpuMs;
        userMs += other.userMs;
        systemMs += other.systemMs;
        switches += other.switches;
        megabytes += other.megabytes;
        wallMs += other.wallMs;
        steadyCpuMs += other.steadyCpuMs;
        steadyMegabytes += other.steadyMegabytes;
        ok = other.ok;
        return *this;
    }
    double steadyPerMB() const { return steadyMegabytes > 0 ? steadyCpuMs / steadyMegabytes : 0; }
};

void finish(Run &run, const Usage &before, std::chrono::steady_clock::time_point wall)
{
    const Usage after = Usage::now();
    run.cpuMs = after.cpuMs - before.cpuMs;
    run.userMs = after.userMs - before.userMs;
    run.systemMs = after.systemMs - before.systemMs;
    run.switches = after.switches - before.switches;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    run.megabytes = double(g_counter.bytes.load()) / 1e6;
    run.steadyCpuMs = after.cpuMs - g_counter.steady.cpuMs;
    run.steadyMegabytes = double(g_counter.bytes.load() - g_counter.steadyBytes) / 1e6;
    run.ok = true;
}

// ---- through the plug-in ----

void countStream(unsigned long long, _XDISTREAMDATA *data, void *)
{
    if (data->dataType == 1)
        g_counter.add(data->length);
}

// One run through the plug-in `library` (the built one, or an earlier build's copy to compare
// side by side): create, connect, open the 16 channels, wait for every frame, close.
Run PluginRun(const std::string &library, std::string &problem)
{
    Run run;
    Recorder &device = recorder();
    void *plugin = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        problem = dlerror();
        return run;
    }
    const auto get = [plugin](const char *name) { return dlsym(plugin, name); };
    const auto create = reinterpret_cast<XDICreate_t>(get("XDICreate"));
    const auto close = reinterpret_cast<XDIClose_t>(get("XDIClose"));
    const auto registerHandler = reinterpret_cast<XDILIVE_RegisterHandler_t>(get("XDILIVE_RegisterHandler"));
    const auto connect = reinterpret_cast<XDILIVE_Connect_t>(get("XDILIVE_Connect"));
    const auto openStream = reinterpret_cast<XDILIVE_OpenStream_t>(get("XDILIVE_OpenStream"));
    const auto setChannel = reinterpret_cast<XDILIVE_SetChannel_t>(get("XDILIVE_SetChannel"));
    CXDILiveConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.Port = device.device.port();
    param.User = QStringLiteral("admin");
    param.Password = QStringLiteral("secret");
    const QString xml = CXmlSerializer::ToXml(&param);
    QStringList streams;
    for (int channel = 0; channel < kChannels; ++channel) {
        CXDILiveStreamParam stream;
        stream.Channel = channel;
        stream.StreamDataType = 3;
        streams << CXmlSerializer::ToXml(&stream);
    }
    g_counter.reset();
    const auto wall = std::chrono::steady_clock::now();
    const Usage before = Usage::now();
    unsigned long long live = create(0);
    registerHandler(live, 1, reinterpret_cast<void *>(&countStream), nullptr);
    bool started = connect(live, xml) == 1;
    for (int channel = 0; started && channel < kChannels; ++channel) {
        started = openStream(live, streams.at(channel));
        setChannel(live, channel, true, false, channel == kChannels - 1);
    }
    if (started && g_counter.waitForAll(120000))
        finish(run, before, wall);
    else
        problem = "the frames did not all come through the plug-in";
    close(&live);
    return run; // the library stays loaded: the next run's dlopen finds it
}

// ---- a bare socket ----

int connectTo(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n <= 0)
            return false;
        at += n;
    }
    return true;
}

bool readAll(int fd, uint8_t *into, size_t count)
{
    for (size_t at = 0; at < count;) {
        const ssize_t n = ::read(fd, into + at, count - at);
        if (n <= 0)
            return false;
        at += size_t(n);
    }
    return true;
}

// One run of a bare socket: the main stream's plain login (purpose 100), its acceptance (4097 at
// 12), every channel asked for, then the stream cut by its headers: a blocking read of each
// header and of each payload into one buffer, the video frames' data counted.
Run BareRun(std::vector<uint8_t> &buffer, std::string &problem)
{
    Run run;
    Recorder &device = recorder();
    g_counter.reset();
    const auto wall = std::chrono::steady_clock::now();
    const Usage before = Usage::now();
    const int fd = connectTo(device.device.port());
    uint8_t head[rzt::kHeaderSize];
    const bool streaming = fd >= 0 && writeAll(fd, rzt::BuildLogin(rzt::LoginForm::Plain, {"admin", "secret", 100, 0}))
        && readAll(fd, head, sizeof head) && u32(head + 12) == 4097
        && writeAll(fd, rzt::ControlRequest(0, {(1u << kChannels) - 1}));
    bool cut = streaming;
    while (cut && g_counter.frames.load() < kChannels * kFrames) {
        cut = readAll(fd, head, sizeof head) && memcmp(head, "\1\2\3\4\5\6\7\10", 8) == 0;
        const uint32_t type = cut ? u32(head + 8) : 0;
        // Control answers carry their own lengths; only media (video 2, audio 18) comes here.
        const uint32_t length = cut && (type == kVideo || type == 18) ? u32(head + 12) : 0;
        cut = cut && length <= buffer.size() && readAll(fd, buffer.data(), length);
        if (cut && type == kVideo)
            g_counter.add(length);
    }
    if (cut)
        finish(run, before, wall);
    else
        problem = "the bare socket's stream ended early";
    if (fd >= 0)
        ::close(fd);
    return run;
}

void print(const char *what, int round, const Run &run)
{
    std::printf("round %d %-8s %6.1f MB %7.1f ms CPU (%6.1f user, %6.1f system) %6.3f ms/MB %5.1f switches/MB, "
                "steady %6.3f ms/MB\n",
                round, what, run.megabytes, run.cpuMs, run.userMs, run.systemMs, run.perMB(run.cpuMs),
                run.perMB(run.switches), run.steadyPerMB());
    std::fflush(stdout);
}

// The plug-in against the bare socket in interleaved rounds on the same recorder (the machine is
// shared: a stretch of load falls on both sides of a round, their runs taking turns); each
// round's ratio of CPU per MB, their median the figure. With
// RZT_LIVE_EARLIER_PLUGIN naming an earlier build's plug-in (a copy beside the built one, under
// another name), that one runs in every round too.
void BM_PluginAgainstBareSocket(benchmark::State &state)
{
    Recorder &device = recorder();
    if (!device.problem.empty()) {
        state.SkipWithError(device.problem.c_str());
        return;
    }
    const char *earlierName = getenv("RZT_LIVE_EARLIER_PLUGIN");
    const std::string earlier = earlierName ? earlierName : "";
    const int rounds = qEnvironmentVariableIsSet("RZT_LIVE_ROUNDS")
        ? std::clamp(qEnvironmentVariableIntValue("RZT_LIVE_ROUNDS"), 1, 20)
        : kRounds;
    std::vector<uint8_t> buffer(16 << 20);
    std::vector<double> plugin, bare, ratios, earlierRatios, pluginSwitches, bareSwitches;
    std::string problem;
    for (auto _ : state) {
        double wallMs = 0;
        for (int round = 1; round <= rounds && problem.empty(); ++round) {
            // A round is kSlices short runs a side, in the order plug-in, bare, bare, plug-in, ...
            // (reversed in even rounds): a change of the machine's load during the round falls on
            // both sides alike instead of on whichever ran second.
            Run ours, theirs, before;
            for (int slice = 0; slice < kSlices && problem.empty(); ++slice) {
                const bool bareFirst = (slice + round) % 2 == 0;
                if (bareFirst) {
                    theirs += BareRun(buffer, problem);
                    drain();
                }
                if (problem.empty()) {
                    ours += PluginRun(DEVPROTO3_PLUGIN, problem);
                    drain();
                }
                if (problem.empty() && !earlier.empty()) {
                    before += PluginRun(earlier, problem);
                    drain();
                }
                if (problem.empty() && !bareFirst) {
                    theirs += BareRun(buffer, problem);
                    drain();
                }
            }
            if (!problem.empty())
                break;
            print("plug-in", round, ours);
            if (!earlier.empty())
                print("earlier", round, before);
            print("bare", round, theirs);
            plugin.push_back(ours.perMB(ours.cpuMs));
            bare.push_back(theirs.perMB(theirs.cpuMs));
            pluginSwitches.push_back(ours.perMB(ours.switches));
            bareSwitches.push_back(theirs.perMB(theirs.switches));
            ratios.push_back(bare.back() > 0 ? plugin.back() / bare.back() : 0);
            if (!earlier.empty())
                earlierRatios.push_back(bare.back() > 0 ? before.perMB(before.cpuMs) / bare.back() : 0);
            std::printf("round %d ratio %.2f%s\n", round, ratios.back(),
                        earlier.empty()
                            ? ""
                            : qPrintable(QStringLiteral(" (earlier %1)").arg(earlierRatios.back(), 0, 'f', 2)));
            wallMs += ours.wallMs;
        }
        state.SetIterationTime(wallMs / 1e3);
    }
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::string each;
    for (const double ratio : ratios)
        each += (each.empty() ? "" : " ") + QString::number(ratio, 'f', 2).toStdString();
    std::printf("ratios %s, median %.2f\n", each.c_str(), median(ratios));
    state.counters["plugin_cpu_ms_per_MB"] = median(plugin);
    state.counters["bare_cpu_ms_per_MB"] = median(bare);
    state.counters["plugin_switches_per_MB"] = median(pluginSwitches);
    state.counters["bare_switches_per_MB"] = median(bareSwitches);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    if (!earlierRatios.empty())
        state.counters["earlier_ratio"] = median(earlierRatios);
}
BENCHMARK(BM_PluginAgainstBareSocket)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the recorder's process is a QProcess
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
