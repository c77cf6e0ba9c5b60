#include "vistaro/TileConverter.h"

#include "vistaro/ColourConversion.h"
#include "vistaro/PlaneReduction.h"
#include "vistaro/ScalerFormat.h"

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
    scaler = Vistaro::CachedScaler(scaler, width, height, format, outWidth, outHeight, AV_PIX_FMT_BGRA, filter);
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

bool CTileConverter::shapeOf(int sourceWidth, int sourceHeight, int width, int height, Shape *shape)
{
    if (width <= 0 || height <= 0 || height * 2 > sourceHeight)
        return false;
    // Every plane to the tile's lines, the chroma planes too: an RGB tile has a colour for each
    // of its lines, so the shrunk picture is 4:2:2 (a 4:2:0 one would halve the colour's lines
    // and smear every coloured edge). A tile at most a quarter or half the picture's width gets
    // the lines shrunk across by four or two on the way, by whole chroma pixels, so that the
    // scaler's horizontal step works on lines near the tile's width. A tile taller than the
    // chroma planes leaves the whole scaling to the scaler.
    shape->across = width * 4 <= sourceWidth && sourceWidth % 8 == 0 ? 4
        : width * 2 <= sourceWidth && sourceWidth % 4 == 0           ? 2
                                                                     : 1;
    shape->shrunkWidth = sourceWidth / shape->across;
    // A tile of odd width has a colour for every pixel, as the scaler gives such a tile (it
    // interpolates the chroma across then): its chroma lines are shrunk across by half as much,
    // to the luma's width, and the picture is 4:4:4.
    shape->everyPixel = width % 2 != 0 && shape->across >= 2 && CLineNarrowing::Fits(shape->shrunkWidth, width);
    shape->chromaAcross = shape->everyPixel ? shape->across / 2 : shape->across;
    shape->format = shape->everyPixel ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV422P;
    return true;
}

void CTileConverter::planeShrink(int plane, int sourceWidth, int sourceHeight, int height, const Shape &shape,
                                 int *width, int *rows, double *ratio, int *across)
{
    if (plane == 0) {
        *width = sourceWidth;
        *rows = sourceHeight;
        *ratio = double(sourceHeight) / height;
        *across = shape.across;
    } else {
        *width = (sourceWidth + 1) / 2;
        *rows = (sourceHeight + 1) / 2;
        *ratio = sourceHeight / 2.0 / height;
        *across = shape.chromaAcross;
    }
}

void CTileConverter::Band(const uint8_t *const planes[3], const int strides[3], int width, int height,
                          AVPixelFormat format, int firstRow, int rows)
{
    Shape shape;
    if (format != AV_PIX_FMT_YUV420P || width != m_planSourceWidth || height != m_planSourceHeight
        || !shapeOf(width, height, m_planWidth, m_planHeight, &shape))
        return;
    Ahead *entry = nullptr;
    for (Ahead &candidate : m_ahead)
        if (candidate.planes[0] == planes[0])
            entry = &candidate;
    if (firstRow == 0) {
        // A picture given out and not taken before this one's bands began was not shown (a late
        // picture dropped): only the first Convert after GivenOut takes a picture, and it comes
        // before the next decode on this thread. Its place serves again, or each such picture
        // would keep another place's lines for good.
        for (Ahead &candidate : m_ahead)
            if (candidate.givenOut) {
                candidate.givenOut = false;
                candidate.spare = true;
            }
        // A new picture in this buffer, or in a place no picture waits in (one that has its lines
        // first), or else in the longest unused: a decoder that gives its pictures out in the
        // order it decodes them needs one place.
        if (!entry) {
            const auto better = [](const Ahead &candidate, const Ahead &than) {
                if (candidate.spare != than.spare)
                    return candidate.spare;
                if (candidate.spare)
                    return candidate.lines.size() > than.lines.size();
                return candidate.used < than.used;
            };
            for (Ahead &candidate : m_ahead)
                if (!entry || better(candidate, *entry))
                    entry = &candidate;
        }
        const int bytes = av_image_get_buffer_size(shape.format, shape.shrunkWidth, m_planHeight, PlaneAlign);
        if (bytes <= 0)
            return;
        // The narrowing reads up to 15 bytes past a line's end, the last plane's last line too.
        if (entry->lines.size() < size_t(bytes) + 16)
            entry->lines.resize(size_t(bytes) + 16);
        if (av_image_fill_arrays(entry->shrunk, entry->shrunkStrides, entry->lines.data(), shape.format,
                                 shape.shrunkWidth, m_planHeight, PlaneAlign)
            < 0) {
            entry->planes[0] = nullptr;
            entry->whole = false;
            entry->spare = true;
            return;
        }
        for (int plane = 0; plane < 3; ++plane) {
            entry->planes[plane] = planes[plane];
            entry->strides[plane] = strides[plane];
            entry->done[plane] = 0;
        }
        entry->sourceWidth = width;
        entry->sourceHeight = height;
        entry->width = m_planWidth;
        entry->height = m_planHeight;
        entry->shape = shape;
        entry->rowsIn = 0;
        entry->whole = true;
        entry->spare = false;
        entry->givenOut = false;
        entry->used = ++m_uses;
    } else if (!entry || !entry->whole) {
        return;
    }
    entry->givenOut = false;
    // Whole chroma lines in each band but the last, in order from the top.
    bool same = entry->sourceWidth == width && entry->sourceHeight == height && entry->width == m_planWidth
        && entry->height == m_planHeight && firstRow == entry->rowsIn && rows > 0 && firstRow % 2 == 0
        && ((firstRow + rows) % 2 == 0 || firstRow + rows == height) && firstRow + rows <= height;
    for (int plane = 0; plane < 3; ++plane)
        same = same && entry->planes[plane] == planes[plane] && entry->strides[plane] == strides[plane];
    if (!same) {
        entry->whole = false;
        entry->spare = true;
        return;
    }
    entry->rowsIn = firstRow + rows;
    if (m_sums.size() < size_t(width))
        m_sums.resize(size_t(width));
    for (int plane = 0; plane < 3; ++plane) {
        int planeWidth = 0, planeRows = 0, across = 1;
        double ratio = 1;
        planeShrink(plane, width, height, m_planHeight, shape, &planeWidth, &planeRows, &ratio, &across);
        const int rowsIn = plane == 0 ? entry->rowsIn : entry->rowsIn >= height ? planeRows : entry->rowsIn / 2;
        const int ready = ShrunkLinesReady(planeRows, ratio, m_planHeight, rowsIn, entry->done[plane]);
        if (ready > entry->done[plane])
            ShrinkLines(planes[plane], strides[plane], planeWidth, planeRows, ratio, m_planHeight, across,
                        entry->shrunk[plane], entry->shrunkStrides[plane], m_sums.data(), entry->done[plane], ready);
        entry->done[plane] = ready;
    }
}

int CTileConverter::PlacesHeld() const
{
    return int(std::count_if(std::begin(m_ahead), std::end(m_ahead),
                             [](const Ahead &entry) { return !entry.lines.empty(); }));
}

void CTileConverter::GivenOut(const uint8_t *const planes[3], bool intact)
{
    // One picture at a time is the decoder's to show: the one it gave out last.
    for (Ahead &entry : m_ahead) {
        entry.givenOut = intact && entry.whole && !entry.spare && entry.planes[0] == planes[0] && entry.planes[1] == planes[1]
            && entry.planes[2] == planes[2] && entry.done[0] == entry.height && entry.done[1] == entry.height
            && entry.done[2] == entry.height;
    }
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
    Shape shape;
    const bool shrinks
        = source.format == AV_PIX_FMT_YUV420P && shapeOf(source.width, source.height, width, height, &shape);
    m_planSourceWidth = shrinks ? source.width : 0;
    m_planSourceHeight = shrinks ? source.height : 0;
    m_planWidth = shrinks ? width : 0;
    m_planHeight = shrinks ? height : 0;
    if (!shrinks)
        for (Ahead &entry : m_ahead)
            entry.givenOut = false;
    if (shrinks) {
        sourceWidth = shape.shrunkWidth;
        const bool everyPixel = shape.everyPixel;
        format = shape.format;
        Ahead *ahead = nullptr;
        for (Ahead &entry : m_ahead) {
            bool same = entry.givenOut && entry.sourceWidth == source.width && entry.sourceHeight == source.height
                && entry.width == width && entry.height == height;
            for (int plane = 0; plane < 3; ++plane)
                same = same && entry.planes[plane] == source.planes[plane]
                    && entry.strides[plane] == source.strides[plane];
            if (same)
                ahead = &entry;
        }
        // Only the first Convert after the decoder gave its picture out takes it.
        for (Ahead &entry : m_ahead)
            entry.givenOut = false;
        if (ahead) {
            // Shrunk while it was decoded; its place serves the next picture.
            ahead->spare = true;
            for (int plane = 0; plane < 4; ++plane) {
                shrunk[plane] = ahead->shrunk[plane];
                shrunkStrides[plane] = ahead->shrunkStrides[plane];
            }
        } else {
            const int bytes = av_image_get_buffer_size(format, sourceWidth, height, PlaneAlign);
            if (bytes <= 0)
                return false;
            // The narrowing reads up to 15 bytes past a line's end, the last plane's last line too.
            if (m_lines.size() < size_t(bytes) + 16)
                m_lines.resize(size_t(bytes) + 16);
            if (av_image_fill_arrays(shrunk, shrunkStrides, m_lines.data(), format, sourceWidth, height, PlaneAlign)
                < 0)
                return false;
            if (m_sums.size() < size_t(source.width))
                m_sums.resize(size_t(source.width));
            for (int plane = 0; plane < 3; ++plane) {
                int planeWidth = 0, planeRows = 0, across = 1;
                double ratio = 1;
                planeShrink(plane, source.width, source.height, height, shape, &planeWidth, &planeRows, &ratio,
                            &across);
                ShrinkLines(planes[plane], strides[plane], planeWidth, planeRows, ratio, height, across, shrunk[plane],
                            shrunkStrides[plane], m_sums.data());
            }
        }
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
