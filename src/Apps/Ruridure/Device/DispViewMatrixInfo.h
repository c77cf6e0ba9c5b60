#pragma once

#include <cstddef>
#include <cstdint>

// One entry of a table of tile layouts as the display library takes it: the layout's grid and,
// for each view, the grid lines it spans. The record crosses the library boundary by address, so
// its byte layout is fixed (checked below for the 64-bit build).
struct _DISP_VIEW_MATRIX_INFO
{
    char szName[16]; // zero-terminated and zero-padded UTF-8
    int32_t nID;
    uint64_t nViewCount;
    // Four values per view in view order: left, top, right, bottom; right and bottom are exclusive
    // grid lines. Not owned by the record.
    const int8_t *pRect;
    int32_t nRectSize; // bytes in pRect: four times the view count
    int32_t nRow;
    int32_t nCol;
};

static_assert(sizeof(void *) != 8 || sizeof(_DISP_VIEW_MATRIX_INFO) == 56, "_DISP_VIEW_MATRIX_INFO size");
static_assert(offsetof(_DISP_VIEW_MATRIX_INFO, szName) == 0, "_DISP_VIEW_MATRIX_INFO::szName");
static_assert(offsetof(_DISP_VIEW_MATRIX_INFO, nID) == 16, "_DISP_VIEW_MATRIX_INFO::nID");
static_assert(offsetof(_DISP_VIEW_MATRIX_INFO, nViewCount) == 24, "_DISP_VIEW_MATRIX_INFO::nViewCount");
static_assert(offsetof(_DISP_VIEW_MATRIX_INFO, pRect) == 32, "_DISP_VIEW_MATRIX_INFO::pRect");
static_assert(sizeof(void *) != 8 || offsetof(_DISP_VIEW_MATRIX_INFO, nRectSize) == 40,
              "_DISP_VIEW_MATRIX_INFO::nRectSize");
static_assert(sizeof(void *) != 8 || offsetof(_DISP_VIEW_MATRIX_INFO, nRow) == 44, "_DISP_VIEW_MATRIX_INFO::nRow");
static_assert(sizeof(void *) != 8 || offsetof(_DISP_VIEW_MATRIX_INFO, nCol) == 48, "_DISP_VIEW_MATRIX_INFO::nCol");
