#include "vistaro/TileConverter.h"

#include "vistaro/ColourConversion.h"
#include "vistaro/PlaneReduction.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

static_assert(CTileConverter::TileFilter == SWS_BILINEAR, "the filter is swscale's");

namespace {

constexpr int PlaneAlign = 64;

// `height` source lines of `width` x `height` in `format` through the cached `scaler` into RGB32
// lines of `outWidth` x `outHeight`, `stride` bytes apart; false when the scaler refuses them.
bool scaleInto(SwsContext *&scaler, int filter, const uint8_t *const planes[4], const int strides[4], int width,
               int height, AVPixelFormat format, uint8_t *bits, int stride, int outWidth, int outHeight)
{
    scaler = sws_getCachedContext(scaler, width, height, format, outWidth, outHeight, AV_PIX_FMT_BGRA, filter, nullptr,
                                  nullptr, nullptr);
    if (!scaler)
        return false;
    uint8_t *target[4] = {bits, nullptr, nullptr, nullptr};
    int targetStrides[4] = {stride, 0, 0, 0};
    sws_scale(scaler, planes, strides, 0, height, target, targetStrides);
    return true;
}

} // namespace

CTileConverter::~CTileConverter()
{
    sws_freeContext(m_scaler);
    sws_freeContext(m_lastLines);
}

bool CTileConverter::ConvertOneToOne(uint8_t *const planes[4], const int strides[4], uint8_t *bits, int stride,
                                     int width, int height)
{
    // The scaler's one-to-one converter takes only an even number of lines (an odd one goes its
    // scaling way, several times slower): an odd tile's last line is converted as the second of
    // the last two, into lines of its own, and copied.
    const int even = height & ~1;
    if (even > 0
        && !scaleInto(m_scaler, m_filter, planes, strides, width, even, AV_PIX_FMT_YUV422P, bits, stride, width, even))
        return false;
    if (even == height)
        return true;
    const int rows = std::min(height, 2);
    const int first = height - rows;
    const uint8_t *from[4] = {planes[0] + ptrdiff_t(first) * strides[0], planes[1] + ptrdiff_t(first) * strides[1],
                              planes[2] + ptrdiff_t(first) * strides[2], nullptr};
    m_lastRgb.resize(size_t(stride) * size_t(rows));
    if (!scaleInto(m_lastLines, m_filter, from, strides, width, rows, AV_PIX_FMT_YUV422P, m_lastRgb.data(), stride,
                   width, rows))
        return false;
    std::memcpy(bits + ptrdiff_t(height - 1) * stride, m_lastRgb.data() + ptrdiff_t(rows - 1) * stride,
                size_t(width) * 4);
    return true;
}

bool CTileConverter::ConvertEveryPixel(uint8_t *const planes[4], const int strides[4], uint8_t *bits, int stride,
                                       int width, int height)
{
    // A line of each plane narrowed at a time, while the shrunk line is still in the cache.
    const size_t line = size_t(width) + 16;
    if (m_narrowed.size() < 3 * line)
        m_narrowed.resize(3 * line);
    uint8_t *narrowed[3] = {m_narrowed.data(), m_narrowed.data() + line, m_narrowed.data() + 2 * line};
    for (int row = 0; row < height; ++row) {
        for (int plane = 0; plane < 3; ++plane)
            m_lumaNarrowing.Apply(planes[plane] + ptrdiff_t(row) * strides[plane], narrowed[plane]);
        ColourConversion::Yuv444LineToBgra(narrowed[0], narrowed[1], narrowed[2], bits + ptrdiff_t(row) * stride,
                                           width);
    }
    return true;
}

bool CTileConverter::Convert(const Source &source, uint8_t *bits, int stride, int width, int height)
{
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0)
        return false;
    const uint8_t *const *planes = source.planes;
    const int *strides = source.strides;
    int sourceHeight = source.height;
    uint8_t *shrunk[4] = {nullptr, nullptr, nullptr, nullptr};
    int shrunkStrides[4] = {0, 0, 0, 0};
    uint8_t *narrowed[4] = {nullptr, nullptr, nullptr, nullptr};
    int narrowedStrides[4] = {0, 0, 0, 0};
    AVPixelFormat format = source.format;
    int sourceWidth = source.width;
    if (source.format == AV_PIX_FMT_YUV420P && height * 2 <= source.height) {
        // Every plane to the tile's lines, the chroma planes too: an RGB tile has a colour for
        // each of its lines, so the shrunk picture is 4:2:2 (a 4:2:0 one would halve the colour's
        // lines and smear every coloured edge). A tile at most a quarter or half the picture's
        // width gets the lines shrunk across by four or two on the way, by whole chroma pixels, so
        // that the scaler's horizontal step works on lines near the tile's width. A tile taller
        // than the chroma planes leaves the whole scaling to the scaler.
        const int across = width * 4 <= source.width && source.width % 8 == 0 ? 4
            : width * 2 <= source.width && source.width % 4 == 0              ? 2
                                                                              : 1;
        sourceWidth = source.width / across;
        // A tile of odd width has a colour for every pixel, as the scaler gives such a tile (it
        // interpolates the chroma across then): its chroma lines are shrunk across by half as
        // much, to the luma's width, and the picture is 4:4:4.
        const bool everyPixel = width % 2 != 0 && across >= 2 && CLineNarrowing::Fits(sourceWidth, width);
        const int chromaAcross = everyPixel ? across / 2 : across;
        format = everyPixel ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV422P;
        const int bytes = av_image_get_buffer_size(format, sourceWidth, height, PlaneAlign);
        if (bytes <= 0)
            return false;
        // The narrowing reads up to 15 bytes past a line's end, the last plane's last line too.
        if (m_lines.size() < size_t(bytes) + 16)
            m_lines.resize(size_t(bytes) + 16);
        if (av_image_fill_arrays(shrunk, shrunkStrides, m_lines.data(), format, sourceWidth, height, PlaneAlign) < 0)
            return false;
        m_sums.resize(size_t(source.width));
        ShrinkLines(planes[0], strides[0], source.width, source.height, double(source.height) / height, height, across,
                    shrunk[0], shrunkStrides[0], m_sums.data());
        const int chromaRows = (source.height + 1) / 2;
        for (int plane = 1; plane < 3; ++plane)
            ShrinkLines(planes[plane], strides[plane], (source.width + 1) / 2, chromaRows, source.height / 2.0 / height,
                        height, chromaAcross, shrunk[plane], shrunkStrides[plane], m_sums.data());
        planes = shrunk;
        strides = shrunkStrides;
        sourceHeight = height;
        if (everyPixel && m_lumaNarrowing.Plan(sourceWidth, width))
            return ConvertEveryPixel(shrunk, shrunkStrides, bits, stride, width, height);
        // The scaler converts 4:2:2 lines to RGB at one to one several times faster than it
        // scales them across on the way: lines a little wider than the tile are narrowed to it
        // here first.
        const int chromaWidth = width / 2;
        if (!everyPixel && m_lumaNarrowing.Plan(sourceWidth, width)
            && m_chromaNarrowing.Plan((sourceWidth + 1) / 2, chromaWidth)) {
            const int narrowBytes = av_image_get_buffer_size(format, width, height, PlaneAlign);
            if (narrowBytes <= 0)
                return false;
            if (m_narrowed.size() < size_t(narrowBytes))
                m_narrowed.resize(size_t(narrowBytes));
            if (av_image_fill_arrays(narrowed, narrowedStrides, m_narrowed.data(), format, width, height, PlaneAlign)
                < 0)
                return false;
            for (int plane = 0; plane < 3; ++plane) {
                const CLineNarrowing &narrowing = plane == 0 ? m_lumaNarrowing : m_chromaNarrowing;
                for (int row = 0; row < height; ++row)
                    narrowing.Apply(shrunk[plane] + ptrdiff_t(row) * shrunkStrides[plane],
                                    narrowed[plane] + ptrdiff_t(row) * narrowedStrides[plane]);
            }
            return ConvertOneToOne(narrowed, narrowedStrides, bits, stride, width, height);
        }
    }
    return scaleInto(m_scaler, m_filter, planes, strides, sourceWidth, sourceHeight, format, bits, stride, width,
                     height);
}
