// The MPEG-4 Visual payload parser over generated packets, and its VOL and VOP scans over the
// whole input.
#include "fuzz_capturepackets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CCodecMpeg4 codec;
    FeedPackets(codec, data, size);
    std::vector<unsigned char> whole(data, data + size);
    int width = 0;
    int height = 0;
    CCodecMpeg4::GetDimension(whole.empty() ? nullptr : whole.data(), static_cast<int>(whole.size()), &width, &height);
    CCodecMpeg4::IsKeyFrame(whole.empty() ? nullptr : whole.data(), static_cast<int>(whole.size()));
    return 0;
}
