// Unmasks arbitrary packets: nothing is read or written outside the bytes given, only the
// 50-byte stretch may change, and masking it again gives the input back.
#include "Framing.h"
#include "ProtocolMasks.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint8_t *packet = static_cast<uint8_t *>(malloc(size ? size : 1));
    if (size)
        memcpy(packet, data, size);
    const bool changed = doroze::unmaskAnswer(packet, size);
    size_t differing = 0;
    size_t first = size;
    for (size_t i = 0; i < size; ++i) {
        if (packet[i] != data[i]) {
            ++differing;
            if (first == size)
                first = i;
        }
    }
    if (!changed && differing)
        abort();
    if (changed) {
        const uint32_t command = doroze::readU32(data);
        const size_t stretch
            = 36 + (command == doroze::kAnswerThumbnail ? doroze::kThumbnailMaskedOffset : doroze::kFrameMaskedOffset);
        if (stretch + doroze::kFrameHeaderMaskLength > size)
            abort();
        if (differing && (first < stretch || first >= stretch + doroze::kFrameHeaderMaskLength))
            abort();
        doroze::applyFrameHeaderMask(packet + stretch);
        if (memcmp(packet, data, size) != 0)
            abort();
    }
    free(packet);
    return 0;
}
