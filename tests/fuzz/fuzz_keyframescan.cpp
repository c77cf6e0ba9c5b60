// Drives the media file writer's start-code scan of a key frame with arbitrary bytes, as both
// H.264 and H.265: nothing may be read outside the bytes given, and what it returns must be
// parameter sets, each behind a four-byte start code and each a unit of the input.
#include "FFFileWriter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // A copy of exactly the input's length, so that a read past it is caught.
    std::vector<uint8_t> bytes(data, data + size);
    const uint8_t *payload = bytes.empty() ? nullptr : bytes.data();
    for (bool hevc : {false, true}) {
        const QByteArray sets = FFFileWriter::ParameterSets(payload, int(size), hevc);
        if (size_t(sets.size()) > 4 + size * 2)
            abort();
        int at = 0;
        while (at < sets.size()) {
            if (sets.size() - at < 5 || std::memcmp(sets.constData() + at, "\0\0\0\1", 4) != 0)
                abort();
            const uint8_t header = uint8_t(sets.at(at + 4));
            const int type = hevc ? (header >> 1) & 0x3f : header & 0x1f;
            if (hevc ? (type < 32 || type > 34) : (type != 7 && type != 8))
                abort();
            const int next = sets.indexOf(QByteArray("\0\0\0\1", 4), at + 4);
            at = next < 0 ? int(sets.size()) : next;
        }
    }
    return 0;
}
