/*
 * Turns one decoded stream frame into a cleared and refilled media record. BuildMediaRecord sets
 * the fields common to both kinds first, then splits on the frame's data type; its video branch
 * takes the view mode from ViewModeOf. No state is kept between calls.
 */
#include "MediaRecord.h"

#include "Framework/XDIRecords.h"

#include <cstring>

namespace PlaybackMedia {

static_assert(sizeof(_MEDIA_INFO_T) >= 8 + kDecodeLayoutSize, "the decode layout fits at offset 8");

int ViewModeOf(unsigned int filter)
{
    switch (filter) {
    case 0x10000000:
        return 1;
    case 0x20000000:
        return 2;
    case 0x100000:
        return 3;
    case 0x200000:
        return 4;
    default:
        return 0;
    }
}

bool BuildMediaRecord(const _XDISTREAMDATA *frame, const unsigned char *decodeLayout, int tile, unsigned int filter,
                      _MEDIA_INFO_T *media)
{
    if (!frame || !media)
        return false;
    std::memset(media, 0, sizeof(*media));
    media->tile = tile;
    // The pointer must already stand at the layout, with 48 readable bytes; kDecodeLayoutOffset is
    // not added here.
    if (decodeLayout)
        std::memcpy(reinterpret_cast<unsigned char *>(media) + 8, decodeLayout, kDecodeLayoutSize);
    media->mediaTimeSec = frame->mediaSec;
    if (frame->dataType == XDI_STREAM_DATA_AUDIO) {
        const auto *audio = static_cast<const _XDIDATAAUDIO *>(frame->header);
        if (audio && audio->m_size >= int32_t(sizeof(_XDIDATAAUDIO))) {
            // Codecs 1 to 5 become media types 4 to 8, and any other codec 0.
            media->mediaType = audio->codec >= 1 && audio->codec <= 5 ? int(audio->codec) + 3 : 0;
            media->audioChannels = int32_t(audio->rate);
            media->audioSampleRate = int32_t(audio->clockRate);
        }
        // Reached without a usable header too; type, channels and rate then stay 0 from the
        // memset.
        media->audioBits = 16;
        return true;
    }
    const auto *video = static_cast<const _XDIDATAVIDEO *>(frame->header);
    if (!video || video->m_size < int32_t(sizeof(_XDIDATAVIDEO)) || video->one == 0)
        return false;
    media->mediaType = video->codec >= 1 && video->codec <= 4 ? int(video->codec) - 1 : 0;
    // Either rotation by 90 degrees turns the picture on its side.
    const bool rotated = filter & 0x6;
    // A 1920x1080 picture with filter 0x2 is requested as 1080x1920.
    media->requestWidth = int32_t(rotated ? video->height : video->width);
    media->requestHeight = int32_t(rotated ? video->width : video->height);
    media->frameWidth = media->requestWidth;
    media->frameHeight = media->requestHeight;
    media->viewMode = ViewModeOf(filter);
    return true;
}

} // namespace PlaybackMedia
