#pragma once

#include "vistaro/VistaroExport.h"

#include <cstdint>

// Motion-vector information of a decoded picture, the data of smart search: one byte of motion
// per macroblock, row by row. The library allocates it; whoever holds it frees it with
// CDecoder::FreeMV, never with its own delete, since the library's heap is its own business.
struct _MVINFO
{
    int32_t columns = 0; // macroblocks per row
    int32_t rows = 0;
    uint8_t *motion = nullptr; // columns * rows bytes
};

class VISTARO_EXPORT CDecoder
{
public:
    // A zeroed record for `columns` x `rows` macroblocks; null for an empty or oversized grid.
    static _MVINFO *AllocMV(int columns, int rows);
    // Frees the record and its data; null is ignored.
    static void FreeMV(_MVINFO *info);
};
