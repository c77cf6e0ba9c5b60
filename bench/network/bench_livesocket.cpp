// The live connection's cost against a bare reader of the same bytes, in one run. The test
// device streams the 1080p clip's access units as live frame answers, every fifth one masked, as
// fast as the socket takes them. The same stream goes once through NVNetwork (a live socket, raw
// delivery, a callback that counts) and once through a blocking recv loop that cuts frames by the
// length word. Reported: frames per second and process CPU per MB of each, and their ratios (the
// aim: NVNetwork at least 0.8 of the bare loop's frames per second, at most 1.6 times its CPU per
// MB). The device runs in its own process, so its CPU is not counted. The benchmark's own thread
// sleeps on a condition that the callback of the last frame signals: a polling wait would count
// CPU that the bare loop, which waits inside recv, does not spend.
#include "DevicePeer.h"
#include "Framing.h"
#include "NVNetwork.h"
#include "Utilities.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Long enough (about half a second a side) that the connect and the first window are noise.
constexpr uint32_t kFrames = 15000;
constexpr uint32_t kLiveFrame = 0x80001000u;

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool startDevice(DevicePeer &device)
{
    QString error;
    const bool started = device.start({QStringLiteral("--session"), QStringLiteral("S-41"), QStringLiteral("--clip"),
                                       QStringLiteral(DOROZE_CLIP), QStringLiteral("--live-fps"), QStringLiteral("0"),
                                       QStringLiteral("--live-frames"), QString::number(kFrames),
                                       QStringLiteral("--mask-every"), QStringLiteral("5")},
                                      &error);
    if (!started)
        fprintf(stderr, "%s\n", qPrintable(error));
    return started;
}

// One channel's start request: 56-byte head and one entry for channel 1.
std::vector<uint8_t> startPayload()
{
    std::vector<uint8_t> payload(56 + 96, 0);
    doroze::writeU32(payload.data() + 52, 1);
    doroze::writeU32(payload.data() + 56, 1);
    return payload;
}

struct Result
{
    double framesPerSecond = 0;
    double cpuPerMegabyte = 0;
};
Result g_library;
Result g_bare;

void BM_NVNetwork(benchmark::State &state)
{
    for (auto _ : state) {
        DevicePeer device;
        if (!startDevice(device)) {
            state.SkipWithError("the test device did not start");
            return;
        }
        // One I/O thread for one stream: a second only adds hand-offs between threads.
        clsDorozeNetworkMgrIF *manager = create_network_mgr(1);
        std::atomic<uint32_t> frames {0};
        std::atomic<uint64_t> bytes {0};
        std::mutex doneMutex;
        std::condition_variable done;
        manager->set_response_notify(
            7,
            [&](_KeyToValues &, void *packet) {
                if (packet && doroze::readU32(static_cast<const uint8_t *>(packet)) == kLiveFrame) {
                    bytes += 36 + doroze::readU32(static_cast<const uint8_t *>(packet) + 4);
                    if (++frames == kFrames) {
                        std::lock_guard<std::mutex> lock(doneMutex);
                        done.notify_all();
                    }
                }
            },
            nullptr);
        auto socket = manager->create_socket(7, SOCKET_TYPE_LIVE, SOCKET_CONNECT_DIRECT);
        socket->set_address("127.0.0.1");
        socket->set_port(static_cast<unsigned short>(device.port()));
        socket->set_session_id("S-41");
        const std::vector<uint8_t> start = startPayload();
        char *payload = new char[start.size()];
        memcpy(payload, start.data(), start.size());
        NVKeyValueMap request {{"COMMAND", "4096"}, {"ENABLE_MULTI_LIVESOCKET", "FALSE"}};
        const double cpu0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        manager->request_command_to_socket(socket->get_socket_index(), request, payload, nullptr);
        {
            std::unique_lock<std::mutex> lock(doneMutex);
            done.wait_until(lock, t0 + std::chrono::seconds(120), [&] { return frames >= kFrames; });
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double cpu = cpuSeconds() - cpu0;
        state.SetIterationTime(seconds);
        g_library = {frames / seconds, cpu * 1e3 / (double(bytes) / 1e6)};
        state.counters["frames_per_s"] = g_library.framesPerSecond;
        state.counters["cpu_ms_per_MB"] = g_library.cpuPerMegabyte;
        socket->destroy();
        socket.reset();
        delete_network_mgr(manager);
        if (frames < kFrames)
            state.SkipWithError("the stream did not arrive whole");
    }
}

void BM_BareRecvLoop(benchmark::State &state)
{
    for (auto _ : state) {
        DevicePeer device;
        if (!startDevice(device)) {
            state.SkipWithError("the test device did not start");
            return;
        }
        // From before the connect, as the library side's time and CPU include its connect.
        const double cpu0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(device.port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The same socket options as the library's connections (a 32 KiB receive buffer, no delay),
        // so that the two differ only in what happens above the socket.
        const int one = 1;
        const int receiveBuffer = 32768;
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            state.SkipWithError("cannot connect to the test device");
            return;
        }
        std::vector<uint8_t> packet(doroze::kConnectHeaderLength);
        doroze::makeConnectHeader("S-41", packet.data());
        const std::vector<uint8_t> start = startPayload();
        uint8_t header[doroze::kPacketHeaderLength];
        doroze::makePacketHeader(header);
        doroze::writeU32(header, 0x1000);
        doroze::writeU32(header + 4, uint32_t(start.size()));
        doroze::writeU32(header + 24, uint32_t(start.size()));
        packet.insert(packet.end(), header, header + sizeof header);
        packet.insert(packet.end(), start.begin(), start.end());
        ::send(fd, packet.data(), packet.size(), 0);
        std::vector<uint8_t> buffer(1 << 22);
        size_t held = 0;
        uint32_t frames = 0;
        uint64_t bytes = 0;
        while (frames < kFrames) {
            if (held == buffer.size())
                buffer.resize(buffer.size() * 2);
            const ssize_t got = ::recv(fd, buffer.data() + held, buffer.size() - held, 0);
            if (got <= 0)
                break;
            held += size_t(got);
            size_t at = 0;
            while (held - at >= doroze::kPacketHeaderLength) {
                const size_t length = doroze::kPacketHeaderLength + doroze::readU32(buffer.data() + at + 4);
                if (held - at < length)
                    break;
                if (doroze::readU32(buffer.data() + at) == kLiveFrame) {
                    ++frames;
                    bytes += length;
                }
                at += length;
            }
            memmove(buffer.data(), buffer.data() + at, held - at);
            held -= at;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double cpu = cpuSeconds() - cpu0;
        ::close(fd);
        state.SetIterationTime(seconds);
        g_bare = {frames / seconds, cpu * 1e3 / (double(bytes) / 1e6)};
        state.counters["frames_per_s"] = g_bare.framesPerSecond;
        state.counters["cpu_ms_per_MB"] = g_bare.cpuPerMegabyte;
        if (frames < kFrames)
            state.SkipWithError("the stream did not arrive whole");
    }
}

BENCHMARK(BM_NVNetwork)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRecvLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_bare.framesPerSecond > 0 && g_bare.cpuPerMegabyte > 0)
        printf("NVNetwork / bare loop: frames per second %.2f (aim >= 0.8), CPU per MB %.2f (aim <= 1.6)\n",
               g_library.framesPerSecond / g_bare.framesPerSecond, g_library.cpuPerMegabyte / g_bare.cpuPerMegabyte);
    benchmark::Shutdown();
    return 0;
}
