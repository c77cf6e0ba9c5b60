// The plug-in's share of a live frame's cost: 16 channels of 1080p-sized H.264 frames, already
// in memory as the device SDK hands them over, through the SDK device's answer dispatch and the
// live object's frame reader to a byte-counting stream handler, against a bare loop that cuts the
// same bytes by their headers. The plug-in copies and allocates nothing per frame, so the two
// should stay within a small factor of each other (the records are built on the stack).
#include "SDKDevice.h"
#include "XDILive.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kFramesPerChannel = 30;

void put(std::vector<uint8_t> &bytes, size_t at, uint32_t value)
{
    memcpy(bytes.data() + at, &value, 4); // the benchmark runs on little-endian machines
}

// One second of video: 30 frames per channel, a key frame of 200 KB first, then 25 KB frames.
std::vector<std::vector<uint8_t>> makePackets()
{
    std::vector<std::vector<uint8_t>> packets;
    for (int frame = 0; frame < kFramesPerChannel; ++frame)
        for (int channel = 0; channel < kChannels; ++channel) {
            const size_t data = frame == 0 ? 200000 : 25000;
            std::vector<uint8_t> bytes(36 + 124 + data, 0x5a);
            put(bytes, 0, 0x80001000u);
            put(bytes, 4, uint32_t(124 + data));
            memset(bytes.data() + 36, 0, 124);
            put(bytes, 36 + 28, uint32_t(channel));
            put(bytes, 36 + 36, 1);
            put(bytes, 36 + 40, 1920);
            put(bytes, 36 + 44, 1080);
            put(bytes, 36 + 48, 1);
            bytes[36 + 52] = frame == 0 ? 1 : 0;
            put(bytes, 36 + 104, uint32_t(data));
            packets.push_back(std::move(bytes));
        }
    return packets;
}

size_t g_counted = 0;

void countBytes(unsigned long long, _XDISTREAMDATA *data, void *)
{
    g_counted += data->length;
}

size_t totalBytes(const std::vector<std::vector<uint8_t>> &packets)
{
    size_t total = 0;
    for (const auto &packet : packets)
        total += packet.size();
    return total;
}

void BM_PluginFrames(benchmark::State &state)
{
    const auto packets = makePackets();
    CXDILive live;
    live.RegisterStreamHandler(&countBytes, nullptr);
    const auto device = std::make_shared<SdkDevice>(OPMODE_LIVE_STREAM);
    device->registerLiveCallback(&CXDILive::OnLiveStream, nullptr, &live,
                                 reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(&live)));
    _KeyToValues result(20, 1024);
    result.insert("COMMAND", "2147487744");
    result.insert("RESULT", "SUCCESSED");
    for (auto _ : state)
        for (const auto &packet : packets)
            device->process_response(result, const_cast<uint8_t *>(packet.data()));
    device->registerLiveCallback(nullptr, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(g_counted);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(totalBytes(packets)));
}
BENCHMARK(BM_PluginFrames)->Unit(benchmark::kMillisecond);

// The floor: read each header, find the data, count it.
void BM_BareHeaderCut(benchmark::State &state)
{
    const auto packets = makePackets();
    for (auto _ : state)
        for (const auto &packet : packets) {
            uint32_t length = 0;
            memcpy(&length, packet.data() + 36 + 104, 4);
            if (36 + 124 + size_t(length) <= packet.size())
                g_counted += length;
            benchmark::DoNotOptimize(g_counted);
        }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(totalBytes(packets)));
}
BENCHMARK(BM_BareHeaderCut)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
