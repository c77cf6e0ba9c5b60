// The cost of keeping one frame: a pooled copy of a plug-in record with its payload and
// header, then its release, by payload size (one chunk per class after the first block).
#include "Framework/XdiStreamData2.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Frame
{
    explicit Frame(int length)
        : payload(std::size_t(length), 0x5A)
    {
        record.dataType = XDI_STREAM_DATA_VIDEO;
        record.channel = 0;
        record.data = payload.data();
        record.length = std::uint32_t(length);
        record.header = &video;
    }

    std::vector<std::uint8_t> payload;
    _XDIDATAVIDEO video;
    _XDISTREAMDATA record;
};

void CopyAndRelease(benchmark::State &state)
{
    Frame frame(int(state.range(0)));
    for (auto _ : state) {
        auto *copy = new _XDISTREAMDATA2;
        copy->copy(&frame.record);
        benchmark::DoNotOptimize(copy->data);
        delete copy;
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CopyAndRelease)->Arg(1000)->Arg(10240)->Arg(60000)->Arg(200000)->Arg(1048576);

} // namespace

BENCHMARK_MAIN();
