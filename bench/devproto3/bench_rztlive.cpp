// Live video of 16 channels of 1080p30 H.264 at 6 Mbit/s from the test recorder
// (tests/peers/rzt_recorder.py, a clip made once with ffmpeg, every channel streaming it at
// 30 fps), counted two ways in one run: through the plug-in to a byte-counting stream handler,
// and by a bare socket that logs in, asks for the same channels and cuts the frames by their
// headers. Each reports this process's CPU time per MB ("cpu_ms_per_MB"); the plug-in's road is
// to stay within 1.5 times the bare loop's, with no copy or allocation of its own per frame.
#include "DevicePeer.h"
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

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kFrames = 300; // per channel and run: ten seconds of video
constexpr uint32_t kVideo = 2;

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
                           QStringLiteral("--height"), QStringLiteral("1080")},
                          &error))
            problem = "the test recorder did not start: " + error.toStdString();
    }
};

Recorder &recorder()
{
    static Recorder instance;
    return instance;
}

// What one run counted, and the wait for its last frame: woken once by that frame, so that the
// wait costs no CPU of its own beside the road it measures.
struct Counter
{
    std::atomic<long long> frames {0};
    std::atomic<long long> bytes {0};
    std::mutex lock;
    std::condition_variable done;
    void reset()
    {
        frames = 0;
        bytes = 0;
    }
    void add(long long length)
    {
        bytes += length;
        if (++frames == kChannels * kFrames) {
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

// The counters are the run's totals so far: MB per run, and CPU per MB over every run.
struct Totals
{
    double cpuMs = 0;
    double megabytes = 0;
    int runs = 0;
};

void report(benchmark::State &state, Totals &totals, double cpuMs, double wallMs)
{
    totals.cpuMs += cpuMs;
    totals.megabytes += double(g_counter.bytes.load()) / 1e6;
    ++totals.runs;
    state.SetIterationTime(wallMs / 1e3);
    state.counters["MB"] = totals.megabytes / totals.runs;
    state.counters["cpu_ms_per_MB"] = totals.megabytes > 0 ? totals.cpuMs / totals.megabytes : 0;
}

// ---- through the plug-in ----

void countStream(unsigned long long, _XDISTREAMDATA *data, void *)
{
    if (data->dataType == 1)
        g_counter.add(data->length);
}

// `library`: the built plug-in, or an earlier build's copy to compare side by side (main).
void PluginFromRecorder(benchmark::State &state, const std::string &library)
{
    Recorder &device = recorder();
    if (!device.problem.empty()) {
        state.SkipWithError(device.problem.c_str());
        return;
    }
    void *plugin = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        state.SkipWithError(dlerror());
        return;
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
    Totals totals;
    for (auto _ : state) {
        unsigned long long live = create(0);
        registerHandler(live, 1, reinterpret_cast<void *>(&countStream), nullptr);
        g_counter.reset();
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = processCpuMs();
        bool started = connect(live, xml) == 1;
        for (int channel = 0; started && channel < kChannels; ++channel) {
            CXDILiveStreamParam stream;
            stream.Channel = channel;
            stream.StreamDataType = 3;
            started = openStream(live, CXmlSerializer::ToXml(&stream));
            setChannel(live, channel, true, false, channel == kChannels - 1);
        }
        if (!started || !g_counter.waitForAll(120000)) {
            close(&live);
            state.SkipWithError("the frames did not all come");
            break;
        }
        const double cpuMs = processCpuMs() - cpu;
        const double wallMs
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
        close(&live);
        report(state, totals, cpuMs, wallMs);
        drain();
    }
}

void BM_PluginFromRecorder(benchmark::State &state)
{
    PluginFromRecorder(state, DEVPROTO3_PLUGIN);
}
BENCHMARK(BM_PluginFromRecorder)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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

void BM_BareSocketFromRecorder(benchmark::State &state)
{
    Recorder &device = recorder();
    if (!device.problem.empty()) {
        state.SkipWithError(device.problem.c_str());
        return;
    }
    std::vector<uint8_t> buffer(16 << 20);
    Totals totals;
    for (auto _ : state) {
        g_counter.reset();
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = processCpuMs();
        // The main stream's plain login (purpose 100), its acceptance (4097 at 12), then every
        // channel asked for.
        const int fd = connectTo(device.device.port());
        uint8_t head[rzt::kHeaderSize];
        const bool streaming = fd >= 0
            && writeAll(fd, rzt::BuildLogin(rzt::LoginForm::Plain, {"admin", "secret", 100, 0}))
            && readAll(fd, head, sizeof head) && u32(head + 12) == 4097
            && writeAll(fd, rzt::ControlRequest(0, {(1u << kChannels) - 1}));
        // Cut the stream by its headers and count the video frames' data.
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
        if (fd >= 0)
            ::close(fd);
        if (!cut) {
            state.SkipWithError("the stream ended early");
            break;
        }
        report(state, totals, processCpuMs() - cpu,
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count());
        drain();
    }
}
BENCHMARK(BM_BareSocketFromRecorder)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the recorder's process is a QProcess
    benchmark::Initialize(&argc, argv);
    // RZT_LIVE_EARLIER_PLUGIN names an earlier build's plug-in (a copy beside the built one, under
    // another name): it runs too, in the same run on the same recorder.
    if (const char *earlier = getenv("RZT_LIVE_EARLIER_PLUGIN"); earlier && *earlier) {
        const std::string library = earlier;
        benchmark::RegisterBenchmark("BM_PluginFromRecorder/earlier",
                                     [library](benchmark::State &state) { PluginFromRecorder(state, library); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
