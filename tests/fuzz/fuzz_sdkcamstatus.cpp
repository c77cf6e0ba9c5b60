// Reads arbitrary camera-status payloads: never more entries than the payload holds, whatever the
// count claims, and texts that end within their 64-byte fields.
#include "SdkLiveWire.h"

#include <cstdlib>
#include <vector>

using namespace SdkWire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::vector<uint8_t> payload(data, data + size);
    std::vector<CameraStatus> entries;
    if (!readCameraStatus(payload.data(), payload.size(), entries))
        return 0;
    if (!entries.empty() && kCamStatusHead + kCamStatusEntry * entries.size() > payload.size())
        abort();
    for (const CameraStatus &entry : entries) {
        if (entry.text.size() > 64 || entry.firmware.size() > 64)
            abort();
        const int state = connectionState(entry.flags);
        if (state < 1 || state > 3 || !codecName(entry.codec))
            abort();
    }
    return 0;
}
