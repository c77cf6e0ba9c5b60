#include "Basis/Common/HeapSettings.h"

#include <malloc.h>

namespace Basis {

bool SetUpHeap()
{
    const bool arenas = mallopt(M_ARENA_MAX, kHeapArenas) == 1;
    // Setting the threshold also stops glibc from moving it.
    const bool threshold = mallopt(M_MMAP_THRESHOLD, kHeapMapThreshold) == 1;
    return arenas && threshold;
}

bool TrimHeap()
{
    return malloc_trim(0) == 1;
}

} // namespace Basis
