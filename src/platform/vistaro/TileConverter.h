#pragma once

#include "vistaro/PlaneReduction.h"

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct SwsContext;

// Makes a tile's picture from a decoded one in one pass, straight from the decoder's planes into
// the tile's RGB32 lines at the size the tile draws it: no picture of the decoded size is made on
// the way, and the display paints the result as it is.
//
// A planar 4:2:0 picture twice the tile's height or more has its planes shrunk to the tile's
// height first, and across by four or two where the tile is that much narrower (ShrinkLines,
// PlaneReduction.h), into lines kept from picture to picture; lines a little wider than the tile
// are narrowed to its width (CLineNarrowing), and the scaler then converts them at one to one, or
// scales the others across and converts them, its vertical step one to one. A tile of odd width
// (every tile of a 16-tile wall on a 1920-pixel panel) has a colour for each pixel, as the
// scaler's own tile of odd width has: its chroma is shrunk to the luma's width, and its lines are
// narrowed and converted here (ColourConversion.h). Other pictures go
// through the scaler alone. The scaler's filter is the cheapest whose tiles stay at 35 dB PSNR or
// above against a bicubic tile (bench_tilescale sets each filter against it).
//
// One converter per decoding thread; not to be shared between threads.
class CTileConverter
{
public:
    // Bilinear: across the shrunk lines (by at most about two), the area and bicubic filters cost
    // more for a tile no better, and the fast bilinear filter and point sampling alias visibly.
    static constexpr int TileFilter = 2; // SWS_BILINEAR

    struct Source
    {
        AVPixelFormat format = AV_PIX_FMT_NONE;
        const uint8_t *planes[4] = {nullptr, nullptr, nullptr, nullptr};
        int strides[4] = {0, 0, 0, 0};
        int width = 0;
        int height = 0;
    };

    // `filter` other than TileFilter only for measuring the others.
    explicit CTileConverter(int filter = TileFilter)
        : m_filter(filter)
    { }
    ~CTileConverter();
    CTileConverter(const CTileConverter &) = delete;
    CTileConverter &operator=(const CTileConverter &) = delete;

    // Writes `source` into `bits`, `width` x `height` RGB32 pixels whose lines start `stride`
    // bytes apart; the scaler's vector code may write up to the next multiple of 64 bytes past a
    // line's last pixel, so `stride` is that padded length. False when the scaler refuses the
    // sizes or the format.
    bool Convert(const Source &source, uint8_t *bits, int stride, int width, int height);

private:
    // Converts narrowed 4:2:2 planes of the tile's size to its RGB32 lines.
    bool ConvertOneToOne(uint8_t *const planes[4], const int strides[4], uint8_t *bits, int stride, int width,
                         int height);

    // Converts 4:4:4 planes shrunk to the tile's height, a little wider than the tile, to its RGB32
    // lines: each line narrowed to the tile's width (m_lumaNarrowing serves the three planes) and
    // converted with a colour for every pixel (ColourConversion.h).
    bool ConvertEveryPixel(uint8_t *const planes[4], const int strides[4], uint8_t *bits, int stride, int width,
                           int height);

    const int m_filter;
    SwsContext *m_scaler = nullptr;
    SwsContext *m_lastLines = nullptr; // an odd tile's last two lines (ConvertOneToOne)
    std::vector<uint8_t> m_lastRgb;
    std::vector<uint8_t> m_lines; // the planes shrunk to the tile's height
    std::vector<uint16_t> m_sums; // ShrinkLines' sums of a line
    // The shrunk lines narrowed to the tile's width, where they are a little wider (CLineNarrowing).
    CLineNarrowing m_lumaNarrowing;
    CLineNarrowing m_chromaNarrowing;
    std::vector<uint8_t> m_narrowed;
};
