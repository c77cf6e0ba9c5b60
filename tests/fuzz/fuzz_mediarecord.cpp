// Drives the playback stream's media-record builder with frame headers of arbitrary contents and
// declared sizes: a header shorter than its kind's is never read, and every record it fills
// stays within the values the display library accepts.
#include "MediaRecord.h"

#include "Framework/XDIRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Fills the plain fields after the header's size field from the input.
template<class Header>
void Fill(Header &header, const uint8_t *data, size_t size)
{
    constexpr size_t start = offsetof(Header, m_size) + sizeof(int32_t);
    auto *bytes = reinterpret_cast<unsigned char *>(&header);
    if (size > 0 && sizeof(Header) > start)
        std::memcpy(bytes + start, data, std::min(size, sizeof(Header) - start));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 12)
        return 0;
    int32_t declared = 0;
    uint32_t filter = 0;
    std::memcpy(&declared, data, 4);
    std::memcpy(&filter, data + 4, 4);
    const bool audio = data[8] & 1;
    const int tile = data[9] % 64;
    data += 12;
    size -= 12;

    unsigned char layout[PlaybackMedia::kDecodeLayoutSize] = {};
    _XDISTREAMDATA frame;
    frame.dataType = audio ? XDI_STREAM_DATA_AUDIO : XDI_STREAM_DATA_VIDEO;
    _XDIDATAVIDEO video;
    _XDIDATAAUDIO sound;
    if (audio) {
        Fill(sound, data, size);
        sound.m_size = declared;
        frame.header = &sound;
    } else {
        Fill(video, data, size);
        video.m_size = declared;
        frame.header = &video;
    }
    _MEDIA_INFO_T media;
    const bool built = PlaybackMedia::BuildMediaRecord(&frame, layout, tile, filter, &media);
    if (audio) {
        if (!built || media.audioBits != 16 || media.mediaType < 0 || media.mediaType > 8)
            abort();
        if (declared < int32_t(sizeof(_XDIDATAAUDIO))
            && (media.mediaType || media.audioChannels || media.audioSampleRate))
            abort();
        return 0;
    }
    if (declared < int32_t(sizeof(_XDIDATAVIDEO)) && built)
        abort();
    if (built) {
        if (media.mediaType < 0 || media.mediaType > 3 || media.viewMode < 0 || media.viewMode > 4)
            abort();
        const bool rotated = filter & 0x6;
        if (uint32_t(media.requestWidth) != (rotated ? video.height : video.width))
            abort();
    }
    return 0;
}
