// Drives the thumbnail decoder with frames of arbitrary bytes as a device would send them: a frame
// either decodes into exactly the picture asked for, within the room given, or fails leaving the
// caller's buffer as it was; nothing is written past the room.
//   byte 0: codec (MJPEG, MPEG-4, H.264, HEVC); byte 1: bit 0 asks for the source size;
//   byte 2: shortens the room by that many bytes; the rest is the frame.
#include "ThumbnailDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {

constexpr AVCodecID kCodecs[] = {AV_CODEC_ID_MJPEG, AV_CODEC_ID_MPEG4, AV_CODEC_ID_H264, AV_CODEC_ID_HEVC};
constexpr unsigned char kCanary = 0xa5;
// The room for a source-sized picture: enough for small frames, so that large ones hit the limit.
constexpr int kSourceRoom = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    static ThumbnailDecoder decoders[4];
    if (size < 4)
        return 0;
    const int which = data[0] % 4;
    const bool sourceSize = data[1] & 1;
    const int shorten = data[2];
    data += 3;
    size -= 3;

    ThumbnailDecoder &decoder = decoders[which];
    if (!decoder.isOpened() && !decoder.open_codec(kCodecs[which]))
        abort();

    const int room = (sourceSize ? kSourceRoom : ThumbnailDecoder::kBytes) - shorten;
    // A guard band after the room shows any write past it.
    std::vector<unsigned char> output(size_t(room) + 64, kCanary);
    int length = room;
    const bool decoded = decoder.decode(data, int(size), ThumbnailDecoder::kWidth,
                                        sourceSize ? 0 : ThumbnailDecoder::kHeight, output.data(), &length);
    if (!decoded) {
        if (length != room)
            abort();
        for (unsigned char byte : output) {
            if (byte != kCanary)
                abort();
        }
        return 0;
    }
    if (length <= 0 || length > room || length % 4 != 0)
        abort();
    if (!sourceSize && length != ThumbnailDecoder::kBytes)
        abort();
    for (size_t i = size_t(length); i < output.size(); ++i) {
        if (output[i] != kCanary)
            abort();
    }
    return 0;
}
