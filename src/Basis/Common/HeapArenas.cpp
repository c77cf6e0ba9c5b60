/*
 * Caps glibc's malloc arenas at kHeapArenas, reporting whether mallopt accepted the limit.
 */
#include "Basis/Common/HeapArenas.h"

#include <malloc.h>

namespace Basis {

bool LimitHeapArenas()
{
    return mallopt(M_ARENA_MAX, kHeapArenas) == 1;
}

} // namespace Basis
