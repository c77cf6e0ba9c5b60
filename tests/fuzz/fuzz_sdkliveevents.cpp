// Reads arbitrary live event payloads (the answer packet's payload): a frame under 16 bytes is
// refused, and what is read matches the payload's words.
#include "SdkLiveWire.h"
#include "SdkWire.h"

#include <cstdlib>
#include <vector>

using namespace SdkWire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    // Either a whole packet (header and payload) or a bare payload.
    Packet packet;
    const uint8_t *payload = bytes.data();
    size_t length = bytes.size();
    if (readPacket(bytes.data(), bytes.size(), packet)) {
        payload = packet.payload;
        length = packet.length;
    }
    LiveEvent event;
    const bool read = readLiveEvent(payload, length, event);
    if (read != (length >= 16))
        abort();
    if (read && (event.bits != u32(payload) || event.channel != u32(payload + 12)))
        abort();
    return 0;
}
