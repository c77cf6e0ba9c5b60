// Reads arbitrary live frames: the data a frame hands on must lie inside its payload, an audio
// header is cut off within it, and only video and audio pass.
#include "SdkWire.h"

#include <cstdlib>
#include <vector>

using namespace SdkWire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::vector<uint8_t> payload(data, data + size);
    Frame frame;
    if (!readFrame(payload.data(), payload.size(), frame))
        return 0;
    if (frame.kind != 1 && frame.kind != 2)
        abort();
    if (frame.data < payload.data() + kFrameHeader || frame.data + frame.dataLength > payload.data() + payload.size())
        abort();
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < frame.dataLength; ++i)
        sum = sum + frame.data[i];
    (void)videoCodec(frame.codec);
    (void)audioCodec(frame.codec);
    return 0;
}
