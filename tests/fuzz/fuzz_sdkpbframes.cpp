// Reads arbitrary playback, export and thumbnail answers as whole packets: what a reader hands
// on must lie inside the packet's payload, and only video and audio frames pass.
#include "SdkRecordedWire.h"
#include "SdkWire.h"

#include <cstdlib>
#include <vector>

using namespace SdkWire;

namespace {

void touch(const uint8_t *from, uint32_t length, const uint8_t *begin, const uint8_t *end)
{
    if (from < begin || from + length > end)
        abort();
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < length; ++i)
        sum = sum + from[i];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    const uint8_t *begin = bytes.data();
    const uint8_t *end = begin + bytes.size();
    Packet packet;
    Frame frame;
    if (readPacket(begin, bytes.size(), packet) && readFrame(packet.payload, packet.length, frame)) {
        if (frame.kind != 1 && frame.kind != 2)
            abort();
        touch(frame.data, frame.dataLength, packet.payload + kFrameHeader, packet.payload + packet.length);
    }
    Thumbnail thumbnail;
    if (readThumbnail(begin, bytes.size(), thumbnail))
        touch(thumbnail.data, thumbnail.dataLength, begin + 76, end);
    return 0;
}
