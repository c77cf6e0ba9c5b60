// Live video of 16 channels of 1080p30 H.264 at 6 Mbit/s from the protocol device
// (tests/peers/doroze_device.py, a clip made once with ffmpeg, sent as fast as the socket takes it), counted three ways
// in one run: through the plug-in (and the device SDK under it) to a byte-counting stream handler; through the device
// SDK alone to a counting response function (the SDK's and the network library's share); and by a bare socket that asks
// for the same stream and cuts frames by their headers. Each reports this process's CPU time per MB ("cpu_ms_per_MB"):
// the plug-in's own share is the difference between the first two, and the whole road is to stay within 1.6 times the
// bare loop's CPU per MB and reach 0.8 of its frames per second. The bare loop runs twice: with the library's socket
// options, the loop the targets are against (the same socket below both sides, so that the ratio is of what runs above
// it), and with the system's, which shows what those options cost: on loopback the library's small receive buffer makes
// this process's reads carry more of the device's sending (see connectTo), and the plug-in's figure against that loop
// carries this cost too.
#include "DevicePeer.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIParams.h"
#include "NVSDKExports.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kFrames = 3000; // per channel and run: a hundred seconds of video, so that each run is a measurement (at 300 frames a run used 8-18 ms of CPU, and the ratios were noise)
constexpr int kFrameHeader = 124;
constexpr int kPacketHeader = 36;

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

void put32(std::vector<uint8_t> &bytes, size_t at, uint32_t value)
{
    memcpy(bytes.data() + at, &value, 4);
}

// The clip and the device, made once for the run.
struct Emulator
{
    QTemporaryDir folder;
    DevicePeer device;
    std::string problem;

    Emulator()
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
        if (!device.start({QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"), QString::number(kChannels),
                           QStringLiteral("--clip"), clip, QStringLiteral("--live-fps"), QStringLiteral("0"),
                           QStringLiteral("--live-frames"), QString::number(kFrames), QStringLiteral("--endless")},
                          &error))
            problem = "the protocol device did not start: " + error.toStdString();
    }
};

Emulator &emulator()
{
    static Emulator instance;
    return instance;
}

// The library a run loads: the built one, or the one the environment names (an earlier build's,
// to compare the two side by side on the same device).
std::string libraryPath(const char *variable, const char *built)
{
    const char *named = getenv(variable);
    return named && *named ? std::string(named) : std::string(built);
}

// What one run counted, and the wait for its last frame. The waiting thread sleeps until the
// callback that counts the last frame wakes it: a polling wait would be CPU of this process that
// the bare loop, which waits inside recv, does not spend.
struct Counter
{
    std::atomic<long long> frames {0};
    std::atomic<long long> bytes {0};
    std::mutex lock;
    std::condition_variable all;
    void reset()
    {
        frames = 0;
        bytes = 0;
    }
    void count(long long frameBytes)
    {
        bytes += frameBytes;
        if (++frames == kChannels * kFrames) {
            std::lock_guard<std::mutex> guard(lock);
            all.notify_all();
        }
    }
    bool waitForAll(int timeoutMs)
    {
        std::unique_lock<std::mutex> guard(lock);
        return all.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                            [this] { return frames.load() >= kChannels * kFrames; });
    }
};
Counter g_counter;

// Reads what the device logged, so that its output pipe never fills (between runs).
void drain()
{
    emulator().device.waitFor([](const QJsonObject &) { return false; }, 1, 50);
}

// Each way's sums over its runs, for the ratios printed at the end.
struct Totals
{
    double cpuMs = 0;
    double wallMs = 0;
    double megabytes = 0;
    double frames = 0;
    double framesPerSecond() const { return wallMs > 0 ? frames * 1e3 / wallMs : 0; }
    double cpuPerMegabyte() const { return megabytes > 0 ? cpuMs / megabytes : 0; }
};
std::map<std::string, Totals> g_totals;

void report(benchmark::State &state, const std::string &way, double cpuMs, double wallMs)
{
    const double megabytes = double(g_counter.bytes.load()) / 1e6;
    Totals &totals = g_totals[way];
    totals.cpuMs += cpuMs;
    totals.wallMs += wallMs;
    totals.megabytes += megabytes;
    totals.frames += double(g_counter.frames.load());
    state.counters["frames_per_s"] = totals.framesPerSecond();
    state.SetIterationTime(wallMs / 1e3);
    state.counters["MB"] = benchmark::Counter(megabytes, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms_per_MB"]
        = benchmark::Counter(megabytes > 0 ? cpuMs / megabytes : 0, benchmark::Counter::kAvgIterations);
}

// The open and change requests of a stream (action 0, then action 8 with every channel on
// stream index 0 for video and audio), as the plug-in builds them.
std::vector<uint8_t> framePayload(uint32_t sequence, uint32_t action, int entries)
{
    std::vector<uint8_t> payload(56 + 96 * size_t(entries), 0);
    put32(payload, 0, sequence);
    put32(payload, 8, action);
    put32(payload, 52, uint32_t(entries));
    for (int i = 0; i < entries; ++i) {
        put32(payload, 56 + 96 * size_t(i), uint32_t(i));
        put32(payload, 56 + 96 * size_t(i) + 8, 3);
    }
    return payload;
}

// ---- through the plug-in ----

void countStream(unsigned long long, _XDISTREAMDATA *data, void *)
{
    if (data->dataType == 1)
        g_counter.count(data->length);
}

void BM_PluginFromEmulator(benchmark::State &state)
{
    Emulator &device = emulator();
    if (!device.problem.empty()) {
        state.SkipWithError(device.problem.c_str());
        return;
    }
    void *plugin = dlopen(libraryPath("BENCH_DEVPROTO6_PLUGIN", DEVPROTO6_PLUGIN).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        state.SkipWithError(dlerror());
        return;
    }
    const auto get = [plugin](const char *name) { return dlsym(plugin, name); };
    unsigned long long live = reinterpret_cast<XDICreate_t>(get("XDICreate"))(0);
    reinterpret_cast<XDILIVE_RegisterHandler_t>(get("XDILIVE_RegisterHandler"))(
        live, 1, reinterpret_cast<void *>(&countStream), nullptr);
    const auto setChannel = reinterpret_cast<XDILIVE_SetChannel_t>(get("XDILIVE_SetChannel"));
    for (int channel = 0; channel < kChannels; ++channel)
        setChannel(live, channel, true, false, false);
    CXDILiveConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.Port = device.device.port();
    param.User = QStringLiteral("admin");
    param.Password = QStringLiteral("secret");
    const QString xml = CXmlSerializer::ToXml(&param);
    const auto connect = reinterpret_cast<XDILIVE_Connect_t>(get("XDILIVE_Connect"));
    for (auto _ : state) {
        g_counter.reset();
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = processCpuMs();
        // Each connect makes new devices, whose stream sends its frames once.
        if (connect(live, xml) != 1 || !g_counter.waitForAll(120000)) {
            state.SkipWithError("the frames did not all come");
            break;
        }
        report(state, "the plug-in", processCpuMs() - cpu,
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count());
        drain();
    }
    reinterpret_cast<XDIClose_t>(get("XDIClose"))(&live);
}
BENCHMARK(BM_PluginFromEmulator)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- through the device SDK alone ----

struct SdkLogin
{
    std::mutex lock;
    std::condition_variable done;
    std::string session;
};

void BM_SdkCallbackFromEmulator(benchmark::State &state)
{
    Emulator &device = emulator();
    if (!device.problem.empty()) {
        state.SkipWithError(device.problem.c_str());
        return;
    }
    void *library = dlopen(libraryPath("BENCH_NVSDK_LIBRARY", NVSDK_LIBRARY).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        state.SkipWithError(dlerror());
        return;
    }
    const auto get = [library](const char *name) { return dlsym(library, name); };
    const auto createSdk = reinterpret_cast<CreateSDKEx_t>(get("CreateSDKEx"));
    const auto setType = reinterpret_cast<SetSDKType_t>(get("SetSDKType"));
    const auto createDevice = reinterpret_cast<CreateDevice_t>(get("CreateDevice"));
    const auto deleteDevice = reinterpret_cast<DeleteDevice_t>(get("DeleteDevice"));
    const auto setResponse = reinterpret_cast<SetResponseFunction_t>(get("SetResponseFunction"));
    const auto request = reinterpret_cast<RequestCmd_t>(get("RequestCmd"));
    const auto setSession = reinterpret_cast<SetDeviceSessionID_t>(get("SetDeviceSessionID"));
    const auto deleteSdk = reinterpret_cast<DeleteSDK_t>(get("DeleteSDK"));
    clsNVSDK *sdk = createSdk(int(2 * std::max(1u, std::thread::hardware_concurrency())));
    setType(sdk, 0);
    const std::string port = std::to_string(device.device.port());
    const auto send = [&](int id, uint32_t code, int sub, const std::vector<uint8_t> &bytes) {
        _KeyToValues list(20, 1024);
        if (code == 1)
            list.insert("USE_SSL", "FALSE");
        list.insert("COMMAND", std::to_string(code).c_str());
        if (sub >= 0)
            list.insert("SUB_COMMAND", std::to_string(sub).c_str());
        char *payload = new char[bytes.size()];
        memcpy(payload, bytes.data(), bytes.size());
        return request(sdk, id, &list, payload, nullptr);
    };
    for (auto _ : state) {
        g_counter.reset();
        _KeyToValues keys(20, 1024);
        keys.insert("SOCKET_TYPE", "2");
        keys.insert("ADDRESS", "127.0.0.1");
        keys.insert("PORT", port.c_str());
        const int id = createDevice(sdk, &keys);
        SdkLogin login;
        setResponse(
            sdk, id,
            [&login](_KeyToValues &, void *packet) {
                if (!packet)
                    return;
                const auto *bytes = static_cast<const uint8_t *>(packet);
                const uint32_t code = u32(bytes);
                const uint32_t length = u32(bytes + 4);
                if ((code == 0x80001000 || code == 0x80001004) && length >= uint32_t(kFrameHeader)) {
                    g_counter.count(u32(bytes + kPacketHeader + 104));
                } else if (code == 0x80000001 && length >= 44) {
                    std::lock_guard<std::mutex> lock(login.lock);
                    login.session.assign(reinterpret_cast<const char *>(bytes + kPacketHeader),
                                         strnlen(reinterpret_cast<const char *>(bytes + kPacketHeader), 44));
                    login.done.notify_all();
                }
            },
            nullptr);
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = processCpuMs();
        std::vector<uint8_t> credentials(96, 0);
        put32(credentials, 0, 1);
        memcpy(credentials.data() + 4, "admin", 5);
        memcpy(credentials.data() + 36, "secret", 6);
        send(id, 1, -1, credentials);
        std::string session;
        {
            std::unique_lock<std::mutex> lock(login.lock);
            login.done.wait_for(lock, std::chrono::seconds(10), [&login] { return !login.session.empty(); });
            session = login.session;
        }
        if (session.empty()) {
            state.SkipWithError("no login answer");
            break;
        }
        setSession(sdk, id, session.c_str());
        send(id, 0x1000, 0, framePayload(1, 0, 0));
        send(id, 0x1000, 0, framePayload(2, 8, kChannels));
        const bool all = g_counter.waitForAll(120000);
        const double used = processCpuMs() - cpu;
        const double elapsed
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
        setResponse(sdk, id, nullptr, nullptr);
        deleteDevice(sdk, id);
        if (!all) {
            state.SkipWithError("the frames did not all come");
            break;
        }
        report(state, "the device SDK", used, elapsed);
        drain();
    }
    deleteSdk(sdk);
}
BENCHMARK(BM_SdkCallbackFromEmulator)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- a bare socket ----

// Reads exactly `size` bytes; false when the connection ends first.
bool readAll(int fd, uint8_t *into, size_t size)
{
    while (size > 0) {
        const ssize_t got = recv(fd, into, size, 0);
        if (got <= 0)
            return false;
        into += got;
        size -= size_t(got);
    }
    return true;
}

bool writeAll(int fd, const std::vector<uint8_t> &bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t put = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (put <= 0)
            return false;
        sent += size_t(put);
    }
    return true;
}

// `likeTheLibrary`: the options the network library sets on its connections (a 32 KiB receive
// buffer, no delay). The small buffer keeps the device's window small, so that every read also
// pays for the sender's next segments on loopback; with them the two loops differ only in what
// happens above the socket.
int connectTo(int port, bool likeTheLibrary = false)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && likeTheLibrary) {
        const int one = 1;
        const int receiveBuffer = 32768;
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    return fd;
}

// The connection header (magic, session) once, then one request: header and payload.
std::vector<uint8_t> packet(const std::string *session, uint32_t code, const std::vector<uint8_t> &payload)
{
    std::vector<uint8_t> bytes;
    if (session) {
        bytes.resize(76, 0);
        const uint8_t magic[] = {0x00, 0x00, 0x3f, 0xa5};
        memcpy(bytes.data(), magic, 4);
        memcpy(bytes.data() + 4, session->data(), std::min<size_t>(session->size(), 72));
    }
    const size_t at = bytes.size();
    bytes.resize(at + kPacketHeader + payload.size(), 0);
    put32(bytes, at, code);
    put32(bytes, at + 4, uint32_t(payload.size()));
    put32(bytes, at + 24, uint32_t(payload.size()));
    memcpy(bytes.data() + at + kPacketHeader, payload.data(), payload.size());
    return bytes;
}

void BM_BareSocketFromEmulator(benchmark::State &state)
{
    const bool likeTheLibrary = state.range(0) != 0;
    Emulator &device = emulator();
    if (!device.problem.empty()) {
        state.SkipWithError(device.problem.c_str());
        return;
    }
    const int port = device.device.port();
    std::vector<uint8_t> buffer(16 << 20);
    for (auto _ : state) {
        g_counter.reset();
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = processCpuMs();
        // Log in on a connection of its own; the answer's first 44 bytes are the session.
        const int command = connectTo(port);
        std::vector<uint8_t> credentials(96, 0);
        put32(credentials, 0, 1);
        memcpy(credentials.data() + 4, "admin", 5);
        memcpy(credentials.data() + 36, "secret", 6);
        const std::string none;
        uint8_t head[kPacketHeader];
        std::string session;
        if (command >= 0 && writeAll(command, packet(&none, 1, credentials)) && readAll(command, head, sizeof head)
            && u32(head + 4) >= 44 && u32(head + 4) <= buffer.size() && readAll(command, buffer.data(), u32(head + 4)))
            session.assign(reinterpret_cast<const char *>(buffer.data()),
                           strnlen(reinterpret_cast<const char *>(buffer.data()), 44));
        if (command >= 0)
            close(command);
        const int media = session.empty() ? -1 : connectTo(port, likeTheLibrary);
        if (media < 0 || !writeAll(media, packet(&session, 0x1000, framePayload(1, 0, 0)))
            || !writeAll(media, packet(nullptr, 0x1000, framePayload(2, 8, kChannels)))) {
            if (media >= 0)
                close(media);
            state.SkipWithError("no stream from the device");
            break;
        }
        // Cut the stream by its headers and count the frames' data.
        bool cut = true;
        while (cut && g_counter.frames.load() < kChannels * kFrames) {
            cut = readAll(media, head, sizeof head);
            const uint32_t length = cut ? u32(head + 4) : 0;
            cut = cut && length <= buffer.size() && readAll(media, buffer.data(), length);
            if (cut && (u32(head) == 0x80001000 || u32(head) == 0x80001004) && length >= uint32_t(kFrameHeader)
                && kFrameHeader + size_t(u32(buffer.data() + 104)) <= length) {
                g_counter.count(u32(buffer.data() + 104));
            }
        }
        close(media);
        if (!cut) {
            state.SkipWithError("the stream ended early");
            break;
        }
        report(state, likeTheLibrary ? "the bare loop with the library's options" : "the bare loop", processCpuMs() - cpu,
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count());
        drain();
    }
}
// 0: the system's default socket options; 1: the library's.
BENCHMARK(BM_BareSocketFromEmulator)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the device's process is a QProcess
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Against each bare loop: frames per second and CPU per MB. The targets (at least 0.8, at most 1.6) are against the
    // loop with the library's options; against the one with the system's, the socket options' own cost is in the figure.
    for (const char *way : {"the plug-in", "the device SDK"}) {
        for (const char *bare : {"the bare loop", "the bare loop with the library's options"}) {
            const auto road = g_totals.find(way);
            const auto loop = g_totals.find(bare);
            if (road == g_totals.end() || loop == g_totals.end() || loop->second.framesPerSecond() <= 0
                || loop->second.cpuPerMegabyte() <= 0)
                continue;
            printf("%s / %s: frames per second %.2f, CPU per MB %.2f\n", way, bare,
                   road->second.framesPerSecond() / loop->second.framesPerSecond(),
                   road->second.cpuPerMegabyte() / loop->second.cpuPerMegabyte());
        }
    }
    printf("(targets against the bare loop with the library's options; against the bare loop with the system's, "
           "the figure also carries what the library's 32 KiB receive buffer costs on loopback)\n");
    benchmark::Shutdown();
    return 0;
}
