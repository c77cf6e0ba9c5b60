#pragma once

#include <cstdint>

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

// The scaler takes the JPEG-range formats (yuvj*, what an MJPEG decoder gives) under their old
// names only with a warning for each context it makes; it wants the plain format and the range
// apart. Every scaler of a decoded picture goes through CachedScaler.
namespace Vistaro {

// The plain format for a JPEG-range one, and whether the range is full: `fullRange` is set for
// those and left as it is for the rest.
inline AVPixelFormat PlainScalerFormat(AVPixelFormat format, bool *fullRange)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
        *fullRange = true;
        return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
        *fullRange = true;
        return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
        *fullRange = true;
        return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
        *fullRange = true;
        return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P:
        *fullRange = true;
        return AV_PIX_FMT_YUV411P;
    default:
        return format;
    }
}

// Sets the source range of a made context that scales or converts to RGB (one that converts YUV at
// one to one keeps the range it was made with: CachedScaler).
inline void SetScalerSourceRange(SwsContext *context, bool fullRange)
{
    int *inverse = nullptr;
    int *table = nullptr;
    int sourceRange = 0;
    int targetRange = 0;
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    if (sws_getColorspaceDetails(context, &inverse, &sourceRange, &table, &targetRange, &brightness, &contrast,
                                 &saturation)
        < 0)
        return;
    if ((sourceRange != 0) != fullRange)
        sws_setColorspaceDetails(context, inverse, fullRange ? 1 : 0, table, targetRange, brightness, contrast,
                                 saturation);
}

// sws_getCachedContext for a source in `format`, a JPEG-range one given as its plain format with
// the full range. The range is set before the context is made: one that converts at one to one
// picks its way then, and a range set later leaves it copying full-range lines as they are.
inline SwsContext *CachedScaler(SwsContext *context, int width, int height, AVPixelFormat format, int outWidth,
                                int outHeight, AVPixelFormat outFormat, int flags)
{
    bool fullRange = false;
    const AVPixelFormat plain = PlainScalerFormat(format, &fullRange);
    const struct
    {
        const char *name;
        int64_t value;
    } options[]
        = {{"srcw", width},     {"srch", height},          {"src_format", plain}, {"dstw", outWidth},
           {"dsth", outHeight}, {"dst_format", outFormat}, {"sws_flags", flags},  {"src_range", fullRange ? 1 : 0}};
    if (context) {
        bool same = true;
        for (const auto &option : options) {
            int64_t value = 0;
            same = same && av_opt_get_int(context, option.name, 0, &value) >= 0 && value == option.value;
        }
        if (same)
            return context;
        sws_freeContext(context);
    }
    SwsContext *made = sws_alloc_context();
    if (!made)
        return nullptr;
    for (const auto &option : options) {
        if (av_opt_set_int(made, option.name, option.value, 0) < 0) {
            sws_freeContext(made);
            return nullptr;
        }
    }
    if (sws_init_context(made, nullptr, nullptr) < 0) {
        sws_freeContext(made);
        return nullptr;
    }
    return made;
}

} // namespace Vistaro
