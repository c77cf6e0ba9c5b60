#pragma once

#include "vistaro/PlaneReduction.h"
#include "vistaro/VistaroExport.h"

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

    // Shrinking while the picture is decoded: the decoder hands over each band of finished lines
    // as it leaves them (top to bottom, while they are still in the cache), and the lines of a
    // planar 4:2:0 picture of the size and format the last Convert shrank are shrunk then, for
    // the tile size it shrank them to. The decoder then says which picture it gives out, and
    // whether it stayed as its bands were (no concealment painted over them afterwards); Convert
    // takes that picture's lines instead of reading the picture again, in the first Convert after
    // GivenOut only. Bands out of order, a picture given out with errors or any other picture:
    // Convert shrinks the picture itself.
    void Band(const uint8_t *const planes[3], const int strides[3], int width, int height, AVPixelFormat format,
              int firstRow, int rows);
    void GivenOut(const uint8_t *const planes[3], bool intact);
    // The places holding a picture's lines shrunk ahead: one for a decoder that gives its pictures
    // out in order, also when some of them are not shown.
    int PlacesHeld() const;

private:
    // How a planar 4:2:0 picture is shrunk for a tile (Convert).
    struct Shape
    {
        int across = 1; // the luma's shrink across
        int chromaAcross = 1;
        int shrunkWidth = 0; // of the luma
        bool everyPixel = false; // 4:4:4 lines for a tile of odd width
        AVPixelFormat format = AV_PIX_FMT_NONE; // of the shrunk lines
    };
    static bool shapeOf(int sourceWidth, int sourceHeight, int width, int height, Shape *shape);

    // A picture's lines shrunk band by band as it is decoded (Band).
    struct Ahead
    {
        const uint8_t *planes[3] = {nullptr, nullptr, nullptr};
        int strides[3] = {0, 0, 0};
        int sourceWidth = 0, sourceHeight = 0, width = 0, height = 0;
        Shape shape;
        int rowsIn = 0; // source luma lines handed over so far
        int done[3] = {0, 0, 0}; // target lines made, per plane
        bool whole = false; // every band came, in order
        bool givenOut = false; // the decoder's picture to show, intact
        bool spare = true; // no picture waits here: taken, or its bands broke off
        unsigned long long used = 0;
        std::vector<uint8_t> lines;
        uint8_t *shrunk[4] = {nullptr, nullptr, nullptr, nullptr};
        int shrunkStrides[4] = {0, 0, 0, 0};
    };
    // The shrink each plane of a picture gets for a tile of `width` x `height`.
    static void planeShrink(int plane, int sourceWidth, int sourceHeight, int height, const Shape &shape, int *width,
                            int *rows, double *ratio, int *across);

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
    // The last shrink Convert made: the pictures whose bands are shrunk ahead.
    int m_planSourceWidth = 0, m_planSourceHeight = 0, m_planWidth = 0, m_planHeight = 0;
    // A few pictures at once: a decoder that reorders gives a picture out after decoding others.
    static constexpr int AheadPictures = 4;
    Ahead m_ahead[AheadPictures];
    unsigned long long m_uses = 0;
};

// The converter of the calling thread (the display library's): a decoder hands its bands to the
// converter that renders its pictures on the same thread (exported for the display's tests).
VISTARO_EXPORT CTileConverter &ThreadTileConverter();
