// Reads arbitrary login probe answers: the header is the first 36 bytes, the payload the rest.
// Nothing past the payload may be read, a usable answer names a selector of at most 4, and a
// nonce is taken only from a payload that reaches its end.
#include "Answers.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 36 || size > 65536)
        return 0;
    const std::vector<uint8_t> packet(data, data + size);
    const uint32_t payload = uint32_t(size - 36);
    const doroze::ProbeAnswer answer = doroze::readProbeAnswer(packet.data(), payload);
    if (answer.usable && answer.selector > 4)
        abort();
    if (answer.withNonce && payload < 204)
        abort();
    if (answer.usable && payload <= 52)
        abort();
    return 0;
}
