// The H.264 payload parser over generated packets, its SPS parse over the whole input, and the
// delivery of the input as stored parameter sets.
#include "fuzz_capturepackets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CCodecH264 codec;
    FeedPackets(codec, data, size);
    std::vector<unsigned char> whole(data, data + size);
    int width = 0;
    int height = 0;
    _seq_parameter_set_rbsp_t sps;
    CCodecH264::GetDimension(whole.empty() ? nullptr : whole.data(), static_cast<int>(whole.size()), &sps, &width,
                             &height);
    CCodecH264::IsKeyFrame(whole.empty() ? nullptr : whole.data(), static_cast<int>(whole.size()));
    const size_t half = size / 2;
    codec.SetParameterSets(data, static_cast<int>(half), data + half, static_cast<int>(size - half));
    CBaseRTPStream stream;
    stream.m_sink = [](MCX_CAP_DATA *cap) {
        if (cap->payloadSize < 0 || cap->payloadSize > 4096)
            std::abort();
    };
    codec.InitCodec(&stream);
    return 0;
}
