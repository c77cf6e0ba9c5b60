// Reads arbitrary time-line answers and works out their codes: every flag read lies inside the
// payload, each channel gets one code per item, and the overlap flags only for minutes.
#include "SdkRecordedWire.h"
#include "SdkWire.h"

#include <cstdlib>
#include <vector>

using namespace SdkWire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8 || size > (1u << 20))
        return 0;
    // The first eight bytes pick the daylight-saving end; the rest is the answer.
    const int64_t dstEnd = int32_t(u32(data));
    const bool dst = data[4] & 1;
    const std::vector<uint8_t> bytes(data + 8, data + size);
    TimeLine line;
    if (!readTimeLine(bytes.data(), bytes.size(), line))
        return 0;
    // Keep a run's memory bounded: the table fits the payload, but codes take four times as much.
    if (uint64_t(line.channels) * line.items > (1u << 18))
        return 0;
    const TimeLineCodes codes = timeLineCodes(line, dst, dstEnd - 3600, dstEnd);
    if (codes.message != 0 && codes.status.size() != line.channels)
        abort();
    for (const auto &channel : codes.status) {
        if (channel.size() != line.items)
            abort();
        for (int32_t code : channel)
            if (code != 0 && (code < 20 || code > 23))
                abort();
    }
    if (codes.message != 57 && !codes.overlap.empty())
        abort();
    return 0;
}
