// A decoder plug-in for the playback stream's tests: it keeps the sequence number of every frame
// it is given and gives no picture, as a decoder does while it holds frames for reordering.
#include "Framework/XDIDecoderFunctions.h"
#include "Framework/XdiStreamData2.h"

#include <vector>

#define TEST_EXPORT __attribute__((visibility("default")))

namespace {
std::vector<unsigned long long> g_decoded;
} // namespace

extern "C" TEST_EXPORT std::vector<unsigned long long> *TestCountingDecoder_Decoded()
{
    return &g_decoded;
}

extern "C" TEST_EXPORT unsigned long long XDICreate(unsigned int kind)
{
    return kind == 2 ? 0x2222 : 0;
}

extern "C" TEST_EXPORT void XDIClose(unsigned long long *handle)
{
    *handle = 0;
}

extern "C" TEST_EXPORT bool XDIDECODER_Decode(unsigned long long, _XDISTREAMDATA *stream, _XDIDECODEDATA *)
{
    g_decoded.push_back(stream ? stream->reserved0 : 0);
    return false;
}
