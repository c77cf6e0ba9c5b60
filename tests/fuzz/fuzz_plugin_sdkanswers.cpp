// Reads arbitrary answers with every answer reader: the first byte picks the reader, the rest
// is the payload. Whatever a reader hands back must lie inside the payload (AddressSanitizer
// checks the reads behind the pointers).
#include "SdkWire.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace SdkWire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    // A copy of exactly the payload's size, so a read past it is caught.
    const std::vector<uint8_t> payload(data + 1, data + size);
    const uint8_t *p = payload.data();
    const size_t n = payload.size();
    const auto inside = [&](const uint8_t *at, size_t length) {
        if (length && (at < p || at + length > p + n))
            abort();
    };
    switch (data[0] % 6) {
    case 0: {
        LoginAnswer login;
        if (readLoginAnswer(p, n, login) && login.session.size() > kSessionText)
            abort();
        break;
    }
    case 1: {
        DeviceInfoAnswer info;
        if (readDeviceInfo(p, n, info)) {
            inside(info.block, kDeviceInfoBlock);
            inside(info.cameraEntries, kCameraEntry * size_t(info.cameras));
        }
        break;
    }
    case 2: {
        MediaInfoAnswer media;
        if (readMediaInfo(p, n, media))
            inside(media.entries, kMediaEntry * size_t(media.count));
        break;
    }
    case 3: {
        RecordStatusAnswer status;
        if (readRecordStatus(p, n, status))
            inside(status.values, 4 * size_t(status.count));
        break;
    }
    case 4: {
        std::string name;
        for (int i = 0; i < diskCount(p, n) && readDiskName(p, n, i, name); ++i) { }
        break;
    }
    default: {
        std::vector<uint8_t> whole(kPacketHeader, 0);
        whole.insert(whole.end(), payload.begin(), payload.end());
        Packet packet;
        // The header states a length of its own: the reader must hold it to the bytes there are.
        if (readPacket(whole.data(), whole.size(), packet))
            inside(packet.payload, packet.length);
        break;
    }
    }
    return 0;
}
