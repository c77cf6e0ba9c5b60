// The RFC 2435 JPEG payload parser over generated packets.
#include "fuzz_capturepackets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CCodecJpeg codec;
    FeedPackets(codec, data, size);
    return 0;
}
