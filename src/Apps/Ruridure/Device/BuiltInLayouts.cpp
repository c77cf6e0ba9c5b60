/*
 * Builds the constant table of built-in tile layouts and tells which tiles of the custom ones are
 * large. The square grids are computed at compile time and the custom layouts are typed out, both
 * as four grid lines per view. Small helper templates let one macro take either kind of array and
 * derive the pointer, byte size and view count. The table points into these arrays, which live as
 * long as the program. The large-tile test keeps view indices of its own, so reordering the views
 * of a list means changing its case as well.
 */
#include "Device/BuiltInLayouts.h"

#include <array>

namespace {

// An N x N grid, row by row, left to right: view k covers the cell at column k mod N, row k div N.
template<int N>
constexpr std::array<int8_t, 4 * N * N> GridRects()
{
    // The braces are needed: before C++20 a constexpr function may not leave a local
    // uninitialised. For N = 3, view 5 lies at column 2, row 1 and becomes 2, 1, 3, 2.
    std::array<int8_t, 4 * N * N> rects {};
    for (int k = 0; k < N * N; ++k) {
        rects[4 * k] = static_cast<int8_t>(k % N);
        rects[4 * k + 1] = static_cast<int8_t>(k / N);
        rects[4 * k + 2] = static_cast<int8_t>(k % N + 1);
        rects[4 * k + 3] = static_cast<int8_t>(k / N + 1);
    }
    return rects;
}

constexpr auto kGrid1 = GridRects<1>();
constexpr auto kGrid2 = GridRects<2>();
constexpr auto kGrid3 = GridRects<3>();
constexpr auto kGrid4 = GridRects<4>();
constexpr auto kGrid5 = GridRects<5>();
constexpr auto kGrid6 = GridRects<6>();
constexpr auto kGrid7 = GridRects<7>();
constexpr auto kGrid8 = GridRects<8>();

// Each view as left, top, right, bottom grid lines.
constexpr int8_t kCustom1[] = {0, 0, 2, 2, 2, 0, 3, 1, 2, 1, 3, 2, 0, 2, 1, 3, 1, 2, 2, 3, 2, 2, 3, 3};

constexpr int8_t kCustom2[]
    = {0, 0, 3, 3, 3, 0, 4, 1, 3, 1, 4, 2, 3, 2, 4, 3, 0, 3, 1, 4, 1, 3, 2, 4, 2, 3, 3, 4, 3, 3, 4, 4};

constexpr int8_t kCustom3[] = {0, 0, 4, 4, 4, 0, 5, 1, 4, 1, 5, 2, 4, 2, 5, 3, 4, 3, 5, 4,
                               0, 4, 1, 5, 1, 4, 2, 5, 2, 4, 3, 5, 3, 4, 4, 5, 4, 4, 5, 5};

// A 3 x 3 view in the middle; the sixteen ring cells numbered in reading order.
constexpr int8_t kCustom4[]
    = {0, 0, 1, 1, 1, 0, 2, 1, 2, 0, 3, 1, 3, 0, 4, 1, 4, 0, 5, 1, 0, 1, 1, 2, 1, 1, 4, 4, 4, 1, 5, 2, 0, 2,
       1, 3, 4, 2, 5, 3, 0, 3, 1, 4, 4, 3, 5, 4, 0, 4, 1, 5, 1, 4, 2, 5, 2, 4, 3, 5, 3, 4, 4, 5, 4, 4, 5, 5};

constexpr int8_t kCustom5[]
    = {0, 0, 3, 3, 3, 0, 4, 1, 4, 0, 5, 1, 3, 1, 4, 2, 4, 1, 5, 2, 3, 2, 4, 3, 4, 2, 5, 3, 0, 3, 1, 4, 1, 3,
       2, 4, 2, 3, 3, 4, 3, 3, 4, 4, 4, 3, 5, 4, 0, 4, 1, 5, 1, 4, 2, 5, 2, 4, 3, 5, 3, 4, 4, 5, 4, 4, 5, 5};

// Rows 0 to 2 as the 5 x 5 grid; the 2 x 2 view at the bottom right comes last.
constexpr int8_t kCustom6[] = {0, 0, 1, 1, 1, 0, 2, 1, 2, 0, 3, 1, 3, 0, 4, 1, 4, 0, 5, 1, 0, 1, 1, 2, 1, 1, 2, 2, 2, 1,
                               3, 2, 3, 1, 4, 2, 4, 1, 5, 2, 0, 2, 1, 3, 1, 2, 2, 3, 2, 2, 3, 3, 3, 2, 4, 3, 4, 2, 5, 3,
                               0, 3, 1, 4, 1, 3, 2, 4, 2, 3, 3, 4, 0, 4, 1, 5, 1, 4, 2, 5, 2, 4, 3, 5, 3, 3, 5, 5};

constexpr int8_t kCustom7[] = {0, 0, 2, 2, 2, 0, 3, 1, 3, 0, 4, 1, 2, 1, 3, 2, 3, 1, 4, 2, 0, 2, 1, 3, 1, 2,
                               2, 3, 2, 2, 3, 3, 3, 2, 4, 3, 0, 3, 1, 4, 1, 3, 2, 4, 2, 3, 3, 4, 3, 3, 4, 4};

constexpr int8_t kCustom8[] = {0, 0, 2, 2, 2, 0, 4, 2, 0, 2, 1, 3, 1, 2, 2, 3, 2, 2, 3, 3,
                               3, 2, 4, 3, 0, 3, 1, 4, 1, 3, 2, 4, 2, 3, 3, 4, 3, 3, 4, 4};

// Three 2 x 2 views, at indices 0, 1 and 4, with four single cells between and after them.
constexpr int8_t kCustom9[] = {0, 0, 2, 2, 2, 0, 4, 2, 2, 2, 3, 3, 3, 2, 4, 3, 0, 2, 2, 4, 2, 3, 3, 4, 3, 3, 4, 4};

template<typename Rects>
constexpr int32_t Bytes(const Rects &rects)
{
    return static_cast<int32_t>(sizeof(rects));
}

// Relies on one byte per grid line: kCustom1 has 24 bytes, hence 6 views. A wider element type
// would make this count wrong.
template<typename Rects>
constexpr uint64_t Views(const Rects &rects)
{
    return sizeof(rects) / 4;
}

template<size_t N>
constexpr const int8_t *Data(const std::array<int8_t, N> &rects)
{
    return rects.data();
}

template<size_t N>
constexpr const int8_t *Data(const int8_t (&rects)[N])
{
    return rects;
}

} // namespace

#define VIEW_MATRIX(name, id, rects, rows, cols) \
    { \
        name, id, Views(rects), Data(rects), Bytes(rects), rows, cols \
    }

// An entry's index is its id less 10000. Too many entries for kBuiltInLayoutCount fail to compile,
// but too few would leave zeroed ones at the end without an error. Rows and columns are typed by
// hand and not covered by the assertion below.
const _DISP_VIEW_MATRIX_INFO g_BuiltInViewMatrix[kBuiltInLayoutCount] = {
    VIEW_MATRIX("VIEW 1X1", 10000, kGrid1, 1, 1),        VIEW_MATRIX("VIEW 2X2", 10001, kGrid2, 2, 2),
    VIEW_MATRIX("VIEW 3X3", 10002, kGrid3, 3, 3),        VIEW_MATRIX("VIEW 4X4", 10003, kGrid4, 4, 4),
    VIEW_MATRIX("VIEW 5X5", 10004, kGrid5, 5, 5),        VIEW_MATRIX("VIEW 6X6", 10005, kGrid6, 6, 6),
    VIEW_MATRIX("VIEW 7X7", 10006, kGrid7, 7, 7),        VIEW_MATRIX("VIEW 8X8", 10007, kGrid8, 8, 8),
    VIEW_MATRIX("VIEW CUSTOM_1", 10008, kCustom1, 3, 3), VIEW_MATRIX("VIEW CUSTOM_2", 10009, kCustom2, 4, 4),
    VIEW_MATRIX("VIEW CUSTOM_3", 10010, kCustom3, 5, 5), VIEW_MATRIX("VIEW CUSTOM_4", 10011, kCustom4, 5, 5),
    VIEW_MATRIX("VIEW CUSTOM_5", 10012, kCustom5, 5, 5), VIEW_MATRIX("VIEW CUSTOM_6", 10013, kCustom6, 5, 5),
    VIEW_MATRIX("VIEW CUSTOM_7", 10014, kCustom7, 4, 4), VIEW_MATRIX("VIEW CUSTOM_8", 10015, kCustom8, 4, 4),
    VIEW_MATRIX("VIEW CUSTOM_9", 10016, kCustom9, 4, 4),
};

#undef VIEW_MATRIX

// The view counts of the layout table; a slip in one of the lists above shows here first.
static_assert(Views(kCustom1) == 6 && Views(kCustom2) == 8 && Views(kCustom3) == 10 && Views(kCustom4) == 17
                  && Views(kCustom5) == 17 && Views(kCustom6) == 22 && Views(kCustom7) == 13 && Views(kCustom8) == 10
                  && Views(kCustom9) == 7,
              "built-in layout view counts");

// known is written unconditionally and must not be null. The square grids take the default branch,
// so for them it becomes false.
bool BuiltInLayoutWantsMain(int layout, int tile, bool *known)
{
    const int c = tile < 0 ? -tile : tile;
    *known = true;
    // Each divisor is the layout's view count, so the answer repeats page by page: in layout
    // 10011, tile 23 gives 23 % 17 = 6, the middle view of the second page. A changed view count
    // has to be changed here too.
    switch (layout) {
    case 10008:
        return c % 6 == 0;
    case 10009:
        return c % 8 == 0;
    case 10010:
        return c % 10 == 0;
    case 10011:
        return c % 17 == 6;
    case 10012:
        return c % 17 == 0;
    case 10013:
        return c % 22 == 21;
    case 10014:
        return c % 13 == 0;
    case 10015:
        return c % 10 == 0 || c % 10 == 1;
    case 10016:
        return c % 7 == 0 || c % 7 == 1 || c % 7 == 4;
    default:
        *known = false;
        return false;
    }
}
