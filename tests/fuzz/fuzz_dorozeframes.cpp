// Cuts frames out of arbitrary bytes as the reader does, delivered in pieces: a frame never
// reaches past the bytes given nor beyond the cap, and an oversize header stops the stream.
#include "Framing.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks a small cap, so the oversize path is reached with small inputs too.
    const size_t cap = data[0] == 0 ? doroze::kReceiveBufferMax : 36 + size_t(data[0]) * 4;
    const size_t piece = 1 + data[1] % 64;
    data += 2;
    size -= 2;
    std::vector<uint8_t> buffer;
    size_t fed = 0;
    while (fed < size) {
        const size_t n = size - fed < piece ? size - fed : piece;
        buffer.insert(buffer.end(), data + fed, data + fed + n);
        fed += n;
        // An exact-size copy, so that a read past the bytes given is caught.
        for (;;) {
            uint8_t *view = static_cast<uint8_t *>(malloc(buffer.size() ? buffer.size() : 1));
            if (!buffer.empty())
                memcpy(view, buffer.data(), buffer.size());
            const doroze::CutResult cut = doroze::cutFrame(view, buffer.size(), cap);
            free(view);
            if (cut.status == doroze::CutStatus::NeedMore)
                break;
            if (cut.status == doroze::CutStatus::Oversize) {
                if (uint64_t(36) + cut.payloadLength <= cap)
                    abort();
                return 0;
            }
            if (cut.frameLength < 36 || cut.frameLength > buffer.size() || cut.frameLength > cap)
                abort();
            if (cut.frameLength != 36 + size_t(cut.payloadLength))
                abort();
            buffer.erase(buffer.begin(), buffer.begin() + long(cut.frameLength));
        }
        if (buffer.size() > cap + piece)
            abort();
    }
    return 0;
}
