#include "vistaro/Decoder.h"

#include <cstddef>
#include <new>

namespace {
// Far beyond any picture (16384 pixels in 16-pixel macroblocks): a grid this large is a fault.
constexpr int MaxGridSide = 1024;
} // namespace

_MVINFO *CDecoder::AllocMV(int columns, int rows)
{
    if (columns <= 0 || rows <= 0 || columns > MaxGridSide || rows > MaxGridSide)
        return nullptr;
    auto *info = new (std::nothrow) _MVINFO;
    if (!info)
        return nullptr;
    info->motion = new (std::nothrow) uint8_t[static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)]();
    if (!info->motion) {
        delete info;
        return nullptr;
    }
    info->columns = columns;
    info->rows = rows;
    return info;
}

void CDecoder::FreeMV(_MVINFO *info)
{
    if (!info)
        return;
    delete[] info->motion;
    delete info;
}
