#pragma once

#include "Device/DispViewMatrixInfo.h"

// The built-in tile layouts, ids 10000 to 10016, in the order a layout set adds them: the square
// grids 1x1 to 8x8, then nine layouts that give one or two views more room.
constexpr int kBuiltInLayoutCount = 17;
extern const _DISP_VIEW_MATRIX_INFO g_BuiltInViewMatrix[kBuiltInLayoutCount];

// Whether tile `tile` of the built-in custom layout `layout` (10008 to 10016) is one of its large
// tiles, which keep the main stream; `known` tells whether `layout` is one of them. A negative tile
// counts as its magnitude.
bool BuiltInLayoutWantsMain(int layout, int tile, bool *known);
