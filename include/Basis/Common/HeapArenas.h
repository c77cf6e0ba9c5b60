#pragma once

// The process's heap arenas, capped before its threads start. glibc gives each thread that
// allocates an arena of its own, up to eight per core; the program runs over a hundred threads
// (decoders, sessions, I/O), and every arena keeps the pages of what was freed in it for its
// threads' next use. Sessions that come and go and decoders that restart then spread small live
// blocks over more and more arenas: the live heap stays the same while the resident size keeps
// growing. A few shared arenas hold the same blocks in fewer pages.
namespace Basis {

constexpr int kHeapArenas = 4;

// Call first in main(), before any thread is started; true when the allocator took the limit.
bool LimitHeapArenas();

} // namespace Basis
